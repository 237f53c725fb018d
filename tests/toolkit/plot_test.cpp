// The plot: mappings, drawing order and edge cases on the in-memory screen,
// the saved record's layout, and the demonstration-file readers (well formed
// and hostile input).
#include "toolkit/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "support/e2e.h"
#include "toolkit/bytes.h"
#include "toolkit/format.h"
#include "toolkit/glyph_check.h"
#include "toolkit/grid.h"

namespace {

// Data window 0..4 by 0..4 over columns 5..44 and rows 3..20: on VGA one data
// unit is 80 pixels across and 85.5 pixels up.
PlotRecord SquarePlot() {
  PlotRecord p;
  p.xMin = 0;
  p.xMax = 4;
  p.yMin = 0;
  p.yMax = 4;
  p.leftColumn = 5;
  p.topRow = 3;
  p.bottomRow = 20;
  p.rightColumn = 44;
  return p;
}

std::string Repeat(const std::string& s, int times) {
  std::string r;
  for (int i = 0; i < times; ++i) r += s;
  return r;
}

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    SetColor(White);
    ResetScreenText();
    currentPlot = PlotRecord();
  }
  void TearDown() override {
    currentPlot = PlotRecord();
    CloseGraph();
    for (const std::string& dir : folders_) std::filesystem::remove_all(dir);
  }
  // A demonstration file with the given content, opened.
  void OpenText(TextFile& file, const std::string& content) {
    folders_.push_back(MakeTempDir());
    std::string path = folders_.back() + "/TEST.DMO";
    WriteFileText(path, content);
    ASSERT_TRUE(file.Open(path));
  }
  static int WhitePixels(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == White;
    return n;
  }

 private:
  std::vector<std::string> folders_;
};

// ---- Mappings ----

TEST_F(PlotTest, MapsDataToPixelsAndCells) {
  PlotRecord p = SquarePlot();
  struct Case {
    double v;
    int16_t x, y, column, row;
  } cases[] = {
      // x: CellX(5) = 33 .. CellX(45) = 353; y: CellY(21) = 382 .. CellY(3) = 40.
      {0, 33, 382, 5, 20},  {4, 353, 40, 45, 2},  {2, 193, 211, 25, 11},
      // 85.5 rounds to the even 86; 4.5 cells to the even 4.
      {1, 113, 296, 15, 16}, {0.5, 73, 339, 10, 18},
      // Outside the window the mapping goes on past the frame.
      {-1, -47, 468, -5, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlotX(p, c.v), c.x) << c.v;
    EXPECT_EQ(PlotY(p, c.v), c.y) << c.v;
    EXPECT_EQ(PlotColumn(p, c.v), c.column) << c.v;
    EXPECT_EQ(PlotRow(p, c.v), c.row) << c.v;
  }
  currentPlot = p;
  EXPECT_EQ(CurrentPlotX(2), 193);
  EXPECT_EQ(CurrentPlotY(2), 211);
}

TEST_F(PlotTest, WindowWithoutWidthOrHeightGetsAMinimalWindow) {
  PlotRecord p = SquarePlot();
  p.xMax = p.xMin;   // no width
  p.yMax = -3;       // upside down
  // One data unit spans the frame.
  EXPECT_EQ(PlotX(p, 0), 33);
  EXPECT_EQ(PlotX(p, 1), 353);
  EXPECT_EQ(PlotY(p, 1), 40);
  EXPECT_EQ(PlotColumn(p, 1), 45);
  EXPECT_EQ(PlotRow(p, 1), 2);
  p.xMax = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(PlotX(p, 1), 353);
  // Far-off and non-finite values stay in a range that arithmetic on them survives.
  for (double v : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_LE(std::abs(PlotX(p, v)), 30000) << v;
    EXPECT_LE(std::abs(PlotY(p, v)), 30000) << v;
    EXPECT_LE(std::abs(PlotColumn(p, v)), 30000) << v;
    EXPECT_LE(std::abs(PlotRow(p, v)), 30000) << v;
  }
  DrawPlot(p);  // draws without dividing by zero
}

// ---- Drawing ----

