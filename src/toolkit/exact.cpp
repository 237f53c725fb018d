// Exact arithmetic helpers (exact.h).
#include "toolkit/exact.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>

namespace {

// Largest whole double taken as an integer mantissa without the decimal
// text: every whole number below it is its own shortest decimal.
constexpr double WholeMantissaLimit = 1e15;
// Operands below 2^53 are exact as doubles, and one IEEE division of two
// exact operands is correctly rounded.
constexpr unsigned ExactDoubleBits = 53;

bool FitsDouble(const BigInt& magnitude) { return magnitude == 0 || msb(magnitude) < ExactDoubleBits; }

}  // namespace

namespace {

// The decimals of recent numbers: a branch-and-bound node's subproblem is
// its model's numbers again. Direct-mapped by the bits of the double.
struct CachedDecimal {
  uint64_t bits = 0;
  bool used = false;
  Decimal decimal;
};
constexpr size_t DecimalCacheSize = 512;
CachedDecimal decimalCache[DecimalCacheSize];

bool ShortestDecimal(double x, Decimal& d);

}  // namespace

bool DecimalOf(double x, Decimal& d) {
  if (!std::isfinite(x)) return false;
  if (x == 0) {
    d = Decimal{};
    return true;
  }
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  CachedDecimal& slot = decimalCache[(bits ^ (bits >> 29) ^ (bits >> 41)) % DecimalCacheSize];
  if (slot.used && slot.bits == bits) {
    d = slot.decimal;
    return true;
  }
  if (!ShortestDecimal(x, d)) return false;
  slot.bits = bits;
  slot.used = true;
  slot.decimal = d;
  return true;
}

namespace {

bool ShortestDecimal(double x, Decimal& d) {
  if (x == 0) {
    d = Decimal{};
    return true;
  }
  if (std::fabs(x) < WholeMantissaLimit && x == std::nearbyint(x)) {
    d.mantissa = static_cast<int64_t>(x);
    d.exponent = 0;
    return true;
  }
  // The shortest text that reads back as x: at most 17 significant digits,
  // so the mantissa fits 64 bits.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, x);
  if (written.ec != std::errc()) return false;
  const char* p = text;
  const char* end = written.ptr;
  bool negative = false;
  if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  int64_t mantissa = 0;
  int exponent = 0;
  bool afterPoint = false;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    if (*p < '0' || *p > '9') return false;
    mantissa = mantissa * 10 + (*p - '0');
    if (afterPoint) --exponent;
  }
  if (p < end) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
    int e = 0;
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9') return false;
      e = e * 10 + (*p - '0');
    }
    exponent += negativeExponent ? -e : e;
  }
  // Trailing zeros of the mantissa belong to the exponent: smaller numbers.
  while (mantissa != 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    ++exponent;
  }
  d.mantissa = negative ? -mantissa : mantissa;
  d.exponent = exponent;
  return true;
}

}  // namespace

const BigInt& PowerOfTen(int k) {
  // A deque keeps the references it has handed out when it grows.
  static std::deque<BigInt> powers = {BigInt(1)};
  if (k < 0) k = 0;
  while (static_cast<int>(powers.size()) <= k) powers.push_back(powers.back() * 10);
  return powers[static_cast<size_t>(k)];
}

Rational RationalOf(const Decimal& d) {
  if (d.exponent >= 0) return Rational(BigInt(d.mantissa) * PowerOfTen(d.exponent));
  return Rational(BigInt(d.mantissa), PowerOfTen(-d.exponent));
}

Rational ExactOf(double x) {
  Decimal d;
  if (!DecimalOf(x, d)) return Rational(0);
  return RationalOf(d);
}

double NearestDouble(const BigInt& p, const BigInt& q) {
  if (q == 0 || p == 0) return 0.0;
  const bool negative = (p < 0) != (q < 0);
  BigInt a = p, b = q;
  if (a < 0) a.backend().negate();
  if (b < 0) b.backend().negate();
  double result;
  if (FitsDouble(a) && FitsDouble(b)) {
    result = a.convert_to<double>() / b.convert_to<double>();
  } else {
    // A 53-bit quotient a / (b 2^e), rounded by its remainder, halves to even.
    long e = static_cast<long>(msb(a)) - static_cast<long>(msb(b)) - static_cast<long>(ExactDoubleBits);
    BigInt quotient, remainder, divisor;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const BigInt numerator = e < 0 ? BigInt(a << static_cast<unsigned>(-e)) : a;
      divisor = e > 0 ? BigInt(b << static_cast<unsigned>(e)) : b;
      divide_qr(numerator, divisor, quotient, remainder);
      if (msb(quotient) < ExactDoubleBits) break;
      ++e;
    }
    const BigInt twice = remainder * 2;
    if (twice > divisor || (twice == divisor && bit_test(quotient, 0))) ++quotient;
    result = std::ldexp(quotient.convert_to<double>(), static_cast<int>(e));
  }
  return negative ? -result : result;
}

double NearestDouble(const Rational& r) { return NearestDouble(numerator(r), denominator(r)); }

double HonestDouble(const BigInt& p, const BigInt& q) {
  const double nearest = NearestDouble(p, q);
  if (q == 0 || !IsWholeNumber(nearest) || std::fabs(nearest) >= 9007199254740992.0) return nearest;
  // The nearest double is a whole number: keep it only when p / q is one.
  const BigInt whole = BigInt(static_cast<int64_t>(nearest)) * q;
  if (whole == p) return nearest;
  const bool above = q > 0 ? p > whole : p < whole;
  return std::nextafter(nearest, above ? HUGE_VAL : -HUGE_VAL);
}

double HonestDouble(const Rational& r) { return HonestDouble(numerator(r), denominator(r)); }

bool IsWholeNumber(double x) { return std::isfinite(x) && x == std::nearbyint(x); }

bool IsWholeNumber(const Rational& r) { return denominator(r) == 1; }

BigInt Times10(const BigInt& value, int e) { return e <= 0 ? value : BigInt(value * PowerOfTen(e)); }

int DecimalSum::Lowest() const {
  int e = 0;
  bool any = false;
  for (const auto& t : terms) {
    if (!any || t.second < e) e = t.second;
    any = true;
  }
  return e;
}

BigInt DecimalSum::At(int exponent) const {
  BigInt s = 0;
  for (const auto& t : terms) s += Times10(t.first, t.second - exponent);
  return s;
}
