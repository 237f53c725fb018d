// Procedure 7 of the nonlinear area: SUMT. Its steps (SumtStep, sumt.h): the
// counts; f; the constraint functions B_i; the lower-bound functions L_j; the
// initial trial solution; then r and the maximiser of P( ; r) found for each
// iteration. Nothing typed is judged.
#include "nlp/nlp_geometry.h"
#include "nlp/sumt.h"

#include <iterator>
#include <string>

#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/geometry_screen.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

static constexpr int16_t FunctionStart = 9;  // first column of every polynomial
// The steps as the model file numbers them: the function rows and the
// counts are walked by their numbers.
static constexpr int16_t FirstCountStep = StepNumber(SumtStep::BoundedCount);
static constexpr int16_t LastCountStep = StepNumber(SumtStep::EqualityCount);
static constexpr int16_t ObjectiveStep = StepNumber(SumtStep::Objective);
static constexpr int16_t TrialSolutionStep = StepNumber(SumtStep::TrialSolution);
static constexpr int16_t WeightStep = StepNumber(SumtStep::Weight);
static constexpr int16_t ResultStep = StepNumber(SumtStep::Result);
// B_i is step ConstraintBase + i, L_j step LowerBoundBase + j.
static constexpr int16_t ConstraintBase = StepNumber(SumtStep::FirstConstraintFunction) - 1;
static constexpr int16_t LowerBoundBase = StepNumber(SumtStep::FirstLowerBoundFunction) - 1;
static int16_t ConstraintStep(int i) { return static_cast<int16_t>(ConstraintBase + i); }
static int16_t LowerBoundStep(int j) { return static_cast<int16_t>(LowerBoundBase + j); }
static bool CountStep(int16_t step) { return step >= FirstCountStep && step <= LastCountStep; }
static constexpr int16_t TrialSolutionRow = 18;
static constexpr int16_t WeightRow = 20;

// The counts and the objective have a page each, numbered as the step, every
// other function of the model shares the next page, and the trial solution,
// the weight and the result follow.
int16_t SumtHelpPage(int16_t step, int16_t) {
  constexpr int16_t FunctionsPage = ObjectiveStep + 1;
  if (step >= FirstCountStep && step <= ObjectiveStep) return step;
  if (step > ObjectiveStep && step < TrialSolutionStep) return FunctionsPage;
  if (step >= TrialSolutionStep && step <= ResultStep)
    return static_cast<int16_t>(FunctionsPage + 1 + step - TrialSolutionStep);
  return 0;
}

static void OpenSumtField();
static std::string ShownNumber(double v);
static bool SearchStoppedShort();
static std::string WeightRule(double r);

// ---- Start ----

void StartSumt() {
  ClearScreen();
  appState.procedure = 7;
  DrawText("Interactive SUMT Algorithm", 1, 1, 26);
  Underline(1, 1, 26);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine lets you apply the Sequential Unconstrained Minimization", 5, 3, 75);
    DrawText("Technique (SUMT) explained in the help (F5), one value of r at a time.  The", 1, 4, 80);
    DrawText("upper limits on problem size are three variables and three functional", 1, 5, 80);
    DrawText("constraints.  Every function must be a polynomial where the exponent for each", 1, 6, 80);
    DrawText("variable in each term is a nonnegative integer less than ten.", 1, 7, 80);
    DrawText("You will begin by entering once the unconstrained function P( , r) to be", 5, 8, 75);
    DrawTextBold("X", 66, 8, 1);
    DrawText("maximized at every iteration, and an initial trial solution.  For each", 1, 9, 80);
    DrawText("iteration, you also will specify the value of r to be used.  When as many", 1, 10, 80);
    DrawText("iterations as desired have been executed, you can print out both P( , r) and", 1, 11, 80);
    DrawTextBold("X", 68, 11, 1);
    DrawText("the sequence of trial solutions (one for each r) by choosing Print under the", 1, 12, 80);
    DrawText("File menu.", 1, 13, 80);
    WaitForBegin(16);
  }
  GoToStep(SumtStep::BoundedCount);
  appState.procSubStep = 1;
  MarkDirty(1, 25);
  ClearSearchSteps();
  ClearGradientIterations();
  ClearFwIterations();
  ClearSumtIterations();
  ClearSumtModel();
  StartSumtIterations();
  BeginField(70, 2, 1, "1", 0);
}

