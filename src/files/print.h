// File / Print: the confirmation screen and the page convention every
// printout shares. The printouts, titles and all, belong to the areas'
// procedure records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int16_t PageLineLimit = 52;
// The characters a printed line holds.
constexpr size_t PrintColumns = 80;

// Set before the linear model is printed (0 in area 5, 1 in area 6); saved in
// the area-6 tail; nothing reads it. 0 at start-up and after ResetWork.
extern uint8_t printModelKind;

void PrintWork();

// Printer output for the printout bodies.
void PrintText(const std::string& text);   // no line end
void PrintLine(const std::string& text);   // text and a line end
void PrintLineEnd();
void PrintFormFeed();
void PrintBlankLines(int16_t n);
// The page convention: before a block of k lines, start a new page when the
// block would pass PageLineLimit; then count the block's lines.
void PrintPageBlock(int16_t k);