TEST_F(PlotTest, DrawsAxesTicksLabelsAndAxisNames) {
  PlotRecord p = SquarePlot();
  p.xTickCount = 1;
  p.xTicks[1] = 2;
  p.yTickCount = 1;
  p.yTicks[1] = 4;
  DrawPlot(p);
  const int x0 = 33, y0 = 382;
  EXPECT_EQ(GetPixel(250, y0), White);               // x axis
  EXPECT_EQ(GetPixel(x0, 150), White);               // y axis
  EXPECT_EQ(GetPixel(353 - 12, y0 - 4), White);      // arrow heads
  EXPECT_EQ(GetPixel(353 - 12, y0 + 4), White);
  EXPECT_EQ(GetPixel(x0 - 5, 40 + 8), White);
  EXPECT_EQ(GetPixel(x0 + 5, 40 + 8), White);
  EXPECT_EQ(GetPixel(193, y0 - 3), White);           // tick marks
  EXPECT_EQ(GetPixel(193, y0 + 3), White);
  EXPECT_EQ(GetPixel(x0 - 3, 40), White);
  // The label "2" centred under its tick, "4" ending 5 pixels left of the axis.
  EXPECT_GT(WhitePixels(190, y0 + 6, 197, y0 + 13), 0);
  EXPECT_EQ(ScreenCharAt(25, 21), '2');
  EXPECT_GT(WhitePixels(20, 37, 27, 44), 0);
  EXPECT_EQ(WhitePixels(28, 37, 29, 44), 0);
  EXPECT_EQ(ScreenCharAt(3, 3), '4');
  // X1 under the right end of the x axis, X2 left of the top of the y axis.
  EXPECT_EQ(ScreenTextLine(22).substr(42, 2), "X1");
  EXPECT_EQ(ScreenTextLine(3).substr(0, 2), "X2");
}

TEST_F(PlotTest, AxesCrossAtTheDataOriginEvenOutsideTheFrame) {
  PlotRecord p = SquarePlot();
  p.xMin = 1;
  p.xMax = 5;
  p.yMin = 1;
  p.yMax = 5;
  DrawPlot(p);
  const int x0 = PlotX(p, 0), y0 = PlotY(p, 0);
  ASSERT_EQ(x0, 33 - 80);  // left of the screen
  ASSERT_EQ(y0, 382 + 86);  // below the frame, still on the screen
  EXPECT_EQ(GetPixel(200, y0), White);
  EXPECT_EQ(GetPixel(200, 382), Black);  // nothing along the frame's bottom edge
  EXPECT_EQ(GetPixel(33, 200), Black);   // nor along its left edge
}

TEST_F(PlotTest, RegionIsHatchedOnlyWithThreeOrMoreVertices) {
  PlotRecord p = SquarePlot();
  p.polygonCount = 1;
  p.vertexCount = 3;
  p.vertexX[1] = 0.5, p.vertexY[1] = 0.5;
  p.vertexX[2] = 3.5, p.vertexY[2] = 0.5;
  p.vertexX[3] = 0.5, p.vertexY[3] = 3.5;
  DrawPlot(p);
  // Inside the triangle, clear of its outline: hatching.
  EXPECT_GT(WhitePixels(100, 250, 160, 320), 100);

  ClearScreen();
  p.vertexCount = 2;  // a segment: only its outline
  DrawPlot(p);
  EXPECT_EQ(WhitePixels(100, 250, 160, 320), 0);
  EXPECT_EQ(GetPixel(193, PlotY(p, 0.5)), White);
}

TEST_F(PlotTest, BlackLinesCutSolidOnesAndDottedLinesAndPointsLieOnTop) {
  PlotRecord p = SquarePlot();
  p.solidCount = 1;
  p.solidLines[1] = {0.5, 2, 3.5, 2};   // horizontal, y pixel 211
  p.blackCount = 1;
  p.blackLines[1] = {2, 0.5, 2, 3.5};   // vertical through it at x pixel 193
  p.dottedCount = 1;
  p.dottedLines[1] = {0.5, 1, 3.5, 1};  // horizontal at y pixel 296, crossing the black line
  p.pointCount = 1;
  p.pointX[1] = 1;
  p.pointY[1] = 3;
  DrawPlot(p);
  EXPECT_EQ(GetPixel(150, 211), White);
  EXPECT_EQ(GetPixel(193, 211), Black);  // the black line cut through the solid one
  EXPECT_EQ(GetPixel(193, 250), Black);
  // The dotted line is drawn after the black one: its dots survive the crossing.
  EXPECT_GT(WhitePixels(190, 296, 196, 296), 0);
  EXPECT_LT(WhitePixels(73, 296, 313, 296), 241);  // and it is dotted
  // The point: circles of radius 1, 2 and 3.
  const int px = PlotX(p, 1), py = PlotY(p, 3);
  EXPECT_EQ(GetPixel(px + 1, py), White);
  EXPECT_EQ(GetPixel(px + 2, py), White);
  EXPECT_EQ(GetPixel(px + 3, py), White);
  EXPECT_EQ(GetPixel(px, py - 3), White);
  EXPECT_EQ(GetColor(), White);
}

