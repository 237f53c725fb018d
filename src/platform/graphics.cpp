// The BGI-like graphics layer: a framebuffer of EGA palette indices, the
// drawing state (colours, fill, line and text styles) and the rasterisers.
// The backends only read the framebuffer (Framebuffer, ShownRgb); nothing here
// knows about windows, cells or files.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/fonts.h"

namespace {

// ---- State ----

// Set by SetRequestedAdapter (the command line); read by the start-up.
Adapter requestedAdapter = Adapter::Vga;

// The screen: set by InitGraph, kept after CloseGraph so that a last
// screenshot can still be taken. Sized for the default screen from the start,
// so that drawing before InitGraph stays inside it.
std::vector<uint8_t> framebuffer(640 * 480, 0);
int screenWidth = 640;
int screenHeight = 480;
Adapter adapter = Adapter::Vga;
bool active = false;
int graphResult = GrOk;
std::string failureReason;  // the backend's words for the last failed start

// Drawing state: reset to the defaults by InitGraph.
int drawColor = 15;
int backgroundColor = 0;
FillPattern fillPattern = EmptyFill;
int fillColor = 15;
LinePattern linePattern = SolidLine;
TextFont textFont = DefaultFont;
int textMagnification = 1;

constexpr int MaxColor = 15;
constexpr uint16_t DottedPattern = 0xCCCC;  // two pixels on, two off

// The diagonal cross-hatch, one byte per pixel row, leftmost pixel in bit 7,
// tiled from the screen's origin.
constexpr uint8_t CrossHatch[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

constexpr uint32_t EgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Coordinates this far off the screen are still drawn pixel by pixel with
// clipping; lines reaching further are cut to the screen first.
constexpr int DirectLineLimit = 32768;

int ClampColor(int color) { return std::clamp(color, 0, MaxColor); }

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < screenWidth && y < screenHeight; }

void Plot(int x, int y, int color) {
  if (OnScreen(x, y)) framebuffer[static_cast<size_t>(y) * screenWidth + x] = static_cast<uint8_t>(color);
}

// The fill colour of one pixel: pattern bits in the fill colour, the rest in
// colour 0 (fills are opaque, as in the classic interface).
int FillColorAt(int x, int y) {
  if (fillPattern == EmptyFill) return 0;
  return (CrossHatch[y & 7] >> (7 - (x & 7))) & 1 ? fillColor : 0;
}

void FillSpan(int y, int x1, int x2) {
  if (y < 0 || y >= screenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, screenWidth - 1);
  if (x1 > x2) return;
  uint8_t* row = &framebuffer[static_cast<size_t>(y) * screenWidth];
  // Erasing is most of the filling the program does: one memset per row.
  if (fillPattern == EmptyFill) {
    std::memset(row + x1, 0, static_cast<size_t>(x2 - x1 + 1));
    return;
  }
  for (int x = x1; x <= x2; ++x) row[x] = static_cast<uint8_t>(FillColorAt(x, y));
}

// ---- Lines ----

// Bresenham from (x1, y1) to (x2, y2), both ends included; the line pattern
// starts afresh with every line.
void RasterLine(int x1, int y1, int x2, int y2, LinePattern pattern, int color) {
  long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  int x = x1, y = y1;
  for (unsigned step = 0;; ++step) {
    bool on = pattern == SolidLine || ((DottedPattern >> (15 - (step & 15))) & 1);
    if (on) Plot(x, y, color);
    if (x == x2 && y == y2) break;
    long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Cuts a far-reaching line to the screen (Liang-Barsky); false when nothing
// of it lies on the screen.
bool ClipToScreen(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0.0, t1 = 1.0;
  double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, screenWidth - 1 - x1, y1, screenHeight - 1 - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

void DrawLine(int x1, int y1, int x2, int y2, LinePattern pattern, int color) {
  auto far = [](int v) { return v < -DirectLineLimit || v > DirectLineLimit; };
  if (far(x1) || far(y1) || far(x2) || far(y2)) {
    double a = x1, b = y1, c = x2, d = y2;
    if (!ClipToScreen(a, b, c, d)) return;
    RasterLine(static_cast<int>(std::lround(a)), static_cast<int>(std::lround(b)),
               static_cast<int>(std::lround(c)), static_cast<int>(std::lround(d)), pattern, color);
    return;
  }
  RasterLine(x1, y1, x2, y2, pattern, color);
}

// ---- Text ----

// The byte mask of a glyph row: byte i (in memory order) is 0xFF where bit
// 7 - i is set, so the leftmost pixel is the first byte.
uint64_t GlyphRowMask(uint8_t bits) {
  static const auto table = [] {
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) bytes[i] = ((b >> (7 - i)) & 1) ? 0xFF : 0x00;
      std::memcpy(&t[b], bytes, 8);
    }
    return t;
  }();
  return table[bits];
}

void DrawBitmapText(int x, int y, const std::string& text) {
  for (unsigned char ch : text) {
    if (ch >= FontFirstChar && ch <= FontLastChar) {
      const uint8_t* glyph = font8x8[ch - FontFirstChar];
      bool inside = x >= 0 && y >= 0 && x + 7 < screenWidth && y + 7 < screenHeight;
      for (int row = 0; row < 8; ++row) {
        uint8_t bits = glyph[row];
        if (bits == 0) continue;
        if (inside) {
          // All eight pixels of a glyph row at once: a byte mask of the set bits.
          uint8_t* out = &framebuffer[static_cast<size_t>(y + row) * screenWidth + x];
          uint64_t mask = GlyphRowMask(bits);
          uint64_t colour = 0x0101010101010101ULL * static_cast<uint8_t>(drawColor);
          uint64_t pixels;
          std::memcpy(&pixels, out, 8);
          pixels = (pixels & ~mask) | (colour & mask);
          std::memcpy(out, &pixels, 8);
        } else {
          for (int col = 0; col < 8; ++col)
            if ((bits >> (7 - col)) & 1) Plot(x + col, y + row, drawColor);
        }
      }
    }
    x += 8;
    if (x > screenWidth + 8) break;
  }
}

// The stroked font's scale in pixels per font unit. The width grows with the
// magnification alone; the height also follows the screen height, so that the
// welcome banner (magnification 4) is about three text rows tall on every
// adapter: its glyph box, 21 units of capitals and 7 of descenders, is 56
// pixels at 480 lines, and "Welcome to MERIDAN" ends clear of column 70.
double SansScaleX() { return 0.325 * textMagnification; }
double SansScaleY() { return 0.5 * textMagnification * screenHeight / 480.0; }

int SansAdvance(unsigned char ch) {
  if (ch < FontFirstChar || ch > FontLastChar) return 0;
  const StrokeGlyph& g = sansGlyphs[ch - FontFirstChar];
  return g.right - g.left;
}

int SansTextWidth(const std::string& text) {
  long units = 0;
  for (unsigned char ch : text) units += SansAdvance(ch);
  return static_cast<int>(std::lround(units * SansScaleX()));
}

// From magnification 3 on the pen is two pixels square, so a large banner
// reads as solid type instead of hairlines.
void DrawSansText(int x, int y, const std::string& text) {
  const double sx = SansScaleX(), sy = SansScaleY();
  const bool heavy = textMagnification >= 3;
  long penUnits = 0;  // left edge of the current glyph, in font units from x
  for (unsigned char ch : text) {
    if (ch < FontFirstChar || ch > FontLastChar) continue;
    const StrokeGlyph& g = sansGlyphs[ch - FontFirstChar];
    bool havePrevious = false;
    int px = 0, py = 0;
    for (int i = 0; i < g.pointCount; ++i) {
      const StrokePoint& p = sansPoints[g.firstPoint + i];
      if (p.x == StrokePenUp) {
        havePrevious = false;
        continue;
      }
      int qx = x + static_cast<int>(std::lround((penUnits + p.x - g.left) * sx));
      int qy = y + static_cast<int>(std::lround((p.y - SansCapTop) * sy));
      if (havePrevious) {
        DrawLine(px, py, qx, qy, SolidLine, drawColor);
        if (heavy) {
          DrawLine(px + 1, py, qx + 1, qy, SolidLine, drawColor);
          DrawLine(px, py + 1, qx, qy + 1, SolidLine, drawColor);
          DrawLine(px + 1, py + 1, qx + 1, qy + 1, SolidLine, drawColor);
        }
      }
      px = qx;
      py = qy;
      havePrevious = true;
    }
    penUnits += g.right - g.left;
    if (x + penUnits * sx > screenWidth + 64) break;
  }
}

}  // namespace

// ---- Start and stop ----

void SetRequestedAdapter(Adapter a) { requestedAdapter = a; }
Adapter RequestedAdapter() { return requestedAdapter; }

int InitGraph(Adapter a) {
  if (active) CloseGraph();
  adapter = a;
  screenWidth = a == Adapter::Herc ? 720 : 640;
  switch (a) {
    case Adapter::Vga: screenHeight = 480; break;
    case Adapter::Ega: screenHeight = 350; break;
    case Adapter::Herc: screenHeight = 348; break;
    case Adapter::Cga: screenHeight = 200; break;
  }
  framebuffer.assign(static_cast<size_t>(screenWidth) * screenHeight, 0);
  drawColor = MaxColor;
  backgroundColor = 0;
  fillPattern = EmptyFill;
  fillColor = MaxColor;
  linePattern = SolidLine;
  textFont = DefaultFont;
  textMagnification = 1;
  failureReason.clear();

  const Backend& backend = CurrentBackend();
  if (!backend.init) {
    graphResult = GrInitFailed;
    return graphResult;
  }
  if (!backend.init(screenWidth, screenHeight, failureReason)) {
    graphResult = GrNotDetected;
    return graphResult;
  }
  active = true;
  graphResult = GrOk;
  return graphResult;
}

int GraphResult() { return graphResult; }

std::string GraphErrorMessage(int code) {
  std::string text;
  switch (code) {
    case 0: text = "No error"; break;
    case -1: text = "(BGI) graphics not installed"; break;
    case -2: text = "Graphics hardware not detected"; break;
    case -3: text = "Device driver file not found"; break;
    case -4: text = "Invalid device driver file"; break;
    case -5: text = "Not enough memory to load driver"; break;
    case -6: text = "Out of memory in scan fill"; break;
    case -7: text = "Out of memory in flood fill"; break;
    case -8: text = "Font file not found"; break;
    case -9: text = "Not enough memory to load font"; break;
    case -10: text = "Invalid graphics mode for selected driver"; break;
    case -11: text = "Graphics error"; break;
    case -12: text = "Graphics I/O error"; break;
    case -13: text = "Invalid font file"; break;
    case -14: text = "Invalid font number"; break;
    case -18: text = "Invalid File Version Number"; break;
    default: text = "Graphics error (" + std::to_string(code) + ")"; break;
  }
  if (code == graphResult && code != GrOk && !failureReason.empty()) text += " (" + failureReason + ")";
  return text;
}

void CloseGraph() {
  if (!active) return;
  active = false;
  const Backend& backend = CurrentBackend();
  if (backend.shutdown) backend.shutdown();
}

bool GraphActive() { return active; }
Adapter CurrentAdapter() { return adapter; }

int GetMaxX() { return screenWidth - 1; }
int GetMaxY() { return screenHeight - 1; }
int GetMaxColor() { return MaxColor; }
int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

// ---- Colours and styles ----

void SetColor(int color) { drawColor = ClampColor(color); }
int GetColor() { return drawColor; }
void SetBkColor(int color) { backgroundColor = ClampColor(color); }
int GetBkColor() { return backgroundColor; }

void SetFillStyle(FillPattern pattern, int color) {
  fillPattern = pattern == CrossHatchFill ? CrossHatchFill : EmptyFill;
  fillColor = ClampColor(color);
}

void SetLineStyle(LinePattern pattern) { linePattern = pattern == DottedLine ? DottedLine : SolidLine; }

void SetTextStyle(TextFont font, int magnification) {
  textFont = font == SansSerifFont ? SansSerifFont : DefaultFont;
  textMagnification = std::clamp(magnification, 1, 10);
}

TextFont GetTextFont() { return textFont; }

// ---- Drawing ----

void PutPixel(int x, int y, int color) { Plot(x, y, ClampColor(color)); }

int GetPixel(int x, int y) {
  return OnScreen(x, y) ? framebuffer[static_cast<size_t>(y) * screenWidth + x] : 0;
}

void Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2, linePattern, drawColor); }

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, screenHeight - 1);
  for (int y = y1; y <= y2; ++y) FillSpan(y, x1, x2);
}

