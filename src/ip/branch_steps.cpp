// The steps both branch-and-bound procedures share (see branch_steps.h).
#include "ip/branch_steps.h"

#include <cmath>

#include "ip/simplex.h"
#include "platform/clock.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

static bool HasChildren(const BranchNode& node) { return node.upChild || node.downChild; }

void ToggleFathom(TreeKind kind, bool rootAllowed, bool& changed) {
  changed = false;
  BranchNode* node = TreeOf(kind).current;
  if (!node || HasChildren(*node) || !node->feasible) return;
  if (!node->parent && !rootAllowed) {
    ShowSorry();
    return;
  }
  node->fathomed = node->fathomed ? 0 : 1;
  changed = true;
}

void DeclareIncumbent(TreeKind kind, bool rootAllowed, bool& changed) {
  changed = false;
  BranchTree& tree = TreeOf(kind);
  BranchNode* node = tree.current;
  if (!node) return;
  // An infeasible (or unsolved) relaxation has no solution to declare.
  if (!node->feasible || (!node->parent && !rootAllowed)) {
    ShowSorry();
    return;
  }
  node->incumbentOrder = static_cast<int16_t>(HighestIncumbentOrder(tree.root.get()) + 1);
  RecomputeIncumbent(kind);
  changed = true;
}

bool UndoLastBranching(TreeKind kind) {
  BranchTree& tree = TreeOf(kind);
  if (!tree.root) return false;
  // Entries that lost their node (possible only in a tree read from a file)
  // cannot be undone and are dropped.
  while (tree.list.size() > 1 && !tree.list.back().node) tree.list.pop_back();
  if (tree.list.size() <= 1) {
    // Nothing branched: only the root's own marks go. An infeasible root
    // stays fathomed, as every infeasible node does.
    BranchNode& root = *tree.root;
    root.fathomed = root.feasible ? 0 : 1;
    root.incumbentOrder = 0;
    RecomputeIncumbent(kind);
    return false;
  }
  BranchNode* node = tree.list.back().node;
  tree.current = node;
  FreeSubtree(node->downChild);
  FreeSubtree(node->upChild);
  tree.list.pop_back();
  RecomputeIncumbent(kind);
  return true;
}

bool BranchCurrentNode(TreeKind kind) {
  BranchTree& tree = TreeOf(kind);
  BranchNode* node = tree.current;
  if (!node) return false;
  AddChildren(tree);
  if (!SubproblemFits(kind, *node->downChild) || !SubproblemFits(kind, *node->upChild)) {
    FreeSubtree(node->downChild);
    FreeSubtree(node->upChild);
    tree.list.pop_back();
    return false;
  }
  SolveBranchNode(kind, *node->downChild);
  SolveBranchNode(kind, *node->upChild);
  // A branched node no longer counts as the incumbent.
  RecomputeIncumbent(kind);
  return true;
}

void ShowBranchLimitMessage(const char* text) {
  ClearRows(20, 22);
  DrawText(text, 1, 20, 80);
  Delay(BranchLimitDelay);
  ClearRows(20, 22);
}

void ShowCapacityMessage() {
  // A message of its own on a cleared screen, then the whole procedure
  // screen again: the tree and its prompts are drawn anew.
  ClearScreen();
  ShowMessageAndWait(TableauCapacityMessage);
  ClearScreen();
  appState.screenDrawn = false;
  MarkDirty(1, 25);
}

// ---- Why a branching is refused ----

std::string WholeBranchVariableReason(int16_t j, double value) {
  return "X" + std::to_string(j) + " = " + FormatReal(std::nearbyint(value), 5) +
         " is whole already: branch on a variable whose value is fractional.";
}

std::string ContinuousBranchVariableReason(int16_t j, int16_t restricted) {
  const std::string range = restricted == 1 ? "X1" : "X1 to X" + std::to_string(restricted);
  return "X" + std::to_string(j) + " is a continuous variable: branch on an integer-restricted one (" + range + ").";
}

double LessBoundFor(double v) {
  // Rounded down, not toward zero: for v = -1.5 the children are x <= -2 and
  // x >= -1, so that neither keeps v. A stored value is a whole number
  // exactly when the exact one is, and has its floor.
  return std::floor(v);
}
