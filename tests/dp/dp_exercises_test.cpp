// The dynamic-programming exercises DP1 to DP6: each is opened from an empty
// folder and solved through the keys with the data of its statement, and the
// optimum the screen shows is the one its answer gives, which a brute-force
// search over every plan confirms; the step pages give the best values and
// decisions of a backward recursion computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/help_pages.h"
#include "toolkit/format.h"

namespace {

// NaN marks a decision that a state does not allow. It compares unequal even to itself, so it is
// detected with std::isnan in Possible before any value is added, multiplied or compared.
constexpr double Infeasible = NAN;

struct Exercise {
  std::string name;
  int stages = 3;
  bool multiplicative = false;
  bool minimize = false;
  int stateFrom[4], stateTo[4];  // [1..3]
  int decisionFrom[4], decisionTo[4];
  std::function<int(int n, int s, int x)> next;  // -1: the combination has no next state
  std::function<double(int n, int s, int x)> p;  // NaN where x is not possible
  bool table = false;                            // the next states are typed
};

// A decision past the end of the table becomes infeasible instead of reading outside the vector; x
// must not be negative.
double Row(const std::vector<double>& v, int x) { return x < static_cast<int>(v.size()) ? v[x] : Infeasible; }

std::vector<Exercise> Exercises() {
  std::vector<Exercise> all;
  const std::vector<double> sales[4] = {{}, {0, 6, 9, 11}, {0, 4, 8, 10}, {0, 5, 7, 12}};
  all.push_back({"DP1", 3, false, false, {0, 3, 0, 0}, {0, 3, 3, 3}, {0, 0, 0, 0}, {0, 3, 3, 3},
                 [](int, int s, int x) { return s - x; },
                 [sales](int n, int s, int x) { return x <= s ? Row(sales[n], x) : Infeasible; }});
  all.push_back({"DP2", 3, false, true, {0, 0, 0, 0}, {0, 0, 2, 1}, {0, 0, 0, 0}, {0, 2, 1, 0},
                 [](int, int, int x) { return x; },
                 [](int n, int s, int x) {
                   const double first[] = {4, 3, 6}, second[3][2] = {{5, 7}, {6, 4}, {3, 5}}, last[] = {6, 5};
                   if (n == 1) return first[x];
                   if (n == 2) return second[s][x];
                   return last[s];
                 }});
  const std::vector<double> returns[4] = {{}, {0, 5, 8, 10}, {0, 4, 7, 9}, {0, 4, 6, 11}};
  all.push_back({"DP3", 3, false, false, {0, 5, 0, 0}, {0, 5, 5, 5}, {0, 0, 0, 0}, {0, 3, 3, 3},
                 [](int, int s, int x) { return s - x; },
                 [returns](int n, int s, int x) { return x <= s ? Row(returns[n], x) : Infeasible; }});
  const std::vector<double> failure[4] = {{}, {0.4, 0.2, 0.15}, {0.6, 0.4, 0.2}, {0.8, 0.5, 0.3}};
  all.push_back({"DP4", 3, true, true, {0, 2, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 0}, {0, 2, 2, 2},
                 [](int, int s, int x) { return s - x; },
                 [failure](int n, int s, int x) { return x <= s ? Row(failure[n], x) : Infeasible; }});
  all.push_back({"DP5", 3, false, true, {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}, {0, 4, 4, 4},
                 [](int n, int s, int x) { return s + x - (n == 1 ? 2 : 3); },
                 [](int n, int s, int x) {
                   if (n == 3 && s + x != 2) return Infeasible;  // the last month ends with no stock
                   return x == 0 ? 0.0 : 3.0 + 2.0 * x;
                 }});
  // Machine replacement: keep (0) ages the machine a year, replace (1) gives
  // one of age 1; one of age 3 must be replaced.
  all.push_back({"DP6", 3, false, false, {0, 2, 1, 1}, {0, 2, 3, 3}, {0, 0, 0, 0}, {0, 1, 1, 1},
                 [](int, int s, int x) { return x == 1 ? 1 : (s < 3 ? s + 1 : -1); },
                 [](int, int s, int x) {
                   const double keep[] = {0, 8, 6, 3}, replace[] = {0, 6, 4, 2};
                   return x == 0 ? (s == 3 ? Infeasible : keep[s]) : replace[s];
                 },
                 true});
  return all;
}

// The last stage returns before next is called, since no stage follows whose range could be
// checked.
bool Possible(const Exercise& e, int n, int s, int x) {
  if (std::isnan(e.p(n, s, x))) return false;
  if (n == e.stages) return true;
  int t = e.next(n, s, x);
  return t >= e.stateFrom[n + 1] && t <= e.stateTo[n + 1];
}

// The margin keeps rounding noise from counting as an improvement, so of equal decisions the first
// one tried stays.
bool Better(const Exercise& e, double a, double b) { return e.minimize ? a < b - 1e-12 : a > b + 1e-12; }
bool Tie(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(a)); }

