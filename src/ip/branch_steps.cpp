// The steps both branch-and-bound procedures share (see branch_steps.h).
#include "ip/branch_steps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "platform/clock.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

static bool HasChildren(const BranchNode& node) { return node.upChild || node.downChild; }

void ToggleFathom(TreeKind kind, bool rootAllowed, bool& changed) {
  changed = false;
  BranchNode* node = TreeOf(kind).current;
  if (!node || HasChildren(*node) || !node->feasible) return;
  // Taking a mark back is always allowed; setting one is judged.
  const std::string wrong = node->fathomed || !coachOn ? std::string() : FathomRule(kind, *node);
  if (!wrong.empty()) {
    RefuseStep(wrong);
    return;
  }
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
  const std::string wrong = coachOn ? IncumbentRule(kind, *node) : std::string();
  if (!wrong.empty()) {
    RefuseStep(wrong);
    return;
  }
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
  return "X" + std::to_string(j) + " = " + FormatReadable(value, 12) +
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

// ---- The coach's rules ----

namespace {

// A value in a rule or a hint: a fraction never reads as a whole number
// there either ("X2 = 0.9999996 is fractional", not "X2 = 1 is fractional").
std::string Value(double v) { return FormatNotWhole(v, 8, 12); }

// The values are the exact ones rounded, and rounding keeps their order: a
// node 0.0004 better than an incumbent of 1000000 is better.
bool Better(double a, double b) { return ipWork.workingModel.minimize ? a < b : a > b; }

std::string IncumbentText() {
  return ipWork.incumbentExists ? "the incumbent's " + Value(ipWork.incumbentValue) : "no incumbent";
}

bool IsOpenLeaf(const BranchNode& node) { return !HasChildren(node) && !node.fathomed; }

// A node the tree cannot branch: its level count is past the procedure's most.
bool AtLevelLimit(TreeKind kind, const BranchNode& node) {
  return LevelCount(&node) > (kind == TreeKind::Binary ? BipMaxLevels : MipMaxLevels);
}

std::string LevelsText(TreeKind kind) { return kind == TreeKind::Binary ? "five levels" : "four levels"; }

// A fathomed leaf that no test fathoms: its relaxation is feasible, its
// solution not integer and its bound better than the incumbent's. With the
// coach only a node at the level limit is fathomed so; a tree from a file
// may hold others.
bool FathomedUntested(TreeKind kind, const BranchNode& node) {
  return !HasChildren(node) && node.fathomed && node.feasible && FractionalVariable(kind, node) != 0 &&
         !BoundNoBetter(kind, node);
}

// Counts the untested leaves below node: all of them, and those not at the
// level limit.
void CountUntested(TreeKind kind, const BranchNode* node, int& untested, int& notAtLimit) {
  if (!node) return;
  if (FathomedUntested(kind, *node)) {
    ++untested;
    if (!AtLevelLimit(kind, *node)) ++notAtLimit;
  }
  CountUntested(kind, node->downChild.get(), untested, notAtLimit);
  CountUntested(kind, node->upChild.get(), untested, notAtLimit);
}

void OpenLeaves(const BranchNode* node, std::vector<const BranchNode*>& out) {
  if (!node) return;
  if (!HasChildren(*node)) {
    if (!node->fathomed) out.push_back(node);
    return;
  }
  OpenLeaves(node->downChild.get(), out);
  OpenLeaves(node->upChild.get(), out);
}

// The arrows from one node to another: up to their common ancestor, then down.
std::vector<std::string> PathWords(const BranchNode* from, const BranchNode* to) {
  std::vector<const BranchNode*> up, down;
  for (const BranchNode* n = from; n; n = n->parent) up.push_back(n);
  for (const BranchNode* n = to; n; n = n->parent) down.push_back(n);
  while (up.size() > 1 && down.size() > 1 && up[up.size() - 2] == down[down.size() - 2]) {
    up.pop_back();
    down.pop_back();
  }
  std::vector<std::string> words(up.size() - 1, "UP");
  for (size_t k = down.size() - 1; k-- > 0;)
    words.push_back(down[k]->parent->upChild.get() == down[k] ? "RIGHT" : "LEFT");
  return words;
}

}  // namespace

int16_t RestrictedCount(TreeKind kind) {
  const int16_t n = ClampInt(ipWork.workingModel.variableCount, 1, MaxIpVariables);
  return kind == TreeKind::Binary ? n : ClampInt(ipWork.integerCount, 1, n);
}

bool BoundNoBetter(TreeKind kind, const BranchNode& node) {
  return ipWork.incumbentExists && !Better(NodeBound(kind, node), ipWork.incumbentValue);
}

int16_t FractionalVariable(TreeKind kind, const BranchNode& node) {
  for (int16_t j = 1; j <= RestrictedCount(kind); ++j)
    if (!IsIntegral(node, j)) return j;
  return 0;
}

std::string BranchRequestRule(TreeKind kind, const BranchNode& node) {
  if (!node.feasible) return std::string();
  if (FractionalVariable(kind, node) == 0)
    return std::string("Its LP solution is integer: no branching can do better.  ") +
           (ipWork.incumbentExists
                ? "Declare it the incumbent (i) if it beats " + IncumbentText() + ", and fathom it (f)."
                : "Declare it the incumbent (i) and fathom it (f).");
  if (BoundNoBetter(kind, node))
    return "Its bound " + Value(NodeBound(kind, node)) + " is no better than " + IncumbentText() +
           ": no solution below it can win.  Fathom it (f).";
  return std::string();
}

std::string FathomRule(TreeKind kind, const BranchNode& node) {
  if (!node.feasible || BoundNoBetter(kind, node)) return std::string();
  const bool integral = FractionalVariable(kind, node) == 0;
  // A node the tree cannot branch has no other way out: with its bound
  // still better, the incumbent is then only the best found.
  if (!integral && AtLevelLimit(kind, node)) return std::string();
  if (integral)
    return (ipWork.incumbentExists ? "Its integer solution beats " + IncumbentText()
                                   : std::string("It has an integer solution")) +
           ": declare it the incumbent (i) before fathoming it.";
  if (!ipWork.incumbentExists)
    return "There is no incumbent yet and its solution is not integer: branch on it (ENTER).";
  return "Its bound " + Value(NodeBound(kind, node)) + " is better than " + IncumbentText() +
         " and its solution is not integer: branch on it (ENTER).";
}

std::string IncumbentRule(TreeKind kind, const BranchNode& node) {
  if (HasChildren(node)) return "This node is branched: only a leaf can hold the incumbent.";
  if (!node.feasible) return "This node's LP relaxation is infeasible: it has no solution to declare.";
  if (const int16_t j = FractionalVariable(kind, node))
    return "X" + std::to_string(j) + " = " + Value(node.solution[j]) +
           " is fractional: only an integer solution can be the incumbent.";
  if (ipWork.incumbentExists && !Better(node.lpValue, ipWork.incumbentValue))
    return "Its Z = " + Value(node.lpValue) + " is no better than " + IncumbentText() + ": the incumbent stays.";
  return std::string();
}

bool EveryLeafFathomed(const BranchTree& tree) {
  std::vector<const BranchNode*> open;
  OpenLeaves(tree.root.get(), open);
  return tree.root && open.empty();
}

std::string TreeEndText(TreeKind kind) {
  int untested = 0, notAtLimit = 0;
  CountUntested(kind, TreeOf(kind).root.get(), untested, notAtLimit);
  if (untested > 0) {
    const std::string some = notAtLimit > 0 ? "Every node is fathomed, not all by a test: "
                                            : "Every node is fathomed, some at the level limit: ";
    return some + (ipWork.incumbentExists ? "the incumbent may be beaten." : "no integer solution was found.");
  }
  return ipWork.incumbentExists ? "Every node is fathomed: the incumbent is optimal, and the algorithm has ended."
                                : "Every node is fathomed with no incumbent: there is no feasible integer solution.";
}

std::string TreeStepHint(TreeKind kind) {
  const BranchTree& tree = TreeOf(kind);
  if (!tree.root || !tree.current) return NothingToJudgeHint("there is no tree yet.");
  if (EveryLeafFathomed(tree)) return TreeEndText(kind);
  const BranchNode* target = tree.current;
  std::string move;
  if (!IsOpenLeaf(*target)) {
    // The nearest node that is neither branched nor fathomed.
    std::vector<const BranchNode*> open;
    OpenLeaves(tree.root.get(), open);
    size_t best = 0;
    for (size_t k = 1; k < open.size(); ++k)
      if (PathWords(tree.current, open[k]).size() < PathWords(tree.current, open[best]).size()) best = k;
    target = open[best];
    std::string words;
    for (const std::string& w : PathWords(tree.current, target)) words += (words.empty() ? "" : ", ") + w;
    move = "move " + words + " to a node that is neither branched nor fathomed; there ";
  }
  const BranchNode& node = *target;
  std::string step;
  if (FractionalVariable(kind, node) == 0) {
    const bool holdsIt = ipWork.incumbentExists && node.incumbentOrder > 0 &&
                         !Better(ipWork.incumbentValue, node.lpValue) && !Better(node.lpValue, ipWork.incumbentValue);
    if (holdsIt)
      step = "it holds the incumbent: fathom it (f).";
    else if (IncumbentRule(kind, node).empty())
      step = "its integer solution " +
             (ipWork.incumbentExists ? "beats " + IncumbentText() : std::string("is the first")) +
             ": declare it the incumbent (i), then fathom it (f).";
    else
      step = "its integer solution is no better than " + IncumbentText() + ": fathom it (f).";
  } else if (BoundNoBetter(kind, node)) {
    step = "its bound " + Value(NodeBound(kind, node)) + " is no better than " + IncumbentText() + ": fathom it (f).";
  } else if (AtLevelLimit(kind, node)) {
    const int16_t j = FractionalVariable(kind, node);
    step = "X" + std::to_string(j) + " = " + Value(node.solution[j]) + " is fractional, but the tree has " +
           LevelsText(kind) + " (the most): fathom it (f), and the incumbent is then only the best found.";
  } else {
    const int16_t j = FractionalVariable(kind, node);
    step = "X" + std::to_string(j) + " = " + Value(node.solution[j]) +
           " is fractional and its bound can still win: branch on it (ENTER, then " + std::to_string(j) + ").";
  }
  return move.empty() ? "at this node " + step : move + step;
}
