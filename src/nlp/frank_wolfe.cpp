// Procedure 6 of the nonlinear area: the Frank-Wolfe algorithm, carried out
// with the student. Steps: 1 X^(0); 2..n+1 the partial derivatives (once);
// then per iteration 5 the gradient at X' as the linear objective, 6 the
// simplex, 7 its solution, 11 the line X' + t[X_LP - X'] (first iteration
// only), 12 its components a_j + b_j t, 13 h(t), 14 t* and X^(k), 15 the
// graph (two variables only). Typed numbers are judged in the first
// iteration only.
#include <cmath>
#include <string>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/derivative_check.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_geometry.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/geometry_screen.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/plot.h"

static void OpenFwField();
static std::string InfeasibleStartReason(const PointVector& x);
static std::string FwEntryRule(FwStep step, int16_t code);
static void ComputeLpSolution(FwIteration& it);
static void ComputeLineFunction(const FwIteration& it);
static PointVector& LineVector(FwIteration& it, int16_t k);
static const PointVector& LineVector(const FwIteration& it, int16_t k);

// ---- Start ----

void StartFrankWolfe() {
  // h(t) holds one term per power of t, so f must stay within that.
  if (!LineFunctionFits(nlpWork.nlpObjective)) {
    ClearScreen();
    ShowMessageAndWait(LineFunctionTooLong);
    return;
  }
  ClearScreen();
  appState.procedure = 6;
  DrawText("Interactive Frank-Wolfe Algorithm", 1, 1, 33);
  Underline(1, 1, 33);
  if (ShowIntroQuestion(3))
    ShowProcedureIntro(6, "Frank-Wolfe Algorithm", "3 variables (all with nonnegativity",
                       "constraints) and 6 functional constraints");
  ClearSearchSteps();
  ClearGradientIterations();
  ClearFwIterations();
  ClearSumtIterations();
  // A new run has solved no linear program yet: an earlier run's tableau
  // would make its printout report that run's end.
  ClearTableaus();
  GoToStep(FwStep::TrialSolution);
  appState.procSubStep = 1;
  MarkDirty(1, 25);
  nlpWork.fwProcedureFlagB = 1;
  StartFwIterations();
  const int16_t n = FwVariableCount();
  for (int16_t j = 1; j <= n; ++j) {
    ClearPolynomial(nlpWork.partialDerivative[j]);
    nlpWork.partialDerivative[j].variableCount = n;
  }
  BeginField(static_cast<int16_t>(3 * n + 10), 2, 5, "0", 1);
}

// ---- Keys ----

static void EnsureTerm(Polynomial& p) {
  if (p.termCount < 1) p.termCount = 1;
}

// Into the linear program: the gradient typed becomes the linear objective.
static void GoToSimplexStep(FwIteration& it) {
  for (int j = 1; j <= MaxModelColumns; ++j) ipWork.workingModel.objective[j] = it.gradientValue[j];
  GoToStep(FwStep::LinearProgram);
  appState.procSubStep = 1;
  ClearScreen();
  MarkDirty(1, 25);
}

static void GoToGradientStep() {
  GoToStep(FwStep::LinearObjective);
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 22);
}

// Back from h(t) or t* rows 15..22 are cleared: h(t) on row 16 (its raised
// powers reach into row 15) belongs to the a and b it came from, which are
// about to be retyped; back from the graph the whole screen goes.
static void GoBackToLineComponents(double clearFromRow) {
  GoToStep(FwStep::LineComponents);
  appState.procSubStep = static_cast<int16_t>(10 * FwVariableCount() + 2);
  ClearRows(clearFromRow, 22);
  MarkDirty(1, 22);
}

static void GoToLineFunctionStep(const FwIteration& it) {
  GoToStep(FwStep::LineFunction);
  appState.procSubStep = 1;
  ComputeLineFunction(it);
  MarkDirty(13, 22);
}

