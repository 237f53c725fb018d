// The FwIteration list, its model-file block, the questions the printout
// framework asks about it, and the reset of the constrained half of the area.
#include <iterator>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"
#include "toolkit/format.h"
#include "toolkit/list_block.h"

// 1 once StartFrankWolfe has started the list; emptying the list leaves it as
// it was. 0 at start-up and after ResetWork; restored by Open.

FwIteration* FwFirst() { return nlpWork.fwIterations.empty() ? nullptr : &nlpWork.fwIterations.front(); }
FwIteration* FwLast() { return nlpWork.fwIterations.empty() ? nullptr : &nlpWork.fwIterations.back(); }
bool FwInFirstIteration() { return nlpWork.fwIterations.size() == 1; }

void StartFwIterations() {
  nlpWork.fwIterations.clear();
  nlpWork.fwIterations.emplace_back();
  nlpWork.fwListExists = 1;
}

void AppendFwIteration() { nlpWork.fwIterations.emplace_back(); }

void DiscardLastFwIteration() {
  if (!nlpWork.fwIterations.empty()) nlpWork.fwIterations.pop_back();
}

void ClearFwIterations() { nlpWork.fwIterations.clear(); }

int16_t FwVariableCount() { return ClampInt(ipWork.workingModel.variableCount, 1, MaxNlpLinearVariables); }
int16_t FwConstraintCount() { return ClampInt(ipWork.workingModel.constraintCount, 1, MaxModelRows); }

// ---- Model-file record ----

void WriteFwIterationRecord(ByteWriter& out, const FwIteration& it) {
  WritePointVector(out, it.trialSolution);
  WritePointVector(out, it.gradientValue);
  WritePointVector(out, it.lpSolution);
  WritePointVector(out, it.nextSolution);
  WritePointVector(out, it.lineFirst);
  WritePointVector(out, it.lineSecond);
  WritePointVector(out, it.lineThird);
  WritePointVector(out, it.lineConstant);
  WritePointVector(out, it.lineSlope);
  out.Real(it.stepLength);
  out.Pointer();  // previous
  out.Pointer();  // next
}

void ReadFwIterationRecord(ByteReader& in, FwIteration& it) {
  ReadPointVector(in, it.trialSolution);
  ReadPointVector(in, it.gradientValue);
  ReadPointVector(in, it.lpSolution);
  ReadPointVector(in, it.nextSolution);
  ReadPointVector(in, it.lineFirst);
  ReadPointVector(in, it.lineSecond);
  ReadPointVector(in, it.lineThird);
  ReadPointVector(in, it.lineConstant);
  ReadPointVector(in, it.lineSlope);
  it.stepLength = in.Real();
  in.Pointer();
  in.Pointer();
}

void WriteFwIterationBlock(ByteWriter& out) {
  long current = static_cast<long>(nlpWork.fwIterations.size()) - 1;
  auto it = nlpWork.fwIterations.begin();
  WriteListBlock(out, nlpWork.fwIterations.size(), current, [&](ByteWriter& w, size_t) {
    WriteFwIterationRecord(w, *it);
    ++it;
  });
}

// The procedure works on the last record as the current one, so a file whose
// flagged record is not the last keeps the list up to the flagged record, and
// one that flags none keeps no iteration at all.
void ReadFwIterationBlock(ByteReader& in) {
  nlpWork.fwIterations.clear();
  long current = -1;
  ReadListBlock(in, current, [](ByteReader& r) {
    FwIteration it;
    ReadFwIterationRecord(r, it);
    if (!r.failed()) nlpWork.fwIterations.push_back(it);
  });
  if (in.failed() || current < 0) {
    nlpWork.fwIterations.clear();
    return;
  }
  nlpWork.fwIterations.resize(static_cast<size_t>(current) + 1);
}

// ---- Questions of the printout ----

bool FwOnlyFirstIteration() { return nlpWork.fwIterations.size() <= 1; }

// Before the linear program's solution in the first iteration this run has solved no linear program
// (or is retyping the gradient it will solve), so its lpSolution judges
// nothing and the printout shows the work so far.
bool FwFirstLpSolutionFeasible() {
  FwIteration* last = FwLast();
  if (!last) return false;
  if (CurrentStep<FwStep>() < FwStep::LpSolution) return true;
  return SolvedLpVerdict() != LpVerdict::Infeasible;
}

// ---- Reset ----

void ResetConstrainedNlpWork() {
  nlpWork.nlpModelEntered = false;
  nlpWork.fwProcedureFlagA = 0;
  nlpWork.fwProcedureFlagB = 0;
  ClearFwIterations();  // nlpWork.fwListExists stays as it was
  ClearSumtIterations();
}
