// The zoom of the window: whole numbers only, so every framebuffer pixel is a
// square of screen pixels. Shared by the window backend and its tests.
#pragma once

// The title bar and frame the window manager adds around the picture.
constexpr int WindowFrameAllowance = 40;

// The largest zoom at which a picture of width x height, with the window's
// frame, fits an area of usableWidth x usableHeight; at least 1. A requested
// zoom (above 0) is kept when it fits and shrunk to that largest one when it
// does not; 0 asks for the largest.
inline int ChooseWindowScale(int requested, int width, int height, int usableWidth, int usableHeight) {
  int fits = 1;
  if (width > 0 && height > 0) {
    while ((fits + 1) * width <= usableWidth && (fits + 1) * height + WindowFrameAllowance <= usableHeight) ++fits;
  }
  if (requested <= 0) return fits;
  return requested < fits ? requested : fits;
}
