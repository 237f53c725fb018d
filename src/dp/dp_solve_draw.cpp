// The screens of the backward solution (procedure 2 of area 4): the last
// stage's table, an earlier stage's ranges, the next-state table, the f
// table with its entry lines, and the summary with the solutions. Reads
// dpWork.dpModel and the step; changes nothing.
#include <algorithm>
#include <string>

#include "dp/dp_draw.h"
#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "platform/graphics.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

int16_t I16(int v) { return static_cast<int16_t>(v); }

void DrawLastStage() {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  if (RowDirty(1)) {
    DrawText("Stage N =", 1, 1, 9);
    DrawInt(m.stage, 11, 1, 1, 0, 0);
    DrawText("Specify the range of feasible states:", 1, 3, 37);
  }
  if (RowDirty(5)) {
    DrawText("From:", 10, 5, 5);
    DrawInt(m.stateFrom[n], 16, 5, 2, 0, 0);
    DrawText("to   .", 19, 5, 6);
    DrawInt(m.stateTo[n], 22, 5, 2, 0, 0);
  }
  if (!AtStep(DpSolveStep::LastStageValues)) return;  // the table belongs to that step only
  int rows = StateCount(m, n);
  if (RowDirty(7)) DrawText("Now fill in the following table.", 1, 7, 33);
  if (RowDirty(9)) {
    DrawText("S    f  (S )    X", 10, 9, 17);
    for (int16_t c : {11, 16, 20, 27}) DrawSubscript(I16(n), c, 9, 1);
    DrawSuperscriptText("*", 17, 9, 1);
    DrawSuperscriptText("*", 28, 9, 1);
    Underline(10, 9.5, 21);
    // An empty range keeps the one row its field stands on.
    VerticalRule(12, 9, AtLeastOne(rows) + 2);
    VerticalRule(23, 9, AtLeastOne(rows) + 2);
  }
  for (int r = 1; r <= AtLeastOne(rows); ++r) {
    int16_t row = I16(r + 10);
    if (!RowDirty(row)) continue;
    if (r > rows) {
      // An empty range: the row its field stands on holds nothing.
      for (int16_t c : {10, 16, 27}) ClearCells(c, row, c == 16 ? 5 : 2);
      continue;
    }
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    DrawInt(I16(s), 10, row, 2, 0, 0);
    DrawReal(m.bestValue[n][s], 16, row, 5, 0, 0);
    DrawInt(m.bestDecisions[n][s][1], 27, row, 2, 0, 0);
  }
}

void DrawRanges() {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  if (RowDirty(1)) {
    DrawText("Stage n =", 1, 1, 9);
    DrawInt(m.stage, 11, 1, 2, 0, 0);
  }
  if (RowDirty(3)) {
    DrawText("Specify the range of feasible states:  From", 1, 3, 43);
    DrawInt(m.stateFrom[n], 45, 3, 2, 0, 0);
    DrawText("to   .", 48, 3, 6);
    DrawInt(m.stateTo[n], 51, 3, 2, 0, 0);
  }
  if (RowDirty(5)) {
    DrawText("Specify the range of values of X  that are feasible for at least one feasible", 1, 5, 78);
    DrawSubscript(I16(n), 33, 5, 1);
  }
  if (RowDirty(6)) {
    DrawText("state:  From    to   .", 1, 6, 22);
    DrawInt(m.decisionFrom[n], 14, 6, 2, 0, 0);
    DrawInt(m.decisionTo[n], 20, 6, 2, 0, 0);
  }
}

void DrawNextStateTable() {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  int rows = StateCount(m, n), columns = DecisionCount(m, n);
  if (RowDirty(1)) {
    DrawText("Fill in the values of S  in the following table.  (Enter \"i\" if the", 1, 1, 75);
    DrawSubscript(I16(n + 1), 24, 1, 1);
    DrawText("combination of S  and X  is infeasible.)", 1, 2, 40);
    DrawSubscript(I16(n), 17, 2, 1);
    DrawSubscript(I16(n), 24, 2, 1);
  }
  if (RowDirty(4)) {
    DrawText("X", 4, 4, 1);
    DrawSubscript(I16(n), 5, 4, 1);
    DrawText("S", 1, 5, 1);
    DrawSubscript(I16(n), 2, 5, 1);
    // An empty range keeps the shape of one column, where the field stands.
    int16_t c = I16(2 * (AtLeastOne(columns) - 1) + 6);
    DrawText("S", c, 4, 1);
    DrawSubscript(I16(n + 1), I16(c + 1), 4, 1);
    for (int j = 1; j <= columns; ++j)
      DrawInt(I16(m.decisionFrom[n] + j - 1), I16(4 * (j - 1) + 7), 5, 2, 0, 0);
  }
  // An empty range keeps the one row or column its field stands on, blank.
  for (int r = 1; r <= AtLeastOne(rows); ++r) {
    int16_t row = I16(r + 5);
    if (!RowDirty(row)) continue;
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    if (r > rows)
      ClearCells(2, row, 2);
    else
      DrawInt(I16(s), 2, row, 2, 0, 0);
    for (int j = 1; j <= AtLeastOne(columns); ++j) {
      int16_t v = m.nextState[n][s][ValueIndex(m.decisionFrom[n] + j - 1)];
      int16_t col = I16(4 * (j - 1) + 7);
      if (r > rows || j > columns)
        ClearCells(col, row, 2);
      else if (v == -1)
        DrawText("-", col, row, 1);
      else
        DrawInt(v, col, row, 2, 0, 0);
    }
  }
  Underline(1, 5, 4 * AtLeastOne(columns) + 6);
  VerticalRule(5, 4, AtLeastOne(rows) + 2);
  LineInCells(1, 3, 5, 5);
}

