// The mixed branch-and-bound procedure through its keys: the root's checks of
// the variable and both right-hand sides, the steps and their texts, undo,
// the four-level limit, the unbounded root, and whole solutions by a student
// who follows the algorithm, checked against brute force and replayed in the
// real program.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "shell/coach.h"
#include "support/e2e.h"
#include "support/texts.h"

using namespace branch_test;

namespace {

class MipSolve : public BranchSession {
 protected:
  static BranchNode& Root() { return *ipWork.mipTree.root; }
  static BranchNode& Current() { return *ipWork.mipTree.current; }
};

struct BruteForce {
  bool feasible = false;
  double value = 0;
};

// Integer variables 1..I over 0..12; at most one continuous variable, whose
// best value for fixed integers is an end of the interval the rows allow.
BruteForce BestMixed(const LinearModel& m, int integers) {
  BruteForce best;
  const int n = m.variableCount;
  std::vector<int> x(integers, 0);
  while (true) {
    std::vector<double> point(x.begin(), x.end());
    if (n > integers) {
      double lo = 0, hi = std::numeric_limits<double>::infinity();
      bool ok = true;
      for (int i = 1; i <= m.constraintCount && ok; ++i) {
        double rest = 0;
        for (int j = 1; j <= integers; ++j) rest += m.coef[i][j] * x[j - 1];
        double a = m.coef[i][n], b = m.rhs[i] - rest;
        auto upper = [&](double v) { hi = std::min(hi, v); };
        auto lower = [&](double v) { lo = std::max(lo, v); };
        if (std::fabs(a) < 1e-12) {
          if ((m.relation[i] == Le && b < -1e-9) || (m.relation[i] == Ge && b > 1e-9) ||
              (m.relation[i] == Eq && std::fabs(b) > 1e-9))
            ok = false;
        } else if (m.relation[i] == Eq) {
          upper(b / a);
          lower(b / a);
        } else if ((m.relation[i] == Le) == (a > 0)) {
          upper(b / a);
        } else {
          lower(b / a);
        }
      }
      if (ok && lo <= hi + 1e-9) {
        bool wantHigh = (m.objective[n] > 0) != (m.minimize == 1);
        double v = wantHigh ? hi : lo;
        EXPECT_TRUE(std::isfinite(v)) << "unbounded test model";
        point.push_back(v);
      } else {
        point.clear();
      }
    }
    if (!point.empty() && Feasible(m, point)) {
      double z = Objective(m, point);
      bool better = m.minimize ? z < best.value : z > best.value;
      if (!best.feasible || better) best = {true, z};
    }
    int k = 0;
    while (k < integers && ++x[k] > 12) x[k++] = 0;
    if (k == integers) return best;
  }
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The root's wrong choices, each refused. At a root whose integer variables
// are integral: ENTER. Otherwise "f" and "i", a variable whose root value is
// an integer (when there is one), a wrong "<=" side and a wrong ">=" side;
// then the branching done right and undone.
std::string RootMistakesAndUndo(int integers, int n) {
  const BranchNode& root = *ipWork.mipTree.root;
  std::string typed;
  auto type = [&](const std::string& keys, size_t refusals, int16_t step) {
    const size_t before = SorryCount();
    BranchSession::Keys(keys);
    EXPECT_EQ(SorryCount() - before, refusals) << keys;
    EXPECT_EQ(appState.procStep, step) << keys;
    typed += keys;
  };
  if (SolutionIntegral(root, static_cast<int16_t>(integers))) {
    type("{ENTER}", 1, 1);
    EXPECT_FALSE(root.upChild);
    return typed;
  }
  auto fraction = [&](int j) { return std::fabs(root.solution[j] - std::nearbyint(root.solution[j])); };
  type("f", 1, 1);
  type("i", 1, 1);
  type("{ENTER}", 0, 2);
  for (int j = 1; j <= n; ++j)
    if (fraction(j) <= 1e-6) {
      type(std::to_string(j) + "{ENTER}", 1, 2);
      break;
    }
  int j = 1;
  while (fraction(j) <= 1e-6) ++j;
  const double a = std::trunc(root.solution[j]);
  type(std::to_string(j) + "{ENTER}", 0, 3);
  type(Number(a + 1) + "{ENTER}", 1, 3);
  type(Number(a) + "{ENTER}", 0, 4);
  type(Number(a) + "{ENTER}", 1, 4);
  EXPECT_FALSE(root.upChild);
  type(Number(a + 1) + "{ENTER}", 0, 1);
  EXPECT_TRUE(root.upChild);
  type("{ESC}", 0, 4);  // undone, back at the ">=" side
  EXPECT_FALSE(root.upChild);
  EXPECT_EQ(ipWork.mipTree.list.size(), 1u);
  type("{ESC}{ESC}{ESC}", 0, 1);
  EXPECT_EQ(ipWork.mipTree.current, &root);
  return typed;
}

const LinearModel DemoModel =
    MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}, {{-1, 3}, {Le, 4}}, {{1, -1}, {Le, 3}}});

