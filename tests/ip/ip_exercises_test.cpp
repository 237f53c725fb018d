// The integer-programming exercises BIP1..BIP4 and MIP1..MIP4: each is opened
// from an empty folder and solved through the keys by a student who follows
// branch and bound; the incumbent at the end is the answer its page gives,
// and a search over every integer point (and GLPK, when present) agrees. The
// step pages' nodes are solved again here, vertex by vertex.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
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
// the others continuous, at their best for the whole ones.
struct Best {
  bool found = false;
  double value = 0;
  std::vector<double> x;
};

bool VertexOptimum(const LinearModel& m, const std::vector<double>& lo, const std::vector<double>& hi, double& z);

void Search(const LinearModel& m, int restricted, bool binary, std::vector<double>& x, size_t j, Best& best) {
  const size_t n = static_cast<size_t>(m.variableCount);
  if (j < static_cast<size_t>(restricted)) {
    for (int v = 0; v <= (binary ? 1 : 15); ++v) {
      x[j] = v;
      Search(m, restricted, binary, x, j + 1, best);
    }
    return;
  }
  // The continuous variables: the best completion of the integer ones is an
  // LP of its own, solved vertex by vertex.
  if (restricted < m.variableCount) {
    std::vector<double> lo(n, 0), hi(n, -1);
    for (size_t k = 0; k < j; ++k) lo[k] = hi[k] = x[k];
    double z = 0;
    if (VertexOptimum(m, lo, hi, z) && (!best.found || (m.minimize ? z < best.value - 1e-9 : z > best.value + 1e-9)))
      best = {true, z, x};
    return;
  }
  if (!Feasible(m, x)) return;
  const double z = Objective(m, x);
  if (!best.found || (m.minimize ? z < best.value - 1e-9 : z > best.value + 1e-9)) best = {true, z, x};
}

struct Case {
  std::string name;
  bool mixed;
};

const Case Cases[] = {{"BIP1", false}, {"BIP2", false}, {"BIP3", false}, {"BIP4", false},
                      {"MIP1", true},  {"MIP2", true},  {"MIP3", true},  {"MIP4", true}};

TEST_F(IpExercises, EachSolvedThroughTheKeysReachesItsAnswer) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    ResetShellForTests();
    appState.area = AreaInteger;
    appState.stepCounter = 10;
    const std::string open = "{F1}2" + c.name + "{ENTER}";
    Keys(open);
    ASSERT_EQ(appState.procedure, c.mixed ? 4 : 2);
    BranchTree& tree = c.mixed ? ipWork.mipTree : ipWork.bipTree;
    ASSERT_TRUE(tree.root);
    const LinearModel m = ipWork.workingModel;
    const int restricted = c.mixed ? ipWork.integerCount : m.variableCount;
    EXPECT_FALSE(tree.root->feasible && [&] {
      for (int k = 1; k <= restricted; ++k)
        if (!Whole(tree.root->solution[k])) return false;
      return true;
    }()) << "an exercise whose root is already integer teaches nothing";

    const std::string solve = SolveAsStudent(tree, m, restricted, c.mixed);
    ASSERT_TRUE(ipWork.incumbentExists);

    Best best;
    std::vector<double> x(static_cast<size_t>(m.variableCount), 0.0);
    Search(m, restricted, !c.mixed, x, 0, best);
    ASSERT_TRUE(best.found);
    EXPECT_NEAR(ipWork.incumbentValue, best.value, 1e-6);
#ifdef MERIDAN_HAVE_GLPK
    double glpk = 0;
    ASSERT_TRUE(GlpkIntegerOptimum(m, restricted, !c.mixed, glpk));
    EXPECT_NEAR(ipWork.incumbentValue, glpk, 1e-6);
#endif
    const std::string answer = help_pages::AnswerLine("INTEGER.HLP", c.name);
    ASSERT_NE(answer, "");
    EXPECT_NEAR(help_pages::NumberAfter(answer, "Z = "), best.value, 1e-9) << answer;
    const std::vector<double> given = help_pages::TupleAfter(answer, ") = ");
    ASSERT_EQ(given.size(), static_cast<size_t>(m.variableCount)) << answer;
    for (int j = 1; j <= m.variableCount; ++j) EXPECT_NEAR(ipWork.incumbentSolution[j], given[j - 1], 1e-6) << answer;

    // The real program, from an empty folder, ends on the same screen.
    const std::string inProcess = ScreenText();
    RunResult run = RunMeridan(open + solve);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screen, inProcess);
    EXPECT_EQ(run.Row(1).substr(0, 10), "Incumbent:");
  }
}

// ---- The step pages ----

using help_pages::NumberAfter;
using help_pages::TupleAfter;

