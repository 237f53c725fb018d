// The SUMT model record, the SumtIteration list and their model-file blocks.
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "toolkit/bytes.h"
#include "toolkit/format.h"
#include "toolkit/list_block.h"

// Holds the state of a SUMT run in nlpWork, one model and a list of iteration records, and carries
// both to and from the model file. The last record in the list is the current one: a new iteration
// copies its start from there, and saving flags it so that loading can cut the list back to it.
// The search reads the model's sizes through clamping accessors, so its loops stay within the
// function tables whatever the stored counts hold. Each writer and its reader must go through the
// fields in the same order.
SumtIteration* SumtFirst() { return nlpWork.sumtIterations.empty() ? nullptr : &nlpWork.sumtIterations.front(); }
SumtIteration* SumtLast() { return nlpWork.sumtIterations.empty() ? nullptr : &nlpWork.sumtIterations.back(); }

// Leaves the smallest usable model, one bounded variable and one inequality, with the two sums
// agreeing (1 + 0 = 1). Function slots count from 1.
void ClearSumtModel() {
  nlpWork.sumtModel.boundedCount = 1;
  nlpWork.sumtModel.freeCount = 0;
  nlpWork.sumtModel.sumtVariableCount = 1;
  nlpWork.sumtModel.inequalityCount = 1;
  nlpWork.sumtModel.equalityCount = 0;
  nlpWork.sumtModel.constraintTotal = 1;
  ClearPolynomial(nlpWork.sumtModel.sumtObjective);
  for (int i = 1; i <= SumtFunctionSlots; ++i) {
    ClearPolynomial(nlpWork.sumtModel.constraintFunction[i]);
    ClearPolynomial(nlpWork.sumtModel.lowerBoundFunction[i]);
  }
}

void StartSumtIterations() {
  nlpWork.sumtIterations.clear();
  nlpWork.sumtIterations.emplace_back();  // r = 1.0, both points 0
  nlpWork.sumtListExists = 1;
}

// The new record starts where the last one stands, with its r.
void AppendSumtIteration() {
  // The maximizer is not carried over; it keeps its initial value until SumtMaximize fills it.
  SumtIteration next;
  if (SumtIteration* last = SumtLast()) {
    next.startPoint = last->startPoint;
    next.barrierWeight = last->barrierWeight;
  }
  nlpWork.sumtIterations.push_back(next);
}

// A lone record stays, so discarding never empties a started list.
void DiscardLastSumtIteration() {
  if (nlpWork.sumtIterations.size() > 1) nlpWork.sumtIterations.pop_back();
}

void ClearSumtIterations() {
  nlpWork.sumtIterations.clear();
  nlpWork.sumtListExists = 0;
}

// The floor of 1 matters after a load: a file with no bounded and no free variables stores n as 0,
// yet this still gives 1.
int16_t SumtN() { return ClampInt(nlpWork.sumtModel.sumtVariableCount, 1, SumtMaxCount); }
int16_t SumtInequalities() { return ClampInt(nlpWork.sumtModel.inequalityCount, 0, SumtMaxCount); }
int16_t SumtEqualities() {
  // Equalities follow the inequalities in constraintFunction, so with 3 inequalities the first
  // equality sits in slot 4. Capping by what the inequalities leave keeps that index at
  // SumtMaxCount or below.
  return ClampInt(nlpWork.sumtModel.equalityCount, 0, static_cast<int16_t>(SumtMaxCount - SumtInequalities()));
}
int16_t SumtBounded() { return ClampInt(nlpWork.sumtModel.boundedCount, 0, SumtMaxCount); }

// ---- Model-file records ----

void WriteSumtModelRecord(ByteWriter& out, const SumtModel& model) {
  out.Int16(model.boundedCount);
  out.Int16(model.freeCount);
  out.Int16(model.sumtVariableCount);
  out.Int16(model.inequalityCount);
  out.Int16(model.equalityCount);
  out.Int16(model.constraintTotal);
  // Every slot is written, used or not, so the number of polynomials in the record does not depend
  // on the counts.
  for (int i = 1; i <= SumtFunctionSlots; ++i) WritePolynomialRecord(out, model.constraintFunction[i]);
  for (int i = 1; i <= SumtFunctionSlots; ++i) WritePolynomialRecord(out, model.lowerBoundFunction[i]);
  WritePolynomialRecord(out, model.sumtObjective);
}

