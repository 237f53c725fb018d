// Putting the whole work aside and bringing it back (Open of a file that may
// turn out to be damaged). Lists and trees change hands without being copied.
#include "files/work_aside.h"

#include <utility>

#include "files/model_file.h"
#include "files/print.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "toolkit/bytes.h"

void ExchangeWork(WorkAside& aside) {
  using std::swap;
  swap(appState, aside.state);
  swap(currentPlot, aside.plot);
  swap(reservedHeaderByte2, aside.headerByte2);
  swap(reservedHeaderByte3, aside.headerByte3);
  swap(reservedHeaderByte4, aside.headerByte4);
  swap(printModelKind, aside.printKind);

  swap(nlpObjective, aside.objective);
  swap(partialDerivative, aside.derivatives);
  swap(searchFunction, aside.function);
  swap(searchDerivative, aside.derivative);
  swap(searchUpper, aside.upper);
  swap(searchLower, aside.lower);
  swap(searchMinimize, aside.minimize);
  swap(searchTolerance, aside.oneDimTolerance);
  swap(gradientTolerance, aside.gradTolerance);
  swap(searchSteps, aside.steps);
  swap(searchStepsExist, aside.stepsFlag);
  swap(gradList, aside.gradients);
  swap(gradListExists, aside.gradientsFlag);
  swap(fwIterations, aside.fw);
  swap(fwListExists, aside.fwFlag);
  swap(sumtIterations, aside.sumt);
  swap(sumtListExists, aside.sumtFlag);
  swap(sumtModel, aside.sumtRecord);
  swap(nlpModelEntered, aside.nlpIn);
  swap(fwProcedureFlagA, aside.fwFlagA);
  swap(fwProcedureFlagB, aside.fwFlagB);
  swap(redrawFromTerm, aside.termsFrom);
  swap(redrawToTerm, aside.termsTo);
  swap(qpModelReady, aside.qpReady);
  swap(qpModel, aside.qp);
  swap(qpTableaus, aside.qpChain);
  swap(qpFirstShownColumn, aside.qpFirstColumn);
  const auto areas = AllAreas();
  aside.areas.resize(areas.size());
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i]->work->exchange) areas[i]->work->exchange(aside.areas[i]);
  for (const AreaRecord* area : AllAreas()) ExchangeProcedureSaved(area->procedures, aside.procedureBlocks);
}
