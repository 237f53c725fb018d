// Placing a branch-and-bound tree on the grid (see branch_layout.h).
//
// Every piece of the tree claims the cells it may touch on any of the four
// screens, so that a tree stands in the same cells on each: a ring the four
// columns about its centre in its own row and the row above (on CGA a row is
// no taller than its glyphs, and the ring reaches into the one above), a
// text its cells with a blank on either side, a lowered index also the cell
// under it (a CGA row is a line short for it), an edge every cell its line
// passes through. No two claims of one cell may clash: texts share their
// cells with nothing, rings with nothing but blanks.
//
// A subtree is laid out before its parent. The parent spreads its two
// children from the classic offset (20, 10, 5, 2, 1 columns) just far
// enough that the subtrees, the edges down to them and its own texts keep
// clear of one another, trying its texts in their classic places first:
// a shallow tree keeps the classic look, a deep one takes the width it needs.
// A mixed node's value stands under it while its edges leave room there and
// beside its ring when they do not; each branch label stands by its own
// edge, on the outer side, on the parent's value row or beside the child.
// A tree wider than the screen is shown through a window about the current
// node.
#include "ip/branch_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/graphics.h"
#include "toolkit/format.h"
#include "toolkit/geometry.h"
#include "toolkit/grid.h"

namespace {

constexpr int RowCount = 26;
constexpr int Reach = 400;  // columns a subtree may claim on either side of its node
constexpr int16_t SpecOffsets[] = {20, 10, 5, 2, 1, 1};
// Two sibling rings four columns wide, and the branch label between them.
constexpr int16_t MinOffset = 3;
constexpr int16_t MaxOffset = 300;
constexpr int16_t BinaryValueCells = 6;
// Cells of margin about a line for the rounding of its pixels.
constexpr double EdgeXMargin = 0.2;
constexpr double EdgeYMargin = 0.15;
// A windowed tree keeps a blank column beside its "<" and ">".
constexpr int16_t WindowFirst = 3;
constexpr int16_t WindowLast = 78;

// A text's cells; the blank kept on either side of it; a ring's cells; the
// top line of the cell under a lowered index (on CGA the index's box ends
// there); a cell an edge passes; and one it passes in its top line.
enum Use : uint8_t { UseText = 1, UsePad = 2, UseInk = 4, UseEdge = 8, UseUnder = 16, UseEdgeTop = 32 };

// A text shares its cell with nothing and keeps a blank from other texts; a
// ring takes no edge and no other ring; the line under an index takes no
// ring and no edge through it.
bool Clash(uint8_t a, uint8_t b) {
  if (!a || !b) return false;
  if ((a | b) & UseText) return true;
  if ((a & UseInk) && (b & (UseInk | UseEdge | UseUnder))) return true;
  if ((b & UseInk) && (a & (UseInk | UseEdge | UseUnder))) return true;
  if ((a & UseUnder) && (b & UseEdgeTop)) return true;
  if ((b & UseUnder) && (a & UseEdgeTop)) return true;
  return false;
}

struct Cell {
  int16_t row, col;
  uint8_t use;
};

// What a subtree claims, by row, in columns relative to its node.
class Claims {
 public:
  Claims() : cells_(static_cast<size_t>(RowCount) * Width, 0) {
    std::fill(lo_, lo_ + RowCount, INT_MAX);
    std::fill(hi_, hi_ + RowCount, INT_MIN);
  }
  uint8_t At(int row, int col) const {
    if (row < 0 || row >= RowCount || col < -Reach || col > Reach) return 0;
    return cells_[Index(row, col)];
  }
  void Add(int row, int col, uint8_t use) {
    if (row < 0 || row >= RowCount || col < -Reach || col > Reach) return;
    cells_[Index(row, col)] |= use;
    lo_[row] = std::min(lo_[row], col);
    hi_[row] = std::max(hi_[row], col);
  }
  void Merge(const Claims& other, int shift) {
    for (int r = 0; r < RowCount; ++r)
      for (int c = other.lo_[r]; c <= other.hi_[r]; ++c)
        if (uint8_t u = other.At(r, c)) Add(r, c + shift, u);
  }
  // Nothing of a shifted by aShift clashes with b shifted by bShift.
  static bool Apart(const Claims& a, int aShift, const Claims& b, int bShift) {
    for (int r = 0; r < RowCount; ++r) {
      if (a.lo_[r] > a.hi_[r] || b.lo_[r] > b.hi_[r]) continue;
      const int from = std::max(a.lo_[r] + aShift, b.lo_[r] + bShift);
      const int to = std::min(a.hi_[r] + aShift, b.hi_[r] + bShift);
      for (int c = from; c <= to; ++c)
        if (Clash(a.At(r, c - aShift), b.At(r, c - bShift))) return false;
    }
    return true;
  }
  bool Takes(const std::vector<Cell>& cells, int shift) const {
    for (const Cell& cell : cells)
      if (Clash(cell.use, At(cell.row, cell.col - shift))) return false;
    return true;
  }
  // The columns claimed by anything but a text's blank, over all rows.
  void Extent(int& lo, int& hi) const {
    lo = INT_MAX;
    hi = INT_MIN;
    for (int r = 0; r < RowCount; ++r)
      for (int c = lo_[r]; c <= hi_[r]; ++c)
        if (At(r, c) & ~UsePad) lo = std::min(lo, c), hi = std::max(hi, c);
  }
  bool RowInk(int r, int& lo, int& hi) const {
    lo = INT_MAX;
    hi = INT_MIN;
    if (r < 0 || r >= RowCount) return false;
    for (int c = lo_[r]; c <= hi_[r]; ++c)
      if (At(r, c) & ~UsePad) lo = std::min(lo, c), hi = std::max(hi, c);
    return lo <= hi;
  }

