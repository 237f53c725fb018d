// The integer-programming printouts: the 32-line tree (a binary tree five
// levels deep, a full tree, a mixed tree's labels), the linear model's lines
// and the whole File / Print output of a branched tree.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/print.h"
#include "ip/branch_session.h"
#include "ip/ip_print.h"
#include "platform/printer.h"
#include "support/e2e.h"

using namespace branch_test;

namespace {

// A line with each text starting at its (1-based) printer column.
std::string Line(std::vector<std::pair<int, std::string>> items) {
  std::string line;
  for (auto& [col, text] : items) {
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
    bipTree.current = node;
    node->branchVariable = j;
    AddChildren(bipTree);
  }
  static void SetValues(BranchNode* node) {
    node->feasible = 1;
    node->solution[1] = 1;
    node->solution[2] = 0.5;
    node->lpValue = 2.5;
  }
};

TEST_F(IpPrint, BinaryTreeFiveLevelsDeep) {
  workingModel = MakeModel(false, {1, 1}, {{{1, 1}, {Le, 2}}});
  bipTree.root = std::make_unique<BranchNode>();
  bipTree.exists = true;
  BranchNode* root = bipTree.root.get();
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

  const std::string v = "X=(1,0.5),Z=2.5";
  std::vector<std::string> expected(32);
  expected[8 - 1] = Line({{12, "--- "}, {16, "X1=1,Inf.,F"}});
  for (int l = 9; l <= 15; ++l) expected[l - 1] = Line({{19 - l, "/"}});
  expected[16 - 1] = v;
  for (int l = 17; l <= 23; ++l) expected[l - 1] = Line({{l - 13, "\\"}});
  expected[20 - 1] = Line({{7, "\\"}, {23, "--- "}, {27, "X2=1," + v + ",F"}});
  for (int l = 21; l <= 23; ++l) expected[l - 1] = Line({{l - 13, "\\"}, {42 - l, "/"}});
  expected[24 - 1] = Line({{12, "--- "}, {16, "X1=0," + v}});
  expected[25 - 1] = Line({{19, "\\"}});
  expected[26 - 1] = Line({{20, "\\"}, {32, "--- "}, {36, "X1=1," + v}});
  expected[27 - 1] = Line({{21, "\\"}, {30, "/"}});
  expected[28 - 1] = Line({{23, "--- "}, {27, "X2=0," + v}});
  expected[29 - 1] = Line({{30, "\\"}, {38, ",-- "}, {42, "X2=1," + v}});
  expected[30 - 1] = Line({{32, "--- "}, {36, "X1=0," + v}});
  // The depth-4 text ends in column 61: a blank keeps the depth-5 node off it.
  expected[31 - 1] = Line({{38, "`-- "}, {42, "X2=0," + v}, {63, "- "}, {65, "X1=1," + v}});
  expected[32 - 1] = Line({{62, "\\ "}, {64, "X1=0," + v}});

  std::vector<std::string> lines = BranchTreeLines(root, TreeKind::Binary);
  ASSERT_EQ(lines.size(), 32u);
  for (int l = 0; l < 32; ++l) EXPECT_EQ(lines[l], expected[l]) << "line " << l + 1;

  // Printed, each line ends with CR LF, and the incumbent follows.
  root->downChild->downChild->downChild->downChild->downChild->incumbentOrder = 1;
  RecomputeIncumbent(TreeKind::Binary);
  std::vector<std::string> printed = Lines(Printed(PrintBipTree));
  ASSERT_EQ(printed.size(), 35u);
  for (int l = 0; l < 32; ++l) EXPECT_EQ(printed[l], expected[l]);
  EXPECT_EQ(printed[32], "Optimal Solution:");
  EXPECT_EQ(printed[33], " X = (1,0)");  // rounded, 0.5 to the even 0
  EXPECT_EQ(printed[34], " Z*= 2.5");
}

TEST_F(IpPrint, FullTreeUsesAll32Lines) {
  workingModel = MakeModel(false, {1}, {{{1}, {Le, 1}}});
  bipTree.root = std::make_unique<BranchNode>();
  std::function<void(BranchNode*, int)> grow = [&](BranchNode* n, int depth) {
    n->feasible = 1;
    if (depth == 5) return;
    Branch(n, 1);
    grow(n->upChild.get(), depth + 1);
    grow(n->downChild.get(), depth + 1);
  };
  grow(bipTree.root.get(), 0);
  std::vector<std::string> lines = BranchTreeLines(bipTree.root.get(), TreeKind::Binary);
  for (int l = 1; l <= 32; ++l) {
    SCOPED_TRACE(l);
    ASSERT_GE(lines[l - 1].size(), 64u);
    // The depth-5 node of each line: the up child on its parent's (odd) line.
    EXPECT_EQ(lines[l - 1].substr(61, 2), l % 2 == 1 ? "- " : "\\ ");
    EXPECT_EQ(lines[l - 1].substr(63, 4), l % 2 == 1 ? "X1=1" : "X1=0");
  }
}

TEST_F(IpPrint, LongNodeTextsStayApartFromTheNextNode) {
  // Five variables make every node text about 40 characters: the depth-3 and
  // depth-4 texts run past column 62, where a depth-5 node stands.
  workingModel = MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}});
  bipTree.root = std::make_unique<BranchNode>();
  std::function<void(BranchNode*, int)> grow = [&](BranchNode* n, int depth) {
    n->feasible = 1;
    for (int j = 1; j <= 5; ++j) n->solution[j] = 0.25 * j;
    n->lpValue = 4.5;
    n->fathomed = depth == 5 ? 1 : 0;
    if (depth == 5) return;
    Branch(n, static_cast<int16_t>(depth + 1));
    grow(n->upChild.get(), depth + 1);
    grow(n->downChild.get(), depth + 1);
  };
  grow(bipTree.root.get(), 0);
  bipTree.root->downChild->downChild->downChild->downChild->upChild->feasible = 0;
  std::vector<std::string> lines = BranchTreeLines(bipTree.root.get(), TreeKind::Binary);
  int connectors = 0;
  for (int l = 1; l <= 32; ++l) {
    const std::string& line = lines[l - 1];
    SCOPED_TRACE(line);
    // Every connector ("--- ", ",-- ", "`-- ", "- ", "\ ") that follows a
    // node text has a blank before it.
    for (size_t at = 0; (at = line.find_first_of("-\\", at)) != std::string::npos;) {
      size_t start = at;
      while (start > 0 && (line[start - 1] == '-' || line[start - 1] == ',' || line[start - 1] == '`')) --start;
      size_t end = at;
      while (end < line.size() && (line[end] == '-' || line[end] == '\\')) ++end;
      if (end + 1 < line.size() && line[end] == ' ' && line[end + 1] == 'X') {
        ++connectors;
        if (start > 0) {
          EXPECT_EQ(line[start - 1], ' ') << "at column " << start + 1;
        }
      }
      at = end + 1;
    }
  }
  EXPECT_EQ(connectors, 62);  // every node but the root
  // The depth-4 node of line 31 and its up child on the same line.
  EXPECT_NE(lines[30].find("Z=4.5 - X5=1,Inf.,F"), std::string::npos) << lines[30];
}

