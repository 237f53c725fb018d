// Procedure 2 of area 5, the interactive binary branch-and-bound: the student
// moves over the tree, fathoms, declares incumbents and picks branching
// variables; the root's choices are judged. The steps are BipSolveStep
// (ip_work.h).
#include <cmath>

#include "ip/branch_geometry.h"
#include "ip/branch_steps.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/geometry_screen.h"
#include "shell/coach.h"
#include "shell/intro.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

static void BipMoveKey(KeyEvent key);
static void BipVariableKey(KeyEvent key);
static int16_t BipVariableCount();
static bool RootIntegral();
// Cells from column 7 of row 2 an incumbent's values are erased over
// (to column 33, where the tree's area begins; a repaint of the tree erases
// what a longer one left beyond).
static constexpr int16_t IncumbentClearCells = 27;

// ---- Start ----

void StartBipSolve() {
  // A model whose relaxation cannot fit the tableau is refused before
  // anything of the student's work is replaced.
  BranchNode probe;
  if (!SubproblemFits(TreeKind::Binary, probe)) {
    ClearScreen();
    ShowMessageAndWait(TableauCapacityMessage);
    return;
  }
  EndField();
  ClearScreen();
  DrawText("Interactive Binary Integer Programming Algorithm", 1, 1, 48);
  Underline(1, 1, 48);
  if (ShowIntroQuestion(3))
    ShowProcedureIntro(2, "Branch and Bound Algorithm for BIP", "5 variables, and 5 levels of branching", "");
  ClearScreen();
  DrawText("Solving initial LP-relaxation...", 2, 10, 80);
  FreeMipTree();
  FreeBipTree();
  StartBipTree();
  appState.procedure = 2;
  ClearRows(10, 10);
  GoToStep(BipSolveStep::MoveToNode);
  MarkDirty(1, 23);
}

// ---- Keys ----

const char* BipSolveStepKeys() {
  if (!AtStep(BipSolveStep::MoveToNode)) return "";
  return TreeGeometryShown(TreeKind::Binary) ? TreeWalkKeysWithPicture : TreeWalkKeys;
}

void BipSolveOnKey(KeyEvent key) {
  EndField();
  if (!ipWork.bipTree.root || !ipWork.bipTree.current) return;
  const int16_t stepAtEntry = appState.procStep;
  switch (CurrentStep<BipSolveStep>()) {
    case BipSolveStep::MoveToNode:
      BipMoveKey(key);
      break;
    case BipSolveStep::BranchingVariable:
      BipVariableKey(key);
      break;
    default:
      // Solving the subproblems lasts only while they are solved.
      GoToStep(BipSolveStep::MoveToNode);
      break;
  }
  if (appState.procStep != stepAtEntry) {
    appState.dirtyFromRow = 1;
    if (appState.dirtyToRow < 22) appState.dirtyToRow = 22;
  }
  if (AtStep(BipSolveStep::BranchingVariable)) BeginField(59, 20, 1, FormatInt(ipWork.bipTree.current->branchVariable, 1), 0);
}

// ---- Moving over the tree ----

static void BipMoveKey(KeyEvent key) {
  BranchNode& node = *ipWork.bipTree.current;
  bool changed = false;
  switch (KeyCode(key)) {
    case KeyCode(UpKey):
      if (node.parent) ipWork.bipTree.current = node.parent;
      break;
    case KeyCode(LeftKey):
      if (node.downChild) ipWork.bipTree.current = node.downChild.get();
      break;
    case KeyCode(RightKey):
      if (node.upChild) ipWork.bipTree.current = node.upChild.get();
      break;
    case KeyEnter: {
      if (node.upChild || node.fathomed) break;
      const std::string wrong = coachOn ? BranchRequestRule(TreeKind::Binary, node) : std::string();
      if (!wrong.empty()) {
        RefuseStep(wrong);
        break;
      }
      if (!node.parent && RootIntegral()) {
        ShowSorry();
        break;
      }
      if (LevelCount(&node) <= BipMaxLevels) {
        GoToStep(BipSolveStep::BranchingVariable);
        MarkDirty(20, 22);
      } else {
        ShowBranchLimitMessage("You have already branched five levels (the maximum).");
        MarkDirty(18, 22);
      }
      break;
    }
    case FathomKey:
      ToggleFathom(TreeKind::Binary, RootIntegral(), changed);
      // With the coach row 20 says when the last node is fathomed.
      if (changed) MarkDirty(1, coachOn ? 22 : 17);
      break;
    case 'G':
    case 'g':
      ShowTreeGeometry(TreeKind::Binary);
      break;
    case IncumbentKey:
      DeclareIncumbent(TreeKind::Binary, RootIntegral(), changed);
      if (changed) MarkDirty(1, coachOn ? 22 : 17);
      break;
    case KeyEsc:
      if (UndoLastBranching(TreeKind::Binary)) {
        GoToStep(BipSolveStep::BranchingVariable);
        // The tree reaches row 14 (the "F" marks of the deepest level).
        ClearCellBlock(1, 1, 80, 14);
        ClearRows(20, 22);
        MarkDirty(1, 22);
      } else {
        MarkDirty(1, 17);
      }
      break;
    default:
      break;
  }
}

// ---- The branching variable ----

