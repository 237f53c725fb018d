// SUMT through the keys: the counts and their clamping, a convex problem
// with an inequality, an equality and a lower bound iterated with decreasing
// r, ESC on a result, the printout, and saving and reopening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "frank_wolfe_keys.h"
#include "support/texts.h"

namespace {

using namespace fwkeys;

const std::string StartSumt = Nonlinear + "{F3}7{ENTER}";
// One bounded and one free variable, one inequality and one equality;
// Max 4X1 - X1^2 + 2X2 - X2^2 with 3 - X1 - X2 >= 0, X1 - X2 = 0, X1 >= 0.
const std::string Model = StartSumt + "1{ENTER}1{ENTER}1{ENTER}1{ENTER}" +
                          "4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}0{ENTER}"
                          "2{ENTER}0{ENTER}" +
                          "3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                          "1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}" + "1{ENTER}1{ENTER}0{ENTER}0{ENTER}";
const std::string FirstResult = Model + "0.5{ENTER}0.5{ENTER}1{ENTER}";

// The two values of "(X1,X2) = (a,b)" in a row.
void PointOf(const std::string& row, double& a, double& b) {
  size_t open = row.rfind('(');
  a = b = NAN;
  std::sscanf(row.c_str() + open + 1, "%lf,%lf", &a, &b);
}

TEST(SumtEndToEnd, CountsAreClamped) {
  // No free variable while none is bounded, no equality while there is no
  // inequality; 5 bounded with one free becomes 2.
  RunResult r = RunMeridan(StartSumt + "0{ENTER}0{ENTER}0{ENTER}0{UP}");
  EXPECT_EQ(Row(r, 2), "Number of variables with lower bound constraints:                    0");
  EXPECT_EQ(Row(r, 4), "Number of variables without lower bound constraints:                 1");
  EXPECT_EQ(Row(r, 6), "Number of inequality functional constraints:                         0");
  EXPECT_EQ(Row(r, 8), "Number of equality functional constraints:                           1");
  r = RunMeridan(StartSumt + "1{ENTER}1{ESC}5{ENTER}");
  EXPECT_EQ(Row(r, 2), "Number of variables with lower bound constraints:                    2");
}

TEST(SumtEndToEnd, DecreasingRApproachesTheOptimum) {
  RunOptions options;
  options.screenshot = true;
  const RunResult r =
      RunMeridan(FirstResult + "{ENTER}0.01{ENTER}{ENTER}0.0001{ENTER}{ENTER}0.000001{ENTER}", options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "P(X, r) = f(X) -   r   - [B2(X)]^2 -   r");
  EXPECT_EQ(Row(r, 2), "               B1(X)         r     L1(X)");
  EXPECT_EQ(Row(r, 4), " f(X) =     4 X1-   1 X12+   2 X2-   1 X22");
  EXPECT_EQ(Row(r, 6), "B1(X) =     3 -   1 X1-   1 X2");
  EXPECT_EQ(Row(r, 8), "B2(X) =     1 X1-   1 X2");
  EXPECT_EQ(Row(r, 10), "L1(X) =     1 X1");
  // With r = 1e-6 the penalty of X1 - X2 is so steep that the fifteen steps
  // creep along X1 = X2: the point is not yet the maximum, and the screen
  // says so.
  EXPECT_EQ(Row(r, 20), "The gradient search stopped short of the maximum of P(X, r) at:");
  EXPECT_EQ(Row(r, 22), "Press ENTER to perform another iteration: the same r searches on from there.");
  double a, b;
  PointOf(r.Row(21), a, b);
  EXPECT_NEAR(a, 1.5, 0.05);
  EXPECT_NEAR(b, 1.5, 0.05);
  EXPECT_LE(a + b, 3.0);

  // The printout lists the initial point and one row per r, closing in on
  // (1.5, 1.5).
  const RunResult p = RunMeridan(FirstResult + "{ENTER}0.01{ENTER}{ENTER}0.0001{ENTER}" + Print);
  std::vector<std::string> lines = PrinterLines(p);
  size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind("k  |", 0) != 0) ++heading;
  ASSERT_LT(heading + 5, lines.size());
  EXPECT_EQ(lines[heading], "k  |       r    |   X1  |   X2  | f(X)");
  EXPECT_EQ(lines[heading + 2], "0  |            | 0.5   | 0.5   |    2.5");
  EXPECT_EQ(lines[heading + 3].substr(0, 18), "1  |          1 | ");
  EXPECT_EQ(lines[heading + 4].substr(0, 18), "2  |       0.01 | ");
  EXPECT_EQ(lines[heading + 5].substr(0, 18), "3  |     0.0001 | ");
  double previous = 10.0;
  for (int k = 1; k <= 3; ++k) {
    double x1 = 0, x2 = 0;
    std::sscanf(lines[heading + 2 + k].c_str() + 17, "%lf | %lf", &x1, &x2);
    const double distance = std::hypot(x1 - 1.5, x2 - 1.5);
    EXPECT_LT(distance, previous) << lines[heading + 2 + k];
    previous = distance;
  }
}

