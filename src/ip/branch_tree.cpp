// The branch-and-bound trees: node records and their lifetime, the lists of
// branchings, the subproblem of a node and its solve, the roots and the
// incumbent bookkeeping. Drawing is in branch_draw.cpp, the file records in
// branch_file.cpp.
#include "ip/branch_tree.h"

#include <algorithm>
#include <cmath>

#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "shell/app_state.h"
#include "toolkit/exact.h"

BranchTree& TreeOf(TreeKind kind) { return kind == TreeKind::Binary ? ipWork.bipTree : ipWork.mipTree; }

// ---- Records and lifetime ----

void FreeSubtree(std::unique_ptr<BranchNode>& node) {
  if (!node) return;
  FreeSubtree(node->upChild);
  FreeSubtree(node->downChild);
  node.reset();
}

static void FreeTree(BranchTree& tree) {
  if (tree.exists) FreeSubtree(tree.root);
  tree.root.reset();
  tree.list.clear();
  tree.current = nullptr;
  tree.exists = false;
}

void FreeBipTree() { FreeTree(ipWork.bipTree); }
void FreeMipTree() { FreeTree(ipWork.mipTree); }

static void ResetIncumbent() {
  ipWork.incumbentExists = false;
  for (double& v : ipWork.incumbentSolution) v = 0;
  ipWork.incumbentValue = 0;
}

void ResetIpTreeWork() {
  FreeMipTree();
  FreeBipTree();
  ResetIncumbent();
}

void AddChildren(BranchTree& tree) {
  BranchNode* node = tree.current;
  if (!node) return;
  FreeSubtree(node->downChild);
  FreeSubtree(node->upChild);
  node->upChild = std::make_unique<BranchNode>();
  node->upChild->parent = node;
  node->downChild = std::make_unique<BranchNode>();
  node->downChild->parent = node;
  tree.list.push_back(BranchListItem{node});
}

int16_t NodeDepth(const BranchNode* node) {
  int16_t depth = 0;
  // Trees never grow past MaxTreeDepth; the bound only keeps the walk finite.
  while (node && node->parent && depth < 64) {
    node = node->parent;
    ++depth;
  }
  return depth;
}

int16_t LevelCount(const BranchNode* node) { return static_cast<int16_t>(1 + NodeDepth(node)); }

// ---- Subproblems ----

// The variable a branching fixes or bounds, kept inside the model's columns
// (a node read from a file may carry any number).
static int16_t BranchColumn(const BranchNode& parent, int16_t n) {
  int16_t j = parent.branchVariable;
  if (j < 1) j = 1;
  if (j > n) j = n;
  return j;
}

static void ClearRow(LinearModel& model, int16_t row) {
  for (int j = 0; j <= MaxModelColumns; ++j) model.coef[row][j] = 0;
  model.rhs[row] = 0;
  model.relation[row] = RelationLessEqual;
}

bool BuildSubproblem(TreeKind kind, const BranchNode& node, LinearModel& sub) {
  sub = ipWork.workingModel;
  const int16_t n = sub.variableCount;
  const int16_t m = sub.constraintCount;
  if (n < 1 || n > MaxModelColumns || m < 0 || m > MaxModelRows) return false;
  if (kind == TreeKind::Binary) {
    // Every variable gets the row x_p <= 1; a branching on x_p turns that row
    // into x_p = 0 or x_p = 1.
    if (m + n > MaxModelRows) return false;
    for (int16_t p = 1; p <= n; ++p) {
      ClearRow(sub, static_cast<int16_t>(m + p));
      sub.coef[m + p][p] = 1;
      sub.rhs[m + p] = 1;
    }
    sub.constraintCount = static_cast<int16_t>(m + n);
    const BranchNode* r = &node;
    while (r->parent) {
      const BranchNode* q = r->parent;
      int16_t row = static_cast<int16_t>(m + BranchColumn(*q, n));
      sub.relation[row] = RelationEqual;
      sub.rhs[row] = (q->downChild.get() == r) ? 0.0 : 1.0;
      r = q;
    }
    return true;
  }
  // Mixed: one bound row per edge of the path, numbered from the node upward.
  int16_t rows = m;
  const BranchNode* r = &node;
  while (r->parent) {
    const BranchNode* q = r->parent;
    if (rows + 1 > MaxModelRows) return false;
    ++rows;
    ClearRow(sub, rows);
    sub.coef[rows][BranchColumn(*q, n)] = 1;
    if (q->downChild.get() == r) {
      sub.relation[rows] = RelationLessEqual;
      sub.rhs[rows] = q->lessBound;
    } else {
      sub.relation[rows] = RelationGreaterEqual;
      sub.rhs[rows] = q->greaterBound;
    }
    r = q;
  }
  sub.constraintCount = rows;
  return true;
}