// Tick labels never cross one another nor anything else of the plot: each
// is drawn where the plot puts it when that is free, else moved a little
// along its axis, beside the axis or a line lower, else left out; every one
// drawn stays near its tick and whole on the screen, on every adapter.
TEST_F(PlotTest, TickLabelsMoveOrGiveWaySoThatNothingCrossesThem) {
  struct Case {
    const char* name;
    std::vector<double> xTicks, yTicks;
    double xMin, xMax, yMin, yMax;
    std::vector<PlotSegment> dotted;
    size_t drawnAtLeast;  // labels shown
  } cases[] = {
      // Close x ticks (the Frank-Wolfe path's first and last point and a
      // constraint's intercept).
      {"close x ticks", {0.3, 0.467, 0.5, 0.52, 2}, {}, 0, 4, 0, 4, {}, 3},
      // The y axis reaching below the x axis through the tick at 0, and the
      // x axis reaching left through the y tick at 0.
      {"ticks at the origin", {0, 1}, {0, 1}, -1, 2, -1, 2, {}, 4},
      // A path through where a label would stand.
      {"path through a label", {1}, {2}, -1, 3, -1, 3, {{0.5, -0.2, 1.5, -0.2}, {-0.3, 1.5, -0.3, 2.5}}, 2},
      // Ten labels crowding one axis: some give way.
      {"crowded", {1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9}, {1, 1.05, 1.1}, 0, 4, 0, 4, {}, 3},
  };
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga}) {
    ASSERT_EQ(InitGraph(adapter), GrOk);
    SetCellGeometry(GetMaxY());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      PlotRecord p = SquarePlot();
      p.xMin = c.xMin, p.xMax = c.xMax, p.yMin = c.yMin, p.yMax = c.yMax;
      p.xTickCount = static_cast<int16_t>(c.xTicks.size());
      for (size_t i = 0; i < c.xTicks.size(); ++i) p.xTicks[i + 1] = c.xTicks[i];
      p.yTickCount = static_cast<int16_t>(c.yTicks.size());
      for (size_t i = 0; i < c.yTicks.size(); ++i) p.yTicks[i + 1] = c.yTicks[i];
      p.dottedCount = static_cast<int16_t>(c.dotted.size());
      for (size_t i = 0; i < c.dotted.size(); ++i) p.dottedLines[i + 1] = c.dotted[i];
      ResetScreenText();
      ClearScreen();
      DrawPlot(p);
      EXPECT_EQ(BrokenGlyphs(), std::vector<std::string>{});
      // Which labels show, and where: each near its own tick.
      size_t drawn = 0;
      for (int row = 1; row <= GridRows; ++row)
        for (int col = 1; col <= GridColumns; ++col) {
          const CellGlyph& g = CellGlyphAt(col, row);
          if (g.width == 0 || (col > 1 && CellGlyphAt(col - 1, row).width && CellGlyphAt(col - 1, row).x == g.x - 8 &&
                               CellGlyphAt(col - 1, row).y == g.y))
            continue;  // not the first glyph of a text
          std::string text;
          for (int k = col; k <= GridColumns && CellGlyphAt(k, row).width && CellGlyphAt(k, row).y == g.y; ++k)
            text += ScreenCharAt(k, row);
          if (text == "X" || (col > 1 && ScreenCharAt(col - 1, row) == 'X')) continue;  // an axis name
          bool near = false;
          for (double t : c.xTicks)
            near = near || (FormatReal(t, 5) == text && std::abs(g.x + 4 * static_cast<int>(text.size()) - PlotX(p, t)) <=
                                                            4 * static_cast<int>(text.size()) + 6);
          for (double t : c.yTicks)
            near = near || (FormatReal(t, 5) == text && std::abs(g.y + 3 - PlotY(p, t)) <= 6);
          if (!text.empty() && (text[0] == '1' || text[0] == '0' || text[0] == '2')) {
            EXPECT_TRUE(near) << "\"" << text << "\" at pixel " << g.x << "," << g.y;
            ++drawn;
          }
        }
      EXPECT_GE(drawn, c.drawnAtLeast);
    }
  }
}