// ---- First-iteration checks ----
// In the first iteration each typed number is judged on every key that leaves
// its field but ESC, which always backs out (the number stays as typed), and
// a step is left forward only when every one of its numbers passes: an entry
// skipped or backed out of may still be wrong, or hold the step's first 0.

static bool GradientEntryCorrect(const FwIteration& it, int16_t j) {
  if (!Judged(FwInFirstIteration())) return true;
  return std::fabs(it.gradientValue[j] - EvaluatePolynomial(nlpWork.partialDerivative[j], it.trialSolution)) <=
         FwGradientTolerance;
}

// The signed expected value scales the bound, so a negative one allows 0.05.
static bool LineVectorCorrect(const FwIteration& it, int16_t k, int16_t j) {
  if (!Judged(FwInFirstIteration())) return true;
  const double expected = k == 2 ? it.lpSolution[j] : it.trialSolution[j];
  return std::fabs(LineVector(it, k)[j] - expected) <= MaxReal(FwLineTolerance * expected, FwLineTolerance);
}

// a_j against X'_j; b_j against X_LP_j - X'_j, where the typed b scales the bound.
static bool LineComponentCorrect(const FwIteration& it, int16_t j, int16_t f) {
  if (!Judged(FwInFirstIteration())) return true;
  const double x = it.trialSolution[j];
  if (f == 1)
    return std::fabs(it.lineConstant[j] - x) <= MaxReal(FwLineCoefficientTolerance * x, FwLineCoefficientTolerance);
  const double b = it.lineSlope[j];
  return std::fabs(b - (it.lpSolution[j] - x)) <= MaxReal(FwLineCoefficientTolerance * b, FwLineCoefficientTolerance);
}

// The position code of the first wrong number of a step, or 0 when all pass.
static int16_t FirstWrongGradientEntry(const FwIteration& it, int16_t n) {
  for (int16_t j = 1; j <= n; ++j)
    if (!GradientEntryCorrect(it, j)) return j;
  return 0;
}

static int16_t FirstWrongLineVector(const FwIteration& it, int16_t n) {
  for (int16_t k = 1; k <= 3; ++k)
    for (int16_t j = 1; j <= n; ++j)
      if (!LineVectorCorrect(it, k, j)) return static_cast<int16_t>(10 * k + j);
  return 0;
}

static int16_t FirstWrongLineComponent(const FwIteration& it, int16_t n) {
  for (int16_t j = 1; j <= n; ++j)
    for (int16_t f = 1; f <= 2; ++f)
      if (!LineComponentCorrect(it, j, f)) return static_cast<int16_t>(10 * j + f);
  return 0;
}

// Leaving a step forward: with a wrong number the Sorry message is shown and
// the field goes to that number, the step's rows fromRow..toRow repainted as
// well as the message's (the field just left shows its value as drawn);
// otherwise `leave` moves on.
template <typename Leave>
static void LeaveCheckedStep(int16_t firstWrong, int16_t fromRow, int16_t toRow, Leave leave) {
  if (firstWrong != 0) {
    RefuseStep(FwEntryRule(CurrentStep<FwStep>(), firstWrong));
    MarkDirty(fromRow, MaxInt(toRow, appState.dirtyToRow));
    appState.procSubStep = firstWrong;
  } else {
    leave();
  }
}

static void StartNextIteration() {
  PointVector next = FwLast()->nextSolution;
  AppendFwIteration();
  FwLast()->trialSolution = next;
  GoToStep(FwStep::LinearObjective);
  appState.procSubStep = 1;
  ClearScreen();
  MarkDirty(1, 25);
}

