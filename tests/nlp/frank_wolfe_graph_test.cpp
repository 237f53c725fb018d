// The graph of the Frank-Wolfe path: window, constraint lines (slanted,
// horizontal, vertical, with a negative intercept), the path and its ticks,
// and the rule for more iterations than the plot can hold.
#include <gtest/gtest.h>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_work.h"
#include "toolkit/plot.h"

namespace {

// Fills row i of the shared working model, with rows and columns counted from 1. It leaves
// constraintCount alone, so a test with more than one row has to set that itself after
// ResetLinearModel.
void Constraint(int i, double a1, double a2, double b) {
  ipWork.workingModel.coef[i][1] = a1;
  ipWork.workingModel.coef[i][2] = a2;
  ipWork.workingModel.rhs[i] = b;
}

// Both pairs are points: (x1, x2) is where the iteration starts and (y1, y2) where it ends. The
// other fields keep their defaults.
FwIteration Step(double x1, double x2, double y1, double y2) {
  FwIteration it;
  it.trialSolution[1] = x1;
  it.trialSolution[2] = x2;
  it.nextSolution[1] = y1;
  it.nextSolution[2] = y2;
  return it;
}

// The order of the ends counts: the same segment drawn from the other end fails.
void ExpectSegment(const PlotSegment& s, double x1, double y1, double x2, double y2) {
  EXPECT_DOUBLE_EQ(s.x1, x1);
  EXPECT_DOUBLE_EQ(s.y1, y1);
  EXPECT_DOUBLE_EQ(s.x2, x2);
  EXPECT_DOUBLE_EQ(s.y2, y2);
}

TEST(FrankWolfeGraph, TheFirstIterationOfTheEdgeCase) {
  ResetLinearModel(ipWork.workingModel);
  ipWork.workingModel.variableCount = 2;
  Constraint(1, 3, 2, 6);
  nlpWork.fwIterations = {Step(0, 0, 0, 2)};
  SetUpFwGraph();
  const PlotRecord& p = currentPlot;
  // The window reaches 1.2 times the largest intercept on each axis: 6/3 = 2 gives 2.4 and 6/2 = 3
  // gives 3.6.
  EXPECT_DOUBLE_EQ(p.xMax, 2.4);
  EXPECT_DOUBLE_EQ(p.yMax, 3.6);
  EXPECT_EQ(p.leftColumn, 10);
  EXPECT_EQ(p.topRow, 2);
  EXPECT_EQ(p.bottomRow, 19);
  EXPECT_EQ(p.rightColumn, 75);
  ASSERT_EQ(p.solidCount, 1);
  ExpectSegment(p.solidLines[1], 2, 0, 0, 3);
  ASSERT_EQ(p.dottedCount, 1);
  ExpectSegment(p.dottedLines[1], 0, 0, 0, 2);
  ASSERT_EQ(p.blackCount, 1);
  ExpectSegment(p.blackLines[1], 0, 0, 0, 2);
  // One point for the start and one for the end of each iteration drawn, hence 1 + 1.
  ASSERT_EQ(p.pointCount, 2);
  EXPECT_EQ(p.pointY[2], 2.0);
  // Ticks come in a fixed order: start of the path, its end, then the intercepts of the
  // constraints. Here that is 0, 0, 2 on X1 and 0, 2, 3 on X2.
  ASSERT_EQ(p.xTickCount, 3);
  EXPECT_EQ(p.xTicks[3], 2.0);
  ASSERT_EQ(p.yTickCount, 3);
  EXPECT_EQ(p.yTicks[2], 2.0);
  EXPECT_EQ(p.yTicks[3], 3.0);
}

TEST(FrankWolfeGraph, HorizontalVerticalAndNegativeInterceptLines) {
  ResetLinearModel(ipWork.workingModel);
  ipWork.workingModel.variableCount = 2;
  ipWork.workingModel.constraintCount = 3;
  Constraint(1, 0, 1, 2);   // X2 <= 2
  Constraint(2, 1, 0, 3);   // X1 <= 3
  Constraint(3, 1, -1, 1);  // X1 - X2 <= 1: meets the X2 axis below 0
  nlpWork.fwIterations = {Step(0, 0, 1, 1)};
  SetUpFwGraph();
  const PlotRecord& p = currentPlot;
  EXPECT_DOUBLE_EQ(p.xMax, 3.6);
  // Row 3 meets the X2 axis at -1, which does not count for the window; the 2 of row 1 gives 2.4.
  EXPECT_DOUBLE_EQ(p.yMax, 2.4);
  ExpectSegment(p.solidLines[1], 0, 2, 3.6, 2);
  ExpectSegment(p.solidLines[2], 3, 0, 3, 2.4);
  // With no usable X2 intercept the line runs from (1, 0) to the top edge, where X1 = 1 + 2.4 =
  // 3.4.
  ExpectSegment(p.solidLines[3], 1, 0, 3.4, 2.4);
  // Ticks only for positive coefficients.
  EXPECT_EQ(p.xTickCount, 4);
  // Two path ticks plus row 1 only; the X1 axis has two plus rows 2 and 3.
  EXPECT_EQ(p.yTickCount, 3);
}

TEST(FrankWolfeGraph, MoreIterationsThanThePlotHoldsShowTheLastNine) {
  ResetLinearModel(ipWork.workingModel);
  ipWork.workingModel.variableCount = 2;
  Constraint(1, 1, 1, 4);
  nlpWork.fwIterations.clear();
  // Each iteration starts where the one before ended, as in a real run, so the path has no gaps.
  for (int k = 0; k < 12; ++k) nlpWork.fwIterations.push_back(Step(0.1 * k, 0.2 * k, 0.1 * (k + 1), 0.2 * (k + 1)));
  SetUpFwGraph();
  const PlotRecord& p = currentPlot;
  // Of k = 0 to 11 the last nine are k = 3 to 11, so the path starts at 0.1 * 3 = 0.3 and ends at
  // (1.2, 2.4).
  ASSERT_EQ(p.dottedCount, 9);
  ASSERT_EQ(p.blackCount, 9);
  ASSERT_EQ(p.pointCount, 10);
  EXPECT_DOUBLE_EQ(p.pointX[1], 0.3);  // iteration 4's trial solution
  EXPECT_DOUBLE_EQ(p.pointY[10], 2.4);
  ExpectSegment(p.dottedLines[9], 1.1, 2.2, 1.2, 2.4);
  EXPECT_DOUBLE_EQ(p.xTicks[1], 0.3);
  EXPECT_DOUBLE_EQ(p.xTicks[2], 1.2);

  // A run that fits is drawn whole.
  nlpWork.fwIterations.resize(9);
  // p refers to currentPlot itself, so it shows the new setup. The counts must start afresh here,
  // or the nine new segments would be added to the old ones.
  SetUpFwGraph();
  EXPECT_EQ(p.dottedCount, 9);
  EXPECT_EQ(p.pointCount, 10);
  EXPECT_DOUBLE_EQ(p.pointX[1], 0.0);
}

}  // namespace