// ---- Positions ----

static Polynomial* FunctionOfStep(int16_t step) {
  if (step == ObjectiveStep) return &nlpWork.sumtModel.sumtObjective;
  const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
  if (step > ConstraintBase && step <= ConstraintStep(total)) return &nlpWork.sumtModel.constraintFunction[step - ConstraintBase];
  if (step > LowerBoundBase && step <= LowerBoundStep(SumtBounded()))
    return &nlpWork.sumtModel.lowerBoundFunction[step - LowerBoundBase];
  return nullptr;
}

static int16_t RowOfStep(int16_t step) {
  const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
  if (step <= LastCountStep) return static_cast<int16_t>(2 * step);
  if (step == ObjectiveStep) return 4;
  if (step > ConstraintBase && step < LowerBoundBase) return static_cast<int16_t>(2 * (step - ConstraintBase) + 4);
  if (step > LowerBoundBase && step < TrialSolutionStep)
    return static_cast<int16_t>(2 * (total + step - LowerBoundBase) + 4);
  if (step == TrialSolutionStep) return TrialSolutionRow;
  return WeightRow;
}

// The step after the functions entered so far: the next constraint
// function, the first lower-bound function, or the trial solution.
static int16_t StepAfterConstraints() { return SumtBounded() > 0 ? LowerBoundStep(1) : TrialSolutionStep; }
static int16_t StepAfterObjective() {
  return SumtInequalities() + SumtEqualities() > 0 ? ConstraintStep(1) : StepAfterConstraints();
}
static int16_t FirstPosition(int16_t step) { return step == TrialSolutionStep ? 1 : 10; }
static int16_t LastFunctionStep() {
  if (SumtBounded() > 0) return LowerBoundStep(SumtBounded());
  const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
  return total > 0 ? ConstraintStep(total) : ObjectiveStep;
}

// After a polynomial's key: the rows of the function left and the one
// entered are repainted, and the polynomial entered has a term to edit.
static void AfterFunctionKey(int16_t leftStep) {
  const int16_t step = appState.procStep;
  const int16_t leftRow = RowOfStep(leftStep);
  if (step == leftStep) {
    // Widened, not replaced: a refused term has marked the message rows too.
    appState.dirtyFromRow = MinInt(appState.dirtyFromRow, leftRow);
    appState.dirtyToRow = MaxInt(appState.dirtyToRow, leftRow);
    return;
  }
  if (step <= LastCountStep) {  // back to the counts
    MarkDirty(1, 22);
    return;
  }
  const int16_t enteredRow = RowOfStep(step);
  MarkDirty(MinInt(leftRow, enteredRow), MaxInt(leftRow, enteredRow));
  if (Polynomial* entered = FunctionOfStep(step))
    if (entered->termCount < 1) entered->termCount = 1;
}

static void SetAllVariableCounts(int16_t n) {
  nlpWork.sumtModel.sumtObjective.variableCount = n;
  for (int i = 1; i <= SumtFunctionSlots; ++i) {
    nlpWork.sumtModel.constraintFunction[i].variableCount = n;
    nlpWork.sumtModel.lowerBoundFunction[i].variableCount = n;
  }
}

// ---- Keys ----

// G on the result of an iteration with two variables.
const char* SumtStepKeys() { return appState.procStep == ResultStep && SumtGeometryShown() ? GeometryLetter : ""; }

