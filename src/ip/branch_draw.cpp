// Drawing of the two branch-and-bound trees and of the LP-relaxation line
// under them. Reads the trees and ipWork.workingModel; changes nothing.
#include <cmath>
#include <string>

#include "ip/branch_layout.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "platform/graphics.h"
#include "toolkit/exact.h"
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

void DrawTree(TreeKind kind, const BranchTree& tree, bool circlesOnly) {
  if (!tree.root) return;
  const TreeLayout layout = LayOutTree(kind, *tree.root, tree.current);
  // A windowed tree may have moved with the current node: all of it again.
  if (circlesOnly && layout.windowed) {
    ClearTreeArea();
    circlesOnly = false;
  }
  if (!circlesOnly) {
    // Erasing first and drawing afterwards: what a leaf showed may lie where
    // the grown tree now puts a label.
    for (const TreeText& t : layout.clears) ClearCells(t.col, t.row, static_cast<int16_t>(t.text.size()));
    for (const TreeNodePlace& p : layout.nodes) {
      if (p.node->upChild || !p.markShown) continue;
      if (p.node->fathomed)
        DrawText("F", p.markCol, static_cast<int16_t>(p.r + 2), 1);
      else
        ClearCells(p.markCol, static_cast<int16_t>(p.r + 2), 1);
    }
    SetColor(White);
    SetLineStyle(SolidLine);
    for (const TreeEdge& e : layout.edges) Line(e.x1, e.y1, e.x2, e.y2);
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
  for (const TreeNodePlace& p : layout.nodes)
    if (p.shown) DrawRings(p, tree.current, kind);
  SetColor(White);
}

}  // namespace

void DrawBipTree(bool circlesOnly) { DrawTree(TreeKind::Binary, ipWork.bipTree, circlesOnly); }

void DrawMipTree(bool circlesOnly) { DrawTree(TreeKind::Mixed, ipWork.mipTree, circlesOnly); }

void ClearTreeArea() { ClearCellBlock(1, 1, 80, TreeLastRow); }

std::string LpRelaxationValuesText(const BranchNode& node, int16_t n) {
  // Each value right-aligned in five cells and followed by its ",", the ")"
  // over the last one; then ", Z =" and Z.
  std::string text = "(";
  for (int16_t k = 1; k <= n; ++k) {
    const std::string value = FormatNotWhole(node.solution[k], 5, ShownValueLimit);
    text += (value.size() < 5 ? std::string(5 - value.size(), ' ') : std::string()) + value + (k < n ? "," : ")");
  }
  return text + ", Z = " + FormatNotWhole(node.lpValue, 5, ShownValueLimit) + ".";
}

std::string MixedIncumbentText(int16_t n) {
  std::string text;
  for (int16_t j = 1; j <= n; ++j)
    text += FormatNotWhole(ipWork.incumbentSolution[j], 4, ShownValueLimit) + (j < n ? "," : ").");
  return text;
}

bool IncumbentWhole(int16_t n) {
  for (int16_t j = 1; j <= n && j <= MaxIpVariables; ++j)
    if (!IsWholeNumber(ipWork.incumbentSolution[j])) return false;
  return true;
}

std::string IncumbentValueText() { return FormatNotWhole(ipWork.incumbentValue, 5, ShownValueLimit); }

void DrawIncumbentValue() {
  DrawText("Z", 2, 3, 1);
  DrawSuperscriptText("*", 3, 3, 1);
  DrawText("=", 4, 3, 1);
  const std::string value = IncumbentValueText();
  DrawText(value, 6, 3, MaxInt(ShownValueLimit, static_cast<int16_t>(value.size())));
}

// Row 19 holds the rest of a long LP line, and nothing else: its glyphs
// only are erased, as a wider erase would take the top of row 20's prompt.
static void ClearLpContinuation() { ClearCells(1, 19, 80); }

void DrawLpRelaxationLine(const BranchNode& node) {
  if (!NodeSolved(node) || !node.feasible) {
    DrawText(NodeSolved(node) ? "LP-Relaxation is infeasible." : NotSolvedText, 1, 18, 80);
    ClearLpContinuation();
    return;
  }
  int16_t n = ipWork.workingModel.variableCount;
  if (n < 1) n = 1;
  if (n > MaxIpVariables) n = MaxIpVariables;
  const std::string values = LpRelaxationValuesText(node, n);
  if (values.size() <= 48) {
    DrawText("LP-Relaxation Optimal Solution:", 1, 18, 32);
    DrawText(values, 33, 18, 48);
    ClearLpContinuation();
  } else {
    DrawText("LP-Relaxation Optimal Solution:", 1, 18, 80);
    DrawText(values, 3, 19, 78);
  }
}
