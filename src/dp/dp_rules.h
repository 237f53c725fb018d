// What the coach checks of the backward solution: the value of the next
// stage an entry takes, a stage table calculated whole before it is left,
// and the optimal solutions recorded at the end. Reads dpWork.dpModel's record;
// changes nothing.
#pragma once
#include <string>
#include <vector>

#include "dp/dp_model.h"

// An optimal solution: its states and decisions, stage 1 to N.
struct DpPath {
  std::vector<int> states;
  std::vector<int> decisions;
};

// Every optimal solution the tables give (at most `limit`): from the best
// states of stage 1, each decision of every entry tied with f* (the last
// stage's typed X*), through the next states.
std::vector<DpPath> OptimalPaths(const DpModel& m, size_t limit = 64);

// The entry being calculated (stage, state, decision) after its f*(n+1) is
// typed: empty when it agrees with the next stage's table (or the entry is
// infeasible because its next state is no state of the next stage, or p was
// typed as -99), else the rule it breaks.
std::string EntryRule(const DpModel& m);
// The same for any entry of a stage table: also an entry whose value no
// longer agrees with its p and the next stage's f* (typed again since).
std::string EntryRuleAt(const DpModel& m, int n, int s, int x);
// What field 2 of the entry should hold, for a hint.
std::string EntryHint(const DpModel& m);
// The first entry of the current stage's table that is neither calculated
// nor marked infeasible, or calculated wrong, as a rule ("" when the table is
// complete and right).
std::string TableCompleteRule(const DpModel& m);
// Stage k of solution row `row` as recorded: empty when its decisions 1..k
// begin an optimal solution (and, at the last stage, when the row is not
// one recorded before), else the rule.
std::string SolutionStageRule(const DpModel& m, int k, int row);
// The answer to "another optimal solution?": Y is right while an optimal
// solution is not recorded yet; empty when the answer is right.
std::string AnotherSolutionRule(const DpModel& m, bool yes);
// The decision to record next at stage k of row `row`, for a hint; empty
// when every optimal solution is recorded.
std::string SolutionStageHint(const DpModel& m, int k, int row);
