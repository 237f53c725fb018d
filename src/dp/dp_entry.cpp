// Procedure 1 of area 4: entry of the dynamic-programming model (number of
// stages, the next-state rule, the recursion and the objective). Ends by
// switching the shell to the tableau (procedure 2) at the last stage.
#include <string>

#include "dp/dp_draw.h"
#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {
void OpenEntryField();
// Row of the constant being entered in the constants step: a in 7, b in 9, c(i) in 2i + 9.
int16_t ConstantRow(int16_t subStep) { return static_cast<int16_t>(2 * subStep + 5); }
// The constant that field subStep of the constants step holds: a, b, then c(1)..c(N-1).
int16_t ConstantOfField(const DpModel& m, int16_t subStep) {
  if (subStep == 1) return m.coefA;
  if (subStep == 2) return m.coefB;
  return m.coefC[StageIndex(subStep - 2)];
}
}  // namespace

// ---- Start ----

void StartDpProcedure() {
  ClearScreen();
  DrawText("Interactive Deterministic Dynamic Programming Algorithm", 1, 1, 55);
  Underline(1, 1, 55);
  if (ShowIntroQuestion(3)) {
    ShowProcedureIntro(1, "Dynamic Programming Algorithm", "5 stages, 7 states and 7 decisions a stage:",
                       "states and decisions are whole numbers 0 to 7, as in the exercises of Meridan");
  }
  ResetDpModel(dpWork.dpModel);
  dpWork.dpStarted = 1;
  GoToStep(DpEntryStep::StageCount);
  appState.procSubStep = 1;
  appState.procedure = 1;
  BeginField(31, 1, 1, FormatInt(dpWork.dpModel.stageCount, 1), 0);
  MarkDirty(1, 25);
}

// ---- Keys ----

void DpEntryOnKey(KeyEvent key) {
  EndField();  // does nothing on the steps that have no field open
  DpModel& m = dpWork.dpModel;
  switch (CurrentStep<DpEntryStep>()) {
    case DpEntryStep::StageCount:
      // Down leaves the field like the other keys that go on, and takes the
      // number with it; the keys that would go back (there is nothing before
      // this screen) reopen the field on the number the work holds.
      if (IsForwardKey(key)) {
        m.stageCount = ClampInt(ParseInt(editField.text), 2, MaxStages);
        MarkDirty(2, 23);
        GoToStep(DpEntryStep::NextStateRule);
      }
      break;

    case DpEntryStep::NextStateRule:
      if (IsBackKey(key)) {
        ClearRows(3, 22);
        MarkDirty(1, 22);
        GoToStep(DpEntryStep::StageCount);
      } else if (TypedChar(key) == '1') {
        m.transitionByTable = false;
        ClearRows(1, 22);
        MarkDirty(1, 22);
        GoToStep(DpEntryStep::Constants);
        appState.procSubStep = 1;
      } else if (TypedChar(key) == '2') {
        m.transitionByTable = true;
        ClearRows(1, 22);
        MarkDirty(1, 22);
        GoToStep(DpEntryStep::Relationship);
      }
      break;

    case DpEntryStep::Constants: {  // a, b, c(1)..c(N-1)
      int16_t sub = appState.procSubStep;
      int16_t value = FieldInt(ConstantOfField(m, sub));
      if (sub == 1)
        m.coefA = value;
      else if (sub == 2)
        m.coefB = value;
      else if (sub >= 3 && sub <= m.stageCount + 1)
        m.coefC[StageIndex(sub - 2)] = value;
      MarkDirty(ConstantRow(sub), ConstantRow(sub));
      if (IsForwardKey(key)) {
        appState.procSubStep = static_cast<int16_t>(sub + 1);
        if (appState.procSubStep > m.stageCount + 1) {
          ClearRows(1, 22);
          MarkDirty(1, 22);
          GoToStep(DpEntryStep::Relationship);
          appState.procSubStep = 1;
        }
      } else if (IsBackKey(key)) {
        appState.procSubStep = static_cast<int16_t>(sub - 1);
        if (appState.procSubStep < 1) {
          ClearRows(1, 22);
          MarkDirty(1, 22);
          GoToStep(DpEntryStep::NextStateRule);
          appState.procSubStep = 1;
        }
      }
      break;
    }

    case DpEntryStep::Relationship:
      if (IsBackKey(key)) {
        MarkDirty(1, 22);
        ClearRows(1, 22);
        appState.procSubStep = 1;
        GoToStep(m.transitionByTable ? DpEntryStep::NextStateRule : DpEntryStep::Constants);
      } else if (TypedChar(key) == '1' || TypedChar(key) == '2') {
        m.multiplicative = TypedChar(key) == '2';
        ClearRows(15, 22);
        MarkDirty(16, 22);
        GoToStep(DpEntryStep::Objective);
      }
      break;

    case DpEntryStep::Objective:  // only ESC goes back from here
      if (TypedChar(key) == '1' || TypedChar(key) == '2') {
        m.minimize = TypedChar(key) == '2';
        ClearRows(1, 22);
        MarkDirty(1, 22);
        // The tableau begins at the last stage with its first feasible state.
        GoToStep(DpSolveStep::LastStageStates);
        appState.procSubStep = 1;
        m.stage = m.stageCount;
        appState.procedure = 2;
        BeginField(16, 5, 2, FormatInt(m.stateFrom[StageIndex(m.stage)], 2), 0);
        // Row 25 too, so the bar names the new procedure.
        MarkDirty(1, 25);
        return;
      }
      if (key == EscKey) {
        MarkDirty(15, 22);
        ClearRows(15, 22);
        GoToStep(DpEntryStep::Relationship);
      }
      break;

  }
  OpenEntryField();
}

