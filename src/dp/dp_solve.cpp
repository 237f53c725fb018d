// Procedure 2 of area 4: the backward solution of the entered model, one stage
// table at a time from the last stage down to stage 1, and the recording of
// the optimal solutions. The student types every value; nothing is judged.
//
// Steps: 1 last stage's states, 2 its f* and X*, 3 an earlier stage's ranges,
// 4 its next-state table, 6 choosing an entry of its f table and 5 calculating
// it, 7 recording a solution, 8 asking for another one, 9 finished.
#include <algorithm>
#include <string>

#include "dp/dp_draw.h"
#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

int16_t I16(int v) { return static_cast<int16_t>(v); }
int AtLeastOne(int v) { return v < 1 ? 1 : v; }

// The stage worked on, and for steps 2 and 4 the edited cell (row r, column j)
// with its state sr and decision xj. An empty range still has one cell to
// stand on, so the field never leaves the record.
struct TablePosition {
  int n, rows, columns;
  int r, j, sr, xj;
};

TablePosition CurrentPosition() {
  const DpModel& m = dpModel;
  TablePosition p;
  p.n = StageIndex(m.stage);
  p.rows = StateCount(m, p.n);
  p.columns = DecisionCount(m, p.n);
  p.r = appState.procSubStep / 10;
  p.j = appState.procSubStep % 10;
  p.sr = ValueIndex(m.stateFrom[p.n] + p.r - 1);
  p.xj = ValueIndex(m.decisionFrom[p.n] + p.j - 1);
  return p;
}

int16_t CellCode(int r, int j) { return I16(10 * r + j); }

int NextStateIndex() {
  const DpModel& m = dpModel;
  return ValueIndex(NextStateOf(m, m.stage, m.state, m.decision));
}

void OpenSolveField();

// Leaving the last cell of the next-state table, or the table itself with
// Down from its last row: the f table begins at its first entry.
void GoToEntryChoice() {
  DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  appState.procStep = 6;
  appState.procSubStep = 1;
  m.state = m.stateFrom[n];
  m.decision = m.decisionFrom[n];
  ClearRows(1, 22);
  MarkDirty(1, 22);  // the f table and the entry lines of rows 20 and 22
}

// Back from the first cell of the next-state table to the stage's ranges.
void BackToRanges() {
  appState.procStep = 3;
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 23);
}

void EraseEntrySelection() {
  const DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  SetColor(Black);
  DrawEntrySelection(m.state - m.stateFrom[n] + 1, m.decision - m.decisionFrom[n] + 1);
  SetColor(White);
}

// ---- Step 1: the last stage's feasible states ----
void LastStageStatesKey(KeyEvent key) {
  DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  if (appState.procSubStep == 1)
    m.stateFrom[n] = ClampInt(ParseInt(editField.text), 0, MaxStateValue);
  else
    m.stateTo[n] = ClampInt(ParseInt(editField.text), 0, MinInt(I16(m.stateFrom[n] + 6), MaxStateValue));
  MarkDirty(5, 5);
  if (IsForwardKey(key)) {
    if (appState.procSubStep == 1) {
      appState.procSubStep = 2;
    } else {
      appState.procStep = 2;
      appState.procSubStep = 11;
      MarkDirty(5, 22);
    }
  } else if (IsBackKey(key)) {
    if (appState.procSubStep == 2) {
      appState.procSubStep = 1;
    } else {
      // Back to the model entry's last screen (maximum or minimum); row 25
      // too, so the bar names the entry again.
      ClearRows(1, 22);
      MarkDirty(1, 25);
      appState.procedure = 1;
      appState.procStep = 6;
      appState.procSubStep = 1;
    }
  }
}