// ---- The initial trial solution ----
static void TrialSolutionKey(FwIteration& it, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const int16_t j = ClampInt(sub, 1, n);
  const double before = it.trialSolution[j];
  it.trialSolution[j] = FieldReal(it.trialSolution[j]);
  // The derivatives' values beside them are taken at X': a new X' redraws
  // them (every value moves with the first derivative's row).
  MarkDirty(2, it.trialSolution[j] == before ? 2 : FwDerivativeRow(1));
  if (key == EnterKey || key == TabKey || key == RightKey || key == DownKey) {
    sub = static_cast<int16_t>(j + 1);
    if (key == DownKey || sub > n) {
      // Every iteration moves between feasible points, so the first must be
      // one: from outside the region the method ends outside it.
      const std::string broken = InfeasibleStartReason(it.trialSolution);
      if (!broken.empty()) {
        ShowSorry(broken);
        sub = j;
        return;
      }
      GoToStep(FwDerivativeStep(1));
      sub = 10;
      MarkDirty(2, 9);
      EnsureTerm(nlpWork.partialDerivative[1]);
    }
  } else if (key == EscKey || key == LeftKey) {
    sub = MaxInt(1, static_cast<int16_t>(j - 1));
  }
}

// Why X^(0) is no starting point: a negative component or the first
// constraint it breaks; empty when it is feasible.
static std::string InfeasibleStartReason(const PointVector& x) {
  const int16_t n = FwVariableCount();
  for (int16_t j = 1; j <= n; ++j)
    if (!(x[j] >= 0.0))
      return "X" + std::to_string(j) + " is negative: the trial solution must satisfy X >= 0 and every constraint.";
  LinearModel one = ipWork.workingModel;
  for (int16_t i = 1; i <= FwConstraintCount(); ++i) {
    // Each row alone, so the message can name the one broken; exactly, in
    // the decimals typed (1 breaks X1 <= 0.9999999999).
    one.constraintCount = 1;
    for (int16_t k = 0; k <= MaxModelColumns; ++k) one.coef[1][k] = ipWork.workingModel.coef[i][k];
    one.relation[1] = ipWork.workingModel.relation[i];
    one.rhs[1] = ipWork.workingModel.rhs[i];
    if (!SatisfiesConstraintsExactly(one, x.value))
      return "The trial solution breaks constraint " + std::to_string(i) +
             ": Frank-Wolfe starts from a point that satisfies every constraint.";
  }
  return std::string();
}

// ---- The partial derivatives ----
static void DerivativeKey(KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const FwStep s = CurrentStep<FwStep>();
  const int16_t d = FwDerivativeOfStep(s);
  if (d > n) return;
  const int16_t leftRow = FwDerivativeRow(d);
  MarkDirty(leftRow, leftRow);
  PolynomialEntryKey(nlpWork.partialDerivative[d], appState.procStep, sub, key, StepNumber(FwDerivativeStep(d + 1)), 10,
                     StepNumber(FwDerivativeStep(d - 1)), 10);
  // With the coach each partial derivative is judged as it is left forward
  // (the linear objective of every iteration is the gradient they give); a
  // refusal stays in it at its first term.
  if (CurrentStep<FwStep>() > s && coachOn) {
    for (int16_t j = 1; j <= MinInt(d, n); ++j) {
      const std::string wrong =
          DerivativeRule(nlpWork.partialDerivative[j], nlpWork.nlpObjective, j, "df/dX" + std::to_string(j));
      if (wrong.empty()) continue;
      RefuseStep(wrong);
      GoToStep(FwDerivativeStep(j));
      sub = 10;
      MarkDirty(7, 22);
      return;
    }
  }
  const FwStep now = CurrentStep<FwStep>();
  if (now > FwDerivativeStep(n)) {
    GoToStep(FwStep::LinearObjective);
    sub = 1;
    MarkDirty(leftRow, static_cast<int16_t>(2 * n + 10));
  } else if (now == FwStep::TrialSolution) {
    sub = n;
    MarkDirty(7, leftRow);
  } else if (now != s) {
    const int16_t enteredRow = FwDerivativeRow(FwDerivativeOfStep(now));
    MarkDirty(MinInt(leftRow, enteredRow), MaxInt(leftRow, enteredRow));
    EnsureTerm(nlpWork.partialDerivative[FwDerivativeOfStep(now)]);
  }
}

