// Faults found by fuzzing, kept fixed: the graphics layer.
#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace {

// Drawing before InitGraph wrote through an empty framebuffer. CTest runs
// each test in a process of its own, so nothing has started graphics here.
TEST(RegressionGraphics, DrawingBeforeTheScreenStartsStaysInsideTheFramebuffer) {
  Line(0, 0, GetMaxX(), GetMaxY());
  SetFillStyle(CrossHatchFill, 15);
  Bar(0, 0, GetMaxX(), GetMaxY());
  OutTextXY(0, 0, "text");
  EXPECT_EQ(Framebuffer().size(), static_cast<size_t>(ScreenWidth()) * ScreenHeight());
}

}  // namespace
