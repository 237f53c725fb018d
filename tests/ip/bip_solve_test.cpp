// The binary branch-and-bound procedure through its keys: the root's checks,
// undo, the five-level limit, and whole solutions carried out by a student
// who follows the algorithm, checked against brute force and replayed in the
// real program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "support/e2e.h"
#include "support/texts.h"
#include "toolkit/format.h"

using namespace branch_test;

namespace {

class BipSolve : public BranchSession {
 protected:
  static BranchNode& Root() { return *ipWork.bipTree.root; }
  static BranchNode& Current() { return *ipWork.bipTree.current; }
};

struct BruteForce {
  bool feasible = false;
  double value = 0;
};

BruteForce BestBinary(const LinearModel& m) {
  BruteForce best;
  const int n = m.variableCount;
  for (int mask = 0; mask < (1 << n); ++mask) {
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j) x[j] = (mask >> j) & 1;
    if (!Feasible(m, x)) continue;
    double z = Objective(m, x);
    bool better = m.minimize ? z < best.value : z > best.value;
    if (!best.feasible || better) best = {true, z};
  }
  return best;
}

// At a fractional root: "f" and "i" (refused), a variable whose root value is
// already binary (refused, when some x_j other than x_1 is), then a branching
// undone. Checks each refusal and that the undo leaves the lone root.
std::string RootMistakesAndUndo(int n) {
  const BranchNode& root = *ipWork.bipTree.root;
  EXPECT_FALSE(SolutionIntegral(root, static_cast<int16_t>(n))) << "the test model needs a fractional root";
  std::string typed;
  auto type = [&](const std::string& keys, size_t refusals) {
    const size_t before = SorryCount();
    BranchSession::Keys(keys);
    EXPECT_EQ(SorryCount() - before, refusals) << keys;
    typed += keys;
  };
  type("f", 1);
  type("i", 1);
  EXPECT_EQ(root.fathomed, 0);
  EXPECT_EQ(root.incumbentOrder, 0);
  int fractional = 0;
  for (int j = n; j >= 1; --j)
    if (std::fabs(root.solution[j] - std::nearbyint(root.solution[j])) > 1e-6) fractional = j;
  for (int j = 2; j <= n; ++j)
    if (std::fabs(root.solution[j] - std::nearbyint(root.solution[j])) <= 1e-6) {
      type("{ENTER}" + std::to_string(j) + "{ENTER}", 1);
      EXPECT_FALSE(root.upChild);
      type("{ESC}", 0);
      break;
    }
  type("{ENTER}" + std::to_string(fractional) + "{ENTER}", 0);
  EXPECT_TRUE(root.upChild);
  type("{ESC}{ESC}", 0);  // undo, then leave the prompt it asks again
  EXPECT_FALSE(root.upChild);
  EXPECT_EQ(ipWork.bipTree.list.size(), 1u);
  EXPECT_EQ(ipWork.bipTree.current, &root);
  EXPECT_EQ(appState.procStep, 1);
  return typed;
}

const LinearModel DemoModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});

