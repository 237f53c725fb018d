// Procedure 8 of the nonlinear area: a quadratic program solved by the
// modified simplex method, carried out with the student. Its steps
// (ModifiedSimplexStep, qp_method.h): the Karush-Kuhn-Tucker conditions as a
// linear system; the student chooses the entering basic variable of the
// current phase-1 tableau, then the leaving one, after which the computer
// pivots; the end of phase 1: the optimal solution or the finding that there
// is none. Choices are judged by the best reduced cost and the ratio test in
// the first iteration only; the restricted-entry rule holds in every one.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/nlp_geometry.h"
#include "nlp/qp_method.h"
#include "nlp/qp_screens.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/geometry_screen.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/tableau_view.h"

static constexpr int16_t SystemStep = StepNumber(ModifiedSimplexStep::System);
static constexpr int16_t EnteringStep = StepNumber(ModifiedSimplexStep::EnteringVariable);
static constexpr int16_t LeavingStep = StepNumber(ModifiedSimplexStep::LeavingVariable);
static constexpr int16_t ResultStep = StepNumber(ModifiedSimplexStep::Result);
static constexpr int16_t ChoiceFieldColumn = 66;
static constexpr int16_t ChoiceFieldWidth = 4;

// One help page for each step, numbered as the step.
int16_t ModifiedSimplexHelpPage(int16_t step, int16_t) {
  return step >= SystemStep && step <= ResultStep ? step : 0;
}

static void OpenQpField();
static std::string RatioRule(const QpTableau& t, const QpLayout& layout, int16_t column, int16_t row);
static void ShowIntroPage();

// ---- Start ----

void StartModifiedSimplex() {
  QpModel model;
  std::string change;
  const std::string problem = TakeQpModel(model, change);
  if (!problem.empty()) {
    // The procedure does not start: the student goes back to where he was,
    // with the edit field as it was.
    ClearScreen();
    DrawText(change, 10, 11, 70, 0);
    ShowMessageAndWait(problem);
    return;
  }
  if (editField.active) EndField();
  ClearScreen();
  appState.procedure = 8;
  DrawText("Interactive Modified Simplex Method", 1, 1, 35);
  Underline(1, 1, 35);
  if (ShowIntroQuestion(3)) {
    ShowProcedureIntro(8, "Modified Simplex Method for QP", "six functional constraints and ten variables",
                       "in the linear system (the x and u variables together)");
    ClearRows(2, 22);
    ShowIntroPage();
  }
  // The other procedures' work stays: only this procedure's starts afresh.
  ResetQpWork();
  nlpWork.qpModel = model;
  nlpWork.qpModelReady = true;
  appState.procStep = SystemStep;
  appState.procSubStep = 1;
  ClearScreen();
  MarkDirty(1, 25);
}

// A page of what the method does, after the introduction.
static void ShowIntroPage() {
  DrawText("For Max f(X) = cX - 1/2 X'QX subject to AX <= b and X >= 0, with f concave", 5, 3, 76);
  DrawText("(Q positive semidefinite), X is optimal exactly when some U, Y and V satisfy", 1, 4, 80);
  DrawText("the Karush-Kuhn-Tucker conditions", 1, 5, 80);
  DrawText("QX + A'U - Y = c',   AX + V = b,   X, U, Y, V >= 0,", 9, 7, 72);
  DrawQpIndexedText("X_jY_j = 0 for every j   and   U_iV_i = 0 for every i.", 9, 8);
  DrawText("They are linear except for the complementarity conditions of the second line.", 1, 10, 80);
  DrawQpIndexedText("An artificial variable Z_j is added to each row j of QX + A'U - Y = c' with", 5, 11);
  DrawQpIndexedText("c_j > 0; a row with c_j <= 0 is multiplied by -1 and starts with Y_j basic, and", 1, 12);
  DrawQpIndexedText("V_i starts basic in row i of AX + V = b.  Phase 1 of the simplex method then", 1, 13);
  DrawQpIndexedText("minimizes W = sum of the Z_j with one rule added (restricted entry): a variable", 1, 14);
  DrawText("may not enter the basis while its complementary variable (X and Y, U and V", 1, 15, 80);
  DrawText("of the same index) is basic and stays basic.  When W reaches 0, the basic", 1, 16, 80);
  DrawText("solution satisfies every condition, and its X is the optimal solution.", 1, 17, 80);
  DrawText("For Min the method maximizes -f, so f must be convex.", 5, 18, 76);
  DrawText("You choose each entering and leaving basic variable; the computer pivots.", 5, 19, 76);
  WaitForBegin(21);
}

