// Number formatting for fixed-width fields and the shared numeric helpers.
// Every result is built from exact integer digits or from std::to_chars, so the
// text never depends on the locale and no value comes out of undefined
// arithmetic (int16 magnitudes are taken in 32 bits, infinite logarithms are
// never truncated).
#include "toolkit/format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Longest blank run the field formatters add for alignment.
constexpr size_t MaxFillBlanks = 77;
// Reals between this and 0 count as negative when the width is reserved.
constexpr double NegativeWidthLimit = -1e-20;
// Reals below this get a "-" in front.
constexpr double NegativeSignLimit = -1e-10;
// More decimals than any field can show; beyond it the re-rounding loop would
// only format digits that the 85-character cut throws away.
constexpr int MaxDecimals = 100;

std::string CutToMax(std::string s) {
  if (s.size() > MaxStringLength) s.resize(MaxStringLength);
  return s;
}

// The first `count` characters, nothing for a count of 0 or less.
std::string Prefix(const std::string& s, int count) {
  if (count <= 0) return std::string();
  return s.substr(0, static_cast<size_t>(count));
}

int DigitCount32(int32_t magnitude) {
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

// FormatInt on a 32-bit value, so that the magnitude of -32768 can be
// formatted too.
std::string FormatInt32(int32_t n, int width) {
  int32_t magnitude = n < 0 ? -n : n;
  int w = width;
  if (n < 0) --w;
  int d = DigitCount32(magnitude);
  std::string digits = std::to_string(magnitude);
  std::string s;
  if (d <= w) {
    s = digits;
  } else {
    w -= 2;
    s = Prefix(digits, w) + "e" + std::to_string(d - w);
  }
  if (n < 0) s = "-" + s;
  return CutToMax(s);
}

// |x| in fixed notation with k decimals, no padding; k = 0 gives no point.
std::string FixedText(double magnitude, int k) {
  // 309 integer digits at most, plus the point and the decimals.
  char buffer[320 + MaxDecimals];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, k);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// A magnitude whose digits are all zeros: the value rounds to zero in its
// field, and a zero has no sign, whatever side of it the value lay on.
bool ShowsZero(const std::string& magnitude) {
  return !magnitude.empty() && magnitude.find_first_not_of("0.") == std::string::npos;
}

// |x| in scientific notation with `digits` significant digits, tidied: no
// trailing zeros in the mantissa, no "+" and no leading zeros in the
// exponent (2.5e-7, 1e10).
std::string ScientificText(double magnitude, int digits) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, digits - 1);
  if (result.ec != std::errc()) return "0";
  const std::string text(buffer, result.ptr);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  std::string exponent = text.substr(e + 1);
  bool negative = false;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "e" + (negative ? "-" : "") + exponent;
}

// Digits of a text from the first that is not 0 on.
int SignificantDigits(const std::string& text) {
  int count = 0;
  bool started = false;
  for (char c : text) {
    if (c == 'e') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') started = true;
    if (started) ++count;
  }
  return count;
}

// The integer-mantissa form of the same digits: 13e4 for 1.3e5.
std::string IntegerMantissaText(const std::string& scientific) {
  const size_t e = scientific.find('e');
  const size_t point = scientific.find('.');
  if (e == std::string::npos || point == std::string::npos || point > e) return scientific;
  const int decimals = static_cast<int>(e - point - 1);
  const int exponent = std::stoi(scientific.substr(e + 1)) - decimals;
  return scientific.substr(0, point) + scientific.substr(point + 1, e - point - 1) + "e" + std::to_string(exponent);
}

// The scientific form of x with the most significant digits that fits in
// width characters, d.ddd e k; where that holds a single digit only, dd e k
// when it holds two (13e4 for 130000 in four cells, not 1e5). Empty when not
// even one digit fits.
std::string FittedScientific(double x, int width) {
  const std::string sign = x < 0 ? "-" : "";
  for (int digits = 17; digits >= 1; --digits) {
    const std::string t = sign + ScientificText(std::fabs(x), digits);
    if (static_cast<int>(t.size()) > width) continue;
    if (SignificantDigits(t) == 1) {
      const std::string two = sign + IntegerMantissaText(ScientificText(std::fabs(x), 2));
      if (static_cast<int>(two.size()) <= width && SignificantDigits(two) == 2) return two;
    }
    return t;
  }
  return std::string();
}