void SumtOnKey(KeyEvent key) {
  SumtIteration* last = SumtLast();
  if (!last) return;
  int16_t& step = appState.procStep;
  int16_t& sub = appState.procSubStep;
  SumtModel& model = nlpWork.sumtModel;
  if (editField.active) EndField();
  const std::string& text = editField.text;
  const int16_t n = SumtN();

  if (CountStep(step)) {
    // ---- Counts ----
    const int16_t typed = ParseInt(text);
    switch (static_cast<SumtStep>(step)) {
      case SumtStep::BoundedCount:
        model.boundedCount = ClampInt(typed, 0, static_cast<int16_t>(SumtMaxCount - model.freeCount));
        break;
      case SumtStep::FreeCount:
        model.freeCount = ClampInt(typed, MaxInt(0, static_cast<int16_t>(1 - model.boundedCount)),
                                   static_cast<int16_t>(SumtMaxCount - model.boundedCount));
        break;
      case SumtStep::InequalityCount:
        model.inequalityCount = ClampInt(typed, 0, static_cast<int16_t>(SumtMaxCount - model.equalityCount));
        break;
      case SumtStep::EqualityCount:
        model.equalityCount = ClampInt(typed, MaxInt(0, static_cast<int16_t>(1 - model.inequalityCount)),
                                       static_cast<int16_t>(SumtMaxCount - model.inequalityCount));
        break;
      default:
        break;
    }
    model.sumtVariableCount = static_cast<int16_t>(model.boundedCount + model.freeCount);
    model.constraintTotal = static_cast<int16_t>(model.inequalityCount + model.equalityCount);
    MarkDirty(static_cast<int16_t>(2 * step), static_cast<int16_t>(2 * step));
    if (IsForwardKey(key)) {
      if (step < LastCountStep) {
        ++step;
      } else {
        SetAllVariableCounts(model.sumtVariableCount);
        MarkDirty(1, 22);
        if (model.sumtObjective.termCount < 1) model.sumtObjective.termCount = 1;
        step = ObjectiveStep;
        sub = 10;
      }
    } else if (IsBackKey(key)) {
      step = MaxInt(FirstCountStep, static_cast<int16_t>(step - 1));
    }
  } else if (step == ObjectiveStep) {
    // ---- f ----
    const int16_t next = StepAfterObjective();
    PolynomialEntryKey(model.sumtObjective, step, sub, key, next, FirstPosition(next), LastCountStep, 1);
    AfterFunctionKey(ObjectiveStep);
  } else if (Polynomial* function = FunctionOfStep(step)) {
    // ---- B_i and L_j ----
    const int16_t left = step;
    const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
    int16_t next, prev;
    if (step < LowerBoundBase) {
      next = step - ConstraintBase < total ? static_cast<int16_t>(step + 1) : StepAfterConstraints();
      prev = step == ConstraintStep(1) ? ObjectiveStep : static_cast<int16_t>(step - 1);
    } else {
      next = step - LowerBoundBase == SumtBounded() ? TrialSolutionStep : static_cast<int16_t>(step + 1);
      prev = step == LowerBoundStep(1) ? (total > 0 ? ConstraintStep(total) : ObjectiveStep)
                                       : static_cast<int16_t>(step - 1);
    }
    PolynomialEntryKey(*function, step, sub, key, next, FirstPosition(next), prev, 10);
    AfterFunctionKey(left);
  } else if (step == TrialSolutionStep) {
    // ---- Initial trial solution ----
    const int16_t j = ClampInt(sub, 1, n);
    last->startPoint[j] = FieldReal(last->startPoint[j]);
    MarkDirty(TrialSolutionRow, TrialSolutionRow);
    const bool up = key == UpKey || ((key == EscKey || key == LeftKey) && j == 1);
    // The barriers need every B_i and L_j above 0: on or outside a boundary
    // the search cannot even begin, so such a start goes no further.
    auto toWeight = [&] {
      const std::string outside = SumtStartReason(last->startPoint);
      if (!outside.empty()) {
        ShowSorry(outside);
        return;
      }
      step = WeightStep;
      sub = 1;
      MarkDirty(TrialSolutionRow, WeightRow);
    };
    if (key == EnterKey || key == TabKey || key == RightKey) {
      if (j + 1 > n)
        toWeight();
      else
        sub = static_cast<int16_t>(j + 1);
    } else if (key == DownKey) {
      toWeight();
    } else if (up) {
      MarkDirty(static_cast<int16_t>(2 * (SumtInequalities() + SumtEqualities()) + 4), TrialSolutionRow);
      step = LastFunctionStep();
      sub = 10;
      if (Polynomial* entered = FunctionOfStep(step))
        if (entered->termCount < 1) entered->termCount = 1;
      if (step == ObjectiveStep) MarkDirty(4, TrialSolutionRow);
    } else if (key == EscKey || key == LeftKey) {
      sub = static_cast<int16_t>(j - 1);
    }
  } else if (step == WeightStep) {
    // ---- r ----
    // r divides the barrier terms and its root the penalty terms: only a
    // positive r is taken, and a refused one leaves the old r in the field.
    const double r = FieldReal(last->barrierWeight);
    if (!(r > 0.0)) {
      ShowEntryRefusal(SumtWeightNotPositive);
    } else if (const std::string wrong = IsForwardKey(key) ? WeightRule(r) : std::string(); !wrong.empty()) {
      last->barrierWeight = r;
      RefuseStep(wrong);
    } else {
      last->barrierWeight = r;
      if (IsForwardKey(key)) {
        step = ResultStep;
        // The point found is the new trial solution, row 18 too.
        MarkDirty(TrialSolutionRow, 22);
        DrawText("Performing the gradient search procedure...", 1, 22, 80);
        SumtMaximize();
      } else if (IsBackKey(key)) {
        step = TrialSolutionStep;
        MarkDirty(TrialSolutionRow, WeightRow);
      }
    }
  } else if (step == ResultStep && !key.keyExtended && IsGeometryKey(key.keyChar)) {
    // The picture, and back to the result as it stands.
    ShowSumtGeometry();
  } else if (step == ResultStep) {
    // ---- The maximiser found ----
    MarkDirty(TrialSolutionRow, 22);
    if (IsForwardKey(key)) {
      step = WeightStep;
      sub = 1;
    } else if (IsBackKey(key)) {
      DiscardLastSumtIteration();
      step = WeightStep;
      sub = 1;
    }
  }
  OpenSumtField();
}

