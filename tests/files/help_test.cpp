// Which help page belongs to which step.
#include "files/help.h"

#include <gtest/gtest.h>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"

namespace {

// One row of the table: the first four values are the state to set up, the last two the help
// section and page expected for it.
struct PageCase {
  int16_t area, procedure, step, subStep;
  int16_t section, page;
};

TEST(HelpPages, SectionAndPageFollowTheStep) {
  // Two variables: entries 1..2, the relation at 3, the right-hand side after.
  ipWork.workingModel.variableCount = 2;
  // The substep can decide the page: 5/1 step 5 expects page 5 at substep 2 but page 6 at substep
  // 3. Pages need not rise with the step, as 6/3 gives 6, 5, 6 for steps 7, 8, 9. A page of 0
  // still comes with a nonzero section.
  const PageCase cases[] = {
      {5, 0, 3, 2, 3, 1},  {4, 1, 4, 1, 1, 4},  {4, 2, 3, 2, 2, 1},  {4, 2, 3, 3, 2, 3},  {4, 2, 7, 1, 2, 7},
      {5, 1, 3, 0, 3, 3},  {5, 1, 5, 2, 3, 5},  {5, 1, 5, 3, 3, 6},  {5, 1, 6, 4, 3, 7},  {5, 2, 9, 0, 1, 2},
      {5, 3, 1, 4, 4, 4},  {5, 3, 3, 0, 4, 4},  {5, 3, 5, 2, 4, 6},  {5, 3, 6, 3, 4, 7},  {5, 3, 7, 4, 4, 8},  {5, 4, 0, 0, 2, 1},
      {6, 3, 5, 0, 1, 4},  {6, 3, 7, 0, 1, 6},  {6, 3, 8, 0, 1, 5},  {6, 3, 9, 0, 1, 6},  {6, 3, 10, 0, 1, 0},
      {6, 6, 3, 0, 2, 2},  {6, 6, 6, 0, 2, 4},  {6, 6, 12, 0, 2, 7}, {6, 6, 15, 0, 2, 9}, {6, 6, 9, 0, 2, 0},
      {6, 7, 17, 0, 1, 6}, {6, 7, 31, 0, 1, 8}, {6, 8, 4, 0, 2, 4},  {6, 8, 2, 5, 2, 2},  {6, 8, 9, 0, 2, 0},  {6, 2, 3, 0, 2, 3},
  };
  for (const PageCase& c : cases) {
    // Both functions are passed the area alone, so the procedure, step and substep must be in
    // appState before the calls.
    appState.area = c.area;
    appState.procedure = c.procedure;
    appState.procStep = c.step;
    appState.procSubStep = c.subStep;
    EXPECT_EQ(HelpSectionFor(c.area), c.section) << c.area << "/" << c.procedure << " step " << c.step;
    EXPECT_EQ(HelpPageFor(c.area), c.page) << c.area << "/" << c.procedure << " step " << c.step;
  }
}

TEST(HelpPages, FileByAreaAndProcedure) {
  EXPECT_EQ(HelpFileFor(5, 0), "GRADIENT.HLP");
  EXPECT_EQ(HelpFileFor(4, 2), "DYNAMIC.HLP");
  EXPECT_EQ(HelpFileFor(5, 4), "INTEGER.HLP");
  EXPECT_EQ(HelpFileFor(6, 2), "ONED.HLP");
  // Two areas can share one file: 5/0 above expects this one too.
  EXPECT_EQ(HelpFileFor(6, 4), "GRADIENT.HLP");
  EXPECT_EQ(HelpFileFor(6, 5), "FRNKWOLF.HLP");
  EXPECT_EQ(HelpFileFor(6, 8), "SUMT.HLP");
}

}  // namespace
