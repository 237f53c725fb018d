// The gradient search: the automatic search on concave quadratics and edge
// cases, the graph window, and both procedures end to end through the
// headless program, including the first-iteration checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "shell/app_state.h"
#include "support/e2e.h"
#include "support/texts.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

namespace {

std::string Strip(const std::string& row) {
  std::string t = Trim(row);
  return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
}

// f = c0 + a X1 + b X2 + p X1^2 + q X1 X2 + r X2^2.
Polynomial Quadratic(double a, double b, double p, double q, double r) {
  Polynomial f;
  f.variableCount = 2;
  auto add = [&](double c, int16_t e1, int16_t e2) {
    ++f.termCount;
    f.coefficient[f.termCount] = c;
    f.exponent[f.termCount][1] = e1;
    f.exponent[f.termCount][2] = e2;
  };
  add(a, 1, 0);
  add(b, 0, 1);
  add(p, 2, 0);
  add(q, 1, 1);
  add(r, 0, 2);
  return f;
}

void StartAt(double x1, double x2) {
  StartGradientIterations();
  GradFirst().trialSolution[1] = x1;
  GradFirst().trialSolution[2] = x2;
}

TEST(AutomaticGradientSearch, OneIterationReachesTheMaximumOfASeparableQuadratic) {
  nlpWork.nlpObjective = Quadratic(0, 2, -1, 0, -1);  // 2X2 - X1^2 - X2^2
  nlpWork.gradientTolerance = 0.1;
  StartAt(0, 0);
  RunGradientSearch();
  ASSERT_EQ(nlpWork.gradList.size(), 2u);
  const GradientIteration& first = GradFirst();
  EXPECT_EQ(first.gradientValue[1], 0.0);
  EXPECT_EQ(first.gradientValue[2], 2.0);
  EXPECT_NEAR(first.stepLength, 0.5, 1e-5);
  EXPECT_NEAR(GradLast().trialSolution[1], 0.0, 1e-12);
  EXPECT_NEAR(GradLast().trialSolution[2], 1.0, 1e-5);
  EXPECT_NEAR(GradLast().gradientValue[2], 0.0, 1e-4);
  // h(t) of the iteration, as built in the one-dimensional slot.
  ASSERT_EQ(nlpWork.searchFunction.termCount, 3);
  EXPECT_EQ(nlpWork.searchFunction.coefficient[2], 4.0);
  EXPECT_EQ(nlpWork.searchFunction.coefficient[3], -4.0);
}

TEST(AutomaticGradientSearch, ConcaveQuadraticsReachTheirMaximisers) {
  struct Case {
    double a, b, p, q, r;  // maximiser solves [2p q; q 2r] x = -(a, b)
    double x1, x2;
  };
  const Case cases[] = {
      {0, 2, -1, 2, -2, 1, 1},          // 2X2 + 2X1X2 - X1^2 - 2X2^2
      {4, 6, -2, -2, -2, 1.0 / 3, 4.0 / 3},
      {8, -12, -1, 2, -2, 2, -2},
      {1, 1, -0.5, 0, -3, 1, 1.0 / 6},
  };
  for (const Case& c : cases) {
    nlpWork.nlpObjective = Quadratic(c.a, c.b, c.p, c.q, c.r);
    nlpWork.gradientTolerance = 0.001;
    StartAt(0, 0);
    RunGradientSearch();
    EXPECT_LE(nlpWork.gradList.size(), 2u);  // only the initial and the current iteration are kept
    const PointVector& x = GradLast().trialSolution;
    const PointVector& g = GradLast().gradientValue;
    EXPECT_LE(std::max(std::fabs(g[1]), std::fabs(g[2])), nlpWork.gradientTolerance) << c.a << " " << c.b;
    EXPECT_NEAR(x[1], c.x1, 0.01);
    EXPECT_NEAR(x[2], c.x2, 0.01);
  }
}

TEST(AutomaticGradientSearch, AZeroGradientMakesNoIteration) {
  nlpWork.nlpObjective = Quadratic(0, 2, -1, 0, -1);
  StartAt(0, 1);
  RunGradientSearch();
  EXPECT_EQ(nlpWork.gradList.size(), 1u);
  EXPECT_EQ(GradLast().trialSolution[2], 1.0);
}

TEST(AutomaticGradientSearch, AnUnboundedFunctionStopsAtTheBoundsLimit) {
  nlpWork.nlpObjective = Quadratic(1, 1, 1, 0, 1);  // convex: t* runs to the end of every line
  nlpWork.gradientTolerance = 0.1;
  StartAt(1, 1);
  RunGradientSearch();
  EXPECT_GE(std::fabs(GradLast().trialSolution[1]), OutOfBoundsLimit);
}

TEST(GradientGraph, WindowWidensAroundThePathAndKeepsTheAspect) {
  nlpWork.nlpObjective = Quadratic(0, 2, -1, 0, -1);
  StartAt(0, 0);
  GradFirst().nextSolution[2] = 1.0;
  SetUpGradientGraph();
  const PlotRecord& p = currentPlot;
  // x -0.1..0.1 and y -0.1..1; then +10% at the top, -5% at the bottom;
  // then x widened to the aspect 3:2 by the same amount at both ends, so
  // that the path along X2 stands in the middle.
  double yMax = 1.0 + 0.11, yMin = -0.1 - 0.05 * (yMax + 0.1);
  EXPECT_NEAR(p.yMax, yMax, 1e-12);
  EXPECT_NEAR(p.yMin, yMin, 1e-12);
  double xMax0 = 0.1 + 0.02, xMin0 = -0.1 - 0.05 * (xMax0 + 0.1);
  double w = xMax0 - xMin0, h = yMax - yMin, r = h / (2.0 / 3.0 * w);
  double xMax = xMax0 + w * (r - 1) / 2;
  EXPECT_NEAR(p.xMax, xMax, 1e-12);
  EXPECT_NEAR(p.xMin, xMin0 - w * (r - 1) / 2, 1e-12);
  EXPECT_NEAR((p.xMax - p.xMin) * 2.0 / 3.0, p.yMax - p.yMin, 1e-12);
  EXPECT_NEAR((0 - p.xMin) / (p.xMax - p.xMin), 0.5, 0.01);
  EXPECT_EQ(p.leftColumn, 10);
  EXPECT_EQ(p.rightColumn, 75);
  EXPECT_EQ(p.pointCount, 2);
  EXPECT_EQ(p.dottedCount, 1);
  EXPECT_EQ(p.xTicks[1], 0.0);
  EXPECT_EQ(p.yTicks[1], 1.0);
}

// The graph step draws every leg and point of the path, also those beyond the
// 20 dotted lines and 10 points the plot record holds.
class GradientGraphScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    SetColor(White);
    ResetScreenText();
  }
  void TearDown() override {
    CloseGraph();
    ClearGradientIterations();
  }
  // White pixels strictly between two mapped points of a horizontal or
  // vertical leg, away from the point marks at its ends.
  static int WhiteAlong(int x1, int y1, int x2, int y2) {
    int n = 0;
    if (y1 == y2) {
      for (int x = std::min(x1, x2) + 5; x <= std::max(x1, x2) - 5; ++x) n += GetPixel(x, y1) == White;
    } else {
      for (int y = std::min(y1, y2) + 5; y <= std::max(y1, y2) - 5; ++y) n += GetPixel(x1, y) == White;
    }
    return n;
  }
};

