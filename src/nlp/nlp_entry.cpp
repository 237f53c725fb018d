// Procedure 5 of the nonlinear area: entry of the Frank-Wolfe model, the
// linear-model form with a polynomial objective on row 5. Its steps are the
// form's (LinearFormStep): the counts go through the form's own key routine,
// Max/Min, the objective term by term and the first constraint through this
// one, the other constraints through the form's again.
#include <algorithm>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

static constexpr int16_t ObjectiveStart = 12;  // first column of the polynomial
static constexpr int16_t ObjectiveRow = 5;
static constexpr int16_t FirstConstraintRow = 9;

static void OpenNlpEntryField();

// ---- Start ----

// The highest variable of f's terms with an exponent above 0, at most the
// form's three; 1 for a constant or empty f.
static int16_t HighestVariableNamed(const Polynomial& f) {
  int16_t highest = 1;
  for (int16_t t = 1; t <= f.termCount && t <= MaxTerms; ++t)
    for (int16_t v = 1; v <= MaxNlpLinearVariables; ++v)
      if (f.exponent[t][v] > 0) highest = MaxInt(highest, v);
  return highest;
}

void StartNlpEntry() {
  ClearScreen();
  DrawText("Enter Nonlinear Programming Model for the Frank-Wolfe Algorithm", 1, 1, 64);
  Underline(1, 1, 63);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine enables you to quickly enter (or revise) a linearly", 5, 3, 75);
    DrawText("constrained convex programming problem (explained in the help) in preparation", 1, 4, 80);
    DrawText("for next using the \"Solve Interactively by the Frank-Wolfe Algorithm\" routine", 1, 5, 80);
    DrawText("under the Procedure menu.  The maximum size is six (linear) functional", 1, 6, 80);
    DrawText("constraints and three variables (all with nonnegativity constraints).  The", 1, 7, 80);
    DrawText("objective function must be a polynomial where the exponent for each variable", 1, 8, 80);
    DrawText("in each term is a nonnegative integer less than ten, with at most fifteen", 1, 9, 80);
    DrawText("terms (a long one is shown in part, the term being typed always in view).", 1, 10, 80);
    ShowRevisionHint(11);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 16, 75);
    WaitForBegin(20);
  }
  GoToStep(LinearFormStep::VariableCount);
  appState.procSubStep = 1;
  nlpWork.fwProcedureFlagB = 0;
  nlpWork.fwProcedureFlagA = 0;
  ClearTableaus();
  nlpWork.nlpModelEntered = true;
  // A model left by the integer area may be wider than this form allows;
  // it is cut to the form's limits as typing n and m would cut it.
  if (ipWork.workingModel.variableCount > MaxNlpLinearVariables || ipWork.workingModel.variableCount < 1 ||
      ipWork.workingModel.constraintCount > MaxFunctionalConstraints || ipWork.workingModel.constraintCount < 1) {
    ipWork.workingModel.variableCount = ClampInt(ipWork.workingModel.variableCount, 1, MaxNlpLinearVariables);
    ipWork.workingModel.constraintCount = ClampInt(ipWork.workingModel.constraintCount, 1, MaxFunctionalConstraints);
    TrimLinearModel(ipWork.workingModel);
  }
  // f may come from the gradient search, of two variables while the linear
  // model has one: n covers every variable f names, so that the form shows
  // f as the work holds it and no term loses a variable unseen.
  ipWork.workingModel.variableCount = MaxInt(ipWork.workingModel.variableCount, HighestVariableNamed(nlpWork.nlpObjective));
  nlpWork.nlpObjective.variableCount = ipWork.workingModel.variableCount;
  BeginField(35, 1, 1, FormatInt(ipWork.workingModel.variableCount, 1), 0);
  appState.procedure = 5;
  MarkDirty(1, 25);
  nlpWork.redrawFromTerm = 0;
  nlpWork.redrawToTerm = 0;
}

// ---- Keys ----

static void EnsureObjectiveTerm() {
  if (nlpWork.nlpObjective.termCount < 1) nlpWork.nlpObjective.termCount = 1;
}

