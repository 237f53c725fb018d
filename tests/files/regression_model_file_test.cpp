// Faults found by fuzzing the model file and the program's keys, kept fixed.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e.h"

namespace {

// The fields of a polynomial's eleventh and later terms lie past column 80;
// a work saved while one of them is open used to be refused on Open (and the
// work reset), so the student lost it.
TEST(RegressionModelFile, WorkSavedInAFieldPastColumn80OpensAgain) {
  std::string keys = "{F2}3{F3}2{ENTER}{ENTER}";
  for (int term = 1; term <= 10; ++term) keys += "1{ENTER}1{ENTER}";  // the field is now at column 93
  RunResult saved = RunMeridan(keys + "{F1}3long{ENTER}");
  ASSERT_EQ(saved.exitCode, 0);
  ASSERT_FALSE(saved.File("long.DAT").empty());

  RunOptions again;
  again.workDir = saved.dir;
  RunResult opened = RunMeridan("{F1}2long{ENTER}", again);
  EXPECT_NE(opened.Row(25).find("P:Automatic 1-D Search"), std::string::npos) << opened.screen;
  EXPECT_EQ(opened.Row(2), saved.Row(2));
  EXPECT_NE(opened.screen.find("Enter the coefficient"), std::string::npos) << opened.screen;
  // Typing goes on in the open field: 0 for the eleventh coefficient ends
  // the polynomial and its prompt goes.
  RunResult typed = RunMeridan("{F1}2long{ENTER}0{ENTER}", again);
  EXPECT_EQ(typed.screen.find("Enter the coefficient"), std::string::npos) << typed.screen;
}

}  // namespace
