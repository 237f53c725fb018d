// The deterministic dynamic-programming model and tableau (one global record,
// saved whole in the area-4 tail of the model file), its limits, its reset,
// its byte layout, and the arithmetic of the tableau (next state, entry value,
// best value). Owns dpWork.dpModel; draws nothing.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;

constexpr int MaxStages = 5;
constexpr int MaxStatesPerStage = 7;
constexpr int MaxStateValue = 7;     // state and decision values lie in 0..7
constexpr int MaxTiedDecisions = 3;
constexpr int MaxStoredSolutions = 4;
constexpr int DpModelSize = 4911;

constexpr double InfeasibleMark = -99.0;
constexpr double MaximumStart = -1e15;  // f* of a row without feasible entries when maximizing
constexpr double MinimumStart = 1e15;   // the same when minimizing
// Two entry values within this fraction of their size are equal: far above
// the rounding of one sum or product, far below any difference a student types.
constexpr double TieTolerance = 1e-9;

// Stages are indexed 1..5 (index 0 unused), states and decisions 0..7, tied
// decisions 1..3 with the count in slot 0, solutions 1..4.
struct DpModel {
  int16_t stageCount = 0;
  int16_t stage = 0;
  int16_t state = 0;
  int16_t decision = 0;
  bool transitionByTable = false;
  int16_t nextStateValue = 0;
  bool multiplicative = false;
  bool minimize = false;
  int16_t coefA = 0;
  int16_t coefB = 0;
  int16_t coefC[MaxStages + 1] = {};
  int16_t stateFrom[MaxStages + 1] = {};
  int16_t stateTo[MaxStages + 1] = {};
  int16_t decisionFrom[MaxStages + 1] = {};
  int16_t decisionTo[MaxStages + 1] = {};
  int16_t nextState[MaxStages + 1][MaxStateValue + 1][MaxStateValue + 1] = {};
  double contribution[MaxStages + 1][MaxStateValue + 1] = {};
  double entryValue[MaxStages + 1][MaxStateValue + 1][MaxStateValue + 1] = {};
  bool entryFeasible[MaxStages + 1][MaxStateValue + 1][MaxStateValue + 1] = {};
  double bestValue[MaxStages + 1][MaxStateValue + 1] = {};
  double typedBest[MaxStages + 1][MaxStateValue + 1] = {};
  int16_t bestDecisions[MaxStages + 1][MaxStateValue + 1][MaxTiedDecisions + 1] = {};
  int16_t solutions[MaxStages + 1][MaxStoredSolutions + 1] = {};
  int16_t solutionCount = 0;
  int16_t currentSolution = 0;
  // Entries the student has calculated (ENTER on it) or marked infeasible.
  // Not a field of its own in the file: a feasible entry not yet calculated
  // is written with entryFeasible 2 (an older file's 1 counts as calculated).
  bool entryCalculated[MaxStages + 1][MaxStateValue + 1][MaxStateValue + 1] = {};
};

// The record in the file, field by field: the stage arrays from stage 1,
// state and decision values from 0, the tied decisions with their count in
// slot 0, the solutions from 1.
inline constexpr SavedField DpModelLayout[] = {
    {"stageCount", Int16Bytes},
    {"stage", Int16Bytes},
    {"state", Int16Bytes},
    {"decision", Int16Bytes},
    {"transitionByTable", ByteBytes},
    {"nextStateValue", Int16Bytes},
    {"multiplicative", ByteBytes},
    {"minimize", ByteBytes},
    {"coefA", Int16Bytes},
    {"coefB", Int16Bytes},
    {"coefC", MaxStages * Int16Bytes},
    {"stateFrom", MaxStages * Int16Bytes},
    {"stateTo", MaxStages * Int16Bytes},
    {"decisionFrom", MaxStages * Int16Bytes},
    {"decisionTo", MaxStages * Int16Bytes},
    {"nextState", MaxStages * (MaxStateValue + 1) * (MaxStateValue + 1) * Int16Bytes},
    {"contribution", MaxStages * (MaxStateValue + 1) * RealBytes},
    {"entryValue", MaxStages * (MaxStateValue + 1) * (MaxStateValue + 1) * RealBytes},
    // 0 infeasible, 1 calculated, 2 feasible and not calculated yet: the
    // record's entryCalculated has no field of its own.
    {"entryFeasible", MaxStages * (MaxStateValue + 1) * (MaxStateValue + 1) * ByteBytes},
    {"bestValue", MaxStages * (MaxStateValue + 1) * RealBytes},
    {"typedBest", MaxStages * (MaxStateValue + 1) * RealBytes},
    {"bestDecisions", MaxStages * (MaxStateValue + 1) * (MaxTiedDecisions + 1) * Int16Bytes},
    {"solutions", MaxStages * MaxStoredSolutions * Int16Bytes},
    {"solutionCount", Int16Bytes},
    {"currentSolution", Int16Bytes},
};
static_assert(LayoutBytes(DpModelLayout) == DpModelSize, "DpModel's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void DpModelFieldsAreLaidOut(DpModel& m) {
  [[maybe_unused]] auto& [stageCount, stage, state, decision, transitionByTable, nextStateValue, multiplicative,
                          minimize, coefA, coefB, coefC, stateFrom, stateTo, decisionFrom, decisionTo, nextState,
                          contribution, entryValue, entryFeasible, bestValue, typedBest, bestDecisions, solutions,
                          solutionCount, currentSolution, entryCalculated] = m;
}

