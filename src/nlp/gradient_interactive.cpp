// The interactive gradient search (area 6, procedure 3): the student types the
// initial trial solution, f and its partial derivatives, then at each
// iteration the line X' + t grad f(X'), asks for t*, and types the new trial
// solution. Only the first iteration is judged.
#include <cmath>

#include "nlp/derivative_check.h"
#include "nlp/gradient.h"
#include "nlp/nlp_file.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/plot.h"

// The derivatives end by column 71: " = value" takes 73..79.
static constexpr int16_t DerivativeRightColumn = 71;

static void OpenStepField();
static void MarkCurrentRows();
// The term of df/dX_j under entry, or 0.
static int16_t DerivativeUnderEntry(int16_t j) { return AtStep(DerivativeStep(j)) ? EntryTerm(appState.procSubStep) : 0; }
// The row of df/dX_j.
static int16_t DerivativeRow(int16_t j) { return static_cast<int16_t>(2 * j + 3); }
static void RefuseObjective();
static bool LineEntryWrong(int16_t code, double value);
static bool NextSolutionWrong(int16_t j);
static std::string LineEntryRule(int16_t code);
static std::string NextSolutionRule(int16_t j);
static void LeaveLineEntry();

void StartGradientInteractive() {
  ClearScreen();
  appState.procedure = 3;
  DrawText("Interactive Gradient Search Procedure", 1, 1, 37);
  Underline(1, 1, 37);
  if (ShowIntroQuestion(3))
    ShowProcedureIntro(3, "Gradient Search Procedure", "15 terms in a polynomial objective function",
                       "with exactly two variables, where all exponents are nonnegative integers < 10");
  GoToStep(GradientInteractiveStep::TrialSolution);
  appState.procSubStep = 1;
  ClearSearchSteps();
  ClearGradientIterations();
  FreeConstrainedIterationLists();
  StartGradientIterations();
  for (Polynomial* p : {&nlpWork.nlpObjective, &nlpWork.partialDerivative[1], &nlpWork.partialDerivative[2]}) {
    ClearPolynomial(*p);
    p->variableCount = 2;
  }
  MarkDirty(1, 25);
  BeginField(36, 1, 5, "0", 1);
}

// ---- f and its partial derivatives ----
static void ObjectiveKey(KeyEvent key) {
  MarkDirty(3, 3);
  PolynomialEntryKey(nlpWork.nlpObjective, appState.procStep, appState.procSubStep, key, StepNumber(DerivativeStep(1)), 10,
                     StepNumber(GradientInteractiveStep::TrialSolution), 2);
  if (AtStep(DerivativeStep(1))) {
    if (!LineFunctionFits(nlpWork.nlpObjective)) {
      RefuseObjective();
      return;
    }
    appState.dirtyToRow = 5;
  }
}

// With the coach each partial derivative is judged as it is left forward:
// the gradient of every iteration comes from them. A refusal stays in the
// derivative at its first term.
static bool PartialDerivativeRefused(int16_t j) {
  if (!coachOn) return false;
  const std::string name = "df/dX" + std::to_string(j);
  const std::string wrong = DerivativeRule(nlpWork.partialDerivative[j], nlpWork.nlpObjective, j, name);
  if (wrong.empty()) return false;
  RefuseStep(wrong);
  GoToStep(DerivativeStep(j));
  appState.procSubStep = 10;
  MarkDirty(3, 22);
  return true;
}

static void DerivativeKey(KeyEvent key) {
  using enum GradientInteractiveStep;
  int16_t& sub = appState.procSubStep;
  const GradientInteractiveStep step = CurrentStep<GradientInteractiveStep>();
  const int16_t j = DerivativeOfStep(step);
  MarkDirty(DerivativeRow(j), DerivativeRow(j));
  if (step == DerivativeX1)
    PolynomialEntryKey(nlpWork.partialDerivative[1], appState.procStep, sub, key, StepNumber(DerivativeX2), 10,
                       StepNumber(Objective), 10);
  else
    PolynomialEntryKey(nlpWork.partialDerivative[2], appState.procStep, sub, key, StepNumber(Line), 11,
                       StepNumber(DerivativeX1), 10);
  const GradientInteractiveStep now = CurrentStep<GradientInteractiveStep>();
  if (now == Objective) appState.dirtyFromRow = 3;
  if (now > step && PartialDerivativeRefused(j)) return;
  if (now == Line && PartialDerivativeRefused(1)) return;
  if (now == Line) appState.dirtyToRow = 22;
  if (now == DerivativeX1 || now == DerivativeX2) {
    // The derivative now entered may be on another row.
    appState.dirtyFromRow = MinInt(appState.dirtyFromRow, DerivativeRow(DerivativeOfStep(now)));
    appState.dirtyToRow = MaxInt(appState.dirtyToRow, DerivativeRow(DerivativeOfStep(now)));
  }
}