// Counts a file could hold out of range are brought back into the ranges the
// entry keeps, and the two sums are recomputed, so the model stays consistent.
void ReadSumtModelRecord(ByteReader& in, SumtModel& model) {
  int16_t bounded = in.Int16();
  int16_t free = in.Int16();
  // The stored value must still be read, or each later field would be taken from the wrong place.
  in.Int16();  // n, recomputed below
  int16_t inequalities = in.Int16();
  int16_t equalities = in.Int16();
  in.Int16();  // the constraint total, recomputed below
  model.boundedCount = ClampInt(bounded, 0, SumtMaxCount);
  // Uses the bounded count already clamped, so the two together cannot exceed SumtMaxCount.
  model.freeCount = ClampInt(free, 0, static_cast<int16_t>(SumtMaxCount - model.boundedCount));
  model.sumtVariableCount = static_cast<int16_t>(model.boundedCount + model.freeCount);
  model.inequalityCount = ClampInt(inequalities, 0, SumtMaxCount);
  model.equalityCount = ClampInt(equalities, 0, static_cast<int16_t>(SumtMaxCount - model.inequalityCount));
  model.constraintTotal = static_cast<int16_t>(model.inequalityCount + model.equalityCount);
  for (int i = 1; i <= SumtFunctionSlots; ++i) ReadPolynomialRecord(in, model.constraintFunction[i]);
  for (int i = 1; i <= SumtFunctionSlots; ++i) ReadPolynomialRecord(in, model.lowerBoundFunction[i]);
  ReadPolynomialRecord(in, model.sumtObjective);
}

void WriteSumtIterationRecord(ByteWriter& out, const SumtIteration& it) {
  WritePointVector(out, it.startPoint);
  out.Real(it.barrierWeight);
  WritePointVector(out, it.maximizer);
  out.Pointer();  // previous
  out.Pointer();  // next
}

void ReadSumtIterationRecord(ByteReader& in, SumtIteration& it) {
  ReadPointVector(in, it.startPoint);
  it.barrierWeight = in.Real();
  ReadPointVector(in, it.maximizer);
  // The stored links are skipped; the order of the records alone rebuilds the list.
  in.Pointer();
  in.Pointer();
}

void WriteSumtIterationBlock(ByteWriter& out) {
  // An empty list gives -1, the same value the reader takes for no current record.
  long current = static_cast<long>(nlpWork.sumtIterations.size()) - 1;
  // Advances once per callback, so it relies on the records being asked for in order.
  auto it = nlpWork.sumtIterations.begin();
  WriteListBlock(out, nlpWork.sumtIterations.size(), current, [&](ByteWriter& w, size_t) {
    WriteSumtIterationRecord(w, *it);
    ++it;
  });
}

// sumtLast is the current record: records after the flagged one are dropped,
// and a file that flags none keeps no iteration.
void ReadSumtIterationBlock(ByteReader& in) {
  nlpWork.sumtIterations.clear();
  long current = -1;
  ReadListBlock(in, current, [](ByteReader& r) {
    SumtIteration it;
    ReadSumtIterationRecord(r, it);
    // A record cut off by the end of the input is not kept.
    if (!r.failed()) nlpWork.sumtIterations.push_back(it);
  });
  if (in.failed() || current < 0) {
    nlpWork.sumtIterations.clear();
    return;
  }
  // The flagged position counts from 0: with five records read and current = 2, the first three
  // remain.
  nlpWork.sumtIterations.resize(static_cast<size_t>(current) + 1);
}

void WriteSumtModelBlock(ByteWriter& out) { WriteSumtModelRecord(out, nlpWork.sumtModel); }
void ReadSumtModelBlock(ByteReader& in) { ReadSumtModelRecord(in, nlpWork.sumtModel); }
