// The screens of the interactive Frank-Wolfe algorithm: the trial solution,
// f and its typed derivatives, the linear program, the line and h(t), and the
// graph of the path for two variables. They read the iterations and the
// model and change neither, but for the plot the graph step sets up.
#include <cmath>
#include <iterator>
#include <string>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_geometry.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "shell/app_state.h"
#include "shell/geometry_screen.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

// The columns depend on n so the pieces meet exactly. For n = 2 the two "X ," labels start at 6
// and 9, so the last comma falls on column 11, where ") = (" then begins. The values start at 16
// and 22, and ")." goes to column 27, the place of the last value's comma. Changing one offset
// means changing the rest.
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

static void DrawMaxMin(int16_t row) { DrawText(ipWork.workingModel.minimize ? "Min" : "Max", 5, row, 3); }

// From the trial solution to the linear objective: the trial solution, f, its
// typed derivatives with their values at X', and the linear objective.
static void DrawGradientScreen(const FwIteration& it, int16_t n) {
  const FwStep step = CurrentStep<FwStep>();
  DrawTrialSolutionRows(it, n);
  if (RowDirty(4)) DrawText("Objective Function:", 1, 4, 19);
  if (RowDirty(5)) {
    DrawMaxMin(5);
    DrawText("f( )  =", 9, 5, 7);
    DrawTextBold("X", 11, 5, 1);
    DrawPolynomial(nlpWork.nlpObjective, FwDerivativeStart, 5, 1, MaxTerms, 0);
  }
  if (RowDirty(7)) DrawText("Derivatives of the Objective Function:", 1, 7, 38);

  // The values stand in one column right of the longest derivative, so when
  // one derivative row is repainted (it may have grown or shrunk) the values
  // of the others move with it: each is erased from the end of its own
  // derivative and drawn again.
  int16_t w = 0, end = 0;
  int16_t rowEnd[MaxVariables + 1] = {};
  bool anyRow = false;
  for (int16_t i = 1; i <= n; ++i) {
    const Polynomial& p = nlpWork.partialDerivative[i];
    w = MaxInt(w, PolynomialFieldColumn(p, FwDerivativeStart, p.termCount, p.variableCount, FwDerivativeRightColumn));
    const int16_t expanded = step == FwDerivativeStep(i) ? EntryTerm(appState.procSubStep) : 0;
    rowEnd[i] = LayOutPolynomial(p, FwDerivativeStart, FwDerivativeRightColumn, expanded).endColumn;
    end = MaxInt(end, rowEnd[i]);
    anyRow = anyRow || RowDirty(FwDerivativeRow(i));
  }
  // Right of every derivative as drawn, which keep columns 72..80 free.
  const int16_t equals = MinInt(73, MaxInt(static_cast<int16_t>(w + 3 * n + 2), static_cast<int16_t>(end + 1)));
  for (int16_t j = 1; j <= n; ++j) {
    const int16_t row = FwDerivativeRow(j);
    if (!RowDirty(row)) {
      if (!anyRow) continue;
      ClearCellBlock(MaxInt(rowEnd[j], FwDerivativeStart), row - 0.5, 80, row + 0.2);
      DrawText("=", equals, row, 1);
      DrawReal(EvaluatePolynomial(nlpWork.partialDerivative[j], it.trialSolution), static_cast<int16_t>(equals + 2), row, 5,
               0, 0);
      continue;
    }
    DrawText("df( )/dX  =", 5, row, 11);
    DrawTextBold("X", 8, row, 1);
    DrawSubscript(j, 13, row, 1);
    ClearCellBlock(FwDerivativeStart, row - 0.5, 80, row + 0.2);
    const bool underEntry = step == FwDerivativeStep(j);
    const int16_t expanded = underEntry ? EntryTerm(appState.procSubStep) : 0;
    DrawPolynomial(nlpWork.partialDerivative[j], FwDerivativeStart, row, 1, MaxTerms, expanded,
                   FwDerivativeRightColumn);
    if (underEntry) {
      int16_t column =
          PolynomialFieldColumn(nlpWork.partialDerivative[j], FwDerivativeStart, EntryTerm(appState.procSubStep),
                                EntryField(appState.procSubStep), FwDerivativeRightColumn);
      ClearCellBlock(column, row - 1, column, row);
    }
    DrawText("=", equals, row, 1);
    DrawReal(EvaluatePolynomial(nlpWork.partialDerivative[j], it.trialSolution), static_cast<int16_t>(equals + 2), row,
             5, 0, 0);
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

// The linear program and, after the simplex, its solution or the end of the
// algorithm.
static void DrawLpScreen(const FwIteration& it, int16_t n) {
  if (RowDirty(2)) DrawText("The current linear programming approximation is:", 1, 2, 80);
  if (appState.dirtyToRow >= 5) DrawLinearModelForm(ipWork.workingModel, 5, appState.dirtyToRow);
  const bool prompt = RowDirty(20) || RowDirty(21) || RowDirty(22) || !appState.screenDrawn;
  if (!prompt) return;
  if (AtStep(FwStep::LinearProgram)) {
    ClearRows(20, 21);
    DrawText("Press ENTER to apply the simplex method to this model in order to", 1, 21, 68);
    DrawText("determine its optimal solution.", 1, 22, 31);
    return;
  }
  ClearRows(20, 22);
  const SimplexTableau* tableau = currentTableau();
  if (!tableau) {
    DrawText(TableauCapacityMessage, 1, 20, 80);
    return;
  }
  const LpVerdict verdict = SolvedLpVerdict();
  if (verdict == LpVerdict::Unknown) {
    // The simplex stopped short of its end: its last basis is no solution.
    DrawText("The linear programming model could not be solved; the algorithm ends here.", 1, 20, 80);
  } else if (verdict == LpVerdict::Unbounded) {
    DrawText("The linear programming model is unbounded, thus terminating the algorithm.", 1, 20, 80);
  } else if (verdict == LpVerdict::Optimal) {
    DrawText("Optimal Solution:", 1, 20, 18);
    // The linear program's solution as it is, at any scale of the rows.
    DrawPoint(it.lpSolution, n, 20, 20, false, false, true);
    DrawText("Press ENTER to continue.", 1, 22, 80);
  } else {
    DrawText("The linear programming model is infeasible, thus terminating the algorithm.", 1, 20, 80);
  }
}

// From the line to the new trial solution: the line through X' and X_LP, its
// components, h(t), and t* with the new trial solution.
static void DrawLineScreen(const FwIteration& it, int16_t n) {
  using enum FwStep;
  const FwStep step = CurrentStep<FwStep>();
  if (RowDirty(1)) {
    DrawText("Trial Solution:", 1, 1, 15);
    DrawPoint(it.trialSolution, n, 17, 1, true);
  }
  if (RowDirty(2)) {
    DrawText("Solution to LP:", 1, 2, 15);
    DrawPoint(it.lpSolution, n, 17, 2, true, false, true);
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
    DrawPolynomial(nlpWork.nlpObjective, 15, 9, 1, MaxTerms, 0);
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
  if (step < LineFunction) return;

  DrawText("h(t) =", 1, 16, 6);
  DrawUnivariatePolynomial(nlpWork.searchFunction, 8, 16, 't');
  ClearRows(19, 20);
  if (step == LineFunction) {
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
  using enum FwStep;
  const FwStep step = CurrentStep<FwStep>();
  if (step >= TrialSolution && step <= LinearObjective) {
    DrawGradientScreen(*it, n);
  } else if (step == LinearProgram || step == LpSolution) {
    DrawLpScreen(*it, n);
  } else if (step >= Line && step <= NewTrialSolution) {
    DrawLineScreen(*it, n);
  } else if (step == Graph && appState.dirtyFromRow <= appState.dirtyToRow) {
    ClearRows(1, 22);
    DrawPlot(currentPlot);
    DrawText("Press ENTER to continue.", 1, 22, 40);
    if (FrankWolfeGeometryShown()) DrawGeometryKeyHint(42, 22);
  }
}

// ---- Graph ----

void SetUpFwGraph() {
  constexpr double eps = 1e-6;
  PlotRecord& plot = currentPlot;
  const int16_t m = FwConstraintCount();
  auto a1 = [](int i) { return ipWork.workingModel.coef[i][1]; };
  auto a2 = [](int i) { return ipWork.workingModel.coef[i][2]; };
  auto b = [](int i) { return ipWork.workingModel.rhs[i]; };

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
  auto shown = nlpWork.fwIterations.begin();
  if (nlpWork.fwIterations.size() > static_cast<size_t>(FwGraphIterations))
    std::advance(shown, nlpWork.fwIterations.size() - FwGraphIterations);
  const FwIteration& firstShown = *shown;
  for (auto i = shown; i != nlpWork.fwIterations.end(); ++i) {
    ++plot.dottedCount;
    plot.dottedLines[plot.dottedCount] = {i->trialSolution[1], i->trialSolution[2], i->nextSolution[1],
                                          i->nextSolution[2]};
    ++plot.pointCount;
    plot.pointX[plot.pointCount] = i->trialSolution[1];
    plot.pointY[plot.pointCount] = i->trialSolution[2];
  }
  const FwIteration& last = nlpWork.fwIterations.back();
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