// Every plan from the first state: the optimum and every plan that reaches it.
void AllPlans(const Exercise& e, int n, int s, double acc, std::vector<int>& plan, double& best,
              std::vector<std::vector<int>>& optimal) {
  for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
    if (!Possible(e, n, s, x)) continue;
    double p = e.p(n, s, x);
    // Stage 1 starts from its own value because the caller passes acc as 0, which would turn every
    // product into 0.
    double v = n == 1 ? p : (e.multiplicative ? acc * p : acc + p);
    plan.push_back(x);
    if (n == e.stages) {
      // Ties are tested before improvements, so a plan that differs only by rounding joins the
      // list instead of replacing it. DP5 keeps two plans this way, 3, 4, 0 and 4, 3, 0, both
      // costing 20.
      if (!optimal.empty() && Tie(v, best)) {
        optimal.push_back(plan);
      } else if (optimal.empty() || Better(e, v, best)) {
        best = v;
        optimal = {plan};
      }
    } else {
      AllPlans(e, n + 1, e.next(n, s, x), v, plan, best, optimal);
    }
    plan.pop_back();
  }
}

// Twelve significant digits drop binary rounding noise from products before they are typed.
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// The keys of the whole tableau, stage N back to stage 1, with f* of every
// state from the backward recursion.
std::string SolveKeys(const Exercise& e) {
  const std::string E = "{ENTER}";
  double best[5][8] = {};
  std::string keys;
  for (int n = e.stages; n >= 1; --n) {
    keys += std::to_string(e.stateFrom[n]) + E + std::to_string(e.stateTo[n]) + E;
    if (n < e.stages) keys += std::to_string(e.decisionFrom[n]) + E + std::to_string(e.decisionTo[n]) + E;
    if (n < e.stages && e.table)
      for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s)
        for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x)
          keys += (e.next(n, s, x) < 0 ? std::string("i") : std::to_string(e.next(n, s, x))) + E;
    bool first = true;
    for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s) {
      bool any = false;
      int bestX = 0;
      for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
        const bool possible = Possible(e, n, s, x);
        double v = 0;
        if (possible) {
          const double p = e.p(n, s, x);
          v = n == e.stages ? p : (e.multiplicative ? p * best[n + 1][e.next(n, s, x)] : p + best[n + 1][e.next(n, s, x)]);
          if (!any || Better(e, v, best[n][s])) best[n][s] = v, bestX = x;
          any = true;
        }
        if (n == e.stages) continue;
        if (!first) keys += "{RIGHT}";
        first = false;
        keys += possible ? E + Num(e.p(n, s, x)) + E + Num(best[n + 1][e.next(n, s, x)]) + E : std::string("i");
      }
      EXPECT_TRUE(any) << e.name << " stage " << n << " state " << s;
      if (n == e.stages) keys += Num(best[n][s]) + E + std::to_string(bestX) + E;
    }
    if (n < e.stages) keys += "{TAB}";
  }
  return keys;
}

TEST(DpExercises, EachSolvedThroughTheKeysReachesItsAnswer) {
  for (const Exercise& e : Exercises()) {
    SCOPED_TRACE(e.name);
    double optimum = 0;
    std::vector<int> plan;
    std::vector<std::vector<int>> optimal;
    AllPlans(e, 1, e.stateFrom[1], 0, plan, optimum, optimal);
    ASSERT_FALSE(optimal.empty());
    ASSERT_LE(optimal.size(), 4u);

    // The answer page agrees with the brute force.
    const std::string answer = help_pages::AnswerLine("DYNAMIC.HLP", e.name);
    ASSERT_NE(answer, "");
    const std::string best = "f1*(" + std::to_string(e.stateFrom[1]) + ") = ";
    ASSERT_NE(answer.find(best), std::string::npos) << answer;
    EXPECT_NEAR(help_pages::NumberAfter(answer, best), optimum, 1e-9) << answer;
    std::vector<double> x = help_pages::TupleAfter(answer, " at (X");
    std::vector<int> given(x.begin(), x.end());
    EXPECT_EQ(given, optimal[0]) << answer;
    if (optimal.size() > 1) {
      EXPECT_NE(answer.find(" and at ("), std::string::npos) << answer;
    }

    std::string record;
    for (size_t k = 0; k < optimal.size(); ++k) {
      for (int d : optimal[k]) record += std::to_string(d) + "{ENTER}";
      if (k + 1 < optimal.size()) record += "Y{ENTER}";
    }
    if (optimal.size() < 4) record += "{ENTER}";
    const RunResult r = RunMeridan("{F1}2" + e.name + "{ENTER}" + SolveKeys(e) + record);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Trim(r.Row(16)), "All of the optimal solutions have been entered (if there are more, press ESC).");
    // Stage 1's summary: its one state and f* of it.
    EXPECT_EQ(Trim(r.Row(4).substr(0, 2)), std::to_string(e.stateFrom[1]));
    EXPECT_EQ(r.Row(4).substr(4, 5), FormatRealField(optimum, 5, 0, 0));
    for (size_t k = 0; k < optimal.size(); ++k)
      for (int n = 1; n <= e.stages; ++n)
        EXPECT_EQ(Trim(r.Row(19 + static_cast<int>(k)).substr(8 * n + 7, 2)), std::to_string(optimal[k][n - 1]));
  }
}

