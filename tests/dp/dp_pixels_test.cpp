// What the dynamic-programming screens look like pixel by pixel, where the
// screen text cannot tell: keys that change nothing must leave every pixel as
// it was, and the demonstration must not leave marks of one screen on the next.
#include <gtest/gtest.h>
#include <png.h>

#include <set>

#include "dp/dp_e2e_support.h"
#include "support/e2e.h"

namespace {

// The screenshot of a run, one bool per pixel: lit (white) or not.
struct Shot {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Lit(unsigned x, unsigned y) const {
    size_t at = 3 * (static_cast<size_t>(y) * width + x);
    return rgb[at] == 0xFF && rgb[at + 1] == 0xFF && rgb[at + 2] == 0xFF;
  }
};

Shot Screenshot(const std::string& keys, RunResult* result = nullptr) {
  RunOptions options;
  options.screenshot = true;
  RunResult r = RunMeridan(keys, options);
  Shot shot;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (r.dir + "/screen.png").c_str())) return shot;
  image.format = PNG_FORMAT_RGB;
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) return Shot{};
  shot.width = image.width;
  shot.height = image.height;
  if (result) *result = r;
  return shot;
}

// The first pixel where two shots differ, as "x,y", or "" when none does.
std::string FirstDifference(const Shot& a, const Shot& b) {
  if (a.width != b.width || a.height != b.height) return "size";
  for (unsigned y = 0; y < a.height; ++y)
    for (unsigned x = 0; x < a.width; ++x)
      if (a.Lit(x, y) != b.Lit(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

const std::string EntryToRecursion = "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}";
const std::string LastStage = "0{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}6{ENTER}2{ENTER}";

// A key that leaves the position alone must not touch the screen: no frame of
// a field that was closed on an earlier screen may be erased over its texts.
TEST(DpPixels, KeysThatChangeNothingLeaveEveryPixel) {
  struct Case {
    const char* where;
    std::string keys, idle;
  } cases[] = {
      // "Value:" stands where the last constant's field was.
      {"additive or multiplicative", EntryToRecursion, "x"},
      // A full repaint shows what incremental painting should have left.
      {"maximum or minimum", EntryToRecursion + "1", "{F4}"},
      // The stage-2 table has an entry where the field of the last range was;
      // moving the selection away and back must give the same screen.
      {"choosing entries after the ranges", EntryToRecursion + "11" + LastStage + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}",
       "{RIGHT}{LEFT}"},
      {"summary", EntryToRecursion + "11" + LastStage + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}{TAB}", "{F4}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Shot before = Screenshot(c.keys);
    Shot after = Screenshot(c.keys + c.idle);
    ASSERT_GT(before.width, 0u);
    EXPECT_EQ(FirstDifference(before, after), "");
  }
}

// A raised index is drawn three pixels above its row, so it reaches into the
// row above. When the screen after it keeps that row and clears from the
// index's row down, no part of the index may be left behind: the pixels just
// above the first cleared row belong only to raised indices of the new screen.
TEST(DpPixels, DemonstrationScreensLeaveNoMarksOnTheNext) {
  struct Kept {
    int screen;    // the screen shown
    int firstRow;  // the first row the screen before it cleared
  } kept[] = {{4, 23}, {7, 16}, {9, 16}, {12, 17}, {13, 8}, {13, 16}, {16, 17}, {17, 8}, {17, 16}};
  const int rowHeight = 19;  // VGA
  for (const Kept& k : kept) {
    std::string keys = "{F6}1";
    for (int i = 1; i < k.screen; ++i) keys += "{ENTER}";
    RunResult r;
    Shot shot = Screenshot(keys, &r);
    ASSERT_GT(shot.width, 0u);
    unsigned top = static_cast<unsigned>(rowHeight * k.firstRow - rowHeight + 2);  // CellY of the row
    std::set<int> columns;
    for (unsigned y = top - 3; y < top; ++y)
      for (unsigned x = 1; x < shot.width; ++x)
        if (shot.Lit(x, y)) columns.insert(static_cast<int>(x + 7) / 8);  // the cell whose pixels hold x
    for (int column : columns)
      EXPECT_EQ(r.Row(k.firstRow)[column - 1], '*') << "screen " << k.screen << ": a mark above row " << k.firstRow
                                                    << " in column " << column;
  }
}

}  // namespace
