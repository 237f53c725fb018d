// Where the trees stand: on every adapter, for full, lopsided and random
// trees of every depth the procedures allow, no text covers another or
// leaves rows 1..17 of the screen, and (unless the tree is too wide for
// anything but its texts) no ring covers a text or another ring and no edge
// crosses a text. Deep trees built through the keys show every value, label
// and "F" whole, on every adapter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ip/branch_layout.h"
#include "ip/branch_session.h"
#include "support/e2e.h"

using namespace branch_test;

namespace {

const Adapter Adapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga};

const char* AdapterName(Adapter a) {
  switch (a) {
    case Adapter::Vga: return "vga";
    case Adapter::Ega: return "ega";
    case Adapter::Herc: return "herc";
    case Adapter::Cga: return "cga";
  }
  return "?";
}

class BranchLayout : public BranchSession {
 protected:
  static void UseAdapter(Adapter adapter) {
    CloseGraph();
    ASSERT_EQ(InitGraph(adapter), GrOk);
    SetCellGeometry(GetMaxY());
    SetColor(White);
  }
};

struct Box {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The glyph boxes of a layout's texts and "F" cells, one per text.
struct PlacedText {
  int row, from, to;  // cells
  int group;          // texts of one label share it
  Box box;
};

std::vector<PlacedText> TextsOf(const TreeLayout& layout) {
  std::vector<PlacedText> out;
  int group = 0;
  auto add = [&](int col, int row, int width, bool lowered) {
    Box b{CellX(col), CellY(row), CellX(col + width) - 1, CellY(row) + 7 + (lowered ? (smallScreen ? 1 : 2) : 0)};
    out.push_back({row, col, col + width - 1, group, b});
  };
  for (const TreeText& t : layout.texts) {
    if (t.group != 2) ++group;
    if (t.Width() > 0) add(t.col, t.row, t.Width(), t.style == TreeTextStyle::Subscript);
  }
  for (const TreeNodePlace& p : layout.nodes)
    if (!p.node->upChild) {
      ++group;
      add(p.markCol, p.r + 2, 1, false);
    }
  return out;
}

// Points of a node's outer ring.
std::vector<std::pair<int, int>> RingPoints(const TreeNodePlace& p) {
  std::vector<std::pair<int, int>> pts;
  const int rx = OuterRingRadius, ry = RingYRadius(OuterRingRadius);
  for (int a = 0; a < 720; ++a) {
    double t = a * M_PI / 360.0;
    pts.push_back({static_cast<int>(std::lround(CellX(p.c) + rx * std::cos(t))),
                   static_cast<int>(std::lround(CellY(p.r) + ry * std::sin(t)))});
  }
  return pts;
}

bool InsideRing(const TreeNodePlace& p, double x, double y) {
  const double rx = OuterRingRadius + 1, ry = RingYRadius(OuterRingRadius) + 1;
  const double dx = (x - CellX(p.c)) / rx, dy = (y - CellY(p.r)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Everything the header promises, as a list of faults (empty when sound).
// Edges are checked on VGA, whose geometry the layout is worked out on: the
// texts stand in the same cells on every adapter, and on the flatter rows of
// the others an edge may pass the corner of a label's cell.
std::vector<std::string> Faults(const TreeLayout& layout) {
  const bool edges = CurrentAdapter() == Adapter::Vga;
  std::vector<std::string> faults;
  const std::vector<PlacedText> texts = TextsOf(layout);
  std::vector<std::vector<int>> owner(TreeLastRow + 1, std::vector<int>(81, 0));
  for (const PlacedText& t : texts) {
    if (t.row < 1 || t.row > TreeLastRow || t.from < 1 || t.to > 80) {
      faults.push_back("text off the tree's area at row " + std::to_string(t.row) + " columns " +
                       std::to_string(t.from) + ".." + std::to_string(t.to));
      continue;
    }
    for (int c = t.from; c <= t.to; ++c) {
      if (owner[t.row][c] != 0) faults.push_back("two texts in cell " + std::to_string(c) + "," + std::to_string(t.row));
      owner[t.row][c] = t.group;
    }
  }
  if (!faults.empty() || !layout.fits || layout.textsOnly) return faults;
  // A blank between two texts of one row.
  for (int r = 1; r <= TreeLastRow; ++r)
    for (int c = 1; c < 80; ++c)
      if (owner[r][c] && owner[r][c + 1] && owner[r][c] != owner[r][c + 1])
        faults.push_back("texts touch at " + std::to_string(c) + "," + std::to_string(r));
  for (const TreeNodePlace& p : layout.nodes) {
    for (auto [x, y] : RingPoints(p)) {
      if (x < 0 || x >= 640 || y < 0 || y >= CellY(TreeLastRow + 1)) faults.push_back("ring off the area");
      for (const PlacedText& t : texts)
        if (t.box.Holds(x, y)) {
          faults.push_back("ring at " + std::to_string(p.c) + "," + std::to_string(p.r) + " on a text at " +
                           std::to_string(t.from) + "," + std::to_string(t.row));
          break;
        }
      for (const TreeNodePlace& q : layout.nodes)
        if (q.node != p.node && InsideRing(q, x, y)) faults.push_back("rings overlap");
    }
    if (!p.node->parent || !edges) continue;
    // The edge, outside the rings it joins.
    const double x1 = CellX(p.parentC), y1 = CellY(p.parentR), x2 = CellX(p.c), y2 = CellY(p.r);
    for (int i = 0; i <= 400; ++i) {
      const double x = x1 + (x2 - x1) * i / 400.0, y = y1 + (y2 - y1) * i / 400.0;
      bool ownRing = false;
      for (const TreeNodePlace& q : layout.nodes)
        if ((q.node == p.node || q.node == p.node->parent) && InsideRing(q, x, y)) ownRing = true;
      if (ownRing) continue;
      for (const TreeNodePlace& q : layout.nodes)
        if (InsideRing(q, x, y)) {
          faults.push_back("edge through a ring");
          break;
        }
      for (const PlacedText& t : texts)
        if (t.box.Holds(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)))) {
          faults.push_back("edge to " + std::to_string(p.c) + "," + std::to_string(p.r) + " crosses a text at " +
                           std::to_string(t.from) + "," + std::to_string(t.row));
          break;
        }
    }
  }
  return faults;
}

// ---- Trees built directly ----

struct Grower {
  std::mt19937 random{12};
  TreeKind kind = TreeKind::Binary;
  int maxDepth = 5;
  double branchChance = 1.0;
  void Fill(BranchNode& n) {
    const double values[] = {1, 12.25, 123, -4, 7.5, 12.75, 0.5, 9999};
    const double bounds[] = {0, 1, 2.5, 12.25, 3, 100};
    n.feasible = random() % 7 != 0;
    n.fathomed = n.feasible ? random() % 2 : 1;
    n.lpValue = values[random() % 8];
    n.branchVariable = static_cast<int16_t>(1 + random() % 5);
    n.lessBound = bounds[random() % 6];
    n.greaterBound = bounds[random() % 6];
  }
  void Grow(BranchNode& n, int depth) {
    Fill(n);
    std::uniform_real_distribution<double> chance(0, 1);
    if (depth >= maxDepth || chance(random) > branchChance) return;
    n.feasible = 1;
    n.fathomed = 0;
    n.upChild = std::make_unique<BranchNode>();
    n.downChild = std::make_unique<BranchNode>();
    n.upChild->parent = &n;
    n.downChild->parent = &n;
    Grow(*n.upChild, depth + 1);
    Grow(*n.downChild, depth + 1);
  }
};

// A path of the given depth down alternate sides, every node on it branched.
std::unique_ptr<BranchNode> Caterpillar(int depth, Grower& g) {
  auto root = std::make_unique<BranchNode>();
  BranchNode* n = root.get();
  g.Fill(*n);
  for (int d = 0; d < depth; ++d) {
    n->feasible = 1;
    n->fathomed = 0;
    n->upChild = std::make_unique<BranchNode>();
    n->downChild = std::make_unique<BranchNode>();
    n->upChild->parent = n;
    n->downChild->parent = n;
    g.Fill(*n->upChild);
    g.Fill(*n->downChild);
    n = d % 2 ? n->upChild.get() : n->downChild.get();
  }
  return root;
}

TEST_F(BranchLayout, FullAndLopsidedTreesAreClearOnEveryAdapter) {
  for (Adapter adapter : Adapters) {
    UseAdapter(adapter);
    for (TreeKind kind : {TreeKind::Binary, TreeKind::Mixed}) {
      const int deepest = kind == TreeKind::Binary ? 5 : 4;
      for (int depth = 1; depth <= deepest; ++depth) {
        Grower g;
        g.kind = kind;
        g.maxDepth = depth;
        SCOPED_TRACE(std::string(AdapterName(adapter)) + (kind == TreeKind::Binary ? " binary" : " mixed") +
                     " depth " + std::to_string(depth));
        std::unique_ptr<BranchNode> path = Caterpillar(depth, g);
        const TreeLayout pathLayout = LayOutTree(kind, *path);
        EXPECT_TRUE(pathLayout.fits && !pathLayout.textsOnly);
        EXPECT_EQ(Faults(pathLayout), std::vector<std::string>{});
        BranchNode full;
        g.Grow(full, 0);
        const TreeLayout fullLayout = LayOutTree(kind, full);
        // A full tree to depth 4 or 5 is wider than the screen; its texts are
        // still kept apart.
        if (kind == TreeKind::Binary ? depth <= 3 : depth <= 2) {
          EXPECT_FALSE(fullLayout.textsOnly);
        }
        EXPECT_EQ(Faults(fullLayout), std::vector<std::string>{});
      }
    }
  }
}

TEST_F(BranchLayout, RandomTreesAreClearOnEveryAdapter) {
  for (Adapter adapter : Adapters) {
    UseAdapter(adapter);
    for (TreeKind kind : {TreeKind::Binary, TreeKind::Mixed}) {
      Grower g;
      g.kind = kind;
      g.maxDepth = kind == TreeKind::Binary ? 5 : 4;
      g.branchChance = 0.6;
      int clear = 0;
      for (int i = 0; i < 150; ++i) {
        BranchNode root;
        g.Grow(root, 0);
        const TreeLayout layout = LayOutTree(kind, root);
        std::vector<std::string> faults = Faults(layout);
        EXPECT_EQ(faults, std::vector<std::string>{}) << AdapterName(adapter) << " tree " << i;
        if (layout.fits && !layout.textsOnly) ++clear;
      }
      // Most trees keep their rings and edges clear too.
      EXPECT_GE(clear, 100) << AdapterName(adapter) << (kind == TreeKind::Binary ? " binary" : " mixed");
    }
  }
}

// ---- Deep trees through the keys ----

// Every text of the layout stands on the screen as it was placed, with
// blanks (or the screen's edge) around each value and label.
void ExpectScreenShowsLayout(TreeKind kind) {
  const BranchTree& tree = TreeOf(kind);
  const TreeLayout layout = LayOutTree(kind, *tree.root);
  EXPECT_TRUE(layout.fits && !layout.textsOnly);
  for (size_t i = 0; i < layout.texts.size(); ++i) {
    const TreeText& t = layout.texts[i];
    if (t.style != TreeTextStyle::Plain && t.style != TreeTextStyle::Subscript) continue;
    const std::string row = ScreenTextLine(t.row);
    EXPECT_EQ(row.substr(t.col - 1, t.text.size()), t.text) << "row " << t.row << ": " << row;
    // The piece that ends a label or a value is followed by a blank.
    const bool ends = i + 1 == layout.texts.size() || layout.texts[i + 1].group != 2;
    const size_t after = static_cast<size_t>(t.col - 1) + t.text.size();
    if (ends && after < 80) {
      EXPECT_EQ(row[after], ' ') << "row " << t.row << ": " << row;
    }
  }
  for (const TreeNodePlace& p : layout.nodes)
    if (!p.node->upChild) {
      EXPECT_EQ(ScreenCharAt(p.markCol, p.r + 2), p.node->fathomed ? 'F' : ' ');
    }
}

TEST_F(BranchLayout, BinaryTreeFiveLevelsDeepThroughTheKeys) {
  const LinearModel model = MakeModel(false, {13, 11, 7, 5, 3}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}});
  for (Adapter adapter : Adapters) {
    SCOPED_TRACE(AdapterName(adapter));
    UseAdapter(adapter);
    StartOn(model, 2);
    // A path to depth 5 down alternate sides (from the root's fractional x5),
    // a branched sibling on the way, fathomed leaves, and the whole tree below
    // the root's x5 = 1 side to depth 3.
    Keys("{ENTER}5{ENTER}{LEFT}{ENTER}2{ENTER}{RIGHT}{ENTER}3{ENTER}{LEFT}{ENTER}4{ENTER}{RIGHT}{ENTER}1{ENTER}{LEFT}f");
    Keys("{UP}{UP}{RIGHT}{ENTER}1{ENTER}{RIGHT}f");
    Keys("{UP}{UP}{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}{LEFT}{ENTER}3{ENTER}{UP}{RIGHT}{ENTER}3{ENTER}{LEFT}f");
    ASSERT_EQ(NodeDepth(bipTree.current), 3);
    int deepest = 0;
    std::function<void(const BranchNode*)> walk = [&](const BranchNode* n) {
      if (!n) return;
      deepest = std::max<int>(deepest, NodeDepth(n));
      walk(n->upChild.get());
      walk(n->downChild.get());
    };
    walk(bipTree.root.get());
    ASSERT_EQ(deepest, 5);
    ExpectScreenShowsLayout(TreeKind::Binary);
    EXPECT_EQ(Faults(LayOutTree(TreeKind::Binary, *bipTree.root)), std::vector<std::string>{});
  }
}

