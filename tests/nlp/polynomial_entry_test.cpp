// Term-by-term entry of a polynomial through the edit field, its field
// columns, and the drawing of polynomials and points in cells.
#include <gtest/gtest.h>

#include <string>

#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

// Drives PolynomialEntryKey as a procedure does: the field holds `text`, is
// ended, and the key moves the position. Next step (3, 10), previous (1, 1).
struct Entry {
  Polynomial p;
  int16_t step = 2, sub = 10;
  explicit Entry(int16_t variables) {
    p.variableCount = variables;
    p.termCount = 1;
  }
  void Key(const std::string& text, KeyEvent key) {
    BeginPolynomialField(p, 13, 2, sub);
    editField.text = text;
    EndField();
    PolynomialEntryKey(p, step, sub, key, 3, 10, 1, 1);
  }
};

constexpr KeyEvent Enter = EnterKey, Esc = EscKey, Left = LeftKey, Down = DownKey, Up = UpKey;

class PolynomialScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(HeadlessBackend());
    ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
    SetCellGeometry(GetMaxY());
    SetColor(White);
    ResetScreenText();
  }
  void TearDown() override { CloseGraph(); }
};

TEST_F(PolynomialScreen, ZeroAsTheOnlyCoefficientLeavesAnEmptyPolynomial) {
  Entry e(1);
  e.Key("0", Enter);
  EXPECT_EQ(e.p.termCount, 0);
  EXPECT_EQ(e.step, 3);
  EXPECT_EQ(e.sub, 10);
}

TEST_F(PolynomialScreen, TheLastExponentStartsANewTermThatZeroRemovesAgain) {
  Entry e(2);
  e.Key("5", Enter);
  EXPECT_EQ(e.sub, 11);
  e.Key("2", Enter);
  EXPECT_EQ(e.sub, 12);
  e.Key("12", Enter);  // clamped to a single digit
  EXPECT_EQ(e.p.exponent[1][2], 9);
  EXPECT_EQ(e.sub, 20);
  EXPECT_EQ(e.p.termCount, 2);
  EXPECT_EQ(e.p.coefficient[2], 0.0);
  EXPECT_EQ(editField.previousText, "0");  // the new term shows 0
  e.Key("", Enter);                        // ENTER on that 0
  EXPECT_EQ(e.p.termCount, 1);
  EXPECT_EQ(e.step, 3);
}

TEST_F(PolynomialScreen, AnInnerZeroDeletesItsTermAndLaterTermsMoveUp) {
  Entry e(1);
  for (const char* t : {"1", "1", "2", "2", "3", "3"}) e.Key(t, Enter);
  ASSERT_EQ(e.p.termCount, 4);  // the fourth was just started
  e.step = 2;
  e.sub = 20;
  e.Key("0", Enter);
  EXPECT_EQ(e.sub, 20);   // now the former third term's coefficient
  EXPECT_EQ(e.p.termCount, 3);
  EXPECT_EQ(e.p.coefficient[2], 3.0);
  EXPECT_EQ(e.p.exponent[2][1], 3);
  EXPECT_EQ(e.p.coefficient[4], 0.0);  // the freed slot is cleared
  EXPECT_EQ(e.p.exponent[4][1], 0);
  EXPECT_EQ(nlpWork.redrawToTerm, 10);
}

TEST_F(PolynomialScreen, EscAndLeftStepBackOneFieldAndLeaveBeforeTheFirstCoefficient) {
  Entry e(3);
  for (const char* t : {"4", "1", "0", "2", "-1"}) e.Key(t, Enter);
  ASSERT_EQ(e.sub, 21);
  e.Key("1", Esc);  // exponent of X1 -> the coefficient of term 2
  EXPECT_EQ(e.sub, 20);
  e.Key("-1", Left);  // coefficient of term 2 -> last exponent of term 1
  EXPECT_EQ(e.sub, 13);
  e.Key("2", Esc);
  e.Key("0", Esc);
  e.Key("1", Esc);
  EXPECT_EQ(e.sub, 10);
  e.Key("4", Esc);
  EXPECT_EQ(e.step, 1);
  EXPECT_EQ(e.sub, 1);
  EXPECT_EQ(e.p.termCount, 2);  // nothing was removed on the way back
}

TEST_F(PolynomialScreen, UpLeavesForThePreviousStepAndDownForTheNext) {
  Entry e(1);
  e.Key("3", Up);
  EXPECT_EQ(e.step, 1);
  Entry d(1);
  d.Key("3", Enter);
  d.Key("1", Enter);
  d.Key("0", Down);  // the empty new term goes away
  EXPECT_EQ(d.step, 3);
  EXPECT_EQ(d.p.termCount, 1);
}

