// The cell grid: 80 columns by 25 rows of 8x8 text cells over the graphics
// screen, and every primitive that draws text, numbers, rules and boxes in it.
// Owns the cell geometry and the screen-text shadow (what each cell shows).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Set once by StartGraphics from the screen in use; File / Open checks the
// saved geometry but keeps this one.
extern int16_t cellWidth;   // always 8
extern int16_t rowHeight;   // maxY / 25, to the nearest integer
extern bool smallScreen;    // rowHeight < 10 (CGA)

constexpr int GridColumns = 80;
constexpr int GridRows = 25;
constexpr int White = 15;
constexpr int Black = 0;
constexpr int Yellow = 14;
constexpr int Green = 2;

// Rounding to the nearest integer with halves to even, used by every mapping.
int16_t Nearest(double value);

void SetCellGeometry(int maxY);  // rowHeight and smallScreen from the screen height

int16_t CellX(double col);
int16_t CellY(double row);

void ClearCells(int16_t col, int16_t row, int16_t width);
void ClearCellBlock(double c1, double r1, double c2, double r2);
void ClearScreen();
void ClearRows(double r1, double r2);

void Underline(double col, double row, double width);
void Overline(double col, double row, double width);
void VerticalRule(double col, double row, double height);
void DrawSelectionBox(int16_t col, int16_t row, int16_t width, int16_t height);
void LineInCells(double c1, double r1, double c2, double r2);
// A line (pixels) of a sign that text sits against on purpose, as it does
// against a rule: a root sign's bar over its radicand.
void SignStroke(int x1, int y1, int x2, int y2);
// The number of screen lines that match `radius` pixels across, so that a
// figure drawn with both is round on the adapter's pixels (fewer lines on
// CGA, EGA and Hercules, whose pixels are taller than wide).
int RoundYRadius(int radius);

std::string PadText(const std::string& text, int16_t width, uint8_t alignment);

void DrawText(const std::string& text, int16_t col, int16_t row, int16_t width, uint8_t alignment = 0);
void DrawTextBold(const std::string& text, int16_t col, int16_t row, int16_t width, uint8_t alignment = 0);
void DrawInt(int16_t value, int16_t col, int16_t row, int16_t width, uint8_t signMode, uint8_t alignment);
void DrawReal(double value, int16_t col, int16_t row, int16_t width, uint8_t signMode, uint8_t alignment);
void DrawSuperscript(int16_t value, int16_t col, int16_t row, int16_t width);
void DrawSuperscriptText(const std::string& text, int16_t col, int16_t row, int16_t width);
void DrawSubscript(int16_t value, int16_t col, int16_t row, int16_t width);
void DrawSubscriptText(const std::string& text, int16_t col, int16_t row, int16_t width);
void DrawRelation(uint8_t kind, int16_t col, int16_t row);

// ---- Screen text ----
// The character last drawn in each cell by the text primitives, blank where
// erased or never drawn. Erasing fills blank every cell whose 8x8 glyph box
// they cover. Tests and the headless backend read it.
void RecordCellText(int16_t col, int16_t row, const std::string& text);
// The same for a text drawn with its first glyph's top-left pixel at (x, y)
// (raised, lowered or placed by pixels, as a plot's tick labels are).
void RecordCellText(int16_t col, int16_t row, const std::string& text, int x, int y);
// A cell whose sign was drawn with strokes (the relation signs): what the
// screen shows in its box now is what the sign looks like.
void RecordDrawnStrokes(int16_t col, int16_t row, int x, int y);
void BlankCoveredCells(int x1, int y1, int x2, int y2);
void ResetScreenText();
char ScreenCharAt(int col, int row);           // 1-based
std::string ScreenTextLine(int row);           // 80 characters
std::string ScreenText();                      // 25 lines of 80, each ending in '\n'
// Puts back a screen text taken with ScreenText().
void RestoreScreenText(const std::string& text);

// How each cell's character was drawn, for the glyph check of the tests: the
// top-left pixel of its box, the colour, and the pixels it was drawn with
// (its glyph, doubled for bold, or a relation sign's strokes). Blank cells
// and erased ones have width 0.
struct CellGlyph {
  int16_t x = 0, y = 0;
  uint8_t width = 0;  // 8, or 9 for bold
  uint8_t colour = 0;
  uint16_t rows[8] = {};  // pixel i of a row in bit 8 - i
};
const CellGlyph& CellGlyphAt(int col, int row);  // 1-based
// What the glyph check knows of the screen besides its text (each cell's
// glyph and the rules' pixels), taken and put back with the screen by a
// check that repaints it.
struct CellMarks {
  std::vector<CellGlyph> glyphs;
  std::vector<uint8_t> rules;
};
CellMarks TakeCellMarks();
void RestoreCellMarks(const CellMarks& marks);
// True for a pixel of a rule or box the grid drew in colour (an underline, a
// fraction bar, a vertical rule, a field's frame) and nothing erased since.
bool RulePixel(int x, int y);

// ---- Overdraw check ----
// For tests: when on, every text recorded in the screen text is remembered
// until the screen is next shown, and must then still show whole: a text
// partly covered by a later text of the same repaint, or a character outside
// the 80 x 25 grid, is noted (the first 50 of them).
void SetOverdrawCheck(bool on);  // also forgets the findings so far
// Drawing while paused is not part of any repaint the check follows (the
// repaint check's own repaint); the findings and the texts of the repaint
// under way stay.
void PauseOverdrawCheck(bool paused);
void NotePassText(int16_t col, int16_t row, const std::string& text);
const std::vector<std::string>& OverdrawFindings();
