// Drawing and printing of a simplex tableau (tableau_view.h).
#include "toolkit/tableau_view.h"

#include <cmath>

#include "toolkit/format.h"
#include "toolkit/grid.h"

// Lays out a simplex tableau twice from the same TableauView: as cells on the screen and as text
// lines for the printer. The number of column names sets the table's width and the number of row
// names its height, while missing numbers read as 0. The screen path clamps the requested first
// column and draws one window of columns; the print path walks through all columns block by block.
// Both format their numbers with TableauNumber, and nothing is kept between calls.
int16_t TableauColumnCount(const TableauView& view) { return static_cast<int16_t>(view.columnNames.size()); }

// The last useful start leaves a full window: TableauShownColumns is 63 / 6 = 10, so with 14
// columns the limit is 14 - 10 + 1 = 5, showing 5 to 14. With 3 columns the sum is -6, and MaxInt
// raises it to 1.
int16_t ClampTableauFirstColumn(const TableauView& view, int16_t first) {
  const int16_t last = MaxInt(1, static_cast<int16_t>(TableauColumnCount(view) - TableauShownColumns + 1));
  return ClampInt(first, 1, last);
}

// True exactly when the clamp above allows a start beyond 1: 11 columns give 2 possible starts, 10
// give one.
bool TableauScrolls(const TableauView& view) { return TableauColumnCount(view) > TableauShownColumns; }

// The 1 is the header; 3 rows with a bottom row take 5 screen rows. The rules share rows with text
// and add no height.
int16_t TableauViewHeight(const TableauView& view) {
  return static_cast<int16_t>(view.rowNames.size() + 1 + (view.hasBottomRow ? 1 : 0));
}

std::string TableauNumber(double x, int16_t width) {
  // The numbers are exact roundings: a 0 is 0, and a tiny entry keeps its
  // scientific form (3e-12) rather than reading as 0.
  return PadText(FormatReadable(x, width), width, 1);
}

// Rows may be ragged or absent: a position outside the stored entries reads as 0 instead of
// indexing past a vector's end.
static double EntryAt(const TableauView& view, size_t row, size_t column) {
  if (row >= view.entries.size() || column >= view.entries[row].size()) return 0.0;
  return view.entries[row][column];
}

static double ValueAt(const std::vector<double>& values, size_t k) { return k < values.size() ? values[k] : 0.0; }

