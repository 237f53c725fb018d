// A simplex tableau on the screen and on the printer: a column of row names
// (the basic variables), the entries under the column names, the values, and
// an optional bottom row (reduced costs). A tableau wider than the screen is
// shown from a first column on, with markers where columns are hidden.
// Plain data in, cells or text lines out; it owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TableauView {
  std::string cornerName = "Basis";
  std::string valueName = "Value";
  std::vector<std::string> columnNames;
  std::vector<std::string> rowNames;
  std::vector<std::vector<double>> entries;  // [row][column], both from 0
  std::vector<double> values;
  bool hasBottomRow = false;
  std::string bottomName;
  std::vector<double> bottom;
  double bottomValue = 0.0;
  bool bottomHasValue = true;
  int highlightColumn = -1;  // drawn in bold (from 0; -1 none)
};

// Cells: the row names in columns 1..6, each shown column 6 wide from column
// 8, the values 9 wide after them.
constexpr int16_t TableauNameWidth = 6;
constexpr int16_t TableauColumnWidth = 6;
constexpr int16_t TableauValueWidth = 9;
constexpr int16_t TableauFirstColumn = 8;
// Columns that fit beside the names and the values in 80 cells.
constexpr int16_t TableauShownColumns = (80 - TableauFirstColumn + 1 - TableauValueWidth - 1) / TableauColumnWidth;

int16_t TableauColumnCount(const TableauView& view);
// The first shown column (from 1) kept so that the shown columns are filled.
int16_t ClampTableauFirstColumn(const TableauView& view, int16_t first);
bool TableauScrolls(const TableauView& view);
// The header on topRow, one row per tableau row, then the bottom row; rows
// topRow .. topRow + rows + 1 (+1 with a bottom row). Only these rows change.
void DrawTableauView(const TableauView& view, int16_t topRow, int16_t firstColumn);
int16_t TableauViewHeight(const TableauView& view);
// The same as text lines for a printout: every column, in blocks of as many
// columns as fit in 80 characters, the blocks separated by an empty line.
std::vector<std::string> TableauViewLines(const TableauView& view);
// One entry as the tableau shows it, right-aligned: large and small numbers
// in scientific form (1e10, 2.5e-7).
std::string TableauNumber(double x, int16_t width);
