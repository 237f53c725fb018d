// What the shell, the model file and the printer ask of the nonlinear area:
// start routines, procedures, demonstrations, printouts, reset and the area-6
// tail of the model file.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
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

// The area's work: everything ResetWork resets, the file keeps and Open puts
// aside and replaces, in one record. Its demonstrations swap parts of it out
// and back.
struct NlpWork {
  // f of the gradient search, Frank-Wolfe and SUMT, and partialDerivative
  // [1..18], its typed (gradient) or computed (Frank-Wolfe) partial
  // derivatives.
  Polynomial nlpObjective;
  Polynomial partialDerivative[MaxVariables + 1];
  // The one-dimensional slots; BisectionOptimize works in them too, so every
  // caller of it overwrites them.
  Polynomial searchFunction;
  Polynomial searchDerivative;
  double searchUpper = 0.0;
  double searchLower = 0.0;
  // The one-dimensional objective is minimised; left alone by the
  // introductions.
  bool searchMinimize = false;
  // Error tolerance of the automatic one-dimensional search: 0.1 after
  // ResetWork, 0.01 when the automatic search starts.
  double searchTolerance = 0.1;
  // The automatic gradient search's tolerance: 0.1 after ResetWork, kept
  // within 0.001..9e12 by the procedure.
  double gradientTolerance = 0.1;
  // The SearchStep list: head = front(), tail = back(). searchStepsExist is
  // the list's flag. Emptied by ClearSearchSteps (introductions, reset, each
  // bisection).
  std::vector<SearchStep> searchSteps;
  bool searchStepsExist = false;
  // The gradient list: gradFirst = front (the initial trial solution),
  // gradLast = back (the current iteration); gradListExists is the persisted
  // flag. Emptied by ClearGradientIterations (introductions, ResetWork).
  std::vector<GradientIteration> gradList;
  bool gradListExists = false;
  // front() is fwFirst, back() is fwLast (the current iteration). Emptied by
  // ClearFwIterations (ResetWork, the nonlinear introductions); started by
  // StartFrankWolfe. The flag says the list holds records.
  std::list<FwIteration> fwIterations;
  uint8_t fwListExists = 0;
  // front() is sumtFirst, back() is sumtLast. Emptied by ClearSumtIterations
  // (ResetWork, the nonlinear introductions).
  std::list<SumtIteration> sumtIterations;
  uint8_t sumtListExists = 0;
  // Empty at start-up and after ResetWork; cleared by StartSumt
  // (ClearSumtModel).
  SumtModel sumtModel;
  // The Frank-Wolfe model has been entered (enables option 6).
  bool nlpModelEntered = false;
  // Header bytes 2534 and 2535.
  uint8_t fwProcedureFlagA = 0;
  uint8_t fwProcedureFlagB = 0;
  // Terms of the polynomial under entry that the Redraw must draw again; the
  // empty range is 10..0 (at start-up and after ResetWork). Set by
  // PolynomialEntryKey; not saved.
  int16_t redrawFromTerm = 10;
  int16_t redrawToTerm = 0;
  // The modified simplex method's model, set by StartModifiedSimplex, and its
  // tableaus from the first (back() is the current one), emptied when the
  // procedure starts.
  bool qpModelReady = false;
  QpModel qpModel;
  std::vector<QpTableau> qpTableaus;
  // The first tableau column on the screen (sideways scrolling): 1 when the
  // procedure starts; saved with the work.
  int16_t qpFirstShownColumn = 1;
};
extern NlpWork nlpWork;
// Exchanges nlpWork with aside (AreaWork::exchange).
void ExchangeNlpWork(std::shared_ptr<void>& aside);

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
