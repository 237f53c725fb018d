/*
 * Resets, stores and loads the dynamic-programming model and does the arithmetic of its backward
 * solution. The model's own stage, state and decision pick the cell being worked on, so they must
 * be set before CalculateEntry or RecomputeBest runs. CalculateEntry stores a typed number, forms
 * the entry from its two parts and has RecomputeBest rebuild the optimum of that state's row.
 * RowComplete, TiedDecisionCount and OptimalDecisionText then read the stored row for display.
 * WriteDpModel and ReadDpModel go through the fields in the same fixed order, so a change to one
 * needs the same change in the other.
 */
#include "dp/dp_model.h"

#include <algorithm>
#include <cmath>

#include "toolkit/bytes.h"

void ResetDpModel(DpModel& model) {
  // The next-state value is the one field that outlives a reset, so it is saved before the whole
  // model is replaced.
  int16_t keptNextState = model.nextStateValue;
  model = DpModel{};
  model.nextStateValue = keptNextState;
  model.stageCount = 3;
  model.stage = 1;
  model.state = 1;
  model.decision = 1;
  for (int n = 1; n <= MaxStages; ++n) {
    // Each range starts as the single value 1, which gives every stage one state and one decision.
    model.stateFrom[n] = 1;
    model.stateTo[n] = 1;
    model.decisionFrom[n] = 1;
    model.decisionTo[n] = 1;
    for (int s = 0; s <= MaxStateValue; ++s) {
      for (int x = 0; x <= MaxStateValue; ++x) model.entryFeasible[n][s][x] = true;
      // Element 0 is the number of tied decisions; the decisions themselves follow from element 1.
      model.bestDecisions[n][s][0] = 1;
    }
  }
  model.solutionCount = 1;
  model.currentSolution = 1;
}

// ---- Byte layout ----
// entryFeasible holds 0 (infeasible), 1 (feasible) or this: feasible, not
// calculated yet.
constexpr uint8_t NotCalculatedByte = 2;

// Arrays are written with the last index varying fastest, stages from 1.

void WriteDpModel(ByteWriter& out, const DpModel& m) {
  // The loops below run to MaxStages and MaxStateValue, not to the ranges in use, so the sequence
  // of fields is the same for every model.
  out.Int16(m.stageCount);
  out.Int16(m.stage);
  out.Int16(m.state);
  out.Int16(m.decision);
  out.Flag(m.transitionByTable);
  out.Int16(m.nextStateValue);
  out.Flag(m.multiplicative);
  out.Flag(m.minimize);
  out.Int16(m.coefA);
  out.Int16(m.coefB);
  for (int n = 1; n <= MaxStages; ++n) out.Int16(m.coefC[n]);
  for (int n = 1; n <= MaxStages; ++n) out.Int16(m.stateFrom[n]);
  for (int n = 1; n <= MaxStages; ++n) out.Int16(m.stateTo[n]);
  for (int n = 1; n <= MaxStages; ++n) out.Int16(m.decisionFrom[n]);
  for (int n = 1; n <= MaxStages; ++n) out.Int16(m.decisionTo[n]);
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x) out.Int16(m.nextState[n][s][x]);
  for (int n = 1; n <= MaxStages; ++n)
    for (int x = 0; x <= MaxStateValue; ++x) out.Real(m.contribution[n][x]);
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x) out.Real(m.entryValue[n][s][x]);
  // Two flags share one byte. Infeasible takes precedence, so such an entry is written as 0
  // whatever its calculated flag says and is read back as calculated.
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x)
        out.Byte(!m.entryFeasible[n][s][x] ? 0 : (m.entryCalculated[n][s][x] ? 1 : NotCalculatedByte));
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s) out.Real(m.bestValue[n][s]);
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s) out.Real(m.typedBest[n][s]);
  // Here k starts at 0 because element 0 carries the count; the solutions below are stored from 1.
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int k = 0; k <= MaxTiedDecisions; ++k) out.Int16(m.bestDecisions[n][s][k]);
  for (int n = 1; n <= MaxStages; ++n)
    for (int k = 1; k <= MaxStoredSolutions; ++k) out.Int16(m.solutions[n][k]);
  out.Int16(m.solutionCount);
  out.Int16(m.currentSolution);
}

