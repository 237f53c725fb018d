// The SUMT demonstration: six screens, the later ones drawn over what the
// one before left right of column 28 and in rows 1..2, and the plot put back.
#include <gtest/gtest.h>

#include "frank_wolfe_keys.h"

namespace {

using namespace fwkeys;

const std::string Demo = "{F6}3";

std::string Screen(int k) {
  std::string keys = Nonlinear + Demo;
  for (int i = 1; i < k; ++i) keys += "{ENTER}";
  return keys;
}

TEST(SumtDemo, LaterScreensKeepTheRightPart) {
  RunOptions options;
  options.screenshot = true;
  const RunResult first = RunMeridan(Screen(1), options);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Row(first, 1), "SUMT: Demonstration Example");
  EXPECT_EQ(first.Row(6).substr(0, 33), "subject to            X1 + X2 < 2");
  EXPECT_EQ(first.Row(8).substr(15, 20), "and  X1 > 0, X2 > 0.");
  EXPECT_EQ(first.Row(17).substr(0, 30), "B(X) =       1       + 1  + 1 ");

  const RunResult second = RunMeridan(Screen(2));
  const RunResult third = RunMeridan(Screen(3), options);
  // Rows 1 and 2, and the formula's denominators right of column 28 on row
  // 3, come from screen 2.
  EXPECT_EQ(third.Row(1), second.Row(1));
  EXPECT_EQ(third.Row(2), second.Row(2));
  EXPECT_EQ(third.Row(3).substr(28), second.Row(3).substr(28));
  EXPECT_EQ(third.Row(3).substr(43, 11), "2 - X1 - X2");
  // The left part is screen 3's own.
  EXPECT_EQ(Trim(third.Row(5).substr(0, 28)), "Iteration 1:  r = 1");
  EXPECT_EQ(Trim(third.Row(12).substr(0, 28)), "X = (0.793, 0.707),");
  EXPECT_EQ(Trim(third.Row(10).substr(0, 28)), "P(X, r) is maximized at");
  // Screen 2's left texts are gone.
  EXPECT_EQ(Trim(third.Row(7).substr(0, 28)), "Starting from");

  const RunResult last = RunMeridan(Screen(6));
  EXPECT_EQ(Trim(last.Row(5).substr(0, 28)), "Summary");
  EXPECT_EQ(Trim(last.Row(11).substr(0, 28)), "3  0.0001   1.000  0.993");
  // Row 0 of the summary stands in the columns of the rows below it.
  EXPECT_EQ(Trim(last.Row(8).substr(0, 28)), "0           0.5    0.5");
  for (int row = 9; row <= 11; ++row) {
    EXPECT_NE(last.Row(row)[12], ' ') << "row " << row;
    EXPECT_EQ(last.Row(row)[11], ' ') << "row " << row;
  }
  EXPECT_NE(last.Row(8)[12], ' ');
  EXPECT_EQ(last.Row(8)[11], ' ');
  EXPECT_NE(last.Row(8)[19], ' ');
  EXPECT_EQ(last.Row(8)[18], ' ');
}

TEST(SumtDemo, PlaysToTheEndAndPutsThePlotBack) {
  const RunResult graph = RunMeridan(FirstIteration + "{ENTER}");
  const RunResult after = RunMeridan(FirstIteration + "{ENTER}" + Screen(7).substr(Nonlinear.size()));
  EXPECT_EQ(after.screen, graph.screen);
  const RunResult stopped = RunMeridan(FirstIteration + "{ENTER}" + Demo + "{ENTER}{ESC}");
  EXPECT_EQ(stopped.screen, graph.screen);
}

}  // namespace
