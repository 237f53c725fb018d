// The linear model record (one linear program of up to 12 rows and 18
// columns), its three global instances, its entry form and its readers and
// writers. Owns ipWork.workingModel, ipWork.bipModel, ipWork.mipModel and ipWork.integerCount; the
// branch-and-bound trees and the simplex chain live elsewhere.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/keyboard.h"
#include "shell/steps.h"
#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;
class TextFile;

constexpr int MaxModelColumns = 18;
constexpr int MaxModelRows = 12;
constexpr int MaxIpVariables = 5;
constexpr int MaxNlpLinearVariables = 3;
constexpr int MaxFunctionalConstraints = 6;
// Bytes of one record in the model file.
constexpr size_t LinearModelSize = 2339;

// Codes of relation[i] (ParseRelation gives them, DrawRelation draws them).
constexpr uint8_t RelationLessEqual = 0;
constexpr uint8_t RelationEqual = 1;
constexpr uint8_t RelationGreaterEqual = 2;

// Fields in file-layout order; arrays are 1-based (index 0 unused). A
// default-constructed record equals a reset one.
struct LinearModel {
  int16_t variableCount = 1;    // n
  int16_t constraintCount = 1;  // m
  uint8_t minimize = 0;         // 0 Max, 1 Min
  double objective[MaxModelColumns + 1] = {};
  double objectiveM[MaxModelColumns + 1] = {};  // coefficients of the big M
  double coef[MaxModelRows + 1][MaxModelColumns + 1] = {};
  double rhs[MaxModelColumns + 1] = {};  // only 1..12 are used
  uint8_t relation[MaxModelRows + 1] = {};
  uint8_t hasLowerBound[MaxModelColumns + 1] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double lowerBound[MaxModelColumns + 1] = {};
};

// The record in the file: the column arrays from column 1 to 18, the row
// arrays from row 1 to 12 (rhs, as the file has it, holds 18).
inline constexpr SavedField LinearModelLayout[] = {
    {"variableCount", Int16Bytes},
    {"constraintCount", Int16Bytes},
    {"minimize", ByteBytes},
    {"objective", MaxModelColumns * RealBytes},
    {"objectiveM", MaxModelColumns * RealBytes},
    {"coef", MaxModelRows * MaxModelColumns * RealBytes},
    {"rhs", MaxModelColumns * RealBytes},
    {"relation", MaxModelRows * ByteBytes},
    {"hasLowerBound", MaxModelColumns * ByteBytes},
    {"lowerBound", MaxModelColumns * RealBytes},
};
static_assert(LayoutBytes(LinearModelLayout) == LinearModelSize, "LinearModel's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void LinearModelFieldsAreLaidOut(LinearModel& m) {
  [[maybe_unused]] auto& [variableCount, constraintCount, minimize, objective, objectiveM, coef, rhs, relation,
                          hasLowerBound, lowerBound] = m;
}

// The working, binary and mixed models are the area's work (IpWork,
// ip_work.h).

void ResetLinearModel(LinearModel& model);
// Clears everything outside the model's current n and m.
void TrimLinearModel(LinearModel& model);

// Draws the items of the entry form whose row lies in fromRow..toRow. The
// variant follows appState: area 5 (procedure 1 binary, 3 mixed, others the
// integer wording) or area 6 (the Frank-Wolfe constraints and bounds line).
void DrawLinearModelForm(const LinearModel& model, int16_t fromRow, int16_t toRow);
// One terminating key (ENTER, TAB, ESC, arrows) of the entry form: commits
// the field at (procStep, procSubStep), moves, and opens the next field.
void LinearModelEntryKey(KeyEvent key);
// Opens the edit field of the form position (procStep, procSubStep) with the
// text shown before typing.
void BeginLinearModelField();
// The words the form's current field takes: Max or Min, or a relation
// (Procedure::stepKeys of every procedure whose entry is this form).
const char* LinearModelFormKeys();
// The help page of a step and field of the form: the binary and the
// nonlinear entries share one layout, the mixed one asks for one count more.
int16_t LinearEntryHelpPage(int16_t step, int16_t field);
int16_t MixedEntryHelpPage(int16_t step, int16_t field);
// The steps of the entry form, one a row, in the order the arrows walk them:
// the counts, Max or Min, the objective, then a row for each constraint the
// record holds. The binary and the mixed entries go through them all; the
// Frank-Wolfe entry too, with a polynomial for the objective's row.
enum class LinearFormStep : int16_t {
  VariableCount = 1,    // n; the mixed form: the integer-restricted count, then the continuous one
  ConstraintCount = 2,  // m
  MaxMin = 3,           // "Max" or "Min"
  Objective = 4,        // the objective's coefficients
  FirstConstraint = 5,  // functional constraint i is step 4 + i
  LastConstraint = 4 + MaxModelRows,
};
// The row of functional constraint i, and the constraint of a row (below 1
// for the rows above the constraints).
constexpr LinearFormStep ConstraintStep(int i) {
  return static_cast<LinearFormStep>(StepNumber(LinearFormStep::Objective) + i);
}
constexpr int ConstraintOfStep(LinearFormStep step) { return StepNumber(step) - StepNumber(LinearFormStep::Objective); }
// The rows are the steps in order: the row after a row, and the one before.
constexpr LinearFormStep NextRow(LinearFormStep step) { return static_cast<LinearFormStep>(StepNumber(step) + 1); }
constexpr LinearFormStep PreviousRow(LinearFormStep step) { return static_cast<LinearFormStep>(StepNumber(step) - 1); }
// The last field of a row (step) of the form in use: the steps after the
// counts and the objective are the constraints.
int16_t LinearFormLastField(int16_t step);
// The form's last step (the binary, mixed and nonlinear entries).
constexpr int16_t LinearFormLastStep = StepNumber(LinearFormStep::LastConstraint);

// Reads a model from a demonstration file (one item per line).
void ReadLinearModel(TextFile& file, LinearModel& model);

// The 2339-byte record, field by field. The reader fails the stream (and
// leaves the model reset) when the counts or relations cannot be right.
void WriteLinearModelRecord(ByteWriter& out, const LinearModel& model);
void ReadLinearModelRecord(ByteReader& in, LinearModel& model);
