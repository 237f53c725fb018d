// The cell grid and its primitives. Every text primitive erases its cells
// before drawing, because text drawing never paints a background.
#include "toolkit/grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "toolkit/format.h"

int16_t cellWidth = 8;
int16_t rowHeight = 19;
bool smallScreen = false;

namespace {

// What each cell shows, for the screen text of the headless program.
char screenShadow[GridRows][GridColumns];
bool shadowReady = false;
// How each cell's character was drawn, beside the screen text.
CellGlyph cellGlyphs[GridRows][GridColumns];
// The pixels of the rules and boxes drawn in colour (underlines, fraction
// bars, vertical rules, a field's frame): layout that sits against text on
// purpose. Cleared where erased.
std::vector<uint8_t> rulePixels;

void EnsureRuleMask() {
  const size_t size = static_cast<size_t>(ScreenWidth()) * ScreenHeight();
  if (rulePixels.size() != size) rulePixels.assign(size, 0);
}

void MarkRulePixels(int x1, int y1, int x2, int y2, bool on) {
  const int w = ScreenWidth(), h = ScreenHeight();
  EnsureRuleMask();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, w - 1);
  y2 = std::min(y2, h - 1);
  for (int y = y1; y <= y2; ++y)
    if (x1 <= x2) std::fill(&rulePixels[static_cast<size_t>(y) * w + x1], &rulePixels[static_cast<size_t>(y) * w + x2] + 1, on ? 1 : 0);
}

void LineMarkedAsRule(int x1, int y1, int x2, int y2);

// A rule: a line along a row or a column of pixels (nearly so for an
// overline clipped at the top of the screen). Drawn in black it takes away
// only what rules drew there: a field's frame lies against the glyphs of
// the cells beside it, which keep their pixels when the frame goes.
void RuleLine(int x1, int y1, int x2, int y2) {
  SetLineStyle(SolidLine);
  const int xa = std::max(0, std::min(x1, x2)), xb = std::min(ScreenWidth() - 1, std::max(x1, x2));
  const int ya = std::max(0, std::min(y1, y2)), yb = std::min(ScreenHeight() - 1, std::max(y1, y2));
  if (GetColor() == Black && !rulePixels.empty()) {
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x)
        if (RulePixel(x, y)) PutPixel(x, y, Black);
    MarkRulePixels(x1, y1, x2, y2, false);
    return;
  }
  LineMarkedAsRule(x1, y1, x2, y2);
}

// Only the pixels a rule itself lights are its own: one it draws over (a
// glyph's, a line's) stays theirs when the rule is taken away.
void LineMarkedAsRule(int x1, int y1, int x2, int y2) {
  const int xa = std::max(0, std::min(x1, x2)), xb = std::min(ScreenWidth() - 1, std::max(x1, x2));
  const int ya = std::max(0, std::min(y1, y2)), yb = std::min(ScreenHeight() - 1, std::max(y1, y2));
  std::vector<uint8_t> before;
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) before.push_back(static_cast<uint8_t>(GetPixel(x, y)));
  Line(x1, y1, x2, y2);
  if (GetColor() == Black) return;
  EnsureRuleMask();
  size_t k = 0;
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x, ++k)
      if (before[k] == Black && GetPixel(x, y) != Black) rulePixels[static_cast<size_t>(y) * ScreenWidth() + x] = 1;
}

// ---- Overdraw check (off unless a test turns it on) ----
// Every text drawn since the screen was last shown (one repaint), with the
// cells of it that are still meant to show. When the screen is shown, each
// must still be there: a text partly covered by a later one is a collision.
struct PassText {
  int16_t col;
  std::string text;
  std::string shown;  // 1 where the character must still show, 0 where erased since
};
bool overdrawCheck = false;
// What the check was when PauseOverdrawCheck paused it.
bool overdrawCheckBeforePause = false;
std::vector<PassText> passTexts[GridRows];
std::vector<std::string> overdrawFindings;
constexpr size_t MaxOverdrawFindings = 50;
constexpr size_t MaxPassTexts = 4000;  // per row: beyond it a repaint is not followed

void NoteOverdraw(const std::string& finding) {
  if (overdrawFindings.size() < MaxOverdrawFindings) overdrawFindings.push_back(finding);
}

// Erased cells are meant to be blank: what the repaint drew there before is
// no longer expected to show.
void ForgetPassCells(int row, int firstCol, int lastCol) {
  if (!overdrawCheck || row < 1 || row > GridRows) return;
  for (PassText& t : passTexts[row - 1]) {
    for (size_t i = 0; i < t.text.size(); ++i) {
      int c = t.col + static_cast<int>(i);
      if (c >= firstCol && c <= lastCol) t.shown[i] = '0';
    }
  }
}

