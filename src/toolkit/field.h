// The single edit field that all typed input goes through, its parsers, and
// the drawing of the field and its selection rectangle. Owns editField.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

struct EditField {
  bool active = false;
  std::string text;          // at most 85 characters
  int16_t column = 0;
  int16_t row = 0;
  int16_t width = 0;
  std::string previousText;  // at most 85 characters; shown until the first key
  uint8_t alignment = 0;
  bool showingPrevious = false;
  // Set by EndField: whether the text it leaves was typed, not taken back
  // from previousText. Not part of the model file: it is made afresh from
  // the text each time a field ends.
  bool typed = false;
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
// The text in the cells of the field just ended, as EndField draws its old
// value there: for a value the work now holds that has to show before the
// repaint (under a message that waits for ENTER).
void DrawClosedFieldText(const std::string& text);
// ENTER, TAB, ESC and the four arrows end the field.
bool IsFieldTerminator(KeyEvent key);
bool IsPrintableKey(uint8_t ch);
void DrawActiveField();

// The number a field commits for an entry that holds `stored`: the typed text
// read with ParseReal (ParseInt), or `stored` itself when nothing was typed.
// A field shows its number cut to its width ("0.333" for 1/3 in five cells),
// so merely stepping over an entry must not put the digits shown in place of
// the value. Read while the field is open, it is what leaving it would
// commit; after EndField, what it committed.
double FieldReal(double stored);
int16_t FieldInt(int16_t stored);

int16_t ParseInt(const std::string& text);
double ParseReal(const std::string& text);
uint8_t ParseRelation(const std::string& text);
bool IsMinKeyword(const std::string& text);
// The words those two read, as a step offers them (Procedure::stepKeys).
constexpr char MaxMinWords[] = "Max Min";
constexpr char RelationWords[] = "< = >";