void NlpEntryOnKey(KeyEvent key) {
  using enum LinearFormStep;
  int16_t& field = appState.procSubStep;
  const LinearFormStep stepAtEntry = CurrentStep<LinearFormStep>();
  if (stepAtEntry < MaxMin || stepAtEntry > FirstConstraint) {
    LinearModelEntryKey(key);
    // f shows its terms in the variables there now are.
    if (nlpWork.nlpObjective.variableCount != ipWork.workingModel.variableCount)
      MarkDirty(MinInt(appState.dirtyFromRow, ObjectiveRow), MaxInt(appState.dirtyToRow, ObjectiveRow));
    nlpWork.nlpObjective.variableCount = ipWork.workingModel.variableCount;
    return;
  }

  EndField();
  const bool inPolynomial = stepAtEntry == Objective;  // the polynomial moves itself
  const int16_t n = ipWork.workingModel.variableCount;
  const int16_t m = ipWork.workingModel.constraintCount;
  switch (stepAtEntry) {
    case MaxMin:
      ipWork.workingModel.minimize = IsMinKeyword(editField.text) ? 1 : 0;
      MarkDirty(ObjectiveRow, ObjectiveRow);
      break;
    case Objective:
      MarkDirty(ObjectiveRow, ObjectiveRow);
      PolynomialEntryKey(nlpWork.nlpObjective, appState.procStep, field, key, StepNumber(FirstConstraint), 1, StepNumber(MaxMin),
                         1);
      if (AtStep(FirstConstraint)) MarkDirty(ObjectiveRow, FirstConstraintRow);
      break;
    case FirstConstraint:
      if (field >= 1 && field <= n)
        ipWork.workingModel.coef[1][field] = FieldReal(ipWork.workingModel.coef[1][field]);
      else if (field == n + 1)
        ipWork.workingModel.relation[1] = ParseRelation(editField.text);
      else if (field == n + 2)
        ipWork.workingModel.rhs[1] = FieldReal(ipWork.workingModel.rhs[1]);
      MarkDirty(FirstConstraintRow, FirstConstraintRow);
      break;
    default:
      break;
  }

  if (!inPolynomial) {
    // The moves of the Max/Min field and of the first constraint row.
    const LinearFormStep from = stepAtEntry;
    LinearFormStep step = from;
    switch (KeyCode(key)) {
      case KeyEnter:
      case KeyTab:
      case KeyCode(RightKey):
        if (from == MaxMin) {
          step = Objective;
          field = 10;
          EnsureObjectiveTerm();
          nlpWork.redrawFromTerm = 0;
          nlpWork.redrawToTerm = 10;
        } else {
          field += 1;
          if (field > n + 2) {
            step = ConstraintStep(MinInt(m, 2));  // the second constraint's row, if there is one
            field = 1;
          }
        }
        break;
      case KeyEsc:
      case KeyCode(LeftKey):
        if (field > 1) {
          field -= 1;
        } else if (from == MaxMin) {
          step = ConstraintCount;
          field = 1;
        } else {
          step = Objective;
          field = static_cast<int16_t>(nlpWork.nlpObjective.termCount * 10 + nlpWork.nlpObjective.variableCount);
        }
        break;
      case KeyCode(UpKey):
        step = std::max(VariableCount, PreviousRow(step));
        if (step <= MaxMin) field = 1;
        break;
      case KeyCode(DownKey):
        step = std::min(ConstraintStep(m), NextRow(step));
        if (step != from && (step == FirstConstraint || step == ConstraintStep(2))) field = 1;
        break;
    }
    GoToStep(step);
  }

  if (AtStep(Objective)) {
    field = MaxInt(10, field);
    EnsureObjectiveTerm();
    // Within f the polynomial's key has marked its rows (and those of a
    // refused term's message); arriving, the objective row is repainted, and
    // back from the first constraint row that row shows what it now holds too.
    if (!inPolynomial) MarkDirty(ObjectiveRow, stepAtEntry == FirstConstraint ? FirstConstraintRow : ObjectiveRow);
    nlpWork.redrawFromTerm = 1;
    nlpWork.redrawToTerm = 10;
  }
  OpenNlpEntryField();
}

// ---- Drawing ----

