// Procedure 4 of area 5, the interactive mixed branch-and-bound: the student
// moves over the tree, fathoms, declares incumbents and branches by typing
// the variable and the right-hand sides of x_j <= a and x_j >= b. The steps
// are MipSolveStep (ip_work.h).
#include <cmath>
#include <string>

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

// Turns key presses into a cycle of four steps: walk the tree, choose a variable, enter one
// child's bound, enter the other's, then branch and walk again. StartMipSolve has to run first,
// because it builds the tree in ipWork that the key, redraw and hint functions work on.
// MipSolveOnKey passes a key to the handler of the current step, which stores entries in the
// current BranchNode, marks rows dirty and clears appState.screenDrawn. MipSolveRedraw then paints
// from that state alone. An unbounded relaxation at the root freezes the cycle, leaving only a
// message and a hint.
static void MipMoveKey(KeyEvent key);
static void MipVariableKey(KeyEvent key);
static void MipLessKey(KeyEvent key);
static void MipGreaterKey(KeyEvent key);
static void DrawMipInstructions();
static int16_t MipVariableCount();
static int16_t RestrictedCount();
static std::string BoundRule(const BranchNode& node);
static bool RootIntegral();
static bool RootFrozen();
static int16_t IncumbentTextCells(int16_t n);

// ---- Start ----

void StartMipSolve() {
  // The capacity test runs on a throwaway default node before the procedure number, the step or
  // either tree is touched, so a refusal leaves the earlier work in place behind the message.
  BranchNode probe;
  if (!SubproblemFits(TreeKind::Mixed, probe)) {
    ClearScreen();
    ShowMessageAndWait(TableauCapacityMessage);
    return;
  }
  EndField();
  appState.screenDrawn = false;
  appState.procedure = 4;
  ClearScreen();
  DrawText("Interactive Mixed Integer Programming Algorithm", 1, 1, 47);
  Underline(1, 1, 47);
  if (ShowIntroQuestion(3)) ShowProcedureIntro(4, "Branch and Bound Algorithm for MIP", "4 levels of branching", "");
  ClearScreen();
  // Drawn directly because the relaxation is solved inside StartMipTree, before the next redraw.
  // The text has to be gone afterwards: MipSolveRedraw uses the same row 10 for its messages about
  // an unbounded relaxation.
  DrawText("Solving initial LP-relaxation...", 2, 10, 80);
  FreeBipTree();
  FreeMipTree();
  StartMipTree();
  ClearRows(10, 10);
  // The step is set last, once the tree exists, so key handling begins with the root as a node to
  // walk from.
  GoToStep(MipSolveStep::MoveToNode);
}

// ---- Keys ----

const char* MipSolveStepKeys() {
  // Walking keys are offered only where MipMoveKey would act on them. The entry steps and a frozen
  // root get an empty string.
  if (!ipWork.mipTree.root || !ipWork.mipTree.current || RootFrozen() || !AtStep(MipSolveStep::MoveToNode)) return "";
  return TreeGeometryShown(TreeKind::Mixed) ? TreeWalkKeysWithPicture : TreeWalkKeys;
}

void MipSolveOnKey(KeyEvent key) {
  if (!ipWork.mipTree.root || !ipWork.mipTree.current) return;
  // An unbounded root relaxation leaves nothing to do but read its message.
  if (RootFrozen()) return;
  // The open field is closed before the step can change, since each entry step has its own
  // position and width. The second switch below opens the field of whichever step the handler
  // ended in, which also reopens it after a refused entry.
  EndField();
  switch (CurrentStep<MipSolveStep>()) {
    case MipSolveStep::MoveToNode:
      MipMoveKey(key);
      break;
    case MipSolveStep::BranchingVariable:
      MipVariableKey(key);
      break;
    case MipSolveStep::LessThanSide:
      MipLessKey(key);
      break;
    case MipSolveStep::GreaterThanSide:
      MipGreaterKey(key);
      break;
    default:
      // A step value outside the four handled here falls back to walking the tree, with rows 1 to
      // 22 repainted.
      GoToStep(MipSolveStep::MoveToNode);
      appState.screenDrawn = false;
      MarkDirty(1, 22);
      break;
  }
  // Fetched again after the handler, because an arrow key, a branching or an undo can change the
  // tree or its current node.
  const BranchNode& node = *ipWork.mipTree.current;
  switch (CurrentStep<MipSolveStep>()) {
    case MipSolveStep::BranchingVariable:
      // The field starts with the value stored in the node, so stepping back or undoing a
      // branching brings up the earlier entry for editing.
      BeginField(23, 20, 1, FormatInt(node.branchVariable, 1), 0);
      break;
    case MipSolveStep::LessThanSide:
      BeginField(10, 22, 5, FormatReal(node.lessBound, 5), 0);
      break;
    case MipSolveStep::GreaterThanSide:
      BeginField(30, 22, 5, FormatReal(node.greaterBound, 5), 0);
      break;
    default:
      break;
  }
}