TEST_F(MipSolve, SolvesToTheOptimumOfBruteForceAndGlpkAndTheProgramAgrees) {
  struct Case {
    LinearModel model;
    int integers;
  } cases[] = {
      {DemoModel, 2},
      // Two integer variables and a continuous one.
      {MakeModel(false, {4, 3, 2}, {{{3, 2, 1}, {Le, 10.5}}, {{1, 3, 2}, {Le, 9.2}}, {{0, 0, 1}, {Le, 2.5}}}), 2},
      {MakeModel(true, {3, 5, 1}, {{{2, 3, 1}, {Ge, 7.5}}, {{1, 0, -1}, {Le, 1.5}}}), 2},
      // A root 0.05 from (1, 1), which breaks the row: it must be branched.
      {MakeModel(false, {1, 1}, {{{1, 1}, {Le, 1.95}}}), 2},
      // Beale's cycling example: the root's relaxation is (1, 0, 1, 0), Z =
      // 1.25, integral, and not the vertex (0, 0, 0, 0) a cycle leaves.
      {MakeModel(false, {0.75, -20, 0.5, -6},
                 {{{0.25, -8, -1, 9}, {Le, 0}}, {{0.5, -12, -0.5, 3}, {Le, 0}}, {{0, 0, 1, 0}, {Le, 1}}}),
       3},
      // Five variables and six ">=" rows: the subproblems below the root
      // are wider than the tableau record.
      {MakeModel(true, {4, 3, 5, 2, 6},
                 {{{1, 0, 0, 0, 0}, {Ge, 0.5}}, {{0, 1, 0, 0, 0}, {Ge, 1.5}}, {{0, 0, 1, 0, 0}, {Ge, 0.3}},
                  {{0, 0, 0, 1, 0}, {Ge, 2.2}}, {{0, 0, 0, 0, 1}, {Ge, 0.7}}, {{0, 1, 0, 0, 1}, {Ge, 2.4}}}),
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.variableCount);
    ResetShellForTests();
    appState.area = AreaInteger;
    const std::string setup = "{F2}2" + EntryKeys(c.model, true, static_cast<int16_t>(c.integers)) + "{F3}4{ENTER}";
    Keys(setup);
    ASSERT_EQ(appState.procedure, 4);
    ASSERT_EQ(ipWork.integerCount, c.integers);
    ASSERT_TRUE(ipWork.mipTree.root);
    std::string solve = RootMistakesAndUndo(c.integers, c.model.variableCount);
    solve += SolveAsStudent(ipWork.mipTree, c.model, c.integers, true);
    BruteForce best = BestMixed(c.model, c.integers);
    ASSERT_TRUE(best.feasible);
    ASSERT_TRUE(ipWork.incumbentExists);
    EXPECT_NEAR(ipWork.incumbentValue, best.value, 1e-6);
#ifdef MERIDAN_HAVE_GLPK
    double glpk = 0;
    ASSERT_TRUE(GlpkIntegerOptimum(c.model, c.integers, false, glpk));
    EXPECT_NEAR(ipWork.incumbentValue, glpk, 1e-6);
#endif
    std::vector<double> x;
    for (int j = 1; j <= c.model.variableCount; ++j) x.push_back(ipWork.incumbentSolution[j]);
    EXPECT_NEAR(Objective(c.model, x), best.value, 1e-6);
    for (int j = 0; j < c.integers; ++j) EXPECT_NEAR(x[j], std::nearbyint(x[j]), 1e-6);
    const std::string inProcess = ScreenText();

    RunResult run = RunMeridan(setup + solve);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screen, inProcess);
  }
}

