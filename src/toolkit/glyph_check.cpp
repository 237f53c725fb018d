// The glyph check (see glyph_check.h).
//
// A character is whole when, in the box it was drawn in (8 pixels wide, 9
// for bold, 8 lines from where it was drawn: raised, lowered or placed by
// pixels), every pixel of its glyph shows in its colour and no other pixel
// of the box does, but for the rules and frames the cell grid draws against
// text on purpose (an underline on a small screen, a field's frame).
#include "toolkit/glyph_check.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "toolkit/grid.h"

namespace {

std::vector<std::string> glyphFindings;
constexpr size_t MaxGlyphFindings = 50;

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
  for (int row = 1; row <= GridRows; ++row) {
    for (int col = 1; col <= GridColumns; ++col) {
      const char ch = ScreenCharAt(col, row);
      const CellGlyph& g = CellGlyphAt(col, row);
      if (ch == ' ' || g.width == 0) continue;
      int lost = 0, foreign = 0;
      std::string dbg;
      for (int r = 0; r < 8; ++r) {
        for (int i = 0; i < g.width; ++i) { const bool ink = (g.rows[r] >> (8 - i)) & 1; const bool lit = GetPixel(g.x+i, g.y+r) == g.colour; dbg += ink ? (lit ? '#' : 'o') : (lit ? '+' : '.'); }
        dbg += '/';
        for (int i = 0; i < g.width; ++i) {
          const int x = g.x + i, y = g.y + r;
          if (x < 0 || y < 0 || x >= ScreenWidth() || y >= ScreenHeight()) continue;
          const bool ink = (g.rows[r] >> (8 - i)) & 1;
          const bool lit = GetPixel(x, y) == g.colour;
          if (ink && !lit) ++lost;
          // A bold glyph's ninth column lies in the next cell, where the
          // next glyph may stand; the grid's rules lie against text on purpose.
          if (!ink && lit && i < 8 && !RulePixel(x, y)) ++foreign;
        }
      }
      if (lost == 0 && foreign == 0) continue;
      broken.push_back("row " + std::to_string(row) + " col " + std::to_string(col) + " '" + std::string(1, ch) +
                       "' at pixel " + std::to_string(g.x) + "," + std::to_string(g.y) + ": " + std::to_string(lost) + " [" + dbg + "]" +
                       " pixels lost, " + std::to_string(foreign) + " foreign; the row shows \"" +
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