// ---- Moving over the tree ----

static void MipMoveKey(KeyEvent key) {
  BranchNode& node = *ipWork.mipTree.current;
  bool changed = false;
  switch (KeyCode(key)) {
    case KeyCode(UpKey):
    case KeyCode(LeftKey):
    case KeyCode(RightKey): {
      // Up leads to the parent, left to the "<=" child and right to the ">=" child. A missing
      // neighbour gives null and the current node stays, as with Up at the root.
      BranchNode* next = key == UpKey ? node.parent : key == LeftKey ? node.downChild.get() : node.upChild.get();
      if (next) ipWork.mipTree.current = next;
      MarkDirty(18, 22);
      break;
    }
    case KeyEnter: {
      // A node that already has children, or is fathomed, ignores ENTER. Testing upChild alone
      // relies on both children being created and removed together.
      if (node.upChild || node.fathomed) break;
      // The coach's rule comes first so that its specific reason is shown instead of the general
      // refusal below. With the coach off the string is empty and only the root is checked for an
      // integral solution; a deeper node goes straight to the level limit.
      const std::string wrong = coachOn ? BranchRequestRule(TreeKind::Mixed, node) : std::string();
      if (!wrong.empty()) {
        RefuseStep(wrong);
        break;
      }
      if (!node.parent && RootIntegral()) {
        ShowSorry();
        break;
      }
      // The depth is checked before any entry is asked for, so the student never types a variable
      // and two bounds for a branching that the limit would reject.
      if (LevelCount(&node) <= MipMaxLevels) {
        ClearRows(20, 22);
        MarkDirty(18, 22);
        appState.screenDrawn = false;
        GoToStep(MipSolveStep::BranchingVariable);
      } else {
        ShowBranchLimitMessage("You have already branched four levels (the maximum).");
        MarkDirty(18, 22);
        appState.screenDrawn = false;
      }
      break;
    }
    case FathomKey:
      ToggleFathom(TreeKind::Mixed, RootIntegral(), changed);
      // With the coach row 20 says when the last node is fathomed.
      if (changed) MarkDirty(1, 17);
      if (changed && coachOn) appState.screenDrawn = false;
      break;
    case 'G':
    case 'g':
      ShowTreeGeometry(TreeKind::Mixed);
      break;
    case IncumbentKey:
      // Whether the root is already integral is passed along, as for fathoming. Rows 1 to 17 are
      // repainted only on a change, since they hold both the incumbent and the tree.
      DeclareIncumbent(TreeKind::Mixed, RootIntegral(), changed);
      if (changed) MarkDirty(1, 17);
      if (changed && coachOn) appState.screenDrawn = false;
      break;
    case KeyEsc:
      // Esc in this step takes back a branching instead of leaving a field. The tree area and the
      // instruction rows are wiped at once because the undone children and the walking text must
      // not remain under the entry step.
      if (UndoLastBranching(TreeKind::Mixed)) {
        // Back at the ">=" side of the node just unbranched, its variable and
        // both bounds kept.
        GoToStep(MipSolveStep::GreaterThanSide);
        MarkDirty(1, 23);
        appState.screenDrawn = false;
        ClearCellBlock(1, 1, 80, 16);
        ClearRows(20, 22);
      } else {
        MarkDirty(1, 17);
      }
      break;
    default:
      break;
  }
}

// ---- The branching variable ----

static void MipVariableKey(KeyEvent key) {
  BranchNode& node = *ipWork.mipTree.current;
  // The entry is forced into the valid range and stored whichever key ended it: with 4 variables,
  // 9 becomes 4 and 0 becomes 1. Later steps can therefore use it as an index into the solution.
  node.branchVariable = ClampInt(ParseInt(editField.text), 1, MipVariableCount());
  MarkDirty(20, 22);
  appState.screenDrawn = false;
  if (IsForwardKey(key)) {
    // At the root only a variable the algorithm would branch on is a sound
    // choice: an integer-restricted one whose value is not integral.
    const int16_t j = node.branchVariable;
    // The continuous case is tested before the integral one, so a variable outside the restricted
    // group gets that reason even when its value is whole. A refusal leaves the step unchanged and
    // the student types again.
    if (Judged(!node.parent) && j > RestrictedCount())
      ShowSorry(ContinuousBranchVariableReason(j, RestrictedCount()));
    else if (Judged(!node.parent) && IsIntegral(node, j))
      ShowSorry(WholeBranchVariableReason(j, node.solution[j]));
    else
      GoToStep(MipSolveStep::LessThanSide);
  } else if (IsBackKey(key)) {
    GoToStep(MipSolveStep::MoveToNode);
  }
}

