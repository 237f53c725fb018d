// Faults found by fuzzing SUMT, kept fixed: a trial solution where P(X, r) is
// no number.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

Polynomial Poly2(std::initializer_list<std::array<double, 3>> terms) {
  Polynomial p;
  p.variableCount = 2;
  for (const auto& t : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = t[0];
    p.exponent[p.termCount][1] = static_cast<int16_t>(t[1]);
    p.exponent[p.termCount][2] = static_cast<int16_t>(t[2]);
  }
  return p;
}

class RegressionSumt : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    ClearSumtModel();
    ClearSumtIterations();
    // The student's model: f = 4X1 - X1^2 + 27X1X2 + X1X2^4 + X2 + 2X2^2 is
    // unbounded above; B1 = 1 + 2X2^3 >= 0; B2 = 0 (an equality left empty);
    // L1 = 0 (left empty). X1 bounded, X2 free.
    SumtModel& m = nlpWork.sumtModel;
    m.boundedCount = 1;
    m.freeCount = 1;
    m.sumtVariableCount = 2;
    m.inequalityCount = 1;
    m.equalityCount = 1;
    m.constraintTotal = 2;
    m.sumtObjective = Poly2({{4, 1, 0}, {-1, 2, 0}, {27, 1, 1}, {1, 1, 4}, {1, 0, 1}, {2, 0, 2}});
    m.constraintFunction[1] = Poly2({{1, 0, 0}, {2, 0, 3}});
    m.constraintFunction[2] = Poly2({});
    m.lowerBoundFunction[1] = Poly2({});
    StartSumtIterations();
    SumtLast()->startPoint[1] = 1;
  }
  void TearDown() override {
    ClearSumtIterations();
    ClearSumtModel();
    CloseGraph();
  }
};

// The search ran off along the gradient of the unbounded f to about 1e289,
// where f(X) and P(X, r) overflow to no number; every later iteration and the
// printout showed f(X) as NaN. A trial solution now always has a P that is a
// number.
TEST_F(RegressionSumt, AnUnboundedObjectiveLeavesTrialSolutionsWherePIsANumber) {
  for (double r : {2.0, 3.0, 1.0, 0.5}) {
    SumtLast()->barrierWeight = r;
    SumtMaximize();
    const PointVector& x = SumtLast()->startPoint;
    ASSERT_TRUE(std::isfinite(x[1]) && std::isfinite(x[2])) << r;
    EXPECT_TRUE(std::isfinite(SumtValue(x, r))) << r;
    EXPECT_TRUE(std::isfinite(EvaluatePolynomial(nlpWork.sumtModel.sumtObjective, x))) << r;
  }
}

}  // namespace