TEST(SumtEndToEnd, AnROfZeroOrBelowIsRefused) {
  const std::string toR = Model + "0.5{ENTER}0.5{ENTER}";
  const char* const refused[] = {"0{ENTER}", "-2{ENTER}", "-0.5{DOWN}", "0{ESC}", "-1{TAB}"};
  for (const char* typed : refused) {
    // The message waits for ENTER...
    RunResult r = RunMeridan(toR + typed);
    EXPECT_EQ(Row(r, 21), "r must be positive: please enter a value above 0.") << typed;
    EXPECT_EQ(Row(r, 22), texts::PressEnter) << typed;
    // ...then the field shows the r kept, and no search was made.
    r = RunMeridan(toR + typed + "{ENTER}");
    EXPECT_EQ(Row(r, 20), "r = 1") << typed;
    EXPECT_EQ(Row(r, 21), "") << typed;
    EXPECT_EQ(r.screen.find("is maximized at"), std::string::npos) << typed;
  }
  // A positive r, however small, is taken: the search is made.
  RunResult r = RunMeridan(toR + "1e-9{ENTER}");
  EXPECT_NE(Row(r, 20).find("gradient search"), std::string::npos) << Row(r, 20);
}

TEST(SumtEndToEnd, TheStartMustLieStrictlyInside) {
  // B1 = 3 - X1 - X2 >= 0 and L1 = X1 >= 0; X1 - X2 = 0 need not hold at the
  // start. A refused start stays in its field: the 0.25 typed next replaces
  // X2 and goes on to r.
  struct Case {
    const char* x1;
    const char* x2;
    bool inside;
  } cases[] = {
      {"0.5", "0.5", true}, {"1", "-4", true}, {"0.001", "2.9", true},
      {"0", "0.5", false},  {"1.5", "1.5", false}, {"2", "2", false}, {"-1", "0", false},
  };
  for (const Case& c : cases) {
    RunResult r = RunMeridan(Model + c.x1 + "{ENTER}" + c.x2 + "{ENTER}0.25{ENTER}");
    SCOPED_TRACE(std::string(c.x1) + ", " + c.x2);
    // Inside, 0.25 is the r of the search and the result shows; outside, it
    // is X2, and the method waits for r.
    EXPECT_EQ(r.screen.find("is maximized at") != std::string::npos, c.inside) << r.screen;
    EXPECT_EQ(Row(r, 20) == "r = 1", !c.inside) << Row(r, 20);
  }
}

TEST(SumtEndToEnd, ASearchThatCannotImprovePSaysSo) {
  // An r of 1e300 makes the barriers so steep that no step along the
  // gradient keeps P finite and higher: the point stays, and is not called
  // the maximum. A small r is shown as it is, on the screen and printed.
  const std::string toR = Model + "0.5{ENTER}0.5{ENTER}";
  RunResult stuck = RunMeridan(toR + "1e300{ENTER}" + Print);
  EXPECT_EQ(Row(stuck, 20), "The gradient search could not improve P(X, r) from the trial solution:");
  EXPECT_EQ(Row(stuck, 21), "         (X1,X2) = (  0.5,  0.5)                             G: the picture.");
  EXPECT_NE(stuck.printer.find("P not improved"), std::string::npos) << stuck.printer;
  RunResult small = RunMeridan(toR + "1e-9{ENTER}{ENTER}" + Print);
  EXPECT_EQ(Row(small, 20), "r = 0.000000001");
  EXPECT_EQ(small.printer.find("P not improved"), std::string::npos);
  EXPECT_NE(small.printer.find("|       1e-9 |"), std::string::npos) << small.printer;
}

