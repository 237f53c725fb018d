// The step pages of the help are what Meridan computes now: every exercise
// carried through its procedure again gives the pages the help files hold,
// right after their block's Answers page (tools/make_exercises.sh writes
// them). The numbers on them are checked against computations of their own
// by the exercise tests of each area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/step_pages.h"
#include "support/help_pages.h"

namespace {

TEST(StepPages, TheHelpHoldsWhatMeridanComputesNow) {
  for (const StepBlock& block : StepBlocks()) {
    SCOPED_TRACE(block.helpFile);
    std::string error;
    const std::vector<StepPage> computed = StepPagesOf(block, MERIDAN_TEST_DATA_DIR, error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(computed.empty());
    const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks(block.helpFile);
    ASSERT_LT(static_cast<size_t>(block.block), blocks.size());
    const std::vector<help_pages::Page>& pages = blocks[static_cast<size_t>(block.block)].pages;
    size_t at = 0;
    while (at < pages.size() && pages[at].title != "Answers") ++at;
    ASSERT_LT(at, pages.size()) << "no Answers page";
    for (const StepPage& page : computed) {
      ASSERT_LT(++at, pages.size()) << page.title << " is missing";
      EXPECT_EQ(pages[at].title, page.title);
      EXPECT_EQ(pages[at].lines, page.lines) << page.title << ": run tools/make_exercises.sh";
    }
    // No step page of an older run is left behind.
    for (size_t k = at + 1; k < pages.size(); ++k) EXPECT_NE(pages[k].title.rfind(StepPagePrefix, 0), 0u) << pages[k].title;
  }
}

TEST(StepPages, EveryExerciseOfTheHelpHasItsSteps) {
  for (const StepBlock& block : StepBlocks()) {
    const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks(block.helpFile);
    for (const std::string& name : block.exercises) {
      EXPECT_NE(help_pages::AnswerLine(block.helpFile, name), "") << name;
      bool named = false;
      for (const help_pages::Page& p : blocks[static_cast<size_t>(block.block)].pages)
        named = named || (p.title.rfind(StepPagePrefix, 0) == 0 && p.title.find(name) != std::string::npos);
      EXPECT_TRUE(named) << name;
    }
  }
}

}  // namespace
