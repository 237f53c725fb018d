// What the interactive and the automatic one-dimensional search share: the
// Max/Min step, the polynomial rows, the bounds row, the help lines, the
// iteration table and the automatic search itself.
#include <algorithm>
#include <cmath>

#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

// ---- Max or Min ----

void OneDimMaxMinKey(KeyEvent key) {
  nlpWork.searchMinimize = IsMinKeyword(editField.text);
  MarkDirty(2, 2);
  switch (KeyCode(key)) {
    case KeyTab:
    case KeyEnter:
    case KeyCode(RightKey):
    case KeyCode(DownKey):
      appState.screenDrawn = false;
      appState.procStep = OneDimFunctionStep;
      appState.procSubStep = 10;
      MarkDirty(2, 4);
      nlpWork.searchFunction.termCount = MaxInt(nlpWork.searchFunction.termCount, 1);
      break;
    default:  // ESC, Up, Left: the first step has no way back
      break;
  }
}

const char* OneDimAutomaticStepKeys() { return AtStep(OneDimAutomaticStep::MaxMin) ? MaxMinWords : ""; }

void OpenMaxMinField() { BeginField(2, 2, 3, nlpWork.searchMinimize ? "Min" : "Max", 0); }

// ---- Bounds ----

void StoreSearchLower(double typed) {
  nlpWork.searchLower = typed;
  nlpWork.searchUpper = ClampReal(nlpWork.searchUpper, nlpWork.searchLower, BoundLimit);
}

void StoreSearchUpper(double typed) { nlpWork.searchUpper = ClampReal(typed, nlpWork.searchLower, BoundLimit); }

// ---- Drawing ----

void DrawSearchPolynomialRow(const char* label, const Polynomial& p, int16_t row, double clearFromRow,
                             bool underEntry) {
  DrawText(label, 2, row, 10);
  ClearCellBlock(13, clearFromRow, 80, row + 0.2);
  int16_t code = appState.procSubStep;
  DrawPolynomial(p, 13, row, 1, MaxTerms, underEntry ? EntryTerm(code) : 0);
  if (underEntry) {
    int16_t column = PolynomialFieldColumn(p, 13, EntryTerm(code), EntryField(code));
    ClearCellBlock(column, clearFromRow, column, row + 0.2);
  }
  nlpWork.redrawFromTerm = 10;
  nlpWork.redrawToTerm = 0;
}

void DrawSearchBounds() {
  DrawText("Lower Bound:", 1, 6, 12);
  DrawText("Upper Bound:", 30, 6, 12);
  DrawReal(nlpWork.searchLower, 15, 6, 5, 0, 0);
  DrawReal(nlpWork.searchUpper, 45, 6, 5, 0, 0);
}

void DrawOneDimHelpLines(int16_t firstRow) {
  if (appState.procStep == OneDimMaxMinStep) {
    DrawText("Enter either Max or Min, depending on whether the objective is to maximize or", 1, firstRow, 80);
    DrawText("minimize the value of the objective function.", 1, firstRow + 1, 80);
  } else if (EntryField(appState.procSubStep) > 0) {
    DrawText("Enter the exponent (either 0 or a positive single-digit integer) of the", 1, firstRow, 80);
    DrawText("variable for this term.", 1, firstRow + 1, 80);
  } else {
    DrawText("Enter the coefficient for this term, or enter 0 (zero) if there are no more", 1, firstRow, 80);
    DrawText("terms in the polynomial.", 1, firstRow + 1, 80);
  }
}

// ---- The interactive iteration table ----
// Each shown step takes rows 10 + d and 11 + d; the second row carries the
// derivative that decided the bounds printed on the row below it.

void DrawSearchSteps() {
  int16_t k = static_cast<int16_t>(std::min<size_t>(nlpWork.searchSteps.size(), 30000));
  int16_t shown = MinInt(k, MaxShownSteps);
  int16_t i0 = MaxInt(0, static_cast<int16_t>(k - MaxShownSteps));
  if (RowDirty(8)) DrawText("df(X)", 12, 8, 5);
  if (RowDirty(9)) {
    DrawText("Iteration", 1, 9, 9);
    DrawText("dX", 13, 9, 2);
    DrawText("X", 22, 9, 1);
    DrawText("X", 30, 9, 1);
    DrawText("New X'", 36, 9, 6);
    DrawText("f(X')", 45, 9, 5);
  }
  if (appState.dirtyFromRow >= 21) return;
  for (int16_t d = 0; d < shown; ++d) {
    const SearchStep& s = nlpWork.searchSteps[static_cast<size_t>(i0 + d)];
    int16_t i = static_cast<int16_t>(i0 + d);
    int16_t row = static_cast<int16_t>(10 + d);
    DrawInt(i, 4, row, 2, 0, 0);
    DrawReal(s.lower, 20, row, 6, 0, 0);
    DrawReal(s.upper, 28, row, 6, 0, 0);
    DrawReal((s.upper + s.lower) / 2.0, 36, row, 6, 0, 0);
    DrawReal(s.value, 45, row, 6, 0, 0);
    DrawInt(static_cast<int16_t>(i + 1), 4, static_cast<int16_t>(row + 1), 2, 0, 0);
    DrawReal(s.derivative, 12, static_cast<int16_t>(row + 1), 6, 1, 0);
  }
  // Blank the next slot, which erases a step just removed.
  ClearCells(4, static_cast<int16_t>(11 + shown), 2);
  ClearCells(12, static_cast<int16_t>(11 + shown), 6);
  ClearCells(20, static_cast<int16_t>(10 + shown), 6);
  ClearCells(28, static_cast<int16_t>(10 + shown), 6);
  ClearCells(36, static_cast<int16_t>(10 + shown), 6);
  ClearCells(45, static_cast<int16_t>(10 + shown), 8);
  Underline(1, 9, 51);
  Underline(12, 8, 5);
  Underline(22, 8.9, 1);
  Overline(30, 9, 1);
  // The rules of a longer table (before ESC took a step back) go first, down
  // to where the longest table ends.
  SetColor(Black);
  for (double column : {10.0, 18.0, 25.0, 33.0, 42.0}) VerticalRule(column, 8, MaxShownSteps + 3);
  SetColor(White);
  for (double column : {10.0, 18.0, 25.0, 33.0, 42.0}) VerticalRule(column, 8, shown + 3);
}

// ---- The automatic search ----

int16_t AutomaticHalvingCount() {
  double half = std::fabs(nlpWork.searchUpper - nlpWork.searchLower) / 2.0;
  int16_t n = 0;
  while (n < MaxAutomaticHalvings && !(half / IntPower(2.0, n) <= nlpWork.searchTolerance)) ++n;
  return n;
}

void RunOneDimAutomaticSearch() {
  BisectionOptimize(nlpWork.searchFunction, nlpWork.searchLower, nlpWork.searchUpper, AutomaticHalvingCount(),
                    nlpWork.searchMinimize);
}
