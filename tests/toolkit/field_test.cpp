// The edit field (keys, ending, drawing) and the parsers of typed text.
#include "toolkit/field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// ---- Parsers ----

TEST(ParseInt, DecimalPrefixClampedToInt16) {
  struct Case {
    const char* text;
    int16_t value;
  } cases[] = {
      {"12", 12},        {"+12", 12},      {"-12", -12},     {"0", 0},
      {"12abc", 12},     {"7.5", 7},       {"1e3", 1},       {"abc", 0},
      {"", 0},           {"-", 0},         {"+", 0},         {"-x", 0},
      {" 5", 0},         {"-32768", -32768}, {"32767", 32767},
      // Outside int16: clamped, so the callers' own clamps work on a sane value.
      {"99999", 32767},  {"-99999", -32768}, {"123456789012345678901234567890", 32767},
      // Hexadecimal and other radix forms are not numbers.
      {"0x1A", 0},       {"$1A", 0},       {"&H10", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseReal, SignsPointsPrefixesAndExponents) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5},     {"-2.5", -2.5},   {"+2.5", 2.5},    {"7", 7},
      // A lone sign is the coefficient 1 or -1.
      {"-", -1},        {"+", 1},
      // A point needs no leading digit.
      {".5", 0.5},      {"-.5", -0.5},    {"+.5", 0.5},     {".", 0},     {"-.", 0},
      {"5.", 5},        {"1e3", 1000},    {"1E-2", 0.01},   {"-2.5e+1", -25},
      // The valid prefix counts; an exponent without digits is not part of it.
      {"2.5x", 2.5},    {"2e", 2},        {"2e+", 2},       {"1,5", 1},   {"3 4", 3},
      {"x", 0},         {"", 0},          {" 1", 0},        {"--1", 0},
      // Only decimal numbers: none of these name a value.
      {"nan", 0},       {"NaN", 0},       {"inf", 0},       {"-Infinity", 0}, {"0x10", 0},
      {"0x1p3", 0},
      // Beyond the range of a double: the largest double, or 0 below the smallest.
      {"1e999", Largest}, {"-1e999", -Largest}, {"1e-999", 0}, {"0.0000e999", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseReal, Fractions) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1/3", 1.0 / 3},  {"-1/4", -0.25},   {"3/.5", 6},      {"1/2/4", 2},   // 1/(2/4)
      {"6/3/2", 4},      {"5/0", 5},        {"1/0.0005", 1},  {"1/0.001", 1}, {"1/-0.001", 1},
      {"1/0.002", 500},  {"1/-", -1},       {"1/+", 1},       {"1/x", 1},     {"1//2", 1},
      {"-/2", 0},        {"/2", 0},         {"1/2x/3", 0.5},  {"2e1/4", 5},
      // A quotient beyond the largest double stays finite.
      {"1e308/0.002", Largest},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseReal, LongRunOfSlashesEnds) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "2/";
  text += "2";
  double v = ParseReal(text);
  EXPECT_TRUE(std::isfinite(v));
}

TEST(ParseRelation, OnlyEqualsAndGreaterThanAreNotLessOrEqual) {
  EXPECT_EQ(ParseRelation("<"), 0);
  EXPECT_EQ(ParseRelation("="), 1);
  EXPECT_EQ(ParseRelation(">"), 2);
  EXPECT_EQ(ParseRelation(""), 0);
  EXPECT_EQ(ParseRelation("=="), 0);
  EXPECT_EQ(ParseRelation("x"), 0);
}

TEST(IsMinKeyword, ThreeLettersInAnyCase) {
  for (const char* yes : {"min", "MIN", "mIn", "Min"}) EXPECT_TRUE(IsMinKeyword(yes)) << yes;
  for (const char* no : {"max", "mi", "mins", " min", "min ", "", "m1n"}) EXPECT_FALSE(IsMinKeyword(no)) << no;
}

// ---- Keys ----

TEST(IsFieldTerminator, EnterTabEscAndArrows) {
  struct Case {
    bool extended;
    uint8_t ch;
    bool terminates;
  } cases[] = {
      {false, 13, true},  {false, 9, true},   {false, 27, true},  {true, 72, true},
      {true, 75, true},   {true, 77, true},   {true, 80, true},
      // The same codes the other way round are ordinary keys: no key of a
      // keyboard sends ESC as a scan code (extended 27 is Alt+]), and the
      // letters H, K, M and P are typed.
      {true, 13, false},  {true, 9, false},   {true, 27, false},  {false, 72, false},
      {false, 75, false}, {false, 77, false}, {false, 80, false},
      {false, 8, false},  {true, 59, false},  {false, 'a', false}, {true, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFieldTerminator({c.extended, c.ch}), c.terminates) << c.extended << " " << int(c.ch);
  }
}