// Separators and operators that a line's template holds until the real one
// is drawn over it.
bool IsPunctuation(char c) { return c != 0 && std::string(",.;:)+-*/").find(c) != std::string::npos; }

void CheckPassTexts() {
  for (int r = 1; r <= GridRows; ++r) {
    for (const PassText& t : passTexts[r - 1]) {
      // A text wholly replaced by later ones leaves nothing to misread; one
      // partly covered does ("4nf." for "Inf.", "1< 3" for "X1< 3").
      int kept = 0, lost = 0;
      for (size_t i = 0; i < t.text.size(); ++i) {
        int c = t.col + static_cast<int>(i);
        if (t.shown[i] != '1' || c < 1 || c > GridColumns) continue;
        char now = screenShadow[r - 1][c - 1];
        if (now == t.text[i]) {
          ++kept;
        } else if (!(IsPunctuation(t.text[i]) && IsPunctuation(now))) {
          ++lost;  // a list's ")" over its last "," is how lists end
        }
      }
      if (kept > 0 && lost > 0)
        NoteOverdraw("row " + std::to_string(r) + " col " + std::to_string(t.col) + " \"" + t.text +
                     "\" is drawn over: the row shows \"" + std::string(screenShadow[r - 1], GridColumns) + "\"");
    }
    passTexts[r - 1].clear();
  }
}

void EnsureShadow() {
  if (!shadowReady) {
    std::fill(&screenShadow[0][0], &screenShadow[0][0] + GridRows * GridColumns, ' ');
    shadowReady = true;
  }
}

// The fills of the erasing primitives: black in the empty pattern, with the
// drawing colour kept.
void BlankCells(int x1, int y1, int x2, int y2, bool forget);

void EraseRect(int x1, int y1, int x2, int y2, bool forget = true) {
  int saved = GetColor();
  SetFillStyle(EmptyFill, Black);
  Bar(x1, y1, x2, y2);
  SetColor(saved);
  BlankCells(x1, y1, x2, y2, forget);
  if (!rulePixels.empty()) MarkRulePixels(x1, y1, x2, y2, false);
}

// A text primitive's own erase of its cells: what it then draws there is
// checked against what the repaint had drawn before.
void ClearTextCells(int16_t col, int16_t row, int16_t width) {
  if (width <= 0) return;
  EraseRect(CellX(col), std::max(0, static_cast<int>(CellY(row))), CellX(col + width - 1) + 7, CellY(row) + 7, false);
}

int RulePad() { return rowHeight > 9 ? 2 : 0; }

}  // namespace

int16_t Nearest(double value) {
  if (!std::isfinite(value)) return 0;
  double r = std::nearbyint(value);  // the default rounding mode takes halves to even
  if (r > 32767.0) return 32767;
  if (r < -32768.0) return -32768;
  return static_cast<int16_t>(r);
}

void SetCellGeometry(int maxY) {
  cellWidth = 8;
  rowHeight = Nearest(maxY / 25.0);
  smallScreen = rowHeight < 10;
}

int16_t CellX(double col) { return Nearest(cellWidth * col - cellWidth + 1.0); }

int16_t CellY(double row) {
  if (smallScreen) return Nearest(rowHeight * row - rowHeight);
  return Nearest(rowHeight * row - rowHeight + 2.0);
}

// ---- Erasing ----

void ClearCells(int16_t col, int16_t row, int16_t width) {
  if (width <= 0) return;
  EraseRect(CellX(col), std::max(0, static_cast<int>(CellY(row))), CellX(col + width - 1) + 7, CellY(row) + 7);
}

void ClearCellBlock(double c1, double r1, double c2, double r2) {
  int e = (r1 == 1.0) ? 1 : 0;
  EraseRect(CellX(c1) - 1, std::max(0, CellY(r1) - 1 - e), CellX(c2) + cellWidth - 1, CellY(r2) + rowHeight - 1);
}

void ClearScreen() { ClearCellBlock(1, 1, 80, 25); }

void ClearRows(double r1, double r2) {
  int p = rowHeight > 8 ? 2 : 0;
  // The pixel lines above row 1 belong to it: raised digits of row 1 reach
  // into them.
  EraseRect(0, r1 <= 1.0 ? 0 : std::max(0, static_cast<int>(CellY(r1))), CellX(81.0),
            std::min(GetMaxY(), CellY(r2 + 1.0) + 1 + p));
  SetColor(White);
}

// ---- Rules and boxes ----

