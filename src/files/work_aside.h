// The whole work put aside while Open reads a file, so that a damaged file
// leaves the student's work exactly as it was. Owns nothing between two
// commands: the aside record lives only inside OpenModelFile's reading.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "files/procedure_blocks.h"
#include "shell/app_state.h"
#include "toolkit/plot.h"

// Every global that ResetWork resets or Open restores, of every area (the
// areas not in use keep their work across a change of area, so a failed
// Open must keep theirs too). The edit field is kept by Open itself.
struct WorkAside {
  AppState state;
  PlotRecord plot;
  uint8_t headerByte2 = 0, headerByte3 = 0, headerByte4 = 1;
  uint8_t printKind = 0;
  // Nonlinear programming.
  Polynomial objective, derivatives[MaxVariables + 1], function, derivative;
  double upper = 0.0, lower = 0.0;
  bool minimize = false;
  double oneDimTolerance = 0.1, gradTolerance = 0.1;
  std::vector<SearchStep> steps;
  bool stepsFlag = false;
  std::vector<GradientIteration> gradients;
  bool gradientsFlag = false;
  std::list<FwIteration> fw;
  uint8_t fwFlag = 0;
  std::list<SumtIteration> sumt;
  uint8_t sumtFlag = 0;
  SumtModel sumtRecord;
  bool nlpIn = false;
  uint8_t fwFlagA = 0, fwFlagB = 0;
  int16_t termsFrom = 10, termsTo = 0;
  bool qpReady = false;
  QpModel qp;
  std::vector<QpTableau> qpChain;
  int16_t qpFirstColumn = 1;
  // Each area's work as its record keeps it (AreaWork::exchange), in the
  // order of the Area menu.
  std::vector<std::shared_ptr<void>> areas;
  // Each procedure's own saved values, as its block in the file.
  ProceduresAside procedureBlocks;
};

// Exchanges the work with aside: called once to put the work aside (the
// globals then hold aside's contents, which the caller resets), and once more
// to bring it back.
void ExchangeWork(WorkAside& aside);