TEST_F(GradientGraphScreen, TheGraphStepDrawsTheWholePath) {
  // A staircase of 24 legs from (1, 1): right, up, right, up ...
  nlpWork.nlpObjective = Quadratic(0, 2, -1, 0, -1);
  StartAt(1, 1);
  double x1 = 1, x2 = 1;
  for (int k = 1; k <= 24; ++k) {
    if (k > 1) AppendGradientIteration();
    GradientIteration& g = GradLast();
    g.trialSolution[1] = x1;
    g.trialSolution[2] = x2;
    (k % 2 ? x1 : x2) += 1;
    g.nextSolution[1] = x1;
    g.nextSolution[2] = x2;
  }
  SetUpGradientGraph();
  appState.area = AreaNonlinear;
  appState.procedure = 3;
  appState.procStep = 9;
  MarkDirty(1, 22);
  GradientInteractiveRedraw();
  for (const GradientIteration& g : nlpWork.gradList) {
    int fromX = CurrentPlotX(g.trialSolution[1]), fromY = CurrentPlotY(g.trialSolution[2]);
    int toX = CurrentPlotX(g.nextSolution[1]), toY = CurrentPlotY(g.nextSolution[2]);
    EXPECT_EQ(GetPixel(toX + 3, toY), White) << g.nextSolution[1] << "," << g.nextSolution[2];  // the point's ring
    int lit = WhiteAlong(fromX, fromY, toX, toY);
    EXPECT_GT(lit, 0) << g.trialSolution[1] << "," << g.trialSolution[2];
    // Dotted: some pixels of the leg stay dark.
    EXPECT_LT(lit, std::abs(toX - fromX) + std::abs(toY - fromY) - 9);
  }
  EXPECT_EQ(ScreenTextLine(22).substr(0, 24), texts::PressEnter);
}