void Underline(double col, double row, double width) {
  int y = std::clamp(CellY(row) + 7 + RulePad(), 0, GetMaxY());
  RuleLine(CellX(col) - 1, y, CellX(col + width) - 1, y);
}

void Overline(double col, double row, double width) {
  int y = CellY(row) - 2;
  RuleLine(CellX(col) - 1, std::max(0, y), CellX(col + width) - 1, y);
}

void VerticalRule(double col, double row, double height) {
  int x = CellX(col + 1.0) - 1;
  RuleLine(x, std::max(0, static_cast<int>(CellY(row))), x,
           std::min(GetMaxY(), CellY(row + height - 1.0) + 7 + RulePad()));
}

void DrawSelectionBox(int16_t col, int16_t row, int16_t width, int16_t height) {
  int p = RulePad();
  const int x1 = CellX(col) - 2, y1 = std::max(0, CellY(row) - 2 + (2 - p) / 2), x2 = CellX(col + width) - 1,
            y2 = std::min(GetMaxY(), CellY(row + height - 1) + 7 + p);
  RuleLine(x1, y1, x2, y1);
  RuleLine(x2, y1, x2, y2);
  RuleLine(x2, y2, x1, y2);
  RuleLine(x1, y2, x1, y1);
}

void SignStroke(int x1, int y1, int x2, int y2) { LineMarkedAsRule(x1, y1, x2, y2); }

int RoundYRadius(int radius) {
  const int width = std::max(1, ScreenWidth());
  const int height = std::max(1, ScreenHeight());
  // On a 4:3 screen a pixel is 4 * height / (3 * width) times as wide as it
  // is tall; CGA's 200 lines make it more than twice as tall as wide.
  return std::max(1, static_cast<int>(std::lround(radius * 4.0 * height / (3.0 * width))));
}

void LineInCells(double c1, double r1, double c2, double r2) {
  int h = Nearest(GetMaxY() / 25.0);
  // A diagram's line or a table's corner stroke: layout against text, as a
  // rule is.
  LineMarkedAsRule(Nearest(8 * c1), Nearest(h * r1) - 3, Nearest(8 * c2), Nearest(h * r2) - 3);
}

// ---- Text and numbers ----

std::string PadText(const std::string& text, int16_t width, uint8_t alignment) {
  std::string s = text.size() > MaxStringLength ? text.substr(0, MaxStringLength) : text;
  if (width <= 0) return std::string();
  if (static_cast<int>(s.size()) >= width) return s.substr(0, width);
  int blanks = std::min(width - static_cast<int>(s.size()), 77);
  return alignment == 0 ? s + std::string(blanks, ' ') : std::string(blanks, ' ') + s;
}

static void DrawString(const std::string& s, int16_t col, int16_t row, int dx, int dy) {
  // Raised digits of row 1 would lose their top lines above the screen: they
  // stand at its top edge instead.
  const int x = CellX(col) + dx, y = dy < 0 && CellY(row) + dy < 0 ? 0 : CellY(row) + dy;
  OutTextXY(x, y, s);
  RecordCellText(col, row, s, x, y);
}

void DrawText(const std::string& text, int16_t col, int16_t row, int16_t width, uint8_t alignment) {
  ClearTextCells(col, row, width);
  DrawString(PadText(text, width, alignment), col, row, 0, 0);
}

void DrawTextBold(const std::string& text, int16_t col, int16_t row, int16_t width, uint8_t alignment) {
  ClearTextCells(col, row, width);
  std::string s = PadText(text, width, alignment);
  DrawString(s, col, row, 0, 0);
  OutTextXY(CellX(col) + 1, CellY(row), s);
  // Each glyph twice, the second a pixel to the right.
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const int c = col + i;
    if (c < 1 || c > GridColumns || row < 1 || row > GridRows) continue;
    CellGlyph& g = cellGlyphs[row - 1][c - 1];
    if (g.width == 0) continue;
    for (uint16_t& bits : g.rows) bits = static_cast<uint16_t>(bits | (bits >> 1));
    g.width = 9;
  }
}

void DrawInt(int16_t value, int16_t col, int16_t row, int16_t width, uint8_t signMode, uint8_t alignment) {
  ClearTextCells(col, row, width);
  DrawString(FormatIntField(value, width, signMode, alignment), col, row, 0, 0);
}

void DrawReal(double value, int16_t col, int16_t row, int16_t width, uint8_t signMode, uint8_t alignment) {
  ClearTextCells(col, row, width);
  DrawString(FormatRealField(value, width, signMode, alignment), col, row, 0, 0);
}

void DrawSuperscript(int16_t value, int16_t col, int16_t row, int16_t width) {
  ClearTextCells(col, row, width);
  DrawString(FormatInt(value, width), col, row, 0, -3);
}