 private:
  static constexpr int Width = 2 * Reach + 1;
  static size_t Index(int row, int col) { return static_cast<size_t>(row) * Width + static_cast<size_t>(col + Reach); }
  std::vector<uint8_t> cells_;
  int lo_[RowCount];
  int hi_[RowCount];
};

// Cells claimed by one node's own pieces, checked among themselves: two
// claims of one cell clash as two subtrees' would.
bool SelfApart(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size() && cells[j].row == cells[i].row && cells[j].col == cells[i].col; ++j)
      if (Clash(cells[i].use, cells[j].use)) return false;
  return true;
}

// ---- The pieces ----

bool InRingBlock(int row, int col, int ringCol, int ringRow) {
  return col >= ringCol - 2 && col <= ringCol + 1 && row >= ringRow - 1 && row <= ringRow;
}

void AddRing(std::vector<Cell>& cells, int col, int row) {
  for (int r = row - 1; r <= row; ++r)
    for (int c = col - 2; c <= col + 1; ++c) cells.push_back({static_cast<int16_t>(r), static_cast<int16_t>(c), UseInk});
}

// A text's cells and the blanks on either side (two for a branch label, so
// that it never reads as part of a value beside it); a lowered index also
// claims the top line of the cell under it.
void AddTextCells(std::vector<Cell>& cells, int row, int from, int width, int loweredCol = INT_MIN, int pad = 1) {
  for (int c = from; c < from + width; ++c) cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(c), UseText});
  for (int p = 1; p <= pad; ++p) {
    cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(from - p), UsePad});
    cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(from + width - 1 + p), UsePad});
  }
  if (loweredCol != INT_MIN) cells.push_back({static_cast<int16_t>(row + 1), static_cast<int16_t>(loweredCol), UseUnder});
}