std::string NonFiniteText(double x, int width) {
  std::string s = std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  return Prefix(s, width);
}

int16_t ClampToInt16(long long v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}

// Blanks to `total` characters, after the text for alignment 0 and before it
// otherwise; never more than MaxFillBlanks of them.
std::string Fill(const std::string& s, int total, uint8_t alignment) {
  if (static_cast<int>(s.size()) >= total) return s;
  size_t blanks = static_cast<size_t>(total) - s.size();
  if (blanks > MaxFillBlanks) blanks = MaxFillBlanks;
  return alignment == 0 ? s + std::string(blanks, ' ') : std::string(blanks, ' ') + s;
}

}  // namespace

int16_t DigitCount(int16_t n) {
  int32_t magnitude = n < 0 ? -static_cast<int32_t>(n) : n;
  return static_cast<int16_t>(DigitCount32(magnitude));
}

int16_t DigitCountReal(double x) {
  double a = std::fabs(x);
  if (std::isnan(a)) return 1;
  if (std::isinf(a)) return std::numeric_limits<int16_t>::max();
  if (a < 10) return 1;
  if (a < 100) return 2;
  if (a < 1000) return 3;
  // log10 is exact at the powers of ten, where ln(x)/ln(10) falls a hair short.
  return static_cast<int16_t>(std::trunc(std::log10(a)) + 1);
}

std::string FormatInt(int16_t n, int16_t width) { return FormatInt32(n, width); }

std::string FormatReal(double x, int16_t width) {
  if (!std::isfinite(x)) return NonFiniteText(x, width);
  int w0 = width;
  int w = width;
  if (x < NegativeWidthLimit) --w;
  int d = DigitCountReal(x);
  int k = w - d - 1;
  if (k < 0) k = 0;
  if (k > MaxDecimals) k = MaxDecimals;

  // Drop trailing zeros by formatting again with one decimal fewer, so each
  // shorter form is rounded afresh (1.999 in width 4 ends as 2, not 2.0).
  double magnitude = std::fabs(x);
  std::string s;
  do {
    s = FixedText(magnitude, k);
    --k;
  } while (k >= 0 && s.back() == '0');

  if (x < NegativeSignLimit && !ShowsZero(s)) s = "-" + s;
  if (static_cast<int>(s.size()) > w0) {
    // Keep the first characters, then "e" and the count of those dropped.
    // With a one-digit count that is w - 2 characters; a longer count takes
    // one more place per digit, so 1e20 in width 8 reads 10000e16.
    const int length = static_cast<int>(s.size());
    int countDigits = 1;
    int keep = w - 2;
    int e = length - keep;
    while (DigitCount32(e) > countDigits) {
      ++countDigits;
      keep = w - 1 - countDigits;
      e = length - keep;
    }
    s = Prefix(s, keep) + "e" + std::to_string(e);
  }
  return CutToMax(s);
}

std::string FormatRealShown(double x, int16_t width) {
  std::string s = FormatReal(x, width);
  if (!std::isfinite(x) || x == 0.0) return s;
  std::string digits = s;
  if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
  if (!ShowsZero(digits)) return s;
  // The most significant digits that fit: mantissa, "e", the exponent without
  // its plus sign or leading zeros.
  for (int precision = 6; precision >= 0; --precision) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, precision);
    if (result.ec != std::errc()) break;
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    text = (x < 0 ? "-" : "") + mantissa + "e" + (negativeExponent ? "-" : "") + exponent;
    if (static_cast<int>(text.size()) <= width) return text;
  }
  return s;
}

std::string FormatRealFieldShown(double x, int16_t width, uint8_t alignment) {
  const std::string shown = FormatRealShown(x, width);
  if (shown == FormatReal(x, width)) return FormatRealField(x, width, 0, alignment);
  return Fill(shown, width, alignment);
}

std::string FormatIntField(int16_t n, int16_t width, uint8_t signMode, uint8_t alignment) {
  int W = width;
  int inner = width;
  if (signMode == 1 || (signMode == 0 && n < 0) || signMode == 3) --inner;
  int32_t magnitude = n < 0 ? -static_cast<int32_t>(n) : n;
  std::string s = FormatInt32(magnitude, inner);
  const char* sign = n < 0 ? "-" : "+";
  if (signMode == 0 && n < 0) s = "-" + s;
  if (signMode == 3) s = sign + s;
  if (signMode == 1) --W;
  s = Fill(s, W, alignment);
  if (signMode == 1) {
    s = sign + s;
    ++W;
  }
  return CutToMax(Prefix(s, W));
}

