// The revised big-M simplex solver of the LP relaxations and the chain of
// tableau records it keeps (first = the canonical starting tableau, current =
// the one iterated on). Owns the chain and tableauChainExists (ip_work.h);
// works on workingModel but never keeps a change to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include "ip/linear_model.h"

class ByteWriter;
class ByteReader;

// Bytes of one record in the model file.
constexpr size_t SimplexTableauSize = 4797;
constexpr int MaxSimplexIterations = 30;
// Shown by the callers when a model's standard form would not fit the record.
extern const char* const TableauCapacityMessage;

// Fields in file-layout order; arrays 1-based. The link fields of the file
// layout are not kept here: the chain is a list.
struct SimplexTableau {
  double reserved0 = 0;
  double reserved1[MaxModelRows + 1] = {};  // [1..12]
  double reserved104 = 0;
  uint8_t minimize = 0;
  double costRow[MaxModelColumns + 1] = {};
  double costRowM[MaxModelColumns + 1] = {};
  double objectiveValue = 0;
  double objectiveValueM = 0;
  double body[MaxModelRows + 1][MaxModelColumns + 1] = {};
  double rhs[MaxModelColumns + 1] = {};
  double basis[MaxModelColumns + 1] = {};  // column numbers held as reals
  double basicValues[MaxModelColumns + 1] = {};
  double basicCosts[MaxModelColumns + 1] = {};
  double basicCostsM[MaxModelColumns + 1] = {};
  double basisInverse[MaxModelRows + 1][MaxModelColumns + 1] = {};
  int16_t leavingRow = 0;
  int16_t enteringColumn = 0;
  uint8_t hasLowerBound[MaxModelColumns + 1] = {};
  double lowerBound[MaxModelColumns + 1] = {};
  int16_t rowCount = 0;
  int16_t columnCount = 0;
  uint8_t reserved4763 = 0;
  uint8_t reserved4764 = 0;
  double reserved4765 = 0;
  int16_t reserved4773 = 0;
  uint8_t relation[MaxModelRows + 1] = {};
  uint8_t unbounded = 0;
  uint8_t finished = 0;
};

// The chain. Emptied by ClearTableaus (ResetWork, every StartSimplex);
// rebuilt by Open. Both are null when the chain is empty; after Open the
// current record is the one the file flagged (possibly none).
SimplexTableau* firstTableau();
SimplexTableau* currentTableau();
size_t TableauCount();
SimplexTableau* TableauAt(size_t index);  // 0-based, null past the end

// Columns and rows the standard form of model needs; it fits the record when
// columns <= MaxModelColumns and rows <= MaxModelRows.
int16_t StandardFormColumnCount(const LinearModel& model);
bool LinearModelFitsTableau(const LinearModel& model);

// Solves model (workingModel is kept aside and put back). False, with the
// chain left empty, when the model does not fit the tableau record; the
// caller then shows TableauCapacityMessage instead of a result.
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
// x[1..n] of workingModel's structural variables from tableau's basis.
void ExtractSolution(const SimplexTableau& tableau, double (&x)[MaxModelColumns + 1]);
bool SatisfiesConstraints(const LinearModel& model, const double (&x)[MaxModelColumns + 1]);
void ClearTableaus();

// The 4797-byte record, field by field (links written as zeros, skipped on
// reading). The reader fails the stream when the counts or the basis cannot
// be right, so nothing later indexes past the record.
void WriteSimplexTableauRecord(ByteWriter& out, const SimplexTableau& tableau);
void ReadSimplexTableauRecord(ByteReader& in, SimplexTableau& tableau);