// ---- The right-hand side of the "<=" constraint ----

static void MipLessKey(KeyEvent key) {
  BranchNode& node = *ipWork.mipTree.current;
  // Stored before the key is examined, so going back with the back key keeps what was typed.
  node.lessBound = FieldReal(node.lessBound);
  MarkDirty(22, 22);
  appState.screenDrawn = false;
  if (IsForwardKey(key)) {
    double x = node.solution[ClampInt(node.branchVariable, 1, MipVariableCount())];
    // The comparison is written as a negated "less than" so that a bound that is not a number is
    // refused as well. For x = 2.6 the expected bound is 2.
    if (Judged(!node.parent) && !(std::fabs(node.lessBound - LessBoundFor(x)) < BranchChoiceTolerance))
      RefuseStep(BoundRule(node));
    else
      GoToStep(MipSolveStep::GreaterThanSide);
  } else if (IsBackKey(key)) {
    GoToStep(MipSolveStep::BranchingVariable);
  }
}

// ---- The right-hand side of the ">=" constraint, then branching ----

static void MipGreaterKey(KeyEvent key) {
  BranchNode& node = *ipWork.mipTree.current;
  node.greaterBound = FieldReal(node.greaterBound);
  MarkDirty(22, 22);
  appState.screenDrawn = false;
  if (IsForwardKey(key)) {
    double x = node.solution[ClampInt(node.branchVariable, 1, MipVariableCount())];
    // The expected bound is derived from x, not from the "<=" bound entered before: x = 2.6
    // requires 3 here. Where no judging applies, the two typed bounds go to the branching as they
    // are.
    if (Judged(!node.parent) && !(std::fabs(node.greaterBound - (LessBoundFor(x) + 1)) < BranchChoiceTolerance)) {
      RefuseStep(BoundRule(node));
      return;
    }
    // The instructions give way to a progress text drawn directly, because both subproblems are
    // solved within this key press, before the next redraw.
    ClearCellBlock(40, 20, 80, 22.2);
    DrawText("Solving new subproblems...", 45, 20, 25);
    MarkDirty(1, 22);
    // On failure the student sees the capacity message, and the step returns to walking the tree
    // either way. The node reference is not used after this call, which may rearrange the tree.
    if (!BranchCurrentNode(TreeKind::Mixed)) ShowCapacityMessage();
    GoToStep(MipSolveStep::MoveToNode);
  } else if (IsBackKey(key)) {
    GoToStep(MipSolveStep::LessThanSide);
  }
}

// ---- Redraw ----