// ---- The line X' + t grad f(X') ----

// Back to df/dX2: the table of iterations (rows 9 and on, its raised marks
// above them) is drawn only from the line on, so it goes too.
static void BackToDerivatives() {
  ClearRows(8.5, 22);
  GoToStep(GradientInteractiveStep::DerivativeX2);
  appState.procSubStep = 10;
  MarkDirty(7, 22);
}

// Back from the line's first entry: to df/dX2 in the first iteration, else to
// the new trial solution of the previous iteration (this one is gone).
static void BackFromLine() {
  if (OnFirstGradientIteration()) {
    BackToDerivatives();
  } else {
    ClearRows(17.5, 22);
    nlpWork.gradList.pop_back();
    GoToStep(GradientInteractiveStep::NextSolution);
    appState.procSubStep = 2;
    MarkDirty(OnFirstGradientIteration() ? 1 : 17, 22);
  }
}

static void LineEntryKey(GradientIteration& g, bool hadField, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  MarkCurrentRows();
  int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, 2);
  int16_t c = ClampInt(static_cast<int16_t>(sub % 10), 1, 2);
  sub = static_cast<int16_t>(10 * j + c);
  if (hadField) {
    double& value = c == 1 ? g.lineConstant[j] : g.lineSlope[j];
    value = FieldReal(value);
  }
  // Every key but ESC (which always backs out) judges the entry as ENTER
  // does; leaving the line forward judges all four (LeaveLineEntry).
  if (key != EscKey && LineEntryWrong(sub, c == 1 ? g.lineConstant[j] : g.lineSlope[j])) {
    RefuseStep(LineEntryRule(sub));
    MarkCurrentRows();  // the iteration's row shows the value now held
    return;
  }
  switch (KeyCode(key)) {
    case KeyTab: case KeyEnter: case KeyCode(DownKey):
      if (sub == 22)
        LeaveLineEntry();
      else
        sub = (sub == 11) ? 12 : (sub == 12) ? 21 : 22;
      break;
    case KeyCode(RightKey):
      if (j == 2)
        LeaveLineEntry();
      else
        sub = static_cast<int16_t>(sub + 10);
      break;
    case KeyEsc: case KeyCode(UpKey):
      if (sub != 11)
        sub = (sub == 22) ? 21 : (sub == 21) ? 12 : 11;
      else
        BackFromLine();
      break;
    case KeyCode(LeftKey):
      if (j == 2)
        sub = static_cast<int16_t>(sub - 10);
      else
        BackToDerivatives();
      break;
    default: break;
  }
}

// ---- h(t) and the one-dimensional search ----
static void LineFunctionKey(KeyEvent key) {
  switch (KeyCode(key)) {
    case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
      MarkDirty(18, 22);
      ClearRows(17.5, 22);
      DrawText("Performing One-Dimensional Search Procedure...", 1, 20, 80);
      GradientLineSearch(InteractiveBisectionSteps, InteractiveLineLimit);
      ClearRows(20, 20);
      GoToStep(GradientInteractiveStep::StepLength);
      break;
    case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
      MarkDirty(1, 22);
      ClearRows(17.5, 22);
      GoToStep(GradientInteractiveStep::Line);
      appState.procSubStep = 22;
      break;
    default: break;
  }
}

static void StepLengthKey(GradientIteration& g, KeyEvent key) {
  MarkCurrentRows();
  switch (KeyCode(key)) {
    case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
      g.stepLength = nlpWork.searchSteps.empty() ? 0.0 : nlpWork.searchSteps.back().midpoint;
      ClearRows(17.5, 22);
      GoToStep(GradientInteractiveStep::NextSolution);
      appState.procSubStep = 1;
      break;
    case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
      ClearRows(17.5, 22);
      GoToStep(GradientInteractiveStep::Line);
      appState.procSubStep = 22;
      break;
    default: break;
  }
}

