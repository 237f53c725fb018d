// The integer-programming printouts: the 32-line tree (a binary tree five
// levels deep, a full tree, a mixed tree's labels), the linear model's lines
// and the whole File / Print output of a branched tree.
#include "ip/ip_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/print.h"
#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "platform/printer.h"
#include "support/e2e.h"

using namespace branch_test;

namespace {

// A line with each text starting at its (1-based) printer column.
std::string Line(std::vector<std::pair<int, std::string>> items) {
  std::string line;
  for (auto& [col, text] : items) {
    // The resize pads with blanks up to the column, but it would also cut a line that is already
    // longer, so items must come in rising columns and must not overlap. With {12, "--- "}, {16,
    // "X1=1"} the line is 11 blanks, then 15 characters long, and the second resize to 15 changes
    // nothing.
    line.resize(static_cast<size_t>(col - 1), ' ');
    line += text;
  }
  return line;
}

class IpPrint : public BranchSession {
 protected:
  // Everything the printer receives while body runs.
  static std::string Printed(const std::function<void()>& body) {
    std::string path = MakeTempDir() + "/print.txt";
    SetPrinterDestination(path);
    std::string reason;
    EXPECT_TRUE(OpenPrinter(reason)) << reason;
    body();
    EXPECT_TRUE(ClosePrinter(reason)) << reason;
    return ReadFileText(path);
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  static void Branch(BranchNode* node, int16_t j) {
    ipWork.bipTree.current = node;
    node->branchVariable = j;
    AddChildren(ipWork.bipTree);
  }
  static void SetValues(BranchNode* node) {
    node->feasible = 1;
    node->solution[1] = 1;
    node->solution[2] = 0.5;
    node->lpValue = 2.5;
  }
};

TEST_F(IpPrint, BinaryTreeFiveLevelsDeep) {
  ipWork.workingModel = MakeModel(false, {1, 1}, {{{1, 1}, {Le, 2}}});
  ipWork.bipTree.root = std::make_unique<BranchNode>();
  ipWork.bipTree.exists = true;
  BranchNode* root = ipWork.bipTree.root.get();
  // Down the x = 0 side five times, on x1 and x2 in turn.
  Branch(root, 1);
  Branch(root->downChild.get(), 2);
  Branch(root->downChild->downChild.get(), 1);
  Branch(root->downChild->downChild->downChild.get(), 2);
  Branch(root->downChild->downChild->downChild->downChild.get(), 1);
  std::vector<BranchNode*> all;
  std::function<void(BranchNode*)> visit = [&](BranchNode* n) {
    if (!n) return;
    all.push_back(n);
    visit(n->downChild.get());
    visit(n->upChild.get());
  };
  visit(root);
  for (BranchNode* n : all) SetValues(n);
  root->upChild->feasible = 0;
  root->upChild->fathomed = 1;
  root->downChild->upChild->fathomed = 1;

  // The 32 sideways lines would run to column 85 (a depth-4 node and its
  // depth-5 up child share a line), so the tree prints one node to a line.
  const std::string v = "X=(1,0.5),Z=2.5";
  const std::vector<std::string> expected = {
      ",-- X1=1,Inf.,F",
      v,
      "|   ,-- X2=1," + v + ",F",
      "`-- X1=0," + v,
      "    |   ,-- X1=1," + v,
      "    `-- X2=0," + v,
      "        |   ,-- X2=1," + v,
      "        `-- X1=0," + v,
      "            |   ,-- X1=1," + v,
      "            `-- X2=0," + v,
      "                `-- X1=0," + v,
  };
  std::vector<std::string> lines = BranchTreeLines(root, TreeKind::Binary);
  EXPECT_EQ(lines, expected);

  // Printed, each line ends with CR LF, and the incumbent follows.
  root->downChild->downChild->downChild->downChild->downChild->incumbentOrder = 1;
  RecomputeIncumbent(TreeKind::Binary);
  std::vector<std::string> printed = Lines(Printed(PrintBipTree));
  ASSERT_EQ(printed.size(), expected.size() + 3);
  for (size_t l = 0; l < expected.size(); ++l) EXPECT_EQ(printed[l], expected[l]);
  EXPECT_EQ(printed[11], "Optimal Solution:");
  EXPECT_EQ(printed[12], " X = (1,0.5)");  // as declared: 0.5 is not printed as a 0
  EXPECT_EQ(printed[13], " Z*= 2.5");
}

TEST_F(IpPrint, FullTreeUsesAll32Lines) {
  ipWork.workingModel = MakeModel(false, {1}, {{{1}, {Le, 1}}});
  ipWork.bipTree.root = std::make_unique<BranchNode>();
  std::function<void(BranchNode*, int)> grow = [&](BranchNode* n, int depth) {
    n->feasible = 1;
    if (depth == 5) return;
    Branch(n, 1);
    grow(n->upChild.get(), depth + 1);
    grow(n->downChild.get(), depth + 1);
  };
  grow(ipWork.bipTree.root.get(), 0);
  std::vector<std::string> lines = BranchTreeLines(ipWork.bipTree.root.get(), TreeKind::Binary);
  for (int l = 1; l <= 32; ++l) {
    SCOPED_TRACE(l);
    ASSERT_GE(lines[l - 1].size(), 64u);
    // The depth-5 node of each line: the up child on its parent's (odd) line.
    EXPECT_EQ(lines[l - 1].substr(61, 2), l % 2 == 1 ? "- " : "\\ ");
    EXPECT_EQ(lines[l - 1].substr(63, 4), l % 2 == 1 ? "X1=1" : "X1=0");
  }
}

TEST_F(IpPrint, TreesTooWideForThe32LinesPrintOneNodeToALineWithin80Columns) {
  // Five variables make every node text about 40 characters: a depth-4 text
  // from column 42 would end in column 81, so the tree prints one node to a
  // line, four columns deeper a level.
  ipWork.workingModel = MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}});
  ipWork.bipTree.root = std::make_unique<BranchNode>();
  BranchNode* n = ipWork.bipTree.root.get();
  for (int depth = 0; depth < 4; ++depth) {
    Branch(n, static_cast<int16_t>(depth + 1));
    n = n->upChild.get();
  }
  std::function<void(BranchNode*)> fill = [&](BranchNode* node) {
    if (!node) return;
    node->feasible = 1;
    for (int j = 1; j <= 5; ++j) node->solution[j] = 0.333;
    node->lpValue = 4.5;
    fill(node->upChild.get());
    fill(node->downChild.get());
  };
  fill(ipWork.bipTree.root.get());
  ipWork.bipTree.root->downChild->feasible = 0;
  ipWork.bipTree.root->downChild->fathomed = 1;
  n->fathomed = 1;  // its text runs to column 82 in the sideways lines
  const std::string v = "X=(0.33,0.33,0.33,0.33,0.33),Z=4.5";
  // The sideways tree's top (the up side) first; "|" where a branch passes a
  // line on its way to its parent.
  EXPECT_EQ(BranchTreeLines(ipWork.bipTree.root.get(), TreeKind::Binary), (std::vector<std::string>{
                                                                              "            ,-- X4=1," + v + ",F",
                                                                              "        ,-- X3=1," + v,
                                                                              "        |   `-- X4=0," + v,
                                                                              "    ,-- X2=1," + v,
                                                                              "    |   `-- X3=0," + v,
                                                                              ",-- X1=1," + v,
                                                                              "|   `-- X2=0," + v,
                                                                              v,
                                                                              "`-- X1=0,Inf.,F",
                                                                          }));
}