std::string FormatRealField(double x, int16_t width, uint8_t signMode, uint8_t alignment) {
  int W = width;
  int inner = width;
  if (signMode == 1 || signMode == 3 || (signMode == 0 && x < 0.0)) --inner;
  std::string s = FormatReal(std::fabs(x), ClampToInt16(inner));
  bool negative = x < NegativeSignLimit && !ShowsZero(s);
  // NaN is neither positive nor negative: it gets no sign character, only the
  // blank that keeps the mode-1 column.
  std::string sign = std::isnan(x) ? "" : (negative ? "-" : "+");
  if (signMode == 0 && negative) s = "-" + s;
  if (signMode == 3) s = sign + s;
  if (signMode == 1) --W;
  s = Fill(s, W, alignment);
  if (signMode == 1) {
    s = (std::isnan(x) ? " " : sign) + s;
    ++W;
  }
  return CutToMax(Prefix(s, W));
}

namespace {

// The number a text of FormatReal or FittedScientific stands for.
double TextValue(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return value;
}

}  // namespace

std::string FormatReadable(double x, int16_t width) {
  const std::string fixed = FormatReal(x, width);
  if (!std::isfinite(x) || x == 0) return fixed;
  const std::string scientific = FittedScientific(x, width);
  if (scientific.empty()) return fixed;
  // FormatReal cut the number off, or shows fewer of its digits, or its
  // last decimal place rounds the number to another one (8e-8 in seven
  // decimals is 0.0000001, a digit the number does not have).
  if (fixed.find('e') != std::string::npos) return scientific;
  if (SignificantDigits(fixed) >= 3) return fixed;
  if (SignificantDigits(scientific) > SignificantDigits(fixed)) return scientific;
  return std::fabs(TextValue(scientific) - x) < std::fabs(TextValue(fixed) - x) ? scientific : fixed;
}

namespace {

// The number a text shows is a whole one: "7", "-12", and also "1e5" and
// "1.2e5", which are 100000 and 120000 to the reader.
bool ReadsAsWhole(const std::string& text) {
  // The magnitude only: a sign leaves a number whole or not.
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first < last && *first == '-') ++first;
  double value = 0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last) return false;
  return value == std::nearbyint(value);
}

}  // namespace

std::string FormatNotWhole(double x, int16_t width, int16_t maxWidth) {
  const std::string shown = FormatReadable(x, width);
  if (!std::isfinite(x) || x == std::nearbyint(x)) return shown;
  if (!ReadsAsWhole(shown)) return shown;
  // The fewest decimals whose rounding is not a whole number.
  const std::string sign = x < 0 ? "-" : "";
  const double magnitude = std::fabs(x);
  for (int k = 1; k <= MaxDecimals; ++k) {
    std::string t = FixedText(magnitude, k);
    if (t.find_first_not_of('0', t.find('.') + 1) == std::string::npos) continue;
    while (t.back() == '0') t.pop_back();
    t = sign + t;
    if (static_cast<int>(t.size()) <= maxWidth) return t;
    break;
  }
  // The nearest whole number and the distance from it, to one digit, where
  // that fits the room; else, for a number too large for its decimals, as
  // many of its digits as the room holds.
  const double whole = std::nearbyint(x);
  const double offset = x - whole;
  const std::string wholeText = (whole < 0 ? "-" : "") + FixedText(std::fabs(whole), 0);
  const std::string near = wholeText + (offset < 0 ? "-" : "+") + ScientificText(std::fabs(offset), 1);
  if (static_cast<int>(near.size()) <= maxWidth) return near;
  const std::string scientific = FittedScientific(x, maxWidth);
  return scientific.empty() ? shown : scientific;
}

double SafeDivide(double a, double b) {
  if (std::fabs(b) < SafeDivideEpsilon) {
    return b >= 0.0 ? a / SafeDivideEpsilon : -a / SafeDivideEpsilon;
  }
  return a / b;
}

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }
double MaxReal(double a, double b) { return a > b ? a : b; }
double MinReal(double a, double b) { return a < b ? a : b; }
int16_t ClampInt(int16_t value, int16_t low, int16_t high) { return MaxInt(low, MinInt(high, value)); }
double ClampReal(double value, double low, double high) { return MaxReal(low, MinReal(high, value)); }
