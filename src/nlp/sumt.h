// SUMT: the model of counts and polynomials, the list of iterations (one per
// value of r), the unconstrained function P(X, r) and its maximisation by a
// gradient search of its own. Owns nlpWork.sumtModel and the SumtIteration list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "nlp/polynomial.h"
#include "shell/steps.h"

class ByteWriter;
class ByteReader;

constexpr size_t SumtModelSize = 7316;
constexpr size_t SumtIterationSize = 304;
constexpr int SumtFunctionSlots = 5;  // slots per polynomial array in the record
constexpr int16_t SumtMaxCount = 3;   // each count, and n, is at most 3

constexpr int SumtOuterSteps = 15;
constexpr double SumtDerivativeStep = 5e-9;
constexpr double SumtIntervalTolerance = 2.5e-7;
constexpr double SumtSlopeTolerance = 1e-7;
constexpr double SumtInfeasibleValue = -1e20;
constexpr double SumtInfeasibleLimit = -1e10;
// Line searches one outer step may make while it shrinks its interval away
// from infeasible points. Halving from 1 reaches the interval tolerance in 22;
// the cap only matters for values that are not numbers at all.
constexpr int SumtMaxLineSearches = 64;
// Halvings of a step that would lower P before the point is left where it is.
constexpr int SumtBacktrackSteps = 60;
// P still rises at a point where a partial derivative of P exceeds this: the
// line searches stop at a slope of SumtSlopeTolerance, the square of about
// this gradient.
constexpr double SumtPointAccuracy = 1e-3;
// A coordinate the screen shows to three decimals (five characters) moves
// visibly when it moves by more than this, times its size above 1.
constexpr double SumtShownAccuracy = 5e-4;
// The message for an r of 0 or below, which the step of r refuses.
inline constexpr const char* SumtWeightNotPositive = "r must be positive: please enter a value above 0.";

// Fields in file-layout order; the polynomial arrays are 1-based (slot 0
// unused) with five slots as stored, of which three are reachable.
// The procedure's steps (procedure 7): the counts, the model's functions,
// the initial trial solution, then r and the maximiser found for each
// iteration. B_i is step 10 + i and L_j step 20 + j, for the model's counts.
enum class SumtStep : int16_t {
  BoundedCount = 1,                // "Number of variables with lower bound constraints:"
  FreeCount = 2,                   // "Number of variables without lower bound constraints:"
  InequalityCount = 3,             // "Number of inequality functional constraints:"
  EqualityCount = 4,               // "Number of equality functional constraints:"
  Objective = 5,                   // f(X)
  FirstConstraintFunction = 11,    // B_1(X)
  FirstLowerBoundFunction = 21,    // L_1(X)
  TrialSolution = 30,              // "Trial Solution:"
  Weight = 31,                     // "r = "
  Result = 32,                     // "P( , r) is maximized at:"
};

struct SumtModel {
  int16_t boundedCount = 1;       // variables with a lower-bound function L_j
  int16_t freeCount = 0;          // variables without one
  int16_t sumtVariableCount = 1;  // n
  int16_t inequalityCount = 1;    // B_i(X) >= 0
  int16_t equalityCount = 0;      // B_k(X) = 0
  int16_t constraintTotal = 1;
  Polynomial constraintFunction[SumtFunctionSlots + 1];  // inequalities first, then equalities
  Polynomial lowerBoundFunction[SumtFunctionSlots + 1];
  Polynomial sumtObjective;
};

struct SumtIteration {
  PointVector startPoint;      // the trial solution this iteration starts from
  double barrierWeight = 1.0;  // r
  PointVector maximizer;       // where this iteration's search ended
};

// The records in the file: five polynomial slots of each array from slot 1;
// an iteration with the links the list's order implies.
inline constexpr SavedField SumtModelLayout[] = {
    {"boundedCount", Int16Bytes},
    {"freeCount", Int16Bytes},
    {"sumtVariableCount", Int16Bytes},
    {"inequalityCount", Int16Bytes},
    {"equalityCount", Int16Bytes},
    {"constraintTotal", Int16Bytes},
    {"constraintFunction", SumtFunctionSlots * PolynomialSize},
    {"lowerBoundFunction", SumtFunctionSlots * PolynomialSize},
    {"sumtObjective", PolynomialSize},
};
inline constexpr SavedField SumtIterationLayout[] = {
    {"startPoint", PointVectorSize}, {"barrierWeight", RealBytes}, {"maximizer", PointVectorSize},
    {"previous", LinkBytes},         {"next", LinkBytes},
};
static_assert(LayoutBytes(SumtModelLayout) == SumtModelSize, "SumtModel's fields in the file changed: the file needs a new size");
static_assert(LayoutBytes(SumtIterationLayout) == SumtIterationSize,
              "SumtIteration's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void SumtFieldsAreLaidOut(SumtModel& m, SumtIteration& i) {
  [[maybe_unused]] auto& [boundedCount, freeCount, sumtVariableCount, inequalityCount, equalityCount, constraintTotal,
                          constraintFunction, lowerBoundFunction, sumtObjective] = m;
  [[maybe_unused]] auto& [startPoint, barrierWeight, maximizer] = i;
}

// The model and the list are the area's work (NlpWork, nlp_work.h).
SumtIteration* SumtFirst();  // null when empty
SumtIteration* SumtLast();

void ClearSumtModel();
void StartSumtIterations();
void AppendSumtIteration();
void DiscardLastSumtIteration();
void ClearSumtIterations();

void WriteSumtModelRecord(ByteWriter& out, const SumtModel& model);
void ReadSumtModelRecord(ByteReader& in, SumtModel& model);
void WriteSumtIterationRecord(ByteWriter& out, const SumtIteration& it);
void ReadSumtIterationRecord(ByteReader& in, SumtIteration& it);

// The counts as the procedure indexes them (clamped to what the record holds).
int16_t SumtN();
int16_t SumtInequalities();
int16_t SumtEqualities();
int16_t SumtBounded();

double SumtValue(const PointVector& x, double r);
double SumtPartial(const PointVector& x, int16_t v, double r);
// Every B_i(x) >= 0 and every L_j(x) >= 0 (false for values that are no numbers).
bool SumtFeasible(const PointVector& x);
// One iteration on sumtLast: appends a record and moves its startPoint to the
// maximiser of P( ; r) found from the previous trial solution. Draws the
// progress display on row 22 as it goes.
void SumtMaximize();
// The largest |dP/dX_j| at x (infinite where a partial is no number).
double SumtGradientSize(const PointVector& x, double r);
// The search that made `it` from the trial solution of `before` (the record
// before it) did not move, though P still rises there (its gradient exceeds
// SumtPointAccuracy): it could not improve P. A step that lowers P is never
// taken, so a point that moved is an improvement.
bool SumtSearchStuck(const SumtIteration& it, const SumtIteration& before);
// The search that made `it` from `before` moved, but not as far as the
// method goes: the same search made again from its point (with the same r)
// moves that point visibly, so it is not yet the maximum of P( , r) within
// the method's own accuracy, however small or large P's slope there is.
bool SumtSearchStoppedShort(const SumtIteration& it, const SumtIteration& before);
// Why x cannot start the method: the first inequality or bound function not
// above 0 there (the barrier terms need every one of them positive); empty
// when x lies strictly inside.
std::string SumtStartReason(const PointVector& x);
