// Drawing of the two branch-and-bound trees and of the LP-relaxation line
// under them. Reads the trees and workingModel; changes nothing.
#include <cmath>
#include <string>

#include "ip/branch_tree.h"
#include "platform/graphics.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

constexpr int OuterRingRadius = 12;  // white on the current node, erased elsewhere
constexpr int InnerRingRadius = 10;

// A cell position of the tree layout.
struct TreeCell {
  int16_t c;
  int16_t r;
};

int16_t ClampToInt16(double v) {
  if (!(v == v)) return 0;  // NaN
  if (v > 32767.0) return 32767;
  if (v < -32767.0) return -32767;
  return static_cast<int16_t>(v);
}

// Where the binary tree shows a leaf's value: the bound an integer solution
// below the node can reach, and its first column and width.
struct BinaryValueCells {
  int16_t value;
  int16_t column;
  int16_t width;
};

BinaryValueCells BinaryValueOf(const BranchNode& node, int16_t c) {
  BinaryValueCells cells;
  // Min rounds up, except that a value less than a hundredth above an
  // integer shows that integer. Max rounds down; truncating a negative value
  // less one would do the same except for a whole value, which it would show
  // one lower (-2 as -3).
  double v = workingModel.minimize ? std::trunc(node.lpValue + (node.lpValue < 0 ? -0.01 : 0.99))
                                   : std::floor(node.lpValue);
  cells.value = ClampToInt16(v);
  int16_t d = DigitCount(cells.value);
  // The sign takes one more cell to the left, so the last digit stays under
  // the node.
  cells.width = static_cast<int16_t>(d + (cells.value < 0 ? 1 : 0));
  cells.column = static_cast<int16_t>(c - cells.width + 1);
  return cells;
}

void DrawCircles(const BranchNode& node, const BranchNode* current, int x, int y) {
  SetColor(&node == current ? White : Black);
  Circle(x, y, OuterRingRadius);
  SetColor(White);
  Circle(x, y, InnerRingRadius);
}

// ---- Binary tree ----

void DrawBinaryNode(const BranchNode& node, const BranchNode* current, TreeCell at, TreeCell parentAt,
                    bool circlesOnly) {
  // Children first (the up subtree before the down subtree), then the node.
  if (node.upChild && node.downChild) {
    int16_t w = static_cast<int16_t>(std::abs(parentAt.c - at.c) / 2);
    TreeCell up{static_cast<int16_t>(at.c + w), static_cast<int16_t>(at.r + 2)};
    TreeCell down{static_cast<int16_t>(at.c - w), static_cast<int16_t>(at.r + 2)};
    if (!node.parent) {
      up = {60, 4};
      down = {20, 4};
    }
    DrawBinaryNode(*node.upChild, current, up, at, circlesOnly);
    DrawBinaryNode(*node.downChild, current, down, at, circlesOnly);
  }
  const int16_t c = at.c;
  const int16_t r = at.r;
  const int x = CellX(c);
  const int y = CellY(r);
  if (!circlesOnly) {
    BinaryValueCells cells = BinaryValueOf(node, c);
    if (!node.upChild) {
      if (node.feasible)
        DrawInt(cells.value, cells.column, static_cast<int16_t>(r + 1), cells.width, 0, 1);
      else
        DrawText("Inf.", static_cast<int16_t>(c - 2), static_cast<int16_t>(r + 1), 4);
      if (node.fathomed)
        DrawText("F", c, static_cast<int16_t>(r + 2), 1);
      else
        ClearCells(c, static_cast<int16_t>(r + 2), 1);
    } else {
      // A branched node shows its branching variable where its value stood.
      if (node.feasible)
        ClearCells(cells.column, static_cast<int16_t>(r + 1), cells.width);
      else
        ClearCells(static_cast<int16_t>(c - 2), static_cast<int16_t>(r + 1), 4);
      ClearCells(c, static_cast<int16_t>(r + 2), 1);
      int16_t labelRow = static_cast<int16_t>(r < 8 ? r + 2 : r + 1);
      DrawText("X", static_cast<int16_t>(c - 1), labelRow, 1);
      DrawSubscript(node.branchVariable, c, labelRow, 1);
    }
    if (node.parent) {
      SetColor(White);
      Line(CellX(parentAt.c), CellY(parentAt.r), x, y);
    }
  }
  DrawCircles(node, current, x, y);
  if (node.parent) {
    // The value the branch fixes, inside the circle.
    SetFillStyle(EmptyFill, Black);
    Bar(x - 6, y - 2, x + 6, y + 2);
    SetColor(White);
    bool isDown = node.parent->downChild.get() == &node;
    OutTextXY(x - 3, y - 3, isDown ? "0" : "1");
  }
}