TEST_F(BipSolve, SolvesToTheOptimumOfBruteForceAndGlpkAndTheProgramAgrees) {
  const LinearModel models[] = {
      DemoModel,
      MakeModel(false, {9, 5, 6, 4, 7},
                {{{6, 3, 5, 2, 4}, {Le, 11}}, {{0, 0, 1, 1, 0}, {Le, 1}}, {{-1, 0, 1, 0, 0}, {Le, 0}},
                 {{0, 1, 0, 0, 1}, {Le, 1.5}}}),
      MakeModel(true, {3, 2, 4, 1}, {{{1, 1, 1, 1}, {Ge, 2.5}}, {{2, 0, 1, 0}, {Ge, 1.5}}, {{0, 1, 0, 1}, {Le, 1}}}),
      // A root 0.05 from (1, 1), which breaks the row: it must be branched.
      MakeModel(false, {1, 1}, {{{1, 1}, {Le, 1.95}}}),
      MakeModel(false, {2, 3, 1}, {{{1, 1, 1}, {Le, 2.97}}, {{0, 1, 1}, {Le, 1.02}}}),
      // Five variables and six ">=" rows: with the five rows x_j <= 1 and
      // the rows fixed on the way down, the subproblems' standard forms are
      // wider than the tableau record.
      MakeModel(true, {4, 3, 5, 2, 6},
                {{{1, 1, 0, 0, 0}, {Ge, 0.5}}, {{0, 1, 1, 0, 0}, {Ge, 1.5}}, {{0, 0, 1, 1, 1}, {Ge, 1.7}},
                 {{1, 0, 0, 1, 0}, {Ge, 0.6}}, {{0, 1, 0, 0, 1}, {Ge, 1.2}}, {{1, 0, 1, 0, 1}, {Ge, 1.4}}}),
  };
  for (const LinearModel& m : models) {
    SCOPED_TRACE(m.variableCount);
    ResetShellForTests();
    appState.area = AreaInteger;
    const std::string setup = "{F2}2" + EntryKeys(m, false) + "{F3}2{ENTER}";
    Keys(setup);
    ASSERT_EQ(appState.procedure, 2);
    ASSERT_TRUE(ipWork.bipTree.root);
    std::string solve = RootMistakesAndUndo(m.variableCount);
    solve += SolveAsStudent(ipWork.bipTree, m, m.variableCount, false);
    BruteForce best = BestBinary(m);
    ASSERT_TRUE(best.feasible);
    ASSERT_TRUE(ipWork.incumbentExists);
    EXPECT_NEAR(ipWork.incumbentValue, best.value, 1e-6);
#ifdef MERIDAN_HAVE_GLPK
    double glpk = 0;
    ASSERT_TRUE(GlpkIntegerOptimum(m, m.variableCount, true, glpk));
    EXPECT_NEAR(ipWork.incumbentValue, glpk, 1e-6);
#endif
    std::vector<double> x;
    for (int j = 1; j <= m.variableCount; ++j) x.push_back(ipWork.incumbentSolution[j]);
    EXPECT_TRUE(Feasible(m, x));
    EXPECT_NEAR(Objective(m, x), best.value, 1e-6);
    const std::string inProcess = ScreenText();

    // The same keys in the real program end on the same screen.
    RunResult run = RunMeridan(setup + solve);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screen, inProcess);
    EXPECT_EQ(run.Row(1).substr(0, 10), "Incumbent:");
  }
}

TEST_F(BipSolve, DemoModelScreenAfterTheFirstBranching) {
  StartOn(DemoModel, 2);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (  0.5,    1,    0), Z = 6.5.");
  // The root alone: no arrow-key line yet.
  EXPECT_EQ(Trim(Row(20)), "");
  EXPECT_EQ(Trim(Row(21)), "Press \"f\" to fathom the current node.  Press \"i\" to declare its solution the");
  EXPECT_EQ(Trim(Row(22)), "new incumbent.  Press ENTER to branch on the current node.");
  EXPECT_EQ(Row(3).substr(38, 3), " 6 ");  // 6.5 truncated under the root at column 40

  Keys("{ENTER}");
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(Trim(Row(20)), "Specify the branching variable by entering its subscript: 1");
  EXPECT_TRUE(editField.active);
  EXPECT_EQ(editField.column, 59);
  EXPECT_EQ(editField.row, 20);

  Keys("{ENTER}");
  EXPECT_EQ(appState.procStep, 1);
  ASSERT_TRUE(Root().upChild && Root().downChild);
  EXPECT_NEAR(Root().upChild->solution[2], 0.625, 1e-9);
  EXPECT_NEAR(Root().upChild->lpValue, 6.125, 1e-9);
  EXPECT_NEAR(Root().downChild->solution[3], 0.75, 1e-9);
  EXPECT_NEAR(Root().downChild->lpValue, 5.75, 1e-9);
  EXPECT_EQ(Row(4).substr(38, 2), "X1");  // the branching variable under the root
  EXPECT_EQ(Row(5).substr(19, 1), "5");   // 5.75 under (20, 4)
  EXPECT_EQ(Row(5).substr(59, 1), "6");   // 6.125 under (60, 4)
  EXPECT_EQ(Trim(Row(20)), "Use the arrow keys to move to the node you would like to investigate.");

  Keys("{RIGHT}");
  EXPECT_EQ(&Current(), Root().upChild.get());
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (    1,0.625,    0), Z = 6.125.");
  Keys("{UP}{LEFT}");
  EXPECT_EQ(&Current(), Root().downChild.get());
}