namespace {
bool InRange(int v, int low, int high) { return v >= low && v <= high; }
}  // namespace

// Everything is read into a local model and copied out only at the end, so a false result leaves
// the caller's model as it was.
bool ReadDpModel(ByteReader& in, DpModel& model) {
  DpModel m;
  m.stageCount = in.Int16();
  m.stage = in.Int16();
  m.state = in.Int16();
  m.decision = in.Int16();
  m.transitionByTable = in.Flag();
  m.nextStateValue = in.Int16();
  m.multiplicative = in.Flag();
  m.minimize = in.Flag();
  m.coefA = in.Int16();
  m.coefB = in.Int16();
  for (int n = 1; n <= MaxStages; ++n) m.coefC[n] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n) m.stateFrom[n] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n) m.stateTo[n] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n) m.decisionFrom[n] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n) m.decisionTo[n] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x) m.nextState[n][s][x] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n)
    for (int x = 0; x <= MaxStateValue; ++x) m.contribution[n][x] = in.Real();
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x) m.entryValue[n][s][x] = in.Real();
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int x = 0; x <= MaxStateValue; ++x) {
        // 0 gives infeasible and calculated, 1 feasible and calculated, 2 feasible but still to be
        // calculated.
        const uint8_t b = in.Byte();
        m.entryFeasible[n][s][x] = b != 0;
        m.entryCalculated[n][s][x] = b != NotCalculatedByte;
      }
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s) m.bestValue[n][s] = in.Real();
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s) m.typedBest[n][s] = in.Real();
  for (int n = 1; n <= MaxStages; ++n)
    for (int s = 0; s <= MaxStateValue; ++s)
      for (int k = 0; k <= MaxTiedDecisions; ++k) m.bestDecisions[n][s][k] = in.Int16();
  for (int n = 1; n <= MaxStages; ++n)
    for (int k = 1; k <= MaxStoredSolutions; ++k) m.solutions[n][k] = in.Int16();
  m.solutionCount = in.Int16();
  m.currentSolution = in.Int16();
  // One test after all the reads covers the whole sequence; the values are examined only if none
  // of them failed.
  if (in.failed()) return false;

  // The program itself only ever stores these values (a never-started model is
  // all zeros); anything else is a damaged or foreign file.
  bool ok = (m.stageCount == 0 || InRange(m.stageCount, 2, MaxStages)) && InRange(m.stage, 0, MaxStages) &&
            InRange(m.state, 0, MaxStateValue) && InRange(m.decision, 0, MaxStateValue) &&
            InRange(m.solutionCount, 0, MaxStoredSolutions) && InRange(m.currentSolution, 0, MaxStoredSolutions);
  for (int n = 1; n <= MaxStages && ok; ++n) {
    // Each bound is checked by itself. A "from" above its "to" is accepted, since it stands for an
    // empty range.
    ok = InRange(m.stateFrom[n], 0, MaxStateValue) && InRange(m.stateTo[n], 0, MaxStateValue) &&
         InRange(m.decisionFrom[n], 0, MaxStateValue) && InRange(m.decisionTo[n], 0, MaxStateValue);
    for (int s = 0; s <= MaxStateValue && ok; ++s) {
      // A next state may also be -1, so code that uses it as an index has to pass it through
      // ValueIndex first.
      for (int x = 0; x <= MaxStateValue && ok; ++x) ok = InRange(m.nextState[n][s][x], -1, MaxStateValue);
      // The count is later used as a loop limit over this same array, so it must not exceed
      // MaxTiedDecisions.
      ok = ok && InRange(m.bestDecisions[n][s][0], 0, MaxTiedDecisions);
      for (int k = 1; k <= MaxTiedDecisions && ok; ++k) ok = InRange(m.bestDecisions[n][s][k], 0, MaxStateValue);
    }
    for (int k = 1; k <= MaxStoredSolutions && ok; ++k) ok = InRange(m.solutions[n][k], 0, MaxStateValue);
  }
  if (!ok) return false;
  model = m;
  return true;
}

