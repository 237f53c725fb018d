// The Frank-Wolfe procedure through the keys: the first iteration of
// Max 5X1 - X1^2 + 8X2 - 2X2^2, 3X1 + 2X2 <= 6 from (0, 0) with its checks,
// later iterations converging towards the optimum (1, 1.5), the ends by an
// unbounded or infeasible linear program, backing out of an iteration, three
// variables, and saving and reopening at its steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frank_wolfe_keys.h"
#include "support/texts.h"

namespace {

using namespace fwkeys;

TEST(FrankWolfeEndToEnd, FirstIterationOfTheEdgeCase) {
  RunOptions options;
  options.screenshot = true;
  const RunResult r = RunMeridan(FirstIteration, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Trial Solution: (X1,X2) = (    0,    0)");
  EXPECT_EQ(Row(r, 2), "Solution to LP: (X1,X2) = (    0,    3)");
  EXPECT_EQ(Row(r, 5), " (X1,X2) = (    0,    0) + t[(    0,    3) - (    0,    0)]");
  EXPECT_EQ(Row(r, 7), "         = (    0,    0) + t(    0,    3)");
  // h(t) = 0 + 24t - 18t^2, maximised at t* = 2/3 after 25 halvings of [0, 1].
  EXPECT_EQ(Row(r, 16), "h(t) = +   0 +  24 t -  18 t2");
  EXPECT_EQ(Row(r, 18), "Applying the One-Dimensional Search procedure, h(t) is maximized at:  t* =0.667");
  EXPECT_EQ(Row(r, 20), "So the new trial solution is:   X = (    0,    0)  + t*(    0,    3)");
  EXPECT_EQ(Row(r, 21), "                                  = (    0,    2)");
  EXPECT_EQ(Row(r, 22), "Press ENTER to see a graph of the successive solutions.");

  // The graph of step 15: the constraint's intercepts and the path's ends.
  const RunResult g = RunMeridan(FirstIteration + "{ENTER}", options);
  EXPECT_EQ(Row(g, 22), texts::PressEnter + std::string(41 - texts::PressEnter.size(), ' ') + "G: the picture.");
  EXPECT_NE(g.Row(20).find("0 0"), std::string::npos);
  EXPECT_NE(g.Row(20).find("2"), std::string::npos);
  EXPECT_EQ(Row(g, 5), "       3");
  EXPECT_EQ(Row(g, 10), "       2");
}

// Back at X^(0) from df/dX2, a new X1 moves the value beside df/dX1 at once:
// 5 - 2X1 is 3 at X1 = 1.
TEST(FrankWolfeEndToEnd, TheDerivativesValuesFollowANewTrialSolution) {
  const std::string toSecondDerivative = EdgeModel + StartFrankWolfe +
                                         "{ENTER}{ENTER}5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}";
  const RunResult r = RunMeridan(toSecondDerivative + "{UP}{UP}{LEFT}1{ENTER}");
  EXPECT_EQ(Row(r, 2), "    (X1,X2) = (    1,    0).");
  EXPECT_EQ(Row(r, 9), "    df(X)/dX1 =     5 -   2 X1           = 3");
}

TEST(FrankWolfeEndToEnd, AnInfeasibleStartIsRefused) {
  // 3X1 + 2X2 <= 6 and X >= 0. A refused start keeps its field, so the 7
  // typed next lands in X2; an accepted one goes on to df/dX1, where 7 is
  // the first coefficient.
  struct Case {
    const char* x1;
    const char* x2;
    bool feasible;
  } cases[] = {
      {"4", "4", false}, {"2", "1", false}, {"-1", "0", false}, {"0", "-0.5", false},
      {"2", "0", true},  {"1", "1", true},  {"0", "3", true},   {"0", "0", true},
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(EdgeModel + StartFrankWolfe + c.x1 + "{ENTER}" + c.x2 + "{ENTER}7{ENTER}");
    SCOPED_TRACE(std::string(c.x1) + ", " + c.x2);
    EXPECT_EQ(Row(r, 2).find(",    7)") != std::string::npos, !c.feasible) << Row(r, 2);
    EXPECT_EQ(Row(r, 9).find("7") != std::string::npos, c.feasible) << Row(r, 9);
  }
}

TEST(FrankWolfeEndToEnd, FirstIterationRefusesWhatIsOutsideItsTolerance) {
  const std::string toGradient = EdgeModel + StartFrankWolfe + Start;
  // 5.2 is refused (the field keeps it), 5.05 is within 0.1 of 5.
  RunResult r = RunMeridan(toGradient + "5.2{ENTER}");
  EXPECT_EQ(Row(r, 14), "    Max Z =   5.2 X1 +   0 X2");
  EXPECT_EQ(Row(r, 1), "Baslangic Asikar Cozum:");
  r = RunMeridan(toGradient + "5.2{ENTER}5.05{ENTER}8{ENTER}");
  EXPECT_EQ(Row(r, 2), "The current linear programming approximation is:");
  EXPECT_EQ(Row(r, 5), "Max Z =  5.05 X1 +    8 X2");
  // TAB keeps the value and the place: 8 lands in c1 again.
  r = RunMeridan(toGradient + "5{TAB}8");
  EXPECT_EQ(Row(r, 14), "    Max Z =     8 X1 +   0 X2");

  // The line: 0.2 for X'1 = 0 is refused (the bound is 0.05); a1 = 0.005 is
  // accepted for X'1 = 0 and the next field, b1, refuses 9.
  const std::string toLine = toGradient + "5{ENTER}8{ENTER}{ENTER}{ENTER}";
  r = RunMeridan(toLine + "0.2{ENTER}");
  EXPECT_EQ(Row(r, 5), " (X1,X2) = (  0.2,    0) + t[(    0,    0) - (    0,    0)]");
  r = RunMeridan(toLine + "0.2{ENTER}0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}0.005{ENTER}9{ENTER}");
  EXPECT_EQ(Row(r, 13).substr(0, 13), "    a = 0.005");
  EXPECT_EQ(Row(r, 14).substr(0, 9), "    b = 9");
  EXPECT_EQ(Row(r, 16), "");  // still in step 12: no h(t) yet
}

// Frank-Wolfe on the edge-case model, exactly: the LP solution is the best
// vertex of the triangle and t* maximises the quadratic h on [0, 1].
struct Point2 {
  double x1, x2;
};
double F(Point2 x) { return 5 * x.x1 - x.x1 * x.x1 + 8 * x.x2 - 2 * x.x2 * x.x2; }

struct Step {
  Point2 x, grad, lp, next;
  double t;
};

Step FrankWolfeStep(Point2 x) {
  Step s{x, {5 - 2 * x.x1, 8 - 4 * x.x2}, {0, 0}, {0, 0}, 0};
  const Point2 vertices[] = {{0, 0}, {2, 0}, {0, 3}};
  double best = -1e300;
  for (Point2 v : vertices) {
    double z = s.grad.x1 * v.x1 + s.grad.x2 * v.x2;
    if (z > best) best = z, s.lp = v;
  }
  const Point2 d{s.lp.x1 - x.x1, s.lp.x2 - x.x2};
  s.t = (s.grad.x1 * d.x1 + s.grad.x2 * d.x2) / (2 * (d.x1 * d.x1 + 2 * d.x2 * d.x2));
  s.t = std::fmin(1.0, std::fmax(0.0, s.t));
  s.next = {x.x1 + s.t * d.x1, x.x2 + s.t * d.x2};
  return s;
}

std::string Typed(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.12g", v);
  return std::string(buffer) + "{ENTER}";
}

// The last "(x1,x2)" of a table row.
Point2 LastPair(const std::string& row) {
  size_t open = row.rfind('(');
  Point2 p{0, 0};
  std::sscanf(row.c_str() + open + 1, "%lf,%lf", &p.x1, &p.x2);
  return p;
}

TEST(FrankWolfeEndToEnd, LaterIterationsApproachTheOptimum) {
  constexpr int Iterations = 6;
  std::string keys = FirstIteration;
  std::vector<Step> steps = {FrankWolfeStep({0, 0})};
  for (int k = 2; k <= Iterations; ++k) {
    keys += "{ENTER}{ENTER}";  // step 14 -> graph -> next iteration
    const Step s = FrankWolfeStep(steps.back().next);
    steps.push_back(s);
    keys += Typed(s.grad.x1) + Typed(s.grad.x2) + "{ENTER}{ENTER}";
    keys += Typed(s.x.x1) + Typed(s.lp.x1 - s.x.x1) + Typed(s.x.x2) + Typed(s.lp.x2 - s.x.x2) + "{ENTER}";
  }
  const RunResult r = RunMeridan(keys + Print);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> lines = PrinterLines(r);
  size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind("k |", 0) != 0) ++heading;
  ASSERT_LT(heading + 2 + Iterations, lines.size());
  double lastValue = -1e300;
  for (int k = 1; k <= Iterations; ++k) {
    const std::string& row = lines[heading + 1 + k];
    EXPECT_EQ(row.substr(0, 3), std::to_string(k) + " |") << row;
    const Point2 printed = LastPair(row);
    EXPECT_NEAR(printed.x1, steps[k - 1].next.x1, 1e-3) << row;
    EXPECT_NEAR(printed.x2, steps[k - 1].next.x2, 1e-3) << row;
    EXPECT_GT(F(printed), lastValue) << row;
    lastValue = F(printed);
  }
  const Point2 last = steps.back().next;
  EXPECT_LT(std::hypot(last.x1 - 1.0, last.x2 - 1.5), 0.2);
  EXPECT_NEAR(lastValue, 11.5, 0.7);
  EXPECT_EQ(lines[heading + Iterations + 4].substr(0, 17), "Sonuc.........: (");
}

TEST(FrankWolfeEndToEnd, AnUnboundedLinearProgramEndsTheAlgorithm) {
  const std::string model = EntryWith(1) + "-1{ENTER}1{ENTER}<{ENTER}1{ENTER}";
  const std::string keys = model + StartFrankWolfe + Start + "5{ENTER}8{ENTER}{ENTER}";
  RunResult r = RunMeridan(keys + "{ENTER}{ESC}{ENTER}" + Print);
  EXPECT_EQ(Row(r, 20), "The linear programming model is unbounded, thus terminating the algorithm.");
  std::vector<std::string> lines = PrinterLines(r);
  size_t title = 0;
  while (title < lines.size() && lines[title] != "Frank-Wolfe Algoritmasi       ") ++title;
  ASSERT_LT(title + 3, lines.size());
  EXPECT_EQ(lines[title + 3], "The resulting linear programming model was unbounded.");
}

// Max 0.01X1 + 30X2 over -20X1 - 0.0002X2 + 200000X3 >= 0 and
// 0.0006X1 + X2 <= 0 from X = 0: the linear program's optimum is 0 at the
// origin, where the floating-point simplex once ran to its iteration limit.
// The verdict is exact, and a file opened at that step says the same.
TEST(FrankWolfeEndToEnd, TheLinearProgramsVerdictIsExact) {
  const std::string model = Nonlinear + "{F3}5{ENTER}3{ENTER}2{ENTER}{ENTER}" +
                            "0.01{ENTER}1{ENTER}0{ENTER}0{ENTER}30{ENTER}0{ENTER}1{ENTER}0{ENTER}0{ENTER}" +
                            "-20{ENTER}-0.0002{ENTER}200000{ENTER}>{ENTER}0{ENTER}" +
                            "0.0006{ENTER}1{ENTER}0{ENTER}<{ENTER}0{ENTER}";
  const std::string derivatives = "0.01{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}30{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}"
                                  "0{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}";
  const std::string keys = model + StartFrankWolfe + "{ENTER}{ENTER}{ENTER}" + derivatives +
                           "0.01{ENTER}30{ENTER}0{ENTER}{ENTER}";
  const RunResult r = RunMeridan(keys + "{F1}3fw{ENTER}");
  EXPECT_EQ(Row(r, 20), "Optimal Solution:  (    0,    0,    0)") << r.screen;
  RunOptions there;
  there.workDir = r.dir;
  const RunResult opened = RunMeridan("{F1}2fw{ENTER}", there);
  EXPECT_EQ(opened.screen, r.screen);
}

TEST(FrankWolfeEndToEnd, AModelWithNoFeasiblePointHasNoStart) {
  // X1 + X2 <= 2 and X1 + X2 >= 5: every trial solution breaks a constraint,
  // so the algorithm never begins and no linear program is solved.
  const std::string model = EntryWith(2) + "1{ENTER}1{ENTER}<{ENTER}2{ENTER}1{ENTER}1{ENTER}>{ENTER}5{ENTER}";
  for (const char* start : {"{ENTER}{ENTER}", "1{ENTER}1{ENTER}", "5{ENTER}0{ENTER}"}) {
    RunResult r = RunMeridan(model + StartFrankWolfe + start + "7{ENTER}");
    EXPECT_EQ(Row(r, 1), "Baslangic Asikar Cozum:") << start;
    EXPECT_EQ(Row(r, 9).find("7"), std::string::npos) << start;  // not in df/dX1
  }
}

TEST(FrankWolfeEndToEnd, TheLinearProgramsSolutionReadsAtAnyScale) {
  // Max X1 + X2 with 0.000001X1 <= 1240 and 100000X2 <= 3: X_LP is
  // (1.24e9, 3e-5), shown in its five cells as 1.2e9 and 3e-5, not cut to
  // 124e7 nor rounded to 0; so on the screen of the line too.
  const std::string model = Nonlinear + "{F3}5{ENTER}2{ENTER}2{ENTER}{ENTER}" +
                            "1{ENTER}1{ENTER}0{ENTER}1{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                            "0.000001{ENTER}0{ENTER}<{ENTER}1240{ENTER}0{ENTER}100000{ENTER}<{ENTER}3{ENTER}";
  const std::string derivatives = "1{ENTER}0{ENTER}0{ENTER}0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}";
  const std::string solved = model + StartFrankWolfe + "{ENTER}{ENTER}" + derivatives + "1{ENTER}1{ENTER}{ENTER}";
  const RunResult r = RunMeridan(solved);
  EXPECT_EQ(Row(r, 20), "Optimal Solution:  (1.2e9, 3e-5)") << r.screen;
  const RunResult line = RunMeridan(solved + "{ENTER}");
  EXPECT_EQ(Row(line, 2), "Solution to LP: (X1,X2) = (1.2e9, 3e-5)") << line.screen;
}

TEST(FrankWolfeEndToEnd, TheStartIsJudgedExactlyInTheDecimalsTyped) {
  // X1 <= 0.9999999999 and 0.0001X1 + 100000X2 <= 0.0002: (1, 0) breaks the
  // first by 1e-10, (0.9999999999, 1.0000000002e-9) the second by 1e-20;
  // the points that meet both exactly are starts, one of them on both rows.
  const std::string model = EntryWith(2) + "1{ENTER}0{ENTER}<{ENTER}0.9999999999{ENTER}" +
                            "0.0001{ENTER}100000{ENTER}<{ENTER}0.0002{ENTER}";
  struct Case {
    const char* start;
    bool accepted;
  } cases[] = {
      {"1{ENTER}0{ENTER}", false},
      {"0.9999999999{ENTER}1.0000000002e-9{ENTER}", false},
      {"0.9999999999{ENTER}0{ENTER}", true},
      {"0.9999999999{ENTER}1e-9{ENTER}", true},
      {"0.9999999999{ENTER}1.0000000001e-9{ENTER}", true},
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(model + StartFrankWolfe + c.start + "7{ENTER}");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Accepted, the 7 is the first coefficient of df/dX1 on row 9.
    EXPECT_EQ(Row(r, 9).find("7") != std::string::npos, c.accepted) << c.start << "\n" << r.screen;
  }
}

TEST(FrankWolfeEndToEnd, BeforeItsFirstLinearProgramARunPrintsItsWorkSoFar) {
  // X1 + X2 >= 1 from (1, 0), where the gradient is (3, 8): a run that has
  // solved nothing yet prints its start, and so does a new run after one
  // that ended on an unbounded program.
  const std::string model = EntryWith(1) + "1{ENTER}1{ENTER}>{ENTER}1{ENTER}";
  const std::string start = "1{ENTER}0{ENTER}" + Start.substr(std::string("{ENTER}{ENTER}").size());
  const std::string unbounded = model + StartFrankWolfe + start + "3{ENTER}8{ENTER}{ENTER}";
  ASSERT_EQ(Row(RunMeridan(unbounded), 20),
            "The linear programming model is unbounded, thus terminating the algorithm.");
  const std::string cases[] = {
      model + StartFrankWolfe,                      // step 1 of a first run
      model + StartFrankWolfe + start + "3{ENTER}",  // typing the gradient
      unbounded + StartFrankWolfe,                  // a new run after an unbounded one
      unbounded + StartFrankWolfe + start + "3{ENTER}8{ENTER}",  // at its simplex step
  };
  const std::string starts[] = {"(    0,    0)", "(    1,    0)", "(    0,    0)", "(    1,    0)"};
  for (size_t k = 0; k < 4; ++k) {
    const std::string& keys = cases[k];
    const std::vector<std::string> lines = PrinterLines(RunMeridan(keys + Print));
    size_t title = 0;
    while (title < lines.size() && lines[title] != "Frank-Wolfe Algoritmasi       ") ++title;
    ASSERT_LT(title + 3, lines.size()) << keys;
    EXPECT_EQ(lines[title + 3], "Baslangic Asikar Cozum: " + starts[k] + ".") << keys;
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 17), "Sonuc.........: (") << keys;  // before the form feed
  }
}

