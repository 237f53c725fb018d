// Procedure 6 of the nonlinear area: the Frank-Wolfe algorithm, carried out
// with the student. Steps: 1 X^(0); 2..n+1 the partial derivatives (once);
// then per iteration 5 the gradient at X' as the linear objective, 6 the
// simplex, 7 its solution, 11 the line X' + t[X_LP - X'] (first iteration
// only), 12 its components a_j + b_j t, 13 h(t), 14 t* and X^(k), 15 the
// graph (two variables only). Typed numbers are judged in the first
// iteration only.
#include <cmath>
#include <string>

#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

static constexpr uint8_t KeyEnter = 13;
static constexpr uint8_t KeyTab = 9;
static constexpr uint8_t KeyEsc = 27;
static constexpr uint8_t KeyUp = 72;
static constexpr uint8_t KeyLeft = 75;
static constexpr uint8_t KeyRight = 77;
static constexpr uint8_t KeyDown = 80;

static constexpr int16_t DerivativeStart = 17;  // first column of the derivative polynomials
// The derivatives end by column 71: " = value" takes 73..79.
static constexpr int16_t DerivativeRightColumn = 71;

static void OpenFwField();
static void ComputeLpSolution(FwIteration& it);
static void ComputeLineFunction(const FwIteration& it);
static PointVector& LineVector(FwIteration& it, int16_t k);
static const PointVector& LineVector(const FwIteration& it, int16_t k);
static bool IsForward(uint8_t key) { return key == KeyEnter || key == KeyTab || key == KeyRight || key == KeyDown; }
static bool IsBack(uint8_t key) { return key == KeyEsc || key == KeyUp || key == KeyLeft; }

// ---- Start ----

void StartFrankWolfe() {
  // h(t) holds one term per power of t, so f must stay within that.
  if (!LineFunctionFits(nlpObjective)) {
    ClearScreen();
    ShowMessageAndWait(LineFunctionTooLong);
    return;
  }
  ClearScreen();
  appState.procedure = 6;
  DrawText("Interactive Frank-Wolfe Algorithm", 1, 1, 33);
  Underline(1, 1, 33);
  if (ShowIntroQuestion(3))
    ShowProcedureIntro("Frank-Wolfe Algorithm", "3 variables (all with nonnegativity",
                       "constraints) and 6 functional constraints");
  ClearSearchSteps();
  ClearGradientIterations();
  ClearFwIterations();
  ClearSumtIterations();
  // A new run has solved no linear program yet: an earlier run's tableau
  // would make its printout report that run's end.
  ClearTableaus();
  appState.procStep = 1;
  appState.procSubStep = 1;
  MarkDirty(1, 25);
  fwProcedureFlagB = 1;
  StartFwIterations();
  const int16_t n = FwVariableCount();
  for (int16_t j = 1; j <= n; ++j) {
    ClearPolynomial(partialDerivative[j]);
    partialDerivative[j].variableCount = n;
  }
  BeginField(static_cast<int16_t>(3 * n + 10), 2, 5, "0", 1);
}

// ---- Keys ----

static int16_t DerivativeRow(int16_t j) { return static_cast<int16_t>(2 * j + 7); }

static void EnsureTerm(Polynomial& p) {
  if (p.termCount < 1) p.termCount = 1;
}

// Into step 6: the gradient typed becomes the linear objective.
static void GoToSimplexStep(FwIteration& it) {
  for (int j = 1; j <= MaxModelColumns; ++j) workingModel.objective[j] = it.gradientValue[j];
  appState.procStep = 6;
  appState.procSubStep = 1;
  ClearScreen();
  MarkDirty(1, 25);
}

static void GoToGradientStep() {
  appState.procStep = 5;
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 22);
}

// Back from h(t) or t* only rows 17..22 are cleared, so h(t) stays on row 16
// while a and b are retyped; back from the graph the whole screen goes.
static void GoBackToLineComponents(double clearFromRow) {
  appState.procStep = 12;
  appState.procSubStep = static_cast<int16_t>(10 * FwVariableCount() + 2);
  ClearRows(clearFromRow, 22);
  MarkDirty(1, 22);
}

