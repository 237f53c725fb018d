// The integer-programming printouts: the linear model (also printed for the
// Frank-Wolfe model of area 6), the 32-line branch-and-bound tree and the
// incumbent. The title lines around them are written by the print command.
#include "ip/ip_print.h"

#include <cmath>
#include <string>

#include "files/print.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

// ---- Linear model ----

static std::string Index(int16_t j) { return std::to_string(j); }

void PrintLinearModel(void (*objectiveLine)()) {
  const LinearModel& model = ipWork.workingModel;
  const int16_t n = ClampInt(model.variableCount, 1, MaxModelColumns);
  const int16_t m = ClampInt(model.constraintCount, 0, MaxModelRows);
  PrintLine("Degisken Sayisi....: " + FormatIntField(n, 1, 2, 0));
  PrintLine("Kisitlarin Sayisi....: " + FormatIntField(m, 1, 2, 0));
  PrintLineEnd();

  std::string line = "        ";
  for (int16_t j = 1; j <= n; ++j)
    if (std::fabs(model.objectiveM[j]) > 0.01)
      line += FormatRealField(model.objectiveM[j], 4, j == 1 ? 0 : 1, 1) + "M    ";
  PrintLine(line);

  if (objectiveLine) {
    objectiveLine();
  } else {
    line = model.minimize ? "Min Z = " : "Max Z = ";
    for (int16_t j = 1; j <= n; ++j)
      line += FormatRealField(model.objective[j], 5, j == 1 ? 0 : 1, 1) + " X" + Index(j) + " ";
    PrintLine(line);
  }
  PrintLineEnd();

  PrintLine("Kisitlar  ");
  for (int16_t i = 1; i <= m; ++i) {
    PrintLineEnd();
    line = "        ";
    for (int16_t j = 1; j <= n; ++j)
      line += FormatRealField(model.coef[i][j], 5, j == 1 ? 0 : 1, 1) + " X" + PadText(Index(j), 2, 0);
    switch (model.relation[i]) {
      case RelationEqual:
        line += "  = ";
        break;
      case RelationGreaterEqual:
        line += " >= ";
        break;
      default:
        line += " <= ";
        break;
    }
    line += FormatRealField(model.rhs[i], 5, 0, 0);
    PrintText(line);
  }
  PrintLineEnd();
  PrintLine("ve ");
  PrintText("      ");

  auto variableList = [](int16_t from, int16_t to) {
    std::string list;
    for (int16_t j = from; j <= to; ++j) list += "X" + Index(j) + (j < to ? ", " : " ");
    return list;
  };
  if (appState.area == AreaInteger) {
    if (appState.procedure == 1 || appState.procedure == 2) {
      PrintLine(variableList(1, n) + "binary.");
    } else if (appState.procedure == 3 || appState.procedure == 4) {
      const int16_t integers = ClampInt(ipWork.integerCount, 1, n);
      PrintLine(variableList(1, integers) + "integer (>= 0).");
      PrintText("      ");
      if (n > integers)
        PrintLine(variableList(static_cast<int16_t>(integers + 1), n) + ">= 0.");
      else
        PrintLineEnd();
    }
  } else if (appState.area == AreaNonlinear) {
    line.clear();
    for (int16_t j = 1; j <= n; ++j)
      if (model.hasLowerBound[j])
        line += "X" + Index(j) + " >= " + FormatReal(model.lowerBound[j], 5) + (j == n ? "." : ", ");
    PrintLine(line);
  }
}

// ---- Tree ----

namespace {

// Position p of the complete tree of depth 5 (root 32); nodes[p] is the node
// standing there or null.
struct TreePositions {
  const BranchNode* nodes[64] = {};
  int16_t depth[64] = {};
};

void PlaceNode(TreePositions& at, const BranchNode* node, int16_t position, int16_t step, int16_t depth) {
  if (!node || position < 1 || position > 63) return;
  at.nodes[position] = node;
  at.depth[position] = depth;
  if (step <= 0) return;
  PlaceNode(at, node->upChild.get(), static_cast<int16_t>(position - step), static_cast<int16_t>(step / 2),
            static_cast<int16_t>(depth + 1));
  PlaceNode(at, node->downChild.get(), static_cast<int16_t>(position + step), static_cast<int16_t>(step / 2),
            static_cast<int16_t>(depth + 1));
}

// Writes blanks up to printer column col (1-based). A line already there or
// past it (a long node text) gets one blank, so that the next piece does not
// run into the text before it.
void PadTo(std::string& line, size_t col) {
  if (line.size() + 1 < col)
    line.append(col - 1 - line.size(), ' ');
  else if (!line.empty() && line.back() != ' ')
    line += ' ';
}

bool IsUpChild(const BranchNode* node) { return node->parent && node->parent->upChild.get() == node; }

}  // namespace

