// The polynomial engine: arithmetic edge cases, line substitution and
// derivatives against direct evaluation on random polynomials, the capacity
// rule, bisection, and the demonstration and model-file readers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "support/e2e.h"
#include "toolkit/bytes.h"

namespace {

// Terms as {coefficient, e1, e2, e3}.
struct Term {
  double c;
  // Exponents left out are 0, so {4, 2} is 4 X1^2 and {-2, 0, 2} is -2 X2^2.
  int16_t e1 = 0, e2 = 0, e3 = 0;
};

// Slots count from 1, so the term count is raised before each slot is filled. Nothing is checked
// here: a list longer than MaxTerms would write past the record's last term.
Polynomial Make(int16_t variables, std::initializer_list<Term> terms) {
  Polynomial p;
  p.variableCount = variables;
  for (const Term& t : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = t.c;
    p.exponent[p.termCount][1] = t.e1;
    p.exponent[p.termCount][2] = t.e2;
    p.exponent[p.termCount][3] = t.e3;
  }
  return p;
}

PointVector Point(double a, double b = 0, double c = 0) {
  PointVector v;
  v[1] = a;
  v[2] = b;
  v[3] = c;
  return v;
}

// The one-variable terms of p as (coefficient, power) in stored order.
std::vector<std::pair<double, int>> Terms(const Polynomial& p) {
  // Only the power of X1 is read. Terms that differ just in another variable look alike here, so
  // the tests check those exponents separately.
  std::vector<std::pair<double, int>> r;
  for (int i = 1; i <= p.termCount; ++i) r.push_back({p.coefficient[i], p.exponent[i][1]});
  return r;
}

// (1 + t)^2 has the coefficients 1, 2, 1. In its square the middle one is 1*1 + 2*2 + 1*1 = 6.
// Such small whole numbers are exact in a double, so the lists can be compared with ==.
TEST(PolynomialArithmetic, SquaresMultiplyIntoBinomialCoefficients) {
  Polynomial square;
  ASSERT_TRUE(PowerOfLinear(1.0, 1.0, 2, square));
  Polynomial fourth;
  ASSERT_TRUE(MultiplyPolynomials(square, square, fourth));
  std::vector<std::pair<double, int>> expected = {{1, 0}, {4, 1}, {6, 2}, {4, 3}, {1, 4}};
  EXPECT_EQ(Terms(fourth), expected);
  // Aliasing: the result may be an input.
  ASSERT_TRUE(MultiplyPolynomials(square, square, square));
  EXPECT_EQ(Terms(square), expected);
}

TEST(PolynomialArithmetic, LikeTermsCombineInOrderOfFirstAppearanceAndZeroSumsStay) {
  // The three X1 terms add up to 2 + 3 + 4 = 9 in the place of the first of them. The constant 7
  // stays behind it, because combining does not sort by power.
  Polynomial p = Make(1, {{2, 1}, {3, 1}, {7, 0}, {4, 1}});
  CombineLikeTerms(p);
  EXPECT_EQ(Terms(p), (std::vector<std::pair<double, int>>{{9, 1}, {7, 0}}));

  Polynomial x = Make(1, {{1, 1}}), minusX = Make(1, {{-1, 1}}), sum;
  ASSERT_TRUE(AddPolynomials(x, minusX, sum));
  ASSERT_EQ(sum.termCount, 1);
  EXPECT_EQ(sum.coefficient[1], 0.0);
  EXPECT_EQ(sum.exponent[1][1], 1);
}

TEST(PolynomialArithmetic, SubstituteLineKeepsEveryPowerWithItsZeroConstant) {
  // Along (t, t) f becomes 5t - t^2 + 8t - 2t^2 = 13t - 3t^2. The constant 0 must stay as the
  // first term, so that term i holds the power i - 1.
  Polynomial f = Make(2, {{5, 1, 0}, {-1, 2, 0}, {8, 0, 1}, {-2, 0, 2}});
  Polynomial h;
  ASSERT_TRUE(SubstituteLine(f, Point(0, 0), Point(1, 1), h));
  EXPECT_EQ(h.variableCount, 1);
  EXPECT_EQ(Terms(h), (std::vector<std::pair<double, int>>{{0, 0}, {13, 1}, {-3, 2}}));
}

TEST(PolynomialArithmetic, IntPowerUsesProductsUpToFourAndLogarithmsBeyond) {
  EXPECT_EQ(IntPower(-3.0, 0), 1.0);
  EXPECT_EQ(IntPower(-3.0, 1), -3.0);
  EXPECT_EQ(IntPower(-3.0, 3), -27.0);
  EXPECT_EQ(IntPower(1.5, 4), 5.0625);
  // A negative base has no real logarithm, so the sign has to come from the parity of the power:
  // odd 5 gives -32, even 6 gives +64. The logarithm also rounds, hence a tolerance here and exact
  // equality up to the power 4.
  EXPECT_NEAR(IntPower(-2.0, 5), -32.0, 1e-12);
  EXPECT_NEAR(IntPower(-2.0, 6), 64.0, 1e-12);
  EXPECT_NEAR(IntPower(1.1, 9), std::pow(1.1, 9), 1e-12);
  // The true power, 1e-105, would fit in a double, so the 0 expected here is a cutoff for tiny
  // bases and not an underflow.
  EXPECT_EQ(IntPower(1e-21, 5), 0.0);   // never divides or takes log(0)
  EXPECT_EQ(IntPower(0.0, 7), 0.0);
}

TEST(PolynomialArithmetic, DifferentiateDropsConstantsAndLowersTheExponent) {
  // By X1, 3 X1^2 X2 gives 6 X1 X2 and -2 X1 gives the constant -2. The other two terms hold no X1
  // and vanish, and the remaining ones close up in their old order.
  Polynomial f = Make(2, {{3, 2, 1}, {5, 0, 4}, {-2, 1, 0}, {7, 0, 0}});
  Polynomial d;
  d.coefficient[5] = 99;  // slots beyond the result's terms are left alone
  DifferentiatePolynomial(f, 1, d);
  EXPECT_EQ(d.variableCount, 2);
  ASSERT_EQ(d.termCount, 2);
  EXPECT_EQ(d.coefficient[1], 6);
  EXPECT_EQ(d.exponent[1][1], 1);
  EXPECT_EQ(d.exponent[1][2], 1);
  EXPECT_EQ(d.coefficient[2], -2);
  EXPECT_EQ(d.exponent[2][1], 0);
  EXPECT_EQ(d.coefficient[5], 99);
}

// Random polynomials of one to three variables whose line functions fit.
class RandomPolynomials : public ::testing::Test {
 protected:
  // The seed is fixed and each test gets a fresh fixture, so a failing trial comes back on the
  // next run. The standard leaves the distributions' algorithms open, so another library may draw
  // other polynomials.
  std::mt19937 rng{20240611};
  Polynomial Random(int16_t variables) {
    // Three exponents of at most 4 give a total degree of at most 12, so a line function has at
    // most 13 terms and SubstituteLine must accept each of these polynomials.
    std::uniform_int_distribution<int> terms(1, 7), exponent(0, 4);
    std::uniform_real_distribution<double> coefficient(-5, 5);
    Polynomial p;
    p.variableCount = variables;
    p.termCount = static_cast<int16_t>(terms(rng));
    for (int i = 1; i <= p.termCount; ++i) {
      p.coefficient[i] = coefficient(rng);
      for (int j = 1; j <= variables; ++j) p.exponent[i][j] = static_cast<int16_t>(exponent(rng));
    }
    return p;
  }
  // Three coordinates are drawn whatever the number of variables; the tests use the leading ones.
  PointVector RandomPoint() {
    std::uniform_real_distribution<double> u(-1.5, 1.5);
    return Point(u(rng), u(rng), u(rng));
  }
};

TEST_F(RandomPolynomials, LineFunctionEqualsTheFunctionAlongTheLine) {
  std::uniform_real_distribution<double> t(-1.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    int16_t n = static_cast<int16_t>(1 + trial % 3);
    Polynomial f = Random(n);
    PointVector x = RandomPoint(), d = RandomPoint();
    Polynomial h;
    ASSERT_TRUE(SubstituteLine(f, x, d, h));
    EXPECT_EQ(h.termCount, LargestTotalDegree(f) + 1);  // t^0..t^D, in ascending order
    for (int i = 1; i <= h.termCount; ++i) EXPECT_EQ(h.exponent[i][1], i - 1);
    for (int k = 0; k < 3; ++k) {
      double s = t(rng);
      PointVector y = x;
      for (int j = 1; j <= n; ++j) y[j] = x[j] + s * d[j];
      double direct = EvaluatePolynomial(f, y);
      // The tolerance grows with the size of the value. The added 1 keeps it from shrinking to
      // nothing where the function is close to zero.
      EXPECT_NEAR(EvaluateUnivariate(h, s), direct, 1e-9 * (1 + std::fabs(direct)));
    }
  }
}

TEST_F(RandomPolynomials, PartialDerivativesAgreeWithCentralDifferences) {
  for (int trial = 0; trial < 200; ++trial) {
    int16_t n = static_cast<int16_t>(1 + trial % 3);
    Polynomial f = Random(n);
    PointVector x = RandomPoint();
    for (int16_t v = 1; v <= n; ++v) {
      Polynomial d;
      DifferentiatePolynomial(f, v, d);
      // The central difference errs by the order of h^2, about 1e-10, and by rounding divided by
      // h, about 1e-11 for values near 1. Both lie far below the tolerance of 1e-5, while a much
      // smaller h would let the rounding grow.
      const double h = 1e-5;
      PointVector up = x, down = x;
      up[v] += h;
      down[v] -= h;
      double numeric = (EvaluatePolynomial(f, up) - EvaluatePolynomial(f, down)) / (2 * h);
      EXPECT_NEAR(EvaluatePolynomial(d, x), numeric, 1e-5 * (1 + std::fabs(numeric)));
    }
  }
}

TEST(PolynomialCapacity, LineFunctionsUpToDegreeFourteenFitAndBeyondAreRefused) {
  // Exponents 3 and 3 of three variables: the inner product has 16 terms
  // before combining, the result only 10.
  Polynomial f = Make(3, {{2, 3, 3, 3}});
  Polynomial h;
  ASSERT_TRUE(SubstituteLine(f, Point(1, 2, 3), Point(0.5, -1, 2), h));
  EXPECT_EQ(h.termCount, 10);
  // At t = 0.3 the point is (1 + 0.15, 2 - 0.3, 3 + 0.6) = (1.15, 1.7, 3.6).
  EXPECT_NEAR(EvaluateUnivariate(h, 0.3), 2 * std::pow(1.15, 3) * std::pow(1.7, 3) * std::pow(3.6, 3), 1e-9);

  // Total degree 9 + 5 = 14 needs the powers 0 to 14, which fill the record's 15 terms exactly.
  // One degree more, as in 5 + 5 + 5 below, needs 16.
  Polynomial fits = Make(2, {{1, 9, 5}});
  EXPECT_TRUE(LineFunctionFits(fits));
  ASSERT_TRUE(SubstituteLine(fits, Point(1, 1), Point(1, 1), h));
  EXPECT_EQ(h.termCount, MaxTerms);

  Polynomial tooLong = Make(3, {{1, 5, 5, 5}});
  EXPECT_FALSE(LineFunctionFits(tooLong));
  // The result starts as 4 X1^2 to show that a refusal leaves the caller's polynomial as it was.
  Polynomial untouched = Make(1, {{4, 2}});
  EXPECT_FALSE(SubstituteLine(tooLong, Point(1, 1, 1), Point(1, 1, 1), untouched));
  EXPECT_EQ(Terms(untouched), (std::vector<std::pair<double, int>>{{4, 2}}));

  // A product with more distinct terms than a record holds is refused too.
  Polynomial a = Make(2, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}}), b = Make(2, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}});
  Polynomial product = Make(1, {{4, 2}});
  EXPECT_FALSE(MultiplyPolynomials(a, b, product));
  EXPECT_EQ(product.termCount, 1);
}

