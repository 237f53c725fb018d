// The nonlinear area's records: the four searches without constraints, the
// entry of the constrained model, and the three methods that solve one (the
// Frank-Wolfe algorithm and the modified simplex method on the entered model,
// SUMT on its own). The printouts put their titles around the work.
#include "files/print.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"
#include "shell/procedures.h"

namespace {

// A title and two empty lines.
void PrintTitleAndGap(const char* title) {
  PrintLine(title);
  // The gradient, model, Frank-Wolfe, SUMT and modified simplex printouts share this gap; the
  // one-dimensional ones end their title with PrintLineEnd instead.
  PrintBlankLines(2);
}

// Takes no arguments because the procedure table stores it as a plain function pointer; the same
// holds for the other print functions named there. The title is put here, and the work itself is
// printed by the search's own unit.
void PrintOneDimInteractiveWork() {
  PrintLine("Interactive One-Dimensional Search Procedure");
  PrintLineEnd();
  PrintOneDimInteractive();
}

// Differs from the interactive printout in its title and in the work it calls, since each of the
// two searches has its own print function.
void PrintOneDimAutomaticWork() {
  PrintLine("Automatic One-Dimensional Search Procedure");
  PrintLineEnd();
  PrintOneDimAutomatic();
}

// Uses the title with two empty lines, where the one-dimensional printouts call PrintLineEnd once
// after theirs.
void PrintGradientInteractiveWork() {
  PrintTitleAndGap("Interactive Gradient Search Procedure");
  PrintGradientInteractive();
}

void PrintGradientAutomaticWork() {
  PrintTitleAndGap("Automatic Gradient Search Procedure");
  PrintGradientAutomatic();
}

// The Frank-Wolfe entry asks for no linear objective (each iteration of the
// algorithm puts its own there): the entered model's objective is f.
void PrintObjectiveF() {
  // PrintObjectiveF is handed to PrintLinearModel as a callback, so f takes the place of the
  // linear objective line; the line is ended here, after the polynomial.
  PrintNlpObjective();
  PrintLineEnd();
}

// The shared start of two printouts: procedure 5 passes PrintObjectiveF, and the Frank-Wolfe
// printout passes null, so it supplies no objective line of its own.
void PrintNonlinearModelWith(void (*objectiveLine)()) {
  PrintTitleAndGap("Dogrusalolmayan programlama");
  // Set before the model is printed and not put back afterwards. The value is part of the saved
  // tail, and ResetNlpWork returns it to 0.
  printModelKind = 1;
  PrintLinearModel(objectiveLine);
}

// Binds the objective callback, because the table's print entry has no parameter through which to
// pass it.
void PrintNonlinearModel() { PrintNonlinearModelWith(PrintObjectiveF); }

// Prints the entered model first and then either the iterations or one sentence telling why there
// are none to show.
void PrintFrankWolfeWork() {
  PrintNonlinearModelWith(nullptr);
  // Sets the line counter outright from the model's size, replacing whatever the model printout
  // left there: 3 constraints give 2 * 3 + 17 = 23. It must come after that printout and before
  // the empty lines and the title that follow. A change in the length of the printed model has to
  // be matched in this formula.
  appState.printLine = static_cast<int16_t>(2 * WorkingModelConstraintCount() + 17);
  PrintBlankLines(2);
  PrintTitleAndGap("Frank-Wolfe Algoritmasi       ");
  // With more than the first iteration the work is printed without a look at the tableau. With
  // only the first, the outcome of its linear program decides: unsolved and unbounded are asked
  // first, then feasibility, so the last sentence is reached only when none of the three holds.
  if (!FwOnlyFirstIteration())
    PrintFrankWolfe();
  else if (CurrentTableauUnsolved())
    PrintLine("The resulting linear programming model could not be solved.");
  else if (CurrentTableauUnbounded())
    PrintLine("The resulting linear programming model was unbounded.");
  else if (FwFirstLpSolutionFeasible())
    PrintFrankWolfe();
  else
    PrintLine("There is no feasible region.");
}

// SUMT works on its own model, so nothing of the model entered in procedure 5 is printed here.
void PrintSumtWork() {
  PrintTitleAndGap("Sequential Unconstrained Minimization Technique Model");
  PrintSumt();
}

// Unlike the Frank-Wolfe printout, this one does not call PrintNonlinearModelWith, and so leaves
// printModelKind and the line counter alone itself.
void PrintModifiedSimplexWork() {
  PrintTitleAndGap("Quadratic Programming by the Modified Simplex Method");
  PrintModifiedSimplex();
}

// The searches' steps each have their page, numbered as the step.
int16_t StepIsPage(int16_t step, int16_t) { return step; }

// A function and not a stored value, because the table is constant while the flag changes as the
// program runs. ReadNlpTail restores the flag, so a file saved with an entered model opens
// procedures 6 and 8 again.
bool ModelEntered() { return nlpWork.nlpModelEntered; }

// One record for each procedure, in menu order. The numbers 1 to 4 are also the cases of
// SearchPositionConsistent, whose highest accepted steps match lastStep here, so a renumbering or
// a new last step must be made in both places. Only 6 and 8 depend on ModelEntered, since they
// solve the model of 5. The demonstrations have their own numbering: procedure 3 carries demo 1,
// then 6, 7 and 8 carry 2 to 4, and procedure 1 carries 5. The other three have none.
constexpr Procedure nlpProcedures[] = {
    {.area = AreaNonlinear,
     .number = 1,
     .menuLine = {"1. Interactive One-Dimensional Search Procedure", 47},
     .barLabel = {"P:Interactive 1-D Search", 24},
     .enabled = nullptr,
     .start = StartOneDimInteractive,
     .onKey = OneDimInteractiveOnKey,
     .redraw = OneDimInteractiveRedraw,
     .stepKeys = OneDimInteractiveStepKeys,
     .pointerForm = OneDimInteractivePointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintOneDimInteractiveWork,
     .helpFile = "ONED.HLP",
     .helpSection = 1,
     .helpPage = StepIsPage,
     .lastStep = StepNumber(OneDimInteractiveStep::BoundChoice),
     .lastSubStep = nullptr,
     .demoLine = {"5. One-Dimensional Search Procedure", 35},
     .demo = RunOneDimDemo,
     .hint = OneDimInteractiveHint},
    {.area = AreaNonlinear,
     .number = 2,
     .menuLine = {"2. Automatic One-Dimensional Search Procedure", 45},
     .barLabel = {"P:Automatic 1-D Search", 22},
     .enabled = nullptr,
     .start = StartOneDimAutomatic,
     .onKey = OneDimAutomaticOnKey,
     .redraw = OneDimAutomaticRedraw,
     .stepKeys = OneDimAutomaticStepKeys,
     .pointerForm = OneDimAutomaticPointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintOneDimAutomaticWork,
     .helpFile = "ONED.HLP",
     .helpSection = 2,
     .helpPage = StepIsPage,
     .lastStep = StepNumber(OneDimAutomaticStep::Result),
     .lastSubStep = nullptr,
     .demoLine = {},
     .demo = nullptr,
     .hint = nullptr},
    {.area = AreaNonlinear,
     .number = 3,
     .menuLine = {"3. Interactive Gradient Search Procedure", 40},
     .barLabel = {"P:Interactive Gradient Search", 29},
     .enabled = nullptr,
     .start = StartGradientInteractive,
     .onKey = GradientInteractiveOnKey,
     .redraw = GradientInteractiveRedraw,
     .stepKeys = nullptr,
     .pointerForm = GradientInteractivePointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintGradientInteractiveWork,
     .helpFile = "GRADIENT.HLP",
     .helpSection = 1,
     .helpPage = GradientInteractiveHelpPage,
     .lastStep = StepNumber(GradientInteractiveStep::Graph),
     .lastSubStep = nullptr,
     .demoLine = {"1. Gradient Search Procedure", 28},
     .demo = RunGradientDemo,
     .hint = GradientInteractiveHint},
    {.area = AreaNonlinear,
     .number = 4,
     .menuLine = {"4. Automatic Gradient Search Procedure", 38},
     .barLabel = {"P:Automatic Gradient Search", 27},
     .enabled = nullptr,
     .start = StartGradientAutomatic,
     .onKey = GradientAutomaticOnKey,
     .redraw = GradientAutomaticRedraw,
     .stepKeys = nullptr,
     .pointerForm = GradientAutomaticPointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintGradientAutomaticWork,
     .helpFile = "GRADIENT.HLP",
     .helpSection = 2,
     .helpPage = StepIsPage,
     .lastStep = StepNumber(GradientAutomaticStep::Result),
     .lastSubStep = nullptr,
     .demoLine = {},
     .demo = nullptr,
     .hint = nullptr},
    {.area = AreaNonlinear,
     .number = 5,
     .menuLine = {"5. Enter Nonlinear Programming Model For Frank-Wolfe Algorithm", 70},
     .barLabel = {"P:Enter Non-linear Model", 24},
     .enabled = nullptr,
     .start = StartNlpEntry,
     .onKey = NlpEntryOnKey,
     .redraw = NlpEntryRedraw,
     .stepKeys = LinearModelFormKeys,
     .pointerForm = NlpEntryPointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintNonlinearModel,
     .helpFile = "FRNKWOLF.HLP",
     .helpSection = 1,
     .helpPage = LinearEntryHelpPage,
     .lastStep = LinearFormLastStep,
     .lastSubStep = LinearFormLastField,
     .demoLine = {},
     .demo = nullptr,
     .hint = nullptr},
    {.area = AreaNonlinear,
     .number = 6,
     .menuLine = {"6. Frank-Wolfe Algorithm (must do 5 first)", 70},
     .barLabel = {"P:Frank-Wolfe Algorithm", 25},
     .enabled = ModelEntered,
     .start = StartFrankWolfe,
     .onKey = FrankWolfeOnKey,
     .redraw = FrankWolfeRedraw,
     .stepKeys = FrankWolfeStepKeys,
     .pointerForm = FrankWolfePointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintFrankWolfeWork,
     .helpFile = "FRNKWOLF.HLP",
     .helpSection = 2,
     .helpPage = FrankWolfeHelpPage,
     .lastStep = StepNumber(FwStep::Graph),
     .lastSubStep = nullptr,
     .demoLine = {"2. Frank Wolfe Algorithm", 24},
     .demo = RunFrankWolfeDemo,
     .hint = FrankWolfeHint},
    {.area = AreaNonlinear,
     .number = 7,
     .menuLine = {"7. Sequential Unconstrained Minimization Technique (SUMT)", 70},
     .barLabel = {"P:SUMT", 6},
     .enabled = nullptr,
     .start = StartSumt,
     .onKey = SumtOnKey,
     .redraw = SumtRedraw,
     .stepKeys = SumtStepKeys,
     .pointerForm = SumtPointerForm,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintSumtWork,
     .helpFile = "SUMT.HLP",
     .helpSection = 1,
     .helpPage = SumtHelpPage,
     .lastStep = StepNumber(SumtStep::Result),
     .lastSubStep = nullptr,
     .demoLine = {"3. SUMT", 7},
     .demo = RunSumtDemo,
     .hint = SumtHint},
    {.area = AreaNonlinear,
     .number = 8,
     .menuLine = {"8. Modified Simplex Method (must do 5 first)", 70},
     .barLabel = {"P:Modified Simplex Method", 27},
     .enabled = ModelEntered,
     .start = StartModifiedSimplex,
     .onKey = ModifiedSimplexOnKey,
     .redraw = ModifiedSimplexRedraw,
     .stepKeys = ModifiedSimplexStepKeys,
     .pointerForm = nullptr,
     .pointerKeys = nullptr,
     .pointerWalks = nullptr,
     .print = PrintModifiedSimplexWork,
     .helpFile = "SUMT.HLP",
     .helpSection = 2,
     .helpPage = ModifiedSimplexHelpPage,
     .lastStep = StepNumber(ModifiedSimplexStep::Result),
     .lastSubStep = nullptr,
     .demoLine = {"4. Modified Simplex Method", 26},
     .demo = RunQpDemo,
     .hint = ModifiedSimplexHint},
};

// The linear model the integer and the nonlinear areas both work in comes
// back as this area left it.
void EnterAreaNonlinear() { UseWorkingModelOfArea(AreaNonlinear); }

// The hooks through which the shell resets, saves and loads this area's work. The header share,
// the tail and the extension each come as a write and read pair, and both halves of a pair must
// change together, or files already saved no longer line up with the reader. Work added to the
// area also needs its start-up value in ResetNlpWork, or File / New would carry it into the next
// model.
constexpr AreaWork nlpAreaWork = {
    .reset = ResetNlpWork,
    .enter = EnterAreaNonlinear,
    .writeHeaderShare = WriteNlpHeaderShare,
    .readHeaderShare = ReadNlpHeaderShare,
    .writeTail = WriteNlpTail,
    .readTail = ReadNlpTail,
    .extended = NlpExtensionPresent,
    .writeExtension = WriteNlpExtension,
    .readExtension = ReadNlpExtension,
    .exchange = ExchangeNlpWork,
    .saveSpaceNeeded = 40000,
};

}  // namespace

// Stands outside the unnamed namespace so that other units can reach it, while the table and the
// hooks stay private to this unit and are reached through this record. A const object at this
// level is local to its unit unless an earlier declaration makes it extern. The record points to
// nlpProcedures and nlpAreaWork, which live as long as the program, so nothing here is owned or
// freed.
const AreaRecord nlpAreaRecord = {
    .area = AreaNonlinear,
    .areaMenuLine = {"3. Nonlinear Programming", 24},
    .barLabel = {"A:Nonlinear Programming", 23},
    .procedureMenuTitle = {"Nonlinear Programming Procedure Menu", 36},
    .procedures = nlpProcedures,
    .printWithoutProcedure = nullptr,
    .printEndsWithPage = true,
    .work = &nlpAreaWork,
};
