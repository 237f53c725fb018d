// Builds the key scripts a student would type to enter and solve an
// allocation-type dynamic program (next state S - X, decisions 0..S feasible),
// and solves the same model independently: by backward recursion for the
// values the student types, and by brute force over every decision sequence
// for the optimum the program must show.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

struct DpCase {
  int stages = 3;
  bool byTable = false;     // next states typed in a table (infeasible ones as "i")
  bool multiplicative = false;
  bool minimize = false;
  int firstState = 2;       // the single state of stage 1
  int maxState = 2;         // stages 2..N have the states 0..maxState
  int maxDecision = 2;      // every stage has the decisions 0..maxDecision
  double p[6][8] = {};      // p[n][x]
};

inline std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

inline int StateFrom(const DpCase& c, int n) { return n == 1 ? c.firstState : 0; }
inline int StateTo(const DpCase& c, int n) { return n == 1 ? c.firstState : c.maxState; }
inline bool Feasible(const DpCase& c, int n, int s, int x) {
  return x <= s && (n == c.stages || (s - x >= StateFrom(c, n + 1) && s - x <= StateTo(c, n + 1)));
}
inline bool Better(const DpCase& c, double a, double b) { return c.minimize ? a < b : a > b; }
inline double Combine(const DpCase& c, double p, double f) { return c.multiplicative ? p * f : p + f; }
// Equal up to the rounding of the arithmetic (0.1 + 0.2 and 0.3).
inline bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// f*(n)(s) and the optimal decisions (in increasing order) by backward recursion.
struct DpSolution {
  double best[6][8] = {};
  std::vector<int> decisions[6][8];
};

inline DpSolution SolveBackward(const DpCase& c) {
  DpSolution sol;
  for (int n = c.stages; n >= 1; --n) {
    for (int s = StateFrom(c, n); s <= StateTo(c, n); ++s) {
      bool any = false;
      double best = 0;
      for (int x = 0; x <= c.maxDecision; ++x) {
        if (!Feasible(c, n, s, x)) continue;
        double v = n == c.stages ? c.p[n][x] : Combine(c, c.p[n][x], sol.best[n + 1][s - x]);
        if (any && Same(v, best)) {
          sol.decisions[n][s].push_back(x);
        } else if (!any || Better(c, v, best)) {
          best = v;
          sol.decisions[n][s] = {x};
        }
        any = true;
      }
      sol.best[n][s] = best;
    }
  }
  return sol;
}

// Every decision sequence from the first state: the optimum and every
// sequence that reaches it.
inline void BruteForce(const DpCase& c, int n, int s, double acc, std::vector<int>& path, double& best,
                       std::vector<std::vector<int>>& optimal, bool& any) {
  for (int x = 0; x <= c.maxDecision; ++x) {
    if (x > s) continue;
    double v = n == 1 ? c.p[1][x] : Combine(c, acc, c.p[n][x]);
    path.push_back(x);
    if (n == c.stages) {
      if (any && Same(v, best)) {
        optimal.push_back(path);
      } else if (!any || Better(c, v, best)) {
        best = v;
        optimal = {path};
        any = true;
      }
    } else if (s - x >= StateFrom(c, n + 1) && s - x <= StateTo(c, n + 1)) {
      BruteForce(c, n + 1, s - x, v, path, best, optimal, any);
    }
    path.pop_back();
  }
}

inline const char* Enter() { return "{ENTER}"; }

// The model entry, from the Procedure menu to the first field of the tableau.
inline std::string EntryKeys(const DpCase& c, int a = 1, int b = -1) {
  std::string k = "{F3}1{ENTER}" + std::to_string(c.stages) + Enter();
  if (c.byTable) {
    k += "2";
  } else {
    k += "1" + std::to_string(a) + Enter() + std::to_string(b) + Enter();
    for (int n = 1; n < c.stages; ++n) k += std::string("0") + Enter();
  }
  k += c.multiplicative ? "2" : "1";
  k += c.minimize ? "2" : "1";
  return k;
}

// The last stage: its states, then f* and X* of each.
inline std::string LastStageKeys(const DpCase& c, const DpSolution& sol) {
  int N = c.stages;
  std::string k = std::to_string(StateFrom(c, N)) + Enter() + std::to_string(StateTo(c, N)) + Enter();
  for (int s = StateFrom(c, N); s <= StateTo(c, N); ++s)
    k += Num(sol.best[N][s]) + Enter() + std::to_string(sol.decisions[N][s][0]) + Enter();
  return k;
}

// Stage n < N: ranges, the next-state table when there is one, every entry of
// the f table (ENTER, p, f*, or "i"), then TAB.
inline std::string StageKeys(const DpCase& c, const DpSolution& sol, int n) {
  std::string k = std::to_string(StateFrom(c, n)) + Enter() + std::to_string(StateTo(c, n)) + Enter() + "0" +
                  Enter() + std::to_string(c.maxDecision) + Enter();
  if (c.byTable) {
    for (int s = StateFrom(c, n); s <= StateTo(c, n); ++s)
      for (int x = 0; x <= c.maxDecision; ++x)
        k += (Feasible(c, n, s, x) ? std::to_string(s - x) : std::string("i")) + Enter();
  }
  bool first = true;
  for (int s = StateFrom(c, n); s <= StateTo(c, n); ++s) {
    for (int x = 0; x <= c.maxDecision; ++x) {
      if (!first) k += "{RIGHT}";
      first = false;
      if (Feasible(c, n, s, x))
        k += std::string(Enter()) + Num(c.p[n][x]) + Enter() + Num(sol.best[n + 1][s - x]) + Enter();
      else
        k += "i";
    }
  }
  return k + "{TAB}";
}

inline std::string SolveKeys(const DpCase& c, const DpSolution& sol) {
  std::string k = LastStageKeys(c, sol);
  for (int n = c.stages - 1; n >= 1; --n) k += StageKeys(c, sol, n);
  return k;
}

// Records the given solutions, answering Y between them and ENTER (on N) at the end.
inline std::string RecordKeys(const std::vector<std::vector<int>>& solutions) {
  std::string k;
  for (size_t i = 0; i < solutions.size(); ++i) {
    for (int x : solutions[i]) k += std::to_string(x) + Enter();
    if (i + 1 < solutions.size()) k += std::string("Y") + Enter();
  }
  if (solutions.size() < 4) k += Enter();
  return k;
}
