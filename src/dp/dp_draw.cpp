// The drawings the model entry, the backward solution and the demonstration
// share (declared in dp_draw.h): they read dpWork.dpModel and never change it.
#include <cstdint>

#include "dp/dp_draw.h"
#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "platform/graphics.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

// Column and row arithmetic below is done in int; this narrows the results for calls that take
// int16_t.
int16_t I16(int v) { return static_cast<int16_t>(v); }

}  // namespace

// Both r and j are positions in the table counted from 1, not state or decision values. Entries
// are six columns wide and rows start below three heading lines, so r = 2, j = 3 puts the box at
// column 19, row 5.
void DrawEntrySelection(int r, int j) { DrawSelectionBox(I16(6 * j + 1), I16(r + 3), 6, 1); }

bool DpTableContains(int16_t column, int16_t row) {
  if (appState.area != AreaDynamic || appState.procedure != 2) return false;
  const DpModel& m = dpWork.dpModel;
  const int n = StageIndex(m.stage);
  const int rows = AtLeastOne(StateCount(m, n)), columns = AtLeastOne(DecisionCount(m, n));
  // The first and last cells of the entries, as the solution's fields and
  // DrawEntrySelection place them.
  int top = 0, left = 0, right = 0;
  // Each step draws its table in another place, so the bounds differ. With four decisions the f
  // table spans columns 7 to 30: the last entry starts at 6 * 4 + 1 = 25 and is six wide.
  switch (CurrentStep<DpSolveStep>()) {
    case DpSolveStep::LastStageValues: top = 11, left = 16, right = 31; break;
    case DpSolveStep::NextStateTable: top = 6, left = 7, right = 4 * columns + 4; break;
    case DpSolveStep::ChooseEntry: top = 4, left = 7, right = 6 * columns + 6; break;
    default: return false;
  }
  // The row bound is exclusive and the column bound inclusive: three states at top = 4 cover rows
  // 4, 5 and 6.
  return row >= top && row < top + rows && column >= left && column <= right;
}

// The three outputs are written only when the result is true. The position formula must stay equal
// to the one in DrawEntrySelection: with decisions from 2 and decision 4 the entry is the third,
// so the column is 19.
bool DpTableSelection(int16_t& column, int16_t& row, int16_t& width) {
  if (appState.area != AreaDynamic || appState.procedure != 2 || !AtStep(DpSolveStep::ChooseEntry)) return false;
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  column = I16(6 * (m.decision - m.decisionFrom[n] + 1) + 1);
  row = I16(m.state - m.stateFrom[n] + 1 + 3);
  width = 6;
  return true;
}

// f*(n)(s) once its row is complete; until then its cells stay blank, since
// an entry not yet calculated would make any value shown a guess.
static void DrawBestValue(int n, int s, int col, int row) {
  // RowComplete answers true for the last stage without looking at entries, so the values there
  // are drawn at once.
  if (RowComplete(dpWork.dpModel, n, s))
    DrawReal(dpWork.dpModel.bestValue[StageIndex(n)][ValueIndex(s)], I16(col), I16(row), 5, 0, 0);
  else
    DrawText("", I16(col), I16(row), 5);
}

// The text is empty for an incomplete row, so this column stays blank together with the one
// DrawBestValue fills.
void DrawOptimalDecisions(int n, int s, int c, int row) {
  DrawText(OptimalDecisionText(dpWork.dpModel, n, s), I16(c), I16(row), OptimalDecisionWidth);
}

// With D decision columns the states stand in column 2, the entries from column 7, f* from 6D + 11
// and the decisions from 6D + 18. For D = 3 that is 29 and 36, with vertical rules at 25 and 34
// between the blocks. Headings are drawn only when the whole table is asked for; the rules are
// drawn every time.
void DrawStageTable(bool whole) {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  int16_t n16 = I16(n);
  // A range whose "to" lies below its "from" has no entries, but its table
  // keeps the shape of one column and one row: the selection stands there.
  const int decisions = DecisionCount(m, n), R = StateCount(m, n);
  const int D = AtLeastOne(decisions);
  // With a single decision column the centred heading would begin at column 4 and run across the
  // rule at column 5. The shift of two moves it to column 6.
  int l = D == 1 ? 2 : 0;
  if (whole) {
    DrawText("X", 3, 1, 1);
    DrawSubscript(n16, 4, 1, 1);
    DrawText("f (S ,X )", I16(3 * D + 1 + l), 1, 9);
    for (int c : {3 * D + 2 + l, 3 * D + 5 + l, 3 * D + 8 + l}) DrawSubscript(n16, I16(c), 1, 1);
    DrawText("S", 1, 2, 1);
    DrawSubscript(n16, 2, 2, 1);
    DrawText("f  (S )  X", I16(6 * D + 9), 2, 10);
    for (int c : {6 * D + 10, 6 * D + 14, 6 * D + 19}) DrawSubscript(n16, I16(c), 2, 1);
    DrawSuperscriptText("*", I16(6 * D + 11), 2, 1);
    DrawSuperscriptText("*", I16(6 * D + 20), 2, 1);
    for (int j = 1; j <= decisions; ++j) DrawInt(I16(m.decisionFrom[n] + j - 1), I16(6 * j + 2), 2, 1, 0, 0);
  }
  int firstRow = 1, lastRow = R;
  // Turns the current state into a row position: state 4 in a range from 2 is row 3.
  if (!whole) firstRow = lastRow = m.state - m.stateFrom[n] + 1;
  for (int r = firstRow; r <= lastRow; ++r) {
    // A single row is taken from m.state, which can lie outside the stage's range, and an empty
    // range has no row to draw.
    if (r < 1 || r > R) continue;
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    int16_t row = I16(r + 3);
    DrawInt(I16(s), 2, row, 2, 0, 0);
    for (int j = 1; j <= decisions; ++j) {
      int x = ValueIndex(m.decisionFrom[n] + j - 1);
      // Only feasibility is tested here; whether entries are calculated affects just the two
      // columns on the right, through RowComplete.
      if (m.entryFeasible[n][s][x])
        DrawReal(m.entryValue[n][s][x], I16(6 * j + 1), row, 5, 0, 0);
      else
        DrawText("---  ", I16(6 * j + 1), row, 5);
    }
    DrawBestValue(n, s, 6 * D + 11, row);
    DrawOptimalDecisions(n, s, 6 * D + 18, r + 3);
  }
  Underline(1, 2.5, 6 * D + 20);
  VerticalRule(5, 1, AtLeastOne(R) + 3);
  VerticalRule(6 * D + 7, 1, AtLeastOne(R) + 3);
  VerticalRule(6 * D + 16, 1, AtLeastOne(R) + 3);
  LineInCells(0.5, 0.5, 5, 2.5);
}

