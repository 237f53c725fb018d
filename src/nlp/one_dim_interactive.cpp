// The interactive one-dimensional search (area 6, procedure 1): the student
// enters f and its derivative, the bounds, and decides at each iteration
// whether the new trial solution is the new upper or lower bound.
#include <cmath>

#include "nlp/derivative_check.h"
#include "nlp/gradient.h"
#include "nlp/nlp_file.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

static void OpenStepField();
static std::string ChoiceRule(bool upper);
static std::string BoundRule(const SearchStep& step);
static bool DerivativeRefused();

void StartOneDimInteractive() {
  ClearScreen();
  appState.procedure = 1;
  DrawText("Interactive One-Dimensional Search Procedure", 1, 1, 44);
  Underline(1, 1, 44);
  if (ShowIntroQuestion(3))
    ShowProcedureIntro(1, "One-Dimensional Search Procedure", "15 terms in a polynomial objective function,",
                       "and only nonnegative integer exponents less than 10 (i.e., a single digit)");
  GoToStep(OneDimInteractiveStep::MaxMin);
  appState.procSubStep = 1;
  ClearSearchSteps();
  ClearGradientIterations();
  FreeConstrainedIterationLists();
  ClearPolynomial(nlpWork.searchFunction);
  ClearPolynomial(nlpWork.searchDerivative);
  nlpWork.searchFunction.variableCount = 1;
  nlpWork.searchDerivative.variableCount = 1;
  MarkDirty(1, 25);
  appState.screenDrawn = false;
  nlpWork.searchUpper = nlpWork.searchLower = 0.0;
  // A fresh search maximizes, as its field says (a Min search opened
  // before would stand beside it on the row).
  nlpWork.searchMinimize = false;
  BeginField(2, 2, 3, "Max", 0);
}

const char* OneDimInteractiveStepKeys() {
  return AtStep(OneDimInteractiveStep::MaxMin)        ? MaxMinWords
         : AtStep(OneDimInteractiveStep::BoundChoice) ? BoundChoiceKeys
                                                      : "";
}

void OneDimInteractiveOnKey(KeyEvent key) {
  bool hadField = editField.active;
  if (hadField) EndField();
  switch (CurrentStep<OneDimInteractiveStep>()) {
    using enum OneDimInteractiveStep;
    case MaxMin:
      OneDimMaxMinKey(key);
      break;

    // ---- f and its derivative ----
    case OneDimInteractiveStep::Function:
      MarkDirty(2, 2);
      appState.screenDrawn = false;
      PolynomialEntryKey(nlpWork.searchFunction, appState.procStep, appState.procSubStep, key, StepNumber(Derivative), 10,
                         StepNumber(MaxMin), 1);
      if (AtStep(Derivative)) {
        nlpWork.searchDerivative.termCount = MaxInt(nlpWork.searchDerivative.termCount, 1);
        appState.dirtyToRow = 4;
      }
      break;
    case OneDimInteractiveStep::Derivative:
      MarkDirty(4, 4);
      appState.screenDrawn = false;
      PolynomialEntryKey(nlpWork.searchDerivative, appState.procStep, appState.procSubStep, key, StepNumber(LowerBound), 1,
                         StepNumber(Function), 10);
      if (AtStep(Function)) appState.dirtyFromRow = 2;
      if (AtStep(LowerBound) && !DerivativeRefused()) appState.dirtyToRow = 6;
      break;

    // ---- Bounds ----
    case OneDimInteractiveStep::LowerBound:
      if (hadField) StoreSearchLower(FieldReal(nlpWork.searchLower));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey):
          GoToStep(OneDimInteractiveStep::UpperBound);
          break;
        case KeyEsc: case KeyCode(LeftKey):
          appState.screenDrawn = false;
          GoToStep(OneDimInteractiveStep::Derivative);
          appState.procSubStep = static_cast<int16_t>(MaxInt(nlpWork.searchDerivative.termCount, 1) * 10 + 1);
          appState.dirtyFromRow = 4;
          break;
        case KeyCode(UpKey):
          appState.screenDrawn = false;
          GoToStep(OneDimInteractiveStep::Derivative);
          appState.procSubStep = 10;
          appState.dirtyFromRow = 4;
          break;
        case KeyCode(DownKey):
          if (DerivativeRefused()) break;
          GoToStep(OneDimInteractiveStep::BoundChoice);
          StartSearchSteps();
          appState.dirtyToRow = 22;
          break;
        default: break;
      }
      break;
    case OneDimInteractiveStep::UpperBound:
      if (hadField) StoreSearchUpper(FieldReal(nlpWork.searchUpper));
      MarkDirty(6, 6);
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
          if (DerivativeRefused()) break;
          GoToStep(OneDimInteractiveStep::BoundChoice);
          appState.dirtyToRow = 22;
          StartSearchSteps();
          break;
        case KeyEsc: case KeyCode(LeftKey):
          GoToStep(OneDimInteractiveStep::LowerBound);
          break;
        case KeyCode(UpKey):  // as Up from the lower bound: the entry's help lines come back
          appState.screenDrawn = false;
          GoToStep(OneDimInteractiveStep::Derivative);
          appState.procSubStep = 10;
          appState.dirtyFromRow = 4;
          break;
        default: break;
      }
      break;

    // ---- Bisection ----
    case OneDimInteractiveStep::BoundChoice:
      switch (KeyCode(key)) {
        case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey): {
          bool upper = hadField && !editField.text.empty() && (editField.text[0] == UpperBoundKey ||
                                             editField.text[0] == UpperBoundKey - 'A' + 'a');
          const std::string wrong = ChoiceRule(upper);
          if (!wrong.empty()) {
            RefuseStep(wrong);
            MarkDirty(22, 22);  // the message took the question with it
          } else {
            AppendSearchStep(upper ? 1 : 2);
            MarkDirty(7, 22);
          }
          break;
        }
        case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
          if (nlpWork.searchSteps.size() > 1) {
            nlpWork.searchSteps.pop_back();
            MarkDirty(7, 22);
          } else {
            GoToStep(OneDimInteractiveStep::UpperBound);
            MarkDirty(6, 22);
            ClearSearchSteps();
            ClearRows(8, 22);
          }
          break;
        default: break;
      }
      break;
    default:
      break;
  }
  if (AtStep(OneDimInteractiveStep::Function)) nlpWork.searchFunction.termCount = MaxInt(nlpWork.searchFunction.termCount, 1);
  if (AtStep(OneDimInteractiveStep::Derivative)) nlpWork.searchDerivative.termCount = MaxInt(nlpWork.searchDerivative.termCount, 1);
  OpenStepField();
}