void MipSolveRedraw() {
  if (!ipWork.mipTree.root || !ipWork.mipTree.current) return;
  // A frozen root gets its message and nothing else: no tree, incumbent or instructions are drawn.
  if (RootFrozen()) {
    // The relaxation's ray makes the integer model unbounded only when the
    // model has a solution with whole integer variables at all.
    switch (MixedWholeSolution(RestrictedCount())) {
      case WholeSolution::Exists:
        DrawText("The integer programming model you have entered is unbounded.", 1, 10, 80);
        break;
      case WholeSolution::None:
        DrawText("The LP-relaxation of the model you have entered is unbounded, but no solution", 1, 10, 80);
        DrawText("of its constraints has whole values of the integer variables: it is infeasible.", 1, 11, 80);
        break;
      // When the search settles neither case, the message states the conclusion conditionally.
      default:
        DrawText("The LP-relaxation of the model you have entered is unbounded.", 1, 10, 80);
        DrawText("If the integer variables can take whole values, the model is unbounded too.", 1, 11, 80);
        break;
    }
    return;
  }
  const BranchNode& node = *ipWork.mipTree.current;
  const int16_t n = MipVariableCount();
  // A whole repaint draws the tree afresh (branching or undoing moves nodes),
  // on rows cleared of every edge, the incumbent's rows too: it is drawn
  // again next.
  if (RowDirty(1)) ClearTreeArea();
  if (RowDirty(2)) {
    if (ipWork.incumbentExists) {
      DrawText("Incumbent:", 1, 1, 20);
      DrawTextBold("X", 2, 2, 1);
      DrawText("= (", 4, 2, 3);
      // Five values can reach column 32, past the 23 cells cleared for four,
      // and further when a value needs the digits that show it is not whole.
      const std::string values = MixedIncumbentText(n);
      ClearCells(7, 2, MaxInt(27, MaxInt(IncumbentTextCells(n), static_cast<int16_t>(values.size()))));
      DrawText(values, 7, 2, static_cast<int16_t>(values.size()));
      DrawIncumbentValue();
    } else {
      // The values begin in column 7, so 6 plus their width is the last column they reach: 6 + 26
      // = 32 for five variables. For two it is 6 + 11 = 17, and the 20 cells of the "Incumbent:"
      // label decide.
      ClearCellBlock(1, 1, MaxInt(20, static_cast<int16_t>(6 + IncumbentTextCells(n))), 3);
      ClearCells(1, 3, static_cast<int16_t>(5 + ShownValueLimit));
      // A longer incumbent reached further on row 2; the tree keeps right of it.
      ClearCells(1, 2, 33);
    }
  }
  if (RowDirty(18)) DrawLpRelaxationLine(node);
  // The comparison depends on MoveToNode being declared before the three entry steps. While
  // walking, rows 20 to 22 belong to the instructions.
  if (CurrentStep<MipSolveStep>() > MipSolveStep::MoveToNode && RowDirty(20)) {
    DrawText("Branching Variable:", 1, 20, 21);
    // 0 means no variable has been chosen yet; MipVariableKey never stores it.
    if (node.branchVariable == 0)
      ClearCells(23, 20, 1);
    else
      DrawInt(node.branchVariable, 23, 20, 1, 0, 0);
  }
  // Both constraints are shown from the first entry step on. The bounds stand at columns 10 and 30
  // with width 5, matching the fields MipSolveOnKey opens, so an edit field lies exactly over the
  // drawn number.
  if (CurrentStep<MipSolveStep>() > MipSolveStep::MoveToNode && RowDirty(22)) {
    DrawText("X", 5, 22, 1);
    ClearCellBlock(6, 22, 7, 22.5);
    DrawSubscript(node.branchVariable, 6, 22, 1);
    DrawRelation(0, 8, 22);
    DrawReal(node.lessBound, 10, 22, 5, 0, 0);
    DrawText("X", 25, 22, 1);
    ClearCellBlock(26, 22, 27, 22.5);
    DrawSubscript(node.branchVariable, 26, 22, 1);
    DrawRelation(2, 28, 22);
    DrawReal(node.greaterBound, 30, 22, 5, 0, 0);
  }
  // Instructions are painted once per step, not on each redraw. A handler that changes the step
  // has to clear this flag or the old text stays.
  if (!appState.screenDrawn) {
    DrawMipInstructions();
    appState.screenDrawn = true;
  }
  // Both calls come after the clearing of the tree area and the incumbent, and both run when row 1
  // is dirty while walking.
  if (AtStep(MipSolveStep::MoveToNode)) DrawMipTree(true);
  if (RowDirty(1)) DrawMipTree(false);
}

static void DrawMipInstructions() {
  const BranchNode& node = *ipWork.mipTree.current;
  switch (CurrentStep<MipSolveStep>()) {
    case MipSolveStep::MoveToNode:
      ClearRows(20, 22.2);
      // The coach's closing text takes row 20 ahead of the arrow-key line. That line is left out
      // while the root is the only node, as there is nowhere to move.
      if (coachOn && EveryLeafFathomed(ipWork.mipTree))
        DrawText(TreeEndText(TreeKind::Mixed), 1, 20, 80);
      else if (node.parent || node.upChild)
        DrawText("Use the arrow keys to move to the node you would like to investigate.", 1, 20, 80);
      DrawText("Press \"f\" to fathom the current node.  Press \"i\" to declare its solution the", 1, 21, 80);
      DrawText("new incumbent.  Press ENTER to branch on the current node.", 1, 22, 80);
      if (TreeGeometryShown(TreeKind::Mixed)) DrawGeometryKeyHint(TreeHintColumn, 22);
      break;
    case MipSolveStep::BranchingVariable:
      // This text fills only rows 21 and 22, so row 20 is cleared of the first line that a
      // right-hand-side step leaves when the student goes back.
      ClearCells(40, 20, 41);
      DrawText("Enter the subscript of the integer", 40, 21, 40);
      DrawText("variable on which to branch.", 40, 22, 40);
      break;
    case MipSolveStep::LessThanSide:
      DrawText("Enter the value of the right-hand side", 40, 20, 40);
      DrawText("of the new less-than-constraint to be", 40, 21, 40);
      DrawText("added to one of the new subproblems.", 40, 22, 40);
      break;
    case MipSolveStep::GreaterThanSide:
      DrawText("Enter the value of the right-hand side", 40, 20, 40);
      DrawText("of the new greater-than-constraint to", 40, 21, 40);
      DrawText("be added in the other new subproblem.", 40, 22, 40);
      break;
    default:
      break;
  }
}

