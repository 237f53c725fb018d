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

// Takes the student from Max or Min through f, the two bounds and the tolerance to the approximate
// optimum, one step at a time. A key ends the open field, stores its value, moves the step and
// marks the rows to draw; OpenStepField then opens the field of the step reached. The redraw reads
// the same step and dirty rows, so a change of step must also mark what it alters on the screen.
// The bisection runs on leaving the tolerance forwards and leaves its answer at the back of
// nlpWork.searchSteps. Clicks use the same fields through a form that stops short of the result.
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
    // Fills the gap left at column 11 before 0.0001, so it has to come after the text of that row.
    DrawRelation(2, 11, 10);
    DrawText("out both the problem and solution by choosing Print under the File menu.", 1, 11, 80);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 12, 75);
    WaitForBegin(17);
  }
  appState.screenDrawn = false;
  // Starting this search drops the iterations of the other nonlinear procedures too, not only
  // those of an earlier bisection.
  ClearSearchSteps();
  ClearGradientIterations();
  FreeConstrainedIterationLists();
  MarkDirty(1, 25);
  GoToStep(OneDimAutomaticStep::MaxMin);
  appState.procSubStep = 1;
  ClearPolynomial(nlpWork.searchFunction);
  nlpWork.searchFunction.variableCount = 1;
  nlpWork.searchUpper = nlpWork.searchLower = 0.0;
  nlpWork.searchTolerance = 0.01;
  // A fresh search maximizes, as its field says (a Min search opened
  // before would stand beside it on the row).
  nlpWork.searchMinimize = false;
  BeginField(2, 2, 3, "Max", 0);
}

void OneDimAutomaticOnKey(KeyEvent key) {
  // Noted before EndField closes the field; the steps below read a typed number only if there was
  // a field to read it from.
  bool hadField = editField.active;
  if (hadField) EndField();
  switch (CurrentStep<OneDimAutomaticStep>()) {
    using enum OneDimAutomaticStep;
    case MaxMin:
      OneDimMaxMinKey(key);
      break;
    case OneDimAutomaticStep::Function:
      appState.screenDrawn = false;
      MarkDirty(2, 4);
      // Gets the step and sub-step to move, with the places to go when the entry is left: the
      // lower bound forwards, Max or Min backwards.
      PolynomialEntryKey(nlpWork.searchFunction, appState.procStep, appState.procSubStep, key, StepNumber(LowerBound), 1,
                         StepNumber(MaxMin), 1);
      // The entry has just been completed, so the dirty range grows from rows 2 to 4 down to the
      // bounds in row 6.
      if (AtStep(LowerBound)) appState.dirtyToRow = 6;
      break;

    // ---- Bounds ----
    case OneDimAutomaticStep::LowerBound:
      // Stored before the key is looked at, so leaving in any direction keeps the number. It can
      // change the other bound as well: with the upper bound still 0, typing 3 here raises it to
      // 3. Both stand in row 6, which is drawn again.
      if (hadField) StoreSearchLower(FieldReal(nlpWork.searchLower));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey):
          GoToStep(OneDimAutomaticStep::UpperBound);
          break;
        case KeyEsc: case KeyCode(LeftKey):
          appState.screenDrawn = false;
          GoToStep(OneDimAutomaticStep::Function);
          // The tens give the term and the last digit the place in it: with three terms this is
          // 31, the exponent of the third. An f without terms counts as one, giving 11.
          appState.procSubStep = static_cast<int16_t>(MaxInt(nlpWork.searchFunction.termCount, 1) * 10 + 1);
          appState.dirtyFromRow = 2;  // f, its last term shown whole for its exponent
          break;
        case KeyCode(UpKey):
          appState.screenDrawn = false;
          GoToStep(OneDimAutomaticStep::Function);
          // Up goes to the beginning of f instead, place 0 of term 1.
          appState.procSubStep = 10;
          appState.dirtyFromRow = 2;
          break;
        case KeyCode(DownKey):
          // Down skips the upper bound, which stands in the same row. The dirty range then reaches
          // past the tolerance in row 10 to the result heading in row 14.
          GoToStep(OneDimAutomaticStep::Tolerance);
          appState.dirtyToRow = 22;
          break;
        default: break;
      }
      break;
    case OneDimAutomaticStep::UpperBound:
      if (hadField) StoreSearchUpper(FieldReal(nlpWork.searchUpper));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
          GoToStep(OneDimAutomaticStep::Tolerance);
          appState.dirtyToRow = 22;
          break;
        case KeyEsc: case KeyCode(LeftKey):
          GoToStep(OneDimAutomaticStep::LowerBound);
          break;
        case KeyCode(UpKey):  // as Up from the lower bound: the entry's help lines come back
          appState.screenDrawn = false;
          GoToStep(OneDimAutomaticStep::Function);
          appState.procSubStep = 10;
          appState.dirtyFromRow = 2;
          break;
        default: break;
      }
      break;

    // ---- Tolerance and result ----
    case OneDimAutomaticStep::Tolerance:
      // Keeps the tolerance within 0.0001 to 9e12, so a typed 0 becomes 0.0001 and the halving
      // count stays finite.
      if (hadField) nlpWork.searchTolerance = ClampReal(FieldReal(nlpWork.searchTolerance), SmallestSearchTolerance, BoundLimit);
      MarkDirty(10, 10);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey):
          GoToStep(OneDimAutomaticStep::Result);
          // The bounds and tolerance are stored by now. The search runs again each time the
          // tolerance is left this way, so going back to change a value and forward again gives a
          // new answer.
          RunOneDimAutomaticSearch();
          appState.dirtyToRow = 15;
          break;
        case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
          GoToStep(OneDimAutomaticStep::UpperBound);
          // Row 6 is added because the field about to open lies there, above the tolerance's own
          // row.
          appState.dirtyFromRow = 6;
          break;
        default: break;  // Down does nothing here
      }
      break;
    case OneDimAutomaticStep::Result:
      // Esc is the one key that acts here. The bisection stays in searchSteps, but the redraw
      // hides it once the step is no longer Result.
      if (key == EscKey) {
        GoToStep(OneDimAutomaticStep::Tolerance);
        MarkDirty(10, 20);
      }
      break;
    default:
      break;
  }
  // Gives an empty f its first term before the field is opened, whichever step the entry was
  // reached from.
  if (AtStep(OneDimAutomaticStep::Function)) nlpWork.searchFunction.termCount = MaxInt(nlpWork.searchFunction.termCount, 1);
  // Runs after every key, even one that moved nothing, because the field was closed at the top. At
  // the result no field opens.
  OpenStepField();
}

