// What the dynamic-programming screens look like pixel by pixel, where the
// screen text cannot tell: the demonstration must not leave marks of one
// screen on the next.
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