// ---- Interactive procedure end to end ----

// f = 2X2 - X1^2 - X2^2 from (0, 0), df/dX1 = -2X1, df/dX2 = 2 - 2X2.
const std::string ToLine =
    "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";
const std::string FirstIteration = ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}";

TEST(InteractiveGradientSearch, TheLineStepShowsTheDerivativesAndThePrompt) {
  RunResult r = RunMeridan(ToLine);
  EXPECT_EQ(Trim(r.Row(1)), "Baslangic Asikar Cozum: (X1,X2) = (    0,    0)");
  EXPECT_EQ(Trim(r.Row(3)), "Max f(X) =     2 X2-   1 X12-   1 X22");
  EXPECT_EQ(Trim(r.Row(5)), "df(X)/dX1 =   -2 X1                          = 0");
  EXPECT_EQ(Trim(r.Row(7)), "df(X)/dX2 =    2 -   2 X2                    = 2");
  EXPECT_EQ(Trim(r.Row(18)), "For the column, X' + t[grad f(X')], express Xj as a function of t:");
  EXPECT_EQ(Trim(r.Row(20)), "X1 = a + bt                             X2 = a + bt");
}

// Back at the trial solution, a new point moves the gradient beside the
// derivatives at once, as a repaint would show it.
TEST(InteractiveGradientSearch, TheGradientShownFollowsAnEditedTrialSolution) {
  struct Case {
    const char* keys;
    const char* point;
    const char* dX1;
    const char* dX2;
  } cases[] = {
      {"{LEFT}{UP}{UP}{UP}3{ENTER}", "(    0,    3)", "= 0", "= -4"},
      {"{LEFT}{UP}{UP}{UP}{LEFT}3{ENTER}", "(    3,    0)", "= -6", "= 2"},
  };
  for (const Case& c : cases) {
    RunResult r = RunMeridan(ToLine + c.keys);
    EXPECT_EQ(Trim(r.Row(1)), std::string("Baslangic Asikar Cozum: (X1,X2) = ") + c.point) << c.keys;
    EXPECT_EQ(Trim(r.Row(5)).substr(45), c.dX1) << c.keys;
    EXPECT_EQ(Trim(r.Row(7)).substr(45), c.dX2) << c.keys;
  }
}

// A value typed last on the line, when an entry left untouched is refused on
// leaving it, stands in the iteration's row as in its field (GRAD1: the
// gradient at X' is (8, 6), b1 is still 0).
TEST(InteractiveGradientSearch, TheIterationRowShowsTheLastValueTypedWhenAnotherIsRefused) {
  RunResult r = RunMeridan("{F1}2GRAD1{ENTER}{RIGHT}{ENTER}6{ENTER}");
  EXPECT_EQ(Trim(r.Row(22)), " b = 0                                   b = 6");
  EXPECT_NE(r.Row(10).find("(   0+   0t,   0+   6t)"), std::string::npos) << r.Row(10);
}