// ---- The new trial solution ----
static void NextSolutionKey(GradientIteration& g, bool hadField, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  MarkCurrentRows();
  int16_t j = ClampInt(sub, 1, 2);
  sub = j;
  if (hadField) g.nextSolution[j] = FieldReal(g.nextSolution[j]);
  if (NextSolutionWrong(j) && key != EscKey) {
    RefuseStep(NextSolutionRule(j));
    MarkCurrentRows();
    return;
  }
  switch (KeyCode(key)) {
    case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
      if (j == 1) {
        sub = 2;
      } else if (NextSolutionWrong(1)) {  // X1 may never have been confirmed
        RefuseStep(NextSolutionRule(1));
        MarkCurrentRows();
        sub = 1;
      } else {
        ClearRows(1, 22);
        SetUpGradientGraph();
        GoToStep(GradientInteractiveStep::Graph);
        MarkDirty(1, 22);
      }
      break;
    case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
      if (j == 2) {
        sub = 1;
      } else {
        ClearRows(17.5, 22);
        GoToStep(GradientInteractiveStep::StepLength);
      }
      break;
    default: break;
  }
}

// ---- The graph ----
static void GraphKey(KeyEvent key) {
  switch (KeyCode(key)) {
    case KeyTab: case KeyEnter: case KeyCode(RightKey): case KeyCode(DownKey):
      ClearRows(1, 22);
      AppendGradientIteration();
      GoToStep(GradientInteractiveStep::Line);
      appState.procSubStep = 11;
      MarkDirty(1, 23);
      break;
    case KeyEsc: case KeyCode(UpKey): case KeyCode(LeftKey):
      GoToStep(GradientInteractiveStep::NextSolution);
      appState.procSubStep = 2;
      MarkDirty(1, 22);
      ClearRows(1, 22);
      break;
    default: break;
  }
}

void GradientInteractiveOnKey(KeyEvent key) {
  if (nlpWork.gradList.empty()) StartGradientIterations();
  bool hadField = editField.active;
  if (hadField) EndField();
  GradientIteration& g = GradLast();
  switch (CurrentStep<GradientInteractiveStep>()) {
    using enum GradientInteractiveStep;
    case TrialSolution: TrialSolutionEntryKey(g, hadField, key); break;
    case Objective: ObjectiveKey(key); break;
    case DerivativeX1:
    case DerivativeX2: DerivativeKey(key); break;
    case Line: LineEntryKey(g, hadField, key); break;
    case LineFunction: LineFunctionKey(key); break;
    case StepLength: StepLengthKey(g, key); break;
    case NextSolution: NextSolutionKey(g, hadField, key); break;
    case Graph: GraphKey(key); break;
  }
  if (AtStep(GradientInteractiveStep::Objective)) nlpWork.nlpObjective.termCount = MaxInt(nlpWork.nlpObjective.termCount, 1);
  for (int16_t j = 1; j <= 2; ++j)
    if (AtStep(DerivativeStep(j))) nlpWork.partialDerivative[j].termCount = MaxInt(nlpWork.partialDerivative[j].termCount, 1);
  // The gradient always follows the derivatives as typed and the trial
  // solution, and the derivatives' rows show it whichever key moved it.
  GradientIteration& last = GradLast();
  for (int16_t j = 1; j <= 2; ++j) {
    const double value = EvaluatePolynomial(nlpWork.partialDerivative[j], last.trialSolution);
    if (!(value == last.gradientValue[j]))
      MarkDirty(MinInt(appState.dirtyFromRow, 5), MaxInt(appState.dirtyToRow, 7));
    last.gradientValue[j] = value;
  }
  OpenStepField();
}

// The help page of each step above: the two derivative steps share a page,
// the line has the next, the new trial solution the one after it, and h(t),
// t* and the graph share the last.
int16_t GradientInteractiveHelpPage(int16_t step, int16_t) {
  switch (static_cast<GradientInteractiveStep>(step)) {
    using enum GradientInteractiveStep;
    case TrialSolution: return 1;
    case Objective: return 2;
    case DerivativeX1:
    case DerivativeX2: return 3;
    case Line: return 4;
    case NextSolution: return 5;
    case LineFunction:
    case StepLength:
    case Graph: return 6;
  }
  return 0;
}

