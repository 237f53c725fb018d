// The drawings the model entry, the tableau and the demonstration share: the
// stage figure, the stage tables, the next-stage values and the summary.
// They read dpWork.dpModel and never change it.
#pragma once
#include <cstdint>

// Two circles (states of stage n and n+1) joined by an arrow (the decision).
void DrawStageFigure();
// One stage's circle about the cell point (col, row).
void DrawStageCircle(double col, double row);
// The f table of the current stage: whole, or only the row of dpWork.dpModel.state.
void DrawStageTable(bool whole);
// The f* values of stage n + 1 beside the table.
void DrawNextStageValues();
// The optimal values and decisions of stage i in a table starting at column b;
// the narrow form (NarrowSummaryWidth columns) lets five stand side by side.
void DrawStageSummary(int i, int b);
void DrawNarrowStageSummary(int i, int b);
constexpr int NarrowSummaryWidth = 15;
// The selection rectangle around entry (row r, decision column j) of the table.
void DrawEntrySelection(int r, int j);
// Where that rectangle stands while the student chooses an entry of the
// table (first column, row, width); false on every other step.
bool DpTableSelection(int16_t& column, int16_t& row, int16_t& width);
// True when the cell lies on an entry of the table the present step fills in
// (the last stage's values, the next-state table, the f table), so that the
// arrows can take the selection there without leaving the table.
bool DpTableContains(int16_t column, int16_t row);
// The optimal decisions of a state, as "2,3,5" or "0,1,2+" from column c.
void DrawOptimalDecisions(int n, int s, int c, int row);
