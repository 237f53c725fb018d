// Procedure 2 of area 4: the backward solution of the entered model, one stage
// table at a time from the last stage down to stage 1, and the recording of
// the optimal solutions. The student types every value; nothing is judged.
//
// The steps are DpSolveStep (dp_work.h).
#include <algorithm>
#include <string>

#include "dp/dp_draw.h"
#include "dp/dp_model.h"
#include "dp/dp_rules.h"
#include "dp/dp_work.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

int16_t I16(int v) { return static_cast<int16_t>(v); }

// The stage worked on, and in the two tables of typed values the edited cell (row r, column j)
// with its state sr and decision xj. An empty range still has one cell to
// stand on, so the field never leaves the record.
struct TablePosition {
  // rows and columns are the raw counts and can be zero or negative, so the moves compare against
  // AtLeastOne of them.
  int n, rows, columns;
  int r, j, sr, xj;
};

TablePosition CurrentPosition() {
  const DpModel& m = dpWork.dpModel;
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

// The inverse of the split in CurrentPosition. It needs j below 10, which holds because values 0
// to 7 give at most 8 columns.
int16_t CellCode(int r, int j) { return I16(10 * r + j); }

int NextStateIndex() {
  const DpModel& m = dpWork.dpModel;
  return ValueIndex(NextStateOf(m, m.stage, m.state, m.decision));
}

void OpenSolveField();

// Leaving the last cell of the next-state table, or the table itself with
// Down from its last row: the f table begins at its first entry.
void GoToEntryChoice() {
  DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  GoToStep(DpSolveStep::ChooseEntry);
  appState.procSubStep = 1;
  m.state = m.stateFrom[n];
  m.decision = m.decisionFrom[n];
  ClearRows(1, 22);
  MarkDirty(1, 22);  // the f table and the entry lines of rows 20 and 22
}

// Back from the first cell of the next-state table to the stage's ranges.
void BackToRanges() {
  GoToStep(DpSolveStep::Ranges);
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 23);
}

void EraseEntrySelection() {
  const DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  SetColor(Black);
  DrawEntrySelection(m.state - m.stateFrom[n] + 1, m.decision - m.decisionFrom[n] + 1);
  SetColor(White);
}

// ---- The last stage's feasible states ----
void LastStageStatesKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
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
      GoToStep(DpSolveStep::LastStageValues);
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
      GoToStep(DpEntryStep::Objective);
      appState.procSubStep = 1;
    }
  }
}

// ---- The last stage's f*(N)(s) and X*(N)(s) ----
void LastStageValuesKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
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
    GoToStep(DpSolveStep::LastStageStates);
    appState.procSubStep = 2;
    ClearRows(7, 21);
    MarkDirty(1, 21);
  } else if (r > AtLeastOne(p.rows)) {
    m.stage = I16(p.n - 1);
    GoToStep(DpSolveStep::Ranges);
    appState.procSubStep = 1;
    ClearRows(1, 21);
    MarkDirty(1, 21);
  } else {
    appState.procSubStep = CellCode(r, j);
  }
}

// ---- An earlier stage's state and decision ranges ----
void RangesKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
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
    GoToStep(m.transitionByTable ? DpSolveStep::NextStateTable : DpSolveStep::ChooseEntry);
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
      GoToStep(DpSolveStep::LastStageValues);
      appState.procSubStep = 11;
      ClearRows(1, 6);
      MarkDirty(1, 22);
    } else {
      GoToStep(DpSolveStep::ChooseEntry);
      appState.procSubStep = 1;
      m.state = m.stateTo[later];
      m.decision = m.decisionTo[later];
      ClearRows(1, 22);
      MarkDirty(1, 22);
    }
  }
}

// ---- The next-state table ----
void NextStateTableKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
  TablePosition p = CurrentPosition();
  const std::string& text = editField.text;
  if (!text.empty() && (text[0] == InfeasibleKey || text[0] == InfeasibleKey - 'a' + 'A'))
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

// ---- Calculating the chosen entry ----
void CalculatingKey(KeyEvent key) {
  const int field = appState.procSubStep == 1 ? 1 : 2;
  CalculateEntry(dpWork.dpModel, field, FieldReal(CalculationValue(dpWork.dpModel, field)));
  MarkDirty(3, 20);
  if (IsForwardKey(key)) {
    if (appState.procSubStep == 1) {
      appState.procSubStep = 2;
    } else if (const std::string wrong = coachOn ? EntryRule(dpWork.dpModel) : std::string(); !wrong.empty()) {
      // The value of the next stage an entry takes is the one its table holds.
      MarkDirty(3, 22);
      RefuseStep(wrong);
    } else {
      GoToStep(DpSolveStep::ChooseEntry);
      appState.procSubStep = 1;
    }
  } else if (key == EscKey || key == LeftKey) {
    if (appState.procSubStep == 2) {
      appState.procSubStep = 1;
    } else {
      GoToStep(DpSolveStep::ChooseEntry);
      appState.procSubStep = 1;
    }
  }
}