bool SubproblemFits(TreeKind kind, const BranchNode& node) {
  LinearModel sub;
  return BuildSubproblem(kind, node, sub) && LinearModelFitsTableau(sub);
}

bool SolveBranchNode(TreeKind kind, BranchNode& node) {
  LinearModel sub;
  node.feasible = 0;
  node.fathomed = 1;
  if (!BuildSubproblem(kind, node, sub) || !SolveLinearModel(sub)) return false;
  const SimplexTableau* tableau = currentTableau();
  if (!tableau) return false;
  RecordNodeSolution(node, sub, *tableau);
  return true;
}

// Branches on the first restricted variable that is not whole, x_j <= its
// floor first; sub keeps its rows on return.
static WholeSolution SearchWholeSolution(LinearModel& sub, int16_t restricted, int& budget) {
  if (budget-- <= 0 || !LinearModelFitsTableau(sub) || !SolveLinearModel(sub)) return WholeSolution::Unknown;
  const SimplexTableau* t = currentTableau();
  if (!t || !t->finished || t->verdict == LpVerdict::Unknown) return WholeSolution::Unknown;
  if (t->verdict == LpVerdict::Infeasible) return WholeSolution::None;
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(*t, x);
  int16_t j = 0;
  for (int16_t k = 1; k <= restricted && j == 0; ++k)
    if (t->fractionalMask & (1u << k)) j = k;
  if (j == 0) return WholeSolution::Exists;
  // Below 2^53 the stored value's floor is the exact value's.
  if (sub.constraintCount >= MaxModelRows || !(std::fabs(x[j]) < 9007199254740992.0)) return WholeSolution::Unknown;
  const double down = std::floor(x[j]);
  const int16_t row = static_cast<int16_t>(sub.constraintCount + 1);
  WholeSolution sides[2];
  for (int side = 0; side < 2; ++side) {
    ClearRow(sub, row);
    sub.coef[row][j] = 1;
    sub.relation[row] = side == 0 ? RelationLessEqual : RelationGreaterEqual;
    sub.rhs[row] = side == 0 ? down : down + 1;
    sub.constraintCount = row;
    sides[side] = SearchWholeSolution(sub, restricted, budget);
    sub.constraintCount = static_cast<int16_t>(row - 1);
    if (sides[side] == WholeSolution::Exists) return WholeSolution::Exists;
  }
  return sides[0] == WholeSolution::None && sides[1] == WholeSolution::None ? WholeSolution::None
                                                                              : WholeSolution::Unknown;
}

WholeSolution MixedWholeSolution(int16_t restricted) {
  LinearModel sub;
  BranchNode root;
  if (!BuildSubproblem(TreeKind::Mixed, root, sub)) return WholeSolution::Unknown;
  // Without an objective every relaxation has its optimum or no solution.
  for (int j = 0; j <= MaxModelColumns; ++j) sub.objective[j] = sub.objectiveM[j] = 0;
  SavedTableauChain chain = TakeTableauChain();
  int budget = WholeSolutionBudget;
  const WholeSolution found = SearchWholeSolution(sub, restricted, budget);
  RestoreTableauChain(std::move(chain));
  return found;
}

void RecordNodeSolution(BranchNode& node, const LinearModel& sub, const SimplexTableau& tableau) {
  if (!tableau.finished) {
    // The basis reached is not known to be optimal: nothing of it is shown.
    MarkNotSolved(node);
    return;
  }
  ExtractSolution(tableau, node.solution);
  if (tableau.verdict == LpVerdict::Unknown) {
    // A model the exact finishing cannot take (a number that is not finite).
    node.feasible = SatisfiesConstraints(sub, node.solution) ? 1 : 0;
    node.exactKnown = false;
  } else {
    // An unbounded relaxation keeps the feasible point its ray starts from.
    node.feasible = tableau.verdict == LpVerdict::Infeasible ? 0 : 1;
    node.exactKnown = true;
    node.fractionalMask = tableau.fractionalMask;
  }
  node.fathomed = node.feasible ? 0 : 1;
  node.lpValue = sub.minimize ? -tableau.objectiveValue : tableau.objectiveValue;
}