// ---- Step 2: f*(N)(s) and X*(N)(s) ----
void LastStageValuesKey(KeyEvent key) {
  DpModel& m = dpModel;
  TablePosition p = CurrentPosition();
  if (p.j == 1)
    m.bestValue[p.n][p.sr] = FieldReal(m.bestValue[p.n][p.sr]);
  else
    m.bestDecisions[p.n][p.sr][1] = ClampInt(ParseInt(editField.text), 0, MaxStateValue);
  MarkDirty(I16(p.r + 10), I16(p.r + 10));
  int r = p.r, j = p.j;
  if (key == TabKey || key == EnterKey || key == RightKey) {
    if (j == 1) {
      j = 2;
    } else {
      j = 1;
      ++r;
    }
  } else if (key == DownKey) {
    ++r;
  } else if (key == LeftKey || key == EscKey) {
    if (j == 2) {
      j = 1;
    } else {
      j = 2;
      --r;
    }
  } else if (key == UpKey) {
    --r;
  }
  if (r < 1) {
    appState.procStep = 1;
    appState.procSubStep = 2;
    ClearRows(7, 21);
    MarkDirty(1, 21);
  } else if (r > AtLeastOne(p.rows)) {
    m.stage = I16(p.n - 1);
    appState.procStep = 3;
    appState.procSubStep = 1;
    ClearRows(1, 21);
    MarkDirty(1, 21);
  } else {
    appState.procSubStep = CellCode(r, j);
  }
}

// ---- Step 3: an earlier stage's state and decision ranges ----
void RangesKey(KeyEvent key) {
  DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  int16_t value = ParseInt(editField.text);
  switch (appState.procSubStep) {
    case 1:
      m.stateFrom[n] = ClampInt(value, 0, MaxStateValue);
      break;
    case 2:
      m.stateTo[n] = ClampInt(value, 0, MinInt(I16(m.stateFrom[n] + 6), MaxStateValue));
      break;
    case 3:
      m.decisionFrom[n] = ClampInt(value, 0, MaxStateValue);
      break;
    default:
      m.decisionTo[n] = ClampInt(value, 0, MinInt(I16(m.decisionFrom[n] + 6), MaxStateValue));
      break;
  }
  int16_t row = appState.procSubStep <= 2 ? 3 : 6;
  MarkDirty(row, row);
  if (IsForwardKey(key)) {
    if (appState.procSubStep < 4) {
      ++appState.procSubStep;
      return;
    }
    appState.procStep = m.transitionByTable ? 4 : 6;
    appState.procSubStep = m.transitionByTable ? 11 : 1;
    m.state = m.stateFrom[n];
    m.decision = m.decisionFrom[n];
    ClearRows(1, 6);
    MarkDirty(1, 22);
  } else if (IsBackKey(key)) {
    if (appState.procSubStep > 1) {
      --appState.procSubStep;
      return;
    }
    int later = StageIndex(n + 1);
    m.stage = I16(later);
    if (later >= m.stageCount) {
      appState.procStep = 2;
      appState.procSubStep = 11;
      ClearRows(1, 6);
      MarkDirty(1, 22);
    } else {
      appState.procStep = 6;
      appState.procSubStep = 1;
      m.state = m.stateTo[later];
      m.decision = m.decisionTo[later];
      ClearRows(1, 22);
      MarkDirty(1, 22);
    }
  }
}

// ---- Step 4: the next-state table ----
void NextStateTableKey(KeyEvent key) {
  DpModel& m = dpModel;
  TablePosition p = CurrentPosition();
  const std::string& text = editField.text;
  if (!text.empty() && (text[0] == 'i' || text[0] == 'I'))
    m.nextState[p.n][p.sr][p.xj] = -1;
  else
    m.nextState[p.n][p.sr][p.xj] = ClampInt(ParseInt(text), 0, MaxStateValue);
  int16_t row = I16(p.sr - m.stateFrom[p.n] + 6);
  MarkDirty(row, row);
  int rows = AtLeastOne(p.rows), columns = AtLeastOne(p.columns);
  int r = p.r, j = p.j;
  if (key == TabKey || key == EnterKey || key == RightKey) {
    if (r >= rows && j >= columns) {
      GoToEntryChoice();
      return;
    }
    if (j >= columns) {
      j = 1;
      ++r;
    } else {
      ++j;
    }
  } else if (key == LeftKey || key == EscKey) {
    if (r <= 1 && j <= 1) {
      BackToRanges();
      return;
    }
    if (j <= 1) {
      j = columns;
      --r;
    } else {
      --j;
    }
  } else if (key == UpKey) {
    if (r <= 1) {
      BackToRanges();
      return;
    }
    --r;
  } else if (key == DownKey) {
    if (r >= rows) {
      GoToEntryChoice();
      return;
    }
    ++r;
  }
  appState.procSubStep = CellCode(r, j);
}