TEST(Bisection, ZeroStepsGiveTheMidpointAndTheListKeepsOneStep) {
  // h = 4t - 4t^2 has the derivative 4 - 8t and its maximum at t = 0.5.
  Polynomial h = Make(1, {{4, 1}, {-4, 2}});
  // Without halvings the answer is simply (2 + 6) / 2 = 4, although the maximum lies outside these
  // bounds.
  EXPECT_EQ(BisectionOptimize(h, 2.0, 6.0, 0, false), 4.0);
  ASSERT_EQ(nlpWork.searchSteps.size(), 1u);
  EXPECT_TRUE(nlpWork.searchStepsExist);
  EXPECT_EQ(nlpWork.searchSteps.back().value, 16.0 - 64.0);
  EXPECT_EQ(nlpWork.searchSteps.back().derivative, 4.0 - 32.0);

  // Halving [0, 10] 25 times leaves a width of about 3e-7. The list still holds one step
  // afterwards: a new search replaces the earlier one's step and does not add to it.
  double t = BisectionOptimize(h, 0.0, 10.0, 25, false);
  EXPECT_NEAR(t, 0.5, 10.0 / (1 << 25));
  ASSERT_EQ(nlpWork.searchSteps.size(), 1u);
  EXPECT_NEAR(nlpWork.searchSteps.back().upper - nlpWork.searchSteps.back().lower, 10.0 / (1 << 25), 1e-15);
  // The same search minimising a convex function.
  Polynomial convex = Make(1, {{-4, 1}, {4, 2}});
  EXPECT_NEAR(BisectionOptimize(convex, 0.0, 10.0, 25, true), 0.5, 1e-6);
  // The steps live in the shared nlpWork, so clearing has to reset both the list and its flag.
  ClearSearchSteps();
  EXPECT_TRUE(nlpWork.searchSteps.empty());
  EXPECT_FALSE(nlpWork.searchStepsExist);
}