// The optimum of the LP relaxation of a node: the model's rows, X >= 0, and
// the bounds lo <= X <= hi its branches add (hi < 0: none), found by trying
// every vertex (every n of the boundary planes). False when infeasible.
bool VertexOptimum(const LinearModel& m, const std::vector<double>& lo, const std::vector<double>& hi, double& z) {
  const int n = m.variableCount;
  std::vector<std::vector<double>> a;  // a . x <= b, b last
  for (int i = 1; i <= m.constraintCount; ++i) {
    std::vector<double> row(static_cast<size_t>(n + 1));
    for (int j = 1; j <= n; ++j) row[static_cast<size_t>(j - 1)] = m.coef[i][j];
    row[static_cast<size_t>(n)] = m.rhs[i];
    if (m.relation[i] != Ge) a.push_back(row);
    if (m.relation[i] != Le) {
      for (double& v : row) v = -v;
      a.push_back(row);
    }
  }
  for (int j = 0; j < n; ++j) {
    std::vector<double> low(static_cast<size_t>(n + 1)), up(static_cast<size_t>(n + 1));
    low[static_cast<size_t>(j)] = -1;
    low[static_cast<size_t>(n)] = -lo[static_cast<size_t>(j)];
    a.push_back(low);
    if (hi[static_cast<size_t>(j)] >= 0) {
      up[static_cast<size_t>(j)] = 1;
      up[static_cast<size_t>(n)] = hi[static_cast<size_t>(j)];
      a.push_back(up);
    }
  }
  bool found = false;
  std::vector<int> pick(static_cast<size_t>(n));
  std::function<void(int, int)> choose = [&](int k, int from) {
    if (k == n) {
      // Solve the n chosen planes as equations (Gaussian elimination).
      std::vector<std::vector<double>> eq;
      for (int i : pick) eq.push_back(a[static_cast<size_t>(i)]);
      for (int c = 0; c < n; ++c) {
        int piv = c;
        for (int r = c + 1; r < n; ++r)
          if (std::fabs(eq[static_cast<size_t>(r)][static_cast<size_t>(c)]) > std::fabs(eq[static_cast<size_t>(piv)][static_cast<size_t>(c)])) piv = r;
        if (std::fabs(eq[static_cast<size_t>(piv)][static_cast<size_t>(c)]) < 1e-12) return;
        std::swap(eq[static_cast<size_t>(c)], eq[static_cast<size_t>(piv)]);
        for (int r = 0; r < n; ++r) {
          if (r == c) continue;
          const double f = eq[static_cast<size_t>(r)][static_cast<size_t>(c)] / eq[static_cast<size_t>(c)][static_cast<size_t>(c)];
          for (int q = 0; q <= n; ++q) eq[static_cast<size_t>(r)][static_cast<size_t>(q)] -= f * eq[static_cast<size_t>(c)][static_cast<size_t>(q)];
        }
      }
      std::vector<double> x(static_cast<size_t>(n));
      for (int j = 0; j < n; ++j) x[static_cast<size_t>(j)] = eq[static_cast<size_t>(j)][static_cast<size_t>(n)] / eq[static_cast<size_t>(j)][static_cast<size_t>(j)];
      for (const auto& row : a) {
        double lhs = 0;
        for (int j = 0; j < n; ++j) lhs += row[static_cast<size_t>(j)] * x[static_cast<size_t>(j)];
        if (lhs > row[static_cast<size_t>(n)] + 1e-9) return;
      }
      const double v = Objective(m, x);
      if (!found || (m.minimize ? v < z : v > z)) z = v;
      found = true;
      return;
    }
    for (int i = from; i < static_cast<int>(a.size()); ++i) {
      pick[static_cast<size_t>(k)] = i;
      choose(k + 1, i + 1);
    }
  };
  choose(0, 0);
  return found;
}

// The exercise's step pages as one run of lines.
std::vector<std::string> StepLines(const std::string& name) {
  std::vector<std::string> lines;
  for (const help_pages::Block& b : help_pages::MethodBlocks("INTEGER.HLP"))
    for (const help_pages::Page& p : b.pages)
      if (p.title == "Steps of " + name || p.title == "Steps of " + name + " (continued)")
        lines.insert(lines.end(), p.lines.begin(), p.lines.end());
  return lines;
}