void DrawSuperscriptText(const std::string& text, int16_t col, int16_t row, int16_t width) {
  ClearCells(col, row - 1, width);
  ClearTextCells(col, row, width);
  DrawString(PadText(text, width, 0), col, row, 0, -3);
}

void DrawSubscript(int16_t value, int16_t col, int16_t row, int16_t width) {
  ClearTextCells(col, row, width);
  DrawString(FormatInt(value, width), col, row, 0, smallScreen ? 1 : 2);
}

void DrawSubscriptText(const std::string& text, int16_t col, int16_t row, int16_t width) {
  ClearTextCells(col, row, width);
  DrawString(PadText(text, width, 0), col, row, 0, smallScreen ? 1 : 2);
}

void DrawRelation(uint8_t kind, int16_t col, int16_t row) {
  int x = CellX(col);
  int y = CellY(row);
  SetLineStyle(SolidLine);
  switch (kind) {
    case 0:
      ClearTextCells(col, row, 1);
      Line(x, y + 2, x + 6, y);
      Line(x, y + 2, x + 6, y + 4);
      Line(x, y + 4, x + 6, y + 6);
      RecordCellText(col, row, "<");
      RecordDrawnStrokes(col, row, x, y);
      break;
    case 1:
      DrawText("=", col, row, 1, 0);
      break;
    case 2:
      ClearTextCells(col, row, 1);
      Line(x, y, x + 6, y + 2);
      Line(x, y + 4, x + 6, y + 2);
      Line(x, y + 6, x + 6, y + 4);
      RecordCellText(col, row, ">");
      RecordDrawnStrokes(col, row, x, y);
      break;
    default:
      break;
  }
}

// ---- Screen text ----

void RecordCellText(int16_t col, int16_t row, const std::string& text) {
  RecordCellText(col, row, text, CellX(col), CellY(row));
}

void RecordCellText(int16_t col, int16_t row, const std::string& text, int x, int y) {
  EnsureShadow();
  if (overdrawCheck) NotePassText(col, row, text);
  if (row < 1 || row > GridRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c < 1 || c > GridColumns) continue;
    screenShadow[row - 1][c - 1] = text[i];
    CellGlyph& g = cellGlyphs[row - 1][c - 1];
    g = CellGlyph{};
    // The stroked font's letters (the welcome banner) have no 8x8 glyph.
    if (text[i] == ' ' || GetTextFont() != DefaultFont) continue;
    g.x = static_cast<int16_t>(x + 8 * static_cast<int>(i));
    g.y = static_cast<int16_t>(y);
    g.width = 8;
    g.colour = static_cast<uint8_t>(GetColor());
    for (int r = 0; r < 8; ++r) g.rows[r] = static_cast<uint16_t>(FontGlyphRow(static_cast<unsigned char>(text[i]), r) << 1);
  }
}

void RecordDrawnStrokes(int16_t col, int16_t row, int x, int y) {
  if (col < 1 || col > GridColumns || row < 1 || row > GridRows) return;
  CellGlyph& g = cellGlyphs[row - 1][col - 1];
  g.x = static_cast<int16_t>(x);
  g.y = static_cast<int16_t>(y);
  g.width = 8;
  g.colour = static_cast<uint8_t>(GetColor());
  for (int r = 0; r < 8; ++r) {
    g.rows[r] = 0;
    for (int i = 0; i < 8; ++i)
      if (GetPixel(x + i, y + r) == g.colour) g.rows[r] = static_cast<uint16_t>(g.rows[r] | (0x100 >> i));
  }
}

bool RulePixel(int x, int y) {
  if (x < 0 || y < 0 || x >= ScreenWidth() || y >= ScreenHeight()) return false;
  const size_t at = static_cast<size_t>(y) * ScreenWidth() + x;
  return at < rulePixels.size() && rulePixels[at];
}

CellMarks TakeCellMarks() {
  CellMarks marks;
  marks.glyphs.assign(&cellGlyphs[0][0], &cellGlyphs[0][0] + GridRows * GridColumns);
  marks.rules = rulePixels;
  return marks;
}

void RestoreCellMarks(const CellMarks& marks) {
  if (marks.glyphs.size() == static_cast<size_t>(GridRows) * GridColumns)
    std::copy(marks.glyphs.begin(), marks.glyphs.end(), &cellGlyphs[0][0]);
  rulePixels = marks.rules;
}

const CellGlyph& CellGlyphAt(int col, int row) {
  static const CellGlyph none;
  if (col < 1 || col > GridColumns || row < 1 || row > GridRows) return none;
  return cellGlyphs[row - 1][col - 1];
}

