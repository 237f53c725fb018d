// The coach's checks of the backward solution (dp_rules.h).
#include "dp/dp_rules.h"

#include <algorithm>
#include <cmath>

#include "toolkit/format.h"

namespace {

// A value in a rule or a hint (FormatReal adds no blanks).
std::string Value(double v) { return FormatReal(v, 8); }

std::string N(int v) { return std::to_string(v); }

// The stage number is clamped but s is not, so a next state of -1 or 9 fails here. Callers rely on
// that before they use s as an index.
bool HasState(const DpModel& m, int n, int s) {
  n = StageIndex(n);
  return s >= 0 && s <= MaxStateValue && s >= m.stateFrom[n] && s <= m.stateTo[n];
}

// The decisions of row s of stage n that reach f*: every calculated feasible
// entry tied with it, or the typed X* of the last stage.
std::vector<int> OptimalDecisions(const DpModel& m, int n, int s) {
  std::vector<int> decisions;
  n = StageIndex(n);
  s = ValueIndex(s);
  if (n >= m.stageCount) {
    // The last stage has no entries to compare, so its one typed decision is the whole answer, and
    // only when slot 0 counts it.
    if (m.bestDecisions[n][s][0] >= 1) decisions.push_back(m.bestDecisions[n][s][1]);
    return decisions;
  }
  // While an entry of the row is still open, f* can change, so the row offers no decisions yet.
  // Callers cannot tell this from a complete row without a feasible entry unless they also ask
  // RowComplete.
  if (!RowComplete(m, n, s)) return decisions;
  const int from = ValueIndex(m.decisionFrom[n]);
  const int to = std::min<int>(m.decisionTo[n], MaxStateValue);
  for (int x = from; x <= to; ++x)
    if (m.entryFeasible[n][s][x] && TiedValues(m.entryValue[n][s][x], m.bestValue[n][s])) decisions.push_back(x);
  return decisions;
}

// Walks depth first from state s of stage n. The one path is shared by all levels: each pushes its
// state and decision, and takes them off again before trying the next tied decision. A path is
// copied to out only at the last stage.
void Extend(const DpModel& m, int n, int s, DpPath& path, std::vector<DpPath>& out, size_t limit) {
  if (out.size() >= limit) return;
  for (int x : OptimalDecisions(m, n, s)) {
    path.states.push_back(s);
    path.decisions.push_back(x);
    if (n >= m.stageCount) {
      out.push_back(path);
    } else {
      const int next = NextStateOf(m, n, s, x);
      // A next state outside the next stage's range ends the branch, and the unfinished path is
      // dropped.
      if (HasState(m, n + 1, next)) Extend(m, n + 1, next, path, out, limit);
    }
    path.states.pop_back();
    path.decisions.pop_back();
  }
}

// Solutions count stages from 1 and the path's decisions from 0, hence k - 1. The path must hold a
// decision for every stage.
bool SameRow(const DpModel& m, const DpPath& p, int row) {
  for (int k = 1; k <= m.stageCount; ++k)
    if (m.solutions[k][row] != p.decisions[k - 1]) return false;
  return true;
}

// Rows 1..rows record the solution.
bool Recorded(const DpModel& m, const DpPath& p, int rows) {
  for (int row = 1; row <= rows && row <= MaxStoredSolutions; ++row)
    if (SameRow(m, p, row)) return true;
  return false;
}

}  // namespace

// Two passes over stage 1: the first finds the best f*, the second follows every state tied with
// it. Maximizing with f* of 8, 10 and 10, paths start from the second and third states. The limit
// counts the paths of all starting states together.
std::vector<DpPath> OptimalPaths(const DpModel& m, size_t limit) {
  std::vector<DpPath> paths;
  if (m.stageCount < 1 || m.stageCount > MaxStages) return paths;
  // The first stage's best states: the problem starts from the best of them.
  bool any = false;
  double best = 0;
  for (int s = std::max<int>(0, m.stateFrom[1]); s <= std::min<int>(MaxStateValue, m.stateTo[1]); ++s) {
    if (OptimalDecisions(m, 1, s).empty()) continue;
    const double v = m.bestValue[1][s];
    // The first usable row sets best whatever its value; otherwise the initial 0 would beat f*
    // values of -3 and -5 when maximizing.
    if (!any || (m.minimize ? v < best : v > best)) best = v;
    any = true;
  }
  for (int s = std::max<int>(0, m.stateFrom[1]); s <= std::min<int>(MaxStateValue, m.stateTo[1]) && any; ++s) {
    if (OptimalDecisions(m, 1, s).empty() || !TiedValues(m.bestValue[1][s], best)) continue;
    DpPath path;
    Extend(m, 1, s, path, paths, limit);
  }
  return paths;
}