static void BipVariableKey(KeyEvent key) {
  BranchNode& node = *ipWork.bipTree.current;
  const int16_t j = ClampInt(ParseInt(editField.text), 1, BipVariableCount());
  node.branchVariable = j;
  MarkDirty(20, 22);
  switch (KeyCode(key)) {
    case KeyEnter:
    case KeyTab:
    case KeyCode(RightKey):
    case KeyCode(DownKey): {
      // At the root (with the coach at every node) only a fractional
      // variable is a sound choice: one that is already 0 or 1 would give a
      // child equal to the node itself.
      if (Judged(!node.parent) && IsIntegral(node, j)) {
        ShowSorry(WholeBranchVariableReason(j, node.solution[j]));
        break;
      }
      GoToStep(BipSolveStep::SolvingSubproblems);
      ClearRows(21, 22);
      DrawText("Solving new subproblems...", 1, 22, 30);
      if (!BranchCurrentNode(TreeKind::Binary)) ShowCapacityMessage();
      GoToStep(BipSolveStep::MoveToNode);
      MarkDirty(1, 22);
      break;
    }
    case KeyEsc:
    case KeyCode(LeftKey):
    case KeyCode(UpKey):
      GoToStep(BipSolveStep::MoveToNode);
      break;
    default:
      break;
  }
}

// ---- Redraw ----

void BipSolveRedraw() {
  if (!ipWork.bipTree.root || !ipWork.bipTree.current) return;
  const BranchNode& node = *ipWork.bipTree.current;
  const int16_t n = BipVariableCount();
  // A whole repaint draws the tree afresh (branching or undoing moves nodes),
  // on rows cleared of every edge, the incumbent's rows too: it is drawn
  // again next.
  if (appState.dirtyFromRow == 1) ClearTreeArea();
  if (RowDirty(2)) {
    if (ipWork.incumbentExists) {
      DrawText("Incumbent:", 1, 1, 20);
      DrawTextBold("X", 2, 2, 1);
      DrawText("= (", 4, 2, 3);
      if (IncumbentWhole(n)) {
        ClearCells(7, 2, IncumbentClearCells);
        for (int16_t j = 1; j <= n; ++j) {
          DrawInt(Nearest(ipWork.incumbentSolution[j]), static_cast<int16_t>(3 * j + 4), 2, 2, 0, 1);
          DrawText(",", static_cast<int16_t>(3 * j + 6), 2, 1);
        }
        DrawText(")", static_cast<int16_t>(3 * n + 6), 2, 1);
      } else {
        // A declared solution that is not binary: its values with the
        // digits that show it, as the mixed incumbent's.
        const std::string values = MixedIncumbentText(n);
        ClearCells(7, 2, MaxInt(IncumbentClearCells, static_cast<int16_t>(values.size())));
        DrawText(values, 7, 2, static_cast<int16_t>(values.size()));
      }
      DrawIncumbentValue();
    } else {
      // With five variables the ")" stands in column 21.
      ClearCellBlock(1, 1, MaxInt(20, static_cast<int16_t>(3 * n + 6)), 3);
      ClearCells(1, 2, static_cast<int16_t>(6 + IncumbentClearCells));
      ClearCells(1, 3, static_cast<int16_t>(5 + ShownValueLimit));
    }
  }
  DrawLpRelaxationLine(node);
  if (RowDirty(20)) {
    if (AtStep(BipSolveStep::BranchingVariable)) {
      ClearRows(20, 22);
      DrawText("Specify the branching variable by entering its subscript:", 1, 20, 57);
      DrawInt(node.branchVariable, 59, 20, 1, 0, 0);
    } else {
      // At the root without children there is nowhere to move. The row is
      // blanked rather than left alone: ESC from the variable prompt there
      // would otherwise keep showing that prompt.
      bool lonelyRoot = !node.parent && !node.upChild;
      if (coachOn && EveryLeafFathomed(ipWork.bipTree))
        DrawText(TreeEndText(TreeKind::Binary), 1, 20, 80);
      else
        DrawText(lonelyRoot ? "" : "Use the arrow keys to move to the node you would like to investigate.", 1, 20, 80);
      DrawText("Press \"f\" to fathom the current node.  Press \"i\" to declare its solution the", 1, 21, 80);
      DrawText("new incumbent.  Press ENTER to branch on the current node.", 1, 22, 80);
      if (TreeGeometryShown(TreeKind::Binary)) DrawGeometryKeyHint(TreeHintColumn, 22);
    }
  }
  DrawBipTree(appState.dirtyFromRow != 1);
}

// ---- Helpers ----

static int16_t BipVariableCount() { return ClampInt(ipWork.workingModel.variableCount, 1, MaxIpVariables); }

static bool RootIntegral() { return ipWork.bipTree.root && SolutionIntegral(*ipWork.bipTree.root, BipVariableCount()); }

// ---- The coach's hint ----

std::string BipSolveHint() {
  if (!ipWork.bipTree.current) return NothingToJudgeHint("there is no tree yet.");
  if (!AtStep(BipSolveStep::BranchingVariable)) return TreeStepHint(TreeKind::Binary);
  const BranchNode& node = *ipWork.bipTree.current;
  const int16_t j = FractionalVariable(TreeKind::Binary, node);
  if (j == 0) return "no variable is fractional here: press ESC, then declare (i) or fathom (f) the node.";
  return "branch on " + std::to_string(j) + ": X" + std::to_string(j) + " = " + FormatNotWhole(node.solution[j], 5, 12) +
         " is fractional (X" + std::to_string(j) + " = 0 to the left, 1 to the right).";
}