// ---- The gradient as the linear objective ----

// Back from the first gradient entry: to the last derivative in the first
// iteration, else to the result of the previous iteration (this one is gone).
static void BackFromGradient() {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  if (FwInFirstIteration()) {
    GoToStep(FwDerivativeStep(n));
    Polynomial& last = nlpWork.partialDerivative[n];
    EnsureTerm(last);
    sub = static_cast<int16_t>(last.termCount * 10 + n);
    MarkDirty(FwDerivativeRow(n), static_cast<int16_t>(2 * n + 10));
  } else {
    DiscardLastFwIteration();
    GoToStep(FwStep::NewTrialSolution);
    sub = 1;
    ComputeLineFunction(*FwLast());
    ClearRows(1, 22);
    MarkDirty(1, 22);
  }
}

static void GradientKey(FwIteration& it, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const int16_t j = ClampInt(sub, 1, n);
  it.gradientValue[j] = FieldReal(it.gradientValue[j]);
  const int16_t objectiveRow = static_cast<int16_t>(2 * n + 10);
  MarkDirty(objectiveRow, objectiveRow);
  if (key != EscKey && !GradientEntryCorrect(it, j)) {
    RefuseStep(FwEntryRule(FwStep::LinearObjective, j));
    return;
  }
  auto toSimplex = [&] { GoToSimplexStep(it); };
  switch (KeyCode(key)) {
    case KeyEnter:
    case KeyCode(RightKey):
      if (j + 1 > n)
        LeaveCheckedStep(FirstWrongGradientEntry(it, n), objectiveRow, objectiveRow, toSimplex);
      else
        sub = static_cast<int16_t>(j + 1);
      break;
    case KeyCode(DownKey):
      LeaveCheckedStep(FirstWrongGradientEntry(it, n), objectiveRow, objectiveRow, toSimplex);
      break;
    case KeyEsc:
    case KeyCode(LeftKey):
      if (j > 1)
        sub = static_cast<int16_t>(j - 1);
      else
        BackFromGradient();
      break;
    case KeyCode(UpKey):
      GoToStep(FwDerivativeStep(n));
      sub = 11;
      EnsureTerm(nlpWork.partialDerivative[n]);
      MarkDirty(FwDerivativeRow(n), static_cast<int16_t>(2 * n + 10));
      break;
    default:  // TAB keeps the value and the place
      break;
  }
}

// ---- The linear program and its solution ----
static void LinearProgramKey(FwIteration& it, KeyEvent key) {
  if (IsForwardKey(key)) {
    RunSimplex(MaxSimplexIterations);
    ComputeLpSolution(it);
    GoToStep(FwStep::LpSolution);
    MarkDirty(20, 23);
  } else if (IsBackKey(key)) {
    GoToGradientStep();
  }
}

// Forward from X_LP: the first iteration has the line typed from nothing, a
// later one starts from the line the algorithm knows.
static void StartLineSteps(FwIteration& it) {
  const int16_t n = FwVariableCount();
  const PointVector& x = it.trialSolution;
  if (FwInFirstIteration()) {
    for (int16_t k = 1; k <= 3; ++k)
      for (int16_t j = 1; j <= n; ++j) LineVector(it, k)[j] = 0.0;
    for (int16_t j = 1; j <= n; ++j) {
      it.lineConstant[j] = 0.0;
      it.lineSlope[j] = 0.0;
    }
    GoToStep(FwStep::Line);
  } else {
    for (int16_t j = 1; j <= n; ++j) {
      it.lineFirst[j] = x[j];
      it.lineSecond[j] = it.lpSolution[j];
      it.lineThird[j] = x[j];
      it.lineConstant[j] = 0.0;
      it.lineSlope[j] = 0.0;
    }
    GoToStep(FwStep::LineComponents);
  }
  appState.procSubStep = 11;
}