TEST_F(MipSolve, StepsShowTheirFieldsAndTexts) {
  StartOn(DemoModel, 4, 2);
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: ( 2.75, 2.25), Z = 7.75.");
  EXPECT_EQ(Row(3).substr(37, 4), "7.75");
  EXPECT_EQ(Trim(Row(20)), "");
  EXPECT_EQ(Trim(Row(22)), "new incumbent.  Press ENTER to branch on the current node.    G: the picture.");

  Keys("{ENTER}");
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(Trim(Row(20)), "Branching Variable:   1");
  EXPECT_EQ(Row(21).substr(39, 34), "Enter the subscript of the integer");
  EXPECT_EQ(Row(22).substr(39, 28), "variable on which to branch.");
  EXPECT_EQ(editField.column, 23);

  Keys("1{ENTER}");
  EXPECT_EQ(appState.procStep, 3);
  EXPECT_EQ(Row(20).substr(39, 38), "Enter the value of the right-hand side");
  EXPECT_EQ(Row(21).substr(39, 37), "of the new less-than-constraint to be");
  EXPECT_EQ(Row(22).substr(0, 35), "    X1 < 0              X1 > 0     ");
  EXPECT_EQ(editField.column, 10);
  EXPECT_EQ(editField.width, 5);

  Keys("2{ENTER}");
  EXPECT_EQ(appState.procStep, 4);
  EXPECT_EQ(Row(21).substr(39, 37), "of the new greater-than-constraint to");
  EXPECT_EQ(Row(22).substr(0, 35), "    X1 < 2              X1 > 0     ");
  EXPECT_EQ(editField.column, 30);

  Keys("3{ENTER}");
  EXPECT_EQ(appState.procStep, 1);
  ASSERT_TRUE(Root().upChild);
  EXPECT_DOUBLE_EQ(Root().downChild->lpValue, 6);
  EXPECT_DOUBLE_EQ(Root().upChild->lpValue, 7.5);
  // The branch labels outside their edges, and the children's values.
  EXPECT_EQ(Trim(Row(3)), "               X1< 2                 7.75             X1> 3");
  EXPECT_EQ(Row(6).substr(19, 1), "6");
  EXPECT_EQ(Row(6).substr(58, 3), "7.5");
  EXPECT_EQ(Trim(Row(20)), "Use the arrow keys to move to the node you would like to investigate.");
}

