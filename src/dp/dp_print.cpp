// The printout of the tableau work (File / Print in procedure 2): the stage
// tables from the last stage down, then the recorded optimal solutions. Reads
// dpWork.dpModel; keeps the shared page count in appState.printLine.
#include <string>

#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "files/print.h"
#include "shell/app_state.h"
#include "toolkit/format.h"

namespace {

std::string I1(int v) { return FormatIntField(static_cast<int16_t>(v), 1, 0, 0); }
std::string I2(int v) { return FormatIntField(static_cast<int16_t>(v), 2, 0, 0); }
std::string R5(double v) { return FormatRealField(v, 5, 0, 0); }
std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}
void AddLines(int k) { appState.printLine = static_cast<int16_t>(appState.printLine + k); }

// Blank lines between blocks, counted. Those that would pass the page's end
// are left out: the form feed before the next block separates it anyway.
void PrintGap(int k) {
  for (int i = 0; i < k && appState.printLine + 1 <= PageLineLimit; ++i) {
    PrintLineEnd();
    AddLines(1);
  }
}

// Starts a new page unless the next k lines still fit on this one; the caller
// counts them as it prints them.
void KeepTogether(int k) {
  if (appState.printLine + k > PageLineLimit) {
    PrintFormFeed();
    PrintLineEnd();
    appState.printLine = 1;
  }
}

}  // namespace

void PrintDpStage(int n) {
  const DpModel& m = dpWork.dpModel;
  n = StageIndex(n);
  int rows = NonNegative(StateCount(m, n));
  int columns = NonNegative(DecisionCount(m, n));
  std::string sn = I1(n);
  if (n == m.stageCount) {
    PrintPageBlock(static_cast<int16_t>(rows + 2));
    PrintLine(" S" + sn + "  |  f" + sn + "*(S" + sn + ")  |  X" + sn + "*");
    PrintLine("_____|___________|_____");
    for (int r = 1; r <= rows; ++r) {
      int s = ValueIndex(m.stateFrom[n] + r - 1);
      PrintLine("  " + I2(s) + " |    " + R5(m.bestValue[n][s]) + "  |  " +
                FormatIntField(m.bestDecisions[n][s][1], 2, 0, 0));
    }
    return;
  }
  // The heading is centred over the decision columns, six characters each.
  int g = (6 * columns - 10) / 2;
  std::string gap = g > 0 ? std::string(static_cast<size_t>(g), ' ') : std::string();
  PrintPageBlock(static_cast<int16_t>(rows + 4));
  PrintLine(" \\ X" + sn + "|" + gap + "f" + sn + "(S" + sn + ", X" + sn + ")" + gap + "|         |");
  PrintLine("  \\  |" + std::string(static_cast<size_t>(6 * columns), ' ') + "|         |");
  std::string line = " S" + sn + "\\ |";
  for (int j = 1; j <= columns; ++j) line += " " + I1(m.decisionFrom[n] + j - 1) + "    ";
  PrintLine(line + "| f" + sn + "*(S" + sn + ") | X" + sn + "*");
  PrintLine("_____|" + Repeat("______", columns) + "|_________|_____");
  for (int r = 1; r <= rows; ++r) {
    int s = ValueIndex(m.stateFrom[n] + r - 1);
    line = "  " + I2(s) + " |";
    for (int j = 1; j <= columns; ++j) {
      int x = ValueIndex(m.decisionFrom[n] + j - 1);
      line += m.entryFeasible[n][s][x] ? " " + R5(m.entryValue[n][s][x]) : std::string(" ---  ");
    }
    line += "|  " + (RowComplete(m, n, s) ? R5(m.bestValue[n][s]) : std::string(5, ' ')) + "  | ";
    PrintLine(line + OptimalDecisionText(m, n, s));
  }
}

void PrintDpSolutions() {
  const DpModel& m = dpWork.dpModel;
  int count = m.solutionCount < 0 ? 0 : (m.solutionCount > MaxStoredSolutions ? MaxStoredSolutions : m.solutionCount);
  int stages = m.stageCount < 0 ? 0 : (m.stageCount > MaxStages ? MaxStages : m.stageCount);
  PrintPageBlock(static_cast<int16_t>(count + 3));
  PrintLine("Optimal  |");
  std::string line = "solution |";
  for (int i = 1; i <= stages; ++i) line += "   X" + I1(i) + "*";
  PrintLine(line);
  PrintLine("_________|" + Repeat("______", stages));
  for (int k = 1; k <= count; ++k) {
    line = "    " + I1(k) + "    |";
    for (int i = 1; i <= stages; ++i) line += "    " + FormatIntField(m.solutions[i][k], 2, 0, 0);
    PrintLine(line);
  }
}

void PrintDpWork() {
  const DpModel& m = dpWork.dpModel;
  // Every line printed is counted, so that no page passes PageLineLimit.
  appState.printLine = 4;
  PrintLine("Interactive Deterministic Dynamic Programming Algorithm Solution");
  PrintBlankLines(2);
  PrintLine("Number of Stages = " + I1(m.stageCount));
  PrintBlankLines(2);
  PrintLine("Calculations:");
  AddLines(4);
  int stages = m.stageCount < 0 ? 0 : (m.stageCount > MaxStages ? MaxStages : m.stageCount);
  for (int n = stages; n >= 1; --n) {
    PrintGap(3);
    PrintDpStage(n);
  }
  // The heading stays on the page of the table it names.
  int count = m.solutionCount < 0 ? 0 : (m.solutionCount > MaxStoredSolutions ? MaxStoredSolutions : m.solutionCount);
  PrintGap(4);
  KeepTogether(3 + count + 3);
  PrintLine("Optimal solution(s):");
  PrintBlankLines(2);
  AddLines(3);
  PrintDpSolutions();
  PrintFormFeed();
  PrintLineEnd();
  appState.printLine = 1;
}