static void GoToLineFunctionStep(const FwIteration& it) {
  appState.procStep = 13;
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
  if (!FwInFirstIteration()) return true;
  return std::fabs(it.gradientValue[j] - EvaluatePolynomial(partialDerivative[j], it.trialSolution)) <=
         FwGradientTolerance;
}

// The signed expected value scales the bound, so a negative one allows 0.05.
static bool LineVectorCorrect(const FwIteration& it, int16_t k, int16_t j) {
  if (!FwInFirstIteration()) return true;
  const double expected = k == 2 ? it.lpSolution[j] : it.trialSolution[j];
  return std::fabs(LineVector(it, k)[j] - expected) <= MaxReal(FwLineTolerance * expected, FwLineTolerance);
}

// a_j against X'_j; b_j against X_LP_j - X'_j, where the typed b scales the bound.
static bool LineComponentCorrect(const FwIteration& it, int16_t j, int16_t f) {
  if (!FwInFirstIteration()) return true;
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
    ShowSorry();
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
  appState.procStep = 5;
  appState.procSubStep = 1;
  ClearScreen();
  MarkDirty(1, 25);
}

void FrankWolfeOnKey(uint8_t key) {
  FwIteration* current = FwLast();
  if (!current) return;
  FwIteration& it = *current;
  int16_t& step = appState.procStep;
  int16_t& sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  const bool first = FwInFirstIteration();
  const PointVector& x = it.trialSolution;
  if (editField.active) EndField();
  const std::string& text = editField.text;

  switch (step) {
    // ---- Initial trial solution ----
    case 1: {
      const int16_t j = ClampInt(sub, 1, n);
      it.trialSolution[j] = ParseReal(text);
      MarkDirty(2, 2);
      if (key == KeyEnter || key == KeyTab || key == KeyRight || key == KeyDown) {
        sub = static_cast<int16_t>(j + 1);
        if (key == KeyDown || sub > n) {
          step = 2;
          sub = 10;
          MarkDirty(2, 9);
          EnsureTerm(partialDerivative[1]);
        }
      } else if (key == KeyEsc || key == KeyLeft) {
        sub = MaxInt(1, static_cast<int16_t>(j - 1));
      }
      break;
    }

    // ---- Partial derivatives ----
    case 2:
    case 3:
    case 4: {
      const int16_t s = step;
      if (s > n + 1) break;
      const int16_t leftRow = DerivativeRow(static_cast<int16_t>(s - 1));
      MarkDirty(leftRow, leftRow);
      PolynomialEntryKey(partialDerivative[s - 1], step, sub, key, static_cast<int16_t>(s + 1), 10,
                         static_cast<int16_t>(s - 1), 10);
      if (step > n + 1) {
        step = 5;
        sub = 1;
        MarkDirty(leftRow, static_cast<int16_t>(2 * n + 10));
      } else if (step == 1) {
        sub = n;
        MarkDirty(7, leftRow);
      } else if (step != s) {
        const int16_t enteredRow = DerivativeRow(static_cast<int16_t>(step - 1));
        MarkDirty(MinInt(leftRow, enteredRow), MaxInt(leftRow, enteredRow));
        EnsureTerm(partialDerivative[step - 1]);
      }
      break;
    }

    // ---- The gradient as the linear objective ----
    case 5: {
      const int16_t j = ClampInt(sub, 1, n);
      it.gradientValue[j] = ParseReal(text);
      const int16_t objectiveRow = static_cast<int16_t>(2 * n + 10);
      MarkDirty(objectiveRow, objectiveRow);
      if (key != KeyEsc && !GradientEntryCorrect(it, j)) {
        ShowSorry();
        break;
      }
      auto toSimplex = [&] { GoToSimplexStep(it); };
      switch (key) {
        case KeyEnter:
        case KeyRight:
          if (j + 1 > n)
            LeaveCheckedStep(FirstWrongGradientEntry(it, n), objectiveRow, objectiveRow, toSimplex);
          else
            sub = static_cast<int16_t>(j + 1);
          break;
        case KeyDown:
          LeaveCheckedStep(FirstWrongGradientEntry(it, n), objectiveRow, objectiveRow, toSimplex);
          break;
        case KeyEsc:
        case KeyLeft:
          if (j > 1) {
            sub = static_cast<int16_t>(j - 1);
          } else if (first) {
            step = static_cast<int16_t>(n + 1);
            Polynomial& last = partialDerivative[n];
            EnsureTerm(last);
            sub = static_cast<int16_t>(last.termCount * 10 + n);
            MarkDirty(DerivativeRow(n), static_cast<int16_t>(2 * n + 10));
          } else {
            // Back to the result of the previous iteration; this one is gone.
            DiscardLastFwIteration();
            step = 14;
            sub = 1;
            ComputeLineFunction(*FwLast());
            ClearRows(1, 22);
            MarkDirty(1, 22);
          }
          break;
        case KeyUp:
          step = static_cast<int16_t>(n + 1);
          sub = 11;
          EnsureTerm(partialDerivative[n]);
          MarkDirty(DerivativeRow(n), static_cast<int16_t>(2 * n + 10));
          break;
        default:  // TAB keeps the value and the place
          break;
      }
      break;
    }

    // ---- The linear program ----
    case 6:
      if (IsForward(key)) {
        if (StartSimplex()) {
          for (int i = 0; i < MaxSimplexIterations && !currentTableau()->finished; ++i) SimplexIteration();
        }
        ComputeLpSolution(it);
        step = 7;
        MarkDirty(20, 23);
      } else if (IsBack(key)) {
        GoToGradientStep();
      }
      break;

    case 7: {
      SimplexTableau* tableau = currentTableau();
      // An unbounded, infeasible or unsolved linear program ends the algorithm here.
      if (!tableau || !tableau->finished || tableau->unbounded ||
          !SatisfiesConstraints(workingModel, it.lpSolution.value))
        break;
      if (IsForward(key)) {
        ClearScreen();
        MarkDirty(1, 25);
        ComputeLpSolution(it);
        if (first) {
          for (int16_t k = 1; k <= 3; ++k)
            for (int16_t j = 1; j <= n; ++j) LineVector(it, k)[j] = 0.0;
          for (int16_t j = 1; j <= n; ++j) {
            it.lineConstant[j] = 0.0;
            it.lineSlope[j] = 0.0;
          }
          step = 11;
        } else {
          for (int16_t j = 1; j <= n; ++j) {
            it.lineFirst[j] = x[j];
            it.lineSecond[j] = it.lpSolution[j];
            it.lineThird[j] = x[j];
            it.lineConstant[j] = 0.0;
            it.lineSlope[j] = 0.0;
          }
          step = 12;
        }
        sub = 11;
      } else if (IsBack(key)) {
        GoToGradientStep();
      }
      break;
    }

    // ---- The line X' + t[X_LP - X'] ----
    case 11: {
      const int16_t k = ClampInt(static_cast<int16_t>(sub / 10), 1, 3);
      const int16_t j = ClampInt(static_cast<int16_t>(sub % 10), 1, n);
      sub = static_cast<int16_t>(10 * k + j);
      LineVector(it, k)[j] = ParseReal(text);
      MarkDirty(5, 7);
      if (key != KeyEsc && !LineVectorCorrect(it, k, j)) {
        ShowSorry();
        break;
      }
      auto toComponents = [&] {
        step = 12;
        sub = 11;
      };
      switch (key) {
        case KeyEnter:
        case KeyTab:
        case KeyRight:
          if (j < n)
            sub = static_cast<int16_t>(10 * k + j + 1);
          else if (k < 3)
            sub = static_cast<int16_t>(10 * (k + 1) + 1);
          else
            LeaveCheckedStep(FirstWrongLineVector(it, n), 5, 7, toComponents);
          break;
        case KeyDown:
          LeaveCheckedStep(FirstWrongLineVector(it, n), 5, 7, toComponents);
          break;
        case KeyEsc:
        case KeyLeft:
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
      break;
    }

    // ---- X_j = a_j + b_j t ----
    case 12: {
      const int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, n);
      const int16_t f = ClampInt(static_cast<int16_t>(sub % 10), 1, 2);
      sub = static_cast<int16_t>(10 * j + f);
      (f == 1 ? it.lineConstant[j] : it.lineSlope[j]) = ParseReal(text);
      MarkDirty(13, 14);
      if (key != KeyEsc && !LineComponentCorrect(it, j, f)) {
        ShowSorry();
        break;
      }
      auto toLineFunction = [&] { GoToLineFunctionStep(it); };
      switch (key) {
        case KeyEnter:
        case KeyTab:
          if (f == 1)
            sub = static_cast<int16_t>(10 * j + 2);
          else if (j < n)
            sub = static_cast<int16_t>(10 * (j + 1) + 1);
          else
            LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
          break;
        case KeyRight:
          if (j < n)
            sub = static_cast<int16_t>(10 * (j + 1) + f);
          else
            LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
          break;
        case KeyDown:
          LeaveCheckedStep(FirstWrongLineComponent(it, n), 13, 14, toLineFunction);
          break;
        case KeyLeft:
          if (j > 1) {
            sub = static_cast<int16_t>(10 * (j - 1) + f);
          } else {
            step = 11;
            sub = 11;
          }
          break;
        case KeyUp:
        case KeyEsc:
          if (f == 2) {
            sub = static_cast<int16_t>(10 * j + 1);
          } else if (j > 1) {
            sub = static_cast<int16_t>(10 * (j - 1) + 2);
          } else {
            step = 11;
            sub = key == KeyUp ? 11 : static_cast<int16_t>(30 + n);
          }
          break;
        default:
          break;
      }
      break;
    }

    // ---- h(t), t* and the new trial solution ----
    case 13:
      if (IsForward(key)) {
        step = 14;
        it.stepLength =
            BisectionOptimize(searchFunction, 0.0, 1.0, FwBisectionSteps, workingModel.minimize == 1);
        for (int16_t j = 1; j <= n; ++j)
          it.nextSolution[j] = (it.lpSolution[j] - x[j]) * it.stepLength + x[j];
        MarkDirty(16, 22);
      } else if (IsBack(key)) {
        GoBackToLineComponents(17);
      }
      break;

    case 14:
      if (IsForward(key)) {
        if (n == 2) {
          step = 15;
          SetUpFwGraph();
          MarkDirty(1, 22);
        } else {
          StartNextIteration();
        }
      } else if (IsBack(key)) {
        GoBackToLineComponents(17);
      }
      break;

    case 15:
      if (IsForward(key))
        StartNextIteration();
      else if (IsBack(key))
        GoBackToLineComponents(1);
      break;

    default:
      break;
  }
  OpenFwField();
}

