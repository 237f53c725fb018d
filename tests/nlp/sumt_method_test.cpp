// P(X, r), its partial derivatives and the maximisation of one SUMT
// iteration: the terms of P, convergence with decreasing r on a problem with
// an inequality, an equality and a lower bound, the progress display, and
// inputs that are no numbers, which must still end.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <initializer_list>

#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

struct Term {
  double c;
  int16_t e1, e2;
};

Polynomial Poly(std::initializer_list<Term> terms, int16_t n) {
  Polynomial p;
  p.variableCount = n;
  for (const Term& t : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = t.c;
    p.exponent[p.termCount][1] = t.e1;
    p.exponent[p.termCount][2] = t.e2;
  }
  return p;
}

PointVector Point(double x1, double x2 = 0.0) {
  PointVector x;
  x[1] = x1;
  x[2] = x2;
  return x;
}

class SumtMethod : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    ResetScreenText();
    ClearSumtModel();
    ClearSumtIterations();
  }
  void TearDown() override { CloseGraph(); }

  // Max 4X1 - X1^2 + 2X2 - X2^2 subject to 3 - X1 - X2 >= 0 (inequality),
  // X1 - X2 = 0 (equality) and X1 >= 0 (X1 bounded, X2 free). The optimum is
  // (1.5, 1.5) on the inequality's boundary.
  void UseConvexProblem() {
    SumtModel& m = nlpWork.sumtModel;
    m.boundedCount = 1;
    m.freeCount = 1;
    m.sumtVariableCount = 2;
    m.inequalityCount = 1;
    m.equalityCount = 1;
    m.constraintTotal = 2;
    m.sumtObjective = Poly({{4, 1, 0}, {-1, 2, 0}, {2, 0, 1}, {-1, 0, 2}}, 2);
    m.constraintFunction[1] = Poly({{3, 0, 0}, {-1, 1, 0}, {-1, 0, 1}}, 2);
    m.constraintFunction[2] = Poly({{1, 1, 0}, {-1, 0, 1}}, 2);
    m.lowerBoundFunction[1] = Poly({{1, 1, 0}}, 2);
  }

  // One iteration with r from the last record's trial solution.
  PointVector Iterate(double r) {
    SumtLast()->barrierWeight = r;
    SumtMaximize();
    return SumtLast()->startPoint;
  }
};

TEST_F(SumtMethod, TheTermsOfP) {
  // The start configuration: one bounded variable, one inequality.
  nlpWork.sumtModel.sumtObjective = Poly({{1, 1, 0}}, 1);
  nlpWork.sumtModel.constraintFunction[1] = Poly({{2, 0, 0}, {-1, 1, 0}}, 1);
  nlpWork.sumtModel.lowerBoundFunction[1] = Poly({{1, 1, 0}}, 1);
  EXPECT_DOUBLE_EQ(SumtValue(Point(0.5), 1.0), 0.5 - 1.0 / 1.5 - 1.0 / 0.5);
  EXPECT_DOUBLE_EQ(SumtValue(Point(0.5), 0.1), 0.5 - 0.1 / 1.5 - 0.1 / 0.5);
  // A violated inequality replaces the sum so far; the later terms still count.
  EXPECT_DOUBLE_EQ(SumtValue(Point(3.0), 1.0), SumtInfeasibleValue - 1.0 / 3.0);
  EXPECT_FALSE(SumtFeasible(Point(3.0)));
  EXPECT_TRUE(SumtFeasible(Point(1.0)));

  UseConvexProblem();
  const PointVector x = Point(1.0, 0.5);
  const double r = 0.04;
  // f - r/B1 - B2^2/sqrt(r) - r/L1.
  EXPECT_DOUBLE_EQ(SumtValue(x, r), (4 - 1 + 1 - 0.25) - r / 1.5 - 0.25 / 0.2 - r / 1.0);
  for (int16_t v = 1; v <= 2; ++v) {
    PointVector a = x, b = x;
    a[v] -= 1e-6;
    b[v] += 1e-6;
    EXPECT_NEAR(SumtPartial(x, v, r), (SumtValue(b, r) - SumtValue(a, r)) / 2e-6, 1e-5) << v;
  }
}

TEST_F(SumtMethod, DecreasingRApproachesTheOptimum) {
  UseConvexProblem();
  StartSumtIterations();
  SumtLast()->startPoint = Point(0.5, 0.5);
  double lastDistance = 10.0;
  for (double r : {1.0, 0.01, 0.0001, 0.000001}) {
    const PointVector x = Iterate(r);
    EXPECT_TRUE(SumtFeasible(x)) << r;
    const double distance = std::hypot(x[1] - 1.5, x[2] - 1.5);
    EXPECT_LT(distance, lastDistance) << r;
    lastDistance = distance;
  }
  EXPECT_LT(lastDistance, 0.05);
  // One record per r after the initial one; each previous record keeps the
  // point its successor's search ended at.
  ASSERT_EQ(nlpWork.sumtIterations.size(), 5u);
  auto before = std::prev(nlpWork.sumtIterations.end(), 2);
  EXPECT_EQ(before->maximizer[1], SumtLast()->startPoint[1]);
  EXPECT_EQ(SumtLast()->barrierWeight, 0.000001);
}

