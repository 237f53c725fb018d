// The floating-point std::from_chars and std::to_chars that the C++ library
// of Debian's emscripten (libc++ 14) does not have yet. The browser build
// includes this header before every source file (-include), so the code
// above the platform stays the same for every build. Only the forms the
// program uses exist: from_chars in the general format and to_chars in the
// fixed and the scientific format with a precision, and to_chars of the
// shortest text that reads back as the value.
#pragma once
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

namespace std {

// A decimal number without a sign, as from_chars reads it: digits with at
// most one point (at least one digit), then an optional exponent. The rest of
// the text, from the first character that does not fit, is left alone; the
// C library's strtod then converts exactly those characters, correctly rounded.
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  const char* p = first;
  int digits = 0;
  while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
  }
  if (digits == 0) return {first, errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    if (e < last && *e >= '0' && *e <= '9') {
      while (e < last && *e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  // Numbers the program reads are short; a longer one is copied to the heap.
  size_t length = static_cast<size_t>(p - first);
  char small[128];
  char* copy = length < sizeof small ? small : static_cast<char*>(std::malloc(length + 1));
  if (!copy) return {first, errc::not_enough_memory};
  std::memcpy(copy, first, length);
  copy[length] = '\0';
  errno = 0;
  double v = std::strtod(copy, nullptr);
  bool range = errno == ERANGE;
  if (copy != small) std::free(copy);
  // Like from_chars: a value out of range leaves the target untouched.
  if (range) return {p, errc::result_out_of_range};
  value = v;
  return {p, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  if (precision < 0) precision = 6;
  ptrdiff_t room = last - first;
  if (room <= 0) return {last, errc::value_too_large};
  // snprintf needs a byte for its terminator, which to_chars does not write.
  char buffer[400];
  int n = std::snprintf(buffer, sizeof buffer, format == chars_format::scientific ? "%.*e" : "%.*f", precision, value);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer || n > room) return {last, errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(n));
  return {first + n, errc()};
}

// The shortest form: the fewest significant digits (1 to 17) whose text, in
// scientific notation, strtod reads back as the same value.
inline to_chars_result to_chars(char* first, char* last, double value) {
  ptrdiff_t room = last - first;
  if (room <= 0) return {last, errc::value_too_large};
  char buffer[64];
  int n = 0;
  for (int precision = 0; precision <= 16; ++precision) {
    n = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return {last, errc::value_too_large};
    if (std::strtod(buffer, nullptr) == value) break;
  }
  if (n > room) return {last, errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(n));
  return {first + n, errc()};
}

}  // namespace std

#endif
