// Faults found by fuzzing the demonstrations, kept fixed.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e.h"

namespace {

// The mixed demonstration solves its own root, which replaced the student's
// tableau chain: a Save after the demonstration wrote the demonstration's
// tableaus into the student's file.
TEST(RegressionMipDemo, PutsBackTheStudentsTableauChain) {
  const std::string mipStarted =
      "{F2}2{F3}3{ENTER}2{ENTER}0{ENTER}1{ENTER}Max{ENTER}1{ENTER}1{ENTER}1{ENTER}-1{ENTER}<{ENTER}1{ENTER}"
      "{F3}4{ENTER}";
  RunResult r = RunMeridan(mipStarted + "{F1}3before{ENTER}{F6}2{ENTER}{ENTER}{ESC}{F1}3after{ENTER}");
  ASSERT_EQ(r.exitCode, 0);
  std::string before = r.File("before.DAT"), after = r.File("after.DAT");
  ASSERT_GT(before.size(), 2536u);
  EXPECT_EQ(before[2530], 1) << "the root's solve leaves a tableau chain";
  EXPECT_TRUE(before == after) << "the demonstration changed the saved work";
}

}  // namespace