// ---- Keys ----

static bool FirstIteration() { return nlpWork.qpTableaus.size() == 1; }

// A refusal stands where the "Sorry" message does, for as long.
static void ShowQpRefusal(const std::string& text) {
  ClearRows(20, 22);
  DrawText(text, 1, 22, 80, 0);
  MarkDirty(20, 22);
  Delay(SorryDelay);
  ClearRows(20, 22);
  // The refusal has wiped the prompt. ModifiedSimplexRedraw paints rows 20 to 22 again when this
  // flag is false, even if the dirty rows end higher up.
  appState.screenDrawn = false;
}

// "X1", "u2", " Z1 " or a number (a column or row number): the column or the
// number, 0 when the text is neither.
static int16_t ParseVariable(const QpLayout& layout, const std::string& text, int16_t& number) {
  // Blanks are dropped and letters raised, so " z1 " and "Z1" are read alike.
  std::string s;
  for (char ch : text)
    if (ch != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  number = 0;
  // At most three characters remain, so the conversions below see no more than 999 and cannot
  // overflow int16_t.
  if (s.empty() || s.size() > 3) return 0;
  auto digits = [](const std::string& d) {
    if (d.empty()) return false;
    for (char ch : d)
      if (ch < '0' || ch > '9') return false;
    return true;
  };
  // A plain number returns 0 and is handed back through number, because only the caller knows
  // whether it means a column or a row. "12" gives number = 12; "0" gives 0, which both callers
  // reject.
  if (digits(s)) {
    number = static_cast<int16_t>(std::stoi(s));
    return 0;
  }
  // The position of the letter counts from 0 and kinds count from 1, hence the added 1. A letter
  // without digits, such as "X", is refused, since an empty string does not count as digits.
  const size_t kind = std::string(QpKindLetters).find(s[0]);
  if (kind == std::string::npos || !digits(s.substr(1))) return 0;
  return QpColumnOf(layout, static_cast<int16_t>(kind + 1), static_cast<int16_t>(std::stoi(s.substr(1))));
}

static void Scroll(const QpLayout& layout, int16_t by) {
  const TableauView view =
      QpTableauViewOf(nlpWork.qpModel, layout, nlpWork.qpTableaus.empty() ? nullptr : &nlpWork.qpTableaus.back(),
                      appState.procStep == SystemStep);
  nlpWork.qpFirstShownColumn = ClampTableauFirstColumn(view, static_cast<int16_t>(nlpWork.qpFirstShownColumn + by));
  MarkDirty(1, 22);
}

// Keeps a column on the screen once it has been chosen.
static void ShowColumn(int16_t column) {
  if (column < nlpWork.qpFirstShownColumn) nlpWork.qpFirstShownColumn = column;
  if (column >= nlpWork.qpFirstShownColumn + TableauShownColumns)
    nlpWork.qpFirstShownColumn = static_cast<int16_t>(column - TableauShownColumns + 1);
}

static void AfterPivot(const QpLayout& layout) {
  const QpOutcome outcome = QpPhaseOutcome(nlpWork.qpTableaus.back(), layout, nlpWork.qpModel);
  appState.procStep = (outcome == QpOutcome::Optimal || outcome == QpOutcome::NoSolution) ? ResultStep : EnteringStep;
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 22);
}

// ESC on a tableau: the last pivot is taken back; from the first tableau the
// system is shown again.
static void UndoIteration() {
  if (nlpWork.qpTableaus.size() > 1) {
    nlpWork.qpTableaus.pop_back();
    nlpWork.qpTableaus.back().entering = 0;
    nlpWork.qpTableaus.back().leavingRow = 0;
    appState.procStep = EnteringStep;
  } else {
    nlpWork.qpTableaus.clear();
    appState.procStep = SystemStep;
  }
  appState.procSubStep = 1;
  ClearRows(1, 22);
  MarkDirty(1, 22);
}