// ---- Pointer ----

// Only the constants form has fields to move among: the number of stages is
// a form of one field, and past either end of the constants the arrows go to
// the question screens, which a click never does.
bool DpEntryPointerForm(EntryForm& form) {
  if (!AtStep(DpEntryStep::Constants)) return false;
  const int16_t last = static_cast<int16_t>(dpWork.dpModel.stageCount + 1);
  int16_t previous = NoSlot;
  for (int16_t sub = 1; sub <= last; ++sub) {
    int16_t slot = form.Add(FormSlot{StepNumber(DpEntryStep::Constants), sub, 12, ConstantRow(sub), 5});
    form.Link(previous, slot);
    if (sub == appState.procSubStep) form.current = slot;
    previous = slot;
  }
  return form.current != NoSlot;
}

// ---- Screens ----

namespace {

void OpenEntryField() {
  const DpModel& m = dpWork.dpModel;
  if (AtStep(DpEntryStep::StageCount)) {
    BeginField(31, 1, 1, FormatInt(m.stageCount, 1), 0);
  } else if (AtStep(DpEntryStep::Constants)) {
    int16_t sub = appState.procSubStep;
    BeginField(12, ConstantRow(sub), 5, FormatInt(ConstantOfField(m, sub), 5), 0);
  }
}

void DrawStageCountLine() {
  DrawText("Specify the number of stages:", 1, 1, 29);
  DrawInt(dpWork.dpModel.stageCount, 31, 1, 1, 0, 0);
}

// The labelled stage figure of rows 8..11: the two stages, their states and
// the decision on the arrow between them.
void DrawLabelledFigure() {
  DrawText("Stage", 17, 8, 5);
  DrawText("Stage", 42, 8, 5);
  DrawText("n", 19, 9, 1);
  DrawText("n+1", 43, 9, 3);
  DrawText("State:   S", 10, 11, 10);
  DrawSubscriptText("n", 20, 11, 1);
  DrawText("S", 43, 11, 1);
  DrawSubscriptText("n+1", 44, 11, 3);
  DrawText("X", 32, 10, 1);
  DrawSubscriptText("n", 33, 10, 1);
  DrawStageFigure();
}

void DrawTransitionChoice() {
  DrawStageCountLine();
  DrawText("For any stage n except the last one, you now need to specify how to obtain the", 1, 3, 79);
  DrawText("new state S    at the next stage from the current state S  and decision X .", 1, 5, 76);
  DrawSubscriptText("n+1", 12, 5, 3);
  DrawSubscriptText("n", 58, 5, 1);
  DrawSubscriptText("n", 74, 5, 1);
  DrawLabelledFigure();
  DrawText("Choose one of the following alternatives for how to specify this by pressing", 1, 14, 77);
  DrawText("the corresponding number.", 1, 16, 25);
  DrawText("(1) S    = aS  + bX  + c , for specified constants, a, b, and c .", 5, 18, 66);
  DrawSubscriptText("n+1", 10, 18, 3);
  for (int16_t c : {18, 24, 29, 68}) DrawSubscriptText("n", c, 18, 1);
  DrawText("(2) I will specify the value of S    for each value of S  and X .", 5, 20, 66);
  DrawSubscriptText("n+1", 38, 20, 3);
  DrawSubscriptText("n", 61, 20, 1);
  DrawSubscriptText("n", 68, 20, 1);
}

void DrawConstants() {
  const DpModel& m = dpWork.dpModel;
  if (RowDirty(1)) {
    DrawText("Now specify these constants.", 1, 1, 28);
    DrawText("S    = aS  + bX  + c ,", 5, 3, 22);
    DrawSubscriptText("n+1", 6, 3, 3);
    for (int16_t c : {14, 20, 25}) DrawSubscriptText("n", c, 3, 1);
    DrawText("where", 1, 5, 5);
  }
  if (RowDirty(7)) {
    DrawText("a  =", 7, 7, 4);
    DrawInt(m.coefA, 12, 7, 5, 0, 0);
  }
  if (RowDirty(9)) {
    DrawText("b  =", 7, 9, 4);
    DrawInt(m.coefB, 12, 9, 5, 0, 0);
  }
  for (int i = 1; i <= m.stageCount - 1 && i < MaxStages; ++i) {
    int16_t row = static_cast<int16_t>(2 * i + 9);
    if (!RowDirty(row)) continue;
    DrawText("c  =", 7, row, 4);
    DrawSubscript(static_cast<int16_t>(i), 8, row, 1);
    DrawInt(m.coefC[i], 12, row, 5, 0, 0);
  }
}

// Upper block of the relationship and objective steps: the recursive
// relationship and its figure.
void DrawRecursionIntro() {
  DrawText("You next need to develop the recursive relationship between f   and f    .", 1, 2, 75);
  DrawSubscriptText("n", 62, 2, 1);
  DrawSuperscriptText("*", 63, 2, 1);
  DrawSuperscriptText("*", 70, 2, 1);
  DrawSubscriptText("n+1", 71, 2, 3);
  DrawText("Let p (X ) denote the contribution (measure of performance) of X  to the", 1, 4, 73);
  for (int16_t c : {6, 9, 65}) DrawSubscriptText("n", c, 4, 1);
  DrawText("objective function.", 1, 6, 19);
  DrawLabelledFigure();
  DrawText("Value: f (S , X )", 10, 13, 17);
  for (int16_t c : {18, 21, 25}) DrawSubscriptText("n", c, 13, 1);
  DrawText("p (X )", 30, 12, 6);
  DrawSubscriptText("n", 31, 12, 1);
  DrawSubscriptText("n", 34, 12, 1);
  DrawText("f    (S   )", 39, 13, 11);
  DrawSuperscriptText("*", 40, 13, 1);
  DrawSubscriptText("n+1", 41, 13, 3);
  DrawSubscriptText("n+1", 46, 13, 3);
}

void DrawRecursionChoice() {
  DrawText("Choose one of the following alternatives.", 1, 16, 41);
  DrawText("(1) Additive relationship:        f (S , X ) = p (X ) + f    (S   ).", 1, 18, 68);
  for (int16_t c : {36, 39, 43, 49, 52}) DrawSubscriptText("n", c, 18, 1);
  DrawSuperscriptText("*", 58, 18, 1);
  DrawSubscriptText("n+1", 59, 18, 3);
  DrawSubscriptText("n+1", 64, 18, 3);
  DrawText("(2) Multiplicative relationship:  f (S , X ) = p (X ) f    (S   ).", 1, 20, 66);
  for (int16_t c : {36, 39, 43, 49, 52}) DrawSubscriptText("n", c, 20, 1);
  DrawSuperscriptText("*", 56, 20, 1);
  DrawSubscriptText("n+1", 57, 20, 3);
  DrawSubscriptText("n+1", 62, 20, 3);
}

void DrawObjectiveLine(const std::string& text, int16_t row) {
  DrawText(text, 1, row, 43);
  DrawSubscriptText("n", 20, row, 1);
  DrawSuperscriptText("*", 21, row, 1);
  for (int16_t c : {24, 34, 37, 41}) DrawSubscriptText("n", c, row, 1);
  DrawText("X", 30, static_cast<int16_t>(row + 1), 1);
  DrawSubscriptText("n", 31, static_cast<int16_t>(row + 1), 1);
}

void DrawObjectiveChoice() {
  DrawText("Now choose one of the following alternatives.", 1, 16, 45);
  DrawObjectiveLine("(1) Maximization: f  (S ) = max f (S , X ).", 18);
  DrawObjectiveLine("(2) Minimization: f  (S ) = min f (S , X ).", 21);
}

}  // namespace