TEST(IsPrintableKey, From33To126) {
  EXPECT_FALSE(IsPrintableKey(32));
  EXPECT_TRUE(IsPrintableKey(33));
  EXPECT_TRUE(IsPrintableKey('a'));
  EXPECT_TRUE(IsPrintableKey('~'));
  EXPECT_FALSE(IsPrintableKey(127));
  EXPECT_FALSE(IsPrintableKey(8));
  EXPECT_FALSE(IsPrintableKey(200));
}

// The field's drawing goes to the in-memory screen.
class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    ResetScreenText();
    SetColor(White);
    oneCellFieldsClearAbove = false;
    editField = EditField();
  }
  void TearDown() override {
    editField = EditField();
    oneCellFieldsClearAbove = false;
    CloseGraph();
  }
  static void Type(const std::vector<uint8_t>& keys) {
    for (uint8_t k : keys) FieldKey(k);
  }
  static std::string Cells(int col, int row, int width) { return ScreenTextLine(row).substr(col - 1, width); }
};

TEST_F(FieldTest, BeginFieldStoresThePlaceAndShowsThePreviousValue) {
  editField.text = "left over";
  BeginField(10, 5, 4, "12", 1);
  EXPECT_TRUE(editField.active);
  EXPECT_TRUE(editField.showingPrevious);
  EXPECT_EQ(editField.text, "");
  EXPECT_EQ(editField.previousText, "12");
  EXPECT_EQ(editField.column, 10);
  EXPECT_EQ(editField.row, 5);
  EXPECT_EQ(editField.width, 4);
  EXPECT_EQ(editField.alignment, 1);
}

TEST_F(FieldTest, KeysEditTheText) {
  struct Case {
    std::vector<uint8_t> keys;
    const char* text;
  } cases[] = {
      {{'1', '2'}, "12"},
      {{'1', '2', 8}, "1"},
      {{8, 8}, ""},                       // backspace on an empty text keeps it empty
      {{'1', ' ', '2'}, "12"},            // the blank is ignored
      {{'-', '.', '5', 'e', '/'}, "-.5e/"},
      {{'a', 7, 127, 200, 'b'}, "ab"},    // other codes change nothing
  };
  for (const Case& c : cases) {
    BeginField(1, 1, 5, "old", 0);
    Type(c.keys);
    EXPECT_EQ(editField.text, c.text);
    EXPECT_FALSE(editField.showingPrevious);
  }
}

TEST_F(FieldTest, AnyKeyEndsShowingThePreviousValue) {
  BeginField(1, 1, 5, "old", 0);
  FieldKey(' ');
  EXPECT_FALSE(editField.showingPrevious);
  EXPECT_EQ(editField.text, "");
}

TEST_F(FieldTest, TextStopsAt85Characters) {
  BeginField(1, 1, 5, std::string(100, 'p'), 0);
  EXPECT_EQ(editField.previousText.size(), 85u);
  for (int i = 0; i < 100; ++i) FieldKey('7');
  EXPECT_EQ(editField.text, std::string(85, '7'));
}

TEST_F(FieldTest, EndFieldKeepsThePreviousValueOfAnEmptyText) {
  // The field shows 1/3 cut to its width; the number it commits is the one
  // stored unless something was typed, whether asked while it is open or
  // after it has ended.
  const double stored = 1.0 / 3.0;
  struct Case {
    std::vector<uint8_t> keys;
    const char* text;
    double value;
  } cases[] = {
      {{}, "0.33", stored},             // ENTER at once
      {{8}, "0.33", stored},            // backspace on the untouched field
      {{'7', 8}, "0.33", stored},       // typed and erased again
      {{'7'}, "7", 7.0},
      {{'0', '.', '3', '3'}, "0.33", 0.33},  // the digits shown, typed
  };
  for (const Case& c : cases) {
    BeginField(10, 5, 4, "0.33", 1);
    Type(c.keys);
    EXPECT_EQ(FieldReal(stored), c.value) << c.text;
    EndField();
    EXPECT_FALSE(editField.active);
    EXPECT_EQ(editField.text, c.text);
    EXPECT_EQ(FieldReal(stored), c.value) << c.text;
  }
  // An integer too long for its field shows as "-12e3": stepped over, it stays.
  BeginField(10, 5, 5, "-12e3", 0);
  EndField();
  EXPECT_EQ(FieldInt(-12345), -12345);
}

TEST_F(FieldTest, DrawShowsThePreviousValueThenTheTypedText) {
  BeginField(10, 5, 4, "12", 1);
  DrawActiveField();
  EXPECT_EQ(Cells(10, 5, 4), "  12");
  FieldKey('7');
  DrawActiveField();
  EXPECT_EQ(Cells(10, 5, 4), "   7");
}