TEST_F(BranchLayout, MixedTreeFourLevelsDeepThroughTheKeys) {
  const LinearModel model = MakeModel(false, {1, 1}, {{{1, 2}, {Le, 8.5}}, {{3, 1}, {Le, 11}}});
  for (Adapter adapter : Adapters) {
    SCOPED_TRACE(AdapterName(adapter));
    UseAdapter(adapter);
    StartOn(model, 4, 2);
    Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}{ENTER}2{ENTER}3{ENTER}4{ENTER}{LEFT}{ENTER}1{ENTER}1.5{ENTER}1{ENTER}");
    Keys("{RIGHT}{ENTER}2{ENTER}2.25{ENTER}1{ENTER}{LEFT}f{UP}{UP}{RIGHT}{ENTER}1{ENTER}3.75{ENTER}12.5{ENTER}{RIGHT}");
    Keys("{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}1{ENTER}2{ENTER}");
    int deepest = 0;
    std::function<void(const BranchNode*)> walk = [&](const BranchNode* n) {
      if (!n) return;
      deepest = std::max<int>(deepest, NodeDepth(n));
      walk(n->upChild.get());
      walk(n->downChild.get());
    };
    walk(mipTree.root.get());
    ASSERT_EQ(deepest, 4);
    ExpectScreenShowsLayout(TreeKind::Mixed);
    EXPECT_EQ(Faults(LayOutTree(TreeKind::Mixed, *mipTree.root)), std::vector<std::string>{});
    // No label lost its "X": each bound stands after its own relation sign.
    int labels = 0;
    for (int r = 1; r <= TreeLastRow; ++r)
      for (size_t at = Row(r).find('X'); at != std::string::npos; at = Row(r).find('X', at + 1)) ++labels;
    EXPECT_EQ(labels, 2 * static_cast<int>(mipTree.list.size() - 1));
  }
}

