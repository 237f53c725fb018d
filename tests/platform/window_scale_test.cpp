// The window's zoom: the largest whole number that fits the display's usable
// area with the window's frame, or the one asked for when it fits; where the
// picture stands in a window and in full screen; and the sharp scaling of
// full screen, whose strokes keep their width at any zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sharp_scale.h"
#include "platform/window_scale.h"

namespace {

TEST(WindowScale, TheLargestThatFitsOrTheRequestedOneShrunk) {
  struct Case {
    int requested, width, height, usableWidth, usableHeight, scale;
  };
  const Case cases[] = {
      {0, 640, 480, 1366, 740, 1},    // a laptop: 1280x960 would hide the function-key bar
      {0, 640, 480, 1920, 1050, 2},   // full HD with a panel
      {0, 640, 480, 3840, 2120, 4},   // 4K
      {0, 640, 400, 1920, 1050, 2},   // CGA, every line shown twice
      {0, 720, 348, 1366, 740, 1},    // Hercules on the laptop: 1440 columns are too wide
      {0, 720, 348, 1920, 1050, 2},
      {3, 640, 480, 1366, 768, 1},    // asked for too much: shrunk
      {3, 640, 480, 1920, 1050, 2},
      {1, 640, 480, 3840, 2120, 1},   // asked for less than fits: kept
      {2, 640, 480, 3840, 2120, 2},
      {0, 640, 480, 600, 400, 1},     // a display smaller than the picture: still 1
      {5, 640, 480, 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseWindowScale(c.requested, c.width, c.height, c.usableWidth, c.usableHeight), c.scale)
        << c.requested << " " << c.width << "x" << c.height << " on " << c.usableWidth << "x" << c.usableHeight;
}

TEST(WindowScale, TheWindowTakesAWholeZoomAndFullScreenFillsTheHeight) {
  struct Case {
    int width, height, outputWidth, outputHeight;
    bool fill;
    int x, y, w, h;
  };
  const Case cases[] = {
      {640, 480, 1366, 768, true, 171, 0, 1024, 768},    // a laptop's full screen: 1.6
      {640, 480, 1920, 1080, true, 240, 0, 1440, 1080},  // full HD: 2.25
      {640, 400, 1366, 768, true, 69, 0, 1228, 768},     // CGA, every line twice
      {720, 348, 1366, 768, true, 0, 54, 1366, 660},     // Hercules is wider: it fills the width
      {640, 480, 1280, 960, true, 0, 0, 1280, 960},      // a whole zoom stays whole
      {640, 480, 1366, 768, false, 363, 144, 640, 480},  // a window on a laptop: 1
      {640, 480, 1400, 1000, false, 60, 20, 1280, 960},  // a window: whole zoom, letterboxed
      {640, 480, 600, 400, false, -20, -40, 640, 480},   // never below 1
  };
  for (const Case& c : cases) {
    PictureRect r = PlacePicture(c.width, c.height, c.outputWidth, c.outputHeight, c.fill);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}), (std::vector<int>{c.x, c.y, c.w, c.h}))
        << c.width << "x" << c.height << " on " << c.outputWidth << "x" << c.outputHeight << (c.fill ? " full" : "");
  }
  // A click goes back to the framebuffer pixel under it.
  PictureRect full = PlacePicture(640, 480, 1366, 768, true);
  int px = 0, py = 0;
  EXPECT_TRUE(PicturePixelAt(full, 640, 480, 1, 171, 0, px, py));
  EXPECT_EQ(px, 0);
  EXPECT_TRUE(PicturePixelAt(full, 640, 480, 1, 1194, 767, px, py));
  EXPECT_EQ(px, 639);
  EXPECT_EQ(py, 479);
  EXPECT_FALSE(PicturePixelAt(full, 640, 480, 1, 170, 10, px, py));
  PictureRect cga = PlacePicture(640, 400, 1366, 768, true);
  EXPECT_TRUE(PicturePixelAt(cga, 640, 200, 2, 69 + 614, 767, px, py));
  EXPECT_EQ(py, 199);
}

// A stroke one pixel wide, at every column: scaled by 1.6 it shows as 1.6
// pixels of ink wherever it stands (nearest-pixel scaling shows it one or two
// pixels wide), and nothing of it is lost; at a whole zoom every pixel is a
// square of its own colour.
TEST(SharpScale, AStrokeKeepsItsWidthAtAnyZoomAndWholeZoomsStaySquare) {
  constexpr int Width = 64;
  for (int output : {102, 83, 160, 50}) {
    const double zoom = double(output) / Width;
    for (int column = 0; column < Width; ++column) {
      std::vector<uint32_t> line(Width, 0);
      line[column] = 0xFFFFFF;
      std::vector<uint32_t> out;
      SharpScale(line, Width, 1, 1, output, 1, out);
      double ink = 0;
      int peak = 0;
      for (uint32_t p : out) {
        ink += (p & 0xFF) / 255.0;
        peak = std::max<int>(peak, p & 0xFF);
      }
      EXPECT_NEAR(ink, zoom, 0.51) << "column " << column << " at " << output;
      // The nearest output pixel lies at most half a spacing from the stroke.
      EXPECT_GE(peak, 255 * (1 - 0.5 / zoom) - 2) << "column " << column << " at " << output;
    }
  }
  std::vector<uint32_t> picture = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  std::vector<uint32_t> out;
  SharpScale(picture, 2, 2, 1, 6, 6, out);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out[y * 6 + x], picture[(y / 3) * 2 + x / 3]) << x << "," << y;
}

}  // namespace