void NlpEntryRedraw() {
  if (appState.dirtyFromRow < 4) DrawLinearModelForm(ipWork.workingModel, appState.dirtyFromRow, 3);
  if (appState.dirtyToRow > 5) DrawLinearModelForm(ipWork.workingModel, 6, appState.dirtyToRow);
  // "Max" or "Min" on its own: it is the field the student edits there.
  DrawText(ipWork.workingModel.minimize ? "Min" : "Max", 1, ObjectiveRow, 3);
  DrawText(" f( ) =", 4, ObjectiveRow, 7);
  DrawTextBold("X", 7, ObjectiveRow, 1);
  // The objective is drawn again whenever its row was repainted or a term
  // changed; the form's own repaints (a new n) erase row 5 too.
  if (nlpWork.redrawToTerm >= nlpWork.redrawFromTerm || RowDirty(ObjectiveRow) || RowDirty(4) || !appState.screenDrawn) {
    ClearCellBlock(ObjectiveStart, 4, 80, 5.2);
    int16_t expanded = AtStep(LinearFormStep::Objective) ? static_cast<int16_t>(appState.procSubStep / 10) : 0;
    DrawPolynomial(nlpWork.nlpObjective, ObjectiveStart, ObjectiveRow, 1, MaxTerms, expanded);
    nlpWork.redrawFromTerm = 10;
    nlpWork.redrawToTerm = 0;
  }
  if (AtStep(LinearFormStep::Objective)) {
    int16_t term = EntryTerm(appState.procSubStep), k = EntryField(appState.procSubStep);
    int16_t column = PolynomialFieldColumn(nlpWork.nlpObjective, ObjectiveStart, term, k);
    ClearCellBlock(column, 4, column, 5.2);
  }
}

// ---- Helpers ----

// The field of the position (procStep, procSubStep): the form's own except
// for the polynomial.
static void OpenNlpEntryField() {
  if (AtStep(LinearFormStep::Objective))
    BeginPolynomialField(nlpWork.nlpObjective, ObjectiveStart, ObjectiveRow, appState.procSubStep);
  else
    BeginLinearModelField();
}

// ---- Pointer ----

// The whole model is one form: its arrows never leave it and lose nothing,
// save a zero coefficient that takes its term with it, as the polynomial's
// own slots know. n and m, Max/Min, f, then the constraint rows.
bool NlpEntryPointerForm(EntryForm& form) {
  using enum LinearFormStep;
  const LinearFormStep step = CurrentStep<LinearFormStep>();
  const int16_t sub = appState.procSubStep;
  const int16_t n = ipWork.workingModel.variableCount;
  const int16_t m = ipWork.workingModel.constraintCount;
  if (n < 1 || m < 1) return false;
  // A new count typed remakes the form when it is left: the fields the click
  // saw are no longer where they were.
  if ((step == VariableCount || step == ConstraintCount) && !editField.text.empty() &&
      ParseInt(editField.text) != (step == VariableCount ? n : m))
    return false;
  const int16_t countN = form.Add(FormSlot{StepNumber(VariableCount), 1, 35, 1, 1});
  const int16_t countM = form.Add(FormSlot{StepNumber(ConstraintCount), 1, 35, 3, 1});
  const int16_t maxMin = form.Add(FormSlot{StepNumber(MaxMin), 1, 1, ObjectiveRow, 3});
  form.Link(countN, countM);
  form.Link(countM, maxMin);
  PolynomialSlots f =
      AddPolynomialSlots(form, nlpWork.nlpObjective, StepNumber(Objective), ObjectiveStart, ObjectiveRow, step == Objective ? sub : 0);
  form.slots[maxMin].right = f.first;
  int16_t previous = NoSlot;
  int16_t firstRow = NoSlot;
  for (int16_t i = 1; i <= m; ++i) {
    const int16_t row = static_cast<int16_t>(2 * i + 7);
    const int16_t rowStep = StepNumber(ConstraintStep(i));
    int16_t rowFirst = NoSlot;
    for (int16_t k = 1; k <= n + 2; ++k) {
      FormSlot s{rowStep, k, static_cast<int16_t>(10 * k - 2), row, 6};
      if (k == n + 1) s = {rowStep, k, static_cast<int16_t>(10 * n + 8), row, 1};
      if (k == n + 2) s = {rowStep, k, static_cast<int16_t>(10 * n + 10), row, 8};
      const int16_t slot = form.Add(s);
      form.Link(previous, slot);
      if (StepNumber(step) == rowStep && sub == k) form.current = slot;
      if (k == 1) rowFirst = slot;
      previous = slot;
    }
    if (i == 1) firstRow = rowFirst;
    // Forward past the last row starts that row again.
    if (i == m) form.slots[previous].right = rowFirst;
  }
  LinkPolynomialSlots(form, f, maxMin, firstRow);
  form.slots[firstRow].left = f.last;
  if (step == VariableCount) form.current = countN;
  if (step == ConstraintCount) form.current = countM;
  if (step == MaxMin) form.current = maxMin;
  return form.current != NoSlot;
}