void BlankCoveredCells(int x1, int y1, int x2, int y2) { BlankCells(x1, y1, x2, y2, true); }

namespace {

void BlankCells(int x1, int y1, int x2, int y2, bool forget) {
  EnsureShadow();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Column c's glyph box spans CellX(c)..CellX(c) + 7 = 8c - 7..8c.
  int firstCol = std::max(1, (x1 + 7 + 7) / 8);
  int lastCol = std::min(GridColumns, x2 >= 0 ? x2 / 8 : 0);
  if (firstCol > lastCol) return;
  for (int r = 1; r <= GridRows; ++r) {
    int top = rowHeight * (r - 1) + (smallScreen ? 0 : 2);  // CellY of a whole row
    if (top < y1 || top + 7 > y2) continue;
    std::fill(&screenShadow[r - 1][firstCol - 1], &screenShadow[r - 1][lastCol - 1] + 1, ' ');
    std::fill(&cellGlyphs[r - 1][firstCol - 1], &cellGlyphs[r - 1][lastCol - 1] + 1, CellGlyph{});
    if (forget) ForgetPassCells(r, firstCol, lastCol);
  }
}

}  // namespace

void ResetScreenText() {
  shadowReady = false;
  EnsureShadow();
  std::fill(&cellGlyphs[0][0], &cellGlyphs[0][0] + GridRows * GridColumns, CellGlyph{});
  rulePixels.clear();
  for (auto& row : passTexts) row.clear();
}

char ScreenCharAt(int col, int row) {
  EnsureShadow();
  if (col < 1 || col > GridColumns || row < 1 || row > GridRows) return ' ';
  return screenShadow[row - 1][col - 1];
}

std::string ScreenTextLine(int row) {
  EnsureShadow();
  if (row < 1 || row > GridRows) return std::string(GridColumns, ' ');
  return std::string(screenShadow[row - 1], GridColumns);
}

std::string ScreenText() {
  std::string s;
  s.reserve(GridRows * (GridColumns + 1));
  for (int r = 1; r <= GridRows; ++r) {
    s += ScreenTextLine(r);
    s += '\n';
  }
  return s;
}

void RestoreScreenText(const std::string& text) {
  EnsureShadow();
  for (int r = 0; r < GridRows; ++r)
    for (int c = 0; c < GridColumns; ++c) {
      size_t at = static_cast<size_t>(r) * (GridColumns + 1) + c;
      screenShadow[r][c] = at < text.size() ? text[at] : ' ';
    }
}

// ---- Overdraw check ----

void PauseOverdrawCheck(bool paused) {
  if (paused) {
    overdrawCheckBeforePause = overdrawCheck;
    overdrawCheck = false;
  } else {
    overdrawCheck = overdrawCheckBeforePause;
  }
}

void SetOverdrawCheck(bool on) {
  overdrawCheck = on;
  overdrawFindings.clear();
  for (auto& row : passTexts) row.clear();
  if (on)
    AddScreenShownHook(CheckPassTexts);
  else
    RemoveScreenShownHook(CheckPassTexts);
}

const std::vector<std::string>& OverdrawFindings() { return overdrawFindings; }

void NotePassText(int16_t col, int16_t row, const std::string& text) {
  int last = col + static_cast<int>(text.size()) - 1;
  bool blank = text.find_first_not_of(' ') == std::string::npos;
  if (!blank && (row < 1 || row > GridRows || col < 1 || last > GridColumns)) {
    for (size_t i = 0; i < text.size(); ++i) {
      int c = col + static_cast<int>(i);
      if (text[i] != ' ' && (c < 1 || c > GridColumns || row < 1 || row > GridRows)) {
        NoteOverdraw("row " + std::to_string(row) + " col " + std::to_string(col) + " \"" + text +
                     "\" is outside the 80 x 25 grid");
        break;
      }
    }
  }
  if (row < 1 || row > GridRows) return;
  // A text of blanks erases: nothing of it needs to show.
  if (blank) {
    ForgetPassCells(row, col, last);
    return;
  }
  std::vector<PassText>& texts = passTexts[row - 1];
  // A text drawn over the whole of an earlier one (a value updated, a field
  // opened for editing, a message replaced) takes its place.
  std::erase_if(texts, [&](const PassText& t) {
    return t.col >= col && t.col + static_cast<int>(t.text.size()) - 1 <= last;
  });
  if (texts.size() >= MaxPassTexts) return;
  PassText t{col, text, std::string(text.size(), '1')};
  // Its own blanks need not show: a later text may fill them.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == ' ') t.shown[i] = '0';
  texts.push_back(std::move(t));
}
