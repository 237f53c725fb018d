// The dynamic-programming exercises carried through the tableau: the states
// and decisions of each stage, the last stage's best returns, the next states
// where the model types them, and every entry's return and next value, the
// value of the next state read from the table Meridan keeps (as a student
// reads it off the screen). The pages give, stage by stage, what Meridan
// found: fn*(Sn) and the optimal decisions Xn* of every state, and the plans
// that follow from them.
#include <cmath>
#include <functional>

#include "answers/step_pages.h"
#include "dp/dp_model.h"

namespace {

constexpr double Impossible = NAN;

struct DpExercise {
  std::string name;
  int stateFrom[4], stateTo[4], decisionFrom[4], decisionTo[4];  // stages 1..3
  std::function<int(int n, int s, int x)> next;                   // where the model types it (-1: none)
  std::function<double(int n, int s, int x)> p;                   // NaN where x is not possible
};

double At(const std::vector<double>& row, int x) { return x >= 0 && x < static_cast<int>(row.size()) ? row[x] : Impossible; }

// The data of the exercise pages, stage by stage.
const std::vector<DpExercise>& DpExercises() {
  static const std::vector<DpExercise> all = [] {
    std::vector<DpExercise> e;
    const std::vector<double> sales[4] = {{}, {0, 6, 9, 11}, {0, 4, 8, 10}, {0, 5, 7, 12}};
    e.push_back({"DP1", {0, 3, 0, 0}, {0, 3, 3, 3}, {0, 0, 0, 0}, {0, 3, 3, 3}, nullptr,
                 [sales](int n, int s, int x) { return x <= s ? At(sales[n], x) : Impossible; }});
    e.push_back({"DP2", {0, 0, 0, 0}, {0, 0, 2, 1}, {0, 0, 0, 0}, {0, 2, 1, 0}, nullptr, [](int n, int s, int x) {
                   const std::vector<double> first = {4, 3, 6}, last = {6, 5};
                   const std::vector<double> second[3] = {{5, 7}, {6, 4}, {3, 5}};
                   return n == 1 ? At(first, x) : n == 2 ? At(second[s], x) : At(last, s);
                 }});
    const std::vector<double> returns[4] = {{}, {0, 5, 8, 10}, {0, 4, 7, 9}, {0, 4, 6, 11}};
    e.push_back({"DP3", {0, 5, 0, 0}, {0, 5, 5, 5}, {0, 0, 0, 0}, {0, 3, 3, 3}, nullptr,
                 [returns](int n, int s, int x) { return x <= s ? At(returns[n], x) : Impossible; }});
    const std::vector<double> failure[4] = {{}, {0.4, 0.2, 0.15}, {0.6, 0.4, 0.2}, {0.8, 0.5, 0.3}};
    e.push_back({"DP4", {0, 2, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 0}, {0, 2, 2, 2}, nullptr,
                 [failure](int n, int s, int x) { return x <= s ? At(failure[n], x) : Impossible; }});
    e.push_back({"DP5", {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}, {0, 4, 4, 4}, nullptr, [](int n, int s, int x) {
                   if (n == 3 && s + x != 2) return Impossible;  // the last month ends with no stock
                   return x == 0 ? 0.0 : 3.0 + 2.0 * x;
                 }});
    // A machine of age 1 to 3 kept (0) or replaced by a new one (1); one of
    // age 3 must be replaced.
    e.push_back({"DP6", {0, 2, 1, 1}, {0, 2, 3, 3}, {0, 0, 0, 0}, {0, 1, 1, 1},
                 [](int, int s, int x) { return x == 1 ? 1 : (s < 3 ? s + 1 : -1); },
                 [](int, int s, int x) {
                   const double keep[4] = {0, 8, 6, 3}, replace[4] = {0, 6, 4, 2};
                   if (x == 0 && s == 3) return Impossible;
                   return x == 0 ? keep[s] : replace[s];
                 }});
    return e;
  }();
  return all;
}

const DpExercise* Find(const std::string& name) {
  for (const DpExercise& e : DpExercises())
    if (e.name == name) return &e;
  return nullptr;
}

const char* const E = "{ENTER}";

// Stage n's tableau typed: the ranges, the next states (typed models), then
// every entry, or the last stage's best returns.
bool TypeStage(const DpExercise& e, int n, std::string& error) {
  const DpModel& m = dpWork.dpModel;
  const int last = m.stageCount;
  std::string keys = std::to_string(e.stateFrom[n]) + E + std::to_string(e.stateTo[n]) + E;
  if (n == last) {
    for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s) {
      bool any = false;
      double best = 0;
      int bestX = 0;
      for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
        const double p = e.p(n, s, x);
        if (std::isnan(p)) continue;
        if (!any || (m.minimize ? p < best : p > best)) best = p, bestX = x;
        any = true;
      }
      if (!any) {
        error = e.name + ": a last-stage state has no decision";
        return false;
      }
      keys += Typed(best) + E + std::to_string(bestX) + E;
    }
    return Type(keys, error);
  }
  keys += std::to_string(e.decisionFrom[n]) + E + std::to_string(e.decisionTo[n]) + E;
  if (m.transitionByTable)
    for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s)
      for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
        const int to = e.next(n, s, x);
        keys += (to < 0 ? std::string("i") : std::to_string(to)) + E;
      }
  if (!Type(keys, error)) return false;
  bool first = true;
  for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s)
    for (int x = e.decisionFrom[n]; x <= e.decisionTo[n]; ++x) {
      std::string entry = first ? "" : "{RIGHT}";
      first = false;
      const double p = e.p(n, s, x);
      const int to = NextStateOf(m, n, s, x);
      const bool possible = !std::isnan(p) && to >= e.stateFrom[n + 1] && to <= e.stateTo[n + 1];
      // The next state's best value as the table of stage n+1 shows it.
      entry += possible ? E + Typed(p) + E + Typed(m.bestValue[n + 1][to]) + E : std::string("i");
      if (!Type(entry, error)) return false;
    }
  return Type("{TAB}", error);
}

