// The printouts of the two gradient searches, line for line from the printer
// file of the headless program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

// Drives the headless program with scripted keys up to a chosen step, prints from there, and
// compares the captured printer text line by line. The key strings build on each other: the
// objective is shared by both procedures, and the interactive script runs up to the graph of the
// first iteration. Where printing starts decides which iteration is listed and which point is
// given as the result.
std::vector<std::string> Lines(const std::string& printout) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : printout) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last line break still counts as a line, but a closing line break adds no empty
  // one.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Each term is a coefficient and the exponents of X1 and X2, and a coefficient of 0 ends the list:
// 2, 0, 1 gives 2 X2.
const std::string Objective = "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}";
const std::string Print = "{F1}4{ENTER}";
const std::string Interactive =
    "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}" + Objective +
    "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}"
    "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}";

const std::vector<std::string> InteractiveHead = {
    "Interactive Gradient Search Procedure",
    "",
    "",
    "Baslangic asikar cozum: (X1, X2) = (    0,     0).",
    "",
    "Max f(X1,X2) =     2 X2 -   1 X1^2 -   1 X2^2 ",
    "",
    "df/dX1 =    -2 X1 ",
    "",
    "df/dX2 =     2  -   2 X2 ",
    "",
    "",
    "It.|  X'         | grad f(X')  |  X' + t[grad f(X')]     |  t* | X'+t[grad f]",
    "___|_____________|_____________|_________________________|_____|_____________",
};

TEST(GradientPrintout, InteractiveWhileTheSecondIterationIsEnteredListsTheFirst) {
  std::vector<std::string> expected = InteractiveHead;
  // From (0, 0) the gradient is (0, 2), so f along the line is 4t - 4t^2. Its maximum at t = 0.5
  // gives X2 = 0 + 2 * 0.5 = 1.
  for (const char* line : {"1  |(    0,    0)|(    0,    2)|(    0+   0t,    0+   2t)|  0.5|(    0,    1)", "", "", "",
                           "Sonuc.........: (X1, X2) = (    0,    1)", "\f"})
    expected.push_back(line);
  EXPECT_EQ(Lines(RunMeridan(Interactive + "{ENTER}" + Print).printer), expected);
}

TEST(GradientPrintout, InteractiveAtTheNewTrialSolutionListsTheCurrentIteration) {
  // Step 8 of the first iteration: the iteration is listed and the result is
  // its new trial solution.
  RunResult r = RunMeridan(Interactive.substr(0, Interactive.size() - std::string("1{ENTER}").size()) + Print);
  std::vector<std::string> lines = Lines(r.printer);
  ASSERT_EQ(lines.size(), InteractiveHead.size() + 6);
  EXPECT_EQ(lines[InteractiveHead.size()], "1  |(    0,    0)|(    0,    2)|(    0+   0t,    0+   2t)|  0.5|(    0,    0)");
  EXPECT_EQ(lines[InteractiveHead.size() + 4], "Sonuc.........: (X1, X2) = (    0,    0)");
  // On the graph (step 9) the iteration is complete: its row and the result
  // both give the new trial solution.
  std::vector<std::string> graph = Lines(RunMeridan(Interactive + Print).printer);
  ASSERT_EQ(graph.size(), InteractiveHead.size() + 6);
  EXPECT_EQ(graph[InteractiveHead.size()], "1  |(    0,    0)|(    0,    2)|(    0+   0t,    0+   2t)|  0.5|(    0,    1)");
  EXPECT_EQ(graph[InteractiveHead.size() + 4], "Sonuc.........: (X1, X2) = (    0,    1)");
}

TEST(GradientPrintout, AutomaticResultAndUnboundedProblem) {
  std::vector<std::string> expected = {
      "Automatic Gradient Search Procedure",
      "",
      "",
      "Baslangic Asikar cozum: (X1, X2) = (    0,     0).",
      "",
      "Max f(X1,X2) =     2 X2 -   1 X1^2 -   1 X2^2 ",
      "",
      "Error Tolerance:",
      "",
      "   abs(df/dXj) <= 0.1   ",
      "",
      "",
      "Sonuc.........: (X1, X2) = (    0,    1)",
      "",
      "Final gradient = (    0,    0)",
      "\f",
  };
  EXPECT_EQ(Lines(RunMeridan("{F2}3{F3}4{ENTER}0{ENTER}0{ENTER}" + Objective + "{ENTER}" + Print).printer), expected);

  // Starts at (1, 1) with f = X1^2 + X2^2, which grows without limit along its gradient.
  std::vector<std::string> unbounded =
      Lines(RunMeridan("{F2}3{F3}4{ENTER}1{ENTER}1{ENTER}1{ENTER}2{ENTER}0{ENTER}1{ENTER}0{ENTER}2{ENTER}0{ENTER}{ENTER}" +
                       Print)
                .printer);
  ASSERT_GE(unbounded.size(), 16u);
  EXPECT_EQ(unbounded[12], "Out of bounds error");
  EXPECT_EQ(unbounded[14], "The problem appears to be unbounded.");
}

}  // namespace