// Counts past a list's room draw the whole list and nothing beyond it (under
// the sanitizers, nothing past it is read either); a negative count draws
// nothing: the same pixels as the counts the record can hold.
TEST_F(PlotTest, CountsBeyondTheRecordAreNotFollowed) {
  PlotRecord full = SquarePlot();
  for (int i = 1; i <= MaxPlotLines; ++i) full.solidLines[i] = {0, 0.2 * i, 4, 4 - 0.2 * i};
  for (int i = 1; i <= MaxPlotVertices; ++i) {
    full.vertexX[i] = 2 + 1.5 * std::cos(0.6 * i);
    full.vertexY[i] = 2 + 1.5 * std::sin(0.6 * i);
  }
  for (int i = 1; i <= MaxPlotPoints; ++i) {
    full.pointX[i] = 0.3 * i;
    full.pointY[i] = 0.4 * i;
  }
  PlotRecord beyond = full;
  beyond.solidCount = 30000;
  beyond.pointCount = -5;
  beyond.polygonCount = 7;
  beyond.vertexCount = 999;
  DrawPlot(beyond);
  const std::vector<uint8_t> drawn = Framebuffer();
  ClearScreen();
  full.solidCount = MaxPlotLines;
  full.pointCount = 0;
  full.polygonCount = 1;
  full.vertexCount = MaxPlotVertices;
  DrawPlot(full);
  EXPECT_TRUE(Framebuffer() == drawn);
  // Each list drew something: the comparison is of pictures, not of blanks.
  ClearScreen();
  full.solidCount = MaxPlotLines - 1;
  DrawPlot(full);
  EXPECT_FALSE(Framebuffer() == drawn);
}

// ---- Model file record ----

TEST(PlotRecordLayout, FieldsSitAtTheirOffsets) {
  PlotRecord p;
  p.xMin = 1.5;
  p.xMax = 2.5;
  p.yMin = 3.5;
  p.yMax = 4.5;
  p.leftColumn = 11;
  p.topRow = 12;
  p.bottomRow = 13;
  p.rightColumn = 14;
  p.polygonCount = 1;
  p.vertexCount = 3;
  p.vertexX[1] = 101;
  p.vertexX[10] = 110;
  p.vertexY[1] = 201;
  p.solidCount = 2;
  p.solidLines[1] = {301, 302, 303, 304};
  p.solidLines[20].y2 = 320;
  p.dottedCount = 4;
  p.dottedLines[1].x1 = 401;
  p.blackCount = 5;
  p.blackLines[1].x1 = 501;
  p.xTickCount = 6;
  p.yTickCount = 7;
  p.xTicks[1] = 601;
  p.yTicks[1] = 701;
  p.yTicks[10] = 710;
  p.pointCount = 8;
  p.pointX[1] = 801;
  p.pointY[1] = 802;
  p.pointX[10] = 819;
  p.pointY[10] = 820;

  ByteWriter out;
  WritePlotRecord(out, p);
  ASSERT_EQ(out.size(), static_cast<size_t>(PlotRecordSize));
  ASSERT_EQ(PlotRecordSize, 2456);
  const std::vector<uint8_t>& b = out.bytes();
  auto realAt = [&](size_t at) {
    ByteReader r(b.data() + at, 8);
    return r.Real();
  };
  auto intAt = [&](size_t at) {
    ByteReader r(b.data() + at, 2);
    return r.Int16();
  };
  EXPECT_EQ(realAt(0), 1.5);
  EXPECT_EQ(realAt(8), 2.5);
  EXPECT_EQ(realAt(16), 3.5);
  EXPECT_EQ(realAt(24), 4.5);
  EXPECT_EQ(intAt(32), 11);  // leftColumn
  EXPECT_EQ(intAt(34), 12);  // topRow
  EXPECT_EQ(intAt(36), 13);  // bottomRow
  EXPECT_EQ(intAt(38), 14);  // rightColumn
  EXPECT_EQ(intAt(40), 1);
  EXPECT_EQ(intAt(42), 3);
  EXPECT_EQ(realAt(44), 101);
  EXPECT_EQ(realAt(44 + 9 * 8), 110);
  EXPECT_EQ(realAt(124), 201);
  EXPECT_EQ(intAt(204), 2);
  EXPECT_EQ(realAt(206), 301);
  EXPECT_EQ(realAt(214), 302);
  EXPECT_EQ(realAt(222), 303);
  EXPECT_EQ(realAt(230), 304);
  EXPECT_EQ(realAt(206 + 19 * 32 + 24), 320);
  EXPECT_EQ(intAt(846), 4);
  EXPECT_EQ(realAt(848), 401);
  EXPECT_EQ(intAt(1488), 5);
  EXPECT_EQ(realAt(1490), 501);
  EXPECT_EQ(intAt(2130), 6);
  EXPECT_EQ(intAt(2132), 7);
  EXPECT_EQ(realAt(2134), 601);
  EXPECT_EQ(realAt(2214), 701);
  EXPECT_EQ(realAt(2214 + 9 * 8), 710);
  EXPECT_EQ(intAt(2294), 8);
  EXPECT_EQ(realAt(2296), 801);  // points are x, y pairs
  EXPECT_EQ(realAt(2304), 802);
  EXPECT_EQ(realAt(2440), 819);
  EXPECT_EQ(realAt(2448), 820);

  PlotRecord back;
  ByteReader in(b);
  ReadPlotRecord(in, back);
  EXPECT_FALSE(in.failed());
  EXPECT_TRUE(in.AtEnd());
  ByteWriter again;
  WritePlotRecord(again, back);
  EXPECT_EQ(again.bytes(), b);
}