// ---- Drawing ----

// The root sign over the one-cell radicand at (col, row): its check in the
// blank cell before it, its bar along the top of the radicand's cell, below
// the fraction bar of the row above (which on the 8-pixel rows of CGA lies on
// the row's last pixel line, so the bar takes the cell's own first one).
static void DrawRootSign(int16_t col, int16_t row) {
  const int x = CellX(col);
  const int top = CellY(row);
  const int bar = smallScreen ? top : top - 2;
  SetLineStyle(SolidLine);
  SignStroke(x - 7, top + 4, x - 4, top + 7);
  SignStroke(x - 4, top + 7, x - 1, bar);
  SignStroke(x - 1, bar, x + 7, bar);
}

// The formula of P( , r): f, then one fraction r / B_i(X) per inequality,
// [B_k(X)]^2 over the root of r per equality, r / L_j(X) per lower bound.
static void DrawSumtFormula() {
  DrawText("P( , r) = f( )", 1, 1, 14);
  DrawTextBold("X", 3, 1, 1);
  DrawTextBold("X", 13, 1, 1);
  int16_t a = 16;
  auto barrier = [&a](const char* name, int16_t index) {
    DrawText("-   r", a, 1, 5);
    DrawText(name, a, 2, 5);
    DrawSubscript(index, static_cast<int16_t>(a + 1), 2, 1);
    DrawTextBold("X", static_cast<int16_t>(a + 3), 2, 1);
    Underline(a + 2, 1, 5);
    a = static_cast<int16_t>(a + 8);
  };
  for (int16_t i = 1; i <= SumtInequalities(); ++i) barrier("B ( )", i);
  for (int16_t k = 1; k <= SumtEqualities(); ++k) {
    DrawText("- [B ( )]^2", a, 1, 11);
    DrawSubscript(static_cast<int16_t>(SumtInequalities() + k), static_cast<int16_t>(a + 4), 1, 1);
    DrawTextBold("X", static_cast<int16_t>(a + 6), 1, 1);
    Underline(a + 2, 1, 9);
    DrawText("r", static_cast<int16_t>(a + 6), 2, 1);
    DrawRootSign(static_cast<int16_t>(a + 6), 2);
    a = static_cast<int16_t>(a + 12);
  }
  for (int16_t j = 1; j <= SumtBounded(); ++j) barrier("L ( )", j);
}

