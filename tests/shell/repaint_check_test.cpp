// The repaint check of the end-to-end runs: a screen that a full repaint
// would draw otherwise is noted with its rows, and the screen the student
// sees is put back exactly, so that a checked run goes on as it would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/repaint_check.h"
#include "support/session.h"
#include "toolkit/grid.h"

namespace {

class RepaintCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession());
    MarkDirty(1, 25);
    RefreshScreen();  // the area hint and the bar
    SetRepaintCheck(true);
    CheckRepaint();  // the first wait shows the start-up page, which a repaint replaces
  }
  void TearDown() override {
    SetRepaintCheck(false);
    EndSession();
  }
};

TEST_F(RepaintCheck, AScreenAsARepaintDrawsItPasses) {
  CheckRepaint();
  EXPECT_TRUE(RepaintFindings().empty());
}

TEST_F(RepaintCheck, AStrayPixelIsNotedByItsRowAndStays) {
  const int x = CellX(30), y = CellY(12) + 3;
  PutPixel(x, y, White);
  const std::vector<uint8_t> shown = Framebuffer();
  const std::string text = ScreenText();
  const int16_t from = appState.dirtyFromRow, to = appState.dirtyToRow;
  CheckRepaint();
  ASSERT_EQ(RepaintFindings().size(), 1u);
  EXPECT_NE(RepaintFindings()[0].find("1 pixels differ from a full repaint in rows 12"), std::string::npos)
      << RepaintFindings()[0];
  // What the student saw stays, and so does the state the next key meets.
  EXPECT_TRUE(Framebuffer() == shown);
  EXPECT_EQ(ScreenText(), text);
  EXPECT_EQ(appState.dirtyFromRow, from);
  EXPECT_EQ(appState.dirtyToRow, to);
  // A text the repaint would not show is quoted with the row it stands in.
  DrawText("stale", 40, 7, 5, 0);
  CheckRepaint();
  ASSERT_EQ(RepaintFindings().size(), 2u);
  EXPECT_NE(RepaintFindings()[1].find("rows 7 12"), std::string::npos) << RepaintFindings()[1];
  EXPECT_NE(RepaintFindings()[1].find("stale"), std::string::npos) << RepaintFindings()[1];
}

}  // namespace
