// The revised big-M simplex solver of the LP relaxations and the chain of
// tableau records it keeps (first = the canonical starting tableau, current =
// the one iterated on). Owns the chain and ipWork.tableauChainExists (ip_work.h);
// works on ipWork.workingModel but never keeps a change to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>

#include "ip/linear_model.h"
#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;

// Bytes of one record in the model file.
constexpr size_t SimplexTableauSize = 4797;
// Columns of the working tableau: every model the LinearModel record can hold
// (each variable free, each row ">=") fits, so the branch-and-bound
// subproblems of the largest models the procedures promise are solved
// although their standard form is wider than the 18 columns of the record.
// Only a chain whose records fit the record is written to a model file.
constexpr int MaxTableauColumns = 2 * MaxModelColumns + 2 * MaxModelRows;
// Floating-point iterations one solve may take before the exact finishing
// takes over from the basis reached. With the anti-cycling rule below a model
// of 12 rows ends in a few dozen pivots.
constexpr int MaxSimplexIterations = 2000;
// Exact pivots the finishing may take (Bland's rule cannot cycle, and no
// model of these sizes comes near it); only a solve that reached it would be
// reported as not solved (the tableau's finished stays 0).
constexpr int MaxExactPivots = 100000;
// The floating-point method's tests (a reduced cost negative, a pivot entry
// positive, a right-hand side above zero, two ratios equal) compare with zero exactly;
// every sum or difference they read counts as 0 when it lies within this
// fraction of the magnitudes of its terms (see simplex.cpp). Rounding leaves
// some 1e-16 of them; numbers typed with the digits of the entry fields never
// cancel that far.
constexpr double RoundingTolerance = 1e-11;
// A row holds at a floating-point point (SatisfiesConstraints) when it misses by no more than
// this fraction of its size there: the rounding of the solution found, far
// below any miss a model's data can make (x1 + x2 <= 1 with x1 + x2 >= 1.005
// misses by 0.005).
constexpr double FeasibilityTolerance = 1e-9;
// Shown by the callers when a model cannot be solved at all: its subproblem
// would need more rows than the model record holds.
extern const char* const TableauCapacityMessage;

// What a linear program is, as the exact finishing proved it. Unknown for a
// record the finishing never saw (read from a file, or a model holding a
// number that is not finite).
enum class LpVerdict : uint8_t { Unknown, Optimal, Infeasible, Unbounded };

// Fields in file-layout order; arrays 1-based. The column arrays reach
// MaxTableauColumns, of which the file record holds the first 18. The link
// fields of the file layout are not kept here: the chain is a list.
struct SimplexTableau {
  double reserved0 = 0;
  double reserved1[MaxModelRows + 1] = {};  // [1..12]
  double reserved104 = 0;
  uint8_t minimize = 0;
  double costRow[MaxTableauColumns + 1] = {};
  double costRowM[MaxTableauColumns + 1] = {};
  double objectiveValue = 0;
  double objectiveValueM = 0;
  double body[MaxModelRows + 1][MaxTableauColumns + 1] = {};
  double rhs[MaxModelColumns + 1] = {};
  double basis[MaxModelColumns + 1] = {};  // column numbers held as reals
  double basicValues[MaxModelColumns + 1] = {};
  double basicCosts[MaxModelColumns + 1] = {};
  double basicCostsM[MaxModelColumns + 1] = {};
  double basisInverse[MaxModelRows + 1][MaxModelColumns + 1] = {};
  int16_t leavingRow = 0;
  int16_t enteringColumn = 0;
  uint8_t hasLowerBound[MaxTableauColumns + 1] = {};
  double lowerBound[MaxTableauColumns + 1] = {};
  int16_t rowCount = 0;
  int16_t columnCount = 0;
  uint8_t reserved4763 = 0;
  uint8_t reserved4764 = 0;
  double reserved4765 = 0;
  int16_t reserved4773 = 0;
  uint8_t relation[MaxModelRows + 1] = {};
  uint8_t unbounded = 0;
  uint8_t finished = 0;
  // Not part of the file record: set by the first degenerate pivot of a
  // solve, after which entering and leaving follow the smallest-index rule,
  // so the method cannot cycle. 0 in every new chain.
  uint8_t smallestIndexRule = 0;
  // Not part of the file record either: the exact finishing's verdict and the
  // values of the model's own variables at the exact solution (each the honest
  // double of its exact value, exact.h), with a bit j set in fractionalMask
  // when x_j is not a whole number.
  LpVerdict verdict = LpVerdict::Unknown;
  double exactSolution[MaxModelColumns + 1] = {};
  uint32_t fractionalMask = 0;
};

