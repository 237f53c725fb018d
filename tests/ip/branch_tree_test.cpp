// The branch-and-bound records: the 186-byte node, the tree block of the
// model file (and what a hostile one does), the incumbent bookkeeping, the
// subproblems built from a path and the values the binary tree shows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/model_file.h"
#include "ip/branch_session.h"
#include "ip/branch_steps.h"
#include "ip/ip_print.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "shell/main_loop.h"
#include "support/e2e.h"
#include "toolkit/bytes.h"

using namespace branch_test;

namespace {

double RealAt(const std::vector<uint8_t>& b, size_t offset) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[offset + i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}
int16_t Int16At(const std::vector<uint8_t>& b, size_t offset) {
  return static_cast<int16_t>(b[offset] | (b[offset + 1] << 8));
}

TEST(BranchNodeRecord, FieldsSitAtTheirOffsets) {
  BranchNode node;
  node.incumbentOrder = 0x0102;
  node.solution[1] = 1.5;
  node.solution[18] = -2;
  node.lpValue = 6.5;
  node.branchVariable = 3;
  node.lessBound = 2;
  node.greaterBound = 3;
  node.feasible = 1;
  node.fathomed = 1;
  ByteWriter out;
  WriteBranchNodeRecord(out, node);
  const std::vector<uint8_t>& b = out.bytes();
  ASSERT_EQ(b.size(), BranchNodeSize);
  EXPECT_EQ(Int16At(b, 0), 0x0102);
  EXPECT_EQ(RealAt(b, 2), 1.5);
  EXPECT_EQ(RealAt(b, 2 + 17 * 8), -2);
  EXPECT_EQ(RealAt(b, 146), 6.5);
  EXPECT_EQ(Int16At(b, 154), 3);
  EXPECT_EQ(RealAt(b, 156), 2);
  EXPECT_EQ(RealAt(b, 164), 3);
  EXPECT_EQ(b[172], 1);
  EXPECT_EQ(b[173], 1);
  for (size_t i = 174; i < 186; ++i) EXPECT_EQ(b[i], 0) << i;  // the three links

  ByteReader in(b);
  BranchNode back;
  ReadBranchNodeRecord(in, back);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.position(), BranchNodeSize);
  EXPECT_EQ(back.incumbentOrder, node.incumbentOrder);
  EXPECT_EQ(back.solution[18], -2);
  EXPECT_EQ(back.greaterBound, 3);
  EXPECT_EQ(back.fathomed, 1);
}

class BranchTreeTest : public BranchSession {
 protected:
  // root branched on x1; its up child branched on x2; current = that child's
  // down child. The list: root, root, root's up child.
  static void BuildSmallTree() {
    ipWork.workingModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});
    ASSERT_TRUE(StartBipTree());
    ipWork.bipTree.root->branchVariable = 1;
    AddChildren(ipWork.bipTree);
    BranchNode* up = ipWork.bipTree.root->upChild.get();
    ipWork.bipTree.current = up;
    up->branchVariable = 2;
    up->lpValue = 6.125;
    AddChildren(ipWork.bipTree);
    ipWork.bipTree.current = up->downChild.get();
    ipWork.bipTree.current->incumbentOrder = 1;
  }
};