// Every node on a step page: its branches' bounds give an LP whose optimum,
// found here, is the Z the page gives; the X it gives satisfies the node's
// constraints and has that Z; the bound is Z rounded only for a binary model
// whose objective is whole; each verdict follows from the rules with the
// incumbent of the nodes before it; and the last line names the optimum a
// search over every integer point finds.
TEST_F(IpExercises, TheStepPagesSolveEveryNodeAndGiveTheRightVerdicts) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    ResetShellForTests();
    appState.area = AreaInteger;
    appState.stepCounter = 10;
    Keys("{F1}2" + c.name + "{ENTER}");
    const LinearModel m = ipWork.workingModel;
    const int n = m.variableCount, restricted = c.mixed ? ipWork.integerCount : n;
    bool whole = !c.mixed;
    for (int j = 1; j <= n; ++j) whole = whole && m.objective[j] == std::nearbyint(m.objective[j]);
    const std::vector<std::string> lines = StepLines(c.name);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(!c.mixed && !whole, std::find(lines.begin(), lines.end(),
                                            "A coefficient of Z is not whole, so each node's bound is its Z, not "
                                            "rounded.") != lines.end());
    bool haveIncumbent = false;
    double incumbent = 0;
    std::vector<double> incumbentX;
    int nodes = 0;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
      const std::string& line = lines[k];
      if (line.empty() || line[0] < '1' || line[0] > '9') continue;
      ++nodes;
      const std::string& verdict = lines[k + 1];
      // The branches: "X2 = 1", "X1 <= 2", ... between the number and the colon.
      const size_t colon = line.find(":  ");
      ASSERT_NE(colon, std::string::npos) << line;
      std::vector<double> lo(static_cast<size_t>(n), 0), hi(static_cast<size_t>(n), c.mixed ? -1 : 1);
      std::istringstream path(line.substr(line.find(' '), colon - line.find(' ')));
      for (std::string var, op, value; path >> var >> op >> value;) {
        if (var == "the") break;  // the whole problem
        if (!value.empty() && value.back() == ',') value.pop_back();
        const size_t j = static_cast<size_t>(std::stoi(var.substr(1)) - 1);
        const double v = std::stod(value);
        if (op == "=") lo[j] = hi[j] = v;
        else if (op == "<=") hi[j] = hi[j] < 0 ? v : std::fmin(hi[j], v);
        else lo[j] = std::fmax(lo[j], v);
      }
      double z = 0;
      const bool feasible = VertexOptimum(m, lo, hi, z);
      if (line.find("infeasible", colon) != std::string::npos) {
        EXPECT_FALSE(feasible) << line;
        EXPECT_EQ(verdict, "     infeasible: fathomed");
        continue;
      }
      ASSERT_TRUE(feasible) << line;
      const std::vector<double> x = TupleAfter(line, "X = ");
      ASSERT_EQ(x.size(), static_cast<size_t>(n)) << line;
      const double shownZ = NumberAfter(line, "Z = ");
      EXPECT_NEAR(shownZ, z, 1e-4 * std::fmax(1, std::fabs(z))) << line;
      EXPECT_NEAR(Objective(m, x), z, 2e-3 * std::fmax(1, std::fabs(z))) << line;  // four digits shown
      double bound = z;
      if (whole) {
        bound = m.minimize ? std::ceil(z - 1e-9) : std::floor(z + 1e-9);
        EXPECT_EQ(NumberAfter(line, "bound "), bound) << line;
      } else {
        EXPECT_EQ(line.find("bound"), std::string::npos) << line;
      }
      int fractional = 0;
      for (int j = restricted; j >= 1; --j)
        if (std::fabs(x[static_cast<size_t>(j - 1)] - std::nearbyint(x[static_cast<size_t>(j - 1)])) > 1e-4) fractional = j;
      const bool noBetter = haveIncumbent && (m.minimize ? bound >= incumbent - 1e-9 : bound <= incumbent + 1e-9);
      if (noBetter) {
        EXPECT_NE(verdict.find("no better, fathomed"), std::string::npos) << verdict;
      } else if (fractional == 0) {
        EXPECT_NE(verdict.find(": the incumbent, Z* = "), std::string::npos) << verdict;
        haveIncumbent = true;
        incumbent = z;
        incumbentX = x;
      } else {
        EXPECT_EQ(verdict.find("     X" + std::to_string(fractional) + " = "), 0u) << verdict;
        EXPECT_NE(verdict.find("is fractional: branch"), std::string::npos) << verdict;
      }
    }
    EXPECT_GE(nodes, 3);
    ASSERT_TRUE(haveIncumbent);
    Best best;
    std::vector<double> point(static_cast<size_t>(n), 0.0);
    Search(m, restricted, !c.mixed, point, 0, best);
    EXPECT_NEAR(incumbent, best.value, 1e-6);
    const std::string& last = lines.back();
    EXPECT_NEAR(NumberAfter(last, "Z* = "), best.value, 1e-6) << last;
    const std::vector<double> named = TupleAfter(last, "X = ");
    ASSERT_EQ(named.size(), static_cast<size_t>(n));
    for (size_t j = 0; j < named.size(); ++j) EXPECT_NEAR(named[j], incumbentX[j], 1e-4) << last;
  }
}

}  // namespace
