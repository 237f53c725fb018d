// The integer-programming area's records: the entry of a binary model and its
// branch-and-bound algorithm, then the same for a mixed model. The printouts
// put their titles around the model and the tree.
#include "files/print.h"
#include "ip/branch_pointer.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"
#include "shell/procedures.h"
#include "toolkit/format.h"

namespace {

void PrintLinearModelBlock() {
  printModelKind = 0;
  PrintLinearModel();
  PrintBlankLines(2);
}

void PrintModelAlone() {
  PrintLineEnd();
  PrintLinearModelBlock();
}

void PrintBipModel() {
  PrintLine("Binary Integer Programming Model:");
  PrintModelAlone();
}

void PrintBipWork() {
  PrintLine("Binary Integer Programming Branch and Bound Algorithm");
  PrintModelAlone();
  PrintLine("Solution Tree:");
  PrintBlankLines(2);
  PrintBipTree();
}

void PrintMipModel() {
  PrintLine("Mixed Integer Programming Model:");
  PrintModelAlone();
}

void PrintMipWork() {
  PrintLine("Mixed Integer Programming Branch and Bound Algorithm");
  PrintModelAlone();
  PrintLine("Solution Tree:");
  PrintLineEnd();
  if (CurrentTableauUnbounded() && MipCurrentIsRoot())
    PrintLine("The linear programming model is unbounded.");
  else
    PrintMipTree();
}

// The binary tree's walk and its branching variable have a page each, numbered
// as the step, and the moment of solving shows the variable's; the mixed
// algorithm's four steps have a page each.
int16_t BipSolveHelpPage(int16_t step, int16_t) {
  return ClampInt(step, StepNumber(BipSolveStep::MoveToNode), StepNumber(BipSolveStep::BranchingVariable));
}
int16_t MipSolveHelpPage(int16_t step, int16_t) {
  return ClampInt(step, StepNumber(MipSolveStep::MoveToNode), StepNumber(MipSolveStep::GreaterThanSide));
}

// The trees move only while the student walks them; their other steps ask
// for a variable or a bound in a field of their own.
bool BinaryTreeKeys(int16_t column, int16_t row, std::vector<uint8_t>& scans) {
  return AtStep(BipSolveStep::MoveToNode) && TreeKeysToNodeAt(TreeKind::Binary, column, row, scans);
}
bool MixedTreeKeys(int16_t column, int16_t row, std::vector<uint8_t>& scans) {
  return AtStep(MipSolveStep::MoveToNode) && TreeKeysToNodeAt(TreeKind::Mixed, column, row, scans);
}

// The linear entry form never leaves itself by its arrows, so a click
// anywhere may walk toward the field nearest to it.
bool AnyCell(int16_t, int16_t) { return true; }

bool BipModelEntered() { return ipWork.bipEntered; }
bool MipModelEntered() { return ipWork.mipEntered; }

constexpr Procedure ipProcedures[] = {
    {.area = AreaInteger,
     .number = 1,
     .menuLine = {"1. Enter Binary Integer Programming Model", 67},
     .barLabel = {"P:Enter BIP Model", 22},
     .enabled = nullptr,
     .start = StartBipEntry,
     .onKey = IpEntryOnKey,
     .redraw = IpEntryRedraw,
     .stepKeys = LinearModelFormKeys,
     .pointerForm = nullptr,
     .pointerKeys = nullptr,
     .pointerWalks = AnyCell,
     .print = PrintBipModel,
     .helpFile = "INTEGER.HLP",
     .helpSection = 3,
     .helpPage = LinearEntryHelpPage,
     .lastStep = LinearFormLastStep,
     .lastSubStep = LinearFormLastField,
     .demoLine = {},
     .demo = nullptr,
     .hint = nullptr},
    {.area = AreaInteger,
     .number = 2,
     .menuLine = {"2. Interactive Binary Integer Programming Algorithm (must do 1 1st)", 70},
     .barLabel = {"P:Binary IP Algorithm", 33},
     .enabled = BipModelEntered,
     .start = StartBipSolve,
     .onKey = BipSolveOnKey,
     .redraw = BipSolveRedraw,
     .stepKeys = BipSolveStepKeys,
     .pointerForm = nullptr,
     .pointerKeys = BinaryTreeKeys,
     .pointerWalks = nullptr,
     .print = PrintBipWork,
     .helpFile = "INTEGER.HLP",
     .helpSection = 1,
     .helpPage = BipSolveHelpPage,
     .lastStep = StepNumber(BipSolveStep::SolvingSubproblems),
     .lastSubStep = nullptr,
     .demoLine = {"1. The Binary Integer Programming Branch-and-Bound Algorithm", 70},
     .demo = RunBipDemo,
     .hint = BipSolveHint},
    {.area = AreaInteger,
     .number = 3,
     .menuLine = {"3. Enter Mixed Integer Programming Model", 70},
     .barLabel = {"P:Enter MIP Model", 22},
     .enabled = nullptr,
     .start = StartMipEntry,
     .onKey = IpEntryOnKey,
     .redraw = IpEntryRedraw,
     .stepKeys = LinearModelFormKeys,
     .pointerForm = nullptr,
     .pointerKeys = nullptr,
     .pointerWalks = AnyCell,
     .print = PrintMipModel,
     .helpFile = "INTEGER.HLP",
     .helpSection = 4,
     .helpPage = MixedEntryHelpPage,
     .lastStep = LinearFormLastStep,
     .lastSubStep = LinearFormLastField,
     .demoLine = {},
     .demo = nullptr,
     .hint = nullptr},
    {.area = AreaInteger,
     .number = 4,
     .menuLine = {"4. Interactive Mixed Integer Programming Algorithm", 70},
     .barLabel = {"P:Mixed IP Algorithm", 25},
     .enabled = MipModelEntered,
     .start = StartMipSolve,
     .onKey = MipSolveOnKey,
     .redraw = MipSolveRedraw,
     .stepKeys = MipSolveStepKeys,
     .pointerForm = nullptr,
     .pointerKeys = MixedTreeKeys,
     .pointerWalks = nullptr,
     .print = PrintMipWork,
     .helpFile = "INTEGER.HLP",
     .helpSection = 2,
     .helpPage = MipSolveHelpPage,
     .lastStep = StepNumber(MipSolveStep::GreaterThanSide),
     .lastSubStep = nullptr,
     .demoLine = {"2. The Mixed Integer Programming Branch-and-Bound Algorithm", 70},
     .demo = RunMipDemo,
     .hint = MipSolveHint},
};

// The linear model the integer and the nonlinear areas both work in comes
// back as this area left it.
void EnterAreaInteger() { UseWorkingModelOfArea(AreaInteger); }

constexpr AreaWork ipAreaWork = {
    .reset = ResetIpWork,
    .enter = EnterAreaInteger,
    .writeHeaderShare = WriteIpHeaderShare,
    .readHeaderShare = ReadIpHeaderShare,
    .writeTail = WriteIpTail,
    .readTail = ReadIpTail,
    .extended = nullptr,
    .writeExtension = nullptr,
    .readExtension = nullptr,
    .exchange = ExchangeIpWork,
    .saveSpaceNeeded = 40000,
};

}  // namespace

const AreaRecord ipAreaRecord = {
    .area = AreaInteger,
    .areaMenuLine = {"2. Integer Programming", 22},
    .barLabel = {"A:Integer Programming", 21},
    .procedureMenuTitle = {"Integer Programming Procedure Menu", 34},
    .procedures = ipProcedures,
    .printWithoutProcedure = PrintModelAlone,
    .printEndsWithPage = true,
    .work = &ipAreaWork,
};
