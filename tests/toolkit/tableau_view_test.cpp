// The tableau view's printed lines and its sideways window, on a tableau
// wider than the screen.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"
#include "toolkit/tableau_view.h"

namespace {

TableauView Wide(int columns) {
  TableauView view;
  for (int c = 1; c <= columns; ++c) view.columnNames.push_back("C" + std::to_string(c));
  view.rowNames = {"C1", "C2"};
  view.entries = {std::vector<double>(columns, 1.0), std::vector<double>(columns, -0.25)};
  view.values = {4, 2.5};
  view.hasBottomRow = true;
  view.bottomName = "W";
  view.bottom = std::vector<double>(columns, 0.0);
  view.bottomValue = 6.5;
  return view;
}

TEST(TableauView, PrintedInBlocksOfTheColumnsThatFitWithTheValuesLast) {
  const std::vector<std::string> lines = TableauViewLines(Wide(13));
  ASSERT_EQ(lines.size(), 9u);  // two blocks of a header and three rows, an empty line between
  EXPECT_EQ(lines[0], "Basis      C1    C2    C3    C4    C5    C6    C7    C8    C9   C10");
  EXPECT_EQ(lines[1], "C1          1     1     1     1     1     1     1     1     1     1");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Basis     C11   C12   C13     Value");
  EXPECT_EQ(lines[7], "C2      -0.25 -0.25 -0.25       2.5");
  EXPECT_EQ(lines[8], "W           0     0     0       6.5");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
  // A tableau that fits is one block.
  EXPECT_EQ(TableauViewLines(Wide(4)).size(), 4u);
}

TEST(TableauView, TheWindowStaysFilled) {
  EXPECT_EQ(TableauShownColumns, 10);
  const TableauView wide = Wide(13);
  EXPECT_TRUE(TableauScrolls(wide));
  EXPECT_EQ(ClampTableauFirstColumn(wide, 0), 1);
  EXPECT_EQ(ClampTableauFirstColumn(wide, 3), 3);
  EXPECT_EQ(ClampTableauFirstColumn(wide, 9), 4);  // columns 4..13 fill the window
  const TableauView narrow = Wide(6);
  EXPECT_FALSE(TableauScrolls(narrow));
  EXPECT_EQ(ClampTableauFirstColumn(narrow, 5), 1);
  EXPECT_EQ(TableauViewHeight(narrow), 4);
  EXPECT_EQ(TableauNumber(-1e-12, 5), "    0");
}

// The rules under the header and over the bottom row stand on every screen,
// the 8-pixel rows of CGA too (on the glyphs' empty last line there).
TEST(TableauView, TheRulesStandOnEveryAdapter) {
  UseBackend(HeadlessBackend());
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga}) {
    ASSERT_EQ(InitGraph(adapter), GrOk);
    SetCellGeometry(GetMaxY());
    SetColor(White);
    ResetScreenText();
    DrawTableauView(Wide(4), 4, 1);
    const int pad = rowHeight > 9 ? 2 : 0;
    for (int16_t row : {4, 6}) {  // under the header, and over the bottom row W on row 7
      const int y = CellY(row) + 7 + pad;
      int white = 0;
      for (int x = CellX(1); x < CellX(40); ++x) white += GetPixel(x, y) == White;
      EXPECT_EQ(white, CellX(40) - CellX(1)) << static_cast<int>(adapter) << " row " << row;
    }
    CloseGraph();
  }
}

}  // namespace