// ---- Tableau arithmetic ----

int StateCount(const DpModel& model, int n) {
  n = StageIndex(n);
  // Both ends belong to the range: 2 to 5 gives 4. A reversed range gives zero or a negative
  // number (5 to 3 gives -1), which callers have to allow for.
  return model.stateTo[n] - model.stateFrom[n] + 1;
}

int DecisionCount(const DpModel& model, int n) {
  n = StageIndex(n);
  return model.decisionTo[n] - model.decisionFrom[n] + 1;
}

// The result is not limited to the valid states. With a = 1, b = -1 and c = 0, state 2 and
// decision 5 give -3; callers apply ValueIndex before indexing with it.
int16_t NextStateOf(const DpModel& model, int n, int s, int x) {
  n = StageIndex(n);
  if (model.transitionByTable) return model.nextState[n][ValueIndex(s)][ValueIndex(x)];
  // The sum is formed in 32 bits and wrapped to 16, as 16-bit arithmetic would
  // give it, without any overflow in between.
  int32_t sum = int32_t{model.coefA} * s + int32_t{model.coefB} * x + model.coefC[n];
  // For example, a = 20000 with s = 2 and nothing else added gives 40000, which comes out as
  // -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(sum) & 0xFFFF));
}

// Field 1 is the contribution of the decision; any other number means the typed f* of the state it
// leads to. CalculateEntry uses the same numbering, so this returns the value that would be
// replaced there.
double CalculationValue(const DpModel& m, int field) {
  int n = StageIndex(m.stage);
  int x = ValueIndex(m.decision);
  if (field == 1) return m.contribution[n][x];
  int sNext = ValueIndex(NextStateOf(m, n, ValueIndex(m.state), x));
  return m.typedBest[StageIndex(n + 1)][sNext];
}

void CalculateEntry(DpModel& m, int field, double typedValue) {
  int n = StageIndex(m.stage);
  int next = StageIndex(n + 1);
  int s = ValueIndex(m.state);
  int x = ValueIndex(m.decision);
  m.nextStateValue = NextStateOf(m, n, s, x);
  int sNext = ValueIndex(m.nextStateValue);
  // The contribution is kept per stage and decision and the f* per next state, so neither belongs
  // to one entry alone: a number typed for one state is found again from another that shares it.
  if (field == 1)
    m.contribution[n][x] = typedValue;
  else
    m.typedBest[next][sNext] = typedValue;
  // Only one of the two parts was just typed, so both are fetched again from the model.
  double p = m.contribution[n][x];
  double f = m.typedBest[next][sNext];
  // Either part being the mark makes the entry infeasible. The value below is calculated even
  // then, so readers must test this flag before using it.
  m.entryFeasible[n][s][x] = !(p == InfeasibleMark || f == InfeasibleMark);
  m.entryCalculated[n][s][x] = true;
  m.entryValue[n][s][x] = m.multiplicative ? p * f : p + f;
  // Must come last, because it reads the flags and the value just stored.
  RecomputeBest(m);
}

// The allowance grows with the larger magnitude, so large entries may differ by more than small
// ones and still tie.
bool TiedValues(double a, double b) {
  if (a == b) return true;
  // Entries are sums or products of typed decimals, so two that the table
  // shows alike may differ in their last bits (0.1 + 0.2 against 0.3).
  return std::fabs(a - b) <= TieTolerance * std::max(std::fabs(a), std::fabs(b));
}