void GradientInteractiveRedraw() {
  if (nlpWork.gradList.empty()) return;
  const GradientIteration& g = GradLast();
  using enum GradientInteractiveStep;
  const GradientInteractiveStep step = CurrentStep<GradientInteractiveStep>();
  if (step == Graph) {
    if (RowDirty(1)) {
      DrawPlot(currentPlot);
      DrawGradientPathBeyondPlot();
      DrawText("Press ENTER to continue.", 1, 22, 80);
    }
    return;
  }
  if (RowDirty(1)) {
    DrawText(OnFirstGradientIteration() ? "Baslangic Asikar Cozum:" : "    New Trial Solution:", 1, 1, 23);
    DrawPoint(g.trialSolution, 2, 25, 1, true);
  }
  if (RowDirty(3)) {
    ClearCellBlock(12, 2.5, 80, 3.2);
    DrawText("Max f( ) =", 1, 3, 10);
    DrawTextBold("X", 7, 3, 1);
    DrawPolynomial(nlpWork.nlpObjective, 12, 3, 1, MaxTerms, step == Objective ? EntryTerm(appState.procSubStep) : 0);
    nlpWork.redrawFromTerm = 10;
    nlpWork.redrawToTerm = 0;
  }
  if (RowDirty(5) || RowDirty(7)) {
    // The values stand in one column right of both derivatives as drawn,
    // which keep columns 72..80 free for them.
    int16_t d = MaxInt(nlpWork.partialDerivative[1].termCount, nlpWork.partialDerivative[2].termCount);
    int16_t end = 0;
    for (int16_t j = 1; j <= 2; ++j)
      end = MaxInt(end, LayOutPolynomial(nlpWork.partialDerivative[j], 12, DerivativeRightColumn, DerivativeUnderEntry(j))
                            .endColumn);
    const int16_t equals = MinInt(73, MaxInt(static_cast<int16_t>(8 * d + 30), static_cast<int16_t>(end + 1)));
    for (int16_t j = 1; j <= 2; ++j) {
      int16_t r = DerivativeRow(j);
      ClearCellBlock(1, 2 * j + 2.5, 80, 2 * j + 3.2);
      DrawText("df( )/dX  =", 1, r, 11);
      DrawTextBold("X", 4, r, 1);
      DrawSubscript(j, 9, r, 1);
      DrawPolynomial(nlpWork.partialDerivative[j], 12, r, 1, MaxTerms, DerivativeUnderEntry(j), DerivativeRightColumn);
      DrawText("=", equals, r, 1);
      DrawReal(g.gradientValue[j], static_cast<int16_t>(equals + 2), r, 5, 0, 0);
    }
    nlpWork.redrawFromTerm = 10;
    nlpWork.redrawToTerm = 0;
  }
  if (RowDirty(19) && step >= Line) DrawGradientIterations(appState.dirtyFromRow, appState.dirtyToRow);
  if (!RowDirty(18)) return;
  switch (step) {
    case Line:
      DrawText("For the column,    + t[grad f(  )], express X  as a function of t:", 1, 18, 70);
      DrawTextBold("X'", 17, 18, 2);
      DrawTextBold("X'", 31, 18, 2);
      DrawSubscriptText("j", 46, 18, 1);
      for (int16_t j = 1; j <= 2; ++j) {
        int16_t c = static_cast<int16_t>(40 * j);
        DrawText("X  = a + bt", static_cast<int16_t>(c - 39), 20, 11);
        DrawSubscript(j, static_cast<int16_t>(c - 38), 20, 1);
        DrawText(" a =", static_cast<int16_t>(c - 39), 21, 4);
        DrawReal(g.lineConstant[j], static_cast<int16_t>(c - 34), 21, 5, 0, 0);
        DrawText(" b =", static_cast<int16_t>(c - 39), 22, 4);
        DrawReal(g.lineSlope[j], static_cast<int16_t>(c - 34), 22, 5, 0, 0);
      }
      break;
    case LineFunction:
      DrawText("f(   + t[grad f(  )]) =", 1, 19, 23);
      DrawTextBold("X'", 3, 19, 2);
      DrawTextBold("X'", 17, 19, 2);
      DrawUnivariatePolynomial(nlpWork.searchFunction, 25, 19, 't');
      DrawText("Press ENTER to solve for t , using the one-dimensional search procedure.", 1, 22, 80);
      DrawSuperscriptText("*", 27, 22, 1);
      break;
    case StepLength:
      DrawText("f(   + t[grad f(  )]) =", 1, 18, 23);
      DrawTextBold("X'", 3, 18, 2);
      DrawTextBold("X'", 17, 18, 2);
      DrawUnivariatePolynomial(nlpWork.searchFunction, 25, 18, 't');
      DrawText("Applying the one-dimensional search procedure, f is maximized at:", 1, 20, 69);
      DrawText("t  =", 70, 20, 4);
      DrawSuperscriptText("*", 71, 20, 1);
      DrawReal(nlpWork.searchSteps.empty() ? 0.0 : nlpWork.searchSteps.back().midpoint, 75, 20, 5, 0, 0);
      DrawText("Press ENTER to determine the new trial solution.", 1, 22, 80);
      break;
    case NextSolution:
      for (int16_t j = 1; j <= 2; ++j) {
        int16_t r = static_cast<int16_t>(2 * j + 16);
        DrawText("X ' =", 1, r, 5);
        DrawSubscript(j, 2, r, 1);
        DrawReal(g.lineConstant[j], 7, r, 5, 0, 1);
        DrawReal(g.lineSlope[j], 12, r, 5, 1, 1);
        DrawText("t  =", 17, r, 4);
        DrawSuperscriptText("*", 18, r, 1);
        DrawReal(g.lineConstant[j] + g.lineSlope[j] * g.stepLength, 23, r, 5, 0, 0);
      }
      DrawText("Enter the new trial solution:", 1, 22, 80);
      DrawPoint(g.nextSolution, 2, 45, 22, true);
      break;
    default:  // the entry of X', f and its derivatives
      ClearRows(17.5, 22);
      break;
  }
}