static void ChooseEntering(const QpLayout& layout, const std::string& text) {
  const QpTableau& t = nlpWork.qpTableaus.back();
  // A run keeps no more tableaus than a model file holds, so that what is
  // saved can always be opened again (and the memory of a run stays bounded).
  if (nlpWork.qpTableaus.size() >= QpMaxStoredTableaus) {
    ShowQpRefusal("This run holds " + std::to_string(QpMaxStoredTableaus) +
                  " tableaus, the most it keeps: ESC takes back the last one.");
    return;
  }
  int16_t number = 0;
  int16_t column = ParseVariable(layout, text, number);
  if (column == 0 && number >= 1 && number <= layout.columnCount) column = number;
  if (column == 0) {
    ShowQpRefusal("Type a variable of the tableau (such as X1, U1, Y1, V1) or its column number.");
    return;
  }
  const std::string name = QpColumnName(layout, column);
  const QpEntry entry = QpEntryCheck(t, layout, column);
  switch (entry) {
    case QpEntry::Basic: ShowQpRefusal(name + " is basic already: the entering variable must be nonbasic."); return;
    case QpEntry::Artificial:
      ShowQpRefusal("An artificial variable that has left the basis does not enter it again.");
      return;
    case QpEntry::PartnerStaysBasic: {
      const std::string partner = QpColumnName(layout, QpPartner(layout, column));
      ShowQpRefusal(name + " may not enter: its complementary variable " + partner + " is basic and stays basic.");
      return;
    }
    default: break;
  }
  // Where reduced costs are judged, a variable that would not lower W is
  // refused for that reason first: a column with no positive entry always
  // has one (W cannot fall without limit), and "nothing limits it" would
  // name the wrong fault. At a stall no choice lowers W, so none is judged.
  // With the coach every iteration is judged, and any variable that lowers W
  // is right; at a stall (no reduced cost negative) one of reduced cost 0
  // must enter, never one that would raise W.
  const QpOutcome outcome = QpPhaseOutcome(t, layout, nlpWork.qpModel);
  const bool costsJudged = Judged(FirstIteration()) && outcome == QpOutcome::Continue;
  const Rational reducedCost = QpReducedCost(t, layout, column);
  if ((costsJudged && !(reducedCost < 0)) || (coachOn && outcome == QpOutcome::Stalled && reducedCost > 0)) {
    ShowQpRefusal(QpReducedCostReason(name, reducedCost));
    return;
  }
  if (entry == QpEntry::NoLimit) {
    ShowQpRefusal("No entry of " + name + " is positive, so nothing limits it: choose another variable.");
    return;
  }
  if (costsJudged && !coachOn) {
    Rational best;
    int16_t bestColumn;
    QpBestEntering(t, layout, best, bestColumn);
    if (reducedCost > best) {
      ShowSorry();
      return;
    }
  }
  appState.procStep = LeavingStep;
  appState.procSubStep = column;
  ShowColumn(column);
  MarkDirty(1, 22);
}

static void ChooseLeaving(const QpLayout& layout, const std::string& text) {
  const QpTableau& t = nlpWork.qpTableaus.back();
  const int16_t column = appState.procSubStep;
  int16_t number = 0;
  const int16_t named = ParseVariable(layout, text, number);
  int16_t row = named > 0 ? QpBasicRow(t, layout, named) : 0;
  if (named == 0 && number >= 1 && number <= layout.rowCount) row = number;
  if (row == 0) {
    ShowQpRefusal("Type a basic variable of the tableau (such as V1) or its row number.");
    return;
  }
  const std::string entering = QpColumnName(layout, column);
  const std::string leaving = QpColumnName(layout, t.basis[row]);
  const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
  if (partnerRow > 0 && row != partnerRow) {
    ShowQpRefusal(QpColumnName(layout, t.basis[partnerRow]) + " must leave: " + entering +
                  " enters only in place of its complementary variable.");
    return;
  }
  if (!(t.exactEntry[row][column] > 0)) {
    ShowQpRefusal("The entry of " + entering + " in the row of " + leaving + " is not positive: " + leaving +
                  " cannot leave.");
    return;
  }
  if (Judged(FirstIteration())) {
    bool minimal = false;
    for (int16_t r : QpRatioRows(t, layout, column)) minimal = minimal || r == row;
    if (!minimal) {
      RefuseStep(RatioRule(t, layout, column, row));
      return;
    }
  }
  nlpWork.qpTableaus.back().entering = column;
  nlpWork.qpTableaus.back().leavingRow = row;
  nlpWork.qpTableaus.push_back(QpPivot(nlpWork.qpTableaus.back(), layout, column, row));
  AfterPivot(layout);
}

