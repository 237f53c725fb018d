// The edit field's parsers on any text, checked against a plain reference of
// the parse rules: decimal numbers only, every result finite, int16 saturated.
// The same text typed into the field and formatted in every width and sign
// mode must stay within the field.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "support/fuzz_support.h"
#include "toolkit/field.h"
#include "toolkit/format.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The length of the strict decimal real at the start of s (sign, digits,
// optional point and digits, optional exponent with digits), or 0.
size_t StrictRealLength(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t d = i;
  while (i < s.size() && Digit(s[i])) ++i;
  if (i == d) return 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && Digit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t e = j;
    while (j < s.size() && Digit(s[j])) ++j;
    if (j > e) i = j;
  }
  return i;
}

// The value a strict decimal text stands for, with overflow taken as the
// largest double.
double Reference(const std::string& number) {
  double v = std::strtod(number.c_str(), nullptr);  // only digits, sign, point, e reach here
  if (std::isinf(v)) v = std::copysign(std::numeric_limits<double>::max(), v);
  return v;
}

bool CloseEnough(double got, double want) {
  if (got == want) return true;
  // Below the normal range either the subnormal or 0 is fine.
  if (std::fabs(want) < std::numeric_limits<double>::min()) return std::fabs(got) < std::numeric_limits<double>::min();
  return std::fabs(got - want) <= 1e-15 * std::fabs(want);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitOnce();
  StartFreshProgram(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);

  double real = ParseReal(text);
  if (!std::isfinite(real)) FuzzFail("ParseReal gave a number that is not finite for '" + text + "'");
  int16_t integer = ParseInt(text);

  // A text that is a plain decimal number from end to end is that number.
  std::string unsigned_text = (!text.empty() && text[0] == '+' && text != "+") ? text.substr(1) : text;
  if (StrictRealLength(unsigned_text) == unsigned_text.size() && unsigned_text[0] != '+') {
    if (!CloseEnough(real, Reference(unsigned_text)))
      FuzzFail("ParseReal('" + text + "') = " + std::to_string(real));
  }
  // Digits alone: the integer saturated to int16, and the real agrees.
  size_t digitsFrom = (!unsigned_text.empty() && unsigned_text[0] == '-') ? 1 : 0;
  bool allDigits = unsigned_text.size() > digitsFrom && unsigned_text.size() < 30;
  for (size_t i = digitsFrom; allDigits && i < unsigned_text.size(); ++i) allDigits = Digit(unsigned_text[i]);
  if (allDigits) {
    double want = std::strtod(unsigned_text.c_str(), nullptr);
    double clamped = want > 32767 ? 32767 : (want < -32768 ? -32768 : want);
    if (integer != static_cast<int16_t>(clamped)) FuzzFail("ParseInt('" + text + "') = " + std::to_string(integer));
  }
  // Words are not numbers: nan, inf and infinity in any case read as 0.
  std::string lower;
  for (char c : unsigned_text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t word = (!lower.empty() && lower[0] == '-') ? 1 : 0;
  if (lower.compare(word, 3, "nan") == 0 || lower.compare(word, 3, "inf") == 0) {
    if (real != 0.0 || integer != 0) FuzzFail("a word read as a number: '" + text + "'");
  }

  bool min = IsMinKeyword(text);
  std::string lowerText;
  for (char c : text) lowerText += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool wantMin = lowerText == "min";
  if (min != wantMin) FuzzFail("IsMinKeyword('" + text + "')");
  uint8_t relation = ParseRelation(text);
  if (relation != (text == "=" ? 1 : text == ">" ? 2 : 0)) FuzzFail("ParseRelation('" + text + "')");

  // Every width a screen uses, every sign mode and both alignments: the text
  // fits its field.
  for (int16_t width = 1; width <= 16; ++width) {
    for (uint8_t mode = 0; mode <= 3; ++mode) {
      for (uint8_t align = 0; align <= 1; ++align) {
        std::string r = FormatRealField(real, width, mode, align);
        std::string i = FormatIntField(integer, width, mode, align);
        if (static_cast<int>(r.size()) > width || static_cast<int>(i.size()) > width)
          FuzzFail("a number wider than its field: '" + text + "' in width " + std::to_string(width));
        CheckNoNonFiniteText(r, "a formatted field");
      }
    }
    // FormatReal is unpadded and may outgrow a field too narrow for its "e"
    // form; from six cells on it always fits.
    if (width >= 6 && static_cast<int>(FormatReal(real, width).size()) > width)
      FuzzFail("FormatReal wider than its field for '" + text + "'");
  }

  // Typed into the field: printable characters only, at most 85 of them.
  editField = EditField();
  BeginField(10, 10, 15, "prev", 0);
  for (unsigned char c : text) FieldKey(c);
  if (editField.text.size() > 85) FuzzFail("the field holds more than 85 characters");
  for (char c : editField.text)
    if (c < 33 || c > 126) FuzzFail("the field holds an unprintable character");
  EndField();
  return 0;
}