TEST(InteractiveGradientSearch, FirstIterationLineEntriesAreCheckedWithinATenth) {
  // a(1) = 0.05 is accepted, so 7 goes to b(1).
  RunResult near = RunMeridan(ToLine + "0.05{ENTER}7{ENTER}");
  EXPECT_EQ(Trim(near.Row(21)), " a = 0.05                                a = 0");
  EXPECT_EQ(Trim(near.Row(22)), " b = 7                                   b = 0");
  // a(1) = 0.2 is refused, so 7 replaces it and is refused too.
  RunResult far = RunMeridan(ToLine + "0.2{ENTER}7{ENTER}");
  EXPECT_EQ(Trim(far.Row(21)), " a = 7                                   a = 0");
  EXPECT_EQ(Trim(far.Row(22)), " b = 0                                   b = 0");
}

TEST(InteractiveGradientSearch, TheLineSearchGivesHalfAndTheNewPointIsTyped) {
  RunResult h = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}");
  EXPECT_EQ(Trim(h.Row(19)), "f(X' + t[grad f(X')]) = +   0 +   4 t -   4 t2");
  RunResult t = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}");
  EXPECT_EQ(Trim(t.Row(20)), "Applying the one-dimensional search procedure, f is maximized at:    t* = 0.5");
  RunResult x = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}");
  EXPECT_EQ(Trim(x.Row(20)), "X2' =     0+   2t* =  1");
  EXPECT_EQ(Trim(x.Row(22)), "Enter the new trial solution:               (X1,X2) = (    0,    0)");
}

TEST(InteractiveGradientSearch, ANewTrialSolutionCloseToTheExactOneIsStoredExactly) {
  // 0.98 for X2 = 1 is within 0.05 and is stored as 1; the graph follows.
  RunResult graph = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}0.98{ENTER}");
  EXPECT_EQ(Trim(graph.Row(22)), texts::PressEnter);
  RunResult next = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}0.98{ENTER}{ENTER}");
  EXPECT_EQ(Trim(next.Row(1)), "    New Trial Solution: (X1,X2) = (    0,    1)");
  EXPECT_EQ(Trim(next.Row(10)), " 1  (    0,    0)  (    0,    2)  (   0+   0t,   0+   2t)    0.5  (    0,    1)");
  // 0.9 is refused on the first iteration: the graph does not come.
  RunResult refused = RunMeridan(ToLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}0.9{ENTER}");
  EXPECT_EQ(Trim(refused.Row(22)), "Enter the new trial solution:               (X1,X2) = (    0,  0.9)");
}

TEST(InteractiveGradientSearch, LaterIterationsAcceptWhatIsTyped) {
  // Second iteration from (0, 1): the gradient is 0, so t* is found at the
  // start of the line; 0.9 is kept as typed.
  RunResult r = RunMeridan(FirstIteration + "{ENTER}5{ENTER}0{ENTER}1{ENTER}0{ENTER}{ENTER}{ENTER}0{ENTER}0.9{ENTER}{ENTER}");
  EXPECT_EQ(Trim(r.Row(1)), "    New Trial Solution: (X1,X2) = (    0,  0.9)");
  EXPECT_EQ(Strip(r.Row(11)).substr(0, 31), "2  (    0,    1)  (    0,    0)");
}

TEST(InteractiveGradientSearch, EscOnTheFirstLineEntryOfASecondIterationDropsIt) {
  RunResult r = RunMeridan(FirstIteration + "{ENTER}{ESC}");
  EXPECT_EQ(Trim(r.Row(1)), "Baslangic Asikar Cozum: (X1,X2) = (    0,    0)");
  EXPECT_EQ(Trim(r.Row(22)), "Enter the new trial solution:               (X1,X2) = (    0,    1)");
  EXPECT_EQ(Trim(r.Row(11)), "");
}