// ---- Drawing ----

static void DrawTrialSolutionRows(const FwIteration& it, int16_t n) {
  if (RowDirty(1)) DrawText(FwInFirstIteration() ? "Baslangic Asikar Cozum:" : "Current Trial Solution:", 1, 1, 23);
  if (RowDirty(2)) {
    DrawText("(", 5, 2, 1);
    for (int16_t j = 1; j <= n; ++j) {
      DrawText("X ,", static_cast<int16_t>(3 * j + 3), 2, 3);
      DrawSubscript(j, static_cast<int16_t>(3 * j + 4), 2, 1);
    }
    DrawText(") = (", static_cast<int16_t>(3 * n + 5), 2, 5);
    for (int16_t j = 1; j <= n; ++j) {
      DrawReal(it.trialSolution[j], static_cast<int16_t>(6 * j + 3 * n + 4), 2, 5, 0, 1);
      DrawText(",", static_cast<int16_t>(6 * j + 3 * n + 9), 2, 1);
    }
    DrawText(").", static_cast<int16_t>(9 * n + 9), 2, 3);
  }
}

static void DrawMaxMin(int16_t row) { DrawText(workingModel.minimize ? "Min" : "Max", 5, row, 3); }

// Steps 1..5: the trial solution, f, its typed derivatives with their values
// at X', and the linear objective.
static void DrawGradientScreen(const FwIteration& it, int16_t n) {
  const int16_t step = appState.procStep;
  DrawTrialSolutionRows(it, n);
  if (RowDirty(4)) DrawText("Objective Function:", 1, 4, 19);
  if (RowDirty(5)) {
    DrawMaxMin(5);
    DrawText("f( )  =", 9, 5, 7);
    DrawTextBold("X", 11, 5, 1);
    DrawPolynomial(nlpObjective, DerivativeStart, 5, 1, MaxTerms, 0);
  }
  if (RowDirty(7)) DrawText("Derivatives of the Objective Function:", 1, 7, 38);

  // The values stand right of the longest derivative. Only the rows being
  // repainted are drawn, so while one derivative grows the values of the
  // others stay where they were until their rows are repainted.
  int16_t w = 0, end = 0;
  for (int16_t i = 1; i <= n; ++i) {
    const Polynomial& p = partialDerivative[i];
    w = MaxInt(w, PolynomialFieldColumn(p, DerivativeStart, p.termCount, p.variableCount, DerivativeRightColumn));
    const int16_t expanded = step == i + 1 ? EntryTerm(appState.procSubStep) : 0;
    end = MaxInt(end, LayOutPolynomial(p, DerivativeStart, DerivativeRightColumn, expanded).endColumn);
  }
  // Right of every derivative as drawn, which keep columns 72..80 free.
  const int16_t equals = MinInt(73, MaxInt(static_cast<int16_t>(w + 3 * n + 2), static_cast<int16_t>(end + 1)));
  for (int16_t j = 1; j <= n; ++j) {
    const int16_t row = DerivativeRow(j);
    if (!RowDirty(row)) continue;
    DrawText("df( )/dX  =", 5, row, 11);
    DrawTextBold("X", 8, row, 1);
    DrawSubscript(j, 13, row, 1);
    ClearCellBlock(DerivativeStart, row - 0.5, 80, row + 0.2);
    const bool underEntry = step == j + 1;
    const int16_t expanded = underEntry ? EntryTerm(appState.procSubStep) : 0;
    DrawPolynomial(partialDerivative[j], DerivativeStart, row, 1, MaxTerms, expanded, DerivativeRightColumn);
    if (underEntry) {
      int16_t column = PolynomialFieldColumn(partialDerivative[j], DerivativeStart, EntryTerm(appState.procSubStep),
                                             EntryField(appState.procSubStep), DerivativeRightColumn);
      ClearCellBlock(column, row - 1, column, row);
    }
    DrawText("=", equals, row, 1);
    DrawReal(EvaluatePolynomial(partialDerivative[j], it.trialSolution), static_cast<int16_t>(equals + 2), row, 5, 0,
             0);
  }

  const int16_t labelRow = static_cast<int16_t>(2 * n + 9), zRow = static_cast<int16_t>(2 * n + 10);
  if (RowDirty(labelRow)) DrawText("Linear Objective Function:", 1, labelRow, 26);
  if (RowDirty(zRow)) {
    DrawMaxMin(zRow);
    DrawText("Z =", 9, zRow, 3);
    for (int16_t j = 1; j <= n; ++j) {
      DrawReal(it.gradientValue[j], static_cast<int16_t>(9 * j + 4), zRow, 5, 1, 1);
      DrawText("X", static_cast<int16_t>(9 * j + 10), zRow, 1);
      DrawSubscript(j, static_cast<int16_t>(9 * j + 11), zRow, 1);
    }
  }
}