TEST_F(BranchTreeTest, TreeBlockWritesPreorderWithCurrentAndListPositions) {
  BuildSmallTree();
  ByteWriter out;
  WriteTreeBlock(out, ipWork.bipTree);
  const std::vector<uint8_t>& b = out.bytes();
  const size_t slot = 2 + BranchNodeSize + 2;  // present, current, node, position
  // count, root, root.down (two empty slots), root.up, up.down (2 empty), up.up (2 empty)
  ASSERT_EQ(b.size(), 2 + 5 * slot + 6);
  EXPECT_EQ(Int16At(b, 0), 3);
  size_t p = 2;
  auto expectSlot = [&](uint8_t current, int16_t position, double lpValue) {
    EXPECT_EQ(b[p], 1);
    EXPECT_EQ(b[p + 1], current);
    EXPECT_EQ(RealAt(b, p + 2 + 146), lpValue);
    EXPECT_EQ(Int16At(b, p + 2 + BranchNodeSize), position);
    p += slot;
  };
  expectSlot(0, 2, ipWork.bipTree.root->lpValue);  // the last of the root's two entries
  expectSlot(0, 0, ipWork.bipTree.root->downChild->lpValue);
  EXPECT_EQ(b[p], 0);
  EXPECT_EQ(b[p + 1], 0);
  p += 2;
  expectSlot(0, 3, 6.125);
  expectSlot(1, 0, ipWork.bipTree.root->upChild->downChild->lpValue);
  p += 2;
  expectSlot(0, 0, ipWork.bipTree.root->upChild->upChild->lpValue);
  p += 2;
  EXPECT_EQ(p, b.size());

  BranchTree back;
  ByteReader in(b);
  ASSERT_TRUE(ReadTreeBlock(in, back, TreeKind::Binary));
  ASSERT_TRUE(back.exists);
  ASSERT_EQ(back.list.size(), 3u);
  EXPECT_EQ(back.list[0].node, nullptr);  // the root's first entry is claimed by no node
  EXPECT_EQ(back.list[1].node, back.root.get());
  EXPECT_EQ(back.list[2].node, back.root->upChild.get());
  EXPECT_EQ(back.current, back.root->upChild->downChild.get());
  EXPECT_EQ(back.current->parent, back.root->upChild.get());
  EXPECT_EQ(back.current->incumbentOrder, 1);
  EXPECT_EQ(back.root->upChild->branchVariable, 2);
  // Written again, the same bytes.
  ByteWriter again;
  WriteTreeBlock(again, back);
  EXPECT_EQ(again.bytes(), b);
}

TEST_F(BranchTreeTest, HostileTreeBlocksLeaveNoTree) {
  BuildSmallTree();
  ByteWriter out;
  WriteTreeBlock(out, ipWork.bipTree);
  const std::vector<uint8_t> good = out.bytes();
  const size_t slot = 2 + BranchNodeSize + 2;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
  auto patched = [&](size_t at, uint8_t v) {
    std::vector<uint8_t> b = good;
    b[at] = v;
    return b;
  };
  cases.push_back({"absurd list count", patched(1, 0x40)});
  cases.push_back({"flag byte neither 0 nor 1", patched(2, 7)});
  cases.push_back({"position beyond the list", patched(2 + 2 + BranchNodeSize, 9)});
  cases.push_back({"branching variable 0", patched(2 + 2 + 154, 0)});
  // The root's down child loses its empty slots' place: one child only.
  {
    std::vector<uint8_t> b(good.begin(), good.begin() + 2 + slot);
    b.push_back(0);  // no down child
    b.insert(b.end(), good.begin() + 2 + 2 * slot + 2, good.end());
    cases.push_back({"one child only", b});
  }
  // A chain deeper than any tree can grow.
  {
    ByteWriter deep;
    deep.Int16(1);
    BranchNode node;
    for (int d = 0; d <= MaxTreeDepth + 1; ++d) {
      deep.Byte(1);
      deep.Byte(0);
      WriteBranchNodeRecord(deep, node);
      deep.Int16(d == 0 ? 1 : 0);
    }
    for (int d = 0; d < 2 * (MaxTreeDepth + 2); ++d) deep.Byte(0);
    cases.push_back({"too deep", deep.bytes()});
  }
  for (const Case& c : cases) {
    BranchTree tree;
    ByteReader in(c.bytes);
    EXPECT_FALSE(ReadTreeBlock(in, tree, TreeKind::Binary)) << c.what;
    EXPECT_FALSE(tree.exists) << c.what;
    EXPECT_FALSE(tree.root) << c.what;
    EXPECT_TRUE(tree.list.empty()) << c.what;
  }
  // The mixed tree stops one level earlier.
  BranchTree mixed;
  ByteWriter five;
  five.Int16(1);
  BranchNode node;
  std::function<void(int)> full = [&](int depth) {
    five.Byte(1);
    five.Byte(0);
    WriteBranchNodeRecord(five, node);
    five.Int16(depth == 0 ? 1 : 0);
    if (depth < 5) {
      full(depth + 1);
      full(depth + 1);
    } else {
      five.Byte(0);
      five.Byte(0);
    }
  };
  full(0);
  ByteReader in5(five.bytes());
  EXPECT_FALSE(ReadTreeBlock(in5, mixed, TreeKind::Mixed));
  ByteReader in5b(five.bytes());
  EXPECT_TRUE(ReadTreeBlock(in5b, mixed, TreeKind::Binary));
}

