// The revised big-M simplex solver of the LP relaxations and the chain of
// tableau records it keeps (first = the canonical starting tableau, current =
// the one iterated on). Owns the chain and tableauChainExists (ip_work.h);
// works on workingModel but never keeps a change to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include "ip/linear_model.h"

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
// Iterations one solve may take. With the anti-cycling rule below a model of
// 12 rows ends in a few dozen pivots; the limit only guards against rounding
// that no model of these sizes produces. A solve that reaches it is reported
// as not solved (the tableau's finished stays 0).
constexpr int MaxSimplexIterations = 2000;
// The method's tests (a reduced cost negative, a pivot entry positive, a
// right-hand side above zero, two ratios equal) compare with zero exactly;
// every sum or difference they read counts as 0 when it lies within this
// fraction of the magnitudes of its terms (see simplex.cpp). Rounding leaves
// some 1e-16 of them; numbers typed with the digits of the entry fields never
// cancel that far.
constexpr double RoundingTolerance = 1e-11;
// A row holds at a point (SatisfiesConstraints) when it misses by no more than
// this fraction of its size there: the rounding of the solution found, far
// below any miss a model's data can make (x1 + x2 <= 1 with x1 + x2 >= 1.005
// misses by 0.005).
constexpr double FeasibilityTolerance = 1e-9;
// Shown by the callers when a model cannot be solved at all: its subproblem
// would need more rows than the model record holds.
extern const char* const TableauCapacityMessage;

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
};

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

// Solves model (workingModel is kept aside and put back). False, with the
// chain left empty, when the model does not fit the working tableau; the
// caller then shows TableauCapacityMessage instead of a result. When true,
// currentTableau's finished says whether the method reached its end
// (optimal, unbounded or infeasible) within MaxSimplexIterations.
bool SolveLinearModel(const LinearModel& model);
// Builds the chain from workingModel: the canonical start and a copy of it as
// current. False (chain empty) when workingModel does not fit.
bool StartSimplex();
void StartTableau(const LinearModel& model);
void BuildStandardForm();
void OrderBasis();
void CanonicalizeBasis();
void AppendTableau();
// One pricing, ratio test and pivot on currentTableau.
void SimplexIteration();
// StartSimplex, then SimplexIteration until finished or iterationLimit
// iterations; false when StartSimplex refused workingModel.
bool RunSimplex(int iterationLimit);
// x[1..n] of workingModel's structural variables from tableau's basis.
void ExtractSolution(const SimplexTableau& tableau, double (&x)[MaxModelColumns + 1]);
// Every functional row of model holds at x, within FeasibilityTolerance of
// the row's size at x (its right-hand side, its coefficients times the
// largest value of x).
bool SatisfiesConstraints(const LinearModel& model, const double (&x)[MaxModelColumns + 1]);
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
