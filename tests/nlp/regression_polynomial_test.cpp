// Faults found by fuzzing, kept fixed: polynomial records in the model file.
#include <gtest/gtest.h>

#include "nlp/polynomial.h"
#include "toolkit/bytes.h"

namespace {

// The line function h(t) of a gradient search has powers up to t^14, but the
// record reader cut every exponent to 9, so a work saved during a search
// reopened with another h(t) (and saved different bytes again).
TEST(RegressionPolynomial, ALineFunctionOfDegreeTwelveSurvivesTheModelFile) {
  Polynomial f;  // X1^9 X2^3 - X1
  f.variableCount = 2;
  f.termCount = 2;
  f.coefficient[1] = 1.0;
  f.exponent[1][1] = 9;
  f.exponent[1][2] = 3;
  f.coefficient[2] = -1.0;
  f.exponent[2][1] = 1;
  PointVector x, d;
  x[1] = 1.0;
  x[2] = 2.0;
  d[1] = 0.5;
  d[2] = -1.0;
  Polynomial h;
  ASSERT_TRUE(SubstituteLine(f, x, d, h));
  ASSERT_EQ(h.termCount, 13);  // t^0 .. t^12
  ByteWriter out;
  WritePolynomialRecord(out, h);
  Polynomial back;
  ByteReader in(out.bytes());
  ReadPolynomialRecord(in, back);
  ASSERT_FALSE(in.failed());
  for (int16_t i = 1; i <= h.termCount; ++i) EXPECT_EQ(back.exponent[i][1], h.exponent[i][1]) << i;
  for (double t : {-1.5, 0.25, 2.0}) EXPECT_EQ(EvaluateUnivariate(back, t), EvaluateUnivariate(h, t)) << t;
}

}  // namespace