// Random trees to the depth each procedure allows, with five variables and
// the longest values: every line fits the paper, and every node's text is
// printed once, whole.
TEST_F(IpPrint, EveryTreePrintsWithin80ColumnsAndShowsEachNodeOnce) {
  ipWork.workingModel = MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}});
  std::mt19937 random(27);
  for (TreeKind kind : {TreeKind::Binary, TreeKind::Mixed}) {
    const int deepest = kind == TreeKind::Binary ? 5 : 4;
    for (int i = 0; i < 60; ++i) {
      auto root = std::make_unique<BranchNode>();
      std::vector<const BranchNode*> all;
      std::function<void(BranchNode*, int)> grow = [&](BranchNode* n, int depth) {
        all.push_back(n);
        n->feasible = random() % 5 != 0;
        n->fathomed = random() % 2;
        for (int j = 1; j <= 5; ++j) n->solution[j] = (random() % 2) ? -12.75 : 0.333;
        n->lpValue = -123.45;
        n->lessBound = -12.25;
        n->greaterBound = 100.5;
        n->branchVariable = static_cast<int16_t>(1 + random() % 5);
        if (depth == deepest || random() % 10 < (i % 3 == 0 ? 0 : 3)) return;
        n->feasible = 1;
        n->fathomed = 0;
        n->upChild = std::make_unique<BranchNode>();
        n->downChild = std::make_unique<BranchNode>();
        n->upChild->parent = n->downChild->parent = n;
        grow(n->upChild.get(), depth + 1);
        grow(n->downChild.get(), depth + 1);
      };
      grow(root.get(), 0);
      const std::vector<std::string> lines = BranchTreeLines(root.get(), kind);
      std::string all_text;
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
        all_text += line + "\n";
      }
      for (const BranchNode* n : all) {
        const std::string text = BranchNodeText(*n, kind, 5);
        size_t count = 0;
        for (const std::string& line : lines) {
          const size_t at = line.find(text);
          // Whole: the text ends its line or meets a blank.
          if (at != std::string::npos && (at + text.size() == line.size() || line[at + text.size()] == ' ')) ++count;
        }
        EXPECT_GE(count, 1u) << text << "\n" << all_text;
      }
    }
  }
}