// The cells a line from the node (column 0, row r0) to its child (column s,
// row r1) passes through, in cell units where a cell's point is its top-left
// corner, with a margin for its pixels' rounding; not those inside the two
// rings it joins.
void AddEdge(std::vector<Cell>& cells, int s, int r0, int r1) {
  auto add = [&](int k, double ya, double yb, uint8_t use) {
    if (ya > yb) return;
    const double xa = s * (ya - r0) / (r1 - r0), xb = s * (yb - r0) / (r1 - r0);
    const int c0 = static_cast<int>(std::floor(std::min(xa, xb) - EdgeXMargin));
    const int c1 = static_cast<int>(std::floor(std::max(xa, xb) + EdgeXMargin));
    for (int c = c0; c <= c1; ++c) {
      if (InRingBlock(k, c, 0, r0) || InRingBlock(k, c, s, r1)) continue;
      cells.push_back({static_cast<int16_t>(k), static_cast<int16_t>(c), use});
    }
  };
  for (int k = r0 - 1; k <= r1; ++k) {
    add(k, std::max<double>(k - EdgeYMargin, r0), std::min<double>(k + 1 + EdgeYMargin, r1), UseEdge);
    add(k, std::max<double>(k - EdgeYMargin, r0), std::min<double>(k + EdgeYMargin, r1), UseEdgeTop);
  }
}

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

// A node's value as it stands under the node: the text and its first column.
struct NodeValue {
  std::string text;
  int16_t col;
};

NodeValue ValueOf(TreeKind kind, const BranchNode& node) {
  if (!node.feasible) return {NoValueMark(node), -2};
  if (kind == TreeKind::Binary) {
    // Right-aligned under the node, the sign one cell further left.
    std::string v = BinaryValueText(node);
    return {v, static_cast<int16_t>(1 - static_cast<int16_t>(v.size()))};
  }
  std::string v = FormatNotWhole(node.lpValue, 5, ShownValueLimit);
  return {v, static_cast<int16_t>(-static_cast<int16_t>(v.size() / 2))};
}

std::string BoundText(const BranchNode& parent, bool up) { return FormatReal(up ? parent.greaterBound : parent.lessBound, 4); }

// The label's cells: "X", the index, the relation glyph, a blank, the bound.
int16_t LabelWidth(const BranchNode& parent, bool up) { return static_cast<int16_t>(4 + BoundText(parent, up).size()); }

void PushLabel(std::vector<TreeText>& texts, const BranchNode& parent, bool up, int16_t k, int16_t row) {
  texts.push_back({"X", k, row, TreeTextStyle::Plain, 1});
  texts.push_back({std::to_string(parent.branchVariable), static_cast<int16_t>(k + 1), row, TreeTextStyle::Subscript, 2});
  texts.push_back({"", static_cast<int16_t>(k + 2), row, up ? TreeTextStyle::GreaterGlyph : TreeTextStyle::LessGlyph, 2});
  texts.push_back({BoundText(parent, up), static_cast<int16_t>(k + 4), row, TreeTextStyle::Plain, 2});
}

// ---- Subtrees ----

struct Sub {
  Claims claims;
  std::vector<TreeNodePlace> nodes;  // c and parentC relative
  std::vector<TreeText> texts;       // col relative
  std::vector<TreeText> clears;      // col relative
  void Take(const Sub& from, int16_t by) {
    for (TreeNodePlace p : from.nodes) {
      p.c = static_cast<int16_t>(p.c + by);
      p.parentC = static_cast<int16_t>(p.parentC + by);
      nodes.push_back(p);
    }
    for (TreeText t : from.texts) {
      t.col = static_cast<int16_t>(t.col + by);
      texts.push_back(t);
    }
    for (TreeText t : from.clears) {
      t.col = static_cast<int16_t>(t.col + by);
      clears.push_back(t);
    }
    claims.Merge(from.claims, by);
  }
};

// A node's own pieces in one arrangement: the cells they claim and the texts.
struct Pieces {
  std::vector<Cell> cells;
  std::vector<TreeText> texts;
};

int16_t SpecOffset(int depth) { return SpecOffsets[std::clamp(depth, 0, 5)]; }