// Steps 6 and 7: the linear program and, after the simplex, its solution or
// the end of the algorithm.
static void DrawLpScreen(const FwIteration& it, int16_t n) {
  if (RowDirty(2)) DrawText("The current linear programming approximation is:", 1, 2, 80);
  if (appState.dirtyToRow >= 5) DrawLinearModelForm(workingModel, 5, appState.dirtyToRow);
  const bool prompt = RowDirty(20) || RowDirty(21) || RowDirty(22) || !appState.screenDrawn;
  if (!prompt) return;
  if (appState.procStep == 6) {
    ClearRows(20, 21);
    DrawText("Press ENTER to apply the simplex method to this model in order to", 1, 21, 68);
    DrawText("determine its optimal solution.", 1, 22, 31);
    return;
  }
  ClearRows(20, 22);
  const SimplexTableau* tableau = currentTableau();
  if (!tableau) {
    DrawText(TableauCapacityMessage, 1, 20, 80);
  } else if (!tableau->finished) {
    // The simplex stopped short of its end: its last basis is no solution.
    DrawText("The linear programming model could not be solved; the algorithm ends here.", 1, 20, 80);
  } else if (tableau->unbounded) {
    DrawText("The linear programming model is unbounded, thus terminating the algorithm.", 1, 20, 80);
  } else if (SatisfiesConstraints(workingModel, it.lpSolution.value)) {
    DrawText("Optimal Solution:", 1, 20, 18);
    DrawPoint(it.lpSolution, n, 20, 20, false);
    DrawText("Press ENTER to continue.", 1, 22, 80);
  } else {
    DrawText("The linear programming model is infeasible, thus terminating the algorithm.", 1, 20, 80);
  }
}