TEST_F(BranchTreeTest, IncumbentIsTheLeafDeclaredLast) {
  ipWork.workingModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});
  ASSERT_TRUE(StartBipTree());
  BranchNode* root = ipWork.bipTree.root.get();
  bool changed = false;

  // The root declared, then branched: no leaf carries an order.
  DeclareIncumbent(TreeKind::Binary, true, changed);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(ipWork.incumbentExists);
  ASSERT_TRUE(BranchCurrentNode(TreeKind::Binary));
  EXPECT_FALSE(ipWork.incumbentExists);

  // Two leaves in turn: the later one wins; a declared value that is not
  // binary stays as it is (it is never shown as a 0 or a 1).
  ipWork.bipTree.current = root->downChild.get();
  DeclareIncumbent(TreeKind::Binary, false, changed);
  ipWork.bipTree.current = root->upChild.get();
  DeclareIncumbent(TreeKind::Binary, false, changed);
  EXPECT_EQ(root->upChild->incumbentOrder, 2);
  EXPECT_DOUBLE_EQ(ipWork.incumbentValue, root->upChild->lpValue);
  EXPECT_EQ(ipWork.incumbentSolution[2], 0.625);

  // Undoing the branching above the later one brings the earlier back.
  ASSERT_TRUE(BranchCurrentNode(TreeKind::Binary));
  ipWork.bipTree.current = root->upChild->downChild.get();
  DeclareIncumbent(TreeKind::Binary, false, changed);
  EXPECT_DOUBLE_EQ(ipWork.incumbentValue, root->upChild->downChild->lpValue);
  EXPECT_TRUE(UndoLastBranching(TreeKind::Binary));
  EXPECT_TRUE(ipWork.incumbentExists);
  EXPECT_DOUBLE_EQ(ipWork.incumbentValue, root->upChild->lpValue);

  // A branched node declared after the leaves were counted shares an order
  // with the next leaf declared; the leaf is the incumbent.
  ASSERT_TRUE(BranchCurrentNode(TreeKind::Binary));  // root's up child branched again
  ipWork.bipTree.current = root->upChild.get();
  DeclareIncumbent(TreeKind::Binary, false, changed);  // order 2 on a branched node
  ipWork.bipTree.current = root->upChild->upChild.get();
  DeclareIncumbent(TreeKind::Binary, false, changed);
  EXPECT_EQ(root->upChild->upChild->incumbentOrder, root->upChild->incumbentOrder);
  EXPECT_DOUBLE_EQ(ipWork.incumbentValue, root->upChild->upChild->lpValue);
}

TEST_F(BranchTreeTest, SubproblemsFollowThePath) {
  ipWork.workingModel = MakeModel(false, {1, 1, 1}, {{{1, 1, 1}, {Le, 2.5}}});
  ASSERT_TRUE(StartBipTree());
  BranchNode* root = ipWork.bipTree.root.get();
  root->branchVariable = 2;
  AddChildren(ipWork.bipTree);
  ipWork.bipTree.current = root->downChild.get();
  ipWork.bipTree.current->branchVariable = 3;
  AddChildren(ipWork.bipTree);
  LinearModel sub;
  ASSERT_TRUE(BuildSubproblem(TreeKind::Binary, *root->downChild->upChild, sub));
  EXPECT_EQ(sub.constraintCount, 4);
  EXPECT_EQ(sub.relation[2], Le);  // x1 <= 1
  EXPECT_EQ(sub.relation[3], Eq);  // x2 = 0
  EXPECT_EQ(sub.rhs[3], 0);
  EXPECT_EQ(sub.relation[4], Eq);  // x3 = 1
  EXPECT_EQ(sub.rhs[4], 1);
  EXPECT_EQ(sub.coef[4][3], 1);

  ipWork.mipTree = BranchTree{};
  ASSERT_TRUE(StartMipTree());
  BranchNode* m = ipWork.mipTree.root.get();
  m->branchVariable = 1;
  m->lessBound = 2;
  m->greaterBound = 3;
  AddChildren(ipWork.mipTree);
  ipWork.mipTree.current = m->upChild.get();
  m->upChild->branchVariable = 2;
  m->upChild->lessBound = 1;
  AddChildren(ipWork.mipTree);
  ASSERT_TRUE(BuildSubproblem(TreeKind::Mixed, *m->upChild->downChild, sub));
  // Numbered from the node upward: x2 <= 1, then x1 >= 3.
  EXPECT_EQ(sub.constraintCount, 3);
  EXPECT_EQ(sub.coef[2][2], 1);
  EXPECT_EQ(sub.relation[2], Le);
  EXPECT_EQ(sub.rhs[2], 1);
  EXPECT_EQ(sub.coef[3][1], 1);
  EXPECT_EQ(sub.relation[3], Ge);
  EXPECT_EQ(sub.rhs[3], 3);
}

