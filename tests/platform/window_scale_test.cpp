// The window's zoom: the largest whole number that fits the display's usable
// area with the window's frame, or the one asked for when it fits.
#include <gtest/gtest.h>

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

}  // namespace