std::string BranchNodeText(const BranchNode& node, TreeKind kind, int16_t n) {
  std::string text;
  if (node.parent) {
    const BranchNode& parent = *node.parent;
    text += "X" + Index(parent.branchVariable);
    bool up = IsUpChild(&node);
    if (kind == TreeKind::Mixed)
      text += up ? ">=" + FormatReal(parent.greaterBound, 4) : "<=" + FormatReal(parent.lessBound, 4);
    else
      text += up ? "=1" : "=0";
    text += ",";
  }
  if (node.feasible) {
    text += "X=(";
    for (int16_t j = 1; j <= n; ++j) text += FormatNotWhole(node.solution[j], 4, ShownValueLimit) + (j < n ? "," : ")");
    text += ",Z=" + FormatNotWhole(node.lpValue, 4, ShownValueLimit);
  } else {
    text += NodeSolved(node) ? "Inf." : "N.S.";
  }
  if (node.fathomed) text += ",F";
  return text;
}

namespace {

// The tree one node to a line when the 32 lines would run past the paper's
// 80 columns: the nodes from the top of the sideways tree down (an up child
// above its parent, a down child below), each indented four columns a level
// behind ",-- " (up) or "`-- " (down), with "|" in the column of each branch
// that passes the line on its way to its parent. The deepest text of either
// tree starts in column 25 and is at most 46 characters long.
struct OutlineEntry {
  const BranchNode* node;
  int depth;
  size_t parentLine;
};

// The up subtree, the node, the down subtree; returns the node's line.
size_t PlaceOutline(std::vector<OutlineEntry>& entries, const BranchNode* node, int depth) {
  const bool branched = node->upChild && node->downChild;
  const size_t upLine = branched ? PlaceOutline(entries, node->upChild.get(), depth + 1) : 0;
  const size_t own = entries.size();
  entries.push_back({node, depth, own});
  if (branched) {
    const size_t downLine = PlaceOutline(entries, node->downChild.get(), depth + 1);
    entries[upLine].parentLine = own;
    entries[downLine].parentLine = own;
  }
  return own;
}

std::vector<std::string> OutlineTreeLines(const BranchNode* root, TreeKind kind, int16_t n) {
  std::vector<OutlineEntry> entries;
  if (root) PlaceOutline(entries, root, 0);
  std::vector<std::string> lines(entries.size());
  auto put = [&](size_t line, size_t col, const std::string& text) {
    std::string& l = lines[line];
    if (l.size() < col + text.size()) l.resize(col + text.size(), ' ');
    l.replace(col, text.size(), text);
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const OutlineEntry& e = entries[i];
    if (e.depth == 0) continue;
    const size_t col = static_cast<size_t>(4 * (e.depth - 1));
    put(i, col, IsUpChild(e.node) ? ",-- " : "`-- ");
    // The branch passes the lines between the node and its parent.
    for (size_t k = std::min(i, e.parentLine) + 1; k < std::max(i, e.parentLine); ++k) put(k, col, "|");
  }
  for (size_t i = 0; i < entries.size(); ++i) put(i, static_cast<size_t>(4 * entries[i].depth), BranchNodeText(*entries[i].node, kind, n));
  return lines;
}

std::vector<std::string> ClassicTreeLines(const BranchNode* root, TreeKind kind, int16_t n);

}  // namespace

std::vector<std::string> BranchTreeLines(const BranchNode* root, TreeKind kind) {
  const int16_t n = ClampInt(ipWork.workingModel.variableCount, 1, MaxModelColumns);
  std::vector<std::string> lines = ClassicTreeLines(root, kind, n);
  for (const std::string& line : lines)
    if (line.size() > PrintColumns) return OutlineTreeLines(root, kind, n);
  return lines;
}

