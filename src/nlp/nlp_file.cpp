// The nonlinear area's share of ResetWork and the area-6 tail of the model
// file, in file order. The Frank-Wolfe and SUMT blocks are written and read by
// their own units (nlp_constrained_blocks.h).
#include "nlp/nlp_file.h"

#include "files/print.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"
#include "shell/procedures.h"
#include "toolkit/bytes.h"
#include "toolkit/list_block.h"

// A file may hold no more records in one list than this; a longer list is a
// damaged or hostile file.
constexpr size_t MaxStoredSearchRecords = 10000;

void FreeConstrainedIterationLists() {
  ClearFwIterations();
  // WriteNlpTail stores this byte separately from the iterations, so it goes to 0 with the list; a
  // stale value would otherwise reach the file.
  nlpWork.fwListExists = 0;
  ClearSumtIterations();
}

// Every piece of the area's work goes back to its start-up value, so that a
// File / New leaves nothing of an earlier model to be saved or solved.
void ResetNlpWork() {
  ClearPolynomial(nlpWork.nlpObjective);
  // Goes through the whole array, while the file holds only elements 1 to MaxVariables.
  for (Polynomial& p : nlpWork.partialDerivative) ClearPolynomial(p);
  ClearPolynomial(nlpWork.searchFunction);
  ClearPolynomial(nlpWork.searchDerivative);
  nlpWork.searchUpper = 0.0;
  nlpWork.searchLower = 0.0;
  nlpWork.searchMinimize = false;
  nlpWork.searchTolerance = 0.1;
  nlpWork.gradientTolerance = 0.1;
  nlpWork.redrawFromTerm = 10;
  nlpWork.redrawToTerm = 0;
  ClearSearchSteps();
  ClearGradientIterations();
  ResetConstrainedNlpWork();
  nlpWork.fwListExists = 0;
  // Assigning a fresh SumtModel puts every member back to its initial value, so a member added
  // later is covered without a change here.
  nlpWork.sumtModel = SumtModel{};
  printModelKind = 0;
  ResetQpWork();
}

// ---- Writing ----

bool WriteNlpTail(ByteWriter& out) {
  // The tail has no field names, so ReadNlpTail must take the same items in the same order and
  // widths. The two constrained lists store their mark as a raw byte, the two searches as a flag.
  out.Byte(nlpWork.fwListExists);
  out.Flag(nlpWork.searchStepsExist);
  out.Flag(nlpWork.gradListExists);
  out.Byte(nlpWork.sumtListExists);
  WritePolynomialRecord(out, nlpWork.nlpObjective);
  // All MaxVariables derivatives are written whatever the model uses, so the reader needs no
  // count.
  for (int j = 1; j <= MaxVariables; ++j) WritePolynomialRecord(out, nlpWork.partialDerivative[j]);
  out.Flag(nlpWork.nlpModelEntered);
  WriteFwIterationBlock(out);
  WritePolynomialRecord(out, nlpWork.searchFunction);
  WritePolynomialRecord(out, nlpWork.searchDerivative);
  // The second number is the index of the current record, the last one: 3 steps give 2, an empty
  // list gives -1. The size is cast before the subtraction because an unsigned 0 - 1 would wrap
  // around.
  WriteListBlock(out, nlpWork.searchSteps.size(), static_cast<long>(nlpWork.searchSteps.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteSearchStepRecord(w, nlpWork.searchSteps[i]); });
  WriteListBlock(out, nlpWork.gradList.size(), static_cast<long>(nlpWork.gradList.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteGradientIterationRecord(w, nlpWork.gradList[i]); });
  out.Real(nlpWork.searchUpper);
  out.Real(nlpWork.searchLower);
  out.Flag(nlpWork.searchMinimize);
  out.Real(nlpWork.searchTolerance);
  out.Real(nlpWork.gradientTolerance);
  out.Byte(printModelKind);
  WriteSumtIterationBlock(out);
  WriteSumtModelBlock(out);
  return true;
}

// ---- Reading ----

// A list's current record is always its last one.
template <class Record, class ReadFn>
static bool ReadSearchList(ByteReader& in, std::vector<Record>& list, ReadFn readRecord) {
  // Records are appended below, so what an earlier model left must go first.
  list.clear();
  long current = -1;
  bool ok = ReadListBlock(
      in, current,
      [&](ByteReader& r) {
        // The record is added first and filled in place.
        list.emplace_back();
        readRecord(r, list.back());
      },
      MaxStoredSearchRecords);
  if (!ok) return false;
  // The stored index must agree with the count: 3 records need 2, and an empty list needs -1.
  return list.empty() ? current == -1 : current == static_cast<long>(list.size()) - 1;
}