TEST(FrankWolfeEndToEnd, EscOnTheFirstGradientFieldTakesBackTheIteration) {
  // Into iteration 2, then ESC: iteration 1's result again, and the
  // printout has one row.
  const RunResult r = RunMeridan(FirstIteration + "{ENTER}{ENTER}{ESC}" + Print);
  EXPECT_EQ(Row(r, 21), "                                  = (    0,    2)");
  std::vector<std::string> lines = PrinterLines(r);
  size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind("k |", 0) != 0) ++heading;
  ASSERT_LT(heading + 5, lines.size());
  EXPECT_EQ(lines[heading + 2], "1 | (    0,    0) |     5 |     8 | (    0,    3) | 0.667 | (    0,    2)");
  EXPECT_EQ(lines[heading + 3], "");
  EXPECT_EQ(lines[heading + 5], "Sonuc.........: (     0,     2).");
}

TEST(FrankWolfeEndToEnd, BackToTheLineComponentsTakesHOfTAway) {
  const std::string toStep13 = EdgeModel + StartFrankWolfe + Start + ToLine + "0{ENTER}0{ENTER}0{ENTER}3{ENTER}";
  EXPECT_EQ(Row(RunMeridan(toStep13), 16), "h(t) = +   0 +  24 t -  18 t2");
  // From h(t) (step 13) and from t* (step 14) the line's components come
  // back without the h(t) they made: a and b are about to be retyped.
  for (const std::string& keys : {toStep13 + "{ESC}", FirstIteration + "{ESC}", FirstIteration + "{UP}"}) {
    const RunResult r = RunMeridan(keys);
    for (int row : {15, 16, 18, 20, 21, 22}) EXPECT_EQ(Row(r, row), "") << keys << " row " << row;
    EXPECT_EQ(Row(r, 14).substr(0, 30), "    b = 0                    b") << keys;
  }
  // From the graph the whole screen is cleared first.
  const RunResult g = RunMeridan(FirstIteration + "{ENTER}{ESC}");
  EXPECT_EQ(Row(g, 16), "");
  EXPECT_EQ(Row(g, 20), "");
  EXPECT_EQ(Row(g, 1), "Trial Solution: (X1,X2) = (    0,    0)");
}