TEST(Bisection, StopsOnANonFiniteDerivative) {
  // The derivative is 9t^8. It is 0 at the first midpoint, 0, but at a midpoint such as 5e299 it
  // overflows to infinity, and the answer must be finite all the same.
  Polynomial h = Make(1, {{1, 9}});
  double t = BisectionOptimize(h, -1e300, 1e300, 2000, false);
  EXPECT_TRUE(std::isfinite(t));
}

// ---- Readers ----

std::string WriteTemp(const std::string& text) {
  std::string path = MakeTempDir() + "/poly.txt";
  WriteFileText(path, text);
  return path;
}

TEST(ReadPolynomialFile, ReadsCountsCoefficientsAndClampedExponents) {
  TextFile file;
  // One number a line: the term count, the variable count, then for each term its coefficient and
  // one exponent per variable. Here these are the terms -1.5, 2, 0 and 4, 12, 1.
  ASSERT_TRUE(file.Open(WriteTemp("2\n2\n-1.5\n2\n0\n4\n12\n1\nnext\n")));
  Polynomial p;
  ASSERT_TRUE(ReadPolynomial(file, p));
  EXPECT_EQ(p.termCount, 2);
  EXPECT_EQ(p.variableCount, 2);
  EXPECT_EQ(p.coefficient[1], -1.5);
  EXPECT_EQ(p.exponent[1][1], 2);
  EXPECT_EQ(p.exponent[2][1], 9);  // 12 is not a single digit
  EXPECT_EQ(p.exponent[2][2], 1);
  EXPECT_EQ(file.ReadLine(), "next");  // reading stops after the polynomial

  // A polynomial may be the last thing in its file, with or without a final line end.
  for (const char* text : {"1\n1\n-2.5\n3\n", "1\n1\n-2.5\n3"}) {
    TextFile last;
    ASSERT_TRUE(last.Open(WriteTemp(text)));
    Polynomial q;
    ASSERT_TRUE(ReadPolynomial(last, q)) << text;
    EXPECT_EQ(q.termCount, 1);
    EXPECT_EQ(q.coefficient[1], -2.5);
    EXPECT_EQ(q.exponent[1][1], 3);
  }
}