TEST_F(BranchTreeTest, BranchingWiderThanTheTableauRecordIsSolvedAndSavedWithoutItsTableau) {
  // Six ">=" rows and a ">=" bound row need 5 + 12 + 2 columns, one more
  // than the record: the working tableau solves the child, and a model file
  // written then holds no tableau chain (the tree it does hold).
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows;
  for (int i = 0; i < 6; ++i) rows.push_back({{1, 1, 0, 0, 0}, {Ge, 0.5}});
  ipWork.workingModel = MakeModel(true, {1, 1, 1, 1, 1}, rows);
  appState.area = AreaInteger;
  appState.procedure = 4;
  appState.procStep = 1;  // the tree walk
  ipWork.mipEntered = true;      // as the model's entry leaves it
  ASSERT_TRUE(StartMipTree());
  EXPECT_TRUE(TableauChainFitsRecord());
  BranchNode* root = ipWork.mipTree.root.get();
  root->branchVariable = 1;
  root->greaterBound = 1;
  ASSERT_TRUE(BranchCurrentNode(TreeKind::Mixed));
  ASSERT_TRUE(root->upChild);
  EXPECT_EQ(firstTableau()->columnCount, 19);
  EXPECT_EQ(root->upChild->feasible, 1);
  EXPECT_NEAR(root->upChild->lpValue, 1, 1e-12);
  EXPECT_EQ(root->downChild->feasible, 1);
  EXPECT_NEAR(root->downChild->lpValue, 0.5, 1e-12);
  EXPECT_FALSE(TableauChainFitsRecord());

  std::vector<uint8_t> bytes;
  std::string refusal;
  ASSERT_TRUE(SerializeWork(bytes, refusal)) << refusal;
  ResetWork();
  ASSERT_TRUE(DeserializeWork(bytes));
  EXPECT_EQ(ipWork.tableauChainExists, 0);
  EXPECT_EQ(TableauCount(), 0u);
  ASSERT_TRUE(ipWork.mipTree.root && ipWork.mipTree.root->upChild);
  EXPECT_NEAR(ipWork.mipTree.root->upChild->lpValue, 1, 1e-12);
}

TEST_F(BranchTreeTest, BranchingBeyondTheModelRecordIsRefused) {
  // Twelve rows leave no room for the bound row of a branching.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows(12, {{1, 1}, {Le, 3.5}});
  ipWork.workingModel = MakeModel(false, {1, 1}, rows);
  ASSERT_TRUE(StartMipTree());
  BranchNode* root = ipWork.mipTree.root.get();
  root->greaterBound = 4;
  EXPECT_FALSE(BranchCurrentNode(TreeKind::Mixed));
  EXPECT_FALSE(root->upChild);
  EXPECT_EQ(ipWork.mipTree.list.size(), 1u);
}

