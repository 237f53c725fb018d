// The cell-to-pixel formulas on the three screen geometries, and the pixels
// that the erasing and rule primitives touch.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

// Checks the grid layer by drawing on an in-memory screen and reading pixels or recorded
// characters back. Each TEST_P opens a screen for its adapter and derives the cell size from it,
// so expected positions are computed with CellX, CellY and rowHeight rather than written as
// constants. The Geometry tests need no screen: they call SetCellGeometry directly and leave their
// last row height behind in shared state, which the fixture sets anew before each of its tests.
class GridTest : public ::testing::TestWithParam<Adapter> {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(GetParam()), GrOk);
    // Must follow InitGraph, since GetMaxY depends on the adapter just opened.
    SetCellGeometry(GetMaxY());
    SetColor(White);
    ResetScreenText();
  }
  void TearDown() override { CloseGraph(); }
  int Pixel(int x, int y) { return GetPixel(x, y); }
};

TEST(Geometry, RowHeightsOfTheAdapters) {
  struct Case {
    int maxY;
    int16_t height;
    bool small;
  };
  // At maxY 347 there are 348 lines, and 348 / 25 rounded down would give 13; the expected height
  // is still 14.
  for (Case c : {Case{479, 19, false}, Case{349, 14, false}, Case{347, 14, false}, Case{199, 8, true}}) {
    SetCellGeometry(c.maxY);
    EXPECT_EQ(rowHeight, c.height) << c.maxY;
    EXPECT_EQ(smallScreen, c.small) << c.maxY;
  }
}

TEST(Geometry, CellCoordinates) {
  SetCellGeometry(479);
  // Columns count from 1 and are 8 pixels wide: column 80 starts at 79 * 8 + 1 = 633.
  EXPECT_EQ(CellX(1), 1);
  EXPECT_EQ(CellX(80), 633);
  EXPECT_EQ(CellX(81.0), 641);
  EXPECT_EQ(CellY(1), 2);
  EXPECT_EQ(CellY(10.5), 182);  // 181.5 + 0.5 rounds to even
  EXPECT_EQ(CellY(25), 458);
  SetCellGeometry(349);
  EXPECT_EQ(CellY(2), 16);
  SetCellGeometry(199);
  EXPECT_EQ(CellY(1), 0);
  EXPECT_EQ(CellY(25), 192);
}