TEST(FrankWolfeEndToEnd, TheDerivativesValuesMoveTogetherWithTheLongest) {
  // Both derivatives entered (step 5), then back to df/dX1 and a third term
  // started there: the values of both rows move right of the longer df/dX1,
  // as a repaint puts them.
  const std::string toGradient = EdgeModel + StartFrankWolfe + Start;
  const RunResult before = RunMeridan(toGradient);
  // Seven ESCs lead back through df/dX2 to the first coefficient of df/dX1;
  // six ENTERs then open its third term.
  const std::string backToFirst = "{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}";
  const RunResult r = RunMeridan(toGradient + backToFirst + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}");
  EXPECT_EQ(Row(before, 11), "    df(X)/dX2 =     8 -   4 X2           = 8");
  EXPECT_EQ(Row(r, 11), "    df(X)/dX2 =     8 -   4 X2                   = 8");
  EXPECT_EQ(Row(r, 9).find("= 5"), Row(before, 9).find("= 5") + 8);
  EXPECT_EQ(r.screen, RunMeridan(toGradient + backToFirst + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{F4}").screen);
}

TEST(FrankWolfeEndToEnd, AnObjectiveWhoseLineFunctionCannotBeHeldIsRefused) {
  // X1^9 X2^9 gives h(t) 19 powers of t, more than a polynomial holds: the
  // algorithm does not start and the entry stays as it was.
  const std::string model = Nonlinear + "{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}1{ENTER}9{ENTER}9{ENTER}0{ENTER}" +
                            "1{ENTER}1{ENTER}<{ENTER}1{ENTER}";
  RunResult r = RunMeridan(model + "{F3}6");
  EXPECT_EQ(Trim(r.Row(10)), "         The total degree of each term of f must not exceed 14.");
  r = RunMeridan(model + "{F3}6{ENTER}");
  EXPECT_EQ(Row(r, 25), "A:Nonlinear Programming         P:Enter Non-linear Model");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     1 X19X29");
  // Degree 14 still fits.
  r = RunMeridan(Nonlinear + "{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}1{ENTER}9{ENTER}5{ENTER}0{ENTER}" +
                 "1{ENTER}1{ENTER}<{ENTER}1{ENTER}{F3}6{ENTER}");
  EXPECT_EQ(Row(r, 1), "Baslangic Asikar Cozum:");
}

TEST(FrankWolfeEndToEnd, ThreeVariablesHaveThreeDerivativeStepsAndNoGraph) {
  // Max 2X1 - X1^2 + 2X2 - X2^2 + 2X3 - X3^2 with X1 + X2 + X3 <= 1.
  std::string keys = Nonlinear + "{F3}5{ENTER}3{ENTER}1{ENTER}{ENTER}";
  for (int j = 1; j <= 3; ++j) {
    std::string e1 = "0", e2 = "0", e3 = "0";
    (j == 1 ? e1 : j == 2 ? e2 : e3) = "1";
    keys += "2{ENTER}" + e1 + "{ENTER}" + e2 + "{ENTER}" + e3 + "{ENTER}";
    (j == 1 ? e1 : j == 2 ? e2 : e3) = "2";
    keys += "-1{ENTER}" + e1 + "{ENTER}" + e2 + "{ENTER}" + e3 + "{ENTER}";
  }
  keys += "0{ENTER}1{ENTER}1{ENTER}1{ENTER}<{ENTER}1{ENTER}";
  keys += StartFrankWolfe + "{ENTER}{ENTER}{ENTER}";
  for (int j = 1; j <= 3; ++j) {
    std::string e[3] = {"0", "0", "0"};
    e[j - 1] = "1";
    keys += "2{ENTER}0{ENTER}0{ENTER}0{ENTER}-2{ENTER}" + e[0] + "{ENTER}" + e[1] + "{ENTER}" + e[2] + "{ENTER}0{ENTER}";
  }
  RunResult r = RunMeridan(keys);
  EXPECT_EQ(Row(r, 13), "    df(X)/dX3 =     2 -   2 X3                 = 2");
  EXPECT_EQ(Row(r, 16), "    Max Z =     0 X1 +   0 X2 +   0 X3");
  // c = (2, 2, 2); the simplex takes X1 in: X_LP = (1, 0, 0), t* near 1.
  keys += "2{ENTER}2{ENTER}2{ENTER}{ENTER}{ENTER}";
  keys += "0{ENTER}0{ENTER}0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}";
  keys += "0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}{ENTER}";
  r = RunMeridan(keys);
  EXPECT_EQ(Row(r, 22), texts::PressEnter);
  EXPECT_EQ(Row(r, 21), "                                  = (    1,    0,    0)");
  r = RunMeridan(keys + "{ENTER}");
  EXPECT_EQ(Row(r, 1), "Current Trial Solution:");
  EXPECT_EQ(Row(r, 2), "    (X1,X2,X3) = (    1,    0,    0).");
}

TEST(FrankWolfeEndToEnd, SavingAndReopeningAtItsSteps) {
  const std::string toGradient = EdgeModel + StartFrankWolfe + Start;
  const std::string places[] = {
      EdgeModel + "{UP}",                                // procedure 5, on the objective
      toGradient,                                        // step 5
      toGradient + "5{ENTER}8{ENTER}{ENTER}",            // step 7
      toGradient + ToLine + "0{ENTER}",                  // step 12
      toGradient + ToLine + "0{ENTER}0{ENTER}0{ENTER}3{ENTER}",  // step 13
      FirstIteration,                                    // step 14
      FirstIteration + "{ENTER}",                        // step 15, the graph
      FirstIteration + "{ENTER}{ENTER}",                 // step 5 of iteration 2
  };
  for (const std::string& keys : places) {
    const RunResult saved = RunMeridan(keys + Save);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    RunOptions again;
    again.workDir = saved.dir;
    const RunResult opened = RunMeridan(Open, again);
    EXPECT_EQ(opened.screen, saved.screen) << keys;
  }
}

}  // namespace
