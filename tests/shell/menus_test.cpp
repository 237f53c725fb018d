// The choice prompt lists enabled options with runs of three or more dashed.
#include <gtest/gtest.h>

#include "shell/menus.h"

namespace {

// The option flags are shared between calls, so SetMenuOptions has to run before the disabling:
// option 2, disabled in one case below, must be enabled again in the next.
std::string Prompt(const std::string& noun, int n, std::initializer_list<int> disabled) {
  SetMenuOptions(static_cast<int16_t>(n));
  for (int k : disabled) menuEnabled[k] = false;
  return ChoicePromptText(noun, static_cast<int16_t>(n));
}

TEST(ChoicePrompt, RunsAndCommas) {
  EXPECT_EQ(Prompt("command", 6, {}), "Choose a command (1-6):");
  EXPECT_EQ(Prompt("demo", 2, {}), "Choose a demo (1,2):");
  EXPECT_EQ(Prompt("procedure", 5, {2, 4}), "Choose a procedure (1,3,5):");
  // Options 1, 2, 3 and 5 remain: the first three form a run, 5 stands alone.
  EXPECT_EQ(Prompt("procedure", 5, {4}), "Choose a procedure (1-3,5):");
  EXPECT_EQ(Prompt("procedure", 9, {6}), "Choose a procedure (1-5,7-9):");
  EXPECT_EQ(Prompt("area", 4, {}), "Choose an area (1-4):");
  EXPECT_EQ(Prompt("option", 3, {1}), "Choose an option (2,3):");
}

}  // namespace
