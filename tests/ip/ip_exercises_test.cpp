// The integer-programming exercises BIP1..BIP3 and MIP1..MIP3: each is opened
// from an empty folder and solved through the keys by a student who follows
// branch and bound; the incumbent at the end is the answer its page gives,
// and a search over every integer point (and GLPK, when present) agrees.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "platform/disk.h"
#include "support/e2e.h"
#include "support/help_pages.h"

using namespace branch_test;

namespace {

class IpExercises : public BranchSession {
 protected:
  void SetUp() override {
    BranchSession::SetUp();
    ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(chdir(MakeTempDir().c_str()), 0);  // an empty folder: the exercise comes from the data
    SetDataDirectory(MERIDAN_TEST_DATA_DIR);
  }
  void TearDown() override {
    SetDataDirectory("");
    EXPECT_EQ(chdir(previous_), 0);
    BranchSession::TearDown();
  }

 private:
  char previous_[4096] = {};
};

// The best point with x_1..x_restricted whole in 0..15 (binary: 0 or 1) and
// the others continuous: the one continuous variable an exercise has at
// most takes an end of its interval.
struct Best {
  bool found = false;
  double value = 0;
  std::vector<double> x;
};

void Search(const LinearModel& m, int restricted, bool binary, std::vector<double>& x, size_t j, Best& best) {
  const size_t n = static_cast<size_t>(m.variableCount);
  if (j < static_cast<size_t>(restricted)) {
    for (int v = 0; v <= (binary ? 1 : 15); ++v) {
      x[j] = v;
      Search(m, restricted, binary, x, j + 1, best);
    }
    return;
  }
  std::vector<double> tries = {0};
  if (j < n) {
    double lo = 0, hi = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= m.constraintCount; ++i) {
      double rest = m.rhs[i];
      for (size_t k = 0; k < j; ++k) rest -= m.coef[i][k + 1] * x[k];
      const double a = m.coef[i][j + 1];
      if (a == 0) continue;
      const bool upper = (m.relation[i] == Le) == (a > 0);
      if (upper)
        hi = std::fmin(hi, rest / a);
      else
        lo = std::fmax(lo, rest / a);
    }
    if (lo > hi + 1e-9) return;
    tries = {lo};
    if (std::isfinite(hi)) tries.push_back(hi);
  }
  for (double t : tries) {
    if (j < n) x[j] = t;
    if (!Feasible(m, x)) continue;
    const double z = Objective(m, x);
    if (!best.found || (m.minimize ? z < best.value - 1e-9 : z > best.value + 1e-9)) best = {true, z, x};
  }
}

struct Case {
  std::string name;
  bool mixed;
};

TEST_F(IpExercises, EachSolvedThroughTheKeysReachesItsAnswer) {
  const Case cases[] = {{"BIP1", false}, {"BIP2", false}, {"BIP3", false},
                        {"MIP1", true},  {"MIP2", true},  {"MIP3", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetShellForTests();
    appState.area = AreaInteger;
    appState.stepCounter = 10;
    const std::string open = "{F1}2" + c.name + "{ENTER}";
    Keys(open);
    ASSERT_EQ(appState.procedure, c.mixed ? 4 : 2);
    BranchTree& tree = c.mixed ? mipTree : bipTree;
    ASSERT_TRUE(tree.root);
    const LinearModel m = workingModel;
    const int restricted = c.mixed ? integerCount : m.variableCount;
    EXPECT_FALSE(tree.root->feasible && [&] {
      for (int k = 1; k <= restricted; ++k)
        if (!Whole(tree.root->solution[k])) return false;
      return true;
    }()) << "an exercise whose root is already integer teaches nothing";

    const std::string solve = SolveAsStudent(tree, m, restricted, c.mixed);
    ASSERT_TRUE(incumbentExists);

    Best best;
    std::vector<double> x(static_cast<size_t>(m.variableCount), 0.0);
    Search(m, restricted, !c.mixed, x, 0, best);
    ASSERT_TRUE(best.found);
    EXPECT_NEAR(incumbentValue, best.value, 1e-6);
#ifdef MERIDAN_HAVE_GLPK
    double glpk = 0;
    ASSERT_TRUE(GlpkIntegerOptimum(m, restricted, !c.mixed, glpk));
    EXPECT_NEAR(incumbentValue, glpk, 1e-6);
#endif
    const std::string answer = help_pages::AnswerLine("INTEGER.HLP", c.name);
    ASSERT_NE(answer, "");
    EXPECT_NEAR(help_pages::NumberAfter(answer, "Z = "), best.value, 1e-9) << answer;
    const std::vector<double> given = help_pages::TupleAfter(answer, ") = ");
    ASSERT_EQ(given.size(), static_cast<size_t>(m.variableCount)) << answer;
    for (int j = 1; j <= m.variableCount; ++j) EXPECT_NEAR(incumbentSolution[j], given[j - 1], 1e-6) << answer;

    // The real program, from an empty folder, ends on the same screen.
    const std::string inProcess = ScreenText();
    RunResult run = RunMeridan(open + solve);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screen, inProcess);
    EXPECT_EQ(run.Row(1).substr(0, 10), "Incumbent:");
  }
}

}  // namespace