static void LpSolutionKey(FwIteration& it, KeyEvent key) {
  SimplexTableau* tableau = currentTableau();
  // An unbounded, infeasible or unsolved linear program ends the algorithm here.
  if (!tableau || SolvedLpVerdict() != LpVerdict::Optimal) return;
  if (IsForwardKey(key)) {
    ClearScreen();
    MarkDirty(1, 25);
    ComputeLpSolution(it);
    StartLineSteps(it);
  } else if (IsBackKey(key)) {
    GoToGradientStep();
  }
}

// ---- The line X' + t[X_LP - X'] ----
static void LineKey(FwIteration& it, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const int16_t k = ClampInt(static_cast<int16_t>(sub / 10), 1, 3);
  const int16_t j = ClampInt(static_cast<int16_t>(sub % 10), 1, n);
  sub = static_cast<int16_t>(10 * k + j);
  LineVector(it, k)[j] = FieldReal(LineVector(it, k)[j]);
  MarkDirty(5, 7);
  if (key != EscKey && !LineVectorCorrect(it, k, j)) {
    RefuseStep(FwEntryRule(FwStep::Line, sub));
    return;
  }
  auto toComponents = [&] {
    GoToStep(FwStep::LineComponents);
    sub = 11;
  };
  switch (KeyCode(key)) {
    case KeyEnter:
    case KeyTab:
    case KeyCode(RightKey):
      if (j < n)
        sub = static_cast<int16_t>(10 * k + j + 1);
      else if (k < 3)
        sub = static_cast<int16_t>(10 * (k + 1) + 1);
      else
        LeaveCheckedStep(FirstWrongLineVector(it, n), 5, 7, toComponents);
      break;
    case KeyCode(DownKey):
      LeaveCheckedStep(FirstWrongLineVector(it, n), 5, 7, toComponents);
      break;
    case KeyEsc:
    case KeyCode(LeftKey):
      if (j > 1)
        sub = static_cast<int16_t>(10 * k + j - 1);
      else if (k > 1)
        sub = static_cast<int16_t>(10 * (k - 1) + n);
      else
        GoToGradientStep();
      break;
    default:
      break;
  }
}

// ---- X_j = a_j + b_j t ----

// Up or ESC: to the number before, b_j to a_j, and from a_1 back to the line.
static void BackFromLineComponent(int16_t j, int16_t f, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  if (f == 2) {
    sub = static_cast<int16_t>(10 * j + 1);
  } else if (j > 1) {
    sub = static_cast<int16_t>(10 * (j - 1) + 2);
  } else {
    GoToStep(FwStep::Line);
    sub = key == UpKey ? 11 : static_cast<int16_t>(30 + FwVariableCount());
  }
}

static void LineComponentKey(FwIteration& it, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, n);
  const int16_t f = ClampInt(static_cast<int16_t>(sub % 10), 1, 2);
  sub = static_cast<int16_t>(10 * j + f);
  double& value = f == 1 ? it.lineConstant[j] : it.lineSlope[j];
  value = FieldReal(value);
  MarkDirty(13, 14);
  if (key != EscKey && !LineComponentCorrect(it, j, f)) {
    RefuseStep(FwEntryRule(FwStep::LineComponents, sub));
    return;
  }
  auto toLineFunction = [&] { GoToLineFunctionStep(it); };
  switch (KeyCode(key)) {
    case KeyEnter:
    case KeyTab:
      if (f == 1)
        sub = static_cast<int16_t>(10 * j + 2);
      else if (j < n)
        sub = static_cast<int16_t>(10 * (j + 1) + 1);
      else
        LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
      break;
    case KeyCode(RightKey):
      if (j < n)
        sub = static_cast<int16_t>(10 * (j + 1) + f);
      else
        LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
      break;
    case KeyCode(DownKey):
      LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
      break;
    case KeyCode(LeftKey):
      if (j > 1) {
        sub = static_cast<int16_t>(10 * (j - 1) + f);
      } else {
        GoToStep(FwStep::Line);
        sub = 11;
      }
      break;
    case KeyCode(UpKey):
    case KeyEsc:
      BackFromLineComponent(j, f, key);
      break;
    default:
      break;
  }
}