void OneDimInteractiveRedraw() {
  using enum OneDimInteractiveStep;
  const OneDimInteractiveStep step = CurrentStep<OneDimInteractiveStep>();
  if (RowDirty(2))
    DrawSearchPolynomialRow(nlpWork.searchMinimize ? "Min f(X) =" : "Max f(X) =", nlpWork.searchFunction, 2, 1, step == Function);
  if (RowDirty(4)) DrawSearchPolynomialRow("df(X)/dX =", nlpWork.searchDerivative, 4, 3.5, step == Derivative);
  if (RowDirty(6)) DrawSearchBounds();
  if (!appState.screenDrawn && step < UpperBound) {
    if (step == LowerBound)
      ClearCellBlock(1, 15, 80, 16);
    else
      DrawOneDimHelpLines(15);
  }
  if (step == BoundChoice && !nlpWork.searchSteps.empty()) DrawSearchSteps();
  if (step == BoundChoice) {
    if (RowDirty(22)) DrawText("Is new X' the new upper or lower bound?", 1, 22, 40);
  } else {
    ClearCells(1, 22, 80);
  }
}

// The field of the current step, opened after every key.
static void OpenStepField() {
  switch (CurrentStep<OneDimInteractiveStep>()) {
    case OneDimInteractiveStep::MaxMin: OpenMaxMinField(); break;
    case OneDimInteractiveStep::Function: BeginPolynomialField(nlpWork.searchFunction, 13, 2, appState.procSubStep, 1); break;
    case OneDimInteractiveStep::Derivative: BeginPolynomialField(nlpWork.searchDerivative, 13, 4, appState.procSubStep, 1); break;
    case OneDimInteractiveStep::LowerBound: BeginField(15, 6, 5, FormatReal(nlpWork.searchLower, 5), 0); break;
    case OneDimInteractiveStep::UpperBound: BeginField(45, 6, 5, FormatReal(nlpWork.searchUpper, 5), 0); break;
    case OneDimInteractiveStep::BoundChoice: BeginField(50, 22, 1, std::string(1, UpperBoundKey), 0); break;
    default: break;
  }
}

// ---- Judging the steps ----