// The area's work: what ResetWork resets, the area-4 tail saves and Open
// puts aside and replaces, in one record.
struct DpWork {
  // All zeros at start-up and after ResetWork; put to its start values when
  // the procedure starts (ResetDpModel).
  DpModel dpModel;
  // 1 once the procedure has been started from the Procedure menu; saved
  // after the model's record.
  uint8_t dpStarted = 0;
};
extern DpWork dpWork;

// Every field to its start value; nextStateValue keeps what it held.
void ResetDpModel(DpModel& model);

void WriteDpModel(ByteWriter& out, const DpModel& model);
// Reads the record into model. False (model untouched) when the bytes run out
// or a field lies outside what the program itself ever stores.
bool ReadDpModel(ByteReader& in, DpModel& model);

// ---- Index helpers ----
// Stage, state and decision numbers come from the student and from files;
// every array access goes through these so no value can index past a record.
inline int StageIndex(int n) { return n < 1 ? 1 : (n > MaxStages ? MaxStages : n); }
inline int ValueIndex(int v) { return v < 0 ? 0 : (v > MaxStateValue ? MaxStateValue : v); }

// Rows and decision columns of stage n's table (may be 0 or negative when a
// range's "to" lies below its "from").
int StateCount(const DpModel& model, int n);
// A count of rows or columns as a table lays them out: an empty range keeps
// the one cell its selection stands on; as a printout lists them: none.
inline int AtLeastOne(int count) { return count < 1 ? 1 : count; }
inline int NonNegative(int count) { return count < 0 ? 0 : count; }
int DecisionCount(const DpModel& model, int n);

// ---- Tableau arithmetic ----
// S(n+1) of entry (s, x) of stage n: the table value, or a*s + b*x + c(n) in
// 16-bit arithmetic.
int16_t NextStateOf(const DpModel& model, int n, int s, int x);
// The entry calculation after each key of the entry being calculated: field 1
// is p(n)(x), field 2 the typed f*(n+1)(s'); stores the value, sets
// nextStateValue, feasibility and the entry value, then RecomputeBest.
void CalculateEntry(DpModel& model, int field, double typedValue);
// What field 1 or 2 of the entry being calculated holds now: the value
// CalculateEntry would replace.
double CalculationValue(const DpModel& model, int field);
// Every entry of row s of stage n has been calculated or marked infeasible,
// so f*(n)(s) and its decisions stand; the last stage's are typed, and stand.
bool RowComplete(const DpModel& model, int n, int s);
// Whether two computed entry values count as equal.
bool TiedValues(double a, double b);
// f*(n)(s) and the optimal decisions of stage `stage`, state `state`: the
// decisions of every calculated entry tied with the best, in increasing
// order, the first MaxTiedDecisions of them kept. An entry not calculated yet
// has no value, so it takes no part.
void RecomputeBest(DpModel& model);
void RecomputeBest();
// How many feasible entries of row s of stage n's table reach f*(n)(s), also
// beyond the ones kept, so the screens and the printout can say that more
// exist. The last stage has only its one typed decision.
int TiedDecisionCount(const DpModel& model, int n, int s);
// The kept optimal decisions of row s of stage n as the screens and the
// printout show them: "2,3,5", or "0,1,2+" when more decisions tie; nothing
// while the row is not complete.
std::string OptimalDecisionText(const DpModel& model, int n, int s);
// The widest that text can be.
constexpr int OptimalDecisionWidth = 2 * MaxTiedDecisions;