TEST_F(BipSolve, RootWithABinarySolutionRefusesBranchingButTakesFathomAndIncumbent) {
  // The relaxation's optimum (1, 1) is already binary.
  StartOn(MakeModel(false, {2, 3}, {{{1, 1}, {Le, 2}}}), 2);
  ASSERT_NEAR(Root().solution[1], 1, 1e-9);
  Keys("{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_FALSE(Root().upChild);
  // With two variables the key of the picture follows.
  EXPECT_EQ(Trim(Row(22)), "new incumbent.  Press ENTER to branch on the current node.    G: the picture.");

  WaitMessages().clear();
  Keys("fi");
  EXPECT_TRUE(WaitMessages().empty());
  EXPECT_EQ(Root().fathomed, 1);
  EXPECT_TRUE(ipWork.incumbentExists);
  EXPECT_EQ(Trim(Row(1)), "Incumbent:");
  EXPECT_EQ(Trim(Row(2)), " X = ( 1, 1)");
  EXPECT_EQ(Row(3).substr(0, 20), " Z*= 5              ");
}

TEST_F(BipSolve, AnInfeasibleNodeCannotBeDeclaredTheIncumbent) {
  // x1 + x2 + x3 >= 4 with three binary variables: no solution at all.
  StartOn(MakeModel(false, {2, 2, 2}, {{{1, 1, 1}, {Ge, 4}}}), 2);
  ASSERT_EQ(Root().feasible, 0);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation is infeasible.");
  Keys("i");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_FALSE(ipWork.incumbentExists);
  EXPECT_EQ(Root().incumbentOrder, 0);
  EXPECT_EQ(Trim(Row(1)), "");
}

TEST_F(BipSolve, AValueJustBelowAWholeNumberIsNotIntegralAndShowsItsDigits) {
  // x1 <= 0.9999996: the root (0.9999996, 1) is fractional, so "i" is
  // refused and ENTER branches; row 18 shows the digits that say so.
  StartOn(MakeModel(false, {1, 1}, {{{1, 0}, {Le, 0.9999996}}}), 2);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (0.9999996,    1), Z = 1.9999996.");
  Keys("i");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_FALSE(ipWork.incumbentExists);
  WaitMessages().clear();
  Keys("{ENTER}1{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  ASSERT_TRUE(Root().upChild);
  EXPECT_EQ(Root().upChild->feasible, 0);  // x1 = 1 breaks x1 <= 0.9999996
}

TEST_F(BipSolve, ADeclaredSolutionThatIsNotBinaryIsShownAsItIs) {
  // Max 3x1 + 2x2 + x3, 2x1 + 2x2 + 2x3 <= 3: the root is (1, 0.5, 0); its
  // child x2 = 0 is (1, 0, 0.5), which a student may declare away from the
  // root. The incumbent is that solution, never (1, 0, 0) with Z* = 3.5.
  const LinearModel m = MakeModel(false, {3, 2, 1}, {{{2, 2, 2}, {Le, 3}}});
  const std::string keys = "{F2}2" + EntryKeys(m, false) + "{F3}2{ENTER}{ENTER}2{ENTER}{LEFT}i";
  Keys(keys);
  EXPECT_EQ(ipWork.incumbentSolution[3], 0.5);
  EXPECT_EQ(Trim(Row(2)), " X = (1,0,0.5).");
  EXPECT_EQ(Trim(Row(3)).substr(0, 8), " Z*= 3.5");
  const RunResult run = RunMeridan(keys + "{F1}4{ENTER}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.screen, ScreenText());
  EXPECT_NE(run.printer.find("Optimal Solution:\r\n X = (1,0,0.5)\r\n Z*= 3.5\r\n"), std::string::npos)
      << run.printer;
  // A binary one over it stands in its own columns, with nothing left of
  // the longer text; the branching taken back, no incumbent stays.
  ipWork.incumbentSolution[3] = 0;
  MarkDirty(1, 17);
  RefreshScreen();
  EXPECT_EQ(Trim(Row(2).substr(0, 33)), " X = ( 1, 0, 0)");
  Keys("{ESC}");
  EXPECT_FALSE(ipWork.incumbentExists);
  EXPECT_EQ(Trim(Row(2).substr(0, 33)), "");
  EXPECT_EQ(Trim(Row(3).substr(0, 11)), "");
}

TEST_F(BipSolve, ALineTooLongForRow18GoesOnRow19) {
  // Five values that need their digits: (0.9999996, 0.9999995, ...), each
  // with the fewest decimals that show it is not 1.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows;
  for (int j = 0; j < 5; ++j) {
    std::vector<double> a(5, 0);
    a[static_cast<size_t>(j)] = 1;
    rows.push_back({a, {Le, 0.9999996 - j * 1e-7}});
  }
  StartOn(MakeModel(false, {1, 1, 1, 1, 1}, rows), 2);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution:");
  EXPECT_EQ(Trim(Row(19)),
            "  (0.9999996,0.9999995,0.999999,0.999999,0.999999), Z = 4.999997.");
  // A node whose line fits row 18 leaves row 19 blank.
  Keys("{ENTER}1{ENTER}{LEFT}");
  EXPECT_EQ(Trim(Row(19)), "  (    0,0.9999995,0.999999,0.999999,0.999999), Z = 3.999997.");
}

// Max 100000x1 + 60000x2 with x1 + x2 <= 1.5: the root's bound is 130000,
// shown whole, not cut to 32767.
TEST_F(BipSolve, ALargeBoundIsShownWhole) {
  StartOn(MakeModel(false, {100000, 60000}, {{{1, 1}, {Le, 1.5}}}), 2);
  EXPECT_EQ(Root().lpValue, 130000);
  EXPECT_EQ(Row(3).substr(34, 7), "130000 ");
}

TEST_F(BipSolve, RootChoiceOfTheBranchingVariableIsJudged) {
  // Only a fractional variable is a branching variable at the root: a whole
  // one (x1 too) is refused with the reason, and the choice stays to retype.
  struct Case {
    LinearModel model;
    int variable;
    bool refused;
  } cases[] = {
      // Root (1, 1, 0.5).
      {MakeModel(false, {1, 1, 2}, {{{0, 0, 2}, {Le, 1}}}), 1, true},
      {MakeModel(false, {1, 1, 2}, {{{0, 0, 2}, {Le, 1}}}), 2, true},
      {MakeModel(false, {1, 1, 2}, {{{0, 0, 2}, {Le, 1}}}), 3, false},
      // Root (0.25, 0, 1): x2 is 0.
      {MakeModel(false, {1, -1, 1}, {{{4, 0, 0}, {Le, 1}}}), 1, false},
      {MakeModel(false, {1, -1, 1}, {{{4, 0, 0}, {Le, 1}}}), 2, true},
      // A Min model: root (0.5, 1).
      {MakeModel(true, {2, 3}, {{{2, 0}, {Ge, 1}}, {{0, 1}, {Ge, 1}}}), 2, true},
      {MakeModel(true, {2, 3}, {{{2, 0}, {Ge, 1}}, {{0, 1}, {Ge, 1}}}), 1, false},
  };
  for (const Case& c : cases) {
    ResetShellForTests();
    appState.area = AreaInteger;
    StartOn(c.model, 2);
    WaitMessages().clear();
    const std::string j = std::to_string(c.variable);
    Keys("{ENTER}" + j + "{ENTER}");
    EXPECT_EQ(SawMessage(Sorry), c.refused) << c.variable;
    EXPECT_EQ(SawMessage("X" + j + " = " + FormatReal(std::nearbyint(Root().solution[c.variable]), 5) +
                         " is whole already: branch on a variable whose value is fractional.|"),
              c.refused)
        << c.variable;
    EXPECT_EQ(static_cast<bool>(Root().upChild), !c.refused) << c.variable;
    if (c.refused) {
      EXPECT_EQ(appState.procStep, 2);
      EXPECT_EQ(Root().branchVariable, c.variable);  // kept, and shown again in the field
      EXPECT_EQ(editField.previousText, j);
    }
  }
}

TEST_F(BipSolve, TheBoundIsRoundedOnlyForWholeObjectiveCoefficients) {
  // Z of a binary solution is whole only when every c_j is whole; otherwise
  // the node shows Z itself (rounding 0.92 down to 0 would fathom the optimum
  // 0.8 against an incumbent of 0.6).
  struct Case {
    LinearModel model;
    std::string shown;  // under the root, columns 36..40
  } cases[] = {
      {MakeModel(false, {0.8, 0.6}, {{{1, 1}, {Le, 1.2}}}), " 0.92"},
      {MakeModel(false, {8, 6}, {{{1, 1}, {Le, 1.2}}}), "    9"},
      {MakeModel(false, {2.5, 1}, {{{2, 2}, {Le, 2.5}}}), " 2.75"},
      {MakeModel(true, {3, 2}, {{{1, 1}, {Ge, 1.5}}}), "    4"},
      {MakeModel(true, {1.5, 2}, {{{1, 1}, {Ge, 1.5}}}), "  2.5"},
  };
  for (const Case& c : cases) {
    ResetShellForTests();
    appState.area = AreaInteger;
    StartOn(c.model, 2);
    EXPECT_EQ(Row(3).substr(35, 5), c.shown) << Row(3);
  }
}

TEST_F(BipSolve, BranchingVariableIsClampedToTheModel) {
  StartOn(DemoModel, 2);
  Keys("{ENTER}9{TAB}");
  EXPECT_EQ(Root().branchVariable, 3);
  Keys("{ESC}");
  Keys("{ENTER}0{LEFT}");
  EXPECT_EQ(Root().branchVariable, 1);
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_FALSE(Root().upChild);
}

TEST_F(BipSolve, UndoTakesBackTheLastBranchingAndAsksAgain) {
  StartOn(DemoModel, 2);
  Keys("{ENTER}1{ENTER}{RIGHT}{ENTER}2{ENTER}");
  ASSERT_EQ(ipWork.bipTree.list.size(), 3u);
  BranchNode* branched = Root().upChild.get();
  ASSERT_TRUE(branched->upChild);

  Keys("{ESC}");
  EXPECT_EQ(ipWork.bipTree.current, branched);
  EXPECT_FALSE(branched->upChild);
  EXPECT_EQ(ipWork.bipTree.list.size(), 2u);
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_TRUE(editField.active);
  EXPECT_EQ(editField.previousText, "2");
  // The subtree's marks are gone from the screen.
  EXPECT_EQ(Row(7).find("Inf."), std::string::npos);
  EXPECT_EQ(Row(8).find('F'), std::string::npos);

  Keys("{ESC}{ESC}");  // leave the prompt, then undo the root's branching
  EXPECT_EQ(ipWork.bipTree.current, ipWork.bipTree.root.get());
  EXPECT_FALSE(Root().upChild);
  EXPECT_EQ(appState.procStep, 2);

  // Leaving the prompt at the unbranched root takes the prompt away too.
  Keys("{ESC}");
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_EQ(Trim(Row(20)), "");
  EXPECT_EQ(Trim(Row(22)), "new incumbent.  Press ENTER to branch on the current node.");

  // With nothing branched ESC clears the root's marks only.
  Root().fathomed = 1;
  Root().incumbentOrder = 3;
  Keys("{ESC}");
  EXPECT_EQ(Root().fathomed, 0);
  EXPECT_EQ(Root().incumbentOrder, 0);
  EXPECT_EQ(appState.procStep, 1);
}

TEST_F(BipSolve, IncumbentOfFiveValuesIsErasedWhole) {
  // The root (1, 1, 1, 1, 1) is binary: declared, then ESC takes it back.
  StartOn(MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 5}}}), 2);
  Keys("i");
  EXPECT_EQ(Trim(Row(2)), " X = ( 1, 1, 1, 1, 1)");
  Keys("{ESC}");
  EXPECT_FALSE(ipWork.incumbentExists);
  EXPECT_EQ(Trim(Row(1)), "");
  EXPECT_EQ(Trim(Row(2)), "");
}