TEST(SumtEndToEnd, ASearchThatStopsShortOfTheMaximumSaysSo) {
  // Max 4X1 - X1^2 + 6X2 - X2^2 with 4 - X1 - X2 >= 0, X1 >= 0, X2 >= 0; for
  // r = 1 P is highest at (1.256, 2.057). From close to a corner the
  // barriers' slopes are so steep that the fifteen steps end far from it;
  // the same search made again from there would move on, so the point is
  // not called the maximum, with or without the coach. Elsewhere, also very
  // near a single boundary, the search gets there.
  const std::string model = StartSumt + "2{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                            "-1{ENTER}2{ENTER}0{ENTER}4{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}6{ENTER}0{ENTER}1{ENTER}"
                            "0{ENTER}" +
                            "4{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                            "1{ENTER}1{ENTER}0{ENTER}0{ENTER}" + "1{ENTER}0{ENTER}1{ENTER}0{ENTER}";
  const std::string shortText = "The gradient search stopped short of the maximum of P(X, r) at:";
  const std::string maximized = "Using the gradient search procedure, P(X, r) is maximized at:";
  struct Case {
    const char* start;
    bool stopsShort;
  } cases[] = {
      {"3.99999{ENTER}0.000001", true}, {"3.9{ENTER}0.000001", true}, {"0.000001{ENTER}3.9", true},
      {"3.999{ENTER}0.0001", true},     {"1{ENTER}1", false},         {"2{ENTER}1.999999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    for (bool coach : {false, true}) {
      RunOptions options;
      if (coach) options.extraArgs = {"--coach"};
      const RunResult r = RunMeridan(model + c.start + "{ENTER}1{ENTER}" + Print, options);
      EXPECT_EQ(Row(r, 20), c.stopsShort ? shortText : maximized) << r.screen;
      EXPECT_EQ(Row(r, 22), c.stopsShort ? "Press ENTER to perform another iteration: the same r searches on from there."
                                         : "Press ENTER to perform another iteration.");
      EXPECT_EQ(r.printer.find("stopped short") != std::string::npos, c.stopsShort) << r.printer;
    }
  }
  // The same r again searches on from the corner, and the fourth search
  // reaches the maximum; with the coach that r is taken while the search
  // stops short, and refused once it does not.
  RunOptions coached;
  coached.extraArgs = {"--coach"};
  const std::string corner = model + "3.99999{ENTER}0.000001{ENTER}1{ENTER}";
  const std::string fourth = corner + "{ENTER}1{ENTER}{ENTER}1{ENTER}{ENTER}1{ENTER}";
  const RunResult reached = RunMeridan(fourth, coached);
  EXPECT_EQ(Row(reached, 20), maximized) << reached.screen;
  EXPECT_EQ(Row(reached, 21), "         (X1,X2) = (1.256,2.057)                             G: the picture.");
  const RunResult again = RunMeridan(fourth + "{ENTER}1{ENTER}", coached);
  EXPECT_EQ(Row(again, 20), "r = 1") << again.screen;
}

TEST(SumtEndToEnd, EscOnAResultDropsTheIteration) {
  // ENTER keeps the first result and shows its r for the next one; ESC on
  // the second result takes it back.
  RunResult r = RunMeridan(FirstResult + "{ENTER}");
  EXPECT_EQ(Row(r, 20), "r = 1");
  r = RunMeridan(FirstResult + "{ENTER}0.01{ENTER}{ESC}" + Print);
  EXPECT_EQ(Row(r, 20), "r = 0.01");
  std::vector<std::string> lines = PrinterLines(r);
  size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind("k  |", 0) != 0) ++heading;
  ASSERT_LT(heading + 3, lines.size());
  EXPECT_EQ(lines[heading + 3].substr(0, 18), "1  |          1 | ");
  EXPECT_EQ(lines.size(), heading + 5);  // the form feed's line follows the last row
}

TEST(SumtEndToEnd, UpFromTheTrialSolutionReturnsToTheLastFunction) {
  RunResult r = RunMeridan(Model + "{UP}7{ENTER}");
  EXPECT_EQ(Row(r, 10), "L1(X) =     7 X11X20");
}

TEST(SumtEndToEnd, SavingAndReopeningAtItsSteps) {
  const std::string places[] = {StartSumt + "1{ENTER}", Model, Model + "0.5{ENTER}0.5{ENTER}", FirstResult,
                                FirstResult + "{ENTER}"};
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