// The record in the file: the first 18 columns of the column arrays (a wider
// working tableau is never written), rows 1 to 12; the verdict and the
// anti-cycling mark are not kept.
inline constexpr SavedField SimplexTableauLayout[] = {
    {"reserved0", RealBytes},
    {"reserved1", MaxModelRows * RealBytes},
    {"reserved104", RealBytes},
    {"minimize", ByteBytes},
    {"costRow", MaxModelColumns * RealBytes},
    {"costRowM", MaxModelColumns * RealBytes},
    {"objectiveValue", RealBytes},
    {"objectiveValueM", RealBytes},
    {"body", MaxModelRows * MaxModelColumns * RealBytes},
    {"rhs", MaxModelColumns * RealBytes},
    {"basis", MaxModelColumns * RealBytes},
    {"basicValues", MaxModelColumns * RealBytes},
    {"basicCosts", MaxModelColumns * RealBytes},
    {"basicCostsM", MaxModelColumns * RealBytes},
    {"basisInverse", MaxModelRows * MaxModelColumns * RealBytes},
    {"leavingRow", Int16Bytes},
    {"enteringColumn", Int16Bytes},
    {"hasLowerBound", MaxModelColumns * ByteBytes},
    {"lowerBound", MaxModelColumns * RealBytes},
    {"rowCount", Int16Bytes},
    {"columnCount", Int16Bytes},
    {"reserved4763", ByteBytes},
    {"reserved4764", ByteBytes},
    {"reserved4765", RealBytes},
    {"reserved4773", Int16Bytes},
    {"relation", MaxModelRows * ByteBytes},
    {"unbounded", ByteBytes},
    {"finished", ByteBytes},
    {"next", LinkBytes},
    {"previous", LinkBytes},
};
static_assert(LayoutBytes(SimplexTableauLayout) == SimplexTableauSize,
              "SimplexTableau's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void SimplexTableauFieldsAreLaidOut(SimplexTableau& t) {
  [[maybe_unused]] auto& [reserved0, reserved1, reserved104, minimize, costRow, costRowM, objectiveValue,
                          objectiveValueM, body, rhs, basis, basicValues, basicCosts, basicCostsM, basisInverse,
                          leavingRow, enteringColumn, hasLowerBound, lowerBound, rowCount, columnCount, reserved4763,
                          reserved4764, reserved4765, reserved4773, relation, unbounded, finished, smallestIndexRule,
                          verdict, exactSolution, fractionalMask] = t;
}

// The chain. Emptied by ClearTableaus (ResetWork, every StartSimplex);
// rebuilt by Open. Both are null when the chain is empty; after Open the
// current record is the one the file flagged (possibly none).
SimplexTableau* firstTableau();
SimplexTableau* currentTableau();
size_t TableauCount();
SimplexTableau* TableauAt(size_t index);  // 0-based, null past the end

// Columns the standard form of model needs. It fits the working tableau when
// columns <= MaxTableauColumns and its counts are those of a model record
// (every model record does); its tableaus fit the file record when columns <=
// MaxModelColumns.
int16_t StandardFormColumnCount(const LinearModel& model);
bool LinearModelFitsTableau(const LinearModel& model);

