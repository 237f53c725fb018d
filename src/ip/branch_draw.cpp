// Drawing of the two branch-and-bound trees and of the LP-relaxation line
// under them. Reads the trees and workingModel; changes nothing.
#include <cmath>
#include <string>

#include "ip/branch_layout.h"
#include "ip/branch_tree.h"
#include "platform/graphics.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

// The outer ring is painted for every node, black when it isn't current, so a redraw also removes
// the white ring from the node that was current before.
void DrawRings(const TreeNodePlace& p, const BranchNode* current, TreeKind kind) {
  const int x = CellX(p.c);
  const int y = CellY(p.r);
  SetColor(p.node == current ? White : Black);
  Ellipse(x, y, OuterRingRadius, RingYRadius(OuterRingRadius));
  SetColor(White);
  Ellipse(x, y, InnerRingRadius, RingYRadius(InnerRingRadius));
  // The root has no branch above it and so gets no digit.
  if (kind == TreeKind::Binary && p.node->parent) {
    // The value the branch fixes, inside the circle.
    SetFillStyle(EmptyFill, Black);
    Bar(x - 6, y - 2, x + 6, y + 2);
    SetColor(White);
    bool isDown = p.node->parent->downChild.get() == p.node;
    OutTextXY(x - 3, y - 3, isDown ? "0" : "1");
  }
}

// With circlesOnly the layout is still worked out in full, so the rings land exactly where the
// full drawing put them; edges and texts are left alone.
void DrawTree(TreeKind kind, const BranchTree& tree, bool circlesOnly) {
  if (!tree.root) return;
  const TreeLayout layout = LayOutTree(kind, *tree.root);
  if (!circlesOnly) {
    // Erasing first and drawing afterwards: what a leaf showed may lie where
    // the grown tree now puts a label.
    for (const TreeText& t : layout.clears) ClearCells(t.col, t.row, static_cast<int16_t>(t.text.size()));
    for (const TreeNodePlace& p : layout.nodes) {
      // A branched node has both children, so testing one is enough to pick out the leaves.
      if (p.node->upChild) continue;
      if (p.node->fathomed)
        DrawText("F", p.markCol, static_cast<int16_t>(p.r + 2), 1);
      else
        ClearCells(p.markCol, static_cast<int16_t>(p.r + 2), 1);
    }
    SetColor(White);
    // Edges run from centre to centre. The rings must come after them, because the bar behind a
    // binary node's digit blanks the edge ends there.
    for (const TreeNodePlace& p : layout.nodes)
      if (p.node->parent) Line(CellX(p.parentC), CellY(p.parentR), CellX(p.c), CellY(p.r));
    for (const TreeText& t : layout.texts) {
      switch (t.style) {
        case TreeTextStyle::Plain:
          DrawText(t.text, t.col, t.row, t.Width());
          break;
        case TreeTextStyle::Subscript:
          DrawSubscriptText(t.text, t.col, t.row, t.Width());
          break;
        case TreeTextStyle::LessGlyph:
          DrawRelation(0, t.col, t.row);
          break;
        case TreeTextStyle::GreaterGlyph:
          DrawRelation(2, t.col, t.row);
          break;
      }
    }
  }
  for (const TreeNodePlace& p : layout.nodes) DrawRings(p, tree.current, kind);
  SetColor(White);
}

}  // namespace

void DrawBipTree(bool circlesOnly) { DrawTree(TreeKind::Binary, bipTree, circlesOnly); }

void DrawMipTree(bool circlesOnly) { DrawTree(TreeKind::Mixed, mipTree, circlesOnly); }

void ClearTreeArea() {
  // Rows 1..3 keep the incumbent at their left.
  ClearCellBlock(21, 1, 80, 1);
  // The start columns 21, 34 and 12 are one past the ends IncumbentEnd gives in branch_layout.cpp
  // (20, 33, 11); change both together.
  ClearCellBlock(34, 2, 80, 2);
  ClearCellBlock(12, 3, 80, 3);
  ClearCellBlock(1, 4, 80, TreeLastRow);
}

void DrawLpRelaxationLine(const BranchNode& node) {
  // Tested before feasible, so that a node without a result isn't reported as infeasible.
  if (!NodeSolved(node)) {
    DrawText(NotSolvedText, 1, 18, 80);
    return;
  }
  if (!node.feasible) {
    DrawText("LP-Relaxation is infeasible.", 1, 18, 80);
    return;
  }
  int16_t n = workingModel.variableCount;
  if (n < 1) n = 1;
  // Keeps the loop within the variables the tree can branch on, and the line within 80 columns:
  // with 5 variables Z ends at column 75.
  if (n > MaxIpVariables) n = MaxIpVariables;
  DrawText("LP-Relaxation Optimal Solution:", 1, 18, 31);
  // The values in parentheses, six cells each, the ")" over the last ",".
  DrawText("(", 33, 18, 4);
  double z = 0;
  for (int16_t k = 1; k <= n; ++k) {
    // For k = 2 the value takes columns 40 to 44 and its comma column 45.
    DrawReal(node.solution[k], static_cast<int16_t>(33 + 6 * k - 5), 18, 5, 0, 1);
    DrawText(",", static_cast<int16_t>(33 + 6 * k), 18, 1);
    // Z is summed from the solution shown, not taken from node.lpValue.
    z += workingModel.objective[k] * node.solution[k];
  }
  DrawText(")", static_cast<int16_t>(33 + 6 * n), 18, 1);
  DrawText(", Z =", static_cast<int16_t>(6 * n + 34), 18, 5);
  DrawText(FormatReal(z, 5) + ".", static_cast<int16_t>(6 * n + 40), 18, 6);
}
