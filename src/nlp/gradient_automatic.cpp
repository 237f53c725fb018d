// The automatic gradient search (area 6, procedure 4): the student types the
// initial trial solution, f and a tolerance; the system differentiates f and
// iterates until every partial derivative is within the tolerance.
#include <cmath>

#include "nlp/gradient.h"
#include "nlp/nlp_file.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

// Works as a four-step state machine over the shared search state in nlpWork. The key handler
// closes the open field, lets the current step take the typed value and choose where to go, marks
// the rows that changed, and then opens the field of the step it ended on. The redraw paints the
// entry rows when they are marked dirty, and the result whenever the last step is current. One
// list serves both ends of the search: its first record holds the typed starting point, its last
// the result. The pointer form offers the same fields and moves as the keys, short of starting the
// search.
static void OpenStepField();
static bool ResultOutOfBounds();

void StartGradientAutomatic() {
  ClearScreen();
  appState.procedure = 4;
  DrawText("Automatic Gradient Search Procedure", 1, 1, 35);
  Underline(1, 1, 35);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine automatically applies the gradient search procedure presented", 5, 3, 75);
    DrawText("in the help (F5) for solving (approximately) a multivariable unconstrained", 1, 4, 80);
    DrawText("optimization problem with exactly two variables.  (Note that an interactive", 1, 5, 80);
    DrawText("routine for learning the procedure also is available.)   The function to be", 1, 6, 80);
    DrawText("maximized is assumed to be concave.  It also must be a polynomial where the", 1, 7, 80);
    DrawText("exponent for each variable in each term is a nonnegative integer less than ten", 1, 8, 80);
    DrawText("and where the number of terms is at most fifteen (a long function is shown", 1, 9, 80);
    DrawText("in part, the term being typed always in view).", 1, 10, 80);
    DrawText("You will begin by entering the function, an initial trial solution, and", 5, 11, 75);
    DrawText("an error tolerance  0.001 (as defined in the help).  After solving, you can", 1, 12, 80);
    DrawRelation(2, 20, 12);
    DrawText("print out both the problem and solution by choosing Print under the File menu.", 1, 13, 80);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 14, 75);
    WaitForBegin(19);
  }
  GoToStep(GradientAutomaticStep::TrialSolution);
  appState.procSubStep = 1;
  ClearSearchSteps();
  ClearGradientIterations();
  FreeConstrainedIterationLists();
  // The starting record is made only after the old lists are cleared, or it would go with them.
  StartGradientIterations();
  ClearPolynomial(nlpWork.nlpObjective);
  nlpWork.nlpObjective.variableCount = 2;
  MarkDirty(1, 25);
  // The same place OpenStepField works out for X1: column 6 * 1 + 30 = 36, row 1.
  BeginField(36, 1, 5, "0", 1);
}