void OneDimAutomaticRedraw() {
  using enum OneDimAutomaticStep;
  const OneDimAutomaticStep step = CurrentStep<OneDimAutomaticStep>();
  if (RowDirty(2))
    DrawSearchPolynomialRow(nlpWork.searchMinimize ? "Min f(X) =" : "Max f(X) =", nlpWork.searchFunction, 2, 1, step == Function);
  if (RowDirty(6)) DrawSearchBounds();
  if (RowDirty(10)) {
    DrawText("Error Tolerance:", 1, 10, 16);
    DrawReal(nlpWork.searchTolerance, 18, 10, 8, 0, 0);
  }
  if (RowDirty(14)) DrawText("Result of One-Dimensional Search:", 1, 14, 33);
  // Relies on the order of the steps: Max or Min and f show help in rows 18 and 19, the lower
  // bound clears it, and later steps leave the rows alone.
  if (!appState.screenDrawn && step <= LowerBound) {
    if (step == LowerBound)
      ClearCellBlock(1, 18, 80, 19);
    else
      DrawOneDimHelpLines(18);
  }
  // Drawn without asking for dirty rows, so the answer appears whenever the step is Result. The
  // empty test protects back().
  if (step == Result && !nlpWork.searchSteps.empty()) {
    DrawText("X =", 38, 14, 3);
    DrawReal(nlpWork.searchSteps.back().midpoint, 42, 14, 7, 0, 0);
    DrawText("f(X) =", 35, 16, 6);
    DrawReal(nlpWork.searchSteps.back().value, 42, 16, 6, 0, 0);
  } else {
    // Wipes an earlier answer from rows 14 to 16. The block begins right of column 33, where the
    // heading of row 14 ends.
    ClearCellBlock(34.5, 14, 50, 16);
  }
}

static void OpenStepField() {
  switch (CurrentStep<OneDimAutomaticStep>()) {
    case OneDimAutomaticStep::MaxMin: OpenMaxMinField(); break;
    case OneDimAutomaticStep::Function: BeginPolynomialField(nlpWork.searchFunction, 13, 2, appState.procSubStep, 1); break;
    // The places of the two bound fields are repeated in OneDimAutomaticPointerForm; move them
    // together, or a click would miss the field.
    case OneDimAutomaticStep::LowerBound: BeginField(15, 6, 5, FormatReal(nlpWork.searchLower, 5), 0); break;
    case OneDimAutomaticStep::UpperBound: BeginField(45, 6, 5, FormatReal(nlpWork.searchUpper, 5), 0); break;
    // As wide as the tolerance the row draws: a narrower field would leave
    // the value's last digits standing beside its own shorter form.
    case OneDimAutomaticStep::Tolerance: BeginField(18, 10, 8, FormatReal(nlpWork.searchTolerance, 8), 0); break;
    default: break;
  }
}

// ---- Pointer ----

// f, the bounds and the tolerance are one form; past the tolerance the
// arrows run the search, which a click never does.
bool OneDimAutomaticPointerForm(EntryForm& form) {
  using enum OneDimAutomaticStep;
  const OneDimAutomaticStep step = CurrentStep<OneDimAutomaticStep>();
  if (step < MaxMin || step > Tolerance) return false;
  const int16_t maxMin = form.Add(FormSlot{StepNumber(MaxMin), AnySubStep, 2, 2, 3});
  // The sub-step counts as a place in f only while f is being entered. In that step none of the
  // tests below sets form.current, so it has to come from here.
  PolynomialSlots f =
      AddPolynomialSlots(form, nlpWork.searchFunction, StepNumber(Function), 13, 2, step == Function ? appState.procSubStep : 0);
  const int16_t lower = form.Add(FormSlot{StepNumber(LowerBound), AnySubStep, 15, 6, 5});
  const int16_t upper = form.Add(FormSlot{StepNumber(UpperBound), AnySubStep, 45, 6, 5});
  const int16_t tolerance = form.Add(FormSlot{StepNumber(Tolerance), AnySubStep, 18, 10, 6});
  form.slots[maxMin].right = f.first;
  LinkPolynomialSlots(form, f, maxMin, lower);
  form.Link(lower, upper);
  form.Link(upper, tolerance);
  // Left from the lower bound leads to the last slot of f, as the key does in
  // OneDimAutomaticOnKey.
  form.slots[lower].left = f.last;
  if (step == MaxMin) form.current = maxMin;
  if (step == LowerBound) form.current = lower;
  if (step == UpperBound) form.current = upper;
  if (step == Tolerance) form.current = tolerance;
  // False if no slot matches the current position, so a click has nothing to move from.
  return form.current != NoSlot;
}
