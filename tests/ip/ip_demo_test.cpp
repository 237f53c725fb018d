// The two demonstrations: their models really give the node values the
// demonstrations show, both play all their screens, and the student's model,
// I, tree, incumbent and graph are back afterwards (also after ESC, and when
// the file is missing).
#include "ip/ip_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "support/e2e.h"
#include "toolkit/plot.h"

using namespace branch_test;

namespace {

class IpDemo : public BranchSession {
 protected:
  static void ReadDemoModel(const char* name) {
    TextFile file;
    ASSERT_TRUE(file.Open(std::string(MERIDAN_TEST_DATA_DIR) + "/" + name));
    ReadLinearModel(file, ipWork.workingModel);
  }
  static void ExpectNode(TreeKind kind, BranchNode& node, bool feasible, double x1, double x2, double x3,
                         double lpValue, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(SolveBranchNode(kind, node));
    ASSERT_EQ(node.feasible, feasible ? 1 : 0);
    if (!feasible) return;
    // The demonstrations show two decimals (0.62 for 0.625, 7.33 for 7.333...).
    EXPECT_NEAR(node.solution[1], x1, 0.006);
    EXPECT_NEAR(node.solution[2], x2, 0.006);
    EXPECT_NEAR(node.solution[3], x3, 0.006);
    EXPECT_NEAR(node.lpValue, lpValue, 0.006);
  }
  static void BranchOn(BranchTree& tree, BranchNode* node, int16_t j, double less = 0, double greater = 0) {
    tree.current = node;
    node->branchVariable = j;
    node->lessBound = less;
    node->greaterBound = greater;
    AddChildren(tree);
  }
};

TEST_F(IpDemo, BinaryModelGivesTheDemonstratedRelaxations) {
  ReadDemoModel("BIP.DMO");
  ASSERT_EQ(ipWork.workingModel.variableCount, 3);
  ASSERT_TRUE(StartBipTree());
  BranchNode* root = ipWork.bipTree.root.get();
  ExpectNode(TreeKind::Binary, *root, true, 0.5, 1, 0, 6.5, "root");
  BranchOn(ipWork.bipTree, root, 1);
  ExpectNode(TreeKind::Binary, *root->upChild, true, 1, 0.62, 0, 6.12, "x1 = 1");
  ExpectNode(TreeKind::Binary, *root->downChild, true, 0, 1, 0.75, 5.75, "x1 = 0");
  BranchNode* one = root->upChild.get();
  BranchOn(ipWork.bipTree, one, 2);
  ExpectNode(TreeKind::Binary, *one->upChild, false, 0, 0, 0, 0, "x1 = 1, x2 = 1");
  ExpectNode(TreeKind::Binary, *one->downChild, true, 1, 0, 1, 4, "x1 = 1, x2 = 0");
  BranchNode* zero = root->downChild.get();
  BranchOn(ipWork.bipTree, zero, 2);
  ExpectNode(TreeKind::Binary, *zero->upChild, true, 0, 1, 0.75, 5.75, "x1 = 0, x2 = 1");
  ExpectNode(TreeKind::Binary, *zero->downChild, true, 0, 0, 1, 1, "x1 = 0, x2 = 0");
  BranchNode* zeroOne = zero->upChild.get();
  BranchOn(ipWork.bipTree, zeroOne, 3);
  ExpectNode(TreeKind::Binary, *zeroOne->upChild, false, 0, 0, 0, 0, "x1 = 0, x2 = 1, x3 = 1");
  ExpectNode(TreeKind::Binary, *zeroOne->downChild, true, 0, 1, 0, 5, "x1 = 0, x2 = 1, x3 = 0");
}

TEST_F(IpDemo, MixedModelGivesTheDemonstratedRelaxations) {
  ReadDemoModel("MIP.DMO");
  ASSERT_EQ(ipWork.workingModel.variableCount, 2);
  ASSERT_TRUE(StartMipTree());  // as the demonstration solves its root
  BranchNode* root = ipWork.mipTree.root.get();
  EXPECT_NEAR(root->solution[1], 2.75, 1e-9);
  EXPECT_NEAR(root->solution[2], 2.25, 1e-9);
  EXPECT_NEAR(root->lpValue, 7.75, 1e-9);
  EXPECT_EQ(root->feasible, 1);
  BranchOn(ipWork.mipTree, root, 1, 2, 3);
  ExpectNode(TreeKind::Mixed, *root->downChild, true, 2, 2, 0, 6, "x1 <= 2");
  ExpectNode(TreeKind::Mixed, *root->upChild, true, 3, 1.5, 0, 7.5, "x1 >= 3");
  BranchNode* right = root->upChild.get();
  BranchOn(ipWork.mipTree, right, 2, 1, 2);
  ExpectNode(TreeKind::Mixed, *right->downChild, true, 3.167, 1, 0, 7.33, "x1 >= 3, x2 <= 1");
  ExpectNode(TreeKind::Mixed, *right->upChild, false, 0, 0, 0, 0, "x1 >= 3, x2 >= 2");
  BranchNode* last = right->downChild.get();
  BranchOn(ipWork.mipTree, last, 1, 3, 4);
  ExpectNode(TreeKind::Mixed, *last->downChild, true, 3, 1, 0, 7, "x1 >= 3, x2 <= 1, x1 <= 3");
  ExpectNode(TreeKind::Mixed, *last->upChild, false, 0, 0, 0, 0, "x1 >= 3, x2 <= 1, x1 >= 4");
}

std::string Enters(int n);

// The best vertex of Max 2X1 + X2 over the demonstration's three rows, X >= 0
// and one more bound on X1 (lo <= X1 <= hi): every pair of boundary lines
// crossed, the feasible crossing with the largest Z kept.
struct Vertex {
  double x1 = 0, x2 = 0, z = -1;
};
Vertex BestVertex(double lo, double hi) {
  // a1 X1 + a2 X2 <= b
  const double rows[][3] = {{6, 2, 21}, {-1, 3, 4}, {1, -1, 3}, {-1, 0, -lo}, {1, 0, hi}, {0, -1, 0}};
  Vertex best;
  for (const auto& p : rows)
    for (const auto& q : rows) {
      const double det = p[0] * q[1] - p[1] * q[0];
      if (std::fabs(det) < 1e-12) continue;
      const double x1 = (p[2] * q[1] - p[1] * q[2]) / det, x2 = (p[0] * q[2] - p[2] * q[0]) / det;
      bool inside = true;
      for (const auto& r : rows) inside = inside && r[0] * x1 + r[1] * x2 <= r[2] + 1e-9;
      if (inside && 2 * x1 + x2 > best.z) best = {x1, x2, 2 * x1 + x2};
    }
  return best;
}

TEST_F(IpDemo, MixedPartSolvesTheContinuousModelAsItsTextsSay) {
  // Waiting on the last screen: the demonstration's own tree is in place.
  EXPECT_THROW(Keys("{F6}2" + Enters(MipDemoScreenCount - 1)), std::runtime_error);
  EXPECT_EQ(ipWork.integerCount, 1);  // X2 is continuous
  const BranchNode* root = ipWork.mipTree.root.get();
  ASSERT_TRUE(root && root->downChild && root->upChild);
  const Vertex all = BestVertex(0, 1e9), left = BestVertex(0, 2), right = BestVertex(3, 1e9);
  EXPECT_NEAR(root->solution[1], all.x1, 1e-9);
  EXPECT_NEAR(root->solution[2], all.x2, 1e-9);
  EXPECT_NEAR(root->lpValue, all.z, 1e-9);
  for (const auto& [node, v] : {std::pair{root->downChild.get(), left}, std::pair{root->upChild.get(), right}}) {
    EXPECT_NEAR(node->solution[1], v.x1, 1e-9);
    EXPECT_NEAR(node->solution[2], v.x2, 1e-9);
    EXPECT_NEAR(node->lpValue, v.z, 1e-9);
    EXPECT_EQ(node->fathomed, 1);
  }
  // Both children are whole in X1; the better is the incumbent, and X2 stays
  // fractional at the optimum.
  EXPECT_TRUE(ipWork.incumbentExists);
  EXPECT_EQ(ipWork.incumbentValue, right.z);
  EXPECT_EQ(ipWork.incumbentSolution[2], 1.5);
  // The numbers the texts give are these.
  EXPECT_EQ(all.x1, 2.75);
  EXPECT_EQ(all.x2, 2.25);
  EXPECT_EQ(all.z, 7.75);
  EXPECT_EQ(left.x1, 2);
  EXPECT_EQ(left.x2, 2);
  EXPECT_EQ(left.z, 6);
  EXPECT_EQ(right.x1, 3);
  EXPECT_EQ(right.x2, 1.5);
  EXPECT_EQ(right.z, 7.5);
  const RunResult shown = RunMeridan("{F2}2{F6}2" + Enters(MipDemoScreenCount - 1));
  EXPECT_NE(shown.screen.find("Incumbent:  X = (3, 1.5),  Z* = 7.5"), std::string::npos);
  EXPECT_NE(shown.screen.find("optimal:  (X1, X2) = (3, 1.5)  with  Z* = 7.5."), std::string::npos);
  const RunResult second = RunMeridan("{F2}2{F6}2" + Enters(MipDemoScreenCount - 2));
  EXPECT_NE(second.screen.find("at (2, 2), with"), std::string::npos);
  EXPECT_NE(second.screen.find("Z = 2(2) + 2 = 6."), std::string::npos);
  EXPECT_NE(second.screen.find("at (3, 1.5), with"), std::string::npos);
  EXPECT_NE(second.screen.find("Z = 2(3) + 1.5 = 7.5."), std::string::npos);
  EXPECT_NE(RunMeridan("{F2}2{F6}2" + Enters(MipDemoScreenCount - 3)).screen.find("= (2.75, 2.25),"),
            std::string::npos);
}

// The student's work in progress, and the keys that end each demonstration.
const LinearModel Student = MakeModel(true, {2, 3, 1, 4}, {{{1, 1, 1, 1}, {Ge, 2.5}}, {{1, 0, 1, 0}, {Le, 1.5}}});
std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{ENTER}";
  return keys;
}

