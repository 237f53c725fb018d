// The automatic one-dimensional search (area 6, procedure 2): the student
// enters f, the bounds and a tolerance; the system bisects as often as the
// tolerance needs and shows the approximate optimum.
#include "nlp/gradient.h"
#include "nlp/nlp_file.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

static void OpenStepField();

void StartOneDimAutomatic() {
  ClearScreen();
  appState.procedure = 2;
  DrawText("Automatic One-Dimensional Search Procedure", 1, 1, 42);
  Underline(1, 1, 42);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine automatically applies the one-dimensional search procedure", 5, 3, 75);
    DrawText("explained in the help (F5) to solve (approximately) a one-variable unconstrained", 1, 4, 80);
    DrawText("optimization problem.  The function to be maximized (or minimized) is assumed", 1, 5, 80);
    DrawText("to be concave (or convex with minimization).  It also must be a polynomial", 1, 6, 80);
    DrawText("with no more than fifteen terms, where the exponent for each term is a", 1, 7, 80);
    DrawText("nonnegative integer less than ten.  You will begin by entering the", 1, 8, 75);
    DrawText("function, initial lower and upper bounds on an optimal solution, and an error", 1, 9, 80);
    DrawText("tolerance  0.0001 (as defined in the help).  After solving, you can print", 1, 10, 80);
    DrawRelation(2, 11, 10);
    DrawText("out both the problem and solution by choosing Print under the File menu.", 1, 11, 80);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 12, 75);
    WaitForBegin(17);
  }
  appState.screenDrawn = false;
  ClearSearchSteps();
  ClearGradientIterations();
  FreeConstrainedIterationLists();
  MarkDirty(1, 25);
  appState.procStep = 1;
  appState.procSubStep = 1;
  ClearPolynomial(searchFunction);
  searchFunction.variableCount = 1;
  searchUpper = searchLower = 0.0;
  searchTolerance = 0.01;
  // A fresh search maximizes, as its field says (a Min search opened
  // before would stand beside it on the row).
  searchMinimize = false;
  BeginField(2, 2, 3, "Max", 0);
}

void OneDimAutomaticOnKey(KeyEvent key) {
  bool hadField = editField.active;
  if (hadField) EndField();
  switch (appState.procStep) {
    case 1:
      OneDimMaxMinKey(key);
      break;
    case 2:
      appState.screenDrawn = false;
      MarkDirty(2, 4);
      PolynomialEntryKey(searchFunction, appState.procStep, appState.procSubStep, key, 3, 1, 1, 1);
      if (appState.procStep == 3) appState.dirtyToRow = 6;
      break;

    // ---- Bounds ----
    case 3:
      if (hadField) StoreSearchLower(FieldReal(searchLower));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey):
          appState.procStep = 4;
          break;
        case KeyEsc: case KeyCode(LeftKey):
          appState.screenDrawn = false;
          appState.procStep = 2;
          appState.procSubStep = static_cast<int16_t>(MaxInt(searchFunction.termCount, 1) * 10 + 1);
          appState.dirtyFromRow = 2;  // f, its last term shown whole for its exponent
          break;
        case KeyCode(UpKey):
          appState.screenDrawn = false;
          appState.procStep = 2;
          appState.procSubStep = 10;
          appState.dirtyFromRow = 2;
          break;
        case KeyCode(DownKey):
          appState.procStep = 5;
          appState.dirtyToRow = 22;
          break;
        default: break;
      }
      break;
    case 4:
      if (hadField) StoreSearchUpper(FieldReal(searchUpper));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
          appState.procStep = 5;
          appState.dirtyToRow = 22;
          break;
        case KeyEsc: case KeyCode(LeftKey):
          appState.procStep = 3;
          break;
        case KeyCode(UpKey):  // as Up from the lower bound: the entry's help lines come back
          appState.screenDrawn = false;
          appState.procStep = 2;
          appState.procSubStep = 10;
          appState.dirtyFromRow = 2;
          break;
        default: break;
      }
      break;

    // ---- Tolerance and result ----
    case 5:
      if (hadField) searchTolerance = ClampReal(FieldReal(searchTolerance), SmallestSearchTolerance, BoundLimit);
      MarkDirty(10, 10);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey):
          appState.procStep = 6;
          RunOneDimAutomaticSearch();
          appState.dirtyToRow = 15;
          break;
        case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
          appState.procStep = 4;
          appState.dirtyFromRow = 6;
          break;
        default: break;  // Down does nothing here
      }
      break;
    case 6:
      if (key == EscKey) {
        appState.procStep = 5;
        MarkDirty(10, 20);
      }
      break;
    default:
      break;
  }
  if (appState.procStep == 2) searchFunction.termCount = MaxInt(searchFunction.termCount, 1);
  OpenStepField();
}