TEST_F(BipSolve, FiveLevelsAtMost) {
  // Every path stays feasible: five variables, room for four of them. The
  // root's fractional x5 first, then the others.
  StartOn(MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}}), 2);
  std::string keys;
  for (int j : {5, 1, 2, 3, 4}) keys += "{ENTER}" + std::to_string(j) + "{ENTER}{LEFT}";
  Keys(keys);
  ASSERT_EQ(NodeDepth(ipWork.bipTree.current), 5);
  EXPECT_FALSE(SawMessage("five levels"));
  ASSERT_EQ(ipWork.bipTree.current->fathomed, 0);
  Keys("{ENTER}");
  EXPECT_TRUE(SawMessage("You have already branched five levels (the maximum).|"));
  EXPECT_FALSE(ipWork.bipTree.current->upChild);
  EXPECT_EQ(appState.procStep, 1);
  // A node at depth 4 can still be branched (its level count is 5).
  Keys("{UP}{RIGHT}");
  ASSERT_EQ(NodeDepth(ipWork.bipTree.current), 5);
  Keys("{UP}{ESC}");  // undo the last branching: depth 4 node, asked again
  ASSERT_EQ(NodeDepth(ipWork.bipTree.current), 4);
  Keys("5{ENTER}");
  EXPECT_TRUE(ipWork.bipTree.current->upChild);
}