// ---- h(t), t* and the new trial solution, the graph ----
static void LineFunctionKey(FwIteration& it, KeyEvent key) {
  if (IsForwardKey(key)) {
    const int16_t n = FwVariableCount();
    GoToStep(FwStep::NewTrialSolution);
    it.stepLength = BisectionOptimize(nlpWork.searchFunction, 0.0, 1.0, FwBisectionSteps, ipWork.workingModel.minimize == 1);
    for (int16_t j = 1; j <= n; ++j)
      it.nextSolution[j] = (it.lpSolution[j] - it.trialSolution[j]) * it.stepLength + it.trialSolution[j];
    MarkDirty(16, 22);
  } else if (IsBackKey(key)) {
    GoBackToLineComponents(15);
  }
}

static void NewTrialSolutionKey(KeyEvent key) {
  if (IsForwardKey(key)) {
    if (FwVariableCount() == 2) {
      GoToStep(FwStep::Graph);
      SetUpFwGraph();
      MarkDirty(1, 22);
    } else {
      StartNextIteration();
    }
  } else if (IsBackKey(key)) {
    GoBackToLineComponents(15);
  }
}

static void GraphKey(KeyEvent key) {
  if (!key.keyExtended && IsGeometryKey(key.keyChar))
    ShowFrankWolfeGeometry();
  else if (IsForwardKey(key))
    StartNextIteration();
  else if (IsBackKey(key))
    GoBackToLineComponents(1);
}

// G on the graph of a model of two variables.
const char* FrankWolfeStepKeys() {
  return AtStep(FwStep::Graph) && FrankWolfeGeometryShown() ? GeometryLetter : "";
}

void FrankWolfeOnKey(KeyEvent key) {
  FwIteration* current = FwLast();
  if (!current) return;
  FwIteration& it = *current;
  if (editField.active) EndField();
  switch (CurrentStep<FwStep>()) {
    case FwStep::TrialSolution:
      TrialSolutionKey(it, key);
      break;
    case FwStep::DerivativeX1:
    case FwStep::DerivativeX2:
    case FwStep::DerivativeX3:
      DerivativeKey(key);
      break;
    case FwStep::LinearObjective:
      GradientKey(it, key);
      break;
    case FwStep::LinearProgram:
      LinearProgramKey(it, key);
      break;
    case FwStep::LpSolution:
      LpSolutionKey(it, key);
      break;
    case FwStep::Line:
      LineKey(it, key);
      break;
    case FwStep::LineComponents:
      LineComponentKey(it, key);
      break;
    case FwStep::LineFunction:
      LineFunctionKey(it, key);
      break;
    case FwStep::NewTrialSolution:
      NewTrialSolutionKey(key);
      break;
    case FwStep::Graph:
      GraphKey(key);
      break;
    default:
      break;
  }
  OpenFwField();
}

// The help page of each step above: the trial solution has page 1, the three
// derivative steps share page 2, and the line search follows the linear
// program's pages, the graph sharing the new trial solution's.
int16_t FrankWolfeHelpPage(int16_t step, int16_t) {
  switch (static_cast<FwStep>(step)) {
    using enum FwStep;
    case TrialSolution: return 1;
    case DerivativeX1:
    case DerivativeX2:
    case DerivativeX3: return 2;
    case LinearObjective: return 3;
    case LinearProgram: return 4;
    case LpSolution: return 5;
    case Line: return 6;
    case LineComponents: return 7;
    case LineFunction: return 8;
    case NewTrialSolution:
    case Graph: return 9;
  }
  return 0;
}