// Steps 11..14: the line through X' and X_LP, its components, h(t), and t*
// with the new trial solution.
static void DrawLineScreen(const FwIteration& it, int16_t n) {
  const int16_t step = appState.procStep;
  if (RowDirty(1)) {
    DrawText("Trial Solution:", 1, 1, 15);
    DrawPoint(it.trialSolution, n, 17, 1, true);
  }
  if (RowDirty(2)) {
    DrawText("Solution to LP:", 1, 2, 15);
    DrawPoint(it.lpSolution, n, 17, 2, true);
  }
  if (RowDirty(4)) DrawText("Thus,", 1, 4, 5);
  if (RowDirty(5)) {
    DrawPoint(it.lineFirst, n, 2, 5, true);
    DrawText(" + t[", static_cast<int16_t>(9 * n + 7), 5, 5);
    DrawPoint(it.lineSecond, n, static_cast<int16_t>(9 * n + 12), 5, false);
    DrawText(" - ", static_cast<int16_t>(15 * n + 13), 5, 3);
    DrawPoint(it.lineThird, n, static_cast<int16_t>(15 * n + 16), 5, false);
    DrawText("]", static_cast<int16_t>(21 * n + 17), 5, 1);
  }
  if (RowDirty(7)) {
    DrawText("=", static_cast<int16_t>(3 * n + 4), 7, 1);
    DrawPoint(it.lineFirst, n, static_cast<int16_t>(3 * n + 6), 7, false);
    DrawText(" + t", static_cast<int16_t>(9 * n + 7), 7, 4);
    DrawPoint(SubtractVectors(it.lineSecond, it.lineThird, n), n, static_cast<int16_t>(9 * n + 11), 7, false);
  }
  if (RowDirty(9)) {
    DrawText("h(t) = f( ) =", 1, 9, 13);
    DrawTextBold("X", 10, 9, 1);
    DrawPolynomial(nlpObjective, 15, 9, 1, MaxTerms, 0);
  }
  if (RowDirty(11)) DrawText("where", 1, 11, 5);
  if (RowDirty(12) || RowDirty(14)) {
    for (int16_t j = 1; j <= n; ++j) {
      const int16_t c = static_cast<int16_t>(25 * j - 20);
      DrawText("X  = a + bt", c, 12, 11);
      DrawSubscript(j, static_cast<int16_t>(25 * j - 19), 12, 1);
      DrawText("a =", c, 13, 3);
      DrawReal(it.lineConstant[j], static_cast<int16_t>(25 * j - 16), 13, 5, 0, 0);
      DrawText("b =", c, 14, 3);
      DrawReal(it.lineSlope[j], static_cast<int16_t>(25 * j - 16), 14, 5, 0, 0);
    }
  }
  if (step < 13) return;

  DrawText("h(t) =", 1, 16, 6);
  DrawUnivariatePolynomial(searchFunction, 8, 16, 't');
  ClearRows(19, 20);
  if (step == 13) {
    DrawText("Press ENTER to apply the one-dimensional search procedure to this function.", 1, 20, 77);
    return;
  }
  DrawText("Applying the One-Dimensional Search procedure, h(t) is maximized at:", 1, 18, 75);
  DrawText("t  =", 71, 18, 4);
  DrawSuperscriptText("*", 72, 18, 1);
  DrawReal(it.stepLength, 75, 18, 5, 0, 0);
  DrawText("So the new trial solution is:", 1, 20, 30);
  DrawTextBold("X", 33, 20, 1);
  DrawText(" =", 34, 20, 2);
  DrawPoint(it.trialSolution, n, 37, 20, false);
  DrawText("+ t", static_cast<int16_t>(6 * n + 40), 20, 3);
  DrawSuperscriptText("*", static_cast<int16_t>(6 * n + 43), 20, 1);
  DrawPoint(SubtractVectors(it.lpSolution, it.trialSolution, n), n, static_cast<int16_t>(6 * n + 44), 20, false);
  DrawText("=", 35, 21, 1);
  DrawPoint(it.nextSolution, n, 37, 21, false);
  if (n == 2)
    DrawText("Press ENTER to see a graph of the successive solutions.", 1, 22, 60);
  else
    DrawText("Press ENTER to continue.", 1, 22, 40);
}

