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

// ---- Where the picture stands ----

// The picture's place in an output of outputWidth x outputHeight pixels,
// centred: in a window the largest whole-number zoom that fits (every pixel a
// square), in full screen the largest zoom that fits, whole or not, so the
// picture fills the display's height (or its width, for a narrow one).
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline PictureRect PlacePicture(int width, int height, int outputWidth, int outputHeight, bool fill) {
  PictureRect r;
  if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0) return r;
  if (fill) {
    // The smaller of the two zooms, compared without rounding.
    if (static_cast<long long>(outputWidth) * height <= static_cast<long long>(outputHeight) * width) {
      r.width = outputWidth;
      r.height = static_cast<int>(static_cast<long long>(height) * outputWidth / width);
    } else {
      r.height = outputHeight;
      r.width = static_cast<int>(static_cast<long long>(width) * outputHeight / height);
    }
  } else {
    int zoom = outputWidth / width < outputHeight / height ? outputWidth / width : outputHeight / height;
    if (zoom < 1) zoom = 1;
    r.width = width * zoom;
    r.height = height * zoom;
  }
  r.x = (outputWidth - r.width) / 2;
  r.y = (outputHeight - r.height) / 2;
  return r;
}

// The framebuffer pixel under output pixel (x, y), the picture standing at r
// and its lines shown lineRepeat times; false off the picture.
inline bool PicturePixelAt(const PictureRect& r, int width, int height, int lineRepeat, int x, int y, int& px,
                           int& py) {
  if (r.width <= 0 || r.height <= 0 || x < r.x || y < r.y || x >= r.x + r.width || y >= r.y + r.height) return false;
  px = static_cast<int>(static_cast<long long>(x - r.x) * width / r.width);
  py = static_cast<int>(static_cast<long long>(y - r.y) * height * lineRepeat / r.height) / lineRepeat;
  return true;
}