// ---- Mixed tree ----

void DrawMixedNode(const BranchNode& node, const BranchNode* current, TreeCell at, TreeCell parentAt,
                   bool circlesOnly) {
  if (node.upChild && node.downChild) {
    int16_t w = static_cast<int16_t>(std::abs(parentAt.c - at.c) / 2);
    TreeCell up{static_cast<int16_t>(at.c + w), static_cast<int16_t>(at.r + 3)};
    TreeCell down{static_cast<int16_t>(at.c - w), static_cast<int16_t>(at.r + 3)};
    if (!node.parent) {
      up = {60, 5};
      down = {20, 5};
    }
    DrawMixedNode(*node.upChild, current, up, at, circlesOnly);
    DrawMixedNode(*node.downChild, current, down, at, circlesOnly);
  }
  const int16_t c = at.c;
  const int16_t r = at.r;
  const int x = CellX(c);
  const int y = CellY(r);
  if (!circlesOnly) {
    if (node.parent) {
      const BranchNode& parent = *node.parent;
      bool isUp = parent.upChild.get() == &node;
      int16_t mid = Nearest((c + parentAt.c) / 2.0);
      int16_t k = static_cast<int16_t>(c > parentAt.c ? mid + 2 : mid - 7);
      int16_t row = static_cast<int16_t>(Nearest((r + parentAt.r + 0.1) / 2.0) - 1);
      DrawText("X", k, row, 1);
      DrawSubscript(parent.branchVariable, static_cast<int16_t>(k + 1), row, 1);
      DrawRelation(isUp ? 2 : 0, static_cast<int16_t>(k + 2), row);
      DrawText(FormatReal(isUp ? parent.greaterBound : parent.lessBound, 4), static_cast<int16_t>(k + 4), row, 4);
    }
    if (node.feasible) {
      std::string value = FormatReal(node.lpValue, 5);
      int16_t len = static_cast<int16_t>(value.size());
      DrawText(value, static_cast<int16_t>(c - len / 2), static_cast<int16_t>(r + 1), len);
    } else {
      DrawText("Inf.", static_cast<int16_t>(c - 2), static_cast<int16_t>(r + 1), 4);
    }
    if (node.fathomed)
      DrawText("F", c, static_cast<int16_t>(r + 2), 1);
    else
      ClearCells(c, static_cast<int16_t>(r + 2), 1);
    if (node.parent) {
      SetColor(White);
      Line(CellX(parentAt.c), CellY(parentAt.r), x, y);
    }
  }
  DrawCircles(node, current, x, y);
}

}  // namespace

void DrawBipTree(bool circlesOnly) {
  if (!bipTree.root) return;
  TreeCell root{40, 2};
  DrawBinaryNode(*bipTree.root, bipTree.current, root, root, circlesOnly);
  SetColor(White);
}

void DrawMipTree(bool circlesOnly) {
  if (!mipTree.root) return;
  TreeCell root{40, 2};
  DrawMixedNode(*mipTree.root, mipTree.current, root, root, circlesOnly);
  SetColor(White);
}

void DrawLpRelaxationLine(const BranchNode& node) {
  if (!node.feasible) {
    DrawText("LP-Relaxation is infeasible.", 1, 18, 80);
    return;
  }
  int16_t n = workingModel.variableCount;
  if (n < 1) n = 1;
  if (n > MaxIpVariables) n = MaxIpVariables;
  DrawText("LP-Relaxation Optimal Solution:", 1, 18, 31);
  // The values in parentheses, six cells each, the ")" over the last ",".
  DrawText("(", 33, 18, 4);
  double z = 0;
  for (int16_t k = 1; k <= n; ++k) {
    DrawReal(node.solution[k], static_cast<int16_t>(33 + 6 * k - 5), 18, 5, 0, 1);
    DrawText(",", static_cast<int16_t>(33 + 6 * k), 18, 1);
    z += workingModel.objective[k] * node.solution[k];
  }
  DrawText(")", static_cast<int16_t>(33 + 6 * n), 18, 1);
  DrawText(", Z =", static_cast<int16_t>(6 * n + 34), 18, 5);
  DrawText(FormatReal(z, 5) + ".", static_cast<int16_t>(6 * n + 40), 18, 6);
}