// Every plan that the optimal decisions give, from the first state forward.
void Plans(const DpModel& m, int n, int s, std::vector<int>& plan, std::vector<std::vector<int>>& out) {
  if (n > m.stageCount) {
    out.push_back(plan);
    return;
  }
  const int count = std::min<int>(m.bestDecisions[n][s][0], MaxTiedDecisions);
  for (int k = 1; k <= count; ++k) {
    const int x = m.bestDecisions[n][s][k];
    plan.push_back(x);
    Plans(m, n + 1, n < m.stageCount ? NextStateOf(m, n, s, x) : 0, plan, out);
    plan.pop_back();
  }
}

std::string Column(const std::string& text) { return text.size() >= 8 ? text + " " : text + std::string(8 - text.size(), ' '); }

std::vector<std::string> StageLines(const DpModel& m, const DpExercise& e, int n) {
  const std::string i = std::to_string(n);
  std::string states = "Stage " + i + "   S" + i + "        ", best = "          f" + i + "*(S" + i + ")   ",
              decisions = "          X" + i + "*       ";
  for (int s = e.stateFrom[n]; s <= e.stateTo[n]; ++s) {
    states += Column(std::to_string(s));
    best += Column(Num(m.bestValue[n][s], 4));
    decisions += Column(OptimalDecisionText(m, n, s));
  }
  auto trim = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
  return {trim(states), trim(best), trim(decisions)};
}

}  // namespace

std::vector<StepPage> DpStepPages(const std::vector<std::string>& names, std::string& error) {
  std::vector<StepPage> pages;
  for (const std::string& name : names) {
    const DpExercise* e = Find(name);
    if (!e) {
      error = "no data for " + name;
      return {};
    }
    if (!OpenExercise(name, error)) return {};
    const DpModel& m = dpWork.dpModel;
    for (int n = m.stageCount; n >= 1; --n)
      if (!TypeStage(*e, n, error)) return {};
    std::vector<std::string> lines = {"What the tableau gives, from the last stage back to the first:"};
    for (int n = m.stageCount; n >= 1; --n)
      for (const std::string& line : StageLines(m, *e, n)) lines.push_back(line);
    std::vector<std::vector<int>> plans;
    std::vector<int> plan;
    Plans(m, 1, e->stateFrom[1], plan, plans);
    lines.push_back("");
    const std::string best = "f1*(" + std::to_string(e->stateFrom[1]) + ") = " + Num(m.bestValue[1][e->stateFrom[1]], 6);
    lines.push_back(best + (plans.size() > 1 ? ", reached by each of these plans:" : ", reached by the plan:"));
    for (const std::vector<int>& p : plans) {
      std::string text = "   (X1, X2, X3) = (";
      for (size_t k = 0; k < p.size(); ++k) text += (k ? ", " : "") + std::to_string(p[k]);
      text += ")";
      // The states the plan passes through, read forward.
      int s = e->stateFrom[1];
      text += ":  S1 = " + std::to_string(s);
      for (int n = 1; n < m.stageCount; ++n) {
        s = NextStateOf(m, n, s, p[static_cast<size_t>(n - 1)]);
        text += ", S" + std::to_string(n + 1) + " = " + std::to_string(s);
      }
      lines.push_back(text);
    }
    AddPages(pages, StepPagePrefix + name, lines);
  }
  return pages;
}
