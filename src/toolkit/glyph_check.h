// The glyph check of the tests: every character of the screen text must show
// whole on the screen, its glyph's pixels all there in its colour and no
// other pixel of that colour inside its box (a line, a ring or another text
// through it). Reads the screen text's records and the framebuffer; draws
// nothing.
#pragma once
#include <string>
#include <vector>

// The characters not whole on the screen now, one line each:
// "row R col C 'X' ...: N pixels lost, M foreign; the row shows \"...\"".
std::vector<std::string> BrokenGlyphs();

// When on, the screen is checked at every showing and what is found is kept
// (the first 50 findings, each once).
void SetGlyphCheck(bool on);  // also forgets the findings so far
const std::vector<std::string>& GlyphFindings();