// ---- Helpers ----

static PointVector& LineVector(FwIteration& it, int16_t k) {
  if (k == 1) return it.lineFirst;
  if (k == 2) return it.lineSecond;
  return it.lineThird;
}

static const PointVector& LineVector(const FwIteration& it, int16_t k) {
  return LineVector(const_cast<FwIteration&>(it), k);
}

// X_LP from the final tableau: the value of the column basic in row r is
// rhs[r]. A slack or artificial column lands beyond n, where nothing reads it.
static void ComputeLpSolution(FwIteration& it) {
  const int16_t n = FwVariableCount();
  for (int16_t j = 1; j <= n; ++j) it.lpSolution[j] = 0.0;
  const SimplexTableau* tableau = currentTableau();
  if (!tableau) return;
  const int16_t m = FwConstraintCount();
  for (int16_t r = 1; r <= m; ++r) {
    const double column = tableau->basis[r];
    if (!(column >= 1.0 && column <= MaxModelColumns)) continue;
    it.lpSolution[Nearest(column)] = tableau->rhs[r];
  }
}

// h(t) from the typed a and b; a model whose h(t) cannot be held (refused at
// the start, so only a damaged file) gets an empty h.
static void ComputeLineFunction(const FwIteration& it) {
  if (!SubstituteLine(nlpWork.nlpObjective, it.lineConstant, it.lineSlope, nlpWork.searchFunction)) ClearPolynomial(nlpWork.searchFunction);
}

static void OpenFwField() {
  const FwIteration* current = FwLast();
  if (!current) return;
  const FwIteration& it = *current;
  const int16_t n = FwVariableCount();
  const FwStep step = CurrentStep<FwStep>();
  const int16_t sub = appState.procSubStep;
  switch (step) {
    case FwStep::TrialSolution: {
      const int16_t j = ClampInt(sub, 1, n);
      BeginField(static_cast<int16_t>(3 * n + 6 * j + 4), 2, 5, FormatReal(it.trialSolution[j], 5), 1);
      break;
    }
    case FwStep::DerivativeX1:
    case FwStep::DerivativeX2:
    case FwStep::DerivativeX3:
      if (step <= FwDerivativeStep(n))
        BeginPolynomialField(nlpWork.partialDerivative[FwDerivativeOfStep(step)], FwDerivativeStart,
                             FwDerivativeRow(FwDerivativeOfStep(step)), sub, 0, FwDerivativeRightColumn);
      break;
    case FwStep::LinearObjective: {
      const int16_t j = ClampInt(sub, 1, n);
      BeginField(static_cast<int16_t>(9 * j + 4), static_cast<int16_t>(2 * n + 10), 5,
                 FormatReal(it.gradientValue[j], 5), 1);
      break;
    }
    case FwStep::Line: {
      const int16_t k = ClampInt(static_cast<int16_t>(sub / 10), 1, 3);
      const int16_t j = ClampInt(static_cast<int16_t>(sub % 10), 1, n);
      const int16_t column[] = {0, static_cast<int16_t>(3 * n + 6 * j + 1), static_cast<int16_t>(9 * n + 6 * j + 7),
                                static_cast<int16_t>(15 * n + 6 * j + 11)};
      BeginField(column[k], 5, 5, FormatReal(LineVector(it, k)[j], 5), 1);
      break;
    }
    case FwStep::LineComponents: {
      const int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, n);
      const int16_t f = ClampInt(static_cast<int16_t>(sub % 10), 1, 2);
      const double value = f == 1 ? it.lineConstant[j] : it.lineSlope[j];
      BeginField(static_cast<int16_t>(25 * j - 16), static_cast<int16_t>(12 + f), 5, FormatReal(value, 5), 0);
      break;
    }
    default:
      break;
  }
}