void DrawNextStageValues() {
  const DpModel& m = dpWork.dpModel;
  int next = StageIndex(m.stage + 1);
  int16_t label = I16(m.stage + 1);
  DrawText("S   f  (S )", 69, 2, 11);
  for (int16_t c : {70, 74, 78}) DrawSubscript(label, c, 2, 1);
  DrawSuperscriptText("*", 75, 2, 1);
  // An empty range gives zero or less here: the loop then draws nothing, and NonNegative keeps the
  // rule below at the height of the heading.
  int rows = StateCount(m, next);
  for (int r = 1; r <= rows; ++r) {
    int s = ValueIndex(m.stateFrom[next] + r - 1);
    DrawInt(I16(s), 69, I16(r + 3), 2, 0, 0);
    DrawBestValue(next, s, 73, r + 3);
  }
  Underline(69, 2.5, 11);
  VerticalRule(71, 2, NonNegative(rows) + 2);
}

void DrawStageSummary(int i, int b) {
  const DpModel& m = dpWork.dpModel;
  // The index is replaced before the label is made from it, so the heading and the values name the
  // same stage.
  i = StageIndex(i);
  int16_t i16 = I16(i);
  DrawText("S  f  (S ) X ", I16(b), 2, 13);
  for (int c : {b + 1, b + 4, b + 8, b + 12}) DrawSubscript(i16, I16(c), 2, 1);
  DrawSuperscriptText("*", I16(b + 5), 2, 1);
  DrawSuperscriptText("*", I16(b + 13), 2, 1);
  int rows = StateCount(m, i);
  for (int r = 1; r <= rows; ++r) {
    int s = ValueIndex(m.stateFrom[i] + r - 1);
    int16_t row = I16(r + 3);
    DrawInt(I16(s), I16(b), row, 2, 0, 0);
    DrawBestValue(i, s, b + 4, row);
    DrawOptimalDecisions(i, s, b + 11, r + 3);
  }
  Underline(b, 2.5, 14);
  VerticalRule(b + 1.5, 2, NonNegative(rows) + 2);
  VerticalRule(b + 9.5, 2, NonNegative(rows) + 2);
}

// Same layout as DrawStageSummary, but f* starts at b + 3 and the decisions at b + 9. That leaves
// six columns up to the width of 15, just enough for a text such as "0,1,2+". The offsets, the
// rules and NarrowSummaryWidth have to change together.
void DrawNarrowStageSummary(int i, int b) {
  const DpModel& m = dpWork.dpModel;
  i = StageIndex(i);
  int16_t i16 = I16(i);
  // The value column is only as wide as its numbers, so its heading names
  // f* alone, without the argument.
  DrawText("S  f     X  ", I16(b), 2, 12);
  for (int c : {b + 1, b + 4, b + 10}) DrawSubscript(i16, I16(c), 2, 1);
  DrawSuperscriptText("*", I16(b + 5), 2, 1);
  DrawSuperscriptText("*", I16(b + 11), 2, 1);
  int rows = StateCount(m, i);
  for (int r = 1; r <= rows; ++r) {
    int s = ValueIndex(m.stateFrom[i] + r - 1);
    int16_t row = I16(r + 3);
    DrawInt(I16(s), I16(b), row, 2, 0, 0);
    DrawBestValue(i, s, b + 3, row);
    DrawOptimalDecisions(i, s, b + 9, r + 3);
  }
  Underline(b, 2.5, NarrowSummaryWidth);
  VerticalRule(b + 1.5, 2, NonNegative(rows) + 2);
  VerticalRule(b + 7.5, 2, NonNegative(rows) + 2);
}
