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
  fwListExists = 0;
  ClearSumtIterations();
}

// Every piece of the area's work goes back to its start-up value, so that a
// File / New leaves nothing of an earlier model to be saved or solved.
void ResetNlpWork() {
  ClearPolynomial(nlpObjective);
  for (Polynomial& p : partialDerivative) ClearPolynomial(p);
  ClearPolynomial(searchFunction);
  ClearPolynomial(searchDerivative);
  searchUpper = 0.0;
  searchLower = 0.0;
  searchMinimize = false;
  searchTolerance = 0.1;
  gradientTolerance = 0.1;
  redrawFromTerm = 10;
  redrawToTerm = 0;
  ClearSearchSteps();
  ClearGradientIterations();
  ResetConstrainedNlpWork();
  fwListExists = 0;
  sumtModel = SumtModel{};
  printModelKind = 0;
  ResetQpWork();
}

// ---- Writing ----

bool WriteNlpTail(ByteWriter& out) {
  out.Byte(fwListExists);
  out.Flag(searchStepsExist);
  out.Flag(gradListExists);
  out.Byte(sumtListExists);
  WritePolynomialRecord(out, nlpObjective);
  for (int j = 1; j <= MaxVariables; ++j) WritePolynomialRecord(out, partialDerivative[j]);
  out.Flag(nlpModelEntered);
  WriteFwIterationBlock(out);
  WritePolynomialRecord(out, searchFunction);
  WritePolynomialRecord(out, searchDerivative);
  WriteListBlock(out, searchSteps.size(), static_cast<long>(searchSteps.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteSearchStepRecord(w, searchSteps[i]); });
  WriteListBlock(out, gradList.size(), static_cast<long>(gradList.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteGradientIterationRecord(w, gradList[i]); });
  out.Real(searchUpper);
  out.Real(searchLower);
  out.Flag(searchMinimize);
  out.Real(searchTolerance);
  out.Real(gradientTolerance);
  out.Byte(printModelKind);
  WriteSumtIterationBlock(out);
  WriteSumtModelBlock(out);
  return true;
}

// ---- Reading ----

// A list's current record is always its last one.
template <class Record, class ReadFn>
static bool ReadSearchList(ByteReader& in, std::vector<Record>& list, ReadFn readRecord) {
  list.clear();
  long current = -1;
  bool ok = ReadListBlock(
      in, current,
      [&](ByteReader& r) {
        list.emplace_back();
        readRecord(r, list.back());
      },
      MaxStoredSearchRecords);
  if (!ok) return false;
  return list.empty() ? current == -1 : current == static_cast<long>(list.size()) - 1;
}

// The search procedures' position must find the records it works on.
static bool SearchPositionConsistent() {
  if (appState.area != AreaNonlinear) return true;
  switch (appState.procedure) {
    case 1: {
      const OneDimInteractiveStep step = CurrentStep<OneDimInteractiveStep>();
      return step >= OneDimInteractiveStep::MaxMin && step <= OneDimInteractiveStep::BoundChoice &&
             (step != OneDimInteractiveStep::BoundChoice || !searchSteps.empty());
    }
    case 2: {
      const OneDimAutomaticStep step = CurrentStep<OneDimAutomaticStep>();
      return step >= OneDimAutomaticStep::MaxMin && step <= OneDimAutomaticStep::Result &&
             (step != OneDimAutomaticStep::Result || !searchSteps.empty());
    }
    case 3: {
      const GradientInteractiveStep step = CurrentStep<GradientInteractiveStep>();
      return step >= GradientInteractiveStep::TrialSolution && step <= GradientInteractiveStep::Graph &&
             !gradList.empty();
    }
    case 4: {
      const GradientAutomaticStep step = CurrentStep<GradientAutomaticStep>();
      return step >= GradientAutomaticStep::TrialSolution && step <= GradientAutomaticStep::Result && !gradList.empty();
    }
    default: return true;
  }
}

bool ReadNlpTail(ByteReader& in) {
  fwListExists = in.Byte();
  bool stepsFlag = in.Flag();
  bool gradFlag = in.Flag();
  sumtListExists = in.Byte();
  ReadPolynomialRecord(in, nlpObjective);
  for (int j = 1; j <= MaxVariables; ++j) ReadPolynomialRecord(in, partialDerivative[j]);
  nlpModelEntered = in.Flag();
  if (in.failed()) return false;
  ReadFwIterationBlock(in);
  if (in.failed()) return false;
  ReadPolynomialRecord(in, searchFunction);
  ReadPolynomialRecord(in, searchDerivative);
  if (!ReadSearchList(in, searchSteps, [](ByteReader& r, SearchStep& s) { ReadSearchStepRecord(r, s); }))
    return false;
  if (!ReadSearchList(in, gradList,
                      [](ByteReader& r, GradientIteration& g) { ReadGradientIterationRecord(r, g); }))
    return false;
  searchStepsExist = stepsFlag && !searchSteps.empty();
  gradListExists = gradFlag && !gradList.empty();
  searchUpper = in.Real();
  searchLower = in.Real();
  searchMinimize = in.Flag();
  searchTolerance = in.Real();
  gradientTolerance = in.Real();
  printModelKind = in.Byte();
  if (in.failed()) return false;
  ReadSumtIterationBlock(in);
  if (in.failed()) return false;
  ReadSumtModelBlock(in);
  if (in.failed()) return false;
  return SearchPositionConsistent();
}

bool WriteNlpHeaderShare(ByteWriter& out, HeaderShare place) {
  if (place == HeaderShare::AfterReservedBytes) {
    out.Byte(fwProcedureFlagA);
    out.Byte(fwProcedureFlagB);
  }
  return true;
}

bool ReadNlpHeaderShare(ByteReader& in, HeaderShare place) {
  if (place == HeaderShare::AfterReservedBytes) {
    fwProcedureFlagA = in.Byte();
    fwProcedureFlagB = in.Byte();
  }
  return true;
}
