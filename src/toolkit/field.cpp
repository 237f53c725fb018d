// The one edit field that all typed input goes through, and the parsers that
// turn its text into numbers, relation codes and the min/max choice.
// Parsers read decimal numbers only: an optional sign, digits, one point and
// an exponent; "nan", "inf", hexadecimal and locale forms are not numbers.
#include "toolkit/field.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

EditField editField;
bool oneCellFieldsClearAbove = false;

namespace {

// Typed texts stop here; further characters are lost.
constexpr size_t MaxFieldText = MaxStringLength;
// Fractions whose denominator is this small divide by 1 instead.
constexpr double SmallestDenominator = 0.001;

std::string CutField(const std::string& s) { return s.size() > MaxFieldText ? s.substr(0, MaxFieldText) : s; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The relation fields show "<" and ">" as the signs they stand for.
bool DrawRelationText(const std::string& text, int16_t column, int16_t row) {
  if (text == "<") {
    DrawRelation(0, column, row);
    return true;
  }
  if (text == ">") {
    DrawRelation(2, column, row);
    return true;
  }
  return false;
}

// A sign drawn for "<" or ">" fills one cell: a wider field's box is cleared
// first, as a text would clear it, or a value under it shows beside the sign.
static bool DrawFieldRelation(const std::string& text, const EditField& f) {
  if (text != "<" && text != ">") return false;
  if (f.width > 1) ClearCellBlock(f.column, f.row, f.column + f.width - 1, f.row);
  return DrawRelationText(text, f.column, f.row);
}

// ---- Decimal scanning ----

// The longest decimal real at the start of `text`:
//   [+|-] digits [ . digits* ] [ (e|E) [+|-] digits ]
// Returns its length (0 when there is no number at all). An exponent without
// digits is not part of the number ("2e" reads as 2).
size_t ScanReal(const std::string& text, bool allowFraction) {
  size_t i = 0;
  size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digitsStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  if (i == digitsStart) return 0;
  if (!allowFraction) return i;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expStart = j;
    while (j < n && IsDigit(text[j])) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

// The decimal order of a number text (digits, point, exponent): the power of
// ten of its first significant digit, plus one; 0 for a zero mantissa.
long long DecimalOrder(const std::string& number, size_t start) {
  size_t i = start;
  long long order = 0;
  bool significant = false;
  while (i < number.size() && IsDigit(number[i])) {
    if (number[i] != '0') significant = true;
    if (significant) ++order;
    ++i;
  }
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && IsDigit(number[i])) {
      if (!significant && number[i] != '0') {
        significant = true;
      } else if (!significant) {
        --order;
      }
      ++i;
    }
  }
  if (!significant) return 0;
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (number[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return order + exponent;
}

// The value of a text that ScanReal accepted whole. Magnitudes beyond the
// largest double are taken as the largest double, those below the smallest as 0.
double ConvertReal(const std::string& number) {
  bool negative = !number.empty() && number[0] == '-';
  size_t start = (!number.empty() && (number[0] == '+' || number[0] == '-')) ? 1 : 0;
  double value = 0.0;
  auto result = std::from_chars(number.data() + start, number.data() + number.size(), value,
                                std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    value = DecimalOrder(number, start) > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

double FiniteOrLargest(double v) {
  if (std::isnan(v)) return 0.0;
  if (v > std::numeric_limits<double>::max()) return std::numeric_limits<double>::max();
  if (v < -std::numeric_limits<double>::max()) return -std::numeric_limits<double>::max();
  return v;
}

// One term of a fraction, starting at `start`: its value, and where it ends.
// A term that is a lone sign is the coefficient 1 or -1, a leading "+" is
// dropped and a point without a leading digit gets a 0 (".5", "-.5").
struct Term {
  bool isNumber;
  double value;
  size_t end;
};

Term ReadTerm(const std::string& text, size_t start) {
  std::string_view v(text);
  v.remove_prefix(start);
  if (v == "-") return {true, -1.0, text.size()};
  if (v == "+") return {true, 1.0, text.size()};
  size_t skip = (!v.empty() && v[0] == '+') ? 1 : 0;
  // Only these characters can be part of a number; copying just them keeps
  // the work for a long text proportional to its length.
  size_t end = skip;
  while (end < v.size() && (IsDigit(v[end]) || v[end] == '+' || v[end] == '-' || v[end] == '.' ||
                            v[end] == 'e' || v[end] == 'E')) {
    ++end;
  }
  std::string s(v.substr(skip, end - skip));
  size_t inserted = 0;
  if (s.compare(0, 2, "-.") == 0) {
    s.insert(1, "0");
    inserted = 1;
  } else if (!s.empty() && s[0] == '.') {
    s.insert(0, "0");
    inserted = 1;
  }
  size_t length = ScanReal(s, true);
  if (length == 0) return {false, 0.0, start};
  return {true, ConvertReal(s.substr(0, length)), start + skip + length - inserted};
}

}  // namespace

// ---- The field ----

void BeginField(int16_t column, int16_t row, int16_t width, const std::string& previous, uint8_t alignment) {
  editField.active = true;
  editField.text.clear();
  editField.showingPrevious = true;
  editField.column = column;
  editField.row = row;
  editField.width = width;
  editField.alignment = alignment;
  editField.previousText = CutField(previous);
}

void FieldKey(uint8_t ch) {
  if (ch == KeyBackspace) {
    if (!editField.text.empty()) editField.text.pop_back();
  } else if (IsPrintableKey(ch)) {
    if (editField.text.size() < MaxFieldText) editField.text.push_back(static_cast<char>(ch));
  }
  editField.showingPrevious = false;
}

void EndField() {
  // Procedures end the field on every key, also on screens that have none
  // open; the frame of a field ended earlier is long gone, and erasing it
  // again would cut into whatever has been drawn there since.
  if (!editField.active) return;
  editField.active = false;
  const bool typed = !editField.showingPrevious;
  // ENTER on an untouched or erased field keeps the old value.
  editField.typed = !editField.text.empty();
  if (!editField.typed) editField.text = editField.previousText;
  SetColor(Black);
  DrawSelectionBox(editField.column, editField.row, editField.width, 1);
  SetColor(White);
  // What was typed stays on the screen only as the work's value: the field
  // shows the old value again, and a procedure that takes the typed one
  // repaints its entry from the work (the rows it marks).
  if (typed) DrawClosedFieldText(editField.previousText);
}

void DrawClosedFieldText(const std::string& text) {
  const EditField& f = editField;
  if (oneCellFieldsClearAbove && f.width == 1) ClearCellBlock(f.column, f.row - 0.3, f.column, f.row);
  if (!DrawFieldRelation(text, f)) DrawText(text, f.column, f.row, f.width, f.alignment);
}

static bool FieldTyped() { return editField.active ? !editField.text.empty() : editField.typed; }

double FieldReal(double stored) { return FieldTyped() ? ParseReal(editField.text) : stored; }

int16_t FieldInt(int16_t stored) { return FieldTyped() ? ParseInt(editField.text) : stored; }

bool IsFieldTerminator(KeyEvent key) { return IsForwardKey(key) || IsBackKey(key); }

bool IsPrintableKey(uint8_t ch) { return ch >= 33 && ch <= 126; }

void DrawActiveField() {
  const EditField& f = editField;
  // The one-cell exponent fields sit under raised digits of an earlier drawing.
  if (oneCellFieldsClearAbove && f.width == 1) ClearCellBlock(f.column, f.row - 0.3, f.column, f.row);
  if (f.showingPrevious) {
    if (!DrawFieldRelation(f.previousText, f)) DrawText(f.previousText, f.column, f.row, f.width, f.alignment);
  } else if (f.width >= 0 && f.text.size() > static_cast<size_t>(f.width)) {
    // A long text scrolls: the field shows its end.
    DrawText(f.text.substr(f.text.size() - static_cast<size_t>(f.width)), f.column, f.row, f.width, f.alignment);
  } else if (!DrawFieldRelation(f.text, f)) {
    DrawText(f.text, f.column, f.row, f.width, f.alignment);
  }
  SetColor(White);
  DrawSelectionBox(f.column, f.row, f.width, 1);
}

// ---- Parsers ----

int16_t ParseInt(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  size_t length = ScanReal(s, false);
  if (length == 0) return 0;
  bool negative = s[0] == '-';
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  // Digits beyond the int16 range saturate: the callers clamp further.
  long value = 0;
  for (; i < length; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > 100000) value = 100000;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(value);
}

double ParseReal(const std::string& text) {
  // A fraction a/b/c is a/(b/c): collect the numerators from left to right,
  // then divide from the right. Iterating keeps a long run of slashes from
  // growing the stack.
  std::vector<double> numerators;
  double value = 0.0;
  size_t start = 0;
  for (;;) {
    Term term = ReadTerm(text, start);
    if (!term.isNumber) {
      value = 0.0;  // not a number from its first character on
      break;
    }
    if (term.end < text.size() && text[term.end] == '/') {
      numerators.push_back(term.value);
      start = term.end + 1;
      continue;
    }
    value = term.value;
    break;
  }
  for (size_t i = numerators.size(); i-- > 0;) {
    double denominator = value;
    if (std::fabs(denominator) <= SmallestDenominator) denominator = 1.0;
    value = FiniteOrLargest(numerators[i] / denominator);
  }
  return value;
}

uint8_t ParseRelation(const std::string& text) {
  if (text == "=") return 1;
  if (text == ">") return 2;
  return 0;
}

bool IsMinKeyword(const std::string& text) {
  if (text.size() != 3) return false;
  return std::tolower(static_cast<unsigned char>(text[0])) == 'm' &&
         std::tolower(static_cast<unsigned char>(text[1])) == 'i' &&
         std::tolower(static_cast<unsigned char>(text[2])) == 'n';
}