TEST(PlotRecordLayout, CountsReadFromAFileStayWithinTheRoom) {
  PlotRecord p;
  p.polygonCount = 5;
  p.vertexCount = 11;
  p.solidCount = 21;
  p.dottedCount = -1;
  p.blackCount = 32767;
  p.xTickCount = 11;
  p.yTickCount = -32768;
  p.pointCount = 100;
  ByteWriter out;
  WritePlotRecord(out, p);
  PlotRecord back;
  ByteReader in(out.bytes());
  ReadPlotRecord(in, back);
  EXPECT_EQ(back.polygonCount, 1);
  EXPECT_EQ(back.vertexCount, 10);
  EXPECT_EQ(back.solidCount, 20);
  EXPECT_EQ(back.dottedCount, 0);
  EXPECT_EQ(back.blackCount, 20);
  EXPECT_EQ(back.xTickCount, 10);
  EXPECT_EQ(back.yTickCount, 0);
  EXPECT_EQ(back.pointCount, 10);
}

// ---- Demonstration files ----

// A plot in the file format, numbers one to a line except the frame line;
// the segments are written both ways (four lines, or one line of four).
const char* const WellFormedPlot =
    "0\n4\n0\n4.5\n"
    "5 3 44 20\n"
    "1\n3\n0\n0\n2\n0\n0\n2\n"
    "2\n0\n1\n4\n1\n1 0 1 4\n"
    "1\n0.5\n0.5\n3\n3\n"
    "0\n"
    "2\n1\n2\n"
    "1\n1\n"
    "1\n1.5\n2.5\n"
    "next item\n";

TEST_F(PlotTest, ReadPlotFillsTheRecordAndLeavesTheFileAfterIt) {
  TextFile file;
  OpenText(file, WellFormedPlot);
  PlotRecord p;
  ReadPlot(file, p);
  EXPECT_EQ(p.xMin, 0);
  EXPECT_EQ(p.xMax, 4);
  EXPECT_EQ(p.yMin, 0);
  EXPECT_EQ(p.yMax, 4.5);
  EXPECT_EQ(p.leftColumn, 5);
  EXPECT_EQ(p.topRow, 3);
  EXPECT_EQ(p.rightColumn, 44);  // the file gives right before bottom
  EXPECT_EQ(p.bottomRow, 20);
  EXPECT_EQ(p.polygonCount, 1);
  ASSERT_EQ(p.vertexCount, 3);
  EXPECT_EQ(p.vertexX[2], 2);
  EXPECT_EQ(p.vertexY[2], 0);
  EXPECT_EQ(p.vertexY[3], 2);
  ASSERT_EQ(p.solidCount, 2);
  EXPECT_EQ(p.solidLines[1].y1, 1);
  EXPECT_EQ(p.solidLines[1].x2, 4);
  EXPECT_EQ(p.solidLines[2].x1, 1);
  EXPECT_EQ(p.solidLines[2].y2, 4);
  ASSERT_EQ(p.dottedCount, 1);
  EXPECT_EQ(p.dottedLines[1].x2, 3);
  EXPECT_EQ(p.blackCount, 0);
  ASSERT_EQ(p.xTickCount, 2);
  EXPECT_EQ(p.xTicks[2], 2);
  ASSERT_EQ(p.yTickCount, 1);
  ASSERT_EQ(p.pointCount, 1);
  EXPECT_EQ(p.pointX[1], 1.5);
  EXPECT_EQ(p.pointY[1], 2.5);
  EXPECT_EQ(file.ReadLine(), "next item");
}