// Solves model (ipWork.workingModel is kept aside and put back). False, with the
// chain left empty, when the model does not fit the working tableau; the
// caller then shows TableauCapacityMessage instead of a result. When true,
// currentTableau's finished says whether the method reached its end
// (optimal, unbounded or infeasible) within MaxSimplexIterations.
bool SolveLinearModel(const LinearModel& model);
// Builds the chain from ipWork.workingModel: the canonical start and a copy of it as
// current. False (chain empty) when ipWork.workingModel does not fit.
bool StartSimplex();
void StartTableau(const LinearModel& model);
void BuildStandardForm();
void OrderBasis();
void CanonicalizeBasis();
void AppendTableau();
// One pricing, ratio test and pivot on currentTableau.
void SimplexIteration();
// StartSimplex, then SimplexIteration until finished or iterationLimit
// iterations, then FinishExactly; false when StartSimplex refused
// ipWork.workingModel.
bool RunSimplex(int iterationLimit);
// The exact finishing of a solve of ipWork.workingModel on currentTableau: from the
// basis the floating-point method ended on, the basic solution, the reduced
// costs and the M part are recomputed in exact arithmetic from the model's
// numbers (each the decimal the student typed). When that basis is not
// exactly optimal, its solution not exactly feasible or its ray not exactly
// unbounded, the exact method goes on with Bland's rule to the verdict. The
// record's values (basis, right-hand sides, reduced costs, objective values,
// flags) are then those of the exact solution, rounded to doubles; a record
// whose basis changed has its other fields recomputed for the new basis.
void FinishExactly();
// The verdict of the current record: the finishing's, or, for a record read
// from a file, the exact finishing of a copy of it against ipWork.workingModel (the
// record itself keeps what the file held). A record that cannot be finished
// exactly is judged in floating point (SatisfiesConstraints).
LpVerdict SolvedLpVerdict();
// Row i of a model (its right-hand side, its coefficients 1..n and the
// lower bounds) has a negative right-hand side once the lower bounds are
// taken out, b_i - sum of L_k a_ik < 0, exactly in the decimals typed
// (in floating point only when a number is not finite). The standard form
// turns such a row round.
bool ShiftedRhsNegative(double rhs, const double* coef, const uint8_t* hasLowerBound, const double* lowerBound,
                        int n);
// x = x' + L takes out a lower bound: every finite bound but 0.
bool IsShiftedBound(double bound);
// Recomputes the record from the head for the basis it holds (basis inverse
// by elimination in floating point, then the tableau as a pivot makes it).
// False when the basis is singular in floating point.
bool RecomputeFromBasis(SimplexTableau& t, const SimplexTableau& head);
// x[1..n] of ipWork.workingModel's structural variables: the exact solution when the
// finishing saw the record, else from tableau's basis.
void ExtractSolution(const SimplexTableau& tableau, double (&x)[MaxModelColumns + 1]);
// Every functional row of model holds at x, within FeasibilityTolerance of
// the row's size at x (its right-hand side, its coefficients times the
// largest value of x).
bool SatisfiesConstraints(const LinearModel& model, const double (&x)[MaxModelColumns + 1]);
// Every functional row of model holds at x exactly, each number taken as
// the decimal it was typed as (a point the student types); a row with a
// number that is not finite is judged by SatisfiesConstraints.
bool SatisfiesConstraintsExactly(const LinearModel& model, const double (&x)[MaxModelColumns + 1]);
void ClearTableaus();

// The whole chain as it stands, records wider than the file record included,
// set aside by a demonstration that solves models of its own and put back
// when it ends.
struct SavedTableauChain {
  std::list<SimplexTableau> records;
  SimplexTableau* current = nullptr;
  uint8_t exists = 0;
};
// Moves the chain out (it is left empty) and back.
SavedTableauChain TakeTableauChain();
void RestoreTableauChain(SavedTableauChain saved);

// The 4797-byte record, field by field (links written as zeros, skipped on
// reading). The reader fails the stream when the counts or the basis cannot
// be right, so nothing later indexes past the record.
void WriteSimplexTableauRecord(ByteWriter& out, const SimplexTableau& tableau);
void ReadSimplexTableauRecord(ByteReader& in, SimplexTableau& tableau);