// Midpoint circle in the drawing colour; like the classic interface it is
// always drawn solid.
void Circle(int cx, int cy, int radius) {
  if (radius < 0 || radius > DirectLineLimit) return;
  if (std::abs(cx) > DirectLineLimit || std::abs(cy) > DirectLineLimit) return;
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    const int px[8] = {cx + x, cx - x, cx + x, cx - x, cx + y, cx - y, cx + y, cx - y};
    const int py[8] = {cy + y, cy + y, cy - y, cy - y, cy + x, cy + x, cy - x, cy - x};
    for (int i = 0; i < 8; ++i) Plot(px[i], py[i], drawColor);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Scanline fill: on each pixel row the crossings with the edges (each edge
// taken over the half-open range of its rows) are paired from the left, and
// the pixels whose centres lie between a pair are filled. Then the outline
// is drawn in the drawing colour and line style.
void FillPoly(const std::vector<GraphPoint>& points) {
  const size_t n = points.size();
  if (n == 0) return;
  if (n >= 3) {
    long top = points[0].y, bottom = points[0].y;
    for (const GraphPoint& p : points) {
      top = std::min<long>(top, p.y);
      bottom = std::max<long>(bottom, p.y);
    }
    top = std::max<long>(top, 0);
    bottom = std::min<long>(bottom, screenHeight - 1);
    std::vector<double> crossings;
    for (long y = top; y <= bottom; ++y) {
      crossings.clear();
      for (size_t i = 0; i < n; ++i) {
        const GraphPoint& a = points[i];
        const GraphPoint& b = points[(i + 1) % n];
        if (a.y == b.y) continue;
        long lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (y < lo || y >= hi) continue;
        double t = (static_cast<double>(y) - a.y) / (static_cast<double>(b.y) - a.y);
        crossings.push_back(a.x + t * (static_cast<double>(b.x) - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        double from = std::max(std::ceil(crossings[k]), -1.0);
        double to = std::min(std::floor(crossings[k + 1]), static_cast<double>(screenWidth));
        if (from <= to) FillSpan(static_cast<int>(y), static_cast<int>(from), static_cast<int>(to));
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const GraphPoint& a = points[i];
    const GraphPoint& b = points[(i + 1) % n];
    Line(a.x, a.y, b.x, b.y);
    if (n == 2) break;
  }
}

void OutTextXY(int x, int y, const std::string& text) {
  if (std::abs(x) > DirectLineLimit || std::abs(y) > DirectLineLimit) return;
  if (textFont == SansSerifFont) DrawSansText(x, y, text);
  else DrawBitmapText(x, y, text);
}

int TextWidth(const std::string& text) {
  if (textFont == SansSerifFont) return SansTextWidth(text);
  return static_cast<int>(std::min<size_t>(text.size(), 1u << 20)) * 8;
}

uint8_t FontGlyphRow(unsigned char ch, int row) {
  if (ch < FontFirstChar || ch > FontLastChar || row < 0 || row > 7) return 0;
  return font8x8[ch - FontFirstChar][row];
}

// ---- The framebuffer as shown ----

const std::vector<uint8_t>& Framebuffer() { return framebuffer; }

void TakeGraphicsSnapshot(GraphicsSnapshot& s) {
  s.framebuffer.assign(framebuffer.begin(), framebuffer.end());
  s.drawColor = drawColor;
  s.backgroundColor = backgroundColor;
  s.fillColor = fillColor;
  s.textMagnification = textMagnification;
  s.fillPattern = fillPattern;
  s.linePattern = linePattern;
  s.textFont = textFont;
}

void RestoreGraphicsSnapshot(const GraphicsSnapshot& s) {
  if (s.framebuffer.size() == framebuffer.size()) std::copy(s.framebuffer.begin(), s.framebuffer.end(), framebuffer.begin());
  drawColor = s.drawColor;
  backgroundColor = s.backgroundColor;
  fillColor = s.fillColor;
  textMagnification = s.textMagnification;
  fillPattern = s.fillPattern;
  linePattern = s.linePattern;
  textFont = s.textFont;
}

uint32_t PaletteRgb(int index) { return EgaPalette[index & 15]; }

uint32_t ShownRgb(uint8_t index) {
  index &= 15;
  return index == 0 ? EgaPalette[backgroundColor] : EgaPalette[index];
}

// The outline of an axis-parallel ellipse (midpoint algorithm, both regions).
void Ellipse(int cx, int cy, int xRadius, int yRadius) {
  if (xRadius < 0 || yRadius < 0 || xRadius > DirectLineLimit || yRadius > DirectLineLimit) return;
  if (std::abs(cx) > DirectLineLimit || std::abs(cy) > DirectLineLimit) return;
  auto plot4 = [&](long x, long y) {
    Plot(static_cast<int>(cx + x), static_cast<int>(cy + y), drawColor);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy + y), drawColor);
    Plot(static_cast<int>(cx + x), static_cast<int>(cy - y), drawColor);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy - y), drawColor);
  };
  const long a2 = static_cast<long>(xRadius) * xRadius, b2 = static_cast<long>(yRadius) * yRadius;
  long x = 0, y = yRadius;
  long dx = 0, dy = 2 * a2 * y;
  long d1 = b2 - a2 * yRadius + a2 / 4;
  while (dx < dy) {
    plot4(x, y);
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += dx + b2;
    } else {
      --y;
      dy -= 2 * a2;
      d1 += dx - dy + b2;
    }
  }
  long d2 = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += a2 - dy;
    } else {
      ++x;
      dx += 2 * b2;
      d2 += dx - dy + a2;
    }
  }
}