// The whitespace-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Every stage's best values and optimal decisions on the exercise's step
// page are those of a backward recursion of our own over its data, and the
// plans it names are every optimal plan a search over all plans finds.
TEST(DpExercises, TheStepPagesGiveEveryStagesBestValuesAndDecisions) {
  const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks("DYNAMIC.HLP");
  for (const Exercise& e : Exercises()) {
    SCOPED_TRACE(e.name);
    const help_pages::Page* page = help_pages::FindPage(blocks, "Steps of " + e.name);
    ASSERT_NE(page, nullptr);
    double best[5][8] = {};
    std::vector<int> optimal[5][8];
    for (int n = e.stages; n >= 1; --n)
      for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s)
        for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
          if (!Possible(e, n, s, x)) continue;
          const double p = e.p(n, s, x);
          const double v = n == e.stages ? p : e.multiplicative ? p * best[n + 1][e.next(n, s, x)]
                                                                 : p + best[n + 1][e.next(n, s, x)];
          if (optimal[n][s].empty() || Better(e, v, best[n][s])) {
            best[n][s] = v;
            optimal[n][s] = {x};
          } else if (Tie(v, best[n][s])) {
            optimal[n][s].push_back(x);
          }
        }
    int checked = 0;
    for (size_t k = 0; k + 2 < page->lines.size(); ++k) {
      const std::vector<std::string> head = Words(page->lines[k]);
      if (head.size() < 4 || head[0] != "Stage") continue;
      const int n = std::stoi(head[1]);
      const std::vector<std::string> values = Words(page->lines[k + 1]), decisions = Words(page->lines[k + 2]);
      ASSERT_EQ(values.size(), head.size() - 2) << page->lines[k + 1];
      ASSERT_EQ(decisions.size(), head.size() - 2) << page->lines[k + 2];
      EXPECT_EQ(values[0], "f" + std::to_string(n) + "*(S" + std::to_string(n) + ")");
      EXPECT_EQ(head.size() - 3, static_cast<size_t>(e.stateTo[n] - e.stateFrom[n] + 1));
      for (size_t i = 3; i < head.size(); ++i) {
        const int state = std::stoi(head[i]);
        EXPECT_EQ(state, e.stateFrom[n] + static_cast<int>(i) - 3);
        EXPECT_NEAR(std::stod(values[i - 2]), best[n][state], 5e-4 * std::fmax(1, std::fabs(best[n][state])))
            << "f" << n << "*(" << state << ")";
        // The decisions as the tableau lists them: up to three, a + for more;
        // at the last stage the one that was typed, an optimal one.
        std::string shown;
        for (size_t d = 0; d < optimal[n][state].size() && d < 3; ++d)
          shown += (d ? "," : "") + std::to_string(optimal[n][state][d]);
        if (optimal[n][state].size() > 3) shown += "+";
        if (n == e.stages) {
          EXPECT_NE(std::find(optimal[n][state].begin(), optimal[n][state].end(), std::stoi(decisions[i - 2])),
                    optimal[n][state].end())
              << "X" << n << "*(" << state << ") = " << decisions[i - 2];
        } else {
          EXPECT_EQ(decisions[i - 2], shown) << "X" << n << "* at S" << n << " = " << state;
        }
        ++checked;
      }
    }
    EXPECT_GT(checked, 3);
    // The plans.
    double optimum = 0;
    std::vector<int> plan;
    std::vector<std::vector<int>> plans;
    AllPlans(e, 1, e.stateFrom[1], 0, plan, optimum, plans);
    std::vector<std::vector<int>> named;
    for (const std::string& line : page->lines)
      if (line.rfind("   (X1, X2, X3) = (", 0) == 0) {
        std::vector<double> x = help_pages::TupleAfter(line, "X3) = ");
        named.emplace_back(x.begin(), x.end());
      }
    std::sort(plans.begin(), plans.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, plans);
    EXPECT_NEAR(best[1][e.stateFrom[1]], optimum, 1e-9);
  }
}

}  // namespace
