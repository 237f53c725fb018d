// What the shell, the model file and the printer ask of the nonlinear area:
// start routines, procedures, demonstrations, printouts, reset and the area-6
// tail of the model file.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

class ByteWriter;
class ByteReader;
struct EntryForm;

// The fields a click may move the selection to: each procedure's entry form
// of its current step, the fields its arrows reach without leaving that
// form. False when the step has no form to move in.
bool OneDimInteractivePointerForm(EntryForm& form);
bool OneDimAutomaticPointerForm(EntryForm& form);
bool GradientInteractivePointerForm(EntryForm& form);
bool GradientAutomaticPointerForm(EntryForm& form);
bool NlpEntryPointerForm(EntryForm& form);
bool FrankWolfePointerForm(EntryForm& form);
bool SumtPointerForm(EntryForm& form);

// ---- Search procedures (1..4) ----
void StartOneDimInteractive();
void StartOneDimAutomatic();
void StartGradientInteractive();
void StartGradientAutomatic();
void OneDimInteractiveOnKey(KeyEvent key);
void OneDimInteractiveRedraw();
void OneDimAutomaticOnKey(KeyEvent key);
void OneDimAutomaticRedraw();
void RunOneDimDemo();
void GradientInteractiveOnKey(KeyEvent key);
void GradientInteractiveRedraw();
void GradientAutomaticOnKey(KeyEvent key);
void GradientAutomaticRedraw();
void RunGradientDemo();
void PrintOneDimInteractive();
void PrintOneDimAutomatic();
void PrintGradientInteractive();
void PrintGradientAutomatic();

// ---- Constrained procedures (5..8) ----
void StartNlpEntry();
void NlpEntryOnKey(KeyEvent key);
void NlpEntryRedraw();
void StartFrankWolfe();
void FrankWolfeOnKey(KeyEvent key);
void FrankWolfeRedraw();
// G on the graph of a model of two variables.
const char* FrankWolfeStepKeys();
void StartSumt();
void SumtOnKey(KeyEvent key);
void SumtRedraw();
// G on the result of an iteration with two variables.
const char* SumtStepKeys();
void StartModifiedSimplex();
void ModifiedSimplexOnKey(KeyEvent key);
void ModifiedSimplexRedraw();
// The letters of the variables' names the entering and leaving steps take,
// and G on the system and result screens of a model of two variables.
const char* ModifiedSimplexStepKeys();
void RunQpDemo();
void PrintModifiedSimplex();
void RunFrankWolfeDemo();
void RunSumtDemo();
void PrintFrankWolfe();
void PrintSumt();
// "Max f(X) = " or "Min f(X) = " and the entered f, without a line end: the
// objective line of the Frank-Wolfe model's printout.
void PrintNlpObjective();
bool FwOnlyFirstIteration();        // fwLast is fwFirst
// The iteration's linear program was not found infeasible, once this run has
// solved it (from the step of its solution on); true before that, when
// there is no solution to judge and the printout shows the work so far.
bool FwFirstLpSolutionFeasible();

// The coach's hint at the current step of a procedure, next to its steps.
std::string OneDimInteractiveHint();
std::string GradientInteractiveHint();
std::string FrankWolfeHint();
std::string SumtHint();
std::string ModifiedSimplexHint();

// The help page of each step (and sub-step) of a procedure, next to its steps.
int16_t GradientInteractiveHelpPage(int16_t step, int16_t subStep);
int16_t FrankWolfeHelpPage(int16_t step, int16_t subStep);
int16_t SumtHelpPage(int16_t step, int16_t subStep);
int16_t ModifiedSimplexHelpPage(int16_t step, int16_t subStep);

// The Frank-Wolfe model has been entered (enables option 6). Reset by
// ResetWork; restored by Open.
extern bool nlpModelEntered;
// Header bytes 2534 and 2535. Reset by ResetWork; restored by Open.
extern uint8_t fwProcedureFlagA;
extern uint8_t fwProcedureFlagB;

// The area's part of ResetWork: nlpObjective, the tolerances, the flags and
// every iteration list.
void ResetNlpWork();
// The area-6 tail.
bool WriteNlpTail(ByteWriter& out);
bool ReadNlpTail(ByteReader& in);
// The modified simplex work, saved in a block after the area-6 tail of files
// of a later version; a file without it is written as before.
bool NlpExtensionPresent();
void WriteNlpExtension(ByteWriter& out);
bool ReadNlpExtension(ByteReader& in);
// The area's share of the header (AreaWork): the two Frank-Wolfe bytes after
// the reserved ones.
enum class HeaderShare : uint8_t;
bool WriteNlpHeaderShare(ByteWriter& out, HeaderShare place);
bool ReadNlpHeaderShare(ByteReader& in, HeaderShare place);