void FrankWolfeRedraw() {
  const FwIteration* it = FwLast();
  if (!it) return;
  const int16_t n = FwVariableCount();
  const int16_t step = appState.procStep;
  if (step >= 1 && step <= 5) {
    DrawGradientScreen(*it, n);
  } else if (step == 6 || step == 7) {
    DrawLpScreen(*it, n);
  } else if (step >= 11 && step <= 14) {
    DrawLineScreen(*it, n);
  } else if (step == 15 && appState.dirtyFromRow <= appState.dirtyToRow) {
    ClearRows(1, 22);
    DrawPlot(currentPlot);
    DrawText("Press ENTER to continue.", 1, 22, 40);
  }
}

// ---- Graph ----

void SetUpFwGraph() {
  constexpr double eps = 1e-6;
  PlotRecord& plot = currentPlot;
  const int16_t m = FwConstraintCount();
  auto a1 = [](int i) { return workingModel.coef[i][1]; };
  auto a2 = [](int i) { return workingModel.coef[i][2]; };
  auto b = [](int i) { return workingModel.rhs[i]; };

  // The window reaches 1.2 times the farthest intercept on each axis. A ratio
  // that is no finite number (a huge right-hand side over a tiny
  // coefficient) is left out, and an axis without any positive intercept
  // keeps a window of 1 so the plot has room to be drawn.
  double xLargest = 0.0, yLargest = 0.0;
  for (int i = 1; i <= m; ++i) {
    if (std::fabs(a1(i)) > eps && std::isfinite(b(i) / a1(i))) xLargest = MaxReal(xLargest, b(i) / a1(i));
    if (std::fabs(a2(i)) > eps && std::isfinite(b(i) / a2(i))) yLargest = MaxReal(yLargest, b(i) / a2(i));
  }
  plot.xMin = 0.0;
  plot.xMax = 1.2 * xLargest;
  plot.yMin = 0.0;
  plot.yMax = 1.2 * yLargest;
  if (!(plot.xMax > 0.0) || !std::isfinite(plot.xMax)) plot.xMax = 1.0;
  if (!(plot.yMax > 0.0) || !std::isfinite(plot.yMax)) plot.yMax = 1.0;
  plot.leftColumn = 10;
  plot.topRow = 2;
  plot.bottomRow = 19;
  plot.rightColumn = 75;
  plot.polygonCount = 0;

  plot.solidCount = ClampInt(m, 0, MaxPlotLines);
  for (int i = 1; i <= plot.solidCount; ++i) {
    PlotSegment& line = plot.solidLines[i];
    line = PlotSegment{};
    const double e = SafeDivide(b(i), a1(i)), g = SafeDivide(b(i), a2(i)), o = -SafeDivide(a1(i), a2(i));
    if (std::fabs(a1(i)) < eps) {
      if (g >= 0.0 && g <= plot.yMax) line = {0.0, g, plot.xMax, g};
    } else if (std::fabs(a2(i)) < eps) {
      if (e >= 0.0 && e <= plot.xMax) line = {e, 0.0, e, plot.yMax};
    } else {
      if (e >= 0.0) {
        line.x1 = e;
        line.y1 = 0.0;
      } else {
        line.x1 = MinReal(plot.xMax, SafeDivide(plot.yMax - g, o));
        line.y1 = MinReal(plot.yMax, (plot.xMax - e) * o);
      }
      if (g >= 0.0) {
        line.x2 = 0.0;
        line.y2 = g;
      } else {
        line.x2 = MinReal(plot.xMax, SafeDivide(plot.yMax, o) + e);
        line.y2 = MinReal(plot.yMax, (plot.xMax - e) * o);
      }
    }
  }

  // The path: the plot holds ten points, so it shows the last nine
  // iterations (all of them in a run that fits).
  plot.dottedCount = 0;
  plot.pointCount = 0;
  auto shown = fwIterations.begin();
  if (fwIterations.size() > static_cast<size_t>(FwGraphIterations))
    std::advance(shown, fwIterations.size() - FwGraphIterations);
  const FwIteration& firstShown = *shown;
  for (auto i = shown; i != fwIterations.end(); ++i) {
    ++plot.dottedCount;
    plot.dottedLines[plot.dottedCount] = {i->trialSolution[1], i->trialSolution[2], i->nextSolution[1],
                                          i->nextSolution[2]};
    ++plot.pointCount;
    plot.pointX[plot.pointCount] = i->trialSolution[1];
    plot.pointY[plot.pointCount] = i->trialSolution[2];
  }
  const FwIteration& last = fwIterations.back();
  ++plot.pointCount;
  plot.pointX[plot.pointCount] = last.nextSolution[1];
  plot.pointY[plot.pointCount] = last.nextSolution[2];
  plot.blackCount = plot.dottedCount;
  for (int i = 1; i <= plot.dottedCount; ++i) plot.blackLines[i] = plot.dottedLines[i];

  plot.xTickCount = 2;
  plot.xTicks[1] = firstShown.trialSolution[1];
  plot.xTicks[2] = last.nextSolution[1];
  plot.yTickCount = 2;
  plot.yTicks[1] = firstShown.trialSolution[2];
  plot.yTicks[2] = last.nextSolution[2];
  for (int i = 1; i <= m; ++i) {
    if (a1(i) > 0.0 && plot.xTickCount < MaxPlotTicks) plot.xTicks[++plot.xTickCount] = b(i) / a1(i);
    if (a2(i) > 0.0 && plot.yTickCount < MaxPlotTicks) plot.yTicks[++plot.yTickCount] = b(i) / a2(i);
  }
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
  if (!SubstituteLine(nlpObjective, it.lineConstant, it.lineSlope, searchFunction)) ClearPolynomial(searchFunction);
}