// ---- Step 5: calculating the chosen entry ----
void CalculatingKey(KeyEvent key) {
  const int field = appState.procSubStep == 1 ? 1 : 2;
  CalculateEntry(dpModel, field, FieldReal(CalculationValue(dpModel, field)));
  MarkDirty(3, 20);
  if (IsForwardKey(key)) {
    if (appState.procSubStep == 1) {
      appState.procSubStep = 2;
    } else {
      appState.procStep = 6;
      appState.procSubStep = 1;
    }
  } else if (key == EscKey || key == LeftKey) {
    if (appState.procSubStep == 2) {
      appState.procSubStep = 1;
    } else {
      appState.procStep = 6;
      appState.procSubStep = 1;
    }
  }
}

// ---- Step 6: choosing entries of the f table ----
void ChoosingKey(KeyEvent key) {
  DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  int sFrom = m.stateFrom[n], sTo = m.stateTo[n];
  int xFrom = m.decisionFrom[n], xTo = m.decisionTo[n];
  EraseEntrySelection();
  // Rows 20 and 22 describe the entry under the rectangle, so every move
  // repaints them.
  MarkDirty(20, 22);
  switch (KeyCode(key)) {
    case KeyCode(RightKey):
      if (!(m.decision >= xTo && m.state >= sTo)) {
        ++m.decision;
        if (m.decision > xTo) {
          m.decision = I16(xFrom);
          ++m.state;
        }
      }
      break;
    case KeyCode(LeftKey):
      if (!(m.decision <= xFrom && m.state <= sFrom)) {
        --m.decision;
        if (m.decision < xFrom) {
          m.decision = I16(xTo);
          --m.state;
        }
      }
      break;
    case KeyCode(DownKey):
      if (m.state < sTo) ++m.state;
      break;
    case KeyCode(UpKey):
      if (m.state > sFrom) --m.state;
      break;
    case KeyEnter:
      m.entryFeasible[n][ValueIndex(m.state)][ValueIndex(m.decision)] = true;
      appState.procStep = 5;
      appState.procSubStep = 1;
      MarkDirty(16, 22);
      break;
    case 'i':
      m.entryFeasible[n][ValueIndex(m.state)][ValueIndex(m.decision)] = false;
      m.entryCalculated[n][ValueIndex(m.state)][ValueIndex(m.decision)] = true;
      RecomputeBest(m);
      MarkDirty(3, 22);  // its row, and "Infeas." in row 22
      break;
    case KeyTab:
      m.stage = I16(n - 1);
      appState.procStep = 3;
      appState.procSubStep = 1;
      if (m.stage < 1) {
        m.stage = 0;
        m.currentSolution = 1;
        appState.procStep = 7;
      }
      ClearRows(1, 22);
      MarkDirty(1, 22);
      break;
    case KeyEsc:
      ClearRows(1, 22);
      MarkDirty(1, 22);
      if (m.transitionByTable) {
        appState.procStep = 4;
        appState.procSubStep = CellCode(AtLeastOne(StateCount(m, n)), AtLeastOne(DecisionCount(m, n)));
      } else {
        appState.procStep = 3;
        appState.procSubStep = 4;
      }
      break;
    default:
      break;
  }
  // Keep the entry inside the record whatever the ranges are.
  m.state = I16(ValueIndex(m.state));
  m.decision = I16(ValueIndex(m.decision));
}

// ---- Steps 7 to 9: recording the optimal solutions ----
void RecordingKey(KeyEvent key) {
  DpModel& m = dpModel;
  int k = StageIndex(appState.procSubStep);
  int cs = m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions : m.currentSolution);
  m.solutions[k][cs] = ClampInt(ParseInt(editField.text), 0, MaxStateValue);
  MarkDirty(18, I16(cs + 18));
  if (key == TabKey || key == EnterKey || key == RightKey) {
    if (k + 1 > m.stageCount) {
      appState.procStep = m.solutionCount >= MaxStoredSolutions ? 9 : 8;
    } else {
      appState.procSubStep = I16(k + 1);
    }
    MarkDirty(16, I16(cs + 18));
  } else if (IsBackKey(key)) {
    if (k > 1) {
      appState.procSubStep = I16(k - 1);
    } else if (cs == 1) {
      m.stage = 1;
      appState.procStep = 6;
      appState.procSubStep = 1;
      ClearRows(1, 22);
      MarkDirty(1, 22);
    } else {
      // The row being entered is given up.
      --m.solutionCount;
      --m.currentSolution;
      ClearRows(m.currentSolution + 19, m.currentSolution + 19);
      MarkDirty(16, 16);
      appState.procStep = 8;
    }
  }
}