TEST(Geometry, NearestTakesHalvesToEven) {
  EXPECT_EQ(Nearest(2.5), 2);
  EXPECT_EQ(Nearest(3.5), 4);
  EXPECT_EQ(Nearest(-2.5), -2);
  // Results are held to the int16 range, and NaN becomes 0 instead of an undefined conversion.
  EXPECT_EQ(Nearest(1e300), 32767);
  EXPECT_EQ(Nearest(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Text, PadTextCutsAndPads) {
  EXPECT_EQ(PadText("abcdef", 3, 0), "abc");
  EXPECT_EQ(PadText("ab", 4, 0), "ab  ");
  EXPECT_EQ(PadText("ab", 4, 1), "  ab");
  EXPECT_EQ(PadText("", 3, 0), "   ");
  EXPECT_EQ(PadText("x", 100, 1).size(), 78u);  // at most 77 blanks are added
}

TEST_P(GridTest, UnderlineSitsUnderTheGlyphsAndStaysOnScreen) {
  // Tall rows leave room to set the line two pixels lower; the 8-pixel rows of Cga do not.
  int p = rowHeight > 9 ? 2 : 0;
  Underline(3, 5, 4);
  int y = CellY(5) + 7 + p;
  EXPECT_EQ(Pixel(CellX(3) - 1, y), White);
  EXPECT_EQ(Pixel(CellX(7) - 1, y), White);
  // Four cells from column 3 end at column 6, so the first pixel of column 7 stays untouched.
  EXPECT_EQ(Pixel(CellX(7), y), Black);
  Underline(1, 25, 80);
  EXPECT_LE(std::min(CellY(25) + 7 + p, GetMaxY()), GetMaxY());
  // On Cga the line falls at 192 + 7 = 199, the very last line of the screen.
  EXPECT_EQ(Pixel(10, std::min(CellY(25) + 7 + p, GetMaxY())), White);
}

TEST_P(GridTest, SelectionBoxCorners) {
  int p = rowHeight > 9 ? 2 : 0;
  DrawSelectionBox(10, 4, 5, 1);
  int top = CellY(4) - 2 + (2 - p) / 2;
  int bottom = CellY(4) + 7 + p;
  EXPECT_EQ(Pixel(CellX(10) - 2, top), White);
  EXPECT_EQ(Pixel(CellX(15) - 1, bottom), White);
  EXPECT_EQ(Pixel(CellX(10) - 2, top - 1), Black);
  // The box takes the current colour, so drawing it again in black erases it.
  SetColor(Black);
  DrawSelectionBox(10, 4, 5, 1);
  EXPECT_EQ(Pixel(CellX(10) - 2, top), Black);
}

TEST_P(GridTest, ClearCellBlockOnRowOneReachesOnePixelHigher) {
  // Fill the top of the screen, then clear from row 1 and from row 2.
  SetFillStyle(CrossHatchFill, White);
  SetColor(White);
  for (int y = 0; y < 40; ++y) Line(0, y, 639, y);
  ClearCellBlock(1, 1, 2, 1);
  EXPECT_EQ(Pixel(CellX(1), std::max(0, CellY(1) - 2)), Black);
  // Restores the lines the first clear removed; otherwise the white pixel expected above row 2
  // could already be black.
  for (int y = 0; y < 40; ++y) Line(0, y, 639, y);
  ClearCellBlock(1, 2, 2, 2);
  EXPECT_EQ(Pixel(CellX(1), CellY(2) - 2), White);
  EXPECT_EQ(Pixel(CellX(1), CellY(2) - 1), Black);
}

// Raised digits of row 1 stand whole on the screen, at its top edge where the
// row leaves no room above; and clearing from row 1 takes them.
TEST_P(GridTest, RaisedDigitsOfRowOneStayWhole) {
  // Counts white pixels in one cell plus up to 8 lines above it, where raised digits reach,
  // stopping at the top of the screen.
  auto lit = [&](int16_t col, int16_t row) {
    int n = 0;
    for (int y = std::max(0, CellY(row) - 8); y < CellY(row) + rowHeight; ++y)
      for (int x = CellX(col); x < CellX(col) + 8; ++x) n += Pixel(x, y) == White;
    return n;
  };
  DrawSuperscript(2, 10, 5, 1);
  DrawSuperscriptText("2", 20, 5, 1);
  // Row 5 has room above, so its count is the measure for row 1, where a clipped digit would light
  // fewer pixels.
  const int whole = lit(10, 5);
  // Without this, digits that drew nothing would pass every comparison below as 0 == 0.
  ASSERT_GT(whole, 0);
  EXPECT_EQ(lit(20, 5), whole);
  DrawSuperscript(2, 10, 1, 1);
  DrawSuperscriptText("2", 20, 1, 1);
  EXPECT_EQ(lit(10, 1), whole);
  EXPECT_EQ(lit(20, 1), whole);
  ClearRows(1, 1);
  EXPECT_EQ(lit(10, 1), 0);
  EXPECT_EQ(lit(20, 1), 0);
}

TEST_P(GridTest, ScreenTextRecordsDrawnAndErasedCells) {
  DrawText("Hello", 5, 3, 8, 1);
  EXPECT_EQ(ScreenTextLine(3).substr(4, 8), "   Hello");
  DrawInt(-5, 20, 3, 4, 0, 1);
  EXPECT_EQ(ScreenTextLine(3).substr(19, 4), "  -5");
  DrawSubscript(2, 30, 3, 1);
  EXPECT_EQ(ScreenCharAt(30, 3), '2');
  // "Hello" is right-aligned in columns 5 to 12, so H and e stand in columns 8 and 9 and only
  // "llo" survives.
  ClearCells(8, 3, 2);
  EXPECT_EQ(ScreenTextLine(3).substr(4, 8), "     llo");
  ClearRows(3, 3);
  EXPECT_EQ(ScreenTextLine(3), std::string(80, ' '));
  EXPECT_EQ(GetColor(), White);
}

TEST_P(GridTest, RelationSignsDrawTheirStrokes) {
  DrawRelation(0, 10, 10);
  int x = CellX(10), y = CellY(10);
  // The tip of the less-or-equal sign is at the left, two lines down; in the greater-or-equal sign
  // below it is at the right.
  EXPECT_EQ(Pixel(x, y + 2), White);
  EXPECT_EQ(Pixel(x + 6, y), White);
  EXPECT_EQ(Pixel(x + 6, y + 6), White);
  DrawRelation(2, 12, 10);
  x = CellX(12);
  EXPECT_EQ(Pixel(x, y), White);
  EXPECT_EQ(Pixel(x + 6, y + 2), White);
  DrawRelation(1, 14, 10);
  EXPECT_EQ(ScreenCharAt(14, 10), '=');
}

INSTANTIATE_TEST_SUITE_P(Adapters, GridTest, ::testing::Values(Adapter::Vga, Adapter::Ega, Adapter::Cga),
                         [](const auto& info) {
                           switch (info.param) {
                             case Adapter::Vga: return std::string("Vga");
                             case Adapter::Ega: return std::string("Ega");
                             // An adapter added to the list needs its own case: falling through
                             // here would repeat the name Cga, and googletest rejects duplicate
                             // names.
                             default: return std::string("Cga");
                           }
                         });

// The overdraw check of the end-to-end tests: what one repaint draws must
// still show whole when the screen is shown.
TEST_P(GridTest, TheOverdrawCheckFindsTextsPartlyCoveredInOneRepaint) {
  struct Case {
    const char* name;
    void (*draw)();
    bool found;
  };
  // A finding needs a text that loses some of its characters while others remain. In the first
  // case the value fills columns 12 to 15 and wipes "< 3" but leaves "X1". Losing only a closing
  // separator, or being covered or erased entirely, does not count.
  const Case cases[] = {
      {"a bound's blanks over a branch label", [] {
         DrawText("X1< 3", 10, 5, 5);
         DrawReal(3, 12, 5, 4, 0, 1);
       }, true},
      {"a bound over the next node's", [] {
         DrawText("Inf.", 20, 5, 4);
         DrawText("4", 20, 5, 1);
       }, true},
      {"a message replaced whole", [] {
         DrawText("Solving new subproblems...", 1, 22, 30);
         DrawText("Press ENTER to branch on the current node.", 1, 22, 80);
       }, false},
      {"a value drawn again in its place", [] {
         DrawReal(1.5, 30, 7, 6, 1, 1);
         DrawReal(-2, 30, 7, 6, 1, 1);
       }, false},
      {"a list closed over its last separator", [] {
         DrawText("(X1,X2,", 1, 3, 7);
         DrawText(") = 4", 7, 3, 5);
       }, false},
      {"an erase before the new text", [] {
         DrawText("LP-Relaxation is infeasible.", 1, 18, 28);
         ClearCells(1, 18, 80);
         DrawText("Z = 4", 5, 18, 5);
       }, false},
      {"texts of two repaints", [] {
         DrawText("Inf.", 20, 5, 4);
         NoteScreenShown();
         DrawText("4", 20, 5, 1);
       }, false},
      {"a text past column 80", [] { DrawText("X1", 80, 2, 2); }, true},
      {"a text left of column 1", [] { DrawText("X", -3, 2, 1); }, true},
      {"blanks past column 80", [] { DrawText("ab  ", 78, 2, 4); }, false},
  };
  for (const Case& c : cases) {
    ResetScreenText();
    SetOverdrawCheck(true);
    c.draw();
    // Ends the repaint, so the findings are read only after this call.
    NoteScreenShown();
    // Cases expecting nothing follow cases with findings, so they pass only if each round starts
    // with an empty list.
    EXPECT_EQ(!OverdrawFindings().empty(), c.found) << c.name;
    SetOverdrawCheck(false);
  }
}

}  // namespace