// The checks run from the next state to the typed f* to the stored value, and the first one broken
// is reported. Each relies on those before it: wanted means something only once the next state
// exists and its row is complete.
std::string EntryRuleAt(const DpModel& m, int n, int s, int x) {
  n = StageIndex(n);
  s = ValueIndex(s);
  x = ValueIndex(x);
  const int next = NextStateOf(m, n, s, x);
  const int sNext = ValueIndex(next);
  const double typed = m.typedBest[StageIndex(n + 1)][sNext];
  const double p = m.contribution[n][x];
  const std::string fName = "f" + N(n + 1) + "*(" + N(next) + ")";
  const std::string entry = "The entry for S" + N(n) + " = " + N(s) + ", X" + N(n) + " = " + N(x);
  // A decision the model does not allow at this state is the student's to
  // mark: p = -99 or "i" is never wrong.
  if (!m.entryFeasible[n][s][x] && (p == InfeasibleMark || typed != InfeasibleMark)) return std::string();
  // An entry marked infeasible gets this far only when the typed f* is -99, which is right if the
  // next state does not exist or has no feasible decision.
  if (!HasState(m, n + 1, next))
    return m.entryFeasible[n][s][x] ? "S" + N(n + 1) + " = " + N(next) + " is not a feasible state of stage " + N(n + 1) +
                                          ": the entry is infeasible (type -99, or mark it with i)."
                                    : std::string();
  if (!RowComplete(m, n + 1, next)) return std::string();
  const double wanted = m.bestValue[n + 1][next];
  if (OptimalDecisions(m, n + 1, next).empty())
    return m.entryFeasible[n][s][x] ? fName + " has no feasible decision in stage " + N(n + 1) +
                                          ": the entry is infeasible (type -99)."
                                    : std::string();
  if (!TiedValues(typed, wanted))
    return fName + " is " + Value(wanted) + " in the stage " + N(n + 1) + " table at the right, not " + Value(typed) + ".";
  // With p = 5 and f* = 12 the entry should hold 17, or 60 in a multiplicative model.
  const double expected = m.multiplicative ? p * wanted : p + wanted;
  // p is kept per decision and the typed f* per next state, so typing either again for one entry
  // can leave another with an outdated value. This comparison finds it.
  if (m.entryFeasible[n][s][x] && !TiedValues(m.entryValue[n][s][x], expected))
    return entry + " holds " + Value(m.entryValue[n][s][x]) + ", not " + Value(p) + (m.multiplicative ? " * " : " + ") +
           Value(wanted) + " = " + Value(expected) + ": calculate it again.";
  return std::string();
}

std::string EntryRule(const DpModel& m) { return EntryRuleAt(m, m.stage, m.state, m.decision); }

std::string EntryHint(const DpModel& m) {
  const int n = StageIndex(m.stage);
  const int next = NextStateOf(m, n, ValueIndex(m.state), ValueIndex(m.decision));
  if (!HasState(m, n + 1, next))
    return "S" + N(n + 1) + " = " + N(next) + " is not a feasible state of stage " + N(n + 1) +
           ": type -99, the entry is infeasible.";
  // No decisions alone could also mean that the row is unfinished, so RowComplete is needed before
  // calling it infeasible.
  if (OptimalDecisions(m, n + 1, next).empty() && RowComplete(m, n + 1, next))
    return "f" + N(n + 1) + "*(" + N(next) + ") has no feasible decision: type -99, the entry is infeasible.";
  return "type " + Value(m.bestValue[n + 1][next]) + ", f" + N(n + 1) + "*(" + N(next) + ") from the stage " +
         N(n + 1) + " table at the right (the next state S" + N(n + 1) + " = " + N(next) + ").";
}