// ---- Helpers ----

static void OpenStepField() {
  if (nlpWork.gradList.empty()) return;
  const GradientIteration& g = GradLast();
  int16_t sub = appState.procSubStep;
  switch (CurrentStep<GradientInteractiveStep>()) {
    case GradientInteractiveStep::TrialSolution: {
      int16_t j = ClampInt(sub, 1, 2);
      BeginField(static_cast<int16_t>(6 * j + 30), 1, 5, FormatReal(g.trialSolution[j], 5), 1);
      break;
    }
    case GradientInteractiveStep::Objective: BeginPolynomialField(nlpWork.nlpObjective, 12, 3, sub, 0); break;
    case GradientInteractiveStep::DerivativeX1: BeginPolynomialField(nlpWork.partialDerivative[1], 12, 5, sub, 0, DerivativeRightColumn); break;
    case GradientInteractiveStep::DerivativeX2: BeginPolynomialField(nlpWork.partialDerivative[2], 12, 7, sub, 0, DerivativeRightColumn); break;
    case GradientInteractiveStep::Line: {
      int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, 2);
      bool constant = sub % 10 == 1;
      BeginField(static_cast<int16_t>(40 * j - 34), constant ? 21 : 22, 5,
                 FormatReal(constant ? g.lineConstant[j] : g.lineSlope[j], 5), 0);
      break;
    }
    case GradientInteractiveStep::NextSolution: {
      int16_t j = ClampInt(sub, 1, 2);
      BeginField(static_cast<int16_t>(6 * j + 50), 22, 5, FormatReal(g.nextSolution[j], 5), 1);
      break;
    }
    default: break;
  }
}

// The rows of the current iteration: its table row down to the prompts.
static void MarkCurrentRows() {
  int16_t before = static_cast<int16_t>(MinInt(7, static_cast<int16_t>(std::min<size_t>(nlpWork.gradList.size() - 1, 7))));
  MarkDirty(MinInt(15, static_cast<int16_t>(10 + before)), 22);
}

// A term of too high a degree would give a line function with more powers of
// t than a Polynomial holds: f is refused and its entry starts again.
static void RefuseObjective() {
  ClearScreen();
  ShowMessageAndWait(LineFunctionTooLong);
  ClearScreen();
  GoToStep(GradientInteractiveStep::Objective);
  appState.procSubStep = 10;
  appState.screenDrawn = false;
  MarkDirty(1, 25);
}

// On the first iteration (with the coach on every one) a(j) must be X'(j)
// and b(j) the gradient component, each within GradientLineTolerance.
static bool LineEntryWrong(int16_t code, double value) {
  if (!Judged(OnFirstGradientIteration())) return false;
  const GradientIteration& g = GradLast();
  int16_t j = static_cast<int16_t>(code / 10);
  double target = (code % 10 == 1) ? g.trialSolution[j] : g.gradientValue[j];
  return !(std::fabs(value - target) <= GradientLineTolerance);
}