void MarkNotSolved(BranchNode& node) {
  for (double& v : node.solution) v = 0;
  node.exactKnown = false;
  node.feasible = 0;
  node.fathomed = 1;
  node.lpValue = std::nan("");
}

bool NodeSolved(const BranchNode& node) { return !std::isnan(node.lpValue); }

const char* const NotSolvedText = "LP-Relaxation could not be solved (iteration limit).";

static bool StartTree(TreeKind kind) {
  ResetIncumbent();
  auto root = std::make_unique<BranchNode>();
  if (!SolveBranchNode(kind, *root)) return false;
  BranchTree& tree = TreeOf(kind);
  FreeTree(tree);
  tree.root = std::move(root);
  tree.current = tree.root.get();
  tree.list.push_back(BranchListItem{tree.current});
  tree.exists = true;
  return true;
}

bool StartBipTree() { return StartTree(TreeKind::Binary); }
bool StartMipTree() { return StartTree(TreeKind::Mixed); }

// ---- Incumbent ----

int16_t HighestIncumbentOrder(const BranchNode* node) {
  if (!node) return 0;
  if (!node->upChild && !node->downChild) return node->incumbentOrder;
  int16_t up = HighestIncumbentOrder(node->upChild.get());
  int16_t down = HighestIncumbentOrder(node->downChild.get());
  return up > down ? up : down;
}

static bool IsLeaf(const BranchNode* node) { return !node->upChild && !node->downChild; }

// Walks the list: each listed node and its two children; the last leaf that
// carries order k wins. A branched node may carry the same order as a leaf
// (it was declared after the leaves were counted), and only leaves hold the
// incumbent, so branched nodes are passed over.
BranchNode* FindIncumbentNode(const BranchTree& tree, int16_t k) {
  BranchNode* found = nullptr;
  auto consider = [&](BranchNode* node) {
    if (node && IsLeaf(node) && node->incumbentOrder == k) found = node;
  };
  for (const BranchListItem& item : tree.list) {
    if (!item.node) continue;
    consider(item.node);
    consider(item.node->upChild.get());
    consider(item.node->downChild.get());
  }
  // A tree read from a file may have lost the root's own entry.
  if (!found && tree.root) consider(tree.root.get());
  return found;
}

void RecomputeIncumbent(TreeKind kind) {
  BranchTree& tree = TreeOf(kind);
  int16_t k = HighestIncumbentOrder(tree.root.get());
  BranchNode* node = k == 0 ? nullptr : FindIncumbentNode(tree, k);
  if (!node) {
    ipWork.incumbentExists = false;
    return;
  }
  ipWork.incumbentExists = true;
  ipWork.incumbentValue = node->lpValue;
  int16_t n = ipWork.workingModel.variableCount;
  if (n > MaxIpVariables) n = MaxIpVariables;
  // The node's values as they are: a declared solution whose value is not a
  // whole number is shown as such, not rounded onto a binary one.
  for (int16_t j = 1; j <= n; ++j) ipWork.incumbentSolution[j] = node->solution[j];
}

// ---- Integrality ----

bool IsIntegral(const BranchNode& node, int16_t j) {
  if (j < 1 || j > MaxModelColumns) return false;
  if (node.exactKnown) return (node.fractionalMask & (1u << j)) == 0;
  return IsWholeNumber(node.solution[j]);
}

bool SolutionIntegral(const BranchNode& node, int16_t count) {
  if (!NodeSolved(node)) return false;
  if (count > MaxModelColumns) count = MaxModelColumns;
  for (int16_t j = 1; j <= count; ++j)
    if (!IsIntegral(node, j)) return false;
  return true;
}

// ---- Bounds ----

bool BinaryBoundRounds() {
  const int16_t n =
      ipWork.workingModel.variableCount < MaxModelColumns ? ipWork.workingModel.variableCount : MaxModelColumns;
  for (int16_t j = 1; j <= n; ++j) {
    const double c = ipWork.workingModel.objective[j];
    if (!std::isfinite(c) || c != std::nearbyint(c)) return false;
  }
  return true;
}

double RoundedBinaryBound(double lpValue) {
  // lpValue never rounds a fraction onto a whole number: its ceiling and
  // floor are the exact value's.
  return ipWork.workingModel.minimize ? std::ceil(lpValue) : std::floor(lpValue);
}

double NodeBound(TreeKind kind, const BranchNode& node) {
  if (kind == TreeKind::Binary && BinaryBoundRounds()) return RoundedBinaryBound(node.lpValue);
  return node.lpValue;
}
