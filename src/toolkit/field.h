// The single edit field that all typed input goes through, its parsers, and
// the drawing of the field and its selection rectangle. Owns editField.
#pragma once
#include <cstdint>
#include <string>

struct EditField {
  bool active = false;
  std::string text;          // at most 85 characters
  int16_t column = 0;
  int16_t row = 0;
  int16_t width = 0;
  std::string previousText;  // at most 85 characters; shown until the first key
  uint8_t alignment = 0;
  bool showingPrevious = false;
};

// Reset by ResetWork; restored by File / Open.
extern EditField editField;

// Whether a one-cell field first clears the strip just above its cell, where
// a raised digit (an exponent) of an earlier drawing may stand: only the
// nonlinear area's formulas raise digits. The shell sets it for the area it is
// in before each refresh and each key; false at start-up and after the tests'
// reset.
extern bool oneCellFieldsClearAbove;

void BeginField(int16_t column, int16_t row, int16_t width, const std::string& previous, uint8_t alignment);
void FieldKey(uint8_t ch);
void EndField();
bool IsFieldTerminator(bool extended, uint8_t ch);
bool IsPrintableKey(uint8_t ch);
void DrawActiveField();

int16_t ParseInt(const std::string& text);
double ParseReal(const std::string& text);
uint8_t ParseRelation(const std::string& text);
bool IsMinKeyword(const std::string& text);