// Component j of the new trial solution: a value close to X' + t* grad f is
// replaced by the exact one; any other is wrong on the first iteration, and
// with the coach on every one (else kept as typed on later ones).
static bool NextSolutionWrong(int16_t j) {
  GradientIteration& g = GradLast();
  double exact = g.lineConstant[j] + g.lineSlope[j] * g.stepLength;
  double typed = g.nextSolution[j];
  if (std::fabs(typed - exact) < std::max(std::fabs(0.05 * typed), 0.05)) {
    g.nextSolution[j] = exact;
    return false;
  }
  return Judged(OnFirstGradientIteration());
}

// ---- The coach's rules and hints ----

// A value in a rule or a hint (FormatReal leaves no blanks around it).
static std::string Shown(double v) { return FormatReal(v, 8); }

// What the line's entry `code` (10j + 1 for a(j), 10j + 2 for b(j)) must be.
static std::string LineEntryRule(int16_t code) {
  const GradientIteration& g = GradLast();
  const int16_t j = ClampInt(static_cast<int16_t>(code / 10), 1, 2);
  const std::string n = std::to_string(j);
  if (code % 10 == 1) return "a" + n + " = X'" + n + " = " + Shown(g.trialSolution[j]) + ": the line starts at X'.";
  return "b" + n + " = df/dX" + n + " at X' = " + Shown(g.gradientValue[j]) + ": the line follows the gradient.";
}

static std::string NextSolutionRule(int16_t j) {
  const GradientIteration& g = GradLast();
  const std::string n = std::to_string(j);
  return "X" + n + " = a" + n + " + b" + n + " t* = " + Shown(g.lineConstant[j] + g.lineSlope[j] * g.stepLength) +
         ": the new trial solution lies on the line at t*.";
}

std::string GradientInteractiveHint() {
  if (nlpWork.gradList.empty()) return NothingToJudgeHint("the search has not begun.");
  const GradientIteration& g = GradLast();
  switch (CurrentStep<GradientInteractiveStep>()) {
    case GradientInteractiveStep::TrialSolution: return NothingToJudgeHint("type the initial trial solution; any point will do.");
    case GradientInteractiveStep::Objective: return NothingToJudgeHint("type f term by term, each coefficient and then the exponents.");
    case GradientInteractiveStep::DerivativeX1:
    case GradientInteractiveStep::DerivativeX2: {
      const int16_t j = DerivativeOfStep(CurrentStep<GradientInteractiveStep>());
      return "next, " + DerivativeHint(nlpWork.nlpObjective, j, "df/dX" + std::to_string(j)) +
             ": the other variable is kept as a constant.";
    }
    case GradientInteractiveStep::Line: return "next, " + LineEntryRule(appState.procSubStep);
    case GradientInteractiveStep::LineFunction: return "press ENTER: the one-dimensional search finds the t* >= 0 that maximizes h(t).";
    case GradientInteractiveStep::StepLength: return "press ENTER: the new trial solution is X' + t* grad f(X').";
    case GradientInteractiveStep::NextSolution: return "next, " + NextSolutionRule(ClampInt(appState.procSubStep, 1, 2));
    default: break;
  }
  // The graph: the next iteration starts at the new trial solution.
  PointVector x = g.nextSolution;
  const double g1 = EvaluatePolynomial(nlpWork.partialDerivative[1], x), g2 = EvaluatePolynomial(nlpWork.partialDerivative[2], x);
  if (std::fabs(g1) <= SmallestGradientTolerance && std::fabs(g2) <= SmallestGradientTolerance)
    return "grad f is (0, 0) within 0.001 at the new trial solution: it is the maximum, and you may stop.";
  return "press ENTER for the next iteration: grad f at the new trial solution is (" + Shown(g1) + ", " +
         Shown(g2) + "), not yet 0.";
}

// The line is left forward only when all four entries pass: an entry skipped
// with Right still holds the 0 the iteration started with. The field goes to
// the first wrong one.
static void LeaveLineEntry() {
  for (int16_t code : {11, 12, 21, 22}) {
    const GradientIteration& w = GradLast();
    int16_t j = static_cast<int16_t>(code / 10);
    if (LineEntryWrong(code, code % 10 == 1 ? w.lineConstant[j] : w.lineSlope[j])) {
      RefuseStep(LineEntryRule(code));
      // The iteration's row keeps its mark: it shows the value just typed.
      appState.dirtyFromRow = MinInt(appState.dirtyFromRow, 18);
      appState.procSubStep = code;
      return;
    }
  }
  GradientIteration& g = GradLast();
  ClearRows(17.5, 22);
  if (!SubstituteLine(nlpWork.nlpObjective, g.lineConstant, g.lineSlope, nlpWork.searchFunction)) {
    RefuseObjective();
    return;
  }
  GoToStep(GradientInteractiveStep::LineFunction);
  appState.procSubStep = 1;
}