// Goes row by row and stops at the first problem, which serves both as the refusal on TAB and as
// the hint for the next entry. An empty range has nothing to check and passes.
std::string TableCompleteRule(const DpModel& m) {
  const int n = StageIndex(m.stage);
  for (int s = std::max<int>(0, m.stateFrom[n]); s <= std::min<int>(MaxStateValue, m.stateTo[n]); ++s)
    for (int x = std::max<int>(0, m.decisionFrom[n]); x <= std::min<int>(MaxStateValue, m.decisionTo[n]); ++x) {
      if (!m.entryCalculated[n][s][x])
        return "The entry for S" + N(n) + " = " + N(s) + ", X" + N(n) + " = " + N(x) +
               " is not calculated yet: calculate it (ENTER) or mark it infeasible (i).";
      const std::string wrong = EntryRuleAt(m, n, s, x);
      if (!wrong.empty()) return wrong;
    }
  return std::string();
}

// Collects the decisions at stage k of every optimal path that agrees with the row's decisions
// 1..k-1. With paths 2,1,3 and 2,4,0 and a row beginning with 2, stage 2 allows 1 or 4. At k = 1
// every path agrees.
std::string SolutionStageRule(const DpModel& m, int k, int row) {
  k = StageIndex(k);
  const std::vector<DpPath> paths = OptimalPaths(m);
  std::vector<int> allowed;
  int state = -1;
  for (const DpPath& p : paths) {
    bool prefix = true;
    for (int i = 1; i < k && prefix; ++i) prefix = m.solutions[i][row] == p.decisions[i - 1];
    if (!prefix) continue;
    // Paths that part only at a later stage share this decision, so it is listed once.
    if (std::find(allowed.begin(), allowed.end(), p.decisions[k - 1]) == allowed.end()) allowed.push_back(p.decisions[k - 1]);
    state = p.states[k - 1];
  }
  if (allowed.empty()) return std::string();  // nothing optimal to record: nothing to judge
  if (std::find(allowed.begin(), allowed.end(), m.solutions[k][row]) == allowed.end()) {
    std::string list;
    for (int x : allowed) list += (list.empty() ? "" : ", ") + N(x);
    return "X" + N(k) + "* must be an optimal decision at S" + N(k) + " = " + N(state) + " (from the stage " + N(k) +
           " table): " + list + ".";
  }
  // Two different solutions may share all but their last decision, so a repeat can be judged only
  // when the row is full. SameRow reads no states, so they stay empty here.
  if (k >= m.stageCount) {
    DpPath p;
    for (int i = 1; i <= m.stageCount; ++i) p.decisions.push_back(m.solutions[i][row]);
    for (int earlier = 1; earlier < row; ++earlier)
      if (SameRow(m, p, earlier)) return "This optimal solution is recorded already, as solution " + N(earlier) + ".";
  }
  return std::string();
}

std::string AnotherSolutionRule(const DpModel& m, bool yes) {
  const std::vector<DpPath> paths = OptimalPaths(m);
  bool missing = false;
  // Rows up to solutionCount are compared. Without any optimal path nothing is missing, and N is
  // the right answer.
  for (const DpPath& p : paths) missing = missing || !Recorded(m, p, m.solutionCount);
  if (yes && !missing) return "Every optimal solution is recorded: answer N.";
  if (!yes && missing) return "An optimal solution is not recorded yet: answer Y.";
  return std::string();
}

std::string SolutionStageHint(const DpModel& m, int k, int row) {
  k = StageIndex(k);
  for (const DpPath& p : OptimalPaths(m)) {
    bool prefix = true;
    for (int i = 1; i < k && prefix; ++i) prefix = m.solutions[i][row] == p.decisions[i - 1];
    // Only the rows before this one count as recorded, since this row is still being typed. If row
    // 1 holds 2,1,3 and the other path is 2,4,0, stage 2 of row 2 suggests 4.
    if (!prefix || Recorded(m, p, row - 1)) continue;
    return "type " + N(p.decisions[k - 1]) + ": X" + N(k) + "* = " + N(p.decisions[k - 1]) +
           " is an optimal decision at S" + N(k) + " = " + N(p.states[k - 1]) + " on an optimal solution not recorded yet.";
  }
  return std::string();
}