TEST_F(PlotTest, ShowFilePlotReadsIntoTheCurrentPlotAndDrawsIt) {
  TextFile file;
  OpenText(file, WellFormedPlot);
  ShowFilePlot(file);
  EXPECT_EQ(currentPlot.solidCount, 2);
  EXPECT_EQ(GetPixel(PlotX(currentPlot, 3), PlotY(currentPlot, 1)), White);  // a solid line
}

TEST_F(PlotTest, ReadPlotStopsOnCountsBeyondTheRoom) {
  struct Case {
    const char* name;
    std::string body;  // after the window and the frame
    int16_t vertices, solid, dotted, xTicks, points;
  } cases[] = {
      {"two regions", "2\n3\n", 0, 0, 0, 0, 0},
      {"eleven vertices", "1\n11\n", 0, 0, 0, 0, 0},
      {"21 solid lines", "0\n21\n" + Repeat("1 1 2 2\n", 21) + "0\n0\n0\n0\n0\n", 0, 0, 0, 0, 0},
      {"absurd dotted count", "0\n1\n1 1 2 2\n30000\n", 0, 1, 0, 0, 0},
      {"eleven ticks", "0\n0\n0\n0\n11\n", 0, 0, 0, 0, 0},
      {"eleven points", "0\n0\n0\n0\n1\n2\n0\n11\n1\n1\n", 0, 0, 0, 1, 0},
      // Negative counts read nothing, and the reading goes on.
      {"negative counts", "0\n-4\n-1\n0\n1\n3\n0\n1\n1\n2\n", 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    TextFile file;
    OpenText(file, "0\n4\n0\n4\n5 3 44 20\n" + c.body);
    PlotRecord p;
    // Counts left from an earlier plot do not survive a read.
    p.solidCount = p.dottedCount = p.blackCount = 3;
    p.xTickCount = p.yTickCount = p.pointCount = p.vertexCount = 3;
    ReadPlot(file, p);
    EXPECT_EQ(p.vertexCount, c.vertices) << c.name;
    EXPECT_EQ(p.solidCount, c.solid) << c.name;
    EXPECT_EQ(p.dottedCount, c.dotted) << c.name;
    EXPECT_EQ(p.xTickCount, c.xTicks) << c.name;
    EXPECT_EQ(p.pointCount, c.points) << c.name;
    EXPECT_LE(p.blackCount, 0) << c.name;
    EXPECT_LE(p.yTickCount, 1) << c.name;
  }
}

TEST_F(PlotTest, ReadPlotStopsAtTheEndOfTheFile) {
  TextFile file;
  // Three lines announced, one and a half given.
  OpenText(file, "0\n4\n0\n4\n5 3 44 20\n0\n3\n1\n1\n2\n2\n3\n3\n");
  PlotRecord p;
  ReadPlot(file, p);
  EXPECT_EQ(p.solidCount, 1);
  EXPECT_EQ(p.solidLines[1].x2, 2);
  EXPECT_EQ(p.dottedCount, 0);
  EXPECT_EQ(p.pointCount, 0);
  EXPECT_TRUE(file.eof());

  TextFile empty;
  OpenText(empty, "");
  ReadPlot(empty, p);
  EXPECT_EQ(p.solidCount, 0);
}

TEST_F(PlotTest, ReadPlotTakesUnreadableLinesAsZeroAndMovesOn) {
  TextFile file;
  OpenText(file, "zero\n4\nnan\n4\n5 3 44 20\n0\n1\nx\ny\ninf\n2\n0\n0\n0\n0\n0\n");
  PlotRecord p;
  ReadPlot(file, p);
  EXPECT_EQ(p.xMin, 0);
  EXPECT_EQ(p.xMax, 4);
  EXPECT_EQ(p.yMin, 0);
  EXPECT_EQ(p.leftColumn, 5);
  ASSERT_EQ(p.solidCount, 1);
  EXPECT_EQ(p.solidLines[1].x1, 0);
  EXPECT_EQ(p.solidLines[1].x2, 0);
  EXPECT_EQ(p.solidLines[1].y2, 2);
  EXPECT_TRUE(file.eof());
}

TEST_F(PlotTest, ReadPlotOfTextThatIsNoPlotEnds) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "The quick brown fox 12 jumps\n-3\n";
  TextFile file;
  OpenText(file, text);
  PlotRecord p;
  ReadPlot(file, p);
  for (int16_t count : {p.vertexCount, p.solidCount, p.dottedCount, p.blackCount}) EXPECT_LE(count, MaxPlotLines);
  EXPECT_LE(p.polygonCount, 1);
  EXPECT_LE(p.xTickCount, MaxPlotTicks);
  EXPECT_LE(p.pointCount, MaxPlotPoints);
}