namespace {

std::vector<std::string> ClassicTreeLines(const BranchNode* root, TreeKind kind, int16_t n) {
  TreePositions at;
  PlaceNode(at, root, 32, 16, 0);
  auto has = [&](int p) { return at.nodes[p] != nullptr; };
  auto text = [&](int p) { return BranchNodeText(*at.nodes[p], kind, n); };

  std::vector<std::string> lines(33);
  for (int L = 1; L <= 32; ++L) {
    std::string& line = lines[L];
    // Depth 0 and 1 and the strokes between them.
    if (L == 16 && has(32)) line += text(32);
    if ((L == 8 || L == 24) && has(2 * L)) {
      PadTo(line, 12);
      line += "--- ";
      PadTo(line, 16);
      line += text(2 * L);
    }
    if (L >= 9 && L <= 15 && has(16)) {
      PadTo(line, static_cast<size_t>(19 - L));
      line += "/";
    }
    if (L >= 17 && L <= 23 && has(48)) {
      PadTo(line, static_cast<size_t>(L - 13));
      line += "\\";
    }
    // Depth 2 and the strokes from depth 1.
    if (L % 8 == 4 && has(2 * L)) {
      PadTo(line, 23);
      line += "--- ";
      PadTo(line, 27);
      line += text(2 * L);
    }
    if (L >= 5 && L <= 7 && has(8)) {
      PadTo(line, static_cast<size_t>(26 - L));
      line += "/";
    }
    if (L >= 9 && L <= 11 && has(24)) {
      PadTo(line, static_cast<size_t>(L + 10));
      line += "\\";
    }
    if (L >= 21 && L <= 23 && has(40)) {
      PadTo(line, static_cast<size_t>(42 - L));
      line += "/";
    }
    if (L >= 25 && L <= 27 && has(56)) {
      PadTo(line, static_cast<size_t>(L - 6));
      line += "\\";
    }
    // Depth 3.
    if (L % 4 == 2 && has(2 * L)) {
      PadTo(line, 32);
      line += "--- ";
      PadTo(line, 36);
      line += text(2 * L);
    }
    // Strokes from depth 2 to depth 3: toward the node on the line above
    // (lines 3, 11, 19, 27) or below (5, 13, 21, 29).
    if (L % 8 == 3 && has(2 * (L - 1))) {
      PadTo(line, 30);
      line += "/";
    }
    if (L % 8 == 5 && has(2 * (L + 1))) {
      PadTo(line, 30);
      line += "\\";
    }
    // Depth 4 on the odd lines.
    if (L % 2 == 1 && has(2 * L)) {
      PadTo(line, 38);
      line += IsUpChild(at.nodes[2 * L]) ? ",-- " : "`-- ";
      PadTo(line, 42);
      line += text(2 * L);
    }
    // Depth 5: the up child on its parent's line, the down child below it.
    const int p5 = 2 * L - 1;
    if (has(p5)) {
      PadTo(line, 62);
      line += IsUpChild(at.nodes[p5]) ? "- " : "\\ ";
      PadTo(line, 64);
      line += text(p5);
    }
  }
  lines.erase(lines.begin());
  return lines;
}

}  // namespace

void PrintBranchTree(const BranchNode* root, TreeKind kind) {
  for (const std::string& line : BranchTreeLines(root, kind)) PrintLine(line);
}

static void PrintTreeAndIncumbent(TreeKind kind) {
  PrintBranchTree(TreeOf(kind).root.get(), kind);
  if (!ipWork.incumbentExists) return;
  const int16_t n = ClampInt(ipWork.workingModel.variableCount, 1, MaxIpVariables);
  PrintLine("Optimal Solution:");
  std::string line = " X = (";
  const bool binaryColumns = kind == TreeKind::Binary && IncumbentWhole(n);
  for (int16_t j = 1; j <= n; ++j) {
    if (binaryColumns)
      line += FormatInt(Nearest(ipWork.incumbentSolution[j]), 4);
    else
      line += FormatNotWhole(ipWork.incumbentSolution[j], 4, ShownValueLimit);
    line += j < n ? "," : ")";
  }
  PrintLine(line);
  PrintLine(" Z*= " + IncumbentValueText());
}

void PrintBipTree() { PrintTreeAndIncumbent(TreeKind::Binary); }
void PrintMipTree() { PrintTreeAndIncumbent(TreeKind::Mixed); }
