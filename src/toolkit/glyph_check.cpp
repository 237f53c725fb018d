// The glyph check (see glyph_check.h).
//
// A character is whole when, in the box it was drawn in (8 pixels wide, 9
// for bold, 8 lines from where it was drawn: raised, lowered or placed by
// pixels), every pixel of its glyph shows in its colour and no other pixel
// of the box does, but for the rules and frames the cell grid draws against
// text on purpose (an underline on a small screen, a field's frame) and the
// glyphs of the rows above and below where a box reaches into them.
#include "toolkit/glyph_check.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "toolkit/grid.h"

namespace {

std::vector<std::string> glyphFindings;
constexpr size_t MaxGlyphFindings = 50;

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < ScreenWidth() && y < ScreenHeight(); }

bool Inked(const CellGlyph& g, int r, int i) { return (g.rows[r] >> (8 - i)) & 1; }

// The row of the glyph each pixel belongs to (0 for none), so that a glyph
// whose box reaches into the next row or the one above (a lowered or raised
// index, any glyph on a screen whose rows are no taller than it) is not
// blamed for the ink of the glyph there.
std::vector<uint8_t> InkRows() {
  std::vector<uint8_t> ink(static_cast<size_t>(ScreenWidth()) * ScreenHeight(), 0);
  for (int row = 1; row <= GridRows; ++row)
    for (int col = 1; col <= GridColumns; ++col) {
      const CellGlyph& g = CellGlyphAt(col, row);
      if (ScreenCharAt(col, row) == ' ' || g.width == 0) continue;
      for (int r = 0; r < 8; ++r)
        for (int i = 0; i < g.width; ++i)
          if (OnScreen(g.x + i, g.y + r) && Inked(g, r, i))
            ink[static_cast<size_t>(g.y + r) * ScreenWidth() + g.x + i] = static_cast<uint8_t>(row);
    }
  return ink;
}

void CheckAtShowing() {
  for (const std::string& finding : BrokenGlyphs()) {
    if (glyphFindings.size() >= MaxGlyphFindings) return;
    if (std::find(glyphFindings.begin(), glyphFindings.end(), finding) == glyphFindings.end())
      glyphFindings.push_back(finding);
  }
}

}  // namespace

std::vector<std::string> BrokenGlyphs() {
  std::vector<std::string> broken;
  const std::vector<uint8_t> ink = InkRows();
  for (int row = 1; row <= GridRows; ++row) {
    for (int col = 1; col <= GridColumns; ++col) {
      const char ch = ScreenCharAt(col, row);
      const CellGlyph& g = CellGlyphAt(col, row);
      if (ch == ' ' || g.width == 0) continue;
      int lost = 0, foreign = 0;
      // The box as it shows: # the glyph's, o the glyph's but gone, + another's.
      std::string picture;
      for (int r = 0; r < 8; ++r) {
        if (r > 0) picture += '/';
        for (int i = 0; i < g.width; ++i) {
          const int x = g.x + i, y = g.y + r;
          if (!OnScreen(x, y)) {
            picture += ' ';
            continue;
          }
          const bool inked = Inked(g, r, i);
          const bool lit = GetPixel(x, y) == g.colour;
          const int inkRow = ink[static_cast<size_t>(y) * ScreenWidth() + x];
          // A bold glyph's ninth column lies in the next cell, where the next
          // glyph may stand.
          const bool other = !inked && lit && i < 8 && !RulePixel(x, y) && (inkRow == 0 || inkRow == row);
          if (inked && !lit) ++lost;
          if (other) ++foreign;
          picture += inked ? (lit ? '#' : 'o') : (other ? '+' : '.');
        }
      }
      if (lost == 0 && foreign == 0) continue;
      broken.push_back("row " + std::to_string(row) + " col " + std::to_string(col) + " '" + std::string(1, ch) +
                       "' at pixel " + std::to_string(g.x) + "," + std::to_string(g.y) + ": " + std::to_string(lost) +
                       " pixels lost, " + std::to_string(foreign) + " foreign [" + picture + "]; the row shows \"" +
                       ScreenTextLine(row) + "\"");
    }
  }
  return broken;
}

void SetGlyphCheck(bool on) {
  glyphFindings.clear();
  if (on)
    AddScreenShownHook(CheckAtShowing);
  else
    RemoveScreenShownHook(CheckAtShowing);
}

const std::vector<std::string>& GlyphFindings() { return glyphFindings; }
