// The exact-arithmetic helpers: the decimal a double stands for, and the
// rounding of an exact quotient back to a double (nearest, halves to even;
// and the honest form that never lands a fraction on a whole number).
#include "toolkit/exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(Exact, ADoubleStandsForItsShortestDecimal) {
  struct Case {
    double x;
    int64_t mantissa;
    int exponent;
  } cases[] = {
      {0.1, 1, -1},       {-0.3, -3, -1},         {1e-5, 1, -5},   {2.5e-7, 25, -8},     {123456, 123456, 0},
      {0.9999996, 9999996, -7}, {1e300, 1, 300},   {1e20, 1, 20},   {1.0 / 3, 3333333333333333, -16},
      {5e-324, 5, -324},  {0, 0, 0},              {-7, -7, 0},     {4503599627370497.0, 4503599627370497, 0},
  };
  for (const Case& c : cases) {
    for (int twice = 0; twice < 2; ++twice) {  // the second time from the cache
      Decimal d;
      ASSERT_TRUE(DecimalOf(c.x, d)) << c.x;
      EXPECT_EQ(d.mantissa, c.mantissa) << c.x;
      EXPECT_EQ(d.exponent, c.exponent) << c.x;
    }
  }
  EXPECT_EQ(ExactOf(0.1), Rational(1, 10));
  EXPECT_EQ(ExactOf(-2.5e-7), Rational(-25, 100000000));
  Decimal d;
  EXPECT_FALSE(DecimalOf(std::numeric_limits<double>::infinity(), d));
  EXPECT_FALSE(DecimalOf(std::nan(""), d));
}

// r is the double nearest to x, ties going to the even significand.
void ExpectNearest(const Rational& x, double r) {
  const Rational exact(r);
  const Rational above(std::nextafter(r, HUGE_VAL)), below(std::nextafter(r, -HUGE_VAL));
  const Rational miss = abs(x - exact);
  EXPECT_LE(miss, abs(x - above)) << x;
  EXPECT_LE(miss, abs(x - below)) << x;
  if (miss == abs(x - above) || miss == abs(x - below)) {
    int e;
    const double significand = std::frexp(r, &e) * 9007199254740992.0;
    EXPECT_EQ(std::fmod(significand, 2.0), 0.0) << "a half goes to the even neighbour: " << x;
  }
}

TEST(Exact, QuotientsRoundToTheNearestDouble) {
  std::mt19937_64 rng(17);
  for (int k = 0; k < 4000; ++k) {
    // Numerators and denominators of 1 to 300 bits, of either sign.
    BigInt p = 0, q = 0;
    const int pBits = static_cast<int>(rng() % 300) + 1, qBits = static_cast<int>(rng() % 300) + 1;
    for (int b = 0; b < pBits; b += 64) p = (p << 64) + rng();
    for (int b = 0; b < qBits; b += 64) q = (q << 64) + rng();
    p >>= static_cast<unsigned>((pBits + 63) / 64 * 64 - pBits);
    q >>= static_cast<unsigned>((qBits + 63) / 64 * 64 - qBits);
    if (q == 0) q = 1;
    if (rng() % 2) p = -p;
    const double r = NearestDouble(p, q);
    if (std::isinf(r) || (r != 0 && std::fabs(r) < 1e-300)) continue;
    ExpectNearest(Rational(p, q), r);
  }
  // Halves: 2^53 + 1 lies halfway between two doubles.
  EXPECT_EQ(NearestDouble(BigInt("9007199254740993"), BigInt(1)), 9007199254740992.0);
  EXPECT_EQ(NearestDouble(BigInt("9007199254740995"), BigInt(1)), 9007199254740996.0);
  EXPECT_EQ(NearestDouble(BigInt(1), BigInt(3)), 1.0 / 3);
  EXPECT_EQ(NearestDouble(BigInt(-7), BigInt(2)), -3.5);
  EXPECT_EQ(NearestDouble(Rational(0)), 0.0);
}

TEST(Exact, AFractionIsNeverRoundedOntoAWholeNumber) {
  const BigInt huge = BigInt(1) << 80;
  struct Case {
    Rational x;
    double honest;
  } cases[] = {
      {Rational(7), 7.0},
      {Rational(-3), -3.0},
      {Rational(huge - 1, huge), std::nextafter(1.0, 0.0)},
      {Rational(huge + 1, huge), std::nextafter(1.0, 2.0)},
      {Rational(-(huge * 6 + 1), huge), std::nextafter(-6.0, -7.0)},
      {Rational(9999996, 10000000), 0.9999996},
  };
  for (const Case& c : cases) {
    const double h = HonestDouble(c.x);
    EXPECT_EQ(h, c.honest) << c.x;
    EXPECT_EQ(IsWholeNumber(h), IsWholeNumber(c.x)) << c.x;
    // Its floor is the floor of the exact value.
    const Rational floorOf(std::floor(h));
    EXPECT_LE(floorOf, c.x);
    EXPECT_GT(floorOf + 1, c.x);
  }
  EXPECT_FALSE(IsWholeNumber(std::nan("")));
  EXPECT_FALSE(IsWholeNumber(HUGE_VAL));
}

}  // namespace