void GradientAutomaticOnKey(KeyEvent key) {
  if (nlpWork.gradList.empty()) StartGradientIterations();
  // Noted before EndField closes the field: the steps below take a typed value only if a field was
  // open.
  bool hadField = editField.active;
  if (hadField) EndField();
  int16_t& sub = appState.procSubStep;
  switch (CurrentStep<GradientAutomaticStep>()) {
    using enum GradientAutomaticStep;
    // ---- Initial trial solution ----
    case GradientAutomaticStep::TrialSolution:
      TrialSolutionEntryKey(GradFirst(), hadField, key);
      break;

    // ---- f ----
    case GradientAutomaticStep::Objective:
      MarkDirty(3, 3);
      // The call moves procStep and sub itself: forward from f to the tolerance, back to X1 of the
      // trial solution. That is why the step is tested again afterwards.
      PolynomialEntryKey(nlpWork.nlpObjective, appState.procStep, sub, key, StepNumber(Tolerance), 1, StepNumber(TrialSolution),
                         1);
      if (AtStep(Tolerance)) {
        // On a line each variable becomes a + b t, so the powers in a term add up. A term with X1
        // to the 9th and X2 to the 6th gives t to the 15th, above the limit of 14, although each
        // exponent alone is allowed. Entry then restarts at the first term, and the whole screen
        // is redrawn because the message replaced it.
        if (!LineFunctionFits(nlpWork.nlpObjective)) {
          ClearScreen();
          ShowMessageAndWait(LineFunctionTooLong);
          ClearScreen();
          GoToStep(GradientAutomaticStep::Objective);
          sub = 10;
          appState.screenDrawn = false;
          MarkDirty(1, 25);
        } else {
          // Only row 3 was marked above; reaching row 6 makes the redraw show the tolerance as
          // well.
          appState.dirtyToRow = 6;
        }
      }
      break;

    // ---- Tolerance ----
    case GradientAutomaticStep::Tolerance:
      // Stored whichever key closed the field, so going back keeps the number too. An entry of 0
      // becomes 0.001, the smallest tolerance accepted.
      if (hadField) nlpWork.gradientTolerance = ClampReal(FieldReal(nlpWork.gradientTolerance), SmallestGradientTolerance, GradientToleranceLimit);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
          ClearRows(7, 22);
          DrawText("Performing the gradient search procedure...", 1, 10, 43);
          // The search runs to its end inside this key press; the message on row 10 stands
          // meanwhile and is cleared before the result is drawn there.
          RunGradientSearch();
          ClearRows(10, 10);
          GoToStep(GradientAutomaticStep::Result);
          MarkDirty(6, 23);
          break;
        case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
          ClearRows(8, 22);
          GoToStep(GradientAutomaticStep::Objective);
          sub = 10;
          MarkDirty(3, 6);
          break;
        default: break;
      }
      break;

    // ---- Result ----
    case GradientAutomaticStep::Result:
      // This is the last step, so ENTER and the other forward keys do nothing; only the backward
      // keys leave it.
      switch (KeyCode(key)) {
        case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
          ClearRows(7, 22);  // the result does not belong to the tolerance being edited
          GoToStep(GradientAutomaticStep::Tolerance);
          MarkDirty(6, 22);
          break;
        default: break;
      }
      break;
    default:
      break;
  }
  // f keeps at least one term while it is being entered, so the field opened next has a term to
  // belong to.
  if (AtStep(GradientAutomaticStep::Objective)) nlpWork.nlpObjective.termCount = MaxInt(nlpWork.nlpObjective.termCount, 1);
  OpenStepField();
}

void GradientAutomaticRedraw() {
  if (nlpWork.gradList.empty()) return;
  using enum GradientAutomaticStep;
  const GradientAutomaticStep step = CurrentStep<GradientAutomaticStep>();
  if (RowDirty(1)) {
    DrawText("Baslangic Asikar Cozum:", 1, 1, 23);
    DrawPoint(GradFirst().trialSolution, 2, 25, 1, true);
  }
  if (RowDirty(3)) {
    ClearRows(2, 3);
    DrawText("Max f( ) =", 1, 3, 10);
    DrawTextBold("X", 7, 3, 1);
    // The term being typed is passed on so that a long f is drawn with that term in view; 0 means
    // that none is under entry.
    DrawPolynomial(nlpWork.nlpObjective, 12, 3, 1, MaxTerms, step == Objective ? EntryTerm(appState.procSubStep) : 0);
    // Leaves the range of terms to redraw empty, its start (10) beyond its end (0), since f has
    // just been drawn.
    nlpWork.redrawFromTerm = 10;
    nlpWork.redrawToTerm = 0;
  }
  // Row 6 alone decides for both rows: marking only row 5 would not bring back the label above.
  if (RowDirty(6)) {
    DrawText("Error Tolerance:", 1, 5, 16);
    DrawText("abs(df/dX )", 1, 6, 13);
    DrawSubscriptText("j", 10, 6, 1);
    DrawRelation(0, 13, 6);
    DrawReal(nlpWork.gradientTolerance, 15, 6, 5, 0, 0);
  }
  if (step == Result) {
    const GradientIteration& g = GradLast();
    // Tested before the tolerance, so a point that ran away is not presented as a solution.
    if (ResultOutOfBounds()) {
      ClearRows(10, 12);
      DrawText("Out of bounds error.", 26, 10, 50);
      DrawText("The problem appears to be unbounded.", 26, 12, 54);
    } else {
      // Only a gradient within the tolerance makes the point the solution; the
      // search otherwise stopped at its iteration limit, short of it.
      const bool met = GradientToleranceMet(g);
      ClearCellBlock(26, 10, 80, 10);
      // Both captions are 24 characters long, so they end in the same column, just before the
      // point at column 26.
      DrawText(met ? "        The solution is:" : "    Last trial solution:", 1, 10, 24);
      DrawPoint(g.trialSolution, 2, 26, 10, true);
      DrawText("grad f", 20, 12, 6);
      // Short of the tolerance, a component that would read as 0 is shown as
      // it is (within it, the rounding left over means nothing).
      DrawPoint(g.gradientValue, 2, 26, 12, true, !met);
      DrawText(met ? "" : GradientToleranceNotMetText(g), 1, 14, 80);
    }
  }
}