// The first decision is judged, and with the coach every one: with a falling
// f at X' the maximum lies below X' and the minimum above it, so X' must
// become the upper (lower) bound; with a rising f the other way round. At a
// derivative of 0 X' is the optimum, and either half keeps it. Empty when
// the choice is right; otherwise the rule it breaks.
static std::string ChoiceRule(bool upper) {
  if (nlpWork.searchSteps.empty() || !Judged(nlpWork.searchSteps.size() == 1)) return std::string();
  const SearchStep& step = nlpWork.searchSteps.back();
  const double d = step.derivative;
  if (!(d < 0.0) && !(d > 0.0)) return std::string();
  const bool optimumBelow = (d < 0.0) != nlpWork.searchMinimize;
  if (upper == optimumBelow) return std::string();
  return BoundRule(step);
}

// Why X' is the new upper or lower bound at a step.
static std::string BoundRule(const SearchStep& step) {
  const double d = step.derivative;
  const bool optimumBelow = (d < 0.0) != nlpWork.searchMinimize;
  auto number = [](double v) { return FormatRealShown(v, 8); };
  return "df/dX = " + std::string(d > 0 ? "+" : "") + number(d) + " at X' = " + number(step.midpoint) + ": f " +
         (d < 0 ? "falls" : "rises") + " there, so the " + (nlpWork.searchMinimize ? "minimum" : "maximum") + " lies " +
         (optimumBelow ? "below" : "above") + " X', and X' is the new " + (optimumBelow ? "upper bound (U)." : "lower bound (L).");
}

// With the coach the derivative typed is judged as it is left: every bound
// decision rests on its sign. A refusal stays in df/dX at its first term.
static bool DerivativeRefused() {
  if (!coachOn) return false;
  const std::string wrong = DerivativeRule(nlpWork.searchDerivative, nlpWork.searchFunction, 1, "df/dX");
  if (wrong.empty()) return false;
  RefuseStep(wrong);
  GoToStep(OneDimInteractiveStep::Derivative);
  appState.procSubStep = 10;
  appState.screenDrawn = false;
  MarkDirty(4, 22);
  return true;
}

std::string OneDimInteractiveHint() {
  switch (CurrentStep<OneDimInteractiveStep>()) {
    case OneDimInteractiveStep::MaxMin: return NothingToJudgeHint("type Max or Min, as the model says.");
    case OneDimInteractiveStep::Function: return NothingToJudgeHint("type f term by term, each coefficient and then its exponent.");
    case OneDimInteractiveStep::Derivative: return "next, " + DerivativeHint(nlpWork.searchFunction, 1, "df/dX") + ": each term cX^k of f gives kcX^(k-1).";
    case OneDimInteractiveStep::LowerBound:
    case OneDimInteractiveStep::UpperBound: return NothingToJudgeHint("type bounds of an interval that holds the optimum.");
    default: break;
  }
  if (nlpWork.searchSteps.empty()) return NothingToJudgeHint("the search has no step yet.");
  const SearchStep& step = nlpWork.searchSteps.back();
  if (!(step.derivative < 0.0) && !(step.derivative > 0.0))
    return "df/dX = 0 at X' = " + FormatRealShown(step.midpoint, 8) + ": X' is the optimum, and either answer keeps it.";
  return BoundRule(step);
}

// ---- Pointer ----

// The entry of f, its derivative and the bounds is one form: its arrows move
// among them and lose nothing. Past the upper bound they start the search,
// and from the search back they erase it, so a click never crosses there;
// the bisection question is a form of its own single field.
bool OneDimInteractivePointerForm(EntryForm& form) {
  using enum OneDimInteractiveStep;
  const OneDimInteractiveStep step = CurrentStep<OneDimInteractiveStep>();
  if (step < MaxMin || step > UpperBound) return false;
  const int16_t sub = appState.procSubStep;
  const int16_t maxMin = form.Add(FormSlot{StepNumber(MaxMin), AnySubStep, 2, 2, 3});
  PolynomialSlots f = AddPolynomialSlots(form, nlpWork.searchFunction, StepNumber(Function), 13, 2, step == Function ? sub : 0);
  PolynomialSlots df =
      AddPolynomialSlots(form, nlpWork.searchDerivative, StepNumber(Derivative), 13, 4, step == Derivative ? sub : 0);
  const int16_t lower = form.Add(FormSlot{StepNumber(LowerBound), AnySubStep, 15, 6, 5});
  const int16_t upper = form.Add(FormSlot{StepNumber(UpperBound), AnySubStep, 45, 6, 5});
  form.slots[maxMin].right = f.first;
  LinkPolynomialSlots(form, f, maxMin, df.first);
  LinkPolynomialSlots(form, df, f.first, lower);
  form.Link(lower, upper);
  form.slots[lower].left = df.last;
  if (step == MaxMin) form.current = maxMin;
  if (step == LowerBound) form.current = lower;
  if (step == UpperBound) form.current = upper;
  return form.current != NoSlot;
}
