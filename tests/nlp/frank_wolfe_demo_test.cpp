// The Frank-Wolfe demonstration: its screens, ESC and the end, and the
// student's model, objective and plot put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frank_wolfe_keys.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "support/session.h"

namespace {

using namespace fwkeys;

const std::string Demo = "{F6}2";

TEST(FrankWolfeDemo, ScreensFromTheFile) {
  RunOptions options;
  options.screenshot = true;
  RunResult r = RunMeridan(Nonlinear + Demo, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Frank-Wolfe Algorithm: Demonstration Example");
  // The objective and the constraints read from the file, drawn by the program.
  EXPECT_EQ(Row(r, 5), "Maximize  f(X) =    8 X1-   2 X12+   6 X2-   1 X22");
  EXPECT_EQ(r.Row(9).substr(0, 30), "            1 X1 +    1 X2 < 4");
  EXPECT_EQ(Row(r, 13), "      X1 > 0,     X2 > 0.");
  // Screen 3 with the signs of 0 <= t <= 1 drawn into the file's blanks.
  r = RunMeridan(Nonlinear + Demo + "{ENTER}{ENTER}", options);
  EXPECT_EQ(Row(r, 2).substr(0, 20), "f(X) =     8 X1-   2");
  EXPECT_EQ(Row(r, 7), "along which  0 < t < 1.  On it f is");
  EXPECT_EQ(r.Row(14).substr(0, 37), "maximize  h(t)  for        0 < t < 1.");
  EXPECT_EQ(r.Row(19).substr(0, 9), "0 < t < 1");
  r = RunMeridan(Nonlinear + Demo + "{ENTER}{ENTER}{ENTER}");
  EXPECT_EQ(r.Row(21).substr(52, 9), "0 < t < 1");
}

// The columns of the separators ("|" and "+") of a row.
std::vector<size_t> Separators(const std::string& row) {
  std::vector<size_t> columns;
  for (size_t i = 0; i < row.size(); ++i)
    if (row[i] == '|' || row[i] == '+') columns.push_back(i);
  return columns;
}

TEST(FrankWolfeDemo, TheTableOfFurtherIterationsLinesUp) {
  const RunResult r = RunMeridan(Nonlinear + Demo + "{ENTER}{ENTER}{ENTER}{ENTER}");
  ASSERT_EQ(Row(r, 1), "Further Iterations");
  const std::vector<size_t> heading = Separators(r.Row(7));
  ASSERT_EQ(heading.size(), 4u);
  for (int row = 8; row <= 14; ++row) EXPECT_EQ(Separators(r.Row(row)), heading) << "row " << row;
}

TEST(FrankWolfeDemo, PlaysToTheEndOrStopsAtEscAndPutsTheWorkBack) {
  // The student's model is on the screen again, and the saved work is the
  // same as without the demonstration.
  const RunResult plain = RunMeridan(EdgeModel + "{F4}" + Save);
  for (const std::string& demo : {Demo + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", Demo + "{ESC}"}) {
    const RunResult r = RunMeridan(EdgeModel + demo + Save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.screen, plain.screen) << demo;
    EXPECT_EQ(r.File("Untitled.DAT"), plain.File("Untitled.DAT")) << demo;
  }
  // The graph of the student's own iteration survives the demonstration.
  const RunResult graph = RunMeridan(FirstIteration + "{ENTER}");
  const RunResult after = RunMeridan(FirstIteration + "{ENTER}" + Demo + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}");
  EXPECT_EQ(after.screen, graph.screen);
}

TEST(FrankWolfeDemo, KeepsTheMixedModelsIntegerCount) {
  // The demonstration reads a linear model, which resets the integer count of
  // the mixed model the student may have entered in the other area.
  ASSERT_TRUE(StartSession());
  ipWork.integerCount = 3;
  EXPECT_TRUE(RunWithKeys({KeyEsc}, RunFrankWolfeDemo));
  EXPECT_EQ(ipWork.integerCount, 3);
  EndSession();
}

}  // namespace