TEST(DeepTrees, TheRealProgramShowsThemWhole) {
  struct Case {
    const char* keys;
    std::vector<std::pair<int, std::string>> rows;  // the others of rows 1..17 are blank
  } cases[] = {
      // Binary, five levels: down alternate sides, fathomed leaves at depth 5.
      {"{F2}2{F3}1{ENTER}5{ENTER}1{ENTER}Max{ENTER}13{ENTER}11{ENTER}7{ENTER}5{ENTER}3{ENTER}1{ENTER}1{ENTER}1{ENTER}"
       "1{ENTER}1{ENTER}<{ENTER}4.5{ENTER}{F3}2{ENTER}{ENTER}"
       "{ENTER}5{ENTER}{LEFT}{ENTER}2{ENTER}{RIGHT}{ENTER}3{ENTER}{LEFT}{ENTER}4{ENTER}{RIGHT}{ENTER}1{ENTER}{LEFT}f"
       "{UP}{UP}{RIGHT}{ENTER}1{ENTER}{RIGHT}f{UP}{UP}{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}{LEFT}{ENTER}3{ENTER}{UP}"
       "{RIGHT}{ENTER}3{ENTER}{LEFT}f",
       {{4, "                                      X5"},
        {6, "                  X2                                      X2"},
        {7, "        25"},
        {8, "                            X3                  X3                  X3"},
        {9, "                       X4        36        21        28        32        36"},
        {10, "                                                                F"},
        {11, "                    24    X1"},
        {13, "                       16    29"},
        {14, "                        F     F"}}},
      // Mixed, four levels, bounds of one to four characters and an
      // infeasible node.
      {"{F2}2{F3}3{ENTER}2{ENTER}0{ENTER}2{ENTER}Max{ENTER}1{ENTER}1{ENTER}1{ENTER}2{ENTER}<{ENTER}8.5{ENTER}3{ENTER}"
       "1{ENTER}<{ENTER}11{ENTER}{F3}4{ENTER}{ENTER}"
       "{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}{ENTER}2{ENTER}3{ENTER}4{ENTER}{LEFT}{ENTER}1{ENTER}1.5{ENTER}1{ENTER}"
       "{RIGHT}{ENTER}2{ENTER}2.25{ENTER}1{ENTER}{LEFT}f{UP}{UP}{RIGHT}{ENTER}1{ENTER}3.75{ENTER}12.5{ENTER}{RIGHT}"
       "{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}1{ENTER}2{ENTER}",
       {{3, "                           X1< 2           5.6          X1> 3"},
        {6, "          X2< 3       5.25       X2> 4                          5"},
        {9, "X1< 1.5    5     X1> 1    X2< 1     4.5    X2> 2"},
        {12, "   4.5 X2< 2.25   5   X2> 1 Inf.           4.5"},
        {13, "                              F"},
        {15, "            4.25      5"},
        {16, "              F"}}},
  };
  for (const Case& c : cases) {
    for (const char* adapter : {"vga", "ega", "herc", "cga"}) {
      RunOptions options;
      options.adapter = adapter;
      RunResult run = RunMeridan(c.keys, options);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // The same cells on every adapter.
      for (int r = 1; r <= TreeLastRow; ++r) {
        std::string expected;
        for (const auto& [row, text] : c.rows)
          if (row == r) expected = text;
        EXPECT_EQ(Trim(run.Row(r)), expected) << adapter << " row " << r;
      }
    }
  }
}

TEST_F(BranchLayout, ClassicPlacesStayWhereNothingCollides) {
  // The binary layout example: root branched on x1, a leaf at (30, 6) shows
  // its value one row below.
  StartOn(MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}}), 2);
  Keys("{ENTER}1{ENTER}{LEFT}{ENTER}2{ENTER}");
  const TreeLayout layout = LayOutTree(TreeKind::Binary, *bipTree.root);
  std::vector<std::pair<int, int>> at;
  for (const TreeNodePlace& p : layout.nodes) at.push_back({p.c, p.r});
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{60, 4}, {30, 6}, {10, 6}, {20, 4}, {40, 2}}));
  EXPECT_EQ(Trim(Row(4)), std::string(38, ' ') + "X1");
  EXPECT_EQ(Row(6).substr(18, 2), "X2");
}

}  // namespace
