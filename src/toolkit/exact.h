// Exact arithmetic: integers and rationals of any size (Boost.Multiprecision's
// cpp_int and cpp_rational, header-only), the decimal a stored number stands
// for, and the rounding of an exact value back to the double that is stored,
// shown and printed. Pure functions; no state but a table of powers of ten.
#pragma once
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <utility>
#include <vector>

using BigInt = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// A number as mantissa * 10^exponent.
struct Decimal {
  int64_t mantissa = 0;
  int exponent = 0;
};

// The number the student typed for a stored double: the shortest decimal that
// reads back as x (0.1 is 1/10, not the binary fraction the double holds), so
// that exact results stay as small as the data. False when x is not finite.
bool DecimalOf(double x, Decimal& d);
// 10^k for k >= 0.
const BigInt& PowerOfTen(int k);
Rational RationalOf(const Decimal& d);
// The rational of DecimalOf(x); 0 when x is not finite (callers test first).
Rational ExactOf(double x);

// The double nearest to p / q (q != 0), halves to even.
double NearestDouble(const BigInt& p, const BigInt& q);
double NearestDouble(const Rational& r);
// The nearest double, except that a value that is not a whole number never
// becomes one: 1 - 1e-20 is stored as the double just below 1. A double read
// back is then a whole number exactly when the exact value was, and its floor
// is the floor of the exact value (below 2^53, where doubles still hold every
// fraction's neighbours).
double HonestDouble(const BigInt& p, const BigInt& q);
double HonestDouble(const Rational& r);

// A double is a whole number (the test of integrality on a stored value).
bool IsWholeNumber(double x);
bool IsWholeNumber(const Rational& r);

// value * 10^e for e > 0; value itself otherwise.
BigInt Times10(const BigInt& value, int e);
// Sums of decimals over one common exponent: the terms are kept as integers
// times 10^lowest.
struct DecimalSum {
  std::vector<std::pair<BigInt, int>> terms;
  void Add(const BigInt& mantissa, int exponent) {
    if (mantissa != 0) terms.push_back({mantissa, exponent});
  }
  int Lowest() const;
  BigInt At(int exponent) const;  // the sum, times 10^-exponent
};