// The search procedures' position must find the records it works on.
static bool SearchPositionConsistent() {
  if (appState.area != AreaNonlinear) return true;
  switch (appState.procedure) {
    case 1: {
      // The bound choice works on an existing search step, so that position needs at least one;
      // the earlier steps may stand with none.
      const OneDimInteractiveStep step = CurrentStep<OneDimInteractiveStep>();
      return step >= OneDimInteractiveStep::MaxMin && step <= OneDimInteractiveStep::BoundChoice &&
             (step != OneDimInteractiveStep::BoundChoice || !nlpWork.searchSteps.empty());
    }
    case 2: {
      const OneDimAutomaticStep step = CurrentStep<OneDimAutomaticStep>();
      return step >= OneDimAutomaticStep::MaxMin && step <= OneDimAutomaticStep::Result &&
             (step != OneDimAutomaticStep::Result || !nlpWork.searchSteps.empty());
    }
    case 3: {
      // Unlike the one-dimensional searches, every gradient step needs a record, even the trial
      // solution.
      const GradientInteractiveStep step = CurrentStep<GradientInteractiveStep>();
      return step >= GradientInteractiveStep::TrialSolution && step <= GradientInteractiveStep::Graph &&
             !nlpWork.gradList.empty();
    }
    case 4: {
      const GradientAutomaticStep step = CurrentStep<GradientAutomaticStep>();
      return step >= GradientAutomaticStep::TrialSolution && step <= GradientAutomaticStep::Result && !nlpWork.gradList.empty();
    }
    default: return true;
  }
}

// Reads straight into nlpWork, so a false return leaves it partly overwritten. The reader's
// failure is tested after groups of fields, not after each one.
bool ReadNlpTail(ByteReader& in) {
  nlpWork.fwListExists = in.Byte();
  // Both flags wait in locals, because their lists come later in the file and decide whether they
  // may stand.
  bool stepsFlag = in.Flag();
  bool gradFlag = in.Flag();
  nlpWork.sumtListExists = in.Byte();
  ReadPolynomialRecord(in, nlpWork.nlpObjective);
  for (int j = 1; j <= MaxVariables; ++j) ReadPolynomialRecord(in, nlpWork.partialDerivative[j]);
  nlpWork.nlpModelEntered = in.Flag();
  if (in.failed()) return false;
  ReadFwIterationBlock(in);
  if (in.failed()) return false;
  ReadPolynomialRecord(in, nlpWork.searchFunction);
  ReadPolynomialRecord(in, nlpWork.searchDerivative);
  if (!ReadSearchList(in, nlpWork.searchSteps, [](ByteReader& r, SearchStep& s) { ReadSearchStepRecord(r, s); }))
    return false;
  if (!ReadSearchList(in, nlpWork.gradList,
                      [](ByteReader& r, GradientIteration& g) { ReadGradientIterationRecord(r, g); }))
    return false;
  // A flag counts only with records behind it: a file with the flag set and 0 steps gives false.
  nlpWork.searchStepsExist = stepsFlag && !nlpWork.searchSteps.empty();
  nlpWork.gradListExists = gradFlag && !nlpWork.gradList.empty();
  nlpWork.searchUpper = in.Real();
  nlpWork.searchLower = in.Real();
  nlpWork.searchMinimize = in.Flag();
  nlpWork.searchTolerance = in.Real();
  nlpWork.gradientTolerance = in.Real();
  printModelKind = in.Byte();
  if (in.failed()) return false;
  ReadSumtIterationBlock(in);
  if (in.failed()) return false;
  ReadSumtModelBlock(in);
  if (in.failed()) return false;
  // Comes last because it looks at the lists just read; the area, procedure and step in appState
  // must already be those of the file.
  return SearchPositionConsistent();
}

// The area adds two bytes at one place of the header; at any other place it writes nothing and
// still reports success. ReadNlpHeaderShare must keep the same place and order.
bool WriteNlpHeaderShare(ByteWriter& out, HeaderShare place) {
  if (place == HeaderShare::AfterReservedBytes) {
    out.Byte(nlpWork.fwProcedureFlagA);
    out.Byte(nlpWork.fwProcedureFlagB);
  }
  return true;
}

bool ReadNlpHeaderShare(ByteReader& in, HeaderShare place) {
  if (place == HeaderShare::AfterReservedBytes) {
    nlpWork.fwProcedureFlagA = in.Byte();
    nlpWork.fwProcedureFlagB = in.Byte();
  }
  return true;
}