TEST(ReadPolynomialFile, RefusesCountsBeyondTheRecordAndShortFiles) {
  // In turn: 16 terms where 15 fit, 19 variables where 18 fit, a negative count, and a file that
  // ends before the second of its three terms has an exponent.
  for (const char* text : {"16\n1\n", "2\n19\n", "-1\n1\n", "3\n1\n1\n1\n2\n"}) {
    TextFile file;
    ASSERT_TRUE(file.Open(WriteTemp(text)));
    // The polynomial starts with a term, so the count of 0 below shows that a failed read empties
    // it, unlike a refused SubstituteLine.
    Polynomial p = Make(1, {{4, 2}});
    EXPECT_FALSE(ReadPolynomial(file, p)) << text;
    EXPECT_EQ(p.termCount, 0) << text;
  }
}

TEST(PolynomialRecords, LayoutOfThePolynomialAndSearchStepRecords) {
  Polynomial p = Make(3, {{1.25, 1, 2, 3}, {-2, 4, 5, 6}});
  // This slot lies beyond both counts. It must be written all the same, because the record has a
  // fixed length and stores its unused slots too.
  p.exponent[15][18] = 7;
  ByteWriter out;
  WritePolynomialRecord(out, p);
  ASSERT_EQ(out.size(), static_cast<size_t>(PolynomialSize));
  ByteReader at(out.bytes());
  EXPECT_EQ(at.Int16(), 2);
  EXPECT_EQ(at.Int16(), 3);
  EXPECT_EQ(at.Real(), 1.25);
  EXPECT_EQ(at.Real(), -2.0);
  const auto& b = out.bytes();
  // The bytes are put together low byte first, independently of ByteReader. Exponents begin at
  // 124, after two counts of 2 bytes and 15 reals of 8, and each term takes 18 * 2 = 36 bytes.
  auto int16At = [&](size_t offset) { return static_cast<int16_t>(b[offset] | (b[offset + 1] << 8)); };
  EXPECT_EQ(int16At(124 + 2 * 2), 3);              // term 1, variable 3
  EXPECT_EQ(int16At(124 + 36 + 2 * 1), 5);         // term 2, variable 2
  EXPECT_EQ(int16At(124 + 36 * 14 + 2 * 17), 7);   // term 15, variable 18

  Polynomial back;
  ByteReader in(out.bytes());
  ReadPolynomialRecord(in, back);
  EXPECT_EQ(Terms(back), Terms(p));
  EXPECT_EQ(back.exponent[2][3], 6);

  // Five different values reveal any two fields written in the wrong order.
  SearchStep s{1, 2, 3, 4, 5};
  ByteWriter steps;
  WriteSearchStepRecord(steps, s);
  ASSERT_EQ(steps.size(), static_cast<size_t>(SearchStepSize));
  ByteReader fields(steps.bytes());
  for (double expected : {1.0, 2.0, 3.0, 4.0, 5.0}) EXPECT_EQ(fields.Real(), expected);
}

TEST(PolynomialRecords, HostileCountsAndExponentsAreClamped) {
  ByteWriter out;
  out.Int16(300);
  out.Int16(-4);
  for (int i = 0; i < 15; ++i) out.Real(1.0);
  // Even positions hold 30000 and odd ones -5, so term 1 starts with one exponent too large and
  // one negative. The record has its full length, so the reader must correct the values without
  // reporting a failure.
  for (int i = 0; i < 270; ++i) out.Int16(i % 2 ? -5 : 30000);
  Polynomial p;
  ByteReader in(out.bytes());
  ReadPolynomialRecord(in, p);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(p.termCount, MaxTerms);
  EXPECT_EQ(p.variableCount, 0);
  EXPECT_EQ(p.exponent[1][1], MaxStoredExponent);
  EXPECT_EQ(p.exponent[1][2], 0);
}

}  // namespace