TEST_F(IpPrint, MixedLabelsCarryTheBounds) {
  workingModel = MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}});
  mipTree.root = std::make_unique<BranchNode>();
  BranchNode* root = mipTree.root.get();
  root->feasible = 1;
  root->solution[1] = 2.75;
  root->solution[2] = 2.25;
  root->lpValue = 7.75;
  root->branchVariable = 1;
  root->lessBound = 2;
  root->greaterBound = 3;
  mipTree.current = root;
  AddChildren(mipTree);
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
  workingModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}, {{1, 0, -1.5}, {Ge, -2}}});
  EXPECT_EQ(Lines(Printed(PrintLinearModel)), (std::vector<std::string>{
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
  workingModel = MakeModel(true, {1, 2, 3}, {{{1, 1, 1}, {Eq, 4}}});
  workingModel.objectiveM[2] = -1;
  integerCount = 2;
  std::vector<std::string> mixed = Lines(Printed(PrintLinearModel));
  ASSERT_EQ(mixed.size(), 12u);
  EXPECT_EQ(mixed[3], "        -  1M    ");
  EXPECT_EQ(mixed[4], "Min Z =     1 X1 +   2 X2 +   3 X3 ");
  EXPECT_EQ(mixed[8], "            1 X1 +   1 X2 +   1 X3   = 4    ");
  EXPECT_EQ(mixed[10], "      X1, X2 integer (>= 0).");
  EXPECT_EQ(mixed[11], "      X3 >= 0.");
  integerCount = 3;
  mixed = Lines(Printed(PrintLinearModel));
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
  ASSERT_GE(lines.size(), 35u);
  // The deepest node, x5 and x1..x4 all 0, is the down child of a depth-4 node: line 32.
  EXPECT_EQ(lines[31].substr(61, 8), "\\ X4=0,X");
  // Its up child follows on the parent's line, right after the parent's long
  // text (which already passes column 62).
  EXPECT_EQ(lines[30].substr(37, 9), "`-- X3=0,");
  EXPECT_NE(lines[30].find(",Z=1 - X4=1,X=("), std::string::npos) << lines[30];
  EXPECT_EQ(lines[15].substr(0, 3), "X=(");
  EXPECT_EQ(lines[32], "Optimal Solution:");
  EXPECT_EQ(lines[33], " X = (0,0,0,0,0)");
  EXPECT_EQ(lines[34], " Z*= 0");
  EXPECT_EQ(p.substr(p.size() - 3), "\x0c\r\n");
}

TEST(IpPrintWork, UnboundedMixedRootPrintsItsSentence) {
  const LinearModel m = MakeModel(false, {1, 1}, {{{1, -1}, {Le, 1}}});
  RunResult run = RunMeridan("{F2}2" + EntryKeys(m, true, 2) + "{F3}4{ENTER}{F1}4{ENTER}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.printer.find("Solution Tree:\r\n\r\nThe linear programming model is unbounded.\r\n"), std::string::npos)
      << run.printer;
}

}  // namespace