TEST_F(BipSolve, FathomIsAToggleButNotForInfeasibleOrBranchedNodes) {
  StartOn(DemoModel, 2);
  Keys("{ENTER}1{ENTER}{RIGHT}{ENTER}2{ENTER}{RIGHT}");
  BranchNode& infeasible = Current();
  ASSERT_EQ(infeasible.feasible, 0);
  ASSERT_EQ(infeasible.fathomed, 1);
  Keys("f");
  EXPECT_EQ(infeasible.fathomed, 1);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation is infeasible.");
  Keys("{ENTER}");
  EXPECT_FALSE(infeasible.upChild);
  Keys("{UP}{LEFT}ff");
  EXPECT_EQ(Current().fathomed, 0);
  Keys("f");
  EXPECT_EQ(Current().fathomed, 1);
  Keys("{UP}f");  // branched: nothing
  EXPECT_EQ(Current().fathomed, 0);
}

TEST_F(BipSolve, LargestModelOfTheFormBranchesToTheFifthLevel) {
  // Five variables, six ">=" rows, fixed all the way down: 11 rows and 5 +
  // 12 + 5 columns, wider than the tableau record, at every node.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows;
  for (int i = 0; i < 6; ++i) rows.push_back({{1, 1, 1, 1, 1}, {Ge, 0.4 + 0.1 * i}});
  const LinearModel big = MakeModel(true, {1, 2, 3, 4, 5}, rows);
  const std::string keys = "{F2}2" + EntryKeys(big, false) + "{F3}2{ENTER}";
  Keys(keys);
  ASSERT_EQ(appState.procedure, 2);
  EXPECT_NEAR(Root().solution[1], 0.9, 1e-12);
  EXPECT_NEAR(Root().lpValue, 0.9, 1e-12);
  // Down the x = 0 branches: each leaves the next variable to carry the rows.
  std::string branching;
  for (int j = 1; j <= 4; ++j) branching += "{ENTER}" + std::to_string(j) + "{ENTER}{LEFT}";
  Keys(branching);
  ASSERT_EQ(NodeDepth(ipWork.bipTree.current), 4);
  EXPECT_EQ(Current().feasible, 1);
  EXPECT_NEAR(Current().solution[5], 0.9, 1e-12);
  EXPECT_NEAR(Current().lpValue, 4.5, 1e-12);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (    0,    0,    0,    0,  0.9), Z = 4.5.");
  EXPECT_FALSE(SawMessage(TableauCapacityMessage));
  Keys("{ENTER}5{ENTER}");
  ASSERT_TRUE(Current().upChild);
  EXPECT_EQ(Current().downChild->feasible, 0);
  EXPECT_EQ(Current().upChild->feasible, 1);
  RunResult run = RunMeridan(keys + branching + "{ENTER}5{ENTER}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.screen, ScreenText());
}

// An improving column's M part was once left at 1.4e-14, unpriced, and the
// root showed (1, 0), Z = 0.225; the optimum is 900 with x2 = 1.
TEST(BipSolveProgram, TheRootsOptimumIsExact) {
  const LinearModel model = MakeModel(false, {0, 900}, {{{50, -200000}, {Le, 0}}, {{20000, 0.5}, {Ge, 0}}});
  RunResult run = RunMeridan("{F2}2" + EntryKeys(model, false) + "{F3}2{ENTER}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string row = Trim(run.Row(18));
  EXPECT_EQ(row.substr(0, 33), "LP-Relaxation Optimal Solution: (") << run.screen;
  EXPECT_EQ(row.substr(39), "    1), Z = 900.") << run.screen;
}

TEST_F(BipSolve, ModelBeyondTheFormsSizeIsRefusedOnAClearedScreen) {
  // Eight rows (only a model file can hold them) and the five rows x <= 1
  // are more than a model record's twelve rows.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows(8, {{1, 1, 1, 1, 1}, {Le, 3}});
  ipWork.workingModel = MakeModel(false, {1, 2, 3, 4, 5}, rows);
  ipWork.bipEntered = true;
  EXPECT_THROW(Keys("{F3}2"), std::runtime_error);  // waiting for ENTER
  for (int r = 1; r <= 24; ++r) {
    if (r == 10)
      EXPECT_EQ(Trim(Row(r)), "         " + std::string(TableauCapacityMessage));
    else if (r == 12)
      EXPECT_EQ(Trim(Row(r)), texts::Message(texts::PressEnter));
    else
      EXPECT_EQ(Trim(Row(r)), "") << "row " << r;
  }
  // ENTER goes back to the work as it was.
  Keys("{F3}2{ENTER}");
  EXPECT_EQ(appState.procedure, 0);
  EXPECT_FALSE(ipWork.bipTree.exists);
  EXPECT_EQ(ipWork.workingModel.constraintCount, 8);
}

}  // namespace