// Opens the field that belongs to the current step and sub-step, filled with the stored value. The
// positions must agree with those in GradientAutomaticRedraw and the pointer form. The result step
// opens none.
static void OpenStepField() {
  if (nlpWork.gradList.empty()) return;
  int16_t sub = appState.procSubStep;
  switch (CurrentStep<GradientAutomaticStep>()) {
    case GradientAutomaticStep::TrialSolution: {
      int16_t j = ClampInt(sub, 1, 2);
      BeginField(static_cast<int16_t>(6 * j + 30), 1, 5, FormatReal(GradFirst().trialSolution[j], 5), 1);
      break;
    }
    case GradientAutomaticStep::Objective: BeginPolynomialField(nlpWork.nlpObjective, 12, 3, sub, 0); break;
    case GradientAutomaticStep::Tolerance: BeginField(15, 6, 5, FormatReal(nlpWork.gradientTolerance, 5), 0); break;
    default: break;
  }
}

// Either coordinate beyond 1e10 in size, of either sign, counts as out of bounds; exactly 1e10
// does not. A coordinate that is no number fails both comparisons, so it passes on to the
// tolerance test.
static bool ResultOutOfBounds() {
  const PointVector& x = GradLast().trialSolution;
  return std::fabs(x[1]) > OutOfBoundsLimit || std::fabs(x[2]) > OutOfBoundsLimit;
}

// ---- Pointer ----

// X', f and the tolerance are one form; forward from the tolerance the
// search runs, which a click never starts.
bool GradientAutomaticPointerForm(EntryForm& form) {
  using enum GradientAutomaticStep;
  const GradientAutomaticStep step = CurrentStep<GradientAutomaticStep>();
  if (step < TrialSolution || step > Tolerance || nlpWork.gradList.empty()) return false;
  const int16_t trial = AddTrialSolutionSlots(form);
  PolynomialSlots f =
      AddPolynomialSlots(form, nlpWork.nlpObjective, StepNumber(Objective), 12, 3, step == Objective ? appState.procSubStep : 0);
  const int16_t tolerance = form.Add(FormSlot{StepNumber(Tolerance), AnySubStep, 15, 6, 5});
  // The slot after the returned one is X2, from which Right goes on to f.
  form.slots[trial + 1].right = f.first;
  // Back from f leads to X1, as the keys do here. Forward is closed while f, with the value in the
  // open field, would be refused.
  LinkPolynomialSlots(form, f, trial, ObjectiveFitsAsCommitted() ? tolerance : NoSlot);
  form.slots[tolerance].left = f.first;
  if (step == Tolerance) form.current = tolerance;
  // Without a current slot there is no field for a click to start from, so the form is turned
  // down.
  return form.current != NoSlot;
}
