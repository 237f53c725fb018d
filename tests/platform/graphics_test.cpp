/*
 * Draws on the headless backend and reads the screen back pixel by pixel to check lines, bars,
 * polygons, circles and text, along with adapter sizes, colours, a failed start and PNG
 * screenshots. The fixture opens a VGA screen of 640 by 480 before each test and closes it
 * afterwards. Colour, line style, fill style and font are state shared by the drawing calls, so
 * tests set them before drawing. Several tests call InitGraph again midway to get an empty screen.
 * Pixels hold colour numbers, and the RGB value shown for a number is looked up separately.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "support/e2e.h"

namespace {

class Graphics : public ::testing::Test {
 protected:
  // The backend has to be chosen first, since InitGraph starts whichever one is in use.
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
  }
  void TearDown() override { CloseGraph(); }

  // Pixels of the given colour inside the box (both corners included).
  static int Count(int color, int x1, int y1, int x2, int y2) {
    // The corners must come in ascending order: with x1 above x2 or y1 above y2 the loops do not
    // run and the count is 0.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == color;
    return n;
  }
  static int CountAll(int color) { return Count(color, 0, 0, GetMaxX(), GetMaxY()); }
};

TEST_F(Graphics, AdaptersGiveTheirScreenSizes) {
  struct Case {
    Adapter adapter;
    int width, height;
  };
  for (Case c : {Case{Adapter::Vga, 640, 480}, Case{Adapter::Ega, 640, 350}, Case{Adapter::Herc, 720, 348},
                 Case{Adapter::Cga, 640, 200}}) {
    ASSERT_EQ(InitGraph(c.adapter), GrOk);
    EXPECT_EQ(ScreenWidth(), c.width);
    EXPECT_EQ(GetMaxY(), c.height - 1);
    // The framebuffer holds one byte per pixel without padding, 640 * 480 = 307200 for VGA. Other
    // tests rely on this when they index it with y * 640 + x.
    EXPECT_EQ(Framebuffer().size(), static_cast<size_t>(c.width) * c.height);
    EXPECT_EQ(CurrentAdapter(), c.adapter);
    EXPECT_EQ(GetMaxColor(), 15);
  }
}

TEST_F(Graphics, LinesIncludeBothEndsInEveryDirection) {
  SetColor(14);
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  // A line has one pixel per step along its longer axis, plus one for the start. From (90, 70) to
  // (80, 90) it spans 10 by 20, which makes 21 pixels.
  const Case cases[] = {{10, 10, 20, 10, 11}, {20, 30, 10, 30, 11}, {5, 40, 5, 60, 21},
                        {50, 50, 60, 55, 11}, {90, 70, 80, 90, 21}, {100, 100, 100, 100, 1}};
  for (const Case& c : cases) {
    // A new start empties the screen, so CountAll sees the pixels of this line alone.
    InitGraph(Adapter::Vga);
    SetColor(14);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(GetPixel(c.x1, c.y1), 14) << c.x1 << "," << c.y1;
    EXPECT_EQ(GetPixel(c.x2, c.y2), 14) << c.x2 << "," << c.y2;
    EXPECT_EQ(CountAll(14), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(Graphics, LinesAreClippedToTheScreen) {
  SetColor(15);
  Line(-100, 5, 1000, 5);
  EXPECT_EQ(Count(15, 0, 5, 639, 5), 640);
  // The ends lie 4000000000 apart on each axis, more than a 32-bit int can hold, and far too many
  // steps to walk one by one.
  Line(-2000000000, -2000000000, 2000000000, 2000000000);  // must end, and draw the diagonal
  EXPECT_EQ(GetPixel(200, 200), 15);
  EXPECT_EQ(GetPixel(479, 479), 15);
}

TEST_F(Graphics, DottedLinesRepeatTwoOnTwoOffFromTheirStart) {
  SetColor(15);
  SetLineStyle(DottedLine);
  Line(100, 10, 115, 10);
  std::string seen;
  for (int x = 100; x <= 115; ++x) seen += GetPixel(x, 10) == 15 ? '#' : '.';
  EXPECT_EQ(seen, "##..##..##..##..");
  Line(300, 20, 300, 27);  // vertical lines use the pattern too, starting afresh
  std::string down;
  for (int y = 20; y <= 27; ++y) down += GetPixel(300, y) == 15 ? '#' : '.';
  EXPECT_EQ(down, "##..##..");
  // The line style stays set until it is changed, so solid lines have to be asked for again.
  SetLineStyle(SolidLine);
  Line(100, 40, 115, 40);
  EXPECT_EQ(Count(15, 100, 40, 115, 40), 16);
}

TEST_F(Graphics, BarFillsItsBoxInclusiveAndNothingElse) {
  SetFillStyle(CrossHatchFill, 15);
  Bar(0, 0, 639, 479);
  // A copy, so that it keeps the hatched screen whatever is drawn later.
  const std::vector<uint8_t> before = Framebuffer();
  SetFillStyle(EmptyFill, 15);  // empty fill is colour 0 whatever the fill colour
  Bar(30, 20, 10, 5);           // corners in any order
  const std::vector<uint8_t>& after = Framebuffer();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // The corners (30, 20) and (10, 5) are sorted into x from 10 to 30 and y from 5 to 20, with
      // the edges included: 21 by 16 pixels.
      bool inside = x >= 10 && x <= 30 && y >= 5 && y <= 20;
      size_t i = static_cast<size_t>(y) * 640 + x;
      ASSERT_EQ(after[i], inside ? 0 : before[i]) << x << "," << y;
    }
  Bar(-50, 470, 5000, 90000);  // clipped, not a crash
  // Of the huge box only rows 470 to 479 are on the screen, which is 10 rows of 640 pixels, still
  // in the empty fill.
  EXPECT_EQ(Count(0, 0, 470, 639, 479), 640 * 10);
}

TEST_F(Graphics, CrossHatchIsTheDiagonalGridAnchoredToTheScreen) {
  SetFillStyle(CrossHatchFill, 14);
  Bar(0, 0, 15, 7);
  const char* rows[8] = {"#......##......#", ".#....#..#....#.", "..#..#....#..#..", "...##......##...",
                         "...##......##...", "..#..#....#..#..", ".#....#..#....#.", "#......##......#"};
  for (int y = 0; y < 8; ++y) {
    std::string seen;
    // A pixel of a third colour becomes '?', which matches no row, so stray colours fail the
    // comparison too.
    for (int x = 0; x < 16; ++x) seen += GetPixel(x, y) == 14 ? '#' : GetPixel(x, y) == 0 ? '.' : '?';
    EXPECT_EQ(seen, rows[y]) << "row " << y;
  }
}

TEST_F(Graphics, ColourZeroShowsTheBackgroundColour) {
  SetColor(4);
  PutPixel(1, 1, 4);
  EXPECT_EQ(ShownRgb(0), 0x000000u);
  SetBkColor(1);
  EXPECT_EQ(GetBkColor(), 1);
  EXPECT_EQ(ShownRgb(0), 0x0000AAu);  // erased pixels show blue
  // Numbers 0 and 1 now look the same on the screen, though the pixels still hold different
  // numbers.
  EXPECT_EQ(ShownRgb(1), 0x0000AAu);
  EXPECT_EQ(ShownRgb(static_cast<uint8_t>(GetPixel(1, 1))), 0xAA0000u);
  EXPECT_EQ(ShownRgb(15), 0xFFFFFFu);
  // The background colour changes only what ShownRgb gives for 0; the palette entry itself stays
  // black.
  EXPECT_EQ(PaletteRgb(0), 0x000000u);
  // Colour 6 is the brown of the standard 16-colour palette, with its green halved from AA to 55.
  EXPECT_EQ(PaletteRgb(6), 0xAA5500u);
  EXPECT_EQ(PaletteRgb(14), 0xFFFF55u);
  // a new start shows black again
  InitGraph(Adapter::Vga);
  EXPECT_EQ(ShownRgb(0), 0x000000u);
}

TEST_F(Graphics, FillPolyHatchesTheInsideAndOutlinesInTheDrawingColour) {
  // Outline and hatch get different colours so that the checks can tell them apart.
  SetColor(15);
  SetFillStyle(CrossHatchFill, 14);
  // A right triangle with its right angle at (100, 200).
  FillPoly({{100, 100}, {100, 200}, {200, 200}});
  // outline in white along the three sides
  for (int i = 0; i <= 100; i += 10) {
    EXPECT_EQ(GetPixel(100, 100 + i), 15);
    EXPECT_EQ(GetPixel(100 + i, 200), 15);
    // This is the side from the last point back to the first. The list does not repeat the first
    // point, so FillPoly has to close the figure itself.
    EXPECT_EQ(GetPixel(100 + i, 100 + i), 15);
  }
  // inside: the hatch, in fill colour where the pattern is set and colour 0 elsewhere
  int hatched = 0, other = 0;
  // The loops keep about 5 pixels away from the sides, so no outline pixel is counted as part of
  // the hatch.
  for (int y = 120; y < 195; ++y)
    for (int x = 105; x < 100 + (y - 100) - 5; ++x) {
      static const int hatch[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
      // The top bit is the leftmost pixel, and the pattern follows screen coordinates, not the
      // triangle's corner. At (105, 120) the row is 0x81 and the shift is 6, giving 0, so colour 0
      // is expected; at (111, 120) the shift is 0, giving 1, so 14 is expected.
      bool bit = (hatch[y & 7] >> (7 - (x & 7))) & 1;
      int p = GetPixel(x, y);
      if (p == (bit ? 14 : 0)) ++hatched;
      else ++other;
    }
  // The count takes in matching pixels of both colours. The 75 rows hold 10 to 84 pixels each,
  // 3525 in all, so the limit only guards against loops that check too little.
  EXPECT_GT(hatched, 2000);
  EXPECT_EQ(other, 0);
  // outside the triangle nothing was drawn
  EXPECT_EQ(Count(14, 0, 0, 639, 99), 0);
  EXPECT_EQ(Count(14, 0, 201, 639, 479), 0);
  // In row 140 the slanted side is at x = 140, so this box lies wholly to its right.
  EXPECT_EQ(Count(14, 150, 100, 639, 140), 0);
}

TEST_F(Graphics, CircleHitsItsFourExtremesAndStaysOnTheRadius) {
  SetColor(12);
  Circle(300, 200, 18);
  for (auto [x, y] : {std::pair{318, 200}, {282, 200}, {300, 182}, {300, 218}}) EXPECT_EQ(GetPixel(x, y), 12);
  EXPECT_EQ(GetPixel(300, 200), 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (GetPixel(x, y) == 12) {
        double r = std::hypot(x - 300.0, y - 200.0);
        // The tolerance allows for rounding to whole pixels, but a pixel one step too far out,
        // such as (319, 200) at distance 19, fails.
        ASSERT_NEAR(r, 18.0, 0.75) << x << "," << y;
      }
  Circle(10, 10, 0);
  // A radius of 0 must still leave a dot at the centre.
  EXPECT_EQ(GetPixel(10, 10), 12);
}

TEST_F(Graphics, BitmapTextIsTransparentAndOneCellPerCharacter) {
  // Over a hatched ground, text that painted its cell's background would change pixels to
  // something other than 15 and be caught below.
  SetFillStyle(CrossHatchFill, 2);
  Bar(0, 0, 100, 20);
  const std::vector<uint8_t> before = Framebuffer();
  SetColor(15);
  OutTextXY(9, 2, "H=I");
  EXPECT_EQ(TextWidth("H=I"), 24);
  int drawn = 0;
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 100; ++x) {
      size_t i = static_cast<size_t>(y) * 640 + x;
      if (Framebuffer()[i] == before[i]) continue;
      ++drawn;
      EXPECT_EQ(Framebuffer()[i], 15);
      // Three characters of 8 by 8 pixels starting at (9, 2) may touch only x from 9 to 32 and y
      // from 2 to 9.
      EXPECT_TRUE(x >= 9 && x < 9 + 24 && y >= 2 && y < 10) << x << "," << y;
    }
  EXPECT_GT(drawn, 20);
  // each character keeps to its own 8-pixel cell: "I" after "H" looks like "I" alone
  InitGraph(Adapter::Vga);
  // The lone "I" starts at x = 108, which is where the second cell of a text begun at 100 lies, so
  // both can be compared column by column.
  OutTextXY(108, 30, "I");
  OutTextXY(100, 50, "HI");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(108 + x, 30 + y), GetPixel(108 + x, 50 + y)) << x << "," << y;
  // Without this check two blank cells would also count as equal.
  EXPECT_GT(Count(15, 108, 30, 115, 37), 0);
}

TEST_F(Graphics, WelcomeBannerIsAboutThreeRowsTallOnEveryAdapter) {
  for (Adapter a : {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga}) {
    InitGraph(a);
    SetColor(15);
    SetTextStyle(SansSerifFont, 4);
    OutTextXY(97, 2, "Welcome to MERIDAN");
    // The starting values lie outside any screen. If nothing is drawn, bottom stays at -1, rows
    // turns negative and the height check fails.
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    for (int y = 0; y <= GetMaxY(); ++y)
      for (int x = 0; x <= GetMaxX(); ++x)
        if (GetPixel(x, y) == 15) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // A text row is a 25th of the screen height: 19.16 pixels on VGA but 7.96 on CGA. The banner
    // may thus be about 34 to 67 pixels tall on the first and 14 to 28 on the second, so the font
    // must scale with the adapter.
    double row = (GetMaxY()) / 25.0;
    double rows = (bottom - 2 + 1) / row;
    EXPECT_GE(top, 2);
    EXPECT_GT(rows, 1.8) << static_cast<int>(a);
    EXPECT_LT(rows, 3.5) << static_cast<int>(a);
    EXPECT_GE(left, 97);
    EXPECT_LT(right, 8 * 70 - 7);  // clear of the "*" at column 70
    EXPECT_NEAR(right - 97, TextWidth("Welcome to MERIDAN"), 8);
    SetTextStyle(DefaultFont, 1);
  }
}

[[maybe_unused]] bool FailingInit(int, int, std::string& reason) {
  reason = "no display here";
  return false;
}

TEST_F(Graphics, FailedStartReportsTheClassicTextAndTheReason) {
  // Only init is replaced in this copy; the other functions remain those of the headless backend.
  Backend failing = HeadlessBackend();
  failing.init = FailingInit;
  UseBackend(failing);
  EXPECT_EQ(InitGraph(Adapter::Vga), GrNotDetected);
  EXPECT_EQ(GraphResult(), GrNotDetected);
  // The fixture had already started a screen, so a failed restart must not leave that one marked
  // as active.
  EXPECT_FALSE(GraphActive());
  std::string message = GraphErrorMessage(GraphResult());
  EXPECT_NE(message.find("Graphics hardware not detected"), std::string::npos) << message;
  EXPECT_NE(message.find("no display here"), std::string::npos) << message;
  EXPECT_EQ(GraphErrorMessage(GrOk), "No error");
  // With the working backend back in place the next start succeeds, which shows that an earlier
  // failure does not stick.
  UseBackend(HeadlessBackend());
  EXPECT_EQ(InitGraph(Adapter::Vga), GrOk);
  EXPECT_TRUE(GraphActive());
}

// ---- Screenshots ----

struct DecodedPng {
  // Stays false unless both the header and the pixels were read, so callers check it before using
  // the size or rgb.
  bool ok = false;
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

DecodedPng ReadPng(const std::string& path) {
  DecodedPng out;
  png_image image = {};
  // libpng's simplified interface requires a zeroed structure with its version filled in before
  // the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // The format has to be set after the header is read and before the size is computed: it decides
  // the 3 bytes per pixel that PNG_IMAGE_SIZE counts and the conversion done by the final read.
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return out;
  out.ok = true;
  out.width = image.width;
  out.height = image.height;
  return out;
}

TEST_F(Graphics, PngShowsEveryPixelInItsShownColour) {
  // The two adapters differ in both width and height, so a fixed row length would show up.
  for (Adapter a : {Adapter::Ega, Adapter::Herc}) {
    InitGraph(a);
    SetBkColor(1);
    // Different colours in opposite corners reveal an image that is flipped or cut short.
    PutPixel(0, 0, 14);
    PutPixel(GetMaxX(), GetMaxY(), 4);
    std::string path = MakeTempDir() + "/shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, &error)) << error;
    DecodedPng png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, static_cast<unsigned>(ScreenWidth()));
    EXPECT_EQ(png.height, static_cast<unsigned>(ScreenHeight()));
    auto rgbAt = [&](unsigned x, unsigned y) {
      // Rows follow each other without padding, 3 bytes per pixel. At width 640, pixel (5, 5)
      // starts at byte (5 * 640 + 5) * 3 = 9615.
      size_t i = (static_cast<size_t>(y) * png.width + x) * 3;
      return (uint32_t{png.rgb[i]} << 16) | (uint32_t{png.rgb[i + 1]} << 8) | png.rgb[i + 2];
    };
    EXPECT_EQ(rgbAt(0, 0), 0xFFFF55u);
    EXPECT_EQ(rgbAt(png.width - 1, png.height - 1), 0xAA0000u);
    EXPECT_EQ(rgbAt(5, 5), 0x0000AAu);  // colour 0 in the background colour
  }
  EXPECT_FALSE(WritePng("/nonexistent-folder/x.png"));
}

}  // namespace
