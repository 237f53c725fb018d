// The Frank-Wolfe procedures of the nonlinear area: the iteration record and
// its list, the tolerances of the first-iteration checks and the path graph.
// Owns the FwIteration list; the model itself (ipWork.workingModel, nlpWork.nlpObjective,
// nlpWork.partialDerivative) belongs to the linear-model and polynomial units.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>

#include "nlp/polynomial.h"
#include "shell/steps.h"

class ByteWriter;
class ByteReader;

constexpr size_t FwIterationSize = 1312;
// First-iteration checks: |c_j - df/dX_j(X')| within 0.1; the typed line
// vectors within 5 % of the expected value (at least 0.05); a_j and b_j
// within 1 % (at least 0.01).
constexpr double FwGradientTolerance = 0.1;
constexpr double FwLineTolerance = 0.05;
constexpr double FwLineCoefficientTolerance = 0.01;
constexpr int16_t FwBisectionSteps = 25;
// The graph holds 20 lines and 10 points: the path of the last nine
// iterations is all that fits (nine segments, ten points).
constexpr int FwGraphIterations = 9;

// The algorithm's steps (procedure 6). Each iteration after the first begins
// again at the linear objective; no step has the numbers 8 to 10.
enum class FwStep : int16_t {
  TrialSolution = 1,      // the initial trial solution
  DerivativeX1 = 2,       // df/dX_j is step 1 + j, for the model's variables
  DerivativeX2 = 3,
  DerivativeX3 = 4,
  LinearObjective = 5,    // c_j: the gradient at X' as the linear objective
  LinearProgram = 6,      // the linear program, before the simplex method solves it
  LpSolution = 7,         // its solution X_LP
  Line = 11,              // X' + t[X_LP - X']
  LineComponents = 12,    // X_j = a_j + b_j t
  LineFunction = 13,      // h(t), before the one-dimensional search
  NewTrialSolution = 14,  // t* and the new trial solution
  Graph = 15,             // the path so far, with two variables
};
// The step of df/dX_j (j = 0 is the trial solution's), and the j of such a step.
constexpr FwStep FwDerivativeStep(int j) { return static_cast<FwStep>(StepNumber(FwStep::TrialSolution) + j); }
constexpr int16_t FwDerivativeOfStep(FwStep step) {
  return static_cast<int16_t>(StepNumber(step) - StepNumber(FwStep::TrialSolution));
}

// One iteration; fields in file-layout order (1312 bytes with the two links,
// which the list implies).
struct FwIteration {
  PointVector trialSolution;  // X^(k-1)
  PointVector gradientValue;  // c_j typed: the linear objective
  PointVector lpSolution;     // X_LP^(k)
  PointVector nextSolution;   // X^(k)
  PointVector lineFirst;      // the typed line X' + t[X_LP - X']
  PointVector lineSecond;
  PointVector lineThird;
  PointVector lineConstant;   // a_j of X_j = a_j + b_j t
  PointVector lineSlope;      // b_j
  double stepLength = 0.0;    // t*
};

// The record in the file, with the links the list's order implies.
inline constexpr SavedField FwIterationLayout[] = {
    {"trialSolution", PointVectorSize}, {"gradientValue", PointVectorSize}, {"lpSolution", PointVectorSize},
    {"nextSolution", PointVectorSize},  {"lineFirst", PointVectorSize},     {"lineSecond", PointVectorSize},
    {"lineThird", PointVectorSize},     {"lineConstant", PointVectorSize},  {"lineSlope", PointVectorSize},
    {"stepLength", RealBytes},          {"previous", LinkBytes},            {"next", LinkBytes},
};
static_assert(LayoutBytes(FwIterationLayout) == FwIterationSize, "FwIteration's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void FwIterationFieldsAreLaidOut(FwIteration& f) {
  [[maybe_unused]] auto& [trialSolution, gradientValue, lpSolution, nextSolution, lineFirst, lineSecond, lineThird,
                          lineConstant, lineSlope, stepLength] = f;
}

// The list is the area's work (NlpWork::nlpWork.fwIterations, nlp_work.h).
FwIteration* FwFirst();  // null when the list is empty
FwIteration* FwLast();
bool FwInFirstIteration();  // fwLast is fwFirst (and exists)

void StartFwIterations();
void AppendFwIteration();
void DiscardLastFwIteration();
void ClearFwIterations();

void WriteFwIterationRecord(ByteWriter& out, const FwIteration& it);
void ReadFwIterationRecord(ByteReader& in, FwIteration& it);

// The number of variables and constraints of ipWork.workingModel as the procedure
// indexes them (1..3 and 1..12, whatever a file holds).
int16_t FwVariableCount();
int16_t FwConstraintCount();

// Fills currentPlot with the constraint lines and the path of the iterations.
void SetUpFwGraph();

// Where the interactive algorithm types and draws the partial derivatives:
// from column 17, ending by column 71 (" = value" takes 73..79), df/dX_j on
// row 2j + 7.
constexpr int16_t FwDerivativeStart = 17;
constexpr int16_t FwDerivativeRightColumn = 71;
constexpr int16_t FwDerivativeRow(int16_t j) { return static_cast<int16_t>(2 * j + 7); }