void ModifiedSimplexOnKey(KeyEvent key) {
  if (!nlpWork.qpModelReady) return;
  if (editField.active) EndField();
  const std::string text = editField.text;
  const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
  int16_t& step = appState.procStep;

  switch (step) {
    case SystemStep:
      if (key == LeftKey || key == RightKey) {
        Scroll(layout, key == LeftKey ? -1 : 1);
      } else if (!key.keyExtended && IsGeometryKey(key.keyChar)) {
        ShowQpGeometry(false);
      } else if (key == EnterKey || key == TabKey || key == DownKey) {
        nlpWork.qpTableaus.clear();
        nlpWork.qpTableaus.push_back(QpFirstTableau(nlpWork.qpModel, layout));
        nlpWork.qpFirstShownColumn = 1;
        AfterPivot(layout);
      }
      break;
    case EnteringStep:
      if (nlpWork.qpTableaus.empty()) break;
      if (key == LeftKey || key == RightKey) {
        Scroll(layout, key == LeftKey ? -1 : 1);
      } else if (key == EscKey) {
        UndoIteration();
      } else if (key == EnterKey || key == TabKey) {
        ChooseEntering(layout, text);
      }
      break;
    case LeavingStep:
      if (nlpWork.qpTableaus.empty()) break;
      if (key == LeftKey || key == RightKey) {
        Scroll(layout, key == LeftKey ? -1 : 1);
      } else if (key == EscKey) {
        step = EnteringStep;
        appState.procSubStep = 1;
        MarkDirty(1, 22);
      } else if (key == EnterKey || key == TabKey) {
        ChooseLeaving(layout, text);
      }
      break;
    case ResultStep:
      if (nlpWork.qpTableaus.empty()) break;
      if (key == LeftKey || key == RightKey) {
        Scroll(layout, key == LeftKey ? -1 : 1);
      } else if (key == EscKey || key == UpKey) {
        UndoIteration();
      } else if (!key.keyExtended && IsGeometryKey(key.keyChar)) {
        ShowQpGeometry(true);
      }
      break;
    default: break;
  }
  OpenQpField();
}

// ---- The coach ----