// ---- Choosing entries of the f table ----
void ChoosingKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
  int n = StageIndex(m.stage);
  // A range whose "to" lies below its "from" keeps the one cell its table
  // shows: the rectangle never leaves it (a step beyond would land on the
  // rules left of the table).
  int sFrom = m.stateFrom[n], sTo = MaxInt(m.stateFrom[n], m.stateTo[n]);
  int xFrom = m.decisionFrom[n], xTo = MaxInt(m.decisionFrom[n], m.decisionTo[n]);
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
      // An entry marked infeasible counts again: its row shows it so.
      m.entryFeasible[n][ValueIndex(m.state)][ValueIndex(m.decision)] = true;
      GoToStep(DpSolveStep::CalculateEntry);
      appState.procSubStep = 1;
      MarkDirty(3, 22);
      break;
    case InfeasibleKey:
      m.entryFeasible[n][ValueIndex(m.state)][ValueIndex(m.decision)] = false;
      m.entryCalculated[n][ValueIndex(m.state)][ValueIndex(m.decision)] = true;
      RecomputeBest(m);
      MarkDirty(3, 22);  // its row, and "Infeas." in row 22
      break;
    case KeyTab:
      // With the coach a table is left only when every entry of it is right.
      if (const std::string wrong = coachOn ? TableCompleteRule(m) : std::string(); !wrong.empty()) {
        MarkDirty(3, 22);
        RefuseStep(wrong);
        break;
      }
      m.stage = I16(n - 1);
      GoToStep(DpSolveStep::Ranges);
      appState.procSubStep = 1;
      if (m.stage < 1) {
        m.stage = 0;
        m.currentSolution = 1;
        GoToStep(DpSolveStep::RecordSolution);
      }
      ClearRows(1, 22);
      MarkDirty(1, 22);
      break;
    case KeyEsc:
      ClearRows(1, 22);
      MarkDirty(1, 22);
      if (m.transitionByTable) {
        GoToStep(DpSolveStep::NextStateTable);
        appState.procSubStep = CellCode(AtLeastOne(StateCount(m, n)), AtLeastOne(DecisionCount(m, n)));
      } else {
        GoToStep(DpSolveStep::Ranges);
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

// ---- Recording the optimal solutions ----
void RecordingKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
  int k = StageIndex(appState.procSubStep);
  int cs = m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions : m.currentSolution);
  m.solutions[k][cs] = ClampInt(ParseInt(editField.text), 0, MaxStateValue);
  MarkDirty(18, I16(cs + 18));
  const bool forward = key == TabKey || key == EnterKey || key == RightKey;
  if (const std::string wrong = forward && coachOn ? SolutionStageRule(m, k, cs) : std::string(); !wrong.empty()) {
    // The summary stands on rows 18..22, under the message.
    MarkDirty(16, 22);
    RefuseStep(wrong);
    return;
  }
  if (forward) {
    if (k + 1 > m.stageCount) {
      GoToStep(m.solutionCount >= MaxStoredSolutions ? DpSolveStep::Finished : DpSolveStep::AnotherSolution);
    } else {
      appState.procSubStep = I16(k + 1);
    }
    MarkDirty(16, I16(cs + 18));
  } else if (IsBackKey(key)) {
    if (k > 1) {
      appState.procSubStep = I16(k - 1);
    } else if (cs == 1) {
      m.stage = 1;
      GoToStep(DpSolveStep::ChooseEntry);
      appState.procSubStep = 1;
      ClearRows(1, 22);
      MarkDirty(1, 22);
    } else {
      // The row being entered is given up.
      --m.solutionCount;
      --m.currentSolution;
      ClearRows(m.currentSolution + 19, m.currentSolution + 19);
      MarkDirty(16, 18);  // the table's rule gets shorter with it
      GoToStep(DpSolveStep::AnotherSolution);
    }
  }
}

void AnotherSolutionKey(KeyEvent key) {
  DpModel& m = dpWork.dpModel;
  const std::string& text = editField.text;
  bool yes = !text.empty() && (text[0] == YesKey || text[0] == YesKey - 'A' + 'a');
  if (const std::string wrong = IsForwardKey(key) && coachOn ? AnotherSolutionRule(m, yes) : std::string();
      !wrong.empty()) {
    MarkDirty(16, 22);
    RefuseStep(wrong);
    return;
  }
  if (IsForwardKey(key) && yes && m.solutionCount < MaxStoredSolutions) {
    ++m.solutionCount;
    m.currentSolution = m.solutionCount;
    GoToStep(DpSolveStep::RecordSolution);
    appState.procSubStep = 1;
    MarkDirty(16, 23);
  } else if (IsBackKey(key)) {
    GoToStep(DpSolveStep::RecordSolution);
    appState.procSubStep = m.stageCount;
  } else {
    GoToStep(DpSolveStep::Finished);
  }
}

void FinishedKey(KeyEvent key) {
  if (!IsBackKey(key)) return;
  if (dpWork.dpModel.solutionCount >= MaxStoredSolutions) {
    GoToStep(DpSolveStep::RecordSolution);
    appState.procSubStep = dpWork.dpModel.stageCount;
  } else {
    GoToStep(DpSolveStep::AnotherSolution);
  }
}

}  // namespace