TEST(InteractiveGradientSearch, TheTableListsTheNewestSixIterations) {
  std::string keys = FirstIteration + "{ENTER}";
  for (int i = 0; i < 6; ++i) keys += "0{ENTER}0{ENTER}1{ENTER}0{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}{ENTER}";
  RunResult r = RunMeridan(keys);  // the eighth iteration is being entered
  EXPECT_EQ(Strip(r.Row(10)).substr(0, 2), "3 ");
  EXPECT_EQ(Strip(r.Row(15)).substr(0, 2), "8 ");
}

TEST(InteractiveGradientSearch, AnObjectiveOfTooHighADegreeIsRefused) {
  // Both procedures: X1^9 X2^9 has no room in h(t); X1^9 X2^5 just fits.
  for (const char* procedure : {"3", "4"}) {
    std::string start = std::string("{F2}3{F3}") + procedure + "{ENTER}0{ENTER}0{ENTER}";
    RunResult r = RunMeridan(start + "1{ENTER}9{ENTER}9{ENTER}0{ENTER}");
    EXPECT_EQ(Strip(r.Row(10)), "The total degree of each term of f must not exceed 14.") << procedure;
    RunResult back = RunMeridan(start + "1{ENTER}9{ENTER}9{ENTER}0{ENTER}{ENTER}");
    EXPECT_EQ(Trim(back.Row(3)), "Max f(X) =     1 X19X29") << procedure;
    RunResult fits = RunMeridan(start + "1{ENTER}9{ENTER}5{ENTER}0{ENTER}");
    EXPECT_EQ(fits.screen.find("must not exceed"), std::string::npos) << procedure;
  }
}

// ---- Automatic procedure end to end ----

const std::string AutomaticToTolerance =
    "{F2}3{F3}4{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}";

TEST(AutomaticGradientSearchScreen, ShowsTheSolutionAndItsGradient) {
  RunResult r = RunMeridan(AutomaticToTolerance + "{ENTER}");
  EXPECT_EQ(Trim(r.Row(6)), "abs(df/dXj) < 0.1");
  EXPECT_EQ(Trim(r.Row(10)), "        The solution is: (X1,X2) = (    0,    1)");
  EXPECT_EQ(Trim(r.Row(12)), "                   grad f(X1,X2) = (    0,    0)");
  EXPECT_EQ(Trim(RunMeridan(AutomaticToTolerance + "0{ENTER}{ESC}").Row(6)), "abs(df/dXj) < 0.001");
}

TEST(AutomaticGradientSearchScreen, AtTheIterationLimitItSaysTheToleranceWasNotMet) {
  // The result is "the solution" only when the gradient is within the
  // tolerance; a gradient short of it that would read as 0 shows its e form.
  struct Case {
    const char* start;  // X1, X2 and f, term by term
    const char* tolerance;
    bool met;
    const char* gradient;  // row 12 from column 34
  } cases[] = {
      // 2X2 - X1^2 - X2^2 from (0, 0): one step to (0, 1).
      {"0{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}", "{ENTER}",
       true, "(    0,    0)"},
      // X1 + X2 - X2^2 grows without end in X1.
      {"0{ENTER}0{ENTER}1{ENTER}1{ENTER}0{ENTER}1{ENTER}0{ENTER}1{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}", "{ENTER}",
       false, "(    1,    1)"},
      // -X1^2 - 7X2^2 from (10, 1) zigzags: after 30 steps still (-0.0024, -0.0013).
      {"10{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-7{ENTER}0{ENTER}2{ENTER}0{ENTER}", "0.001{ENTER}", false,
       "(-2e-3,-1e-3)"},
      // With -6X2^2 it gets within 0.001, where what is left reads as 0.
      {"10{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-6{ENTER}0{ENTER}2{ENTER}0{ENTER}", "0.001{ENTER}", true,
       "(    0,    0)"},
  };
  for (const Case& c : cases) {
    const std::string keys = std::string("{F2}3{F3}4{ENTER}") + c.start + c.tolerance;
    RunResult r = RunMeridan(keys + "{F1}4{ENTER}");
    SCOPED_TRACE(c.start);
    EXPECT_EQ(r.Row(10).substr(0, 24), c.met ? "        The solution is:" : "    Last trial solution:");
    EXPECT_EQ(r.Row(12).substr(35, 13), c.gradient);
    const std::string notMet = "The error tolerance was not met: the search stops after 30 iterations.";
    EXPECT_EQ(Trim(r.Row(14)), c.met ? "" : notMet);
    EXPECT_EQ(r.printer.find(notMet) != std::string::npos, !c.met);
    EXPECT_NE(r.printer.find(std::string("Final gradient = ") + c.gradient), std::string::npos) << r.printer;
  }
}