TEST_F(PolynomialScreen, AnUntouchedFieldKeepsTheStoredValue) {
  Entry e(1);
  e.Key("1/3", Enter);
  EXPECT_EQ(e.p.coefficient[1], 1.0 / 3.0);
  e.step = 2;
  e.sub = 10;
  e.Key("", Enter);  // ENTER without typing: the field showed 0.333, 1/3 stays
  EXPECT_EQ(e.p.coefficient[1], 1.0 / 3.0);
  e.step = 2;
  e.sub = 10;
  e.Key("0.333", Enter);  // the same digits typed are taken as typed
  EXPECT_EQ(e.p.coefficient[1], 0.333);
}

// Only a coefficient of 0 takes its term away (and ends the polynomial when
// it is the last): a small one is a term, typed or kept, and the key goes on
// to its exponent, whatever digits the field shows for it (1e-7 shows as 0).
TEST_F(PolynomialScreen, OnlyACoefficientOfZeroTakesItsTerm) {
  struct Case {
    const char* typed;
    bool ends;
  } cases[] = {
      {"0.002", false}, {"-0.005", false}, {"0.00999", false}, {"1e-7", false},
      {"0", true},      {"-0", true},      {"0.000", true},
  };
  for (const Case& c : cases) {
    Entry e(1);
    e.Key(c.typed, Enter);
    EXPECT_EQ(e.p.termCount, c.ends ? 0 : 1) << c.typed;
    EXPECT_EQ(e.step, c.ends ? 3 : 2) << c.typed;
    EXPECT_EQ(e.sub, c.ends ? 10 : 11) << c.typed;
  }
  for (double kept : {1e-7, 0.00999}) {
    Entry e(1);
    e.p.termCount = 2;
    e.p.coefficient[1] = kept;
    e.p.coefficient[2] = 4;
    e.p.exponent[2][1] = 1;
    e.Key("", Enter);
    EXPECT_EQ(e.p.termCount, 2) << kept;
    EXPECT_EQ(e.p.coefficient[1], kept);
    EXPECT_EQ(e.sub, 11) << kept;
  }
}

TEST_F(PolynomialScreen, ASixteenthTermIsRefusedAndThePositionStays) {
  Entry e(1);
  for (int i = 1; i < MaxTerms; ++i) {
    e.Key(std::to_string(i), Enter);
    e.Key("1", Enter);
  }
  e.Key("15", Enter);
  // The refusal waits for ENTER; the 7 typed before it is dropped.
  HeadlessSetKeys({'7', 13});
  e.Key("2", Enter);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(e.p.termCount, MaxTerms);
  EXPECT_EQ(e.p.exponent[MaxTerms][1], 2);
  EXPECT_EQ(e.step, 2);
  EXPECT_EQ(e.sub, MaxTerms * 10 + 1);
  EXPECT_EQ(ScreenTextLine(21), std::string(80, ' '));  // the message is gone again
  e.Key("2", Down);  // Down still leaves the polynomial
  EXPECT_EQ(e.step, 3);
}

TEST_F(PolynomialScreen, FieldColumnsFollowTheShapeOfTheEarlierTerms) {
  Polynomial p;
  p.variableCount = 3;
  p.termCount = 3;
  p.exponent[1][1] = 1;  // 6 + 2
  p.exponent[1][3] = 4;  //     + 3
  p.exponent[2][2] = 2;  // 6 + 3
  EXPECT_EQ(PolynomialFieldColumn(p, 12, 1, 0), 12);
  EXPECT_EQ(PolynomialFieldColumn(p, 12, 2, 0), 23);
  EXPECT_EQ(PolynomialFieldColumn(p, 12, 3, 0), 32);
  EXPECT_EQ(PolynomialFieldColumn(p, 12, 3, 1), 40);
  EXPECT_EQ(PolynomialFieldColumn(p, 12, 3, 3), 46);
}