void DrawInstructions() {
  DrawText("Move the selection rectangle to the entry you would like to modify.  Press", 1, 14, 78);
  DrawText("ENTER to calculate a value for that entry, or \"i\" (w/o pressing ENTER) if the", 1, 15, 79);
  DrawText("entry is infeasible.  When you have filled in the table completely, press TAB.", 1, 16, 79);
  DrawText("Press ESC to go back to the previous screen.  To correct an incorrectly", 1, 17, 80);
  DrawText("calculated entry, simply choose it again (i.e., move to it, and press ENTER).", 1, 18, 80);
}

// A constant of the formula with its sign: three columns, or as many as a
// larger one needs (the constants are taken as typed, up to 6 characters, and
// the longest formula still ends by column 75).
int16_t TermWidth(int16_t v) {
  int magnitude = v < 0 ? -static_cast<int>(v) : v;
  return I16(std::max<size_t>(3, 1 + std::to_string(magnitude).size()));
}

// Row 20: which entry is calculated and by which recursion.
void DrawFormulaLine() {
  const DpModel& m = dpWork.dpModel;
  int16_t n = I16(StageIndex(m.stage));
  // A multiplicative recursion shows a raised dot where the "+" stands.
  DrawText(m.multiplicative ? "For S  =    ve  X  =   ,  f (S ,X ) = p (X )   f  ("
                            : "For S  =    ve  X  =   ,  f (S ,X ) = p (X ) + f  (",
           1, 20, 52);
  if (m.multiplicative) DrawSuperscriptText(".", 46, 20, 1);
  for (int16_t c : {6, 18, 28, 31, 34, 40, 43}) DrawSubscript(n, c, 20, 1);
  DrawInt(m.state, 10, 20, 2, 0, 0);
  DrawInt(m.decision, 22, 20, 2, 0, 0);
  DrawSubscript(I16(n + 1), 49, 20, 1);
  DrawSuperscriptText("*", 50, 20, 1);
  int16_t col = 52;
  if (m.transitionByTable) {
    DrawText("S", col, 20, 1);
    DrawSubscript(I16(n + 1), I16(col + 1), 20, 1);
    col = I16(col + 2);
  } else {
    if (m.coefA != 0) {
      int16_t w = TermWidth(m.coefA);
      DrawInt(m.coefA, col, 20, w, 3, 1);
      DrawText("S", I16(col + w), 20, 1);
      DrawSubscript(n, I16(col + w + 1), 20, 1);
      col = I16(col + w + 2);
    }
    if (m.coefB != 0) {
      int16_t w = TermWidth(m.coefB);
      DrawInt(m.coefB, col, 20, w, 3, 1);
      DrawText("X", I16(col + w), 20, 1);
      DrawSubscript(n, I16(col + w + 1), 20, 1);
      col = I16(col + w + 2);
    }
    if (m.coefC[n] != 0) {
      int16_t w = TermWidth(m.coefC[n]);
      DrawInt(m.coefC[n], col, 20, w, 3, 1);
      col = I16(col + w);
    }
  }
  DrawText(")", col, 20, 1);
}