// The search never takes a step that lowers P: from starts far inside, near
// a boundary, or with an r so small that the equality's penalty is steep, P
// at the point found is at least P at the start, and the point stays in
// reach of the model (a slope misjudged on a steep penalty once ran off to
// tens of thousands, where P was about -1e15).
TEST_F(SumtMethod, NoStepLowersP) {
  struct Case {
    PointVector start;
    double r;
  } cases[] = {
      {Point(0.5, 0.5), 1.0},   {Point(0.5, 0.5), 1e-6}, {Point(2.9, 0.05), 1e-4}, {Point(1e-9, 0.2), 1.0},
      {Point(0.1, 2.8), 1e-8},  {Point(1.0, -3.0), 1e-3}, {Point(2.0, 0.999999), 1e-9},
  };
  for (bool withInequality : {true, false}) {
    UseConvexProblem();
    if (!withInequality) {
      // The equality alone (with the bound): its penalty is all that holds X.
      nlpWork.sumtModel.inequalityCount = 0;
      nlpWork.sumtModel.constraintTotal = 1;
      nlpWork.sumtModel.constraintFunction[1] = nlpWork.sumtModel.constraintFunction[2];
    }
    for (const Case& c : cases) {
      ClearSumtIterations();
      StartSumtIterations();
      SumtLast()->startPoint = c.start;
      if (!SumtStartReason(c.start).empty()) continue;
      const double before = SumtValue(c.start, c.r);
      const PointVector x = Iterate(c.r);
      SCOPED_TRACE(std::to_string(c.start[1]) + ", " + std::to_string(c.start[2]) + " r " + std::to_string(c.r));
      EXPECT_GE(SumtValue(x, c.r), before);
      EXPECT_TRUE(SumtFeasible(x));
      EXPECT_LT(std::fabs(x[1]) + std::fabs(x[2]), 10.0);
    }
  }
}

TEST_F(SumtMethod, AStartMustLieStrictlyInside) {
  UseConvexProblem();
  struct Case {
    PointVector x;
    const char* reason;  // "" when it may start
  } cases[] = {
      {Point(0.5, 0.5), ""},
      {Point(1.5, 1.5), "B1(X) = 0: SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0)."},
      {Point(2.0, 2.0), "B1(X) = -1: SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0)."},
      {Point(0.0, 1.0), "L1(X) = 0: SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0)."},
      {Point(-0.25, 1.0), "L1(X) = -0.25: SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0)."},
      {Point(1e-12, 1.0), ""},  // inside, if only just
      {Point(1.0, -5.0), ""},   // X2 is free, and the equality may be broken at the start
  };
  for (const Case& c : cases) EXPECT_EQ(SumtStartReason(c.x), c.reason) << c.x[1] << ", " << c.x[2];
}

TEST_F(SumtMethod, ProgressDisplayEndsAt98) {
  UseConvexProblem();
  StartSumtIterations();
  SumtLast()->startPoint = Point(0.5, 0.5);
  SumtMaximize();
  EXPECT_EQ(ScreenTextLine(22).substr(49, 15), "(98% complete) ");
}

TEST_F(SumtMethod, ValuesThatAreNoNumbersStillEnd) {
  UseConvexProblem();
  struct Case {
    const char* what;
    double r;
    PointVector start;
    bool overflowing;
  };
  const Case cases[] = {
      {"r of 1e308", 1e308, Point(0.5, 0.5), false},
      {"start on the inequality's barrier", 1.0, Point(1.5, 1.5), false},
      {"start on the lower bound's barrier", 1.0, Point(0.0, 0.5), false},
      {"infeasible start", 1.0, Point(5.0, 5.0), false},
      {"overflowing objective", 1.0, Point(0.5, 0.5), true},
  };
  for (const Case& c : cases) {
    UseConvexProblem();
    if (c.overflowing) nlpWork.sumtModel.sumtObjective = Poly({{1e300, 9, 0}, {1e300, 0, 9}}, 2);
    StartSumtIterations();
    SumtLast()->startPoint = c.start;
    const auto begin = std::chrono::steady_clock::now();
    const PointVector x = Iterate(c.r);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_LT(seconds, 5.0) << c.what;
    // Whatever happened, the trial solution is a point: a feasible start
    // stays feasible; from an infeasible one the search either found a
    // feasible point or did not move.
    EXPECT_TRUE(std::isfinite(x[1]) && std::isfinite(x[2])) << c.what;
    const bool unmoved = x[1] == c.start[1] && x[2] == c.start[2];
    EXPECT_TRUE(SumtFeasible(x) || (!SumtFeasible(c.start) && unmoved)) << c.what;
  }
}

}  // namespace
