// The integer-programming exercises carried through branch and bound by a
// student who follows one rule the page states: take the newest open node
// (the right branch, Xj = 1 or Xj >= b, before the left); fathom it when its
// relaxation is infeasible or its bound is no better than the incumbent's
// Z*; make it the incumbent (and fathom it) when it is whole in the
// integer-restricted variables; otherwise branch on the first of them that
// is fractional. Meridan solves every node; the pages list the nodes in the
// order they are taken, with the constraints of their branches, the LP
// solution, Z and the bound Meridan shows, and what was done and why.
#include <cmath>

#include "answers/step_pages.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"

namespace {

struct Visit {
  const BranchNode* node;
  std::string verdict;
};

// The keys from the current node to another: up to the root, then down.
std::string PathKeys(const BranchNode* from, const BranchNode* to) {
  std::string keys;
  for (const BranchNode* n = from; n && n->parent; n = n->parent) keys += "{UP}";
  std::vector<const BranchNode*> path;
  for (const BranchNode* n = to; n && n->parent; n = n->parent) path.push_back(n);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    keys += (*it)->parent->upChild.get() == *it ? "{RIGHT}" : "{LEFT}";
  return keys;
}

// The constraints the branches to a node add, root first.
std::string PathText(const BranchNode* node, bool mixed) {
  std::vector<std::string> parts;
  for (const BranchNode* n = node; n && n->parent; n = n->parent) {
    const BranchNode* p = n->parent;
    const bool up = p->upChild.get() == n;
    const std::string x = "X" + std::to_string(p->branchVariable);
    if (mixed)
      parts.insert(parts.begin(), x + (up ? " >= " + Num(p->greaterBound) : " <= " + Num(p->lessBound)));
    else
      parts.insert(parts.begin(), x + (up ? " = 1" : " = 0"));
  }
  if (parts.empty()) return "the whole problem";
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
  return text;
}

bool Better(double a, double b, bool minimize) { return minimize ? a < b - 1e-9 : a > b + 1e-9; }

// The node's values as the page gives them.
std::string ValuesText(const BranchNode& node, TreeKind kind, int n) {
  if (!node.feasible) return "infeasible";
  std::string text = "X = " + Point(node.solution, n, 4) + ",  Z = " + Num(node.lpValue, 6);
  if (kind == TreeKind::Binary && BinaryBoundRounds()) text += ",  bound " + Num(NodeBound(kind, node), 6);
  return text;
}

}  // namespace

std::vector<StepPage> IpStepPages(const std::vector<std::string>& names, std::string& error) {
  std::vector<StepPage> pages;
  for (const std::string& name : names) {
    if (!OpenExercise(name, error)) return {};
    const bool mixed = appState.procedure == 4;
    const TreeKind kind = mixed ? TreeKind::Mixed : TreeKind::Binary;
    BranchTree& tree = TreeOf(kind);
    const LinearModel& m = ipWork.workingModel;
    const int n = m.variableCount;
    const int restricted = mixed ? ipWork.integerCount : n;
    const bool minimize = m.minimize != 0;
    std::vector<BranchNode*> open = {tree.root.get()};
    std::vector<Visit> visits;
    while (!open.empty() && error.empty()) {
      BranchNode* node = open.back();
      open.pop_back();
      std::string keys = PathKeys(tree.current, node);
      std::string verdict;
      int fractional = 0;
      for (int j = restricted; j >= 1; --j)
        if (!IsIntegral(*node, static_cast<int16_t>(j))) fractional = j;
      const double bound = NodeBound(kind, *node);
      if (!NodeSolved(*node)) {
        error = name + ": a node was not solved";
      } else if (!node->feasible) {
        keys += "f";
        verdict = "infeasible: fathomed";
      } else if (ipWork.incumbentExists && !Better(bound, ipWork.incumbentValue, minimize)) {
        keys += "f";
        verdict = std::string(BinaryBoundRounds() && !mixed ? "bound " : "Z = ") + Num(bound, 6) +
                  (minimize ? " >= " : " <= ") + "Z* = " + Num(ipWork.incumbentValue, 6) + ": no better, fathomed";
      } else if (fractional == 0) {
        keys += "if";
        const std::string whole = restricted == 1   ? "X1 whole"
                                  : restricted == 2 ? "X1 and X2 whole"
                                                    : "X1 to X" + std::to_string(restricted) + " whole";
        verdict = std::string(mixed ? whole : "binary") +
                  ": the incumbent, Z* = " + Num(node->lpValue, 6) + ", fathomed";
      } else {
        const double v = node->solution[fractional];
        const std::string j = std::to_string(fractional);
        keys += "{ENTER}" + j + "{ENTER}";
        if (mixed) {
          const double down = std::floor(v);
          keys += Typed(down) + "{ENTER}" + Typed(down + 1) + "{ENTER}";
          verdict = "X" + j + " = " + Num(v, 4) + " is fractional: branch, X" + j + " <= " + Num(down) + " and X" + j +
                    " >= " + Num(down + 1);
        } else {
          verdict = "X" + j + " = " + Num(v, 4) + " is fractional: branch on X" + j;
        }
      }
      if (!error.empty() || !Type(keys, error)) return {};
      visits.push_back({node, verdict});
      if (node->upChild) {
        open.push_back(node->downChild.get());
        open.push_back(node->upChild.get());
      }
    }
    if (!ipWork.incumbentExists) {
      error = name + ": the tree closed without an incumbent";
      return {};
    }
    std::vector<std::string> lines = {
        "Nodes in the order taken:  the newest open node next, its right branch",
        std::string(mixed ? "(Xj >= b)" : "(Xj = 1)") + " before the left; branching on the first fractional " +
            (mixed ? "integer variable." : "variable.")};
    if (!mixed && !BinaryBoundRounds())
      lines.push_back("A coefficient of Z is not whole, so each node's bound is its Z, not rounded.");
    for (size_t k = 0; k < visits.size(); ++k) {
      const std::string number = std::to_string(k + 1);
      lines.push_back(number + std::string(3 - number.size(), ' ') + PathText(visits[k].node, mixed) + ":  " +
                      ValuesText(*visits[k].node, kind, n));
      lines.push_back("     " + visits[k].verdict);
    }
    lines.push_back("Every node is fathomed:  X = " + Point(ipWork.incumbentSolution, n, 4) +
                    " with Z* = " + Num(ipWork.incumbentValue, 6) + " is optimal.");
    for (const std::string& line : lines)
      if (line.size() > 80) {
        error = name + ": a line is too long: " + line;
        return {};
      }
    AddPages(pages, StepPagePrefix + name, lines);
  }
  return pages;
}