TEST(Integrality, OnlyAWholeNumberIsIntegral) {
  struct Case {
    double x;
    bool integral;
  } cases[] = {
      {0, true},         {3, true},         {-2, true},      {1e-7, false},     {1 - 1e-7, false},
      {0.9999996, false}, {5e5 + 0.4, false}, {0.05, false},  {2.0005, false},   {-1.999, false},
      {1e15, true},      {std::nextafter(1.0, 2.0), false}, {std::nan(""), false},
  };
  for (const Case& c : cases) {
    BranchNode node;
    node.solution[2] = c.x;
    EXPECT_EQ(IsIntegral(node, 2), c.integral) << c.x;
    // A node solved in this session knows its exact values, whatever the
    // doubles say.
    node.exactKnown = true;
    node.fractionalMask = c.integral ? 0 : 1u << 2;
    EXPECT_EQ(IsIntegral(node, 2), c.integral) << c.x;
  }
}

// The binary procedure walking the tree of 3x1 + 5x2 + x3 with 6x1 + 8x2 +
// 4x3 <= 11, its root solved.
void StartSmallBinaryTree() {
  ipWork.workingModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});
  appState.area = AreaInteger;
  appState.procedure = 2;
  appState.procStep = 1;  // the tree walk
  ipWork.bipEntered = true;      // as the model's entry leaves it
  ASSERT_TRUE(StartBipTree());
  ASSERT_TRUE(NodeSolved(*ipWork.bipTree.root));
}

TEST_F(BranchTreeTest, ASolveCutShortIsFinishedExactly) {
  StartSmallBinaryTree();
  BranchNode& root = *ipWork.bipTree.root;
  const double solvedValue = root.lpValue;
  double solvedX[MaxModelColumns + 1];
  for (int j = 0; j <= MaxModelColumns; ++j) solvedX[j] = root.solution[j];
  LinearModel sub;
  ASSERT_TRUE(BuildSubproblem(TreeKind::Binary, root, sub));
  const LinearModel saved = ipWork.workingModel;
  ipWork.workingModel = sub;
  ASSERT_TRUE(RunSimplex(0));  // no floating-point pivot at all: the exact method does them
  ipWork.workingModel = saved;
  ASSERT_EQ(currentTableau()->finished, 1);
  RecordNodeSolution(root, sub, *currentTableau());
  EXPECT_EQ(root.lpValue, solvedValue);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(root.solution[j], solvedX[j]) << j;
}

TEST_F(BranchTreeTest, ANodeNotSolvedReadsAndShowsAsSuch) {
  // Earlier versions could stop a solve at the iteration limit; their files
  // keep the mark.
  StartSmallBinaryTree();
  BranchNode& root = *ipWork.bipTree.root;
  MarkNotSolved(root);
  EXPECT_FALSE(NodeSolved(root));
  EXPECT_EQ(root.feasible, 0);
  EXPECT_EQ(root.fathomed, 1);
  EXPECT_FALSE(SolutionIntegral(root, 3));  // so ENTER, "f" and "i" are not judged on it

  // The tree and row 18 say so, and the mark survives a model file.
  MarkDirty(1, 25);
  appState.screenDrawn = false;
  RefreshScreen();
  EXPECT_EQ(Trim(Row(18)), NotSolvedText);
  EXPECT_EQ(Row(3).substr(37, 4), "N.S.");
  EXPECT_EQ(BranchNodeText(root, TreeKind::Binary, 3), "N.S.,F");  // the printout's node
  std::vector<uint8_t> bytes;
  std::string refusal;
  ASSERT_TRUE(SerializeWork(bytes, refusal)) << refusal;
  ResetWork();
  ASSERT_TRUE(DeserializeWork(bytes));
  ASSERT_TRUE(ipWork.bipTree.root);
  EXPECT_FALSE(NodeSolved(*ipWork.bipTree.root));
  // Nothing else of it is shown: a file's node keeps its own values.
  ipWork.bipTree.root->lpValue = 7;
  EXPECT_TRUE(NodeSolved(*ipWork.bipTree.root));
}