void OneDimAutomaticRedraw() {
  int16_t step = appState.procStep;
  if (RowDirty(2))
    DrawSearchPolynomialRow(searchMinimize ? "Min f(X) =" : "Max f(X) =", searchFunction, 2, 1, step == 2);
  if (RowDirty(6)) DrawSearchBounds();
  if (RowDirty(10)) {
    DrawText("Error Tolerance:", 1, 10, 16);
    DrawReal(searchTolerance, 18, 10, 8, 0, 0);
  }
  if (RowDirty(14)) DrawText("Result of One-Dimensional Search:", 1, 14, 33);
  if (!appState.screenDrawn && step <= 3) {
    if (step == 3)
      ClearCellBlock(1, 18, 80, 19);
    else
      DrawOneDimHelpLines(18);
  }
  if (step == 6 && !searchSteps.empty()) {
    DrawText("X =", 38, 14, 3);
    DrawReal(searchSteps.back().midpoint, 42, 14, 7, 0, 0);
    DrawText("f(X) =", 35, 16, 6);
    DrawReal(searchSteps.back().value, 42, 16, 6, 0, 0);
  } else {
    ClearCellBlock(34.5, 14, 50, 16);
  }
}

static void OpenStepField() {
  switch (appState.procStep) {
    case 1: OpenMaxMinField(); break;
    case 2: BeginPolynomialField(searchFunction, 13, 2, appState.procSubStep, 1); break;
    case 3: BeginField(15, 6, 5, FormatReal(searchLower, 5), 0); break;
    case 4: BeginField(45, 6, 5, FormatReal(searchUpper, 5), 0); break;
    // As wide as the tolerance the row draws: a narrower field would leave
    // the value's last digits standing beside its own shorter form.
    case 5: BeginField(18, 10, 8, FormatReal(searchTolerance, 8), 0); break;
    default: break;
  }
}

// ---- Pointer ----

// f, the bounds and the tolerance are one form; past the tolerance the
// arrows run the search, which a click never does.
bool OneDimAutomaticPointerForm(EntryForm& form) {
  const int16_t step = appState.procStep;
  if (step < 1 || step > 5) return false;
  const int16_t maxMin = form.Add(FormSlot{1, AnySubStep, 2, 2, 3});
  PolynomialSlots f = AddPolynomialSlots(form, searchFunction, 2, 13, 2, step == 2 ? appState.procSubStep : 0);
  const int16_t lower = form.Add(FormSlot{3, AnySubStep, 15, 6, 5});
  const int16_t upper = form.Add(FormSlot{4, AnySubStep, 45, 6, 5});
  const int16_t tolerance = form.Add(FormSlot{5, AnySubStep, 18, 10, 6});
  form.slots[maxMin].right = f.first;
  LinkPolynomialSlots(form, f, maxMin, lower);
  form.Link(lower, upper);
  form.Link(upper, tolerance);
  form.slots[lower].left = f.last;
  const int16_t fixed[] = {NoSlot, maxMin, NoSlot, lower, upper, tolerance};
  if (step != 2) form.current = fixed[step];
  return form.current != NoSlot;
}