TEST(AutomaticGradientSearchScreen, BackToTheToleranceTheResultGoes) {
  const std::string unbounded =
      "{F2}3{F3}4{ENTER}1{ENTER}1{ENTER}1{ENTER}2{ENTER}0{ENTER}1{ENTER}0{ENTER}2{ENTER}0{ENTER}";
  for (const std::string& keys : {AutomaticToTolerance, unbounded})
    for (const char* back : {"{ESC}", "{UP}", "{LEFT}"}) {
      RunResult r = RunMeridan(keys + "{ENTER}" + back);
      for (int row = 7; row <= 22; ++row) EXPECT_EQ(Trim(r.Row(row)), "") << keys << back << " row " << row;
      EXPECT_EQ(Trim(r.Row(6)), "abs(df/dXj) < 0.1");
    }
}

TEST(AutomaticGradientSearchScreen, ReportsAnUnboundedProblem) {
  RunResult r = RunMeridan("{F2}3{F3}4{ENTER}1{ENTER}1{ENTER}1{ENTER}2{ENTER}0{ENTER}1{ENTER}0{ENTER}2{ENTER}0{ENTER}{ENTER}");
  EXPECT_EQ(Strip(r.Row(10)), "Out of bounds error.");
  EXPECT_EQ(Strip(r.Row(12)), "The problem appears to be unbounded.");
}

}  // namespace

namespace {

// F5 at every step shows the page that belongs to it (row 14) under its
// section's title.
TEST(InteractiveGradientSearch, HelpHasAPageForEveryStep) {
  const std::string start = "{F2}3{F3}3{ENTER}";
  const std::string point = "0{ENTER}0{ENTER}";
  const std::string f = "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}";
  const std::string d1 = "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}";
  const std::string line = "0{ENTER}0{ENTER}0{ENTER}2{ENTER}";
  const std::pair<std::string, std::string> steps[] = {
      {start, "Initial trial solution"},
      {start + point, "Entering f(X)"},
      {start + point + f, "Entering the partial derivatives"},
      {start + point + f + d1, "Entering the partial derivatives"},
      {ToLine, "Expressing X' + t grad f(X')"},
      {ToLine + line, "Finding t* and going on"},
      {ToLine + line + "{ENTER}", "Finding t* and going on"},
      {ToLine + line + "{ENTER}{ENTER}", "New trial solution"},
      {FirstIteration, "Finding t* and going on"},
  };
  for (const auto& [keys, title] : steps) {
    RunResult r = RunMeridan(keys + "{F5}");
    EXPECT_EQ(Trim(r.Row(1)), "Interactive Gradient Search Procedure");
    EXPECT_EQ(Trim(r.Row(14)), title) << keys;
  }
  const std::string automatic = "{F2}3{F3}4{ENTER}";
  const std::pair<std::string, std::string> automaticSteps[] = {
      {automatic, "Initial trial solution"},
      {automatic + point, "Entering f(X)"},
      {automatic + point + f, "Error tolerance"},
      {automatic + point + f + "{ENTER}", "Result"},
  };
  for (const auto& [keys, title] : automaticSteps) {
    RunResult r = RunMeridan(keys + "{F5}");
    EXPECT_EQ(Trim(r.Row(1)), "Automatic Gradient Search Procedure");
    EXPECT_EQ(Trim(r.Row(14)), title) << keys;
  }
}

}  // namespace
