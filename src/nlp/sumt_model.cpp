// The SUMT model record, the SumtIteration list and their model-file blocks.
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/sumt.h"
#include "toolkit/bytes.h"
#include "toolkit/format.h"
#include "toolkit/list_block.h"

SumtModel sumtModel;
std::list<SumtIteration> sumtIterations;
uint8_t sumtListExists = 0;

SumtIteration* SumtFirst() { return sumtIterations.empty() ? nullptr : &sumtIterations.front(); }
SumtIteration* SumtLast() { return sumtIterations.empty() ? nullptr : &sumtIterations.back(); }

void ClearSumtModel() {
  sumtModel.boundedCount = 1;
  sumtModel.freeCount = 0;
  sumtModel.sumtVariableCount = 1;
  sumtModel.inequalityCount = 1;
  sumtModel.equalityCount = 0;
  sumtModel.constraintTotal = 1;
  ClearPolynomial(sumtModel.sumtObjective);
  for (int i = 1; i <= SumtFunctionSlots; ++i) {
    ClearPolynomial(sumtModel.constraintFunction[i]);
    ClearPolynomial(sumtModel.lowerBoundFunction[i]);
  }
}

void StartSumtIterations() {
  sumtIterations.clear();
  sumtIterations.emplace_back();  // r = 1.0, both points 0
  sumtListExists = 1;
}

// The new record starts where the last one stands, with its r.
void AppendSumtIteration() {
  SumtIteration next;
  if (SumtIteration* last = SumtLast()) {
    next.startPoint = last->startPoint;
    next.barrierWeight = last->barrierWeight;
  }
  sumtIterations.push_back(next);
}

void DiscardLastSumtIteration() {
  if (sumtIterations.size() > 1) sumtIterations.pop_back();
}

void ClearSumtIterations() {
  sumtIterations.clear();
  sumtListExists = 0;
}

int16_t SumtN() { return ClampInt(sumtModel.sumtVariableCount, 1, SumtMaxCount); }
int16_t SumtInequalities() { return ClampInt(sumtModel.inequalityCount, 0, SumtMaxCount); }
int16_t SumtEqualities() {
  return ClampInt(sumtModel.equalityCount, 0, static_cast<int16_t>(SumtMaxCount - SumtInequalities()));
}
int16_t SumtBounded() { return ClampInt(sumtModel.boundedCount, 0, SumtMaxCount); }

// ---- Model-file records ----

void WriteSumtModelRecord(ByteWriter& out, const SumtModel& model) {
  out.Int16(model.boundedCount);
  out.Int16(model.freeCount);
  out.Int16(model.sumtVariableCount);
  out.Int16(model.inequalityCount);
  out.Int16(model.equalityCount);
  out.Int16(model.constraintTotal);
  for (int i = 1; i <= SumtFunctionSlots; ++i) WritePolynomialRecord(out, model.constraintFunction[i]);
  for (int i = 1; i <= SumtFunctionSlots; ++i) WritePolynomialRecord(out, model.lowerBoundFunction[i]);
  WritePolynomialRecord(out, model.sumtObjective);
}

// Counts a file could hold out of range are brought back into the ranges the
// entry keeps, and the two sums are recomputed, so the model stays consistent.
void ReadSumtModelRecord(ByteReader& in, SumtModel& model) {
  int16_t bounded = in.Int16();
  int16_t free = in.Int16();
  in.Int16();  // n, recomputed below
  int16_t inequalities = in.Int16();
  int16_t equalities = in.Int16();
  in.Int16();  // the constraint total, recomputed below
  model.boundedCount = ClampInt(bounded, 0, SumtMaxCount);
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
  in.Pointer();
  in.Pointer();
}

void WriteSumtIterationBlock(ByteWriter& out) {
  long current = static_cast<long>(sumtIterations.size()) - 1;
  auto it = sumtIterations.begin();
  WriteListBlock(out, sumtIterations.size(), current, [&](ByteWriter& w, size_t) {
    WriteSumtIterationRecord(w, *it);
    ++it;
  });
}

// sumtLast is the current record: records after the flagged one are dropped,
// and a file that flags none keeps no iteration.
void ReadSumtIterationBlock(ByteReader& in) {
  sumtIterations.clear();
  long current = -1;
  ReadListBlock(in, current, [](ByteReader& r) {
    SumtIteration it;
    ReadSumtIterationRecord(r, it);
    if (!r.failed()) sumtIterations.push_back(it);
  });
  if (in.failed() || current < 0) {
    sumtIterations.clear();
    return;
  }
  sumtIterations.resize(static_cast<size_t>(current) + 1);
}

void WriteSumtModelBlock(ByteWriter& out) { WriteSumtModelRecord(out, sumtModel); }
void ReadSumtModelBlock(ByteReader& in) { ReadSumtModelRecord(in, sumtModel); }