static void OpenFwField() {
  const FwIteration* current = FwLast();
  if (!current) return;
  const FwIteration& it = *current;
  const int16_t n = FwVariableCount();
  const int16_t step = appState.procStep, sub = appState.procSubStep;
  switch (step) {
    case 1: {
      const int16_t j = ClampInt(sub, 1, n);
      BeginField(static_cast<int16_t>(3 * n + 6 * j + 4), 2, 5, FormatReal(it.trialSolution[j], 5), 1);
      break;
    }
    case 2:
    case 3:
    case 4:
      if (step <= n + 1)
        BeginPolynomialField(partialDerivative[step - 1], DerivativeStart, DerivativeRow(static_cast<int16_t>(step - 1)),
                             sub, 0, DerivativeRightColumn);
      break;
    case 5: {
      const int16_t j = ClampInt(sub, 1, n);
      BeginField(static_cast<int16_t>(9 * j + 4), static_cast<int16_t>(2 * n + 10), 5,
                 FormatReal(it.gradientValue[j], 5), 1);
      break;
    }
    case 11: {
      const int16_t k = ClampInt(static_cast<int16_t>(sub / 10), 1, 3);
      const int16_t j = ClampInt(static_cast<int16_t>(sub % 10), 1, n);
      const int16_t column[] = {0, static_cast<int16_t>(3 * n + 6 * j + 1), static_cast<int16_t>(9 * n + 6 * j + 7),
                                static_cast<int16_t>(15 * n + 6 * j + 11)};
      BeginField(column[k], 5, 5, FormatReal(LineVector(it, k)[j], 5), 1);
      break;
    }
    case 12: {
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