void DrawTableauView(const TableauView& view, int16_t topRow, int16_t firstColumn) {
  const int16_t columns = TableauColumnCount(view);
  const int16_t first = ClampTableauFirstColumn(view, firstColumn);
  const int16_t shown = MinInt(columns, static_cast<int16_t>(first + TableauShownColumns - 1));
  // With 10 columns shown this is 8 + 60 + 1 = 69, so the values end at column 77. With fewer
  // columns the values move left to stay beside them.
  const int16_t valueColumn =
      static_cast<int16_t>(TableauFirstColumn + TableauColumnWidth * (shown - first + 1) + 1);
  const int16_t height = TableauViewHeight(view);
  // Clearing first matters when scrolling: the markers and the bottom value are drawn
  // conditionally, so old ones would otherwise stay.
  ClearRows(topRow, topRow + height - 1);

  DrawText(view.cornerName, 1, topRow, TableauNameWidth, 0);
  for (int16_t c = first; c <= shown; ++c) {
    const int16_t col = static_cast<int16_t>(TableauFirstColumn + TableauColumnWidth * (c - first));
    const std::string name = PadText(view.columnNames[c - 1], TableauColumnWidth - 1, 1);
    // c counts from 1, highlightColumn from 0; its default -1 matches no column.
    if (c - 1 == view.highlightColumn)
      DrawTextBold(name, col, topRow, TableauColumnWidth - 1, 0);
    else
      DrawText(name, col, topRow, TableauColumnWidth - 1, 0);
  }
  DrawText(PadText(view.valueName, TableauValueWidth, 1), valueColumn, topRow, TableauValueWidth, 0);
  // Hidden columns on either side.
  if (first > 1) DrawText("<", TableauFirstColumn - 1, topRow, 1, 0);
  if (shown < columns) DrawText(">", static_cast<int16_t>(valueColumn - 1), topRow, 1, 0);
  // The rules under the header and over the bottom row: on 8-pixel rows they
  // take the glyphs' last pixel line, which the names and numbers of a
  // tableau (capitals, digits, signs) leave empty.
  Underline(1, topRow, valueColumn + TableauValueWidth - 1);

  auto drawRow = [&](int16_t row, const std::string& name, auto entryOf, bool hasValue, double value) {
    DrawText(name, 1, row, TableauNameWidth, 0);
    for (int16_t c = first; c <= shown; ++c) {
      const int16_t col = static_cast<int16_t>(TableauFirstColumn + TableauColumnWidth * (c - first));
      DrawText(TableauNumber(entryOf(c - 1), TableauColumnWidth - 1), col, row, TableauColumnWidth - 1, 0);
    }
    if (hasValue) DrawText(TableauNumber(value, TableauValueWidth), valueColumn, row, TableauValueWidth, 0);
  };
  for (size_t r = 0; r < view.rowNames.size(); ++r) {
    drawRow(static_cast<int16_t>(topRow + 1 + r), view.rowNames[r],
            [&](int16_t c) { return EntryAt(view, r, static_cast<size_t>(c)); }, true, ValueAt(view.values, r));
  }
  if (view.hasBottomRow) {
    const int16_t row = static_cast<int16_t>(topRow + 1 + view.rowNames.size());
    // This rule lies on the row above the bottom row, so it is drawn after that row's text; with
    // no tableau rows it falls on the header.
    Underline(1, row - 1, valueColumn + TableauValueWidth - 1);
    drawRow(row, view.bottomName, [&](int16_t c) { return ValueAt(view.bottom, static_cast<size_t>(c)); },
            view.bottomHasValue, view.bottomValue);
  }
}

std::vector<std::string> TableauViewLines(const TableauView& view) {
  std::vector<std::string> lines;
  const int16_t columns = TableauColumnCount(view);
  const int16_t width = TableauColumnWidth;
  // The printer has the 80 characters of a screen row; one block of columns
  // per line group, the values with the last block.
  for (int16_t first = 1; first <= MaxInt(1, columns); first = static_cast<int16_t>(first + TableauShownColumns)) {
    const int16_t last = MinInt(columns, static_cast<int16_t>(first + TableauShownColumns - 1));
    const bool withValues = last == columns;
    if (!lines.empty()) lines.push_back("");
    std::string header = PadText(view.cornerName, TableauNameWidth + 1, 0);
    for (int16_t c = first; c <= last; ++c) header += PadText(view.columnNames[c - 1], width, 1);
    if (withValues) header += " " + PadText(view.valueName, TableauValueWidth, 1);
    lines.push_back(header);
    auto row = [&](const std::string& name, auto entryOf, bool hasValue, double value) {
      std::string s = PadText(name, TableauNameWidth + 1, 0);
      // A blank plus width - 1 characters equals the header's column width, keeping numbers under
      // their names.
      for (int16_t c = first; c <= last; ++c) s += " " + TableauNumber(entryOf(c - 1), width - 1);
      if (withValues && hasValue) s += " " + TableauNumber(value, TableauValueWidth);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      lines.push_back(s);
    };
    for (size_t r = 0; r < view.rowNames.size(); ++r)
      row(view.rowNames[r], [&](int16_t c) { return EntryAt(view, r, static_cast<size_t>(c)); }, true,
          ValueAt(view.values, r));
    if (view.hasBottomRow)
      row(view.bottomName, [&](int16_t c) { return ValueAt(view.bottom, static_cast<size_t>(c)); },
          view.bottomHasValue, view.bottomValue);
    if (columns == 0) break;
  }
  return lines;
}