void DpEntryRedraw() {
  switch (CurrentStep<DpEntryStep>()) {
    case DpEntryStep::StageCount:
      if (appState.dirtyFromRow < 2) DrawStageCountLine();
      break;
    case DpEntryStep::NextStateRule:
      DrawTransitionChoice();
      break;
    case DpEntryStep::Constants:
      DrawConstants();
      break;
    case DpEntryStep::Relationship:
      if (RowDirty(1)) DrawRecursionIntro();
      DrawRecursionChoice();
      break;
    case DpEntryStep::Objective:
      if (RowDirty(1)) DrawRecursionIntro();
      DrawObjectiveChoice();
      break;
    default:
      break;
  }
}

// ---- The stage figure ----

// A stage's circle, radius 18, about its state's label. CGA's rows are no
// taller than their glyphs, so there it is an oval as flat as keeps it clear
// of the stage number above and as wide as keeps the label inside.
void DrawStageCircle(double col, double row) {
  if (smallScreen)
    Ellipse(CellX(col), CellY(row), 20, 10);
  else
    Circle(CellX(col), CellY(row), 18);
}

void DrawStageFigure() {
  SetColor(White);
  DrawStageCircle(20, 11.3);
  DrawStageCircle(45, 11.3);
  LineInCells(22.5, 10.5, 41.5, 10.5);
  LineInCells(41.5, 10.5, 40.5, 11);
  LineInCells(41.5, 10.5, 40.5, 10);
}
