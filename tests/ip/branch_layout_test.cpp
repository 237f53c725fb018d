// Where the trees stand: on every adapter, for full, lopsided and random
// trees of every depth the procedures allow, every character the tree draws
// shows whole on the screen (no ring, edge or other text through it), texts
// keep a blank between them, each branch label stands by its own edge, and a
// tree wider than the screen shows the part about its current node. Deep
// trees built through the keys stand in the same cells on every adapter.
#include "ip/branch_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "support/e2e.h"
#include "toolkit/glyph_check.h"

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

// ---- Trees built directly ----

struct Grower {
  std::mt19937 random{12};
  int maxDepth = 5;
  double branchChance = 1.0;
  void Fill(BranchNode& n) {
    const double values[] = {1, 12.25, 123, -4, 7.5, 12.75, 0.5, 9999, -12.5, 21.38};
    const double bounds[] = {0, 1, 2.5, 12.25, 3, 100, -1, 3.25};
    n.feasible = random() % 7 != 0;
    n.fathomed = n.feasible ? random() % 2 : 1;
    n.lpValue = values[random() % 10];
    n.branchVariable = static_cast<int16_t>(1 + random() % 5);
    n.lessBound = bounds[random() % 8];
    n.greaterBound = bounds[random() % 8];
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

std::vector<const BranchNode*> AllNodes(const BranchNode& root) {
  std::vector<const BranchNode*> out;
  std::function<void(const BranchNode*)> walk = [&](const BranchNode* n) {
    if (!n) return;
    out.push_back(n);
    walk(n->upChild.get());
    walk(n->downChild.get());
  };
  walk(&root);
  return out;
}

// The tree drawn as its procedure draws it, with `current` the current node;
// what is not whole on the screen, and what the layout breaks of its promises.
std::vector<std::string> DrawAndCheck(TreeKind kind, std::unique_ptr<BranchNode> root, const BranchNode* current) {
  BranchTree& tree = TreeOf(kind);
  tree.root = std::move(root);
  tree.current = const_cast<BranchNode*>(current ? current : tree.root.get());
  ipWork.workingModel.variableCount = 5;
  ResetScreenText();
  ClearScreen();
  if (kind == TreeKind::Binary)
    DrawBipTree(false);
  else
    DrawMipTree(false);
  std::vector<std::string> faults = BrokenGlyphs();
  const TreeLayout layout = LayOutTree(kind, *tree.root, tree.current);
  // Texts within the tree's rows and the grid, a blank between two of them.
  std::vector<std::vector<int>> owner(TreeLastRow + 1, std::vector<int>(82, 0));
  int group = 0;
  for (const TreeText& t : layout.texts) {
    if (t.group != 2) ++group;
    if (t.row < 1 || t.row > TreeLastRow || t.col < 1 || t.col + t.Width() - 1 > 80) {
      faults.push_back("text off the tree's area at " + std::to_string(t.col) + "," + std::to_string(t.row));
      continue;
    }
    for (int c = t.col; c < t.col + t.Width(); ++c) {
      if (owner[t.row][c]) faults.push_back("two texts in cell " + std::to_string(c) + "," + std::to_string(t.row));
      owner[t.row][c] = group;
    }
  }
  for (int r = 1; r <= TreeLastRow; ++r)
    for (int c = 1; c < 80; ++c)
      if (owner[r][c] && owner[r][c + 1] && owner[r][c] != owner[r][c + 1])
        faults.push_back("texts touch at " + std::to_string(c) + "," + std::to_string(r));
  // Every node on the screen; a windowed tree at least shows its current node.
  for (const TreeNodePlace& p : layout.nodes) {
    if (!p.shown && (!layout.windowed || p.node == tree.current))
      faults.push_back("node at " + std::to_string(p.c) + "," + std::to_string(p.r) + " not shown");
  }
  if (layout.nodes.size() != AllNodes(*tree.root).size()) faults.push_back("nodes missing from the layout");
  return faults;
}

TEST_F(BranchLayout, FullLopsidedAndRandomTreesShowEveryCharacterWholeOnEveryAdapter) {
  for (Adapter adapter : Adapters) {
    UseAdapter(adapter);
    for (TreeKind kind : {TreeKind::Binary, TreeKind::Mixed}) {
      const int deepest = kind == TreeKind::Binary ? 5 : 4;
      const std::string name = std::string(AdapterName(adapter)) + (kind == TreeKind::Binary ? " binary" : " mixed");
      for (int depth = 1; depth <= deepest; ++depth) {
        Grower g;
        g.maxDepth = depth;
        std::unique_ptr<BranchNode> path = Caterpillar(depth, g);
        EXPECT_EQ(DrawAndCheck(kind, std::move(path), nullptr), std::vector<std::string>{}) << name << " path " << depth;
        // A lopsided path of its depth fits the screen whole.
        EXPECT_FALSE(LayOutTree(kind, *TreeOf(kind).root).windowed) << name << " path " << depth;
        auto full = std::make_unique<BranchNode>();
        g.Grow(*full, 0);
        EXPECT_EQ(DrawAndCheck(kind, std::move(full), nullptr), std::vector<std::string>{}) << name << " full " << depth;
      }
      // Random trees of every shape, each drawn with a random current node
      // (the window of a wide tree follows it).
      Grower g;
      g.maxDepth = deepest;
      for (double chance : {0.5, 0.7, 0.9}) {
        g.branchChance = chance;
        for (int i = 0; i < 40; ++i) {
          auto root = std::make_unique<BranchNode>();
          g.Grow(*root, 0);
          const std::vector<const BranchNode*> nodes = AllNodes(*root);
          const BranchNode* current = nodes[g.random() % nodes.size()];
          EXPECT_EQ(DrawAndCheck(kind, std::move(root), current), std::vector<std::string>{})
              << name << " chance " << chance << " tree " << i;
        }
      }
    }
  }
}

// Each branch label stands next to its own edge or its own child on the outer
// side: between the label and the edge's crossing of its row (or the child's
// ring) there is nothing else, and no other edge crosses the row nearer.
TEST_F(BranchLayout, EachMixedLabelStandsByItsOwnEdge) {
  UseAdapter(Adapter::Cga);
  Grower g;
  g.maxDepth = 4;
  g.branchChance = 0.7;
  for (int i = 0; i < 60; ++i) {
    BranchNode root;
    g.Grow(root, 0);
    const TreeLayout layout = LayOutTree(TreeKind::Mixed, root, &root);
    // The column where the edge to each child crosses a row (cell units: the
    // point of a cell is its top-left corner), at the middle of the row.
    auto crossing = [](const TreeNodePlace& p, int row, double& col) {
      const double t = (row + 0.5 - p.parentR) / (p.r - p.parentR);
      if (t < 0 || t > 1) return false;
      col = p.parentC + (p.c - p.parentC) * t;
      return true;
    };
    size_t labels = 0;
    for (size_t k = 0; k < layout.texts.size(); ++k) {
      const TreeText& x = layout.texts[k];
      if (x.group != 1 || k + 1 >= layout.texts.size()) continue;
      const bool up = layout.texts[k + 2].style == TreeTextStyle::GreaterGlyph;
      const int from = x.col, to = layout.texts[k + 3].col + layout.texts[k + 3].Width() - 1;
      // The child whose label it is: the nearest one on the label's side.
      const TreeNodePlace* own = nullptr;
      double best = 1e9;
      for (const TreeNodePlace& p : layout.nodes) {
        if (!p.node->parent || (p.node->parent->upChild.get() == p.node) != up) continue;
        if (x.row <= p.parentR || x.row >= p.r) continue;
        double col;
        if (!crossing(p, x.row, col)) continue;
        double gap = up ? from - col : col - (to + 1);
        // Over or beside the child: the gap to its ring instead.
        if (x.row >= p.r - 2) {
          const double ringGap = up ? from - (p.c + 2.0) : (p.c - 2.0) - (to + 1);
          gap = std::min(gap, std::max(0.0, ringGap));
        }
        if (gap > -1 && gap < best) best = gap, own = &p;
      }
      ASSERT_NE(own, nullptr) << "tree " << i << " label at " << from << "," << x.row;
      ++labels;
      EXPECT_LE(best, 5.5) << "tree " << i << " label at " << from << "," << x.row << " far from its edge";
      // No other edge crosses its row between it and its own.
      double ownCol = 0;
      crossing(*own, x.row, ownCol);
      for (const TreeNodePlace& p : layout.nodes) {
        double col;
        if (&p == own || !p.node->parent || !crossing(p, x.row, col)) continue;
        const bool between = up ? (col > ownCol && col < from) : (col < ownCol && col > to);
        EXPECT_FALSE(between) << "tree " << i << ": another edge between the label at " << from << "," << x.row
                              << " and its own";
      }
    }
    if (!layout.windowed) {
      EXPECT_EQ(labels, AllNodes(root).size() - 1) << "tree " << i;
    }
  }
}

TEST_F(BranchLayout, AWindowedTreeFollowsItsCurrentNodeAndSaysWhereItGoesOn) {
  Grower g;
  g.maxDepth = 5;
  auto full = std::make_unique<BranchNode>();
  g.Grow(*full, 0);
  const BranchNode* leftmost = full.get();
  while (leftmost->downChild) leftmost = leftmost->downChild.get();
  const BranchNode* rightmost = full.get();
  while (rightmost->upChild) rightmost = rightmost->upChild.get();
  BranchTree& tree = TreeOf(TreeKind::Binary);
  tree.root = std::move(full);
  for (const BranchNode* current : {leftmost, rightmost, static_cast<const BranchNode*>(tree.root.get())}) {
    const TreeLayout layout = LayOutTree(TreeKind::Binary, *tree.root, current);
    ASSERT_TRUE(layout.windowed);
    const bool atLeft = current == leftmost, atRight = current == rightmost;
    EXPECT_EQ(layout.moreLeft, !atLeft);
    EXPECT_EQ(layout.moreRight, !atRight);
    for (const TreeNodePlace& p : layout.nodes) {
      if (p.node == current) {
        EXPECT_TRUE(p.shown);
      }
      if (p.shown) {
        EXPECT_GE(p.c - 2, 3);
        EXPECT_LE(p.c + 1, 78);
      }
    }
  }
  // Moving over a windowed tree draws it whole again: the screen shows the
  // part about the new current node and nothing of the old one.
  tree.current = const_cast<BranchNode*>(leftmost);
  ClearScreen();
  ResetScreenText();
  DrawBipTree(false);
  tree.current = const_cast<BranchNode*>(rightmost);
  DrawBipTree(true);
  EXPECT_EQ(BrokenGlyphs(), std::vector<std::string>{});
  EXPECT_EQ(ScreenCharAt(1, TreeMoreRow), '<');
  EXPECT_EQ(ScreenCharAt(80, TreeMoreRow), ' ');
}

// ---- Deep trees through the keys ----

TEST(DeepTrees, TheRealProgramShowsThemWholeInTheSameCellsOnEveryAdapter) {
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
      // infeasible node: each label outside its own edge, two blanks from
      // any other text.
      {"{F2}2{F3}3{ENTER}2{ENTER}0{ENTER}2{ENTER}Max{ENTER}1{ENTER}1{ENTER}1{ENTER}2{ENTER}<{ENTER}8.5{ENTER}3{ENTER}"
       "1{ENTER}<{ENTER}11{ENTER}{F3}4{ENTER}{ENTER}"
       "{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}{ENTER}2{ENTER}3{ENTER}4{ENTER}{LEFT}{ENTER}1{ENTER}1.5{ENTER}1{ENTER}"
       "{RIGHT}{ENTER}2{ENTER}2.25{ENTER}1{ENTER}{LEFT}f{UP}{UP}{RIGHT}{ENTER}1{ENTER}3.75{ENTER}12.5{ENTER}{RIGHT}"
       "{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}1{ENTER}2{ENTER}",
       {{3, "                                X1< 2                  5.6             X1> 3"},
        {6, "               X2< 3              5.25           X2> 4                      5"},
        {7, "                                                       4.5"},
        {9, "X1< 1.5            5          X1> 1         X2< 1          X2> 2"},
        {10, "                                    5"},
        {12, "   4.5                 X2< 2.25       X2> 1   Inf.       4.5"},
        {13, "                                                F"},
        {15, "                             4.25    5"},
        {16, "                               F"}}},
  };
  for (const Case& c : cases) {
    for (const char* adapter : {"vga", "ega", "herc", "cga"}) {
      RunOptions options;
      options.adapter = adapter;
      RunResult run = RunMeridan(c.keys, options);  // with the glyph check of every run
      ASSERT_EQ(run.exitCode, 0) << run.output;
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
  const TreeLayout layout = LayOutTree(TreeKind::Binary, *ipWork.bipTree.root, ipWork.bipTree.current);
  std::vector<std::pair<int, int>> at;
  for (const TreeNodePlace& p : layout.nodes) at.push_back({p.c, p.r});
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{60, 4}, {30, 6}, {10, 6}, {20, 4}, {40, 2}}));
  EXPECT_EQ(Trim(Row(4)), std::string(38, ' ') + "X1");
  EXPECT_EQ(Row(6).substr(18, 2), "X2");
  EXPECT_EQ(BrokenGlyphs(), std::vector<std::string>{});
}

}  // namespace
