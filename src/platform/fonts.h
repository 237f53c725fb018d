// The two fonts of the graphics layer as tables. They are generated at build
// time (tools/fontgen.cpp) from Debian's console and Hershey font packages, so
// the program needs no font file at run time. Read only by graphics.cpp.
#pragma once
#include <cstdint>

constexpr int FontFirstChar = 32;   // ' '
constexpr int FontLastChar = 126;   // '~'
constexpr int FontCharCount = FontLastChar - FontFirstChar + 1;

// 8x8 glyphs, one byte per pixel row from the top, the leftmost pixel in bit 7.
extern const uint8_t font8x8[FontCharCount][8];

// Stroked sans-serif glyphs in Hershey units: x grows to the right, y downward,
// capitals span y = -12 .. 9 with the base line at 9.
struct StrokePoint {
  int8_t x;  // StrokePenUp: lift the pen before the next point
  int8_t y;
};
constexpr int8_t StrokePenUp = -128;

struct StrokeGlyph {
  int8_t left;    // left edge of the glyph's box, relative to its centre line
  int8_t right;   // right edge; the advance is right - left
  uint16_t firstPoint;
  uint16_t pointCount;
};

constexpr int SansCapTop = -12;
constexpr int SansBaseLine = 9;

extern const StrokeGlyph sansGlyphs[FontCharCount];
extern const StrokePoint sansPoints[];