static void DrawFunctionRow(const char* label, int16_t index, const Polynomial& p, int16_t row, bool underEntry) {
  ClearCellBlock(FunctionStart, row - 0.5, 80, row + 0.2);
  DrawText(label, 1, row, 7);
  if (index > 0) DrawSubscript(index, 2, row, 1);
  DrawTextBold("X", 4, row, 1);
  DrawPolynomial(p, FunctionStart, row, 1, MaxTerms, underEntry ? EntryTerm(appState.procSubStep) : 0);
}

void SumtRedraw() {
  const SumtIteration* last = SumtLast();
  if (!last) return;
  const int16_t step = appState.procStep;
  const SumtModel& model = nlpWork.sumtModel;
  if (appState.dirtyFromRow <= 1 && appState.dirtyToRow >= 22) ClearRows(1, 22);

  if (step <= LastCountStep) {
    static const char* const labels[] = {"", "Number of variables with lower bound constraints:",
                                         "Number of variables without lower bound constraints:",
                                         "Number of inequality functional constraints:",
                                         "Number of equality functional constraints:"};
    const int16_t counts[] = {0, model.boundedCount, model.freeCount, model.inequalityCount, model.equalityCount};
    for (int16_t k = 1; k <= 4; ++k) {
      const int16_t row = static_cast<int16_t>(2 * k);
      if (!RowDirty(row)) continue;
      DrawText(labels[k], 1, row, 60);
      DrawInt(counts[k], 70, row, 1, 0, 0);
    }
    return;
  }

  if (RowDirty(1) || RowDirty(2)) DrawSumtFormula();
  if (RowDirty(4)) {
    ClearCellBlock(FunctionStart, 3.5, 80, 4.2);
    DrawText(" f( ) =", 1, 4, 7);
    DrawTextBold("X", 4, 4, 1);
    DrawPolynomial(model.sumtObjective, FunctionStart, 4, 1, MaxTerms,
                   step == ObjectiveStep ? EntryTerm(appState.procSubStep) : 0);
  }
  const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
  for (int16_t i = 1; i <= total; ++i) {
    const int16_t row = static_cast<int16_t>(2 * i + 4);
    if (RowDirty(row)) DrawFunctionRow("B ( ) =", i, model.constraintFunction[i], row, step == ConstraintStep(i));
  }
  for (int16_t j = 1; j <= SumtBounded(); ++j) {
    const int16_t row = static_cast<int16_t>(2 * (total + j) + 4);
    if (RowDirty(row)) DrawFunctionRow("L ( ) =", j, model.lowerBoundFunction[j], row, step == LowerBoundStep(j));
  }
  if (RowDirty(TrialSolutionRow)) {
    DrawText("Trial Solution:", 1, TrialSolutionRow, 15);
    DrawPoint(last->startPoint, SumtN(), 17, TrialSolutionRow, true);
  }
  if (step != ResultStep) {
    if (RowDirty(WeightRow)) {
      ClearRows(20, 22);
      DrawText("r = ", 1, WeightRow, 4);
      DrawText(FormatRealFieldShown(last->barrierWeight, 12, 0), 5, WeightRow, 12);
    }
    return;
  }
  ClearRows(20, 22);
  // The point is called the maximum only when it is one within the method's
  // own accuracy: a search that did not move found no higher P along the
  // gradient, and one that stopped short would move on with the same r.
  const SumtIteration* before =
      nlpWork.sumtIterations.size() >= 2 ? &*std::prev(nlpWork.sumtIterations.end(), 2) : nullptr;
  const bool stuck = before && SumtSearchStuck(*last, *before);
  const bool shortOfIt = before && SumtSearchStoppedShort(*last, *before);
  const std::string said = stuck       ? "The gradient search could not improve P( , r) from the trial solution:"
                           : shortOfIt ? "The gradient search stopped short of the maximum of P( , r) at:"
                                       : "Using the gradient search procedure, P( , r) is maximized at:";
  DrawText(said, 1, 20, 80);
  DrawTextBold("X", static_cast<int16_t>(said.find("P( ") + 3), 20, 1);
  DrawPoint(last->startPoint, SumtN(), 10, 21, true);
  DrawText(shortOfIt ? "Press ENTER to perform another iteration: the same r searches on from there."
                     : "Press ENTER to perform another iteration.",
           1, 22, 80);
  // Row 22 may be full: the key is said beside the point.
  if (SumtGeometryShown()) DrawGeometryKeyHint(62, 21);
}

