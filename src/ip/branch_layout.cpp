// Placing a branch-and-bound tree on the grid (see branch_layout.h).
//
// Every node starts where the classic halving layout puts it: the root at
// (40, 2), its children 20 columns to either side, then 10, 5, 2 and 1. A
// subtree is laid out before its parent, and each row it touches is kept as
// the span of pixels its texts and rings cover there. A parent then spreads
// its two children just far enough that the spans of the two subtrees and its
// own texts keep clear of one another, so a shallow tree keeps the classic
// places and a deep one takes the width its neighbours leave free. When even
// that is wider than the screen, the binary tree's deepest leaves go to a
// second band below the first, and as a last resort only texts are kept apart.
#include "ip/branch_layout.h"

#include <algorithm>
#include <cmath>

#include "ip/linear_model.h"
#include "platform/graphics.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

constexpr int RowCount = 26;
constexpr int TextGap = 8;  // one blank cell between two texts
constexpr int InkGap = 2;   // pixels between a ring and anything else
constexpr int16_t SpecOffsets[] = {20, 10, 5, 2, 1, 1};
constexpr int16_t MaxOffset = 40;
constexpr int16_t BinaryValueCells = 6;
// The layout is worked out on the VGA geometry (19-line rows, round rings)
// for every adapter, so that a tree's texts stand in the same cells on each;
// the other adapters' rings are flatter and so clear the same texts.
constexpr int LayoutRowHeight = 19;
constexpr int LayoutRingY = OuterRingRadius;

// Pixel span of one row, relative to the subtree's own node.
struct Span {
  int lo = 1 << 20;
  int hi = -(1 << 20);
  bool Empty() const { return lo > hi; }
  void Add(int a, int b) {
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
};

struct Footprint {
  Span text[RowCount];
  Span any[RowCount];
  void AddText(int row, int col, int cells) {
    if (row < 1 || row >= RowCount || cells <= 0) return;
    text[row].Add(8 * col, 8 * (col + cells) - 1);
    any[row].Add(8 * col, 8 * (col + cells) - 1);
  }
  void AddInk(int row, int a, int b) {
    if (row < 1 || row >= RowCount) return;
    any[row].Add(a, b);
  }
  void Merge(const Footprint& other, int shiftCols) {
    for (int r = 1; r < RowCount; ++r) {
      if (!other.text[r].Empty()) text[r].Add(other.text[r].lo + 8 * shiftCols, other.text[r].hi + 8 * shiftCols);
      if (!other.any[r].Empty()) any[r].Add(other.any[r].lo + 8 * shiftCols, other.any[r].hi + 8 * shiftCols);
    }
  }
};

// a lies left of b (b shifted by bShift columns relative to a) with room.
bool Clear(const Footprint& a, int aShift, const Footprint& b, int bShift, bool textsOnly) {
  for (int r = 1; r < RowCount; ++r) {
    if (!a.text[r].Empty() && !b.text[r].Empty()) {
      int aLo = a.text[r].lo + 8 * aShift, aHi = a.text[r].hi + 8 * aShift;
      int bLo = b.text[r].lo + 8 * bShift, bHi = b.text[r].hi + 8 * bShift;
      if (aHi + TextGap >= bLo && bHi + TextGap >= aLo) return false;
    }
    if (textsOnly) continue;
    if (!a.any[r].Empty() && !b.any[r].Empty()) {
      int aLo = a.any[r].lo + 8 * aShift, aHi = a.any[r].hi + 8 * aShift;
      int bLo = b.any[r].lo + 8 * bShift, bHi = b.any[r].hi + 8 * bShift;
      if (aHi + InkGap >= bLo && bHi + InkGap >= aLo) return false;
    }
  }
  return true;
}

// What the ring of a node at row r covers: its row fully, and the row above
// where its top reaches into that row's glyphs.
void AddRing(Footprint& fp, int r, int x) {
  const int ry = LayoutRingY;
  fp.AddInk(r, x - OuterRingRadius, x + OuterRingRadius);
  // The lowest glyph line of the row above (subscripts included) lies
  // a row height less 9 lines above the centre.
  const int above = LayoutRowHeight - 9;
  if (above < ry) {
    double t = above <= 0 ? 0.0 : static_cast<double>(above) / ry;
    int half = static_cast<int>(std::ceil(OuterRingRadius * std::sqrt(std::max(0.0, 1.0 - t * t))));
    fp.AddInk(r - 1, x - half, x + half);
  }
}

// The pixels an edge from the node (at row r) to a child `offset` columns
// to the side and `rows` rows down passes on each row between them, over the
// glyph lines of that row.
Footprint EdgeInk(int offset, int rows, int r) {
  Footprint fp;
  for (int q = 1; q < rows; ++q) {
    const double top = static_cast<double>(LayoutRowHeight * q) / (LayoutRowHeight * rows);
    const double bottom = static_cast<double>(LayoutRowHeight * q + 9) / (LayoutRowHeight * rows);
    const double a = 8.0 * offset * top, b = 8.0 * offset * bottom;
    fp.AddInk(r + q, static_cast<int>(std::floor(std::min(a, b))), static_cast<int>(std::ceil(std::max(a, b))));
  }
  return fp;
}

// ---- Texts relative to their node ----

struct Sub {
  std::vector<TreeNodePlace> nodes;  // c and parentC relative
  std::vector<TreeText> texts;       // col relative
  std::vector<TreeText> clears;      // col relative
  Footprint fp;
  void Shift(Sub& into, int16_t by) const {
    for (TreeNodePlace p : nodes) {
      p.c = static_cast<int16_t>(p.c + by);
      p.parentC = static_cast<int16_t>(p.parentC + by);
      into.nodes.push_back(p);
    }
    for (TreeText t : texts) {
      t.col = static_cast<int16_t>(t.col + by);
      into.texts.push_back(t);
    }
    for (TreeText t : clears) {
      t.col = static_cast<int16_t>(t.col + by);
      into.clears.push_back(t);
    }
    into.fp.Merge(fp, by);
  }
};

struct Options {
  bool band = false;       // the binary tree's depth-5 down children in a second band
  bool spareRow = false;   // the mixed tree's labels may also use the row under the value
  bool textsOnly = false;  // the last resort: only texts kept apart
};

int16_t SpecOffset(int depth) { return SpecOffsets[std::clamp(depth, 0, 5)]; }

}  // namespace