TEST_F(IpPrint, MixedLabelsCarryTheBounds) {
  ipWork.workingModel = MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}});
  ipWork.mipTree.root = std::make_unique<BranchNode>();
  BranchNode* root = ipWork.mipTree.root.get();
  root->feasible = 1;
  root->solution[1] = 2.75;
  root->solution[2] = 2.25;
  root->lpValue = 7.75;
  root->branchVariable = 1;
  root->lessBound = 2;
  root->greaterBound = 3;
  ipWork.mipTree.current = root;
  AddChildren(ipWork.mipTree);
  root->upChild->feasible = 1;
  root->upChild->solution[1] = 3;
  root->upChild->solution[2] = 1.5;
  root->upChild->lpValue = 7.5;
  root->downChild->fathomed = 1;
  std::vector<std::string> lines = BranchTreeLines(root, TreeKind::Mixed);
  EXPECT_EQ(lines[15], "X=(2.75,2.25),Z=7.75");
  EXPECT_EQ(lines[7], Line({{12, "--- "}, {16, "X1>=3,X=(3,1.5),Z=7.5"}}));
  EXPECT_EQ(lines[23], Line({{12, "--- "}, {16, "X1<=2,Inf.,F"}}));

  // The mixed incumbent keeps its fractions (the binary one is rounded).
  root->upChild->incumbentOrder = 1;
  RecomputeIncumbent(TreeKind::Mixed);
  std::vector<std::string> printed = Lines(Printed(PrintMipTree));
  ASSERT_EQ(printed.size(), 35u);
  EXPECT_EQ(printed[32], "Optimal Solution:");
  EXPECT_EQ(printed[33], " X = (3,1.5)");
  EXPECT_EQ(printed[34], " Z*= 7.5");
}