// ---- The coach ----

static std::string ShownNumber(double v) { return FormatRealShown(v, 8); }

// The last search ended short of the maximum for its r (SumtSearchStoppedShort).
static bool SearchStoppedShort() {
  const SumtIteration* last = SumtLast();
  if (!last || nlpWork.sumtIterations.size() < 2) return false;
  return SumtSearchStoppedShort(*last, *std::prev(nlpWork.sumtIterations.end(), 2));
}

// With the coach r decreases from one iteration to the next; the same r
// again is right only after a search that stopped short of the maximum.
static std::string WeightRule(double r) {
  if (!coachOn || nlpWork.sumtIterations.size() < 2) return std::string();
  const double previous = std::prev(nlpWork.sumtIterations.end(), 2)->barrierWeight;
  const bool again = SearchStoppedShort();
  if (r < previous || (again && r == previous)) return std::string();
  if (again)
    return "The search with r = " + ShownNumber(previous) + " stopped short: type that r again to search on, or a smaller one.";
  return "r must decrease from one iteration to the next: the last was " + ShownNumber(previous) +
         " (a tenth of it is usual).";
}

std::string SumtHint() {
  const int16_t step = appState.procStep;
  if (step <= LastCountStep) return NothingToJudgeHint("type the counts of the model's variables and constraints.");
  if (step < TrialSolutionStep) return NothingToJudgeHint("type the model's functions term by term.");
  if (step == TrialSolutionStep)
    return "type a trial solution strictly inside the constraints: every B(X) > 0 and L(X) > 0.";
  if (nlpWork.sumtIterations.size() < 2)
    return step == WeightStep ? "type a first r, such as 1: later iterations take a smaller one each time."
                              : NothingToJudgeHint("the search has not begun.");
  const double previous = std::prev(nlpWork.sumtIterations.end(), 2)->barrierWeight;
  if (SearchStoppedShort())
    return "the search with r = " + ShownNumber(previous) +
           " stopped short of the maximum: press ENTER and type the same r to search on.";
  return step == WeightStep ? "type an r below " + ShownNumber(previous) + ", such as " + ShownNumber(previous / 10) +
                                  ": as r goes to 0 the maxima of P approach the optimum."
                            : "press ENTER and type a smaller r: as r goes to 0 the maxima of P approach the optimum.";
}

// ---- Helpers ----

