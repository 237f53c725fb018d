// The dynamic-programming area's records: one menu line starts the entry of
// the model (procedure 1), whose last step goes on to its solution
// (procedure 2).
#include "dp/dp_draw.h"
#include "dp/dp_work.h"
#include "shell/app_state.h"
#include "shell/procedures.h"

namespace {

// The entry's steps each have their page, numbered as the step.
int16_t DpEntryHelpPage(int16_t step, int16_t) { return step; }

// The tableau's steps each have their page, numbered as the step, except
// that the first two fields of a stage's ranges (its range of states) share
// the first page, the last stage's states.
int16_t DpSolveHelpPage(int16_t step, int16_t subStep) {
  return static_cast<DpSolveStep>(step) == DpSolveStep::Ranges && subStep < 3 ? StepNumber(DpSolveStep::LastStageStates)
                                                                              : step;
}

// A stage's ranges have their two fields of the range of states, then those
// of the decisions.
int16_t DpSolveLastSubStep(int16_t step) { return static_cast<DpSolveStep>(step) == DpSolveStep::Ranges ? 3 : 0; }

// The letters the tableau's steps take, as its key routine reads them.
constexpr char InfeasibleKeys[] = {InfeasibleKey, '\0'};
const char* DpSolveStepKeys() {
  switch (CurrentStep<DpSolveStep>()) {
    case DpSolveStep::NextStateTable:
    case DpSolveStep::ChooseEntry: return InfeasibleKeys;
    case DpSolveStep::AnotherSolution: return AnotherSolutionKeys;
    default: return "";
  }
}

constexpr Procedure dpProcedures[] = {
    {.area = AreaDynamic,
     .number = 1,
     .menuLine = {"1. Interactive Deterministic Dynamic Programming Algorithm", 65},
     .barLabel = {"P:Enter Model", 13},
     .enabled = nullptr,
     .start = StartDpProcedure,
     .onKey = DpEntryOnKey,
     .redraw = DpEntryRedraw,
     .stepKeys = nullptr,
     .pointerForm = DpEntryPointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = nullptr,
     .helpFile = "DYNAMIC.HLP",
     .helpSection = 1,
     .helpPage = DpEntryHelpPage,
     .lastStep = StepNumber(DpEntryStep::Objective),
     .lastSubStep = nullptr,
     .demoLine = {"1. Deterministic Dynamic Programming", 40},
     .demo = RunDpDemo,
     .hint = nullptr},
    {.area = AreaDynamic,
     .number = 2,
     .menuLine = {},
     .barLabel = {"P:Solve Model", 13},
     .enabled = nullptr,
     .start = nullptr,
     .onKey = DpSolveOnKey,
     .redraw = DpSolveRedraw,
     .stepKeys = DpSolveStepKeys,
     .pointerForm = DpSolvePointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = DpTableContains,
     .print = PrintDpWork,
     .helpFile = "DYNAMIC.HLP",
     .helpSection = 2,
     .helpPage = DpSolveHelpPage,
     .lastStep = StepNumber(DpSolveStep::Finished),
     .lastSubStep = DpSolveLastSubStep,
     .demoLine = {},
     .demo = nullptr,
     .hint = DpSolveHint,
     .pointerSelection = DpTableSelection},
};

// The area shares no work with the others, and has none in the header.
constexpr AreaWork dpAreaWork = {
    .reset = ResetDpWork,
    .enter = nullptr,
    .writeHeaderShare = nullptr,
    .readHeaderShare = nullptr,
    .writeTail = WriteDpTail,
    .readTail = ReadDpTail,
    .extended = nullptr,
    .writeExtension = nullptr,
    .readExtension = nullptr,
    .exchange = ExchangeDpWork,
    .saveSpaceNeeded = 9914,
};

}  // namespace

const AreaRecord dpAreaRecord = {
    .area = AreaDynamic,
    .areaMenuLine = {"1. Dynamic Programming", 22},
    .barLabel = {"A:Dynamic Programming", 21},
    .procedureMenuTitle = {"Dynamic Programming Procedure Menu", 34},
    .procedures = dpProcedures,
    .printWithoutProcedure = nullptr,
    .printEndsWithPage = false,
    .work = &dpAreaWork,
};
