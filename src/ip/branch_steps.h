// Steps the binary and the mixed branch-and-bound procedures share: the
// fathom toggle, the incumbent declaration, the undo of the last branching
// and the branching itself with its capacity check. Each changes the tree
// and the incumbent only; the callers mark the rows to repaint.
#pragma once
#include <cstdint>
#include <string>

#include "ip/branch_tree.h"

// The letters of the tree walk (the first step of both procedures): f toggles the
// current node's fathom mark, i declares it the incumbent.
constexpr char FathomKey = 'f';
constexpr char IncumbentKey = 'i';
constexpr char TreeWalkKeys[] = {FathomKey, ' ', IncumbentKey, '\0'};
// The same with G, where the model has the two variables of a picture.
constexpr char TreeWalkKeysWithPicture[] = {FathomKey, ' ', IncumbentKey, ' ', 'G', '\0'};

// "f": false when the node cannot be toggled (children, or infeasible).
// rootAllowed says whether the root's solution permits it (else "Sorry");
// with the coach a node is fathomed only when it can be (FathomRule).
void ToggleFathom(TreeKind kind, bool rootAllowed, bool& changed);
// "i": declares the current node (the root only when rootAllowed); an
// infeasible node is refused with "Sorry"; with the coach only an integer
// leaf better than the incumbent (IncumbentRule).
void DeclareIncumbent(TreeKind kind, bool rootAllowed, bool& changed);
// ESC on the tree walk. True when a branching was undone (the branched node is then
// current again); false when only the root's marks were cleared.
bool UndoLastBranching(TreeKind kind);
// Adds and solves the two children of the current node (down child first).
// False, with the tree as before, when a child's subproblem would not fit the
// model record (only models beyond the procedures' promised size have one);
// the caller then shows the capacity message.
bool BranchCurrentNode(TreeKind kind);
// The capacity message on a cleared screen until ENTER; the whole screen is
// then repainted.
void ShowCapacityMessage();
// A message on row 20 for BranchLimitDelay, rows 20..22 cleared around it.
void ShowBranchLimitMessage(const char* text);

// ---- Why a branching is refused ----
// x_j already whole: branching on it would repeat the node.
std::string WholeBranchVariableReason(int16_t j, double value);
// x_j is continuous in a mixed model with I restricted variables.
std::string ContinuousBranchVariableReason(int16_t j, int16_t restricted);
// The right-hand side of the "<=" constraint for a branching variable of
// value v: v rounded down ([v]); the ">=" side is [v] + 1.
double LessBoundFor(double v);

// ---- The coach's rules ----
// The variables that must be integer: all of a binary model's, the first I
// of a mixed one's.
int16_t RestrictedCount(TreeKind kind);
// A solved, feasible node's bound is no better than the incumbent's value
// (false without an incumbent).
bool BoundNoBetter(TreeKind kind, const BranchNode& node);
// Each an empty text when the step is right on the node, else the rule it
// breaks: branching it (ENTER), fathoming it (f), declaring it (i).
std::string BranchRequestRule(TreeKind kind, const BranchNode& node);
std::string FathomRule(TreeKind kind, const BranchNode& node);
std::string IncumbentRule(TreeKind kind, const BranchNode& node);
// Every leaf of the tree is fathomed: the algorithm has ended.
bool EveryLeafFathomed(const BranchTree& tree);
// Row 20 of the tree walk once every leaf is fathomed: what the end means.
std::string TreeEndText(TreeKind kind);
// The first restricted variable whose value at the node is fractional (0:
// none), and the hint of the tree walk: the next step on the tree and its rule.
int16_t FractionalVariable(TreeKind kind, const BranchNode& node);
std::string TreeStepHint(TreeKind kind);
