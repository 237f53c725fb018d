// The picture of a model of two variables over the whole screen (the G key
// of the tree screens, the modified simplex method, Frank-Wolfe and SUMT):
// shown until ENTER or ESC, with F5 for the help page on the picture; then
// the screen it was opened on comes back exactly as it was.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/geometry.h"

// The letter that opens the picture, in either case, as the page's on-screen
// keys offer it.
bool IsGeometryKey(uint8_t code);
constexpr char GeometryLetter[] = "G";
void ShowGeometryScreen(const GeometryPicture& picture, const std::string& helpFile, int16_t helpSection,
                        int16_t helpPage);
// The words the screens where G works say of it, at (col, row): the 15
// cells there must be free.
constexpr char GeometryKeyHint[] = "G: the picture.";
void DrawGeometryKeyHint(int16_t col, int16_t row);