static std::string Ratio(const QpTableau& t, int16_t row, int16_t column) {
  std::string s = FormatNotWhole(HonestDouble(t.exactValue[row] / t.exactEntry[row][column]), 8, 12);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Why a leaving row fails the minimum ratio test.
static std::string RatioRule(const QpTableau& t, const QpLayout& layout, int16_t column, int16_t row) {
  const std::vector<int16_t> rows = QpRatioRows(t, layout, column);
  if (rows.empty()) return std::string();
  return "The ratio test: " + QpColumnName(layout, t.basis[rows.front()]) + " has the smallest value/entry, " +
         Ratio(t, rows.front(), column) + ", while " + QpColumnName(layout, t.basis[row]) + "'s is " +
         Ratio(t, row, column) + ".";
}

std::string ModifiedSimplexHint() {
  if (!nlpWork.qpModelReady) return NothingToJudgeHint("there is no model for the method.");
  const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
  if (appState.procStep == SystemStep || nlpWork.qpTableaus.empty())
    return "press ENTER: phase 1 begins with the artificial variables in the basis.";
  const QpTableau& t = nlpWork.qpTableaus.back();
  const QpOutcome outcome = QpPhaseOutcome(t, layout, nlpWork.qpModel);
  if (appState.procStep == ResultStep)
    return outcome == QpOutcome::Optimal ? "W = 0: phase 1 has ended, and its X is the optimal solution."
                                         : "phase 1 has ended with W > 0: the conditions have no solution.";
  int16_t column = 0, row = 0;
  if (appState.procStep == LeavingStep) {
    column = appState.procSubStep;
    row = QpTextbookLeavingRow(t, layout, column);
    if (row == 0) return "press ESC: this entering variable has no leaving one the rules allow.";
    const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
    if (row == partnerRow)
      return QpColumnName(layout, t.basis[row]) + " leaves: it is the complementary variable of " +
             QpColumnName(layout, column) + ", which enters only in its place.";
    return QpColumnName(layout, t.basis[row]) + " leaves: its ratio value/entry, " + Ratio(t, row, column) +
           ", is the smallest of the rows with a positive entry.";
  }
  if (outcome == QpOutcome::Stalled) {
    if (QpStallPivot(t, layout, column, row))
      return QpColumnName(layout, column) + " enters (reduced cost 0; restricted entry allows it), then " +
             QpColumnName(layout, t.basis[row]) + " leaves: that way leads to W = 0.";
    return "no reduced cost is negative: try a variable of reduced cost 0 that restricted entry allows.";
  }
  Rational best;
  if (!QpBestEntering(t, layout, best, column)) return "no variable may enter to lower W.";
  std::string d = FormatNotWhole(NearestDouble(best), 8, 12);
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return QpColumnName(layout, column) + " enters: its reduced cost " + d +
         " is the most negative of those restricted entry allows (any negative one lowers W).";
}

// ---- Drawing ----

void ModifiedSimplexRedraw() {
  if (!nlpWork.qpModelReady) {
    // A work saved on the instructions screen of earlier versions.
    DrawText("The modified simplex method solves the model entered with procedure 5.", 1, 1, 80);
    DrawText("Choose it again under the Procedure menu (F3) to begin.", 1, 3, 80);
    return;
  }
  const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
  const int16_t step = appState.procStep;
  const bool tableauRows = appState.dirtyFromRow <= 19;
  const bool promptRows = appState.dirtyToRow >= 20 || !appState.screenDrawn;
  const QpTableau* t = nlpWork.qpTableaus.empty() ? nullptr : &nlpWork.qpTableaus.back();
  if (step == SystemStep || !t) {
    if (tableauRows) DrawQpSystemScreen(nlpWork.qpModel, layout, nlpWork.qpFirstShownColumn);
    if (promptRows) {
      ClearRows(20, 22);
      DrawText(layout.columnCount > 2 * layout.rowCount
                   ? "Press ENTER to add the artificial variables and begin phase 1."
                   : "Press ENTER to see the first tableau (no artificial variable is needed).",
               1, 20, 80);
      if (QpGeometryShown()) DrawGeometryKeyHint(1, 22);
    }
    return;
  }
  if (step == ResultStep) {
    if (tableauRows) DrawQpResultScreen(nlpWork.qpModel, layout, *t, nlpWork.qpFirstShownColumn);
    if (promptRows) {
      ClearRows(20, 22);
      DrawText("Press ESC to take back the last iteration, or F1 and Print to print the work.", 1, 21, 80);
      if (QpGeometryShown()) DrawGeometryKeyHint(1, 22);
    }
    return;
  }
  const int16_t entering = step == LeavingStep ? appState.procSubStep : 0;
  if (tableauRows)
    DrawQpTableauScreen(nlpWork.qpModel, layout, *t, static_cast<int16_t>(nlpWork.qpTableaus.size()), entering,
                        nlpWork.qpFirstShownColumn);
  if (promptRows) {
    ClearRows(20, 22);
    if (step == EnteringStep) {
      DrawText("Entering basic variable (a name such as X1, or a column number):", 1, 20, 64);
      DrawText("ESC takes back the last iteration.", 1, 22, 80);
    } else {
      DrawText("Entering basic variable: " + QpColumnName(layout, entering), 1, 20, 40);
      DrawText("Leaving basic variable (a name such as V1, or a row number):", 1, 21, 64);
      DrawText("ESC chooses another entering basic variable.", 1, 22, 80);
    }
  }
}

// A variable is named by its kind's letter and its number ("X1", "U2").
const char* ModifiedSimplexStepKeys() {
  static_assert(sizeof QpKindLetters == 6, "five kinds of variable");
  static constexpr char spaced[] = {QpKindLetters[0], ' ', QpKindLetters[1], ' ', QpKindLetters[2], ' ',
                                    QpKindLetters[3], ' ', QpKindLetters[4], '\0'};
  const bool naming = nlpWork.qpModelReady && (appState.procStep == EnteringStep || appState.procStep == LeavingStep);
  const bool picture = QpGeometryShown() && (appState.procStep == SystemStep || appState.procStep == ResultStep);
  return naming ? spaced : picture ? GeometryLetter : "";
}

// ---- Helpers ----

static void OpenQpField() {
  if (!nlpWork.qpModelReady) return;
  if (appState.procStep == EnteringStep)
    BeginField(ChoiceFieldColumn, 20, ChoiceFieldWidth, "", 0);
  else if (appState.procStep == LeavingStep)
    BeginField(ChoiceFieldColumn, 21, ChoiceFieldWidth, "", 0);
}
