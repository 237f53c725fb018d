// The gradient search (interactive and automatic): the GradientIteration list,
// the tolerance, the automatic search, the graph of the path and the table of
// iterations. f and its partial derivatives are the shared slots of
// polynomial.h; the line search works in the one-dimensional slots there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nlp/polynomial.h"
#include "platform/keyboard.h"
#include "shell/steps.h"

class ByteWriter;
class ByteReader;

constexpr int GradientIterationSize = 1546;
constexpr int16_t MaxGradientIterations = 30;
constexpr double OutOfBoundsLimit = 1e10;
constexpr double GradientLineTolerance = 0.1;
constexpr double SmallestGradientTolerance = 0.001;
constexpr double GradientToleranceLimit = 9e12;
constexpr int16_t InteractiveBisectionSteps = 25;
constexpr int16_t AutomaticBisectionSteps = 20;
constexpr double InteractiveLineLimit = 1000.0;
constexpr double AutomaticLineLimit = 1e7;

// One iteration: X', grad f(X'), the line X' + t grad f(X') as a + b t, t*
// and the new trial solution. Links are implied by the order in nlpWork.gradList.
struct GradientIteration {
  PointVector trialSolution;
  PointVector gradientValue;
  PointVector spare;  // zeroed with the record, not used
  PointVector nextSolution;
  PointVector lineConstant;
  PointVector lineSlope;
  double stepLength = 0.0;
  Polynomial lineFunction;  // cleared with the record, not otherwise used
};

// The record in the file, with two bytes the file keeps unused and the
// links the list's order implies.
inline constexpr SavedField GradientIterationLayout[] = {
    {"trialSolution", PointVectorSize},
    {"gradientValue", PointVectorSize},
    {"spare", PointVectorSize},
    {"nextSolution", PointVectorSize},
    {"lineConstant", PointVectorSize},
    {"lineSlope", PointVectorSize},
    {"stepLength", RealBytes},
    {"unused", Int16Bytes},
    {"lineFunction", PolynomialSize},
    {"next", LinkBytes},
    {"previous", LinkBytes},
};
static_assert(LayoutBytes(GradientIterationLayout) == GradientIterationSize,
              "GradientIteration's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void GradientIterationFieldsAreLaidOut(GradientIteration& g) {
  [[maybe_unused]] auto& [trialSolution, gradientValue, spare, nextSolution, lineConstant, lineSlope, stepLength,
                          lineFunction] = g;
}

// The interactive gradient search's steps (procedure 3); each iteration
// after the first begins again at the line.
enum class GradientInteractiveStep : int16_t {
  TrialSolution = 1,  // the initial trial solution ("Baslangic Asikar Cozum")
  Objective = 2,      // f(X1, X2), term by term
  DerivativeX1 = 3,   // df/dX1
  DerivativeX2 = 4,   // df/dX2
  Line = 5,           // X' + t[grad f(X')]: each X_j as a + bt
  LineFunction = 6,   // f(X' + t[grad f(X')]), before "solve for t*"
  StepLength = 7,     // t*, found by the one-dimensional search
  NextSolution = 8,   // "Enter the new trial solution"
  Graph = 9,          // the path so far
};
// The step of df/dX_j (j = 1, 2), and the j of such a step.
constexpr GradientInteractiveStep DerivativeStep(int j) {
  return static_cast<GradientInteractiveStep>(StepNumber(GradientInteractiveStep::Objective) + j);
}
constexpr int16_t DerivativeOfStep(GradientInteractiveStep step) {
  return static_cast<int16_t>(StepNumber(step) - StepNumber(GradientInteractiveStep::Objective));
}

// The automatic gradient search's steps (procedure 4).
enum class GradientAutomaticStep : int16_t {
  TrialSolution = 1,
  Objective = 2,
  Tolerance = 3,  // "Error Tolerance"
  Result = 4,
};

// Both searches begin with the initial trial solution and then f, at the same
// steps, which their shared routines below name.
constexpr int16_t GradientTrialSolutionStep = StepNumber(GradientInteractiveStep::TrialSolution);
constexpr int16_t GradientObjectiveStep = StepNumber(GradientInteractiveStep::Objective);
static_assert(GradientTrialSolutionStep == StepNumber(GradientAutomaticStep::TrialSolution) &&
              GradientObjectiveStep == StepNumber(GradientAutomaticStep::Objective));

// The list and the tolerance are the area's work (NlpWork, nlp_work.h).

GradientIteration& GradFirst();
GradientIteration& GradLast();
bool OnFirstGradientIteration();

void ResetGradientIteration(GradientIteration& record);
void StartGradientIterations();
void AppendGradientIteration();
void ClearGradientIterations();

// t* of the line function in nlpWork.searchFunction: b grows tenfold from 1 until the
// maximiser lies below 0.9 b or b reaches `limit`.
double GradientLineSearch(int16_t steps, double limit);
void RunGradientSearch();
// Every component of the record's gradient lies within nlpWork.gradientTolerance (a
// gradient that is no number does not): the automatic search ended on its
// stopping rule rather than at its iteration limit.
bool GradientToleranceMet(const GradientIteration& g);
// Why the result is not the solution, for the screen and the printout.
std::string GradientToleranceNotMetText(const GradientIteration& g);
// The first step of both gradient procedures: the number the field commits for
// component procSubStep of the initial trial solution goes into record; ENTER and Right
// move on (from X2 to f), Down goes to f, ESC and Left go back.
void TrialSolutionEntryKey(GradientIteration& record, bool hadField, KeyEvent key);
// For the pointer: whether f, with the value the open field would commit,
// still gives a line function that fits (else leaving f forward refuses it),
// and the two fields of the initial trial solution (the first one returned).
bool ObjectiveFitsAsCommitted();
int16_t AddTrialSolutionSlots(EntryForm& form);
// currentPlot for the path so far. The record holds 20 dotted lines and 10
// points, so a path of up to 9 iterations is wholly in it; the legs and points
// beyond that are drawn from the list by DrawGradientPathBeyondPlot.
void SetUpGradientGraph();
// Over a drawn currentPlot: the legs and points of the path it has no room for.
void DrawGradientPathBeyondPlot();
// The table of iterations (rows 9 and on) for the dirty rows fromRow..toRow.
void DrawGradientIterations(int16_t fromRow, int16_t toRow);
// h(t) for the current line cannot be held in a Polynomial (f's total degree
// is above 14): the message shown when a gradient procedure refuses f.
extern const char* const LineFunctionTooLong;

void WriteGradientIterationRecord(ByteWriter& out, const GradientIteration& g);
void ReadGradientIterationRecord(ByteReader& in, GradientIteration& g);