TEST_F(PolynomialScreen, EveryFieldOfEveryTermLiesInsideItsRow) {
  // The widest and the narrowest terms, 1..15 of them, from every start
  // column the program uses, to the screen's edge or to a derivative's 71.
  for (int16_t variables : {1, 2, 3})
    for (int16_t exponent : {0, 1, 2})
      for (int16_t terms = 1; terms <= MaxTerms; ++terms) {
        Polynomial p;
        p.variableCount = variables;
        p.termCount = terms;
        for (int i = 1; i <= terms; ++i) {
          p.coefficient[i] = i;
          for (int j = 1; j <= variables; ++j) p.exponent[i][j] = exponent;
        }
        for (int16_t start : {9, 12, 13, 17})
          for (int16_t right : {PolynomialRightEdge, int16_t{71}})
            for (int16_t term = 1; term <= terms; ++term)
              for (int16_t field = 0; field <= variables; ++field) {
                const int16_t column = PolynomialFieldColumn(p, start, term, field, right);
                const int16_t width = field == 0 ? 5 : 1;
                EXPECT_GE(column, start);
                EXPECT_LE(column + width - 1, right)
                    << variables << " variables, exponents " << exponent << ", " << terms << " terms, start " << start
                    << ", term " << term << " field " << field;
                EXPECT_LE(DrawPolynomial(p, start, 2, 1, MaxTerms, term, right), right + 1);
              }
      }
}

TEST_F(PolynomialScreen, AShortPolynomialKeepsItsColumnsAndALongOneIsMarked) {
  Polynomial p;
  p.variableCount = 1;
  p.termCount = 8;
  for (int i = 1; i <= 8; ++i) {
    p.coefficient[i] = i;
    p.exponent[i][1] = 2;
  }
  // Nine cells a term from 13: terms 1..7 fit before 80 with room for the mark.
  PolynomialWindow w = LayOutPolynomial(p, 13, PolynomialRightEdge, 0);
  EXPECT_EQ(w.firstTerm, 1);
  EXPECT_EQ(w.lastTerm, 7);
  EXPECT_EQ(w.termColumn[2], 22);
  EXPECT_TRUE(w.termsAfter);
  EXPECT_FALSE(w.termsBefore);
  DrawPolynomial(p, 13, 2, 1, MaxTerms, 0);
  EXPECT_EQ(ScreenTextLine(2).substr(12), "    1 X12+   2 X12+   3 X12+   4 X12+   5 X12+   6 X12+   7 X12 ... ");
  // Entering term 8 shows it with the terms before it that fit, marked.
  w = LayOutPolynomial(p, 13, PolynomialRightEdge, 8);
  EXPECT_TRUE(w.termsBefore);
  EXPECT_FALSE(w.termsAfter);
  EXPECT_EQ(w.lastTerm, 8);
  ClearCells(1, 2, 80);
  DrawPolynomial(p, 13, 2, 1, MaxTerms, 8);
  EXPECT_EQ(ScreenTextLine(2).substr(12), " ... +   2 X12+   3 X12+   4 X12+   5 X12+   6 X12+   7 X12+   8 X12");
}

TEST_F(PolynomialScreen, DrawingPolynomialsAndPoints) {
  Polynomial f;
  f.variableCount = 2;
  f.termCount = 3;
  f.coefficient[1] = 5;
  f.exponent[1][1] = 1;
  f.coefficient[2] = -1;
  f.exponent[2][1] = 2;
  f.coefficient[3] = 2.5;
  f.exponent[3][1] = 1;
  f.exponent[3][2] = 1;
  DrawPolynomial(f, 3, 2, 1, MaxTerms, 0);
  // Exponents and indices are drawn in the cells the text leaves blank.
  EXPECT_EQ(ScreenTextLine(2).substr(2, 34), "    5 X1-   1 X12+ 2.5 X1X2       ");
  DrawPolynomial(f, 3, 4, 1, MaxTerms, 2);  // the term under entry shows every exponent
  EXPECT_EQ(ScreenTextLine(4).substr(2, 30), "    5 X1-   1 X12X20+ 2.5 X1X2");

  Polynomial h;
  h.variableCount = 1;
  h.termCount = 3;
  h.coefficient[1] = 0;
  h.coefficient[2] = 4;
  h.exponent[2][1] = 1;
  h.coefficient[3] = -4;
  h.exponent[3][1] = 2;
  DrawUnivariatePolynomial(h, 1, 6, 't');
  EXPECT_EQ(ScreenTextLine(6).substr(0, 23), "+   0 +   4 t -   4 t2 ");

  PointVector x;
  x[1] = 2.5;
  x[2] = 1;
  x[3] = 0;
  DrawPoint(x, 3, 1, 8, true);
  EXPECT_EQ(ScreenTextLine(8).substr(0, 32), "(X1,X2,X3) = (  2.5,    1,    0)");
  DrawPoint(x, 2, 5, 10, false);
  EXPECT_EQ(ScreenTextLine(10).substr(4, 13), "(  2.5,    1)");
}

}  // namespace