TEST_F(IpDemo, BothPlayToTheEndAndGiveTheWorkBack) {
  struct Case {
    const char* demo;
    int screens;
    bool mixed;
    const char* branch;  // x1 is fractional at the binary root, x3 at the mixed one
    const char* child;   // a feasible child, declared the incumbent
  } cases[] = {{"1", BipDemoScreenCount, false, "{ENTER}1{ENTER}", "{RIGHT}"},
               {"2", MipDemoScreenCount, true, "{ENTER}3{ENTER}1{ENTER}2{ENTER}", "{LEFT}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demo);
    ResetShellForTests();
    appState.area = AreaInteger;
    const std::string work = "{F2}2" + EntryKeys(Student, c.mixed, 3) + (c.mixed ? "{F3}4{ENTER}" : "{F3}2{ENTER}") +
                             c.branch + c.child + "i";
    Keys(work);
    BranchTree& tree = c.mixed ? ipWork.mipTree : ipWork.bipTree;
    ASSERT_TRUE(tree.root && tree.root->upChild);
    // The mixed demonstration solves its own root, which clears the incumbent.
    ASSERT_TRUE(ipWork.incumbentExists);
    const double incumbent = tree.current->lpValue;
    const BranchNode* root = tree.root.get();
    const BranchNode* current = tree.current;
    const LinearModel model = ipWork.workingModel;
    const int16_t integers = ipWork.integerCount;
    currentPlot.xMax = 123;
    Keys("{F4}");
    const std::string before = ScreenText();

    Keys("{F6}" + std::string(c.demo) + Enters(c.screens));
    EXPECT_EQ(ScreenText(), before);
    EXPECT_EQ(tree.root.get(), root);
    EXPECT_EQ(tree.current, current);
    EXPECT_EQ(std::memcmp(&ipWork.workingModel.coef, &model.coef, sizeof model.coef), 0);
    EXPECT_EQ(ipWork.workingModel.minimize, model.minimize);
    EXPECT_EQ(ipWork.integerCount, integers);
    EXPECT_EQ(currentPlot.xMax, 123);
    EXPECT_TRUE(ipWork.incumbentExists);
    EXPECT_EQ(ipWork.incumbentValue, incumbent);

    // ESC in the middle gives the same back.
    Keys("{F6}" + std::string(c.demo) + Enters(c.screens / 2) + "{ESC}");
    EXPECT_EQ(ScreenText(), before);
    EXPECT_EQ(tree.root.get(), root);
    EXPECT_EQ(ipWork.integerCount, integers);

    // In the program: one ENTER short of the end the last screen is up; with
    // it the student's screen is back.
    RunResult last = RunMeridan(work + "{F6}" + c.demo + Enters(c.screens - 1));
    EXPECT_EQ(Trim(last.Row(25)), "Press ENTER or ESC to end the demonstration.");
    RunResult played = RunMeridan(work + "{F6}" + c.demo + Enters(c.screens));
    RunResult plain = RunMeridan(work + "{F4}");
    EXPECT_EQ(played.screen, plain.screen);
  }
}

TEST_F(IpDemo, MixedDemonstrationGivesBackATableauWiderThanTheRecord) {
  // Five variables and six ">=" rows, branched once: the chain's tableaus
  // have 19 columns, which no model file holds; the demonstration keeps them
  // aside in memory.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows;
  for (int i = 0; i < 6; ++i) rows.push_back({{1, 1, 0, 0, 0}, {Ge, 0.5}});
  StartOn(MakeModel(true, {1, 1, 1, 1, 1}, rows), 4, 5);
  Keys("{ENTER}1{ENTER}0{ENTER}1{ENTER}");
  ASSERT_TRUE(ipWork.mipTree.root->upChild);
  ASSERT_EQ(firstTableau()->columnCount, 19);
  const SimplexTableau* current = currentTableau();
  const double value = current->objectiveValue;
  Keys("{F6}2" + Enters(MipDemoScreenCount));
  ASSERT_EQ(TableauCount(), 2u);
  EXPECT_EQ(firstTableau()->columnCount, 19);
  EXPECT_EQ(currentTableau(), current);
  EXPECT_EQ(currentTableau()->objectiveValue, value);
}

TEST_F(IpDemo, SlideDottedLineTakesTenStepsOf150Milliseconds) {
  currentPlot = PlotRecord{};
  currentPlot.xMax = 4.5;
  currentPlot.yMax = 4.5;
  currentPlot.leftColumn = 5;
  currentPlot.topRow = 3;
  currentPlot.rightColumn = 76;
  currentPlot.bottomRow = 22;
  ClearScreen();
  const uint64_t start = ElapsedMilliseconds();
  SlideDottedLine(2, 4, 4, 0.05, 1, 4, 3, 0.05);
  EXPECT_EQ(ElapsedMilliseconds() - start, static_cast<uint64_t>(SlideSteps * SlideStepDelay));
  EXPECT_EQ(WaitMessages().size(), static_cast<size_t>(SlideSteps));
  // White dots along the last segment only: count the white pixels around
  // the middles of the two segments.
  auto whiteNear = [](double x, double y) {
    int px = CurrentPlotX(x), py = CurrentPlotY(y), white = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        if (GetPixel(px + dx, py + dy) == White) ++white;
    return white;
  };
  EXPECT_GT(whiteNear(2, 2.025), 0);  // the middle of (1, 4)-(3, 0.05)
  EXPECT_EQ(whiteNear(3, 2.025), 0);  // the middle of the start segment, erased
  // The solid style is back: a plain line has no gaps.
  ClearScreen();
  SetColor(White);
  Line(10, 400, 60, 400);
  int lit = 0;
  for (int x = 10; x <= 60; ++x) lit += GetPixel(x, 400) == White;
  EXPECT_EQ(lit, 51);
}

TEST_F(IpDemo, MixedGraphsStandClearOfTheRowsTheScreensClear) {
  // Screen 15 slides the objective line over graph A and then clears rows
  // 1..14 for its text; screen 14 clears row 14. The graph, its axis arrow
  // and its axis name must all lie below what those clear.
  EXPECT_THROW(Keys("{F6}2" + Enters(14)), std::runtime_error);  // waiting on screen 15
  const int x0 = CurrentPlotX(0);
  const int top = CurrentPlotY(currentPlot.yMax), bottom = CurrentPlotY(0);
  ASSERT_LT(top, bottom);
  int dark = 0;
  for (int y = top; y <= bottom; ++y) dark += GetPixel(x0, y) != White;
  EXPECT_EQ(dark, 0) << "the y axis of graph A is cut between " << top << " and " << bottom;
}

TEST(IpDemoScreens, BinaryDemonstrationShowsItsTree) {
  RunResult second = RunMeridan("{F2}2{F6}1{ENTER}");
  EXPECT_EQ(second.Row(3).substr(39, 1), "6");  // 6.5 under the root
  EXPECT_EQ(Trim(second.Row(2)).substr(Trim(second.Row(2)).size() - 2), "11");
  RunResult twelfth = RunMeridan("{F2}2{F6}1" + Enters(11));
  EXPECT_EQ(twelfth.Row(9).substr(24, 1), "5");  // subproblem 8 at (25, 8), fathomed
  EXPECT_EQ(twelfth.Row(10).substr(24, 1), "F");
  EXPECT_EQ(twelfth.Row(9).substr(32, 4), "Inf.");
}

TEST(IpDemoScreens, MixedSentencesRunOnAroundTheirSigns) {
  // The relation signs stand at fixed cells; the words around them leave one
  // blank on either side, and no empty row splits a sentence.
  struct Case {
    int screen, row;
    const char* text;
  } cases[] = {
      {3, 23, "Subproblem 2 (the right branch) gets the other new constraint X1 > 3,"},
      {8, 24, "Xj < a (left) and Xj > b (right) are the constraints a branching adds."},
      {10, 17, "             X2 < 1, or X2 > 2,"},
      {13, 17, "No integer lies strictly between 3 and 4, so subproblem 3 is split"},
      {13, 18, "with the new conditions X1 < 3 and X1 > 4"},
      {13, 19, "into subproblem 5 (left) and subproblem 6 (right)."},
  };
  for (const Case& c : cases) {
    RunResult run = RunMeridan("{F2}2{F6}2" + Enters(c.screen - 1));
    EXPECT_EQ(Trim(run.Row(c.row)), c.text) << "screen " << c.screen;
  }
}

TEST(IpDemoFile, MissingFileIsReportedAndNothingChanges) {
  RunOptions options;
  options.useDataDir = false;
  options.extraArgs = {"--data-dir", MakeTempDir()};  // a folder without the files
  RunResult run = RunMeridan("{F2}2{F6}1", options);
  EXPECT_EQ(Trim(run.Row(15)), "An Input/Output error has occurred:");
  EXPECT_EQ(Trim(run.Row(16)), "The BIP.DMO file could not be found.");
  EXPECT_EQ(Trim(run.Row(18)), "Press RETURN.");
  RunResult mixed = RunMeridan("{F2}2{F6}2", options);
  EXPECT_EQ(Trim(mixed.Row(16)), "The MIP.DMO file could not be found.");
  RunResult after = RunMeridan("{F2}2{F6}2{ESC}", options);
  EXPECT_EQ(Trim(after.Row(16)), "");
  EXPECT_EQ(after.exitCode, 0);
}

}  // namespace