static void OpenSumtField() {
  const SumtIteration* last = SumtLast();
  if (!last) return;
  const int16_t step = appState.procStep, sub = appState.procSubStep;
  const SumtModel& model = nlpWork.sumtModel;
  if (CountStep(step)) {
    const int16_t counts[] = {0, model.boundedCount, model.freeCount, model.inequalityCount, model.equalityCount};
    BeginField(70, static_cast<int16_t>(2 * step), 1, FormatInt(counts[step], 1), 0);
  } else if (const Polynomial* p = FunctionOfStep(step)) {
    BeginPolynomialField(*p, FunctionStart, RowOfStep(step), sub);
  } else if (step == TrialSolutionStep) {
    const int16_t n = SumtN(), j = ClampInt(sub, 1, n);
    BeginField(static_cast<int16_t>(3 * n + 6 * j + 16), TrialSolutionRow, 5, FormatReal(last->startPoint[j], 5), 1);
  } else if (step == WeightStep) {
    BeginField(5, WeightRow, 12, FormatRealShown(last->barrierWeight, 12), 0);
  }
}

// ---- Pointer ----

// Two forms: the four counts, and the functions with the initial trial
// solution and r. Between the two the screen is drawn anew and the counts
// remake the functions' slots, so a click stays on its own screen; forward
// from r the maximisation runs, which a click never starts.
bool SumtPointerForm(EntryForm& form) {
  const SumtIteration* last = SumtLast();
  const int16_t step = appState.procStep;
  const int16_t sub = appState.procSubStep;
  if (!last) return false;
  if (CountStep(step)) {
    int16_t previous = NoSlot;
    for (int16_t k = FirstCountStep; k <= LastCountStep; ++k) {
      const int16_t slot = form.Add(FormSlot{k, AnySubStep, 70, static_cast<int16_t>(2 * k), 1});
      form.Link(previous, slot);
      if (k == step) form.current = slot;
      previous = slot;
    }
    return true;
  }
  const int16_t n = SumtN();
  if (step == ResultStep || n < 1) return false;
  const int16_t total = static_cast<int16_t>(SumtInequalities() + SumtEqualities());
  // The functions in the order the arrows take them.
  std::vector<int16_t> steps{ObjectiveStep};
  for (int16_t i = 1; i <= total; ++i) steps.push_back(ConstraintStep(i));
  for (int16_t j = 1; j <= SumtBounded(); ++j) steps.push_back(LowerBoundStep(j));
  std::vector<PolynomialSlots> functions;
  for (int16_t s : steps)
    functions.push_back(AddPolynomialSlots(form, *FunctionOfStep(s), s, FunctionStart, RowOfStep(s), step == s ? sub : 0));
  int16_t firstTrial = NoSlot, previous = NoSlot;
  for (int16_t j = 1; j <= n; ++j) {
    const int16_t slot =
        form.Add(FormSlot{TrialSolutionStep, j, static_cast<int16_t>(3 * n + 6 * j + 16), TrialSolutionRow, 5});
    form.Link(previous, slot);
    if (step == TrialSolutionStep && ClampInt(sub, 1, n) == j) form.current = slot;
    if (j == 1) firstTrial = slot;
    previous = slot;
  }
  const int16_t weight = form.Add(FormSlot{WeightStep, AnySubStep, 5, WeightRow, 12});
  // Forward from the trial solution only a start strictly inside goes on,
  // the component being typed counted as typed.
  PointVector start = last->startPoint;
  if (step == TrialSolutionStep) start[ClampInt(sub, 1, n)] = FieldReal(start[ClampInt(sub, 1, n)]);
  if (SumtStartReason(start).empty()) form.slots[previous].right = weight;
  // Back from r the trial solution opens at its first component.
  form.slots[weight].left = firstTrial;
  if (step == WeightStep) {
    form.current = weight;
    // An r that is not positive is refused with a message that waits for
    // ENTER; the keys alone take the student through that.
    if (!(FieldReal(last->barrierWeight) > 0.0)) form.slots[weight].left = NoSlot;
  }
  for (size_t k = 0; k < functions.size(); ++k) {
    const int16_t before = k == 0 ? NoSlot : functions[k - 1].first;
    const int16_t after = k + 1 < functions.size() ? functions[k + 1].first : firstTrial;
    LinkPolynomialSlots(form, functions[k], before, after);
  }
  // Left from the first component goes up to the last function's first term.
  form.slots[firstTrial].left = functions.back().first;
  return form.current != NoSlot;
}