Sub LayNode(TreeKind kind, const BranchNode& node, int16_t r, int depth);

// The leaf's ring, its value under it and the cell under that for "F".
Sub LayLeaf(TreeKind kind, const BranchNode& node, int16_t r) {
  Sub s;
  Pieces own;
  AddRing(own.cells, 0, r);
  const NodeValue value = ValueOf(kind, node);
  own.texts.push_back({value.text, value.col, static_cast<int16_t>(r + 1)});
  AddTextCells(own.cells, r + 1, value.col, static_cast<int>(value.text.size()));
  AddTextCells(own.cells, r + 2, 0, 1);
  for (const Cell& cell : own.cells) s.claims.Add(cell.row, cell.col, cell.use);
  s.texts = own.texts;
  s.nodes.push_back({&node, 0, r, 0, r});
  return s;
}

// The binary node's branching variable: between its children (in the
// children's row while there is room above, else the row under the node).
bool BinaryPieces(const BranchNode& node, int16_t r, int16_t w, Pieces& own, int variant) {
  if (variant > 0) return false;
  const int16_t labelRow = static_cast<int16_t>(r < 8 ? r + 2 : r + 1);
  own.texts.push_back({"X", -1, labelRow, TreeTextStyle::Plain, 1});
  own.texts.push_back({std::to_string(node.branchVariable), 0, labelRow, TreeTextStyle::Subscript, 2});
  AddTextCells(own.cells, labelRow, -1, 2, 0);
  AddEdge(own.cells, -w, r, r + 2);
  AddEdge(own.cells, w, r, r + 2);
  return true;
}

// True when cell can stand among cells.
bool FreeAmong(const std::vector<Cell>& cells, const Cell& cell) {
  for (const Cell& other : cells)
    if (other.row == cell.row && other.col == cell.col && Clash(other.use, cell.use)) return false;
  return true;
}

// The first column of a mixed branch label on the row `row`, as close to
// its edge as it can stand on the outer side: clear of the edge and of the
// child's ring, and so is the line under its lowered index.
int16_t MixedLabelStart(const std::vector<Cell>& edge, int16_t s, int16_t width, int16_t row, int16_t childRow) {
  std::vector<Cell> blocked = edge;
  AddRing(blocked, s, childRow);
  // From just beyond the outermost of the edge and the ring on that row.
  int beyond = 0;
  for (const Cell& cell : blocked)
    if (cell.row == row) beyond = s > 0 ? std::max<int>(beyond, cell.col) : std::min<int>(beyond, cell.col);
  const int step = s > 0 ? 1 : -1;
  int16_t k = s > 0 ? static_cast<int16_t>(beyond + 1) : static_cast<int16_t>(beyond - width);
  for (int tries = 0; tries < 2 * Reach; ++tries, k = static_cast<int16_t>(k + step)) {
    bool free = FreeAmong(blocked, {static_cast<int16_t>(row + 1), static_cast<int16_t>(k + 1), UseUnder});
    for (int c = k; c < k + width && free; ++c) free = FreeAmong(blocked, {row, static_cast<int16_t>(c), UseText});
    if (free) break;
  }
  return k;
}