int RingYRadius(int radius) {
  const int width = std::max(1, ScreenWidth());
  const int height = std::max(1, ScreenHeight());
  // On a 4:3 screen a pixel is 4 * height / (3 * width) times as wide as it
  // is tall; CGA's 200 lines make it more than twice as tall as wide.
  return std::max(1, static_cast<int>(std::lround(radius * 4.0 * height / (3.0 * width))));
}

namespace {

// ---- Values ----

// The binary tree's leaf value: the bound an integer solution below the node
// can reach. With whole objective coefficients that is Z made whole, the
// exact Z rounded down (Max) or up (Min): lpValue is the exact value rounded
// so that a fraction never lands on a whole number, so its floor and ceiling
// are those of the exact value. Otherwise a binary solution may have any Z,
// and the bound is Z itself. Never cut short: every digit while six cells
// hold them, else the scientific form.
std::string BinaryValueText(const BranchNode& node) {
  if (!BinaryBoundRounds()) return FormatNotWhole(node.lpValue, 5, ShownValueLimit);
  const double v = RoundedBinaryBound(node.lpValue);
  return FormatReadable(v == 0 ? 0.0 : v, BinaryValueCells);
}

// The four cells a node without a value shows in place of it: infeasible,
// or not solved (the iteration limit).
std::string NoValueMark(const BranchNode& node) { return NodeSolved(node) ? "Inf." : "N.S."; }

// ---- Binary tree ----

Sub LayBinary(const BranchNode& node, int16_t r, int depth, const Options& opt) {
  Sub s;
  const bool branched = node.upChild && node.downChild;
  if (!branched) {
    if (node.feasible) {
      std::string v = BinaryValueText(node);
      // Right-aligned under the node, the sign one cell further left.
      s.texts.push_back({v, static_cast<int16_t>(1 - static_cast<int16_t>(v.size())), static_cast<int16_t>(r + 1)});
      s.fp.AddText(r + 1, 1 - static_cast<int>(v.size()), static_cast<int>(v.size()));
    } else {
      s.texts.push_back({NoValueMark(node), -2, static_cast<int16_t>(r + 1)});
      s.fp.AddText(r + 1, -2, 4);
    }
    s.fp.AddText(r + 2, 0, 1);
    AddRing(s.fp, r, 0);
    s.nodes.push_back({&node, 0, r, 0, r});
    return s;
  }
  // The deepest branching of a crowded tree puts its x = 0 child straight
  // below, in a band of its own under the x = 1 child's band.
  const bool banded = opt.band && depth == 4;
  const int16_t upRow = static_cast<int16_t>(r + 2);
  const int16_t downRow = static_cast<int16_t>(banded ? r + 5 : r + 2);
  Sub down = LayBinary(*node.downChild, downRow, depth + 1, opt);
  Sub up = LayBinary(*node.upChild, upRow, depth + 1, opt);

  Sub own;
  AddRing(own.fp, r, 0);
  {
    // What the node showed as a leaf.
    std::string v = node.feasible ? BinaryValueText(node) : NoValueMark(node);
    int16_t col = node.feasible ? static_cast<int16_t>(1 - static_cast<int16_t>(v.size())) : -2;
    s.clears.push_back({std::string(v.size(), ' '), col, static_cast<int16_t>(r + 1)});
    s.clears.push_back({" ", 0, static_cast<int16_t>(r + 2)});
  }
  // The branching variable: between the children, or above the band.
  int16_t labelRow = static_cast<int16_t>(r < 8 ? r + 2 : r + 1);
  int16_t labelCol = -1;
  if (banded) {
    labelRow = static_cast<int16_t>(r + 1);
    labelCol = -2;
  }
  own.texts.push_back({"X", labelCol, labelRow, TreeTextStyle::Plain, 1});
  own.texts.push_back({std::to_string(node.branchVariable), static_cast<int16_t>(labelCol + 1), labelRow, TreeTextStyle::Subscript, 2});
  own.fp.AddText(labelRow, labelCol, 2);
  if (banded) {
    // The vertical edge down to the second band.
    for (int row = r + 1; row < downRow; ++row) own.fp.AddInk(row, 0, 0);
  }

  int16_t wDown = SpecOffset(depth), wUp = SpecOffset(depth);
  const int16_t minimum = opt.textsOnly ? 1 : 3;
  // Each side: its subtree and the edge down to it.
  auto side = [&](const Sub& child, int16_t offset, int16_t childRow) {
    Footprint fp;
    fp.Merge(child.fp, offset);
    if (!opt.textsOnly) fp.Merge(EdgeInk(offset, childRow - r, r), 0);
    return fp;
  };
  if (banded) {
    wDown = 0;
    wUp = std::max<int16_t>(wUp, 2);
    while (wUp < MaxOffset) {
      const Footprint right = side(up, wUp, upRow);
      if (Clear(own.fp, 0, right, 0, opt.textsOnly) && Clear(down.fp, 0, right, 0, opt.textsOnly)) break;
      ++wUp;
    }
  } else {
    int16_t w = std::max(SpecOffset(depth), minimum);
    while (w < MaxOffset) {
      const Footprint left = side(down, static_cast<int16_t>(-w), downRow), right = side(up, w, upRow);
      if (Clear(left, 0, own.fp, 0, opt.textsOnly) && Clear(own.fp, 0, right, 0, opt.textsOnly) &&
          Clear(left, 0, right, 0, opt.textsOnly))
        break;
      ++w;
    }
    wDown = wUp = w;
  }
  if (!opt.textsOnly) {
    s.fp.Merge(EdgeInk(wUp, upRow - r, r), 0);
    s.fp.Merge(EdgeInk(static_cast<int16_t>(-wDown), downRow - r, r), 0);
  }
  // Children first (up subtree, then down subtree), then the node itself.
  up.Shift(s, wUp);
  down.Shift(s, static_cast<int16_t>(-wDown));
  for (TreeNodePlace& p : s.nodes)
    if (p.node == node.upChild.get() || p.node == node.downChild.get()) p.parentR = r, p.parentC = 0;
  s.nodes.push_back({&node, 0, r, 0, r});
  for (const TreeText& t : own.texts) s.texts.push_back(t);
  s.fp.Merge(own.fp, 0);
  return s;
}

// ---- Mixed tree ----

struct MixedValue {
  std::string text;
  int16_t col;
};

MixedValue MixedValueOf(const BranchNode& node) {
  if (!node.feasible) return {NoValueMark(node), -2};
  std::string v = FormatNotWhole(node.lpValue, 5, ShownValueLimit);
  return {v, static_cast<int16_t>(-static_cast<int16_t>(v.size() / 2))};
}

// The lowest line of the glyphs (subscripts included) of the row `down`
// rows under the parent, as a share of the way down an edge of three rows.
double LabelRowBottom(int down) { return (down * LayoutRowHeight + 9.0) / (3.0 * LayoutRowHeight); }

// First column of the branch label of the child s columns from its parent
// (relative to the parent), for a midpoint mid, on the row `down` rows under
// the parent: the classic place, moved out past the parent's value and the
// edge when it would touch them.
int16_t MixedLabelStart(int16_t s, int16_t mid, int16_t width, const MixedValue& value, int down = 1) {
  const double edge = 8.0 * s * LabelRowBottom(down);
  const int16_t valueStart = down == 1 ? value.col : static_cast<int16_t>(1);
  const int16_t valueEnd = down == 1 ? static_cast<int16_t>(value.col + static_cast<int16_t>(value.text.size()) - 1)
                                     : static_cast<int16_t>(-1);
  if (s > 0) {
    int16_t k = static_cast<int16_t>(mid + 2);
    k = std::max<int16_t>(k, static_cast<int16_t>(valueEnd + 2));
    // On the row under the value the child's ring reaches up: go past it.
    if (down > 1) k = std::max<int16_t>(k, static_cast<int16_t>(s + 2));
    while (8.0 * k <= edge + InkGap) ++k;
    return k;
  }
  int16_t end = static_cast<int16_t>(mid - 7 + width - 1);
  end = std::min<int16_t>(end, static_cast<int16_t>(valueStart - 2));
  if (down > 1) end = std::min<int16_t>(end, static_cast<int16_t>(s - 3));
  while (8.0 * (end + 1) - 1 >= edge - InkGap) --end;
  return static_cast<int16_t>(end - width + 1);
}

std::string BoundText(const BranchNode& parent, bool up) { return FormatReal(up ? parent.greaterBound : parent.lessBound, 4); }

// The label's cells: "X", the subscript, the relation glyph, a blank, the bound.
int16_t LabelWidth(const BranchNode& parent, bool up) { return static_cast<int16_t>(4 + BoundText(parent, up).size()); }

void PushLabel(Sub& s, const BranchNode& parent, bool up, int16_t k, int16_t row) {
  s.texts.push_back({"X", k, row, TreeTextStyle::Plain, 1});
  s.texts.push_back({std::to_string(parent.branchVariable), static_cast<int16_t>(k + 1), row, TreeTextStyle::Subscript, 2});
  s.texts.push_back({"", static_cast<int16_t>(k + 2), row, up ? TreeTextStyle::GreaterGlyph : TreeTextStyle::LessGlyph, 2});
  s.texts.push_back({BoundText(parent, up), static_cast<int16_t>(k + 4), row, TreeTextStyle::Plain, 2});
}

Sub LayMixed(const BranchNode& node, int16_t r, int depth, const Options& opt) {
  Sub s;
  const MixedValue value = MixedValueOf(node);
  Sub own;
  AddRing(own.fp, r, 0);
  own.texts.push_back({value.text, value.col, static_cast<int16_t>(r + 1)});
  own.fp.AddText(r + 1, value.col, static_cast<int>(value.text.size()));
  const bool branched = node.upChild && node.downChild;
  if (!branched) {
    own.fp.AddText(r + 2, 0, 1);
    s = own;
    s.nodes.push_back({&node, 0, r, 0, r});
    return s;
  }
  s.clears.push_back({" ", 0, static_cast<int16_t>(r + 2)});
  const int16_t childRow = static_cast<int16_t>(r + 3);
  Sub down = LayMixed(*node.downChild, childRow, depth + 1, opt);
  Sub up = LayMixed(*node.upChild, childRow, depth + 1, opt);
  const int16_t downWidth = LabelWidth(node, false), upWidth = LabelWidth(node, true);

  // The edges leave the node past its value: a third of the way down they
  // are level with the value's top.
  const int valueLeft = -8 * value.col, valueRight = 8 * (value.col + static_cast<int>(value.text.size()));
  // Label rows under the node: the value's row, and in a crowded tree the
  // row below it, which a branched node leaves empty.
  // With the spare row the up label goes under the down label's row first,
  // so that it can pass below the down label of the subtree to its right.
  const int classicRows[][2] = {{1, 1}};
  const int spareRows[][2] = {{1, 2}, {1, 1}, {2, 1}, {2, 2}};
  const auto& rowChoices = opt.spareRow ? spareRows : classicRows;
  const int choiceCount = opt.spareRow ? 4 : 1;
  auto labelFootprint = [&](int16_t s, int16_t width, int down) {
    Footprint fp;
    // Both roundings of the midpoint, as the parent's column is not known yet.
    for (int16_t mid : {static_cast<int16_t>(std::floor(s / 2.0)), static_cast<int16_t>(std::ceil(s / 2.0))})
      fp.AddText(r + down, MixedLabelStart(s, mid, width, value, down), width);
    return fp;
  };
  int16_t w = SpecOffset(depth);
  int choice = 0;
  bool found = false;
  for (; w < MaxOffset && !found; ++w) {
    if (!opt.textsOnly && (8.0 * w / 3.0 < valueLeft + 1 || 8.0 * w / 3.0 < valueRight - 1)) continue;
    for (choice = 0; choice < choiceCount; ++choice) {
      Footprint downLabel = labelFootprint(static_cast<int16_t>(-w), downWidth, rowChoices[choice][0]);
      Footprint upLabel = labelFootprint(w, upWidth, rowChoices[choice][1]);
      Footprint downTree, upTree;
      downTree.Merge(down.fp, -w);
      upTree.Merge(up.fp, w);
      if (!opt.textsOnly) {
        downTree.Merge(EdgeInk(-w, 3, r), 0);
        upTree.Merge(EdgeInk(w, 3, r), 0);
      }
      if (!Clear(downLabel, 0, downTree, 0, opt.textsOnly) || !Clear(upLabel, 0, upTree, 0, opt.textsOnly)) continue;
      Footprint leftAll = downTree, rightAll = upTree;
      leftAll.Merge(downLabel, 0);
      rightAll.Merge(upLabel, 0);
      if (Clear(leftAll, 0, own.fp, 0, opt.textsOnly) && Clear(own.fp, 0, rightAll, 0, opt.textsOnly) &&
          Clear(leftAll, 0, rightAll, 0, opt.textsOnly)) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  if (!found) choice = 0;
  up.Shift(s, w);
  down.Shift(s, static_cast<int16_t>(-w));
  for (TreeNodePlace& p : s.nodes) {
    if (p.node == node.upChild.get() || p.node == node.downChild.get()) {
      p.parentR = r;
      p.parentC = 0;
      p.labelRow = static_cast<int16_t>(r + rowChoices[choice][p.node == node.upChild.get() ? 1 : 0]);
    }
  }
  s.nodes.push_back({&node, 0, r, 0, r});
  for (const TreeText& t : own.texts) s.texts.push_back(t);
  s.fp.Merge(own.fp, 0);
  // The labels themselves are placed once the columns are known; their
  // cells are held in the footprint with both roundings.
  if (!opt.textsOnly) {
    s.fp.Merge(EdgeInk(-w, 3, r), 0);
    s.fp.Merge(EdgeInk(w, 3, r), 0);
  }
  s.fp.Merge(labelFootprint(static_cast<int16_t>(-w), downWidth, rowChoices[choice][0]), 0);
  s.fp.Merge(labelFootprint(w, upWidth, rowChoices[choice][1]), 0);
  return s;
}

// ---- The whole tree ----

// The last resort for a tree wider than the screen: each text (a label with
// its parts) that would leave the screen or touch a text placed before it
// moves sideways to the nearest free cells, a blank apart if it can.
void SeparateTexts(TreeLayout& layout) {
  bool used[RowCount][82] = {};
  auto free = [&](int row, int from, int to, bool gap) {
    if (row < 1 || row >= RowCount || from < 1 || to > 80) return false;
    for (int c = from - (gap ? 1 : 0); c <= to + (gap ? 1 : 0); ++c)
      if (c >= 1 && c <= 80 && used[row][c]) return false;
    return true;
  };
  std::vector<TreeText>& texts = layout.texts;
  for (size_t i = 0; i < texts.size();) {
    size_t j = i + 1;
    while (j < texts.size() && texts[j].group == 2) ++j;
    int from = 1 << 20, to = -(1 << 20);
    for (size_t k = i; k < j; ++k) from = std::min<int>(from, texts[k].col), to = std::max<int>(to, texts[k].col + texts[k].Width() - 1);
    int row = texts[i].row;
    int shift = 0;
    bool placed = false;
    // Its own row first, then the rows just under and over it.
    for (int dr : {0, 1, -1}) {
      const int tryRow = row + dr;
      if (tryRow < 1 || tryRow > TreeLastRow) continue;
      for (bool gap : {true, false}) {
        for (int d = 0; d <= 80 && !placed; ++d) {
          for (int sign : {-1, 1}) {
            if (free(tryRow, from + sign * d, to + sign * d, gap)) {
              shift = sign * d;
              row = tryRow;
              placed = true;
              break;
            }
            if (d == 0) break;
          }
        }
        if (placed) break;
      }
      if (placed) break;
    }
    if (!placed) shift = std::clamp(0, 1 - from, 80 - to);
    for (size_t k = i; k < j; ++k) {
      texts[k].col = static_cast<int16_t>(texts[k].col + shift);
      texts[k].row = static_cast<int16_t>(row);
    }
    for (int c = from + shift; c <= to + shift; ++c)
      if (c >= 1 && c <= 80 && row >= 1 && row < RowCount) used[row][c] = true;
    i = j;
  }
  // Then each leaf's "F" cell, nearest its node.
  for (TreeNodePlace& p : layout.nodes) {
    if (p.node->upChild) continue;
    const int row = p.r + 2;
    for (int d = 0; d <= 80; ++d) {
      if (free(row, p.markCol - d, p.markCol - d, true) || free(row, p.markCol - d, p.markCol - d, false)) {
        p.markCol = static_cast<int16_t>(p.markCol - d);
        break;
      }
      if (free(row, p.markCol + d, p.markCol + d, true) || free(row, p.markCol + d, p.markCol + d, false)) {
        p.markCol = static_cast<int16_t>(p.markCol + d);
        break;
      }
    }
    if (row >= 1 && row < RowCount && p.markCol >= 1 && p.markCol <= 80) used[row][p.markCol] = true;
  }
}

// Cells of rows 1..3 the incumbent keeps at the left: a mixed incumbent's
// values may take more when one needs the digits that show it is not whole.
int16_t IncumbentEnd(TreeKind kind, int row) {
  if (row == 2 && kind == TreeKind::Mixed && incumbentExists) {
    const int16_t n = static_cast<int16_t>(std::clamp<int>(workingModel.variableCount, 1, MaxIpVariables));
    return static_cast<int16_t>(std::max<size_t>(33, 6 + MixedIncumbentText(n).size()));
  }
  return row == 1 ? 20 : row == 2 ? 33 : row == 3 ? 11 : 0;
}

// The root column nearest 40 at which everything lies on the screen and
// right of the incumbent; 0 when there is none.
int16_t RootColumn(TreeKind kind, const Footprint& fp) {
  int16_t incumbentEnd[4];
  for (int r = 0; r < 4; ++r) incumbentEnd[r] = IncumbentEnd(kind, r);
  for (int d = 0; d < 80; ++d) {
    for (int sign : {1, -1}) {
      const int16_t c = static_cast<int16_t>(40 + sign * d);
      if (c < 1 || c > 80) continue;
      const int x = CellX(c);
      bool ok = true;
      for (int r = 1; r < RowCount && ok; ++r) {
        const Span& a = fp.any[r];
        if (a.Empty()) continue;
        if (r > TreeLastRow) ok = false;
        if (x + a.lo < 0 || x + a.hi > CellX(81) - 2) ok = false;
        if (r < 4 && incumbentEnd[r] > 0 && x + a.lo <= CellX(incumbentEnd[r] + 1)) ok = false;
      }
      if (ok) return c;
      if (d == 0) break;
    }
  }
  return 0;
}

Sub LayOut(TreeKind kind, const BranchNode& root, const Options& opt) {
  return kind == TreeKind::Binary ? LayBinary(root, 2, 0, opt) : LayMixed(root, 2, 0, opt);
}

}  // namespace

TreeLayout LayOutTree(TreeKind kind, const BranchNode& root) {
  // Binary: the classic layout widened, then the second band, then texts
  // only. Mixed: widened, then the spare label row, then texts only.
  const Options binaryTries[] = {{false, false, false}, {true, false, false}, {true, false, true}};
  const Options mixedTries[] = {{false, false, false}, {false, true, false}, {false, true, true}};
  const Options* tries = kind == TreeKind::Binary ? binaryTries : mixedTries;
  Sub sub;
  int16_t rootCol = 0;
  bool fits = false;
  bool textsOnly = false;
  for (int t = 0; t < 3; ++t) {
    const Options& opt = tries[t];
    sub = LayOut(kind, root, opt);
    rootCol = RootColumn(kind, sub.fp);
    textsOnly = opt.textsOnly;
    if (rootCol > 0) {
      fits = true;
      break;
    }
  }
  TreeLayout layout;
  layout.fits = fits;
  layout.textsOnly = textsOnly;
  if (!fits) {
    // Centre what is there as well as the screen allows.
    int lo = 1 << 20, hi = -(1 << 20);
    for (int r = 1; r < RowCount; ++r)
      if (!sub.fp.any[r].Empty()) lo = std::min(lo, sub.fp.any[r].lo), hi = std::max(hi, sub.fp.any[r].hi);
    rootCol = static_cast<int16_t>(std::clamp(40 - (lo + hi) / 16, 3, 78));
  }
  for (TreeNodePlace p : sub.nodes) {
    p.c = static_cast<int16_t>(p.c + rootCol);
    p.parentC = static_cast<int16_t>(p.parentC + rootCol);
    if (!fits) {
      // Every ring stays on the screen.
      p.c = std::clamp<int16_t>(p.c, 3, 79);
      p.parentC = std::clamp<int16_t>(p.parentC, 3, 79);
    }
    p.markCol = p.c;
    layout.nodes.push_back(p);
  }
  for (TreeText t : sub.texts) {
    t.col = static_cast<int16_t>(t.col + rootCol);
    layout.texts.push_back(t);
  }
  for (TreeText t : sub.clears) {
    t.col = static_cast<int16_t>(t.col + rootCol);
    layout.clears.push_back(t);
  }
  if (kind == TreeKind::Mixed) {
    // The branch labels, at the classic midpoint of the actual columns.
    for (const TreeNodePlace& p : layout.nodes) {
      if (!p.node->parent) continue;
      const BranchNode& parent = *p.node->parent;
      const bool up = parent.upChild.get() == p.node;
      const int16_t s = static_cast<int16_t>(p.c - p.parentC);
      const int16_t mid = static_cast<int16_t>(Nearest((p.c + p.parentC) / 2.0) - p.parentC);
      const int16_t width = LabelWidth(parent, up);
      const int16_t row = p.labelRow > 0 ? p.labelRow : static_cast<int16_t>(Nearest((p.r + p.parentR + 0.1) / 2.0) - 1);
      const int16_t k = MixedLabelStart(s, mid, width, MixedValueOf(parent), row - p.parentR);
      Sub labels;
      PushLabel(labels, parent, up, static_cast<int16_t>(k + p.parentC), row);
      for (const TreeText& t : labels.texts) layout.texts.push_back(t);
    }
  }
  // A safety net: in a layout that fits this moves nothing.
  SeparateTexts(layout);
  return layout;
}
