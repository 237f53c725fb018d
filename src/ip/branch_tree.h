// The two branch-and-bound trees (binary and mixed), their lists of branched
// nodes, the shared incumbent and the drawing of both trees. Owns ipWork.bipTree,
// ipWork.mipTree and the incumbent; the model and the tableau chain belong to
// linear_model.h and simplex.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ip/linear_model.h"
#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;
struct SimplexTableau;

// Bytes of one node in the model file.
constexpr size_t BranchNodeSize = 186;
constexpr int16_t BipMaxLevels = 5;   // a binary node may be branched up to level count 5
constexpr int16_t MipMaxLevels = 4;   // a mixed node up to level count 4
// How close a typed bound of the mixed procedure must come to the one the
// root's solution asks for.
constexpr double BranchChoiceTolerance = 0.001;
constexpr int BranchLimitDelay = 1500;  // milliseconds the branching-limit messages stay
// Deepest node either tree can hold (the binary tree's children of level 5).
constexpr int16_t MaxTreeDepth = 5;
// Most characters a value of the trees' screens and printouts takes when it
// needs more digits than its field to show that it is not a whole number
// (FormatNotWhole).
constexpr int16_t ShownValueLimit = 10;

// Fields in file-layout order. Children are owned by their parent; a node has
// either no children or both.
struct BranchNode {
  int16_t incumbentOrder = 0;                   // 0 never declared, k the k-th declaration
  double solution[MaxModelColumns + 1] = {};    // the LP relaxation's x (1..n shown)
  double lpValue = 0;                           // in the model's own sense (the minimum for Min)
  int16_t branchVariable = 1;
  double lessBound = 0;                         // mixed: rhs of the down child's x_j <= a
  double greaterBound = 0;                      // mixed: rhs of the up child's x_j >= b
  uint8_t feasible = 0;                         // see NodeSolved
  uint8_t fathomed = 0;
  BranchNode* parent = nullptr;
  std::unique_ptr<BranchNode> upChild;          // x_j = 1 or x_j >= b; drawn to the right
  std::unique_ptr<BranchNode> downChild;        // x_j = 0 or x_j <= a; drawn to the left
  // Not part of the file record: bit j is set when the exact x_j is not a
  // whole number (known when the node was solved in this session; a node
  // read from a file is judged by its stored doubles, which the exact
  // finishing never rounds onto a whole number).
  bool exactKnown = false;
  uint32_t fractionalMask = 0;
};

// The node in the file: its 18 solution values, then its links, which the
// tree block's order implies.
inline constexpr SavedField BranchNodeLayout[] = {
    {"incumbentOrder", Int16Bytes}, {"solution", MaxModelColumns * RealBytes},
    {"lpValue", RealBytes},         {"branchVariable", Int16Bytes},
    {"lessBound", RealBytes},       {"greaterBound", RealBytes},
    {"feasible", ByteBytes},        {"fathomed", ByteBytes},
    {"parent", LinkBytes},          {"upChild", LinkBytes},
    {"downChild", LinkBytes},
};
static_assert(LayoutBytes(BranchNodeLayout) == BranchNodeSize, "BranchNode's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void BranchNodeFieldsAreLaidOut(BranchNode& n) {
  [[maybe_unused]] auto& [incumbentOrder, solution, lpValue, branchVariable, lessBound, greaterBound, feasible, fathomed,
                          parent, upChild, downChild, exactKnown, fractionalMask] = n;
}

// One entry of the list of branchings. After a tree has been read from a file
// an entry may refer to no node (the first entry of a branched root).
struct BranchListItem {
  BranchNode* node = nullptr;
};

enum class TreeKind : uint8_t { Binary, Mixed };

// One tree with its current node and its list (front = list head, back =
// list tail). The list starts with the root's entry; each branching appends
// the entry of the node branched, so undo takes the back entry.
struct BranchTree {
  BranchNode* current = nullptr;
  std::unique_ptr<BranchNode> root;
  std::vector<BranchListItem> list;
  bool exists = false;
};

// The two trees and the incumbent are the area's work (IpWork, ip_work.h).

BranchTree& TreeOf(TreeKind kind);

// ---- Records and lifetime ----
void FreeSubtree(std::unique_ptr<BranchNode>& node);
void FreeBipTree();
void FreeMipTree();
// Gives the tree's current node two fresh children (the up child first) and
// appends the current node's list entry. The caller solves both children.
void AddChildren(BranchTree& tree);
// 1 + the number of ancestors.
int16_t LevelCount(const BranchNode* node);
int16_t NodeDepth(const BranchNode* node);