void AnotherSolutionKey(KeyEvent key) {
  DpModel& m = dpModel;
  const std::string& text = editField.text;
  bool yes = !text.empty() && (text[0] == 'Y' || text[0] == 'y');
  if (IsForwardKey(key) && yes && m.solutionCount < MaxStoredSolutions) {
    ++m.solutionCount;
    m.currentSolution = m.solutionCount;
    appState.procStep = 7;
    appState.procSubStep = 1;
    MarkDirty(16, 23);
  } else if (IsBackKey(key)) {
    appState.procStep = 7;
    appState.procSubStep = m.stageCount;
  } else {
    appState.procStep = 9;
  }
}

void FinishedKey(KeyEvent key) {
  if (!IsBackKey(key)) return;
  if (dpModel.solutionCount >= MaxStoredSolutions) {
    appState.procStep = 7;
    appState.procSubStep = dpModel.stageCount;
  } else {
    appState.procStep = 8;
  }
}

}  // namespace

// ---- Keys ----

void DpSolveOnKey(KeyEvent key) {
  EndField();  // does nothing on the steps that have no field open
  switch (appState.procStep) {
    case 1:
      LastStageStatesKey(key);
      break;
    case 2:
      LastStageValuesKey(key);
      break;
    case 3:
      RangesKey(key);
      break;
    case 4:
      NextStateTableKey(key);
      break;
    case 5:
      CalculatingKey(key);
      break;
    case 6:
      ChoosingKey(key);
      break;
    case 7:
      RecordingKey(key);
      break;
    case 8:
      AnotherSolutionKey(key);
      break;
    case 9:
      FinishedKey(key);
      break;
    default:
      break;
  }
  if (appState.procedure == 2) OpenSolveField();
}

// ---- Screens ----

namespace {

void OpenSolveField() {
  const DpModel& m = dpModel;
  TablePosition p = CurrentPosition();
  int16_t sub = appState.procSubStep;
  switch (appState.procStep) {
    case 1:
      if (sub == 1)
        BeginField(16, 5, 2, FormatInt(m.stateFrom[p.n], 2), 0);
      else
        BeginField(22, 5, 2, FormatInt(m.stateTo[p.n], 2), 0);
      break;
    case 2:
      if (p.j == 1)
        BeginField(16, I16(p.r + 10), 5, FormatReal(m.bestValue[p.n][p.sr], 5), 0);
      else
        BeginField(27, I16(p.r + 10), 5, FormatInt(m.bestDecisions[p.n][p.sr][1], 2), 0);
      break;
    case 3:
      if (sub == 1)
        BeginField(45, 3, 2, FormatInt(m.stateFrom[p.n], 2), 0);
      else if (sub == 2)
        BeginField(51, 3, 2, FormatInt(m.stateTo[p.n], 2), 0);
      else if (sub == 3)
        BeginField(14, 6, 2, FormatInt(m.decisionFrom[p.n], 2), 0);
      else
        BeginField(20, 6, 2, FormatInt(m.decisionTo[p.n], 2), 0);
      break;
    case 4: {
      int16_t v = m.nextState[p.n][p.sr][p.xj];
      BeginField(I16(4 * p.j + 3), I16(p.r + 5), 2, v == -1 ? std::string("i") : FormatInt(v, 2), 0);
      break;
    }
    case 5:
      if (sub == 1)
        BeginField(58, 22, 5, FormatReal(m.contribution[p.n][ValueIndex(m.decision)], 5), 0);
      else
        BeginField(66, 22, 5, FormatReal(m.typedBest[StageIndex(p.n + 1)][NextStateIndex()], 5), 0);
      break;
    case 7: {
      int k = StageIndex(sub);
      int cs = m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions : m.currentSolution);
      BeginField(I16(8 * k + 8), I16(cs + 18), 2, FormatInt(m.solutions[k][cs], 2), 0);
      break;
    }
    case 8:
      BeginField(42, 16, 1, "N", 0);
      break;
    default:
      break;
  }
}