// Row 22: the arithmetic of the entry with the values typed so far.
void DrawEvaluationLine() {
  const DpModel& m = dpWork.dpModel;
  int16_t n = I16(StageIndex(m.stage));
  int s = ValueIndex(m.state), x = ValueIndex(m.decision);
  int16_t next = NextStateOf(m, n, s, x);
  DrawText(m.multiplicative ? "= p (  )   f  (  ) =               =" : "= p (  ) + f  (  ) =       +       =", 37, 22, 40);
  if (m.multiplicative) {
    DrawSuperscriptText(".", 46, 22, 1);
    DrawSuperscriptText(".", 64, 22, 1);
  }
  DrawSubscript(n, 40, 22, 1);
  DrawInt(m.decision, 42, 22, 2, 0, 1);
  DrawInt(next, 52, 22, 2, 0, 1);
  DrawSubscript(I16(n + 1), 49, 22, 1);
  DrawSuperscriptText("*", 50, 22, 1);
  DrawReal(m.contribution[n][x], 58, 22, 5, 0, 0);
  DrawReal(m.typedBest[StageIndex(n + 1)][ValueIndex(next)], 66, 22, 5, 0, 0);
  if (m.entryFeasible[n][s][x])
    DrawReal(m.entryValue[n][s][x], 74, 22, 7, 0, 0);
  else
    DrawText("Infeas.", 74, 22, 7);
}

void DrawEntryTable() {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  int r = m.state - m.stateFrom[n] + 1, j = m.decision - m.decisionFrom[n] + 1;
  DrawEntrySelection(r, j);
  if (AtStep(DpSolveStep::CalculateEntry))
    ClearRows(14, 18);
  else if (RowDirty(16))
    DrawInstructions();
  if (RowDirty(1)) {
    DrawStageTable(true);
    DrawNextStageValues();
  } else if (RowDirty(3)) {
    DrawStageTable(false);
  }
  DrawEntrySelection(r, j);
  if (RowDirty(22)) DrawFormulaLine();
  if (RowDirty(20)) DrawEvaluationLine();
}

// Columns between the summary tables: they must fit side by side, each with
// its widest list of decisions ("0,1,2+" from column b + 11). Five of them
// only fit in the narrow form, 15 columns and a blank between.
int SummarySpacing(int stages) { return stages <= 3 ? 25 : (stages == 4 ? 21 : NarrowSummaryWidth + 1); }

void DrawSolutions() {
  const DpModel& m = dpWork.dpModel;
  int stages = m.stageCount < 0 ? 0 : (m.stageCount > MaxStages ? MaxStages : m.stageCount);
  if (RowDirty(3)) {
    int spacing = SummarySpacing(stages);
    for (int i = 1; i <= stages; ++i) {
      if (stages >= MaxStages)
        DrawNarrowStageSummary(i, spacing * (i - 1) + 1);
      else
        DrawStageSummary(i, spacing * (i - 1) + 1);
    }
  }
  if (RowDirty(15)) DrawText("Now record the resulting optimal solution or solutions.", 1, 15, 55);
  if (RowDirty(18)) {
    int count = m.solutionCount < 0 ? 0 : (m.solutionCount > MaxStoredSolutions ? MaxStoredSolutions : m.solutionCount);
    DrawText("Optimal Sol.", 1, 18, 12);
    for (int i = 1; i <= stages; ++i) {
      DrawText("X", I16(8 * i + 7), 18, 1);
      DrawSubscript(I16(i), I16(8 * i + 8), 18, 1);
      DrawSuperscriptText("*", I16(8 * i + 9), 18, 1);
    }
    for (int k = 1; k <= count; ++k) {
      DrawInt(I16(k), 6, I16(18 + k), 1, 0, 0);
      for (int i = 1; i <= stages; ++i) DrawInt(m.solutions[i][k], I16(8 * i + 8), I16(18 + k), 2, 0, 0);
    }
    Underline(1, 18, 8 * stages + 11);
    // The rule of a longer table (a row given up) goes first.
    SetColor(Black);
    VerticalRule(13, 18, MaxStoredSolutions + 1);
    SetColor(White);
    VerticalRule(13, 18, count + 1);
  }
  if (AtStep(DpSolveStep::AnotherSolution))
    DrawText("Is there another optimal solution (Y/N)?", 1, 16, 80);
  else if (AtStep(DpSolveStep::Finished) && m.solutionCount >= MaxStoredSolutions)
    DrawText("Four optimal solutions (the maximum the computer can store) have been entered.", 1, 16, 80);
  else if (AtStep(DpSolveStep::Finished))
    DrawText("All of the optimal solutions have been entered (if there are more, press ESC).", 1, 16, 80);
  else
    DrawText("", 1, 16, 80);
}

}  // namespace

void DpSolveRedraw() {
  switch (CurrentStep<DpSolveStep>()) {
    using enum DpSolveStep;
    case LastStageStates:
    case LastStageValues:
      DrawLastStage();
      break;
    case Ranges:
      DrawRanges();
      break;
    case NextStateTable:
      DrawNextStateTable();
      break;
    case CalculateEntry:
    case ChooseEntry:
      DrawEntryTable();
      break;
    case RecordSolution:
    case AnotherSolution:
    case Finished:
      DrawSolutions();
      break;
  }
}