TEST_F(BranchTreeTest, OnlyTheCurrentNodeWearsTheOuterRing) {
  // The top pixel of a node's ring of the given radius.
  auto ring = [](int16_t c, int16_t r, int radius) { return GetPixel(CellX(c), CellY(r) - radius) == White; };
  StartOn(MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}}), 2);
  Keys("{ENTER}1{ENTER}");
  EXPECT_TRUE(ring(40, 2, 12));
  EXPECT_FALSE(ring(60, 4, 12));
  EXPECT_TRUE(ring(60, 4, 10));
  EXPECT_FALSE(ring(20, 4, 12));
  // A move redraws the circles only: the ring goes along, the inner circles stay.
  Keys("{RIGHT}");
  EXPECT_FALSE(ring(40, 2, 12));
  EXPECT_TRUE(ring(40, 2, 10));
  EXPECT_TRUE(ring(60, 4, 12));
  Keys("{UP}{LEFT}");
  EXPECT_FALSE(ring(60, 4, 12));
  EXPECT_TRUE(ring(20, 4, 12));

  StartOn(MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}, {{-1, 3}, {Le, 4}}, {{1, -1}, {Le, 3}}}), 4, 2);
  Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}");
  EXPECT_TRUE(ring(40, 2, 12));
  Keys("{LEFT}");
  EXPECT_FALSE(ring(40, 2, 12));
  EXPECT_TRUE(ring(40, 2, 10));
  EXPECT_TRUE(ring(20, 5, 12));
  EXPECT_FALSE(ring(60, 5, 12));
  EXPECT_TRUE(ring(60, 5, 10));
}

TEST_F(BranchTreeTest, MixedValuesAndThePrintoutNeverShowAFractionAsAWholeNumber) {
  ipWork.workingModel = MakeModel(false, {1, 1}, {{{1, 1}, {Le, 2}}});
  ipWork.mipTree = BranchTree{};
  ipWork.mipTree.root = std::make_unique<BranchNode>();
  BranchNode& root = *ipWork.mipTree.root;
  root.feasible = 1;
  root.solution[1] = 0.9999996;
  root.solution[2] = 1;
  root.lpValue = 1.9999996;
  ipWork.mipTree.current = ipWork.mipTree.root.get();
  ipWork.mipTree.exists = true;
  ClearScreen();
  DrawMipTree(false);
  EXPECT_EQ(Trim(Row(3)), std::string(35, ' ') + "1.9999996");
  EXPECT_EQ(BranchNodeText(root, TreeKind::Mixed, 2), "X=(0.9999996,1),Z=1.9999996");
  root.lpValue = 130000;
  EXPECT_EQ(BranchNodeText(root, TreeKind::Mixed, 2), "X=(0.9999996,1),Z=13e4");
}

TEST_F(BranchTreeTest, BinaryValuesFollowTheModelsSense) {
  struct Case {
    double lpValue;
    bool minimize;
    const char* shown;  // row 3, ending in column 40 (the sign one further left)
  } cases[] = {{12.7, false, "12"}, {12.7, true, "13"}, {-2.5, false, "-3"}, {-2.5, true, "-2"},
               {6.5, false, "6"}, {0.2, true, "1"},
               // Whole values stay as they are, negative ones too.
               {-2.0, false, "-2"}, {-2.0, true, "-2"}, {3.0, true, "3"}, {-0.5, false, "-1"},
               // The exact value rounded up, however little it lies above.
               {3.005, true, "4"}, {-2.995, true, "-2"}, {std::nextafter(7.0, 0.0), false, "6"},
               // Never clamped: every digit while six cells hold them, then
               // the scientific form.
               {130000, false, "130000"}, {-99999.5, false, "-1e5"}, {123456789, false, "1.23e8"}};
  for (const Case& c : cases) {
    ClearScreen();
    ipWork.workingModel = MakeModel(c.minimize, {1}, {{{1}, {Le, 1}}});
    ipWork.bipTree = BranchTree{};
    ipWork.bipTree.root = std::make_unique<BranchNode>();
    ipWork.bipTree.root->feasible = 1;
    ipWork.bipTree.root->lpValue = c.lpValue;
    ipWork.bipTree.current = ipWork.bipTree.root.get();
    ipWork.bipTree.exists = true;
    DrawBipTree(false);
    const std::string shown = c.shown;
    EXPECT_EQ(Row(3).substr(40 - shown.size(), shown.size() + 1), shown + " ") << c.lpValue << (c.minimize ? " Min" : " Max");
    EXPECT_EQ(Trim(Row(3)), std::string(40 - shown.size(), ' ') + shown);
  }
}

}  // namespace