// ---- The coach's rules and hints ----

// A value in a rule or a hint (FormatReal leaves no blanks around it).
static std::string Shown(double v) { return FormatReal(v, 8); }

// What the number `code` of a judged step must be: c_j of the linear
// objective (code j), the line's vector k component j (10k + j), a_j or b_j of
// the line's components (10j + 1 or 10j + 2).
static std::string FwEntryRule(FwStep step, int16_t code) {
  const FwIteration* it = FwLast();
  if (!it) return std::string();
  const int16_t n = FwVariableCount();
  if (step == FwStep::LinearObjective) {
    const int16_t j = ClampInt(code, 1, n);
    const std::string k = std::to_string(j);
    return "c" + k + " = df/dX" + k + " at X' = " +
           Shown(EvaluatePolynomial(nlpWork.partialDerivative[j], it->trialSolution)) +
           ": the linear objective is the gradient at the trial solution.";
  }
  if (step == FwStep::Line) {
    const int16_t k = ClampInt(static_cast<int16_t>(code / 10), 1, 3);
    const int16_t j = ClampInt(static_cast<int16_t>(code % 10), 1, n);
    const std::string c = std::to_string(j);
    if (k == 2) return "XLP" + c + " = " + Shown(it->lpSolution[j]) + ": the second point is the LP solution.";
    return "X'" + c + " = " + Shown(it->trialSolution[j]) + ": the segment runs from the trial solution X'.";
  }
  const int16_t j = ClampInt(static_cast<int16_t>(code / 10), 1, n);
  const std::string c = std::to_string(j);
  if (code % 10 == 1) return "a" + c + " = X'" + c + " = " + Shown(it->trialSolution[j]) + ": at t = 0 the point is X'.";
  return "b" + c + " = XLP" + c + " - X'" + c + " = " + Shown(it->lpSolution[j] - it->trialSolution[j]) +
         ": at t = 1 the point is XLP.";
}

std::string FrankWolfeHint() {
  const FwIteration* it = FwLast();
  if (!it) return NothingToJudgeHint("the algorithm has not begun.");
  using enum FwStep;
  const FwStep step = CurrentStep<FwStep>();
  const int16_t n = FwVariableCount();
  if (step == TrialSolution) return "type a starting point that satisfies every constraint and X >= 0 (X = 0 often does).";
  if (step >= DerivativeX1 && step <= FwDerivativeStep(n)) {
    const int16_t j = FwDerivativeOfStep(step);
    return "next, " + DerivativeHint(nlpWork.nlpObjective, j, "df/dX" + std::to_string(j)) +
           (n > 1 ? ": the other variables are kept as constants." : ".");
  }
  switch (step) {
    case LinearObjective: return "next, " + FwEntryRule(LinearObjective, appState.procSubStep);
    case LinearProgram: return "press ENTER: the simplex method finds the vertex that is best for the linear objective.";
    case LpSolution:
      // An unbounded, infeasible or unsolved linear program ends the
      // algorithm: its solution's step then takes no key.
      if (!currentTableau() || SolvedLpVerdict() != LpVerdict::Optimal)
        return std::string(SolvedLpVerdict() == LpVerdict::Unbounded
                               ? "the linear program is unbounded, so no vertex XLP gives the next point"
                               : "the linear program has no solution, so there is no next point") +
               ": the algorithm has ended here (F3 chooses another procedure).";
      return "press ENTER: the next point lies on the segment from X' to that vertex XLP.";
    case Line:
    case LineComponents: return "next, " + FwEntryRule(step, appState.procSubStep);
    case LineFunction: return "press ENTER: the one-dimensional search finds the t* in [0, 1] that is best for h(t).";
    case NewTrialSolution: return "press ENTER: the new trial solution is X' + t*(XLP - X').";
    default: return "press ENTER for the next iteration, from the new trial solution.";
  }
}