TEST_F(IpPrint, LinearModelLines) {
  appState.procedure = 2;
  ipWork.workingModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}, {{1, 0, -1.5}, {Ge, -2}}});
  EXPECT_EQ(Lines(Printed([] { PrintLinearModel(); })), (std::vector<std::string>{
                                                  "Degisken Sayisi....: 3",
                                                  "Kisitlarin Sayisi....: 2",
                                                  "",
                                                  "        ",  // no M coefficients
                                                  "Max Z =     3 X1 +   5 X2 +   1 X3 ",
                                                  "",
                                                  "Kisitlar  ",
                                                  "",
                                                  "            6 X1 +   8 X2 +   4 X3  <= 11   ",
                                                  "            1 X1 +   0 X2 - 1.5 X3  >= -2   ",
                                                  "ve ",
                                                  "      X1, X2, X3 binary.",
                                              }));

  // Mixed: the integer clause, then the continuous one or only six blanks.
  appState.procedure = 4;
  ipWork.workingModel = MakeModel(true, {1, 2, 3}, {{{1, 1, 1}, {Eq, 4}}});
  ipWork.workingModel.objectiveM[2] = -1;
  ipWork.integerCount = 2;
  std::vector<std::string> mixed = Lines(Printed([] { PrintLinearModel(); }));
  ASSERT_EQ(mixed.size(), 12u);
  EXPECT_EQ(mixed[3], "        -  1M    ");
  EXPECT_EQ(mixed[4], "Min Z =     1 X1 +   2 X2 +   3 X3 ");
  EXPECT_EQ(mixed[8], "            1 X1 +   1 X2 +   1 X3   = 4    ");
  EXPECT_EQ(mixed[10], "      X1, X2 integer (>= 0).");
  EXPECT_EQ(mixed[11], "      X3 >= 0.");
  ipWork.integerCount = 3;
  mixed = Lines(Printed([] { PrintLinearModel(); }));
  ASSERT_EQ(mixed.size(), 12u);
  EXPECT_EQ(mixed[10], "      X1, X2, X3 integer (>= 0).");
  EXPECT_EQ(mixed[11], "      ");
}

TEST(IpPrintWork, BranchedBinaryTreeThroughFilePrint) {
  const LinearModel m = MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}});
  std::string keys = "{F2}2" + EntryKeys(m, false) + "{F3}2{ENTER}";
  for (int j : {5, 1, 2, 3, 4}) keys += "{ENTER}" + std::to_string(j) + "{ENTER}{LEFT}";
  keys += "i{F1}4{ENTER}";
  RunResult run = RunMeridan(keys);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string& p = run.printer;
  size_t title = p.find("Binary Integer Programming Branch and Bound Algorithm\r\n\r\nDegisken Sayisi....: 5\r\n");
  ASSERT_EQ(title, 0u) << p;
  size_t tree = p.find("Solution Tree:\r\n\r\n\r\n");
  ASSERT_NE(tree, std::string::npos);
  std::string rest = p.substr(tree + 20);
  std::vector<std::string> lines;
  for (size_t s = 0, e; (e = rest.find("\r\n", s)) != std::string::npos; s = e + 2) lines.push_back(rest.substr(s, e - s));
  // Five levels down the x = 0 side with five variables: too wide for the
  // 32 sideways lines, so one node to a line, all within the paper's width.
  ASSERT_GE(lines.size(), 11u + 3u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(lines[1].substr(0, 3), "X=(");
  // The deepest node, x5 and x1..x4 all 0, is the down child of a depth-4 node.
  EXPECT_EQ(lines[10].substr(0, 25), std::string(16, ' ') + "`-- X4=0,");
  EXPECT_EQ(lines[9].substr(0, 21), std::string(12, ' ') + "`-- X3=0,");
  EXPECT_EQ(lines[8].substr(0, 25), std::string(12, ' ') + "|   ,-- X4=1,");
  EXPECT_EQ(lines[11], "Optimal Solution:");
  EXPECT_EQ(lines[12], " X = (0,0,0,0,0)");
  EXPECT_EQ(lines[13], " Z*= 0");
  EXPECT_EQ(p.substr(p.size() - 3), "\x0c\r\n");
}

TEST(IpPrintWork, UnboundedMixedRootPrintsItsSentence) {
  // Raising x1 and x2 together keeps x1 - x2 at 0, within the limit of 1, while Z grows without
  // end.
  const LinearModel m = MakeModel(false, {1, 1}, {{{1, -1}, {Le, 1}}});
  RunResult run = RunMeridan("{F2}2" + EntryKeys(m, true, 2) + "{F3}4{ENTER}{F1}4{ENTER}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The sentence takes the place of the tree, after one blank line instead of the two that precede
  // a tree.
  EXPECT_NE(run.printer.find("Solution Tree:\r\n\r\nThe linear programming model is unbounded.\r\n"), std::string::npos)
      << run.printer;
}

}  // namespace