// ---- Keys ----

void DpSolveOnKey(KeyEvent key) {
  EndField();  // does nothing on the steps that have no field open
  switch (CurrentStep<DpSolveStep>()) {
    case DpSolveStep::LastStageStates:
      LastStageStatesKey(key);
      break;
    case DpSolveStep::LastStageValues:
      LastStageValuesKey(key);
      break;
    case DpSolveStep::Ranges:
      RangesKey(key);
      break;
    case DpSolveStep::NextStateTable:
      NextStateTableKey(key);
      break;
    case DpSolveStep::CalculateEntry:
      CalculatingKey(key);
      break;
    case DpSolveStep::ChooseEntry:
      ChoosingKey(key);
      break;
    case DpSolveStep::RecordSolution:
      RecordingKey(key);
      break;
    case DpSolveStep::AnotherSolution:
      AnotherSolutionKey(key);
      break;
    case DpSolveStep::Finished:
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
  const DpModel& m = dpWork.dpModel;
  TablePosition p = CurrentPosition();
  int16_t sub = appState.procSubStep;
  switch (CurrentStep<DpSolveStep>()) {
    case DpSolveStep::LastStageStates:
      if (sub == 1)
        BeginField(16, 5, 2, FormatInt(m.stateFrom[p.n], 2), 0);
      else
        BeginField(22, 5, 2, FormatInt(m.stateTo[p.n], 2), 0);
      break;
    case DpSolveStep::LastStageValues:
      if (p.j == 1)
        BeginField(16, I16(p.r + 10), 5, FormatReal(m.bestValue[p.n][p.sr], 5), 0);
      else
        BeginField(27, I16(p.r + 10), 5, FormatInt(m.bestDecisions[p.n][p.sr][1], 2), 0);
      break;
    case DpSolveStep::Ranges:
      if (sub == 1)
        BeginField(45, 3, 2, FormatInt(m.stateFrom[p.n], 2), 0);
      else if (sub == 2)
        BeginField(51, 3, 2, FormatInt(m.stateTo[p.n], 2), 0);
      else if (sub == 3)
        BeginField(14, 6, 2, FormatInt(m.decisionFrom[p.n], 2), 0);
      else
        BeginField(20, 6, 2, FormatInt(m.decisionTo[p.n], 2), 0);
      break;
    case DpSolveStep::NextStateTable: {
      int16_t v = m.nextState[p.n][p.sr][p.xj];
      BeginField(I16(4 * p.j + 3), I16(p.r + 5), 2, v == -1 ? std::string("i") : FormatInt(v, 2), 0);
      break;
    }
    case DpSolveStep::CalculateEntry:
      if (sub == 1)
        BeginField(58, 22, 5, FormatReal(m.contribution[p.n][ValueIndex(m.decision)], 5), 0);
      else
        BeginField(66, 22, 5, FormatReal(m.typedBest[StageIndex(p.n + 1)][NextStateIndex()], 5), 0);
      break;
    case DpSolveStep::RecordSolution: {
      int k = StageIndex(sub);
      int cs = m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions : m.currentSolution);
      BeginField(I16(8 * k + 8), I16(cs + 18), 2, FormatInt(m.solutions[k][cs], 2), 0);
      break;
    }
    case DpSolveStep::AnotherSolution:
      BeginField(42, 16, 1, "N", 0);
      break;
    default:
      break;
  }
}

}  // namespace

// ---- The coach's hint ----

std::string DpSolveHint() {
  const DpModel& m = dpWork.dpModel;
  switch (CurrentStep<DpSolveStep>()) {
    case DpSolveStep::LastStageStates: return NothingToJudgeHint("the last stage's feasible states are the model's.");
    case DpSolveStep::LastStageValues: return NothingToJudgeHint("f* and X* of the last stage come from the model's last-stage values.");
    case DpSolveStep::Ranges: return NothingToJudgeHint("the feasible states and decisions of a stage are the model's.");
    case DpSolveStep::NextStateTable: return NothingToJudgeHint("the next states are the model's.");
    case DpSolveStep::CalculateEntry:
      return appState.procSubStep == 1 ? NothingToJudgeHint("p is the model's contribution of the decision.")
                                       : EntryHint(m);
    case DpSolveStep::ChooseEntry: {
      const std::string next = TableCompleteRule(m);
      if (!next.empty()) return "next: " + next;
      return m.stage <= 1 ? "every entry is calculated: press TAB to record the optimal solutions."
                          : "every entry is calculated: press TAB for the next stage.";
    }
    case DpSolveStep::RecordSolution: {
      const int cs = m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions : m.currentSolution);
      const std::string next = SolutionStageHint(m, appState.procSubStep, cs);
      return next.empty() ? "every optimal solution is recorded already." : next;
    }
    case DpSolveStep::AnotherSolution:
      return AnotherSolutionRule(m, true).empty() ? "answer Y: an optimal solution is not recorded yet."
                                                  : "answer N: every optimal solution is recorded.";
    default: return "every optimal solution is recorded: print the work (F1, Print).";
  }
}