TEST_F(MipSolve, RootChecksTheVariableAndBothRightHandSides) {
  // Root (1.5, 3.6) with I = 2.
  StartOn(MakeModel(false, {1, 1}, {{{0, 1}, {Le, 3.6}}, {{1, 0}, {Le, 1.5}}}), 4, 2);
  ASSERT_NEAR(Root().solution[2], 3.6, 1e-9);
  Keys("{ENTER}2{ENTER}4{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_EQ(appState.procStep, 3);
  EXPECT_EQ(Root().lessBound, 4);  // kept in the node and shown again
  EXPECT_EQ(editField.previousText, "4");
  WaitMessages().clear();
  Keys("3{ENTER}5{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_EQ(appState.procStep, 4);
  EXPECT_FALSE(Root().upChild);
  WaitMessages().clear();
  Keys("4{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  ASSERT_TRUE(Root().upChild);
  EXPECT_NEAR(Root().downChild->solution[2], 3, 1e-9);
  EXPECT_EQ(Root().upChild->feasible, 0);
  EXPECT_EQ(Root().upChild->fathomed, 1);
}

TEST_F(MipSolve, NegativeValuesAreRoundedDown) {
  // x2 = -1.5 branches into x2 <= -2 and x2 >= -1: neither child keeps -1.5.
  LinearModel m = MakeModel(false, {1, 1}, {{{0, 1}, {Le, -1.5}}, {{1, 0}, {Le, 0.5}}});
  m.lowerBound[2] = -3;
  StartOn(m, 4, 2);
  ASSERT_NEAR(Root().solution[2], -1.5, 1e-9);
  Keys("{ENTER}2{ENTER}-1{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  WaitMessages().clear();
  Keys("-2{ENTER}0{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  WaitMessages().clear();
  Keys("-1{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  ASSERT_TRUE(Root().upChild);
  EXPECT_NEAR(Root().downChild->solution[2], -2, 1e-9);
  EXPECT_EQ(Root().upChild->feasible, 0);  // x2 >= -1 and x2 <= -1.5
}

TEST_F(MipSolve, TheReasonsGiveTheDigitsThatShowAValueIsNotWhole) {
  // x1 <= 2.9999996 and x2 <= 12345678.5: a bound refused at the root says
  // X1 = 2.9999996 (not 3) and the bounds whole with every digit.
  StartOn(MakeModel(false, {1, 1}, {{{1, 0}, {Le, 2.9999996}}, {{0, 1}, {Le, 12345678.5}}}), 4, 2);
  coachOn = true;
  Keys("{ENTER}1{ENTER}3{ENTER}");
  EXPECT_TRUE(SawMessage("X1 = 2.9999996: the children take X1 <= 2 and X1 >= 3"));
  WaitMessages().clear();
  Keys("{ESC}2{ENTER}12345679{ENTER}");
  EXPECT_TRUE(SawMessage("X2 = 12345678.5: the children take X2 <= 12345678 and X2 >= 12345679"));
  coachOn = false;
}

TEST_F(MipSolve, AContinuousVariableIsRefusedAtTheRootWithItsReason) {
  // I = 1: x1 integer, x2 continuous; the root (2.5, 1.5) has both fractional.
  const LinearModel m = MakeModel(false, {1, 1}, {{{1, 0}, {Le, 2.5}}, {{0, 1}, {Le, 1.5}}});
  StartOn(m, 4, 1);
  ASSERT_NEAR(Root().solution[2], 1.5, 1e-9);
  Keys("{ENTER}2{ENTER}");
  EXPECT_TRUE(SawMessage("X2 is a continuous variable: branch on an integer-restricted one (X1).|" + std::string(Sorry)));
  EXPECT_EQ(appState.procStep, 2);
  WaitMessages().clear();
  Keys("1{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  EXPECT_EQ(appState.procStep, 3);
  // With I = 2 the same x2 is a sound choice.
  ResetShellForTests();
  appState.area = AreaInteger;
  StartOn(m, 4, 2);
  WaitMessages().clear();
  Keys("{ENTER}2{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  EXPECT_EQ(appState.procStep, 3);
}

TEST_F(MipSolve, AnInfeasibleNodeCannotBeDeclaredTheIncumbent) {
  StartOn(MakeModel(false, {1, 1}, {{{1, 1}, {Le, 2}}, {{1, 1}, {Ge, 3}}}), 4, 2);
  ASSERT_EQ(Root().feasible, 0);
  Keys("i");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_FALSE(ipWork.incumbentExists);
  EXPECT_EQ(Root().incumbentOrder, 0);
}

TEST_F(MipSolve, IntegralVariableIsRefusedOnlyAtTheRoot) {
  // x2 = 2, from a row of thirds: integral. A value
  // 0.0005 from an integer is not, and is branched on like any other.
  StartOn(MakeModel(false, {1, 1}, {{{0, 1.0 / 3}, {Le, 2.0 / 3}}, {{1, 0}, {Le, 0.5}}}), 4, 2);
  Keys("{ENTER}2{ENTER}");
  EXPECT_TRUE(SawMessage(Sorry));
  EXPECT_EQ(appState.procStep, 2);
  Keys("1{ENTER}0{ENTER}1{ENTER}");
  ASSERT_TRUE(Root().downChild);
  // Below the root any choice goes, even bounds that leave nothing feasible.
  WaitMessages().clear();
  Keys("{LEFT}{ENTER}2{ENTER}5{ENTER}9{ENTER}");
  EXPECT_TRUE(WaitMessages().empty());
  BranchNode& node = *Root().downChild;
  ASSERT_TRUE(node.upChild);
  EXPECT_EQ(node.upChild->feasible, 0);
  EXPECT_EQ(Row(9).substr(27, 4), "Inf.");  // the up child of the node at (20, 5) stands at (30, 8)
}

TEST_F(MipSolve, UndoReturnsToTheGreaterThanSideWithEverythingKept) {
  StartOn(DemoModel, 4, 2);
  Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}");
  ASSERT_TRUE(Root().upChild);
  Keys("{ESC}");
  EXPECT_FALSE(Root().upChild);
  EXPECT_EQ(appState.procStep, 4);
  EXPECT_EQ(editField.column, 30);
  EXPECT_EQ(editField.previousText, "3");
  EXPECT_EQ(Root().lessBound, 2);
  EXPECT_EQ(Row(6).find('6'), std::string::npos);  // the children's values are gone
  Keys("{ESC}");
  EXPECT_EQ(appState.procStep, 3);
  EXPECT_EQ(editField.previousText, "2");
  Keys("{UP}{LEFT}");
  EXPECT_EQ(appState.procStep, 1);
  // Nothing branched: ESC clears the root's marks.
  Root().incumbentOrder = 2;
  Keys("{ESC}");
  EXPECT_EQ(Root().incumbentOrder, 0);
  EXPECT_EQ(appState.procStep, 1);
}

TEST_F(MipSolve, IncumbentOfFiveValuesIsErasedWhole) {
  StartOn(MakeModel(false, {1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1}, {Le, 4.5}}}), 4, 1);
  auto show = [](std::vector<double> x) {
    ipWork.incumbentExists = !x.empty();
    for (size_t j = 0; j < x.size(); ++j) ipWork.incumbentSolution[j + 1] = x[j];
    MarkDirty(1, 17);
    RefreshScreen();
  };
  show({2.25, 1.25, 2.75, 3.25, 4.25});
  EXPECT_EQ(Trim(Row(2)), " X = (2.25,1.25,2.75,3.25,4.25).");
  show({1, 0, 0, 0, 0});  // a shorter one over it
  EXPECT_EQ(Trim(Row(2)), " X = (1,0,0,0,0).");
  show({2.25, 1.25, 2.75, 3.25, 4.25});
  show({});  // none any more
  EXPECT_EQ(Trim(Row(1)), "");
  EXPECT_EQ(Trim(Row(2)), "");
}

TEST_F(MipSolve, TheIncumbentsZShowsItsDigitsInBothProcedures) {
  // Z* of either procedure on row 3 and in the printout: never a value cut
  // to its field ("130e3") nor a fraction that reads as a whole number.
  struct Case {
    int16_t procedure;
    double z;
    const char* row3;
  } cases[] = {
      {4, 1.0000004, " Z*= 1.0000004"}, {4, 99999.5, " Z*= 99999.5"},   {4, -799799.83, " Z*= -799799.8"},
      {4, 130000, " Z*= 1.3e5"},        {2, 130000, " Z*= 1.3e5"},      {2, 6.5, " Z*= 6.5"},
      {2, 1234567.25, " Z*= 1234567.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row3);
    StartOn(MakeModel(false, {1, 1}, {{{1, 1}, {Le, 1.5}}}), c.procedure, 1);
    ipWork.incumbentExists = true;
    ipWork.incumbentSolution[1] = 1;
    ipWork.incumbentSolution[2] = 0;
    ipWork.incumbentValue = c.z;
    MarkDirty(1, 17);
    RefreshScreen();
    const std::string row3 = Row(3);
    EXPECT_EQ(row3.substr(0, std::string(c.row3).size() + 1), std::string(c.row3) + " ");
    // The tree keeps clear of it.
    EXPECT_EQ(Trim(row3.substr(0, 20)), c.row3);
  }
}

TEST_F(MipSolve, WithTheCoachABetterIncumbentIsBetterByAnyAmount) {
  // Max 1000000x1 + 1000000x2 + 0.0004x3, x1 + x2 <= 1.5, x3 - x1 <= 0,
  // x3 <= 1, x2 <= 1, x1 and x2 integer: the leaf (0, 1, 0) has Z = 1000000 and
  // the leaf (1, 0, 1) Z = 1000000.0004, better by 0.0004. Declared in that
  // order, the second is the new incumbent.
  StartOn(MakeModel(false, {1000000, 1000000, 0.0004}, {{{1, 1, 0}, {Le, 1.5}}, {{-1, 0, 1}, {Le, 0}}, {{0, 0, 1}, {Le, 1}}, {{0, 1, 0}, {Le, 1}}}),
          4, 2);
  coachOn = true;
  Keys("{ENTER}1{ENTER}1{ENTER}2{ENTER}{LEFT}");
       // x1 <= 1: (1, 0.5, 1)
  Keys("{ENTER}2{ENTER}0{ENTER}1{ENTER}{RIGHT}");      // x2 >= 1: (0.5, 1, 0.5)
  Keys("{ENTER}1{ENTER}0{ENTER}1{ENTER}{LEFT}");       // x1 <= 0: (0, 1, 0)
  ASSERT_EQ(Current().lpValue, 1000000);
  Keys("i");
  ASSERT_TRUE(ipWork.incumbentExists);
  Keys("{UP}{UP}{LEFT}");  // x2 <= 0: (1, 0, 1)
  ASSERT_EQ(Current().lpValue, 1000000.0004);
  WaitMessages().clear();
  Keys("i");
  coachOn = false;
  EXPECT_TRUE(WaitMessages().empty()) << WaitMessages().front();
  EXPECT_EQ(ipWork.incumbentValue, 1000000.0004);
  // The rule's text gives the values the digits that tell them apart.
  WaitMessages().clear();
  coachOn = true;
  Keys("i");
  coachOn = false;
  ASSERT_FALSE(WaitMessages().empty());
  EXPECT_NE(WaitMessages().front().find("Its Z = 1000000.0004 is no better than the incumbent's 1000000.0004"),
            std::string::npos)
      << WaitMessages().front();
}

TEST_F(MipSolve, FourLevelsAtMost) {
  StartOn(MakeModel(false, {1, 1}, {{{1, 1}, {Le, 10.5}}}), 4, 2);
  // Down the "<=" branches with bounds that keep every node open.
  Keys("{ENTER}1{ENTER}10{ENTER}11{ENTER}{LEFT}");
  for (int level = 2; level <= 4; ++level) Keys("{ENTER}1{ENTER}" + std::to_string(10 - level) + "{ENTER}20{ENTER}{LEFT}");
  ASSERT_EQ(NodeDepth(ipWork.mipTree.current), 4);
  ASSERT_EQ(Current().fathomed, 0);
  EXPECT_FALSE(SawMessage("four levels"));
  Keys("{ENTER}");
  EXPECT_TRUE(SawMessage("You have already branched four levels (the maximum).|"));
  EXPECT_FALSE(Current().upChild);
  EXPECT_EQ(appState.procStep, 1);
}

TEST_F(MipSolve, UnboundedRootShowsOnlyItsMessageAndIgnoresKeys) {
  StartOn(MakeModel(false, {1, 1}, {{{1, -1}, {Le, 1}}}), 4, 2);
  EXPECT_EQ(Trim(Row(10)), "The integer programming model you have entered is unbounded.");
  EXPECT_EQ(Trim(Row(18)), "");
  Keys("{ENTER}1{ENTER}fi{ESC}");
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_FALSE(Root().upChild);
  EXPECT_EQ(Root().incumbentOrder, 0);
  EXPECT_FALSE(editField.active);
}

TEST_F(MipSolve, NearlyIntegralRootIsBranched) {
  struct Case {
    double bound;
    bool integral;
  } cases[] = {{2.0005, false}, {2.05, false}, {1.95, false}, {2 + 1e-9, false}, {123456 + 1e-4, false},
               {0.9999996, false}, {2, true}, {123456, true}};
  for (const Case& c : cases) {
    ResetShellForTests();
    appState.area = AreaInteger;
    StartOn(MakeModel(false, {1, 1}, {{{1, 0}, {Le, c.bound}}, {{0, 1}, {Le, 3}}}), 4, 2);
    WaitMessages().clear();
    Keys("{ENTER}");
    EXPECT_EQ(SawMessage(Sorry), c.integral) << c.bound;
    EXPECT_EQ(appState.procStep, c.integral ? 1 : 2) << c.bound;
    Keys("{ESC}");
    WaitMessages().clear();
    Keys("fi");
    EXPECT_EQ(SorryCount(), c.integral ? 0u : 2u) << c.bound;
  }
}

TEST(MipSolveProgram, RowsThatMissEachOtherByALittleMakeAnInfeasibleRoot) {
  struct Case {
    double greater;
    bool feasible;
  } cases[] = {{1.005, false}, {1.0001, false}, {1, true}, {0.995, true}};
  for (const Case& c : cases) {
    const LinearModel model = MakeModel(false, {1, 1}, {{{1, 1}, {Le, 1}}, {{1, 1}, {Ge, c.greater}}});
    RunResult run = RunMeridan("{F2}2" + EntryKeys(model, true, 2) + "{F3}4{ENTER}");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (c.feasible) {
      EXPECT_EQ(run.Row(18).substr(0, 31), "LP-Relaxation Optimal Solution:") << c.greater;
    } else {
      EXPECT_EQ(Trim(run.Row(18)), "LP-Relaxation is infeasible.") << c.greater;
      EXPECT_EQ(run.Row(3).substr(37, 4), "Inf.") << c.greater;
      EXPECT_EQ(run.Row(4).substr(39, 1), "F") << c.greater;
    }
  }
}

// Models the floating-point verdict got wrong, typed as a student types them:
// the root's verdict is the exact one.
TEST(MipSolveProgram, TheRootsVerdictIsExact) {
  struct Case {
    const char* name;
    LinearModel model;
    std::string row;  // row 18, or row 10 for the unbounded message
  } cases[] = {
      {"unbounded", MakeModel(true, {0, 0, 0, -20}, {{{0, 30, 4, 0}, {Le, 0}}, {{5000, 0.0003, 0, 0}, {Ge, 0}},
                                                     {{-0.1, -1000, -50000, 10}, {Le, 0}}}),
       "The integer programming model you have entered is unbounded."},
      {"infeasible", MakeModel(true, {0, 0}, {{{0, 0.04}, {Ge, 200}}, {{10000, 0}, {Eq, -0.02}}}),
       "LP-Relaxation is infeasible."},
      // The iteration limit once stopped this one: its optimum is 0 at x = 0.
      {"zero at the origin", MakeModel(false, {0.01, 30, 0}, {{{-20, -0.0002, 200000}, {Ge, 0}}, {{0.0006, 1, 0}, {Le, 0}}}),
       "LP-Relaxation Optimal Solution: (    0,    0,    0), Z = 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunMeridan("{F2}2" + EntryKeys(c.model, true, 2) + "{F3}4{ENTER}");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int row = c.row.find("unbounded") != std::string::npos ? 10 : 18;
    EXPECT_EQ(Trim(run.Row(row)), c.row) << run.screen;
  }
}

TEST(MipSolveProgram, AnUnboundedRelaxationIsAnUnboundedModelOnlyWithAWholeSolution) {
  // Max x3 with x3 free of every row: the relaxation is unbounded. Whether
  // the integer model is depends on x1 and x2 (integer) having whole values
  // that meet the rows.
  struct Case {
    const char* name;
    LinearModel model;
    std::string row10, row11;
  } cases[] = {
      {"2x1 = 2 has x1 = 1", MakeModel(false, {0, 0, 1}, {{{2, 0, 0}, {Eq, 2}}}),
       "The integer programming model you have entered is unbounded.", ""},
      {"2x1 = 1 has none", MakeModel(false, {0, 0, 1}, {{{2, 0, 0}, {Eq, 1}}}),
       "The LP-relaxation of the model you have entered is unbounded, but no solution",
       "of its constraints has whole values of the integer variables: it is infeasible."},
      {"none after branching", MakeModel(false, {0, 0, 1}, {{{4, 6, 0}, {Eq, 7}}, {{1, 1, 0}, {Le, 3}}}),
       "The LP-relaxation of the model you have entered is unbounded, but no solution",
       "of its constraints has whole values of the integer variables: it is infeasible."},
      {"3x1 - 2x2 = 1 after branching", MakeModel(false, {0, 0, 0.5}, {{{3, -2, 0}, {Eq, 1}}, {{1, 1, 0}, {Le, 9}}}),
       "The integer programming model you have entered is unbounded.", ""},
      // 3x1 - 3x2 = 1 has no whole solution, which branching alone never
      // shows: each side leaves another fraction until the rows run out.
      {"undecided", MakeModel(false, {0, 0, 1}, {{{3, -3, 0}, {Eq, 1}}}),
       "The LP-relaxation of the model you have entered is unbounded.",
       "If the integer variables can take whole values, the model is unbounded too."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunMeridan("{F2}2" + EntryKeys(c.model, true, 2) + "{F3}4{ENTER}");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Trim(run.Row(10)), c.row10) << run.screen;
    EXPECT_EQ(Trim(run.Row(11)), c.row11) << run.screen;
  }
}

TEST_F(MipSolve, ModelBeyondTheFormsSizeRefusesTheBranchingOnAClearedScreen) {
  // Twelve rows (only a model file can hold them): the root is solved, a
  // branching would need a thirteenth row.
  std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows(12, {{1, 1}, {Le, 10.5}});
  StartOn(MakeModel(false, {1, 1}, rows), 4, 2);
  ASSERT_EQ(appState.procedure, 4);
  ASSERT_EQ(Root().feasible, 1);
  EXPECT_THROW(Keys("{ENTER}1{ENTER}10{ENTER}11{ENTER}"), std::runtime_error);  // waiting for ENTER
  for (int r = 1; r <= 24; ++r) {
    if (r == 10)
      EXPECT_EQ(Trim(Row(r)), "         " + std::string(TableauCapacityMessage));
    else if (r == 12)
      EXPECT_EQ(Trim(Row(r)), texts::Message(texts::PressEnter));
    else
      EXPECT_EQ(Trim(Row(r)), "") << "row " << r;
  }
  StartOn(MakeModel(false, {1, 1}, rows), 4, 2);
  const std::string before = ScreenText();
  Keys("{ENTER}1{ENTER}10{ENTER}11{ENTER}{ENTER}");
  EXPECT_FALSE(Root().upChild);
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_EQ(ScreenText(), before);
}

}  // namespace