// ---- Solving ----
// The subproblem of a node: ipWork.workingModel with the rows its path adds. False
// when the rows would not fit the model record.
bool BuildSubproblem(TreeKind kind, const BranchNode& node, LinearModel& sub);
// True when the node's subproblem fits the tableau record.
bool SubproblemFits(TreeKind kind, const BranchNode& node);
// Solves the node's subproblem and records solution, lpValue, feasible and
// fathomed. False (node left infeasible and fathomed) when it did not fit.
// A solve that stopped short of its end records the node as not solved.
bool SolveBranchNode(TreeKind kind, BranchNode& node);
// Whether the mixed model's constraints have a solution in which x_1..x_restricted
// are whole numbers, found by branch and bound on the constraints alone, each
// relaxation judged exactly: an unbounded relaxation makes the integer model
// unbounded only when it has one. Unknown when the search reaches the model
// record's rows or its budget of subproblems first. The tableau chain is
// left as it was.
enum class WholeSolution { Exists, None, Unknown };
WholeSolution MixedWholeSolution(int16_t restricted);
constexpr int WholeSolutionBudget = 200;
// The node's record from the tableau its subproblem ended with: the solution
// and its feasibility when the method finished; otherwise the node is not
// solved (MarkNotSolved).
void RecordNodeSolution(BranchNode& node, const LinearModel& sub, const SimplexTableau& tableau);
// A node whose LP relaxation could not be solved (the iteration limit) is kept
// as infeasible and fathomed with lpValue NaN, which no solved node has, so
// the mark survives a model file. It cannot be branched; the tree and row 18
// say it was not solved.
void MarkNotSolved(BranchNode& node);
bool NodeSolved(const BranchNode& node);
// Row 18 for such a node; the tree shows "N.S." where a value would stand.
extern const char* const NotSolvedText;
// The roots. False when the root's LP does not fit the tableau record; the
// tree is then not built.
bool StartBipTree();
bool StartMipTree();

// ---- Incumbent ----
int16_t HighestIncumbentOrder(const BranchNode* node);
BranchNode* FindIncumbentNode(const BranchTree& tree, int16_t k);
void RecomputeIncumbent(TreeKind kind);

// ---- Integrality ----
// x_j of the node's LP solution is exactly a whole number: no tolerance.
bool IsIntegral(const BranchNode& node, int16_t j);
// The node was solved and its x_1..x_count are all integral (IsIntegral).
bool SolutionIntegral(const BranchNode& node, int16_t count);

// ---- Bounds ----
// Every binary solution has a whole Z only when every objective coefficient
// of ipWork.workingModel is whole; only then may a binary node's Z be rounded to a
// whole bound (down for Max, up for Min).
bool BinaryBoundRounds();
// A binary node's Z rounded to the whole bound it stands for.
double RoundedBinaryBound(double lpValue);
// The bound a solved, feasible node gives for fathoming: the rounded Z in a
// binary tree whose objective allows it, else Z itself.
double NodeBound(TreeKind kind, const BranchNode& node);

// ---- Drawing ----
void DrawBipTree(bool circlesOnly);
void DrawMipTree(bool circlesOnly);
// Blanks the rows a procedure's tree may use (1..17), the incumbent's at the
// left of rows 1..3 with them (the caller draws it again): a grown or shrunk
// tree may stand elsewhere, and its old edges cross those rows too.
void ClearTreeArea();
// The line of row 18 both procedures show for their current node. Values
// that need more digits than the six cells each has take them; a line that
// does not fit row 18 goes on row 19, which is blank otherwise.
void DrawLpRelaxationLine(const BranchNode& node);
// The text of the values on row 18, from its "(" to the closing ".".
std::string LpRelaxationValuesText(const BranchNode& node, int16_t n);
// The mixed incumbent's values as row 2 shows them, from column 7; the
// binary incumbent's too when one of them is not a whole number.
std::string MixedIncumbentText(int16_t n);
// Every value of the incumbent is a whole number (the binary incumbent then
// stands in its columns of two cells).
bool IncumbentWhole(int16_t n);
// The incumbent's Z as row 3 (from column 6) and the printout show it.
std::string IncumbentValueText();
// "Z*=" and the value on row 3, the cells of a longer value cleared first.
void DrawIncumbentValue();

// ---- File records ----
// The 186-byte node (links written as zeros, skipped on reading).
void WriteBranchNodeRecord(ByteWriter& out, const BranchNode& node);
void ReadBranchNodeRecord(ByteReader& in, BranchNode& node);
// The tree block of the model file: list count, then the nodes in preorder.
void WriteTreeBlock(ByteWriter& out, const BranchTree& tree);
// Fails the stream on anything a saved tree cannot hold; the tree is then
// left empty.
bool ReadTreeBlock(ByteReader& in, BranchTree& tree, TreeKind kind);
