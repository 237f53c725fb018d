// The numbers judged in the first iteration of Frank-Wolfe and of the
// interactive gradient search: every key that leaves such a field but ESC
// judges it as ENTER does, and a step is left forward only when all of its
// numbers pass, with the field moved to the first wrong one.
#include <gtest/gtest.h>

#include <string>

#include "frank_wolfe_keys.h"
#include "support/texts.h"

namespace {

using namespace fwkeys;

using texts::Sorry;

struct Case {
  const char* keys;      // typed at the step
  int row;               // a row that shows where the typing landed
  const char* expected;  // that row, trimmed
};

// Max 5X1 - X1^2 + 8X2 - 2X2^2, 3X1 + 2X2 <= 6 from (0, 0): c = (5, 8),
// X_LP = (0, 3), a = (0, 0), b = (0, 3).
const std::string FwGradient = EdgeModel + StartFrankWolfe + Start;
const std::string FwLine = FwGradient + "5{ENTER}8{ENTER}{ENTER}{ENTER}";
const std::string FwComponents = FwLine + "0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}";

TEST(FrankWolfeChecks, EveryKeyButEscJudgesTheFieldItLeaves) {
  const Case cases[] = {
      // Step 5: 9 for c2 = 8 is refused on Up, Right and TAB, so the next
      // number typed lands in c2 again.
      {"5{ENTER}9{UP}7", 14, "    Max Z = +   5 X1     7 X2"},
      {"5{ENTER}9{RIGHT}7", 14, "    Max Z = +   5 X1     7 X2"},
      {"5{ENTER}9{TAB}7", 14, "    Max Z = +   5 X1     7 X2"},
      // Down from a right c1 with c2 never typed: the field goes to c2.
      {"5{DOWN}7", 14, "    Max Z = +   5 X1     7 X2"},
      {"5{DOWN}8{ENTER}", 2, "The current linear programming approximation is:"},
      // ESC backs out even with a wrong number: to the last derivative.
      {"9{ESC}", 13, "Linear Objective Function:"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(FwGradient + c.keys);
    EXPECT_EQ(Row(r, c.row), c.expected) << c.keys;
  }
  // The refused Down left the step where it was.
  EXPECT_EQ(Row(RunMeridan(FwGradient + "5{DOWN}"), 1), "Baslangic Asikar Cozum:");
}

TEST(FrankWolfeChecks, TheLineAndItsComponentsAreLeftOnlyWhenAllPass) {
  const Case line[] = {
      // Down from X'1: X_LP2 = 3 still shows 0, so the field goes there.
      {"0{DOWN}7", 5, " (X1,X2) = (    0,    0) + t[(    0,    7) - (    0,    0)]"},
      {"0{DOWN}3{DOWN}", 11, "where"},
      // Left and Up judge too: 0.5 for X'1 = 0 is refused, 0 replaces it.
      {"0.5{LEFT}0", 5, " (X1,X2) = (    0,    0) + t[(    0,    0) - (    0,    0)]"},
  };
  for (const Case& c : line) {
    const RunResult r = RunMeridan(FwLine + c.keys);
    EXPECT_EQ(Row(r, c.row), c.expected) << c.keys;
  }
  const Case components[] = {
      // b2 = 3 never typed: Down and Right from a right a2 go to it.
      {"0{ENTER}0{ENTER}0{DOWN}7", 14, "    b = 0                    b = 7"},
      {"0{ENTER}0{ENTER}0{RIGHT}7", 14, "    b = 0                    b = 7"},
      {"0{ENTER}0{ENTER}0{DOWN}3{DOWN}", 16, "h(t) = +   0 +  24 t -  18 t2"},
      // 1 for b1 = 0 is refused on Right and on Up.
      {"0{ENTER}1{RIGHT}4", 14, "    b = 4                    b = 0"},
      {"0{ENTER}1{UP}4", 14, "    b = 4                    b = 0"},
  };
  for (const Case& c : components) {
    const RunResult r = RunMeridan(FwComponents + c.keys);
    EXPECT_EQ(Row(r, c.row), c.expected) << c.keys;
  }
}

TEST(FrankWolfeChecks, LaterIterationsJudgeNothing) {
  // The second iteration takes c = (1, 1) and goes on to its simplex.
  const RunResult r = RunMeridan(FirstIteration + "{ENTER}{ENTER}1{DOWN}");
  EXPECT_EQ(Row(r, 2), "The current linear programming approximation is:");
}

// f = 2X2 - X1^2 - X2^2 from (1, 1): a = (1, 1), b = grad f = (-2, 0).
const std::string GradientLine =
    "{F2}3{F3}3{ENTER}1{ENTER}1{ENTER}"
    "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";

TEST(GradientChecks, EveryKeyButEscJudgesTheLineEntryItLeaves) {
  const Case cases[] = {
      // 5 for b(1) = -2 is refused on Right, Up and Down; 4 lands in b(1).
      {"1{ENTER}5{RIGHT}4", 22, " b = 4                                   b = 0"},
      {"1{ENTER}5{UP}4", 22, " b = 4                                   b = 0"},
      {"1{ENTER}5{DOWN}4", 22, " b = 4                                   b = 0"},
      // Right from b(1) to b(2) skips a(2) = 1; leaving from b(2) goes to it.
      {"1{ENTER}-2{RIGHT}0{RIGHT}7", 21, " a = 1                                   a = 7"},
      {"1{ENTER}-2{RIGHT}0{RIGHT}1{ENTER}{ENTER}", 19, "f(X' + t[grad f(X')]) = +   0 +   4 t -   4 t2"},
      // ESC backs out of a wrong a(1) to df/dX2.
      {"9{ESC}", 18, ""},
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(GradientLine + c.keys);
    EXPECT_EQ(Row(r, c.row), c.expected) << c.keys;
  }
}

TEST(GradientChecks, TheNewTrialSolutionIsJudgedOnEveryKeyButEsc) {
  // From (1, 1): t* = 0.5 gives (0, 1); 0.5 for X1 is refused on Up.
  const std::string toNew = GradientLine + "1{ENTER}-2{ENTER}1{ENTER}0{ENTER}{ENTER}{ENTER}";
  RunResult r = RunMeridan(toNew + "0.5{UP}");
  EXPECT_EQ(Row(r, 22), "Enter the new trial solution:               (X1,X2) = (  0.5,    0)");
  EXPECT_EQ(r.screen.find("f is maximized"), std::string::npos) << "still on the new trial solution";
  r = RunMeridan(toNew + "0.5{ESC}");  // ESC backs out to t*
  EXPECT_EQ(Row(r, 20), "Applying the one-dimensional search procedure, f is maximized at:    t* = 0.5");
}

}  // namespace