void DrawLastStage() {
  const DpModel& m = dpModel;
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
  if (appState.procStep != 2) return;  // the table belongs to step 2 only
  int rows = StateCount(m, n);
  if (RowDirty(7)) DrawText("Now fill in the following table.", 1, 7, 33);
  if (RowDirty(9)) {
    DrawText("S    f  (S )    X", 10, 9, 17);
    for (int16_t c : {11, 16, 20, 27}) DrawSubscript(I16(n), c, 9, 1);
    DrawSuperscriptText("*", 17, 9, 1);
    DrawSuperscriptText("*", 28, 9, 1);
    Underline(10, 9.5, 21);
    VerticalRule(12, 9, rows + 2);
    VerticalRule(23, 9, rows + 2);
  }
  for (int r = 1; r <= rows; ++r) {
    int16_t row = I16(r + 10);
    if (!RowDirty(row)) continue;
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    DrawInt(I16(s), 10, row, 2, 0, 0);
    DrawReal(m.bestValue[n][s], 16, row, 5, 0, 0);
    DrawInt(m.bestDecisions[n][s][1], 27, row, 2, 0, 0);
  }
}

void DrawRanges() {
  const DpModel& m = dpModel;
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
  const DpModel& m = dpModel;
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
    int16_t c = I16(2 * (m.decisionTo[n] - m.decisionFrom[n]) + 6);
    DrawText("S", c, 4, 1);
    DrawSubscript(I16(n + 1), I16(c + 1), 4, 1);
    for (int j = 1; j <= columns; ++j)
      DrawInt(I16(m.decisionFrom[n] + j - 1), I16(4 * (j - 1) + 7), 5, 2, 0, 0);
  }
  for (int r = 1; r <= rows; ++r) {
    int16_t row = I16(r + 5);
    if (!RowDirty(row)) continue;
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    DrawInt(I16(s), 2, row, 2, 0, 0);
    for (int j = 1; j <= columns; ++j) {
      int16_t v = m.nextState[n][s][ValueIndex(m.decisionFrom[n] + j - 1)];
      int16_t col = I16(4 * (j - 1) + 7);
      if (v == -1)
        DrawText("-", col, row, 1);
      else
        DrawInt(v, col, row, 2, 0, 0);
    }
  }
  Underline(1, 5, 4 * columns + 6);
  VerticalRule(5, 4, rows + 2);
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
  const DpModel& m = dpModel;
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
  const DpModel& m = dpModel;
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
  const DpModel& m = dpModel;
  int n = StageIndex(m.stage);
  int r = m.state - m.stateFrom[n] + 1, j = m.decision - m.decisionFrom[n] + 1;
  DrawEntrySelection(r, j);
  if (appState.procStep == 5)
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
  const DpModel& m = dpModel;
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
    VerticalRule(13, 18, count + 1);
  }
  if (appState.procStep == 8)
    DrawText("Is there another optimal solution (Y/N)?", 1, 16, 80);
  else if (appState.procStep == 9 && m.solutionCount >= MaxStoredSolutions)
    DrawText("Four optimal solutions (the maximum the computer can store) have been entered.", 1, 16, 80);
  else if (appState.procStep == 9)
    DrawText("All of the optimal solutions have been entered (if there are more, press ESC).", 1, 16, 80);
  else
    DrawText("", 1, 16, 80);
}

}  // namespace

void DpSolveRedraw() {
  switch (appState.procStep) {
    case 1:
    case 2:
      DrawLastStage();
      break;
    case 3:
      DrawRanges();
      break;
    case 4:
      DrawNextStateTable();
      break;
    case 5:
    case 6:
      DrawEntryTable();
      break;
    case 7:
    case 8:
    case 9:
      DrawSolutions();
      break;
    default:
      break;
  }
}