TEST_F(FieldTest, LongTextShowsItsEnd) {
  BeginField(20, 8, 3, "", 0);
  Type({'1', '2', '3', '4', '5'});
  DrawActiveField();
  EXPECT_EQ(Cells(20, 8, 3), "345");
  EXPECT_EQ(ScreenCharAt(23, 8), ' ');
}

TEST_F(FieldTest, RelationSignsAreDrawnAsSigns) {
  // "<" as the previous value: the less-or-equal sign, not the character.
  BeginField(30, 6, 1, "<", 0);
  DrawActiveField();
  int x = CellX(30), y = CellY(6);
  EXPECT_EQ(GetPixel(x + 6, y + 6), White);  // end of the bar under the sign
  // ">" typed: the greater-or-equal sign at once; "=" as typed.
  FieldKey('>');
  DrawActiveField();
  EXPECT_EQ(GetPixel(x, y + 6), White);
  EXPECT_EQ(GetPixel(x + 6, y + 6), Black);
  FieldKey(8);
  FieldKey('=');
  DrawActiveField();
  EXPECT_EQ(ScreenCharAt(30, 6), '=');
}

TEST_F(FieldTest, FrameIsDrawnInWhiteAndErasedByEndField) {
  BeginField(10, 5, 4, "12", 1);
  SetColor(Yellow);
  DrawActiveField();
  const int left = CellX(10) - 2, top = CellY(5) - 2, right = CellX(14) - 1, bottom = CellY(5) + 9;
  for (auto [px, py] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}, {left, CellY(5) + 3}}) {
    EXPECT_EQ(GetPixel(px, py), White) << px << "," << py;
  }
  EndField();
  for (auto [px, py] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
    EXPECT_EQ(GetPixel(px, py), Black) << px << "," << py;
  }
  EXPECT_EQ(GetColor(), White);
}

// Ending a field shows the entry's old value again in the field's cells when
// something was typed: a procedure that takes the typed value repaints its
// entry, one that does not leaves no typed text the work does not hold.
TEST_F(FieldTest, EndFieldShowsTheOldValueAgainOverWhatWasTyped) {
  struct Case {
    std::vector<uint8_t> keys;
    const char* cells;
  } cases[] = {
      {{'-', '2', '.', '5'}, "  12"},
      {{'7', 8}, "  12"},      // typed and erased: the old value, not blanks
      {{}, "  -9"},            // untouched: the cells stay as they were
  };
  for (const Case& c : cases) {
    ResetScreenText();
    BeginField(10, 5, 4, "12", 1);
    Type(c.keys);
    DrawActiveField();
    if (c.keys.empty()) DrawText("-9", 10, 5, 4, 1);  // the procedure drew the entry itself
    EndField();
    EXPECT_EQ(Cells(10, 5, 4), c.cells);
  }
  // A relation field shows its old sign again, not the character typed.
  BeginField(30, 6, 1, ">", 0);
  FieldKey('=');
  DrawActiveField();
  EndField();
  EXPECT_NE(ScreenCharAt(30, 6), '=');
  EXPECT_EQ(GetPixel(CellX(30), CellY(6) + 6), White);
}

TEST_F(FieldTest, EndingAFieldThatIsNotOpenDrawsNothing) {
  BeginField(10, 5, 4, "12", 1);
  EndField();
  // Something drawn later where the frame was must survive a second EndField.
  const int left = CellX(10) - 2, top = CellY(5) - 2;
  PutPixel(left, top, White);
  EndField();
  EXPECT_EQ(GetPixel(left, top), White);
  EXPECT_FALSE(editField.active);
  EXPECT_EQ(editField.text, "12");
}

TEST_F(FieldTest, OneCellFieldIsErasedAboveItsRowWhenAsked) {
  // A raised digit left over just above the cell of an exponent field.
  const int x = CellX(12) + 3;
  const int y = CellY(7) - 4;
  for (bool clearAbove : {true, false}) {
    oneCellFieldsClearAbove = clearAbove;
    PutPixel(x, y, White);
    BeginField(12, 7, 1, "2", 0);
    DrawActiveField();
    EXPECT_EQ(GetPixel(x, y), clearAbove ? Black : White) << clearAbove;
    // Ending a typed field draws the old value again, erasing above it too.
    PutPixel(x, y, White);
    FieldKey('3');
    EndField();
    EXPECT_EQ(GetPixel(x, y), clearAbove ? Black : White) << clearAbove;
  }
  // A wider field is not erased above.
  oneCellFieldsClearAbove = true;
  PutPixel(x, y, White);
  BeginField(12, 7, 2, "2", 0);
  DrawActiveField();
  EXPECT_EQ(GetPixel(x, y), White);
}

}  // namespace