// Rebuilds the optimum of the current state's row from scratch. When minimizing 7, 5, 5, 9 for
// decisions 0 to 3, the 7 opens the list, the first 5 replaces it, the second joins and the 9 is
// passed over: best 5, decisions 1 and 2.
void RecomputeBest(DpModel& m) {
  int n = StageIndex(m.stage);
  int s = ValueIndex(m.state);
  // If no entry qualifies, this starting value is what gets stored, with a count of 0.
  double best = m.minimize ? MinimumStart : MaximumStart;
  int count = 0;
  int16_t slot[MaxTiedDecisions + 1] = {};
  int from = ValueIndex(m.decisionFrom[n]);
  int to = m.decisionTo[n] > MaxStateValue ? MaxStateValue : m.decisionTo[n];
  for (int x = from; x <= to; ++x) {
    // Entries still to be calculated are skipped, so the result is provisional until RowComplete
    // holds.
    if (!m.entryFeasible[n][s][x] || !m.entryCalculated[n][s][x]) continue;
    double v = m.entryValue[n][s][x];
    // A tie joins the list while it has room (the first three are kept; the
    // table shows that more exist); a clearly better value starts it afresh.
    if (TiedValues(v, best)) {
      // The tie test comes before the comparison, so a value better only in its last bits joins
      // the list instead of restarting it. The reference value stays that of the first entry in
      // the list.
      if (count < MaxTiedDecisions) slot[++count] = static_cast<int16_t>(x);
    } else if (m.minimize ? v < best : v > best) {
      count = 1;
      slot[1] = static_cast<int16_t>(x);
      best = v;
    }
  }
  m.bestValue[n][s] = best;
  m.bestDecisions[n][s][0] = static_cast<int16_t>(count);
  // Only the elements up to the count are overwritten; later ones may keep old decisions, so
  // readers must stop at the count.
  for (int k = 1; k <= count; ++k) m.bestDecisions[n][s][k] = slot[k];
}

// Counts every tied decision, also those beyond the ones stored. It compares with bestValue, so
// RecomputeBest must have run for this row.
int TiedDecisionCount(const DpModel& m, int n, int s) {
  n = StageIndex(n);
  s = ValueIndex(s);
  // The last stage's decisions are typed, not chosen from a table.
  if (n >= m.stageCount) return m.bestDecisions[n][s][0] < 1 ? 0 : 1;
  int count = 0;
  int from = ValueIndex(m.decisionFrom[n]);
  int to = m.decisionTo[n] > MaxStateValue ? MaxStateValue : m.decisionTo[n];
  for (int x = from; x <= to; ++x)
    if (m.entryFeasible[n][s][x] && m.entryCalculated[n][s][x] && TiedValues(m.entryValue[n][s][x], m.bestValue[n][s]))
      ++count;
  return count;
}

// An infeasible entry counts as done once it is calculated, and an empty decision range is
// complete at once.
bool RowComplete(const DpModel& m, int n, int s) {
  n = StageIndex(n);
  s = ValueIndex(s);
  if (n >= m.stageCount) return true;
  int from = ValueIndex(m.decisionFrom[n]);
  int to = m.decisionTo[n] > MaxStateValue ? MaxStateValue : m.decisionTo[n];
  for (int x = from; x <= to; ++x)
    if (!m.entryCalculated[n][s][x]) return false;
  return true;
}

// Lists the stored decisions separated by commas. Decisions 1, 2, 3 and 6 tied give "1,2,3+", the
// plus standing for those not stored.
std::string OptimalDecisionText(const DpModel& m, int n, int s) {
  n = StageIndex(n);
  s = ValueIndex(s);
  if (!RowComplete(m, n, s)) return std::string();
  int count = m.bestDecisions[n][s][0];
  if (count > MaxTiedDecisions) count = MaxTiedDecisions;
  std::string text;
  for (int k = 1; k <= count; ++k) {
    if (k > 1) text += ",";
    text += std::to_string(m.bestDecisions[n][s][k]);
  }
  // A full list alone does not prove that more exist, so the row is counted again. The last stage
  // never gets a plus, as its count is at most 1.
  if (count == MaxTiedDecisions && TiedDecisionCount(m, n, s) > MaxTiedDecisions) text += "+";
  return text;
}

// Works on the shared model, for the row its current stage and state select.
void RecomputeBest() { RecomputeBest(dpWork.dpModel); }