// ---- Helpers ----

bool MipCurrentIsRoot() { return ipWork.mipTree.root && ipWork.mipTree.current == ipWork.mipTree.root.get(); }

// The tableau is consulted only while the root is current, so an unbounded tableau at a deeper
// node does not block the keys.
static bool RootFrozen() { return MipCurrentIsRoot() && CurrentTableauUnbounded(); }

// Clamped so that it can serve as an upper limit for indexes into a node's solution, whatever the
// model holds.
static int16_t MipVariableCount() { return ClampInt(ipWork.workingModel.variableCount, 1, MaxIpVariables); }

// The most cells the incumbent's values take from column 7: four characters
// and a separator each, and ")." after the last.
static int16_t IncumbentTextCells(int16_t n) { return static_cast<int16_t>(5 * n + 1); }

// The first I variables are the integer-restricted ones.
static int16_t RestrictedCount() { return ClampInt(ipWork.integerCount, 1, MipVariableCount()); }

// ---- The coach ----

// A whole right-hand side with every digit (2.9999996 rounds down to 2, and
// 12345678.5 to 12345678, not 1234e4).
static std::string BoundText(double bound) { return FormatReadable(bound, 12); }

// The two right-hand sides a branching on the node's variable takes.
static std::string BoundRule(const BranchNode& node) {
  // The index is clamped because the node may still hold 0. With X2 = 2.6 the sentence names X2 <=
  // 2 and X2 >= 3, the same values the two bound handlers accept.
  const int16_t j = ClampInt(node.branchVariable, 1, MipVariableCount());
  const double v = node.solution[j];
  const std::string x = "X" + std::to_string(j);
  return x + " = " + FormatNotWhole(v, 6, 12) + ": the children take " + x + " <= " + BoundText(LessBoundFor(v)) +
         " and " + x + " >= " + BoundText(LessBoundFor(v) + 1) + ", " + x + " rounded down and that plus 1.";
}

// Builds the coach's advice from the current step and node without changing either. The variable
// step looks for a fractional restricted variable itself, ignoring the student's entry, while the
// bound steps advise on the variable already stored.
std::string MipSolveHint() {
  if (!ipWork.mipTree.current) return NothingToJudgeHint("there is no tree yet.");
  if (RootFrozen())
    return MixedWholeSolution(RestrictedCount()) == WholeSolution::None
               ? "the LP relaxation is unbounded, but the integer program has no solution: there is nothing to do."
               : "the LP relaxation is unbounded: so is the integer program, and there is nothing to do.";
  const BranchNode& node = *ipWork.mipTree.current;
  const int16_t j = ClampInt(node.branchVariable, 1, MipVariableCount());
  switch (CurrentStep<MipSolveStep>()) {
    case MipSolveStep::BranchingVariable: {
      const int16_t k = FractionalVariable(TreeKind::Mixed, node);
      // With no fractional restricted variable there is nothing to branch on, so the advice leads
      // back to the walking step, where the node can be declared or fathomed.
      if (k == 0) return "no integer-restricted variable is fractional here: press ESC, then i or f.";
      return "branch on " + std::to_string(k) + ": X" + std::to_string(k) + " = " +
             FormatNotWhole(node.solution[k], 6, 12) + " is integer-restricted and fractional.";
    }
    case MipSolveStep::LessThanSide: return "type " + BoundText(LessBoundFor(node.solution[j])) + ": " + BoundRule(node);
    case MipSolveStep::GreaterThanSide:
      return "type " + BoundText(LessBoundFor(node.solution[j]) + 1) + ": " + BoundRule(node);
    default: return TreeStepHint(TreeKind::Mixed);
  }
}

// Only the restricted variables count: with two of them, a root solution of (3, 1, 0.5) is
// integral. Without a tree the answer is false.
static bool RootIntegral() { return ipWork.mipTree.root && SolutionIntegral(*ipWork.mipTree.root, RestrictedCount()); }
