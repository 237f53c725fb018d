// The shared messages: "Sorry" stands on row 22 for its delay and leaves rows
// 20..22 empty and marked for the next refresh; a message waits for ENTER.
#include "toolkit/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    ResetScreenText();
    SetColor(White);
  }
  void TearDown() override {
    HeadlessSetKeys({});
    CloseGraph();
  }
  static std::string Row(int row) {
    std::string line = ScreenTextLine(row);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
};

TEST_F(Messages, SorryClearsItsRowsAndWidensTheMarksToThem) {
  struct Case {
    int16_t from, to;          // the marks before
    int16_t wantFrom, wantTo;  // and after
  };
  const Case cases[] = {
      {26, 0, 20, 22},  // nothing marked yet
      {3, 23, 3, 23},   // a wider range stays
      {21, 21, 20, 22},
      {1, 5, 1, 22},  // rows the key changed stay marked
  };
  for (const Case& c : cases) {
    ResetScreenText();
    DrawText("above", 1, 19, 80, 0);
    DrawText("answer", 1, 21, 80, 0);
    DrawText("below", 1, 23, 80, 0);
    int16_t from = c.from, to = c.to;
    bool screenDrawn = true;
    const uint64_t start = ElapsedMilliseconds();
    ShowSorry(from, to, screenDrawn);
    EXPECT_EQ(ElapsedMilliseconds() - start, static_cast<uint64_t>(SorryDelay));
    EXPECT_EQ(from, c.wantFrom) << c.from << ".." << c.to;
    EXPECT_EQ(to, c.wantTo) << c.from << ".." << c.to;
    EXPECT_FALSE(screenDrawn);
    EXPECT_EQ(Row(19), "above");
    for (int row = 20; row <= 22; ++row) EXPECT_EQ(Row(row), "") << row;
    EXPECT_EQ(Row(23), "below");
  }
}

TEST_F(Messages, AMessageWaitsForEnterAndNothingElse) {
  // An arrow (extended), a letter, then ENTER; the key after it stays.
  HeadlessSetKeys({0, 72, 'x', KeyEnter, 'y'});
  ShowMessageAndWait("Can't find X.DMO on disk.");
  EXPECT_EQ(HeadlessKeysLeft(), 1u);
  EXPECT_EQ(Row(10), std::string(9, ' ') + "Can't find X.DMO on disk.");
  EXPECT_EQ(Row(12), std::string(9, ' ') + "Press ENTER to continue.");
}

TEST_F(Messages, AModalKeyIsTheScanCodeOfAnExtendedKey) {
  HeadlessSetKeys({0, 63, '?', KeyEnter});
  EXPECT_EQ(ReadModalKey(), 63);  // F5
  EXPECT_EQ(ReadModalKey(), '?');
  EXPECT_EQ(ReadModalKey(), KeyEnter);
}

}  // namespace