// ---- Pointer ----

// The first iteration's entry of X', f and its two partial derivatives is one
// form. Forward from df/dX2 the line entry begins, which judges each value,
// and the later steps step back by discarding work: those are left to keys.
static bool LineAndNextSolutionForm(EntryForm& form);

bool GradientInteractivePointerForm(EntryForm& form) {
  using enum GradientInteractiveStep;
  const GradientInteractiveStep step = CurrentStep<GradientInteractiveStep>();
  if (step == Line || step == NextSolution) return !nlpWork.gradList.empty() && LineAndNextSolutionForm(form);
  if (step < TrialSolution || step > DerivativeX2 || nlpWork.gradList.empty()) return false;
  const int16_t sub = appState.procSubStep;
  const int16_t trial = AddTrialSolutionSlots(form);
  PolynomialSlots f = AddPolynomialSlots(form, nlpWork.nlpObjective, StepNumber(Objective), 12, 3, step == Objective ? sub : 0);
  PolynomialSlots d1 = AddPolynomialSlots(form, nlpWork.partialDerivative[1], StepNumber(DerivativeX1), 12, DerivativeRow(1),
                                          step == DerivativeX1 ? sub : 0, DerivativeRightColumn);
  PolynomialSlots d2 = AddPolynomialSlots(form, nlpWork.partialDerivative[2], StepNumber(DerivativeX2), 12, DerivativeRow(2),
                                          step == DerivativeX2 ? sub : 0, DerivativeRightColumn);
  form.slots[trial + 1].right = f.first;
  LinkPolynomialSlots(form, f, trial + 1, ObjectiveFitsAsCommitted() ? d1.first : NoSlot);
  LinkPolynomialSlots(form, d1, f.first, d2.first);
  LinkPolynomialSlots(form, d2, d1.first, NoSlot);
  return form.current != NoSlot;
}

// The line's four numbers (a1 and b1 at column 6, a2 and b2 at column 46,
// the a's in row 21, the b's in row 22), and the new trial solution's two.
// Every key judges the number it leaves, so a wrong one is refused on the
// way as the arrow refuses it. Back from a1 the iteration is discarded, and
// forward from b2 or X2 the next step begins: neither is a click's to do.
static bool LineAndNextSolutionForm(EntryForm& form) {
  const int16_t sub = appState.procSubStep;
  constexpr int16_t next = StepNumber(GradientInteractiveStep::NextSolution);
  if (appState.procStep == next) {
    const int16_t x1 = form.Add(FormSlot{next, 1, 56, 22, 5});
    const int16_t x2 = form.Add(FormSlot{next, 2, 62, 22, 5});
    form.Link(x1, x2);
    form.slots[x1].down = x2;
    form.slots[x2].up = x1;
    form.current = ClampInt(sub, 1, 2) == 2 ? x2 : x1;
    return true;
  }
  int16_t slot[3][3] = {};
  for (int16_t j = 1; j <= 2; ++j)
    for (int16_t c = 1; c <= 2; ++c)
      slot[j][c] = form.Add(FormSlot{StepNumber(GradientInteractiveStep::Line), static_cast<int16_t>(10 * j + c), static_cast<int16_t>(40 * j - 34),
                                     static_cast<int16_t>(c == 1 ? 21 : 22), 5});
  for (int16_t c = 1; c <= 2; ++c) form.Link(slot[1][c], slot[2][c]);
  // Down and Up go a1, b1, a2, b2.
  const int16_t order[] = {slot[1][1], slot[1][2], slot[2][1], slot[2][2]};
  for (int i = 0; i + 1 < 4; ++i) {
    form.slots[order[i]].down = order[i + 1];
    form.slots[order[i + 1]].up = order[i];
  }
  const int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, 2);
  const int16_t c = ClampInt(static_cast<int16_t>(sub % 10), 1, 2);
  form.current = slot[j][c];
  return true;
}