// A text layer: two plain texts (the second bold), one underlined text,
// and three indices (a lowered text, a raised text, a lowered number).
const char* const TextLayer =
    "2\n"
    "10 2\nPlain text\n"
    "105 3\nBold text\n"
    "1\n"
    "20 6\nUnderlined\n"
    "3\n"
    "230 8\nab\n"
    "140 9\ncd\n"
    "12\n10\n7\n"  // column and row may also stand on lines of their own
    "after the layer\n";

TEST_F(PlotTest, DrawTextLayerDrawsItsThreeGroups) {
  TextFile file;
  OpenText(file, TextLayer);
  DrawTextLayer(file);
  EXPECT_EQ(ScreenTextLine(2).substr(9, 10), "Plain text");
  EXPECT_EQ(ScreenTextLine(3).substr(4, 9), "Bold text");
  EXPECT_EQ(ScreenTextLine(6).substr(19, 10), "Underlined");
  EXPECT_EQ(WhitePixels(CellX(20) - 1, CellY(6) + 9, CellX(30) - 1, CellY(6) + 9), CellX(30) - CellX(20) + 1);
  EXPECT_EQ(ScreenTextLine(8).substr(29, 2), "ab");
  EXPECT_EQ(ScreenTextLine(9).substr(39, 2), "cd");
  EXPECT_EQ(ScreenCharAt(12, 10), '7');
  // The lowered number sits 2 pixels low: its glyph reaches below the cell's 8 lines.
  EXPECT_GT(WhitePixels(CellX(12), CellY(10) + 2, CellX(12) + 7, CellY(10) + 9), 0);
  EXPECT_EQ(file.ReadLine(), "after the layer");
}

TEST_F(PlotTest, BoldTextIsDrawnTwiceOnePixelApart) {
  TextFile plain, bold;
  OpenText(plain, "1\n5 3\nI\n0\n0\n");
  DrawTextLayer(plain);
  int plainPixels = WhitePixels(CellX(5), CellY(3), CellX(5) + 8, CellY(3) + 7);
  ClearScreen();
  OpenText(bold, "1\n105 3\nI\n0\n0\n");
  DrawTextLayer(bold);
  int boldPixels = WhitePixels(CellX(5), CellY(3), CellX(5) + 8, CellY(3) + 7);
  EXPECT_GT(plainPixels, 0);
  EXPECT_GT(boldPixels, plainPixels);
}

TEST_F(PlotTest, DrawTextLayerStopsOnHostileInput) {
  {
    // More elements than the screen has cells: nothing is read after the count.
    TextFile file;
    OpenText(file, "1000000\n1 1\nnever drawn\n");
    DrawTextLayer(file);
    EXPECT_EQ(Trim(ScreenText()), "");
    EXPECT_EQ(file.ReadLine(), "1 1");
  }
  const char* inputs[] = {
      "5\n1 1\nonly one\n",  // the file ends in the first group
      "0\n3\n1 2\n",          // in the second
      "0\n0\n4\n300 2\n",     // in the third
      "",
      "garbage\nmore garbage\n",
  };
  for (const char* input : inputs) {
    TextFile file;
    OpenText(file, input);
    DrawTextLayer(file);
    EXPECT_TRUE(file.eof()) << input;
  }
  EXPECT_EQ(ScreenTextLine(1).substr(0, 8), "only one");  // drawn before the end
}

}  // namespace