// The mixed node's value, and the labels of its two branches on the node's
// value row or beside the child. The value stands under the node while the
// edges leave room there; otherwise over its ring's shoulder on the side its
// own edge does not come from, or beside its ring. Variant = value place * 4
// + label places.
bool MixedPieces(const BranchNode& node, int16_t r, int16_t w, Pieces& own, int variant) {
  if (variant >= 16) return false;
  const int valuePlace = variant / 4;  // 0 under, 1 over the outer shoulder, 2 right, 3 left
  static const int LabelPlaces[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  const int* labels = LabelPlaces[variant % 4];
  NodeValue value = ValueOf(TreeKind::Mixed, node);
  const int16_t length = static_cast<int16_t>(value.text.size());
  int16_t valueRow = static_cast<int16_t>(r + 1);
  // A down child's edge comes from the right, so its outer side is the left.
  const bool leftOuter = node.parent && node.parent->downChild.get() == &node;
  if (valuePlace == 1) {
    valueRow = static_cast<int16_t>(r - 1);
    value.col = leftOuter ? static_cast<int16_t>(-2 - length) : static_cast<int16_t>(2);
  } else if (valuePlace == 2) {
    valueRow = r;
    value.col = 2;
  } else if (valuePlace == 3) {
    valueRow = r;
    value.col = static_cast<int16_t>(-2 - length);
  }
  own.texts.push_back({value.text, value.col, valueRow});
  AddTextCells(own.cells, valueRow, value.col, length);
  const int16_t childRow = static_cast<int16_t>(r + 3);
  for (int side = 0; side < 2; ++side) {
    const bool up = side == 1;
    const int16_t s = up ? w : static_cast<int16_t>(-w);
    std::vector<Cell> edge;
    AddEdge(edge, s, r, childRow);
    const int16_t width = LabelWidth(node, up);
    const int16_t row = static_cast<int16_t>(r + 1 + labels[side]);
    const int16_t k = MixedLabelStart(edge, s, width, row, childRow);
    PushLabel(own.texts, node, up, k, row);
    AddTextCells(own.cells, row, k, width, k + 1, 2);
    own.cells.insert(own.cells.end(), edge.begin(), edge.end());
  }
  return true;
}

Sub LayBranched(TreeKind kind, const BranchNode& node, int16_t r, int depth) {
  const int16_t childRow = static_cast<int16_t>(r + (kind == TreeKind::Binary ? 2 : 3));
  const Sub down = LayNode(kind, *node.downChild, childRow, depth + 1);
  const Sub up = LayNode(kind, *node.upChild, childRow, depth + 1);
  std::vector<Cell> ring;
  AddRing(ring, 0, r);
  Pieces chosen;
  int16_t w = std::max(SpecOffset(depth), MinOffset);
  for (bool found = false; !found; ++w) {
    if (w > MaxOffset) {
      // Never so wide in a tree the procedures can grow; keep the last try.
      w = MaxOffset;
      break;
    }
    if (!Claims::Apart(down.claims, -w, up.claims, w)) continue;
    for (int variant = 0;; ++variant) {
      Pieces own;
      own.cells = ring;
      const bool exists = kind == TreeKind::Binary ? BinaryPieces(node, r, w, own, variant)
                                                   : MixedPieces(node, r, w, own, variant);
      if (!exists) break;
      chosen = own;
      if (SelfApart(own.cells) && down.claims.Takes(own.cells, -w) && up.claims.Takes(own.cells, w)) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  Sub s;
  // Children first (up subtree, then down subtree), then the node itself.
  s.Take(up, w);
  s.Take(down, static_cast<int16_t>(-w));
  for (TreeNodePlace& p : s.nodes)
    if (p.node == node.upChild.get() || p.node == node.downChild.get()) p.parentR = r, p.parentC = 0;
  s.nodes.push_back({&node, 0, r, 0, r});
  for (const Cell& cell : chosen.cells) s.claims.Add(cell.row, cell.col, cell.use);
  for (const TreeText& t : chosen.texts) s.texts.push_back(t);
  // What the node showed as a leaf.
  const NodeValue leafValue = ValueOf(kind, node);
  if (kind == TreeKind::Binary)
    s.clears.push_back({std::string(leafValue.text.size(), ' '), leafValue.col, static_cast<int16_t>(r + 1)});
  s.clears.push_back({" ", 0, static_cast<int16_t>(r + 2)});
  return s;
}

Sub LayNode(TreeKind kind, const BranchNode& node, int16_t r, int depth) {
  if (node.upChild && node.downChild) return LayBranched(kind, node, r, depth);
  return LayLeaf(kind, node, r);
}

// ---- The whole tree on the screen ----

// The part of the screen the tree may use: its columns, and the cells of
// rows 1..3 the incumbent keeps at their left.
struct Room {
  int first = 1;
  int last = 80;
  int incumbentEnd[4] = {0, 0, 0, 0};
  bool Holds(int row, int from, int to) const {
    return from >= first && to <= last && row >= 1 && row <= TreeLastRow && (row > 3 || from > incumbentEnd[row]);
  }
};

// The incumbent's text at the left of rows 1..3 and a blank after it: the
// binary one ends with its ")" in column 3n + 6, the mixed one's values run
// from column 7 (to column 5n + 7 with four characters each). (The procedures erase wider blocks there, but only in a
// repaint that draws the whole tree again.)
void KeepIncumbentCells(TreeKind kind, Room& room) {
  const int n = std::clamp<int>(ipWork.workingModel.variableCount, 1, MaxIpVariables);
  room.incumbentEnd[1] = 11;
  // An incumbent's values take more where one needs the digits that show it
  // is not whole (a binary one then stands as the mixed one does), and so
  // does its Z on row 3.
  const int textEnd =
      ipWork.incumbentExists ? 8 + static_cast<int>(MixedIncumbentText(static_cast<int16_t>(n)).size()) : 0;
  const bool binaryColumns = !ipWork.incumbentExists || IncumbentWhole(static_cast<int16_t>(n));
  room.incumbentEnd[2] = kind == TreeKind::Binary ? (binaryColumns ? 3 * n + 7 : textEnd) : std::max(5 * n + 8, textEnd);
  room.incumbentEnd[3] = ipWork.incumbentExists ? std::max(11, 6 + static_cast<int>(IncumbentValueText().size())) : 11;
}

// The root column nearest 40 at which everything lies on the screen and
// right of the incumbent; 0 when there is none.
int16_t RootColumn(const Claims& claims, const Room& room) {
  for (int r = TreeLastRow + 1; r < RowCount; ++r) {
    int lo, hi;
    if (claims.RowInk(r, lo, hi)) return 0;
  }
  for (int d = 0; d < 80; ++d) {
    for (int sign : {1, -1}) {
      const int c = 40 + sign * d;
      bool ok = true;
      for (int r = 1; r <= TreeLastRow && ok; ++r) {
        int lo, hi;
        if (claims.RowInk(r, lo, hi)) ok = room.Holds(r, lo + c, hi + c);
      }
      if (ok) return static_cast<int16_t>(c);
      if (d == 0) break;
    }
  }
  return 0;
}

// Cuts the line from a to b (pixels) to the columns of the window and
// around the incumbent's cells at the left of rows 1..3.
void AddClippedEdge(std::vector<TreeEdge>& edges, const Room& room, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // The part of the line (as parameters 0..1) inside the box x0..x1, y0..y1.
  auto inside = [&](double x0, double x1, double y0, double y1, double& t0, double& t1) {
    return SegmentInBox(ax, ay, dx, dy, x0, x1, y0, y1, t0, t1);
  };
  std::vector<std::pair<double, double>> pieces;
  double t0, t1;
  if (!inside(CellX(room.first), CellX(room.last + 1) - 1, -1e9, 1e9, t0, t1)) return;
  pieces.push_back({t0, t1});
  for (int row = 1; row <= 3; ++row) {
    double c0, c1;
    if (room.incumbentEnd[row] == 0) continue;
    // The incumbent's cells with a pixel to spare, as the rounding of a cut
    // line's ends may put them a pixel off.
    if (!inside(-1e9, CellX(room.incumbentEnd[row] + 1) + 1, CellY(row) - 3, CellY(row + 1) + 1, c0, c1)) continue;
    std::vector<std::pair<double, double>> kept;
    for (const auto& [from, to] : pieces) {
      if (c1 < from || c0 > to) {
        kept.push_back({from, to});
        continue;
      }
      if (c0 > from) kept.push_back({from, c0});
      if (c1 < to) kept.push_back({c1, to});
    }
    pieces = kept;
  }
  for (const auto& [from, to] : pieces) {
    if (to - from < 1e-9) continue;
    edges.push_back({static_cast<int>(std::lround(ax + dx * from)), static_cast<int>(std::lround(ay + dy * from)),
                     static_cast<int>(std::lround(ax + dx * to)), static_cast<int>(std::lround(ay + dy * to))});
  }
}

const TreeNodePlace* FindPlace(const Sub& sub, const BranchNode* node) {
  for (const TreeNodePlace& p : sub.nodes)
    if (p.node == node) return &p;
  return nullptr;
}

}  // namespace

int RingYRadius(int radius) { return RoundYRadius(radius); }

TreeLayout LayOutTree(TreeKind kind, const BranchNode& root, const BranchNode* current) {
  const Sub sub = LayNode(kind, root, 2, 0);
  TreeLayout layout;
  // The incumbent's cells are kept free whether or not there is one, so that
  // declaring one moves nothing and finds nothing of the tree there.
  Room room;
  KeepIncumbentCells(kind, room);
  int16_t rootCol = RootColumn(sub.claims, room);
  if (rootCol == 0) {
    // Wider than the screen: the window keeps the current node near the
    // middle and the tree's ends at the window's ends.
    layout.windowed = true;
    room.first = WindowFirst;
    room.last = WindowLast;
    int lo, hi;
    sub.claims.Extent(lo, hi);
    const TreeNodePlace* at = FindPlace(sub, current ? current : &root);
    const int currentCol = at ? at->c : 0;
    rootCol = static_cast<int16_t>(std::clamp(40 - currentCol, WindowLast - hi, WindowFirst - lo));
    layout.moreLeft = lo + rootCol < WindowFirst;
    layout.moreRight = hi + rootCol > WindowLast;
  }
  for (TreeNodePlace p : sub.nodes) {
    p.c = static_cast<int16_t>(p.c + rootCol);
    p.parentC = static_cast<int16_t>(p.parentC + rootCol);
    p.markCol = p.c;
    p.shown = room.Holds(p.r - 1, p.c - 2, p.c + 1) && room.Holds(p.r, p.c - 2, p.c + 1);
    p.markShown = room.Holds(p.r + 2, p.c, p.c);
    layout.nodes.push_back(p);
    if (p.node->parent) {
      const double ax = CellX(p.parentC), ay = CellY(p.parentR), bx = CellX(p.c), by = CellY(p.r);
      if (layout.windowed)
        AddClippedEdge(layout.edges, room, ax, ay, bx, by);
      else
        layout.edges.push_back({static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by)});
    }
  }
  // A label shows whole or not at all.
  for (size_t i = 0; i < sub.texts.size();) {
    size_t j = i + 1;
    while (j < sub.texts.size() && sub.texts[j].group == 2) ++j;
    bool shown = true;
    for (size_t k = i; k < j; ++k) {
      const TreeText& t = sub.texts[k];
      const int from = t.col + rootCol;
      shown = shown && room.Holds(t.row, from, from + std::max<int>(1, t.Width()) - 1);
    }
    for (size_t k = i; k < j && shown; ++k) {
      TreeText t = sub.texts[k];
      t.col = static_cast<int16_t>(t.col + rootCol);
      layout.texts.push_back(t);
    }
    i = j;
  }
  for (TreeText t : sub.clears) {
    t.col = static_cast<int16_t>(t.col + rootCol);
    if (room.Holds(t.row, t.col, t.col + t.Width() - 1)) layout.clears.push_back(t);
  }
  if (layout.moreLeft) layout.texts.push_back({"<", 1, TreeMoreRow});
  if (layout.moreRight) layout.texts.push_back({">", 80, TreeMoreRow});
  return layout;
}
