// The two one-dimensional search procedures (interactive and automatic): their
// own persisted state and the pieces of their screens they share. The
// polynomial slots, bounds and SearchStep list they work on are the polynomial
// engine's (polynomial.h).
#pragma once
#include <cstdint>

#include "platform/keyboard.h"
#include "shell/steps.h"

constexpr double BoundLimit = 9e12;          // largest upper bound and tolerance accepted
constexpr double SmallestSearchTolerance = 0.0001;
constexpr int16_t MaxShownSteps = 9;         // iterations visible in the interactive table
// The automatic search never asks for more halvings than this, whatever the
// bounds: 2^1100 exceeds any finite interval over the smallest tolerance.
constexpr int16_t MaxAutomaticHalvings = 1100;


// The interactive search's steps (procedure 1).
enum class OneDimInteractiveStep : int16_t {
  MaxMin = 1,       // "Enter either Max or Min"
  Function = 2,     // f(X), term by term
  Derivative = 3,   // df(X)/dX, term by term
  LowerBound = 4,
  UpperBound = 5,
  BoundChoice = 6,  // "Is new X' the new upper or lower bound?"
};

// The automatic search's steps (procedure 2).
enum class OneDimAutomaticStep : int16_t {
  MaxMin = 1,
  Function = 2,
  LowerBound = 3,
  UpperBound = 4,
  Tolerance = 5,  // "Error Tolerance:"
  Result = 6,     // "Result of One-Dimensional Search:"
};

// Both searches begin with Max or Min and then f, at the same steps, which
// their shared routines below name.
constexpr int16_t OneDimMaxMinStep = StepNumber(OneDimInteractiveStep::MaxMin);
constexpr int16_t OneDimFunctionStep = StepNumber(OneDimInteractiveStep::Function);
static_assert(OneDimMaxMinStep == StepNumber(OneDimAutomaticStep::MaxMin) &&
              OneDimFunctionStep == StepNumber(OneDimAutomaticStep::Function));

// ---- Shared by both procedures ----
struct Polynomial;
// The Max/Min step (the field has been ended).
void OneDimMaxMinKey(KeyEvent key);
void OpenMaxMinField();
// The bisection's question: is X' the new upper or lower bound (the
// interactive search's bound choice)?
constexpr char UpperBoundKey = 'U';
constexpr char BoundChoiceKeys[] = "U L";
// The letters of the current step (Procedure::stepKeys): Max or Min in the
// first step, and U or L where the interactive search asks for a bound.
const char* OneDimInteractiveStepKeys();
const char* OneDimAutomaticStepKeys();
// The bounds as typed. The upper bound is raised to the lower one whenever it
// would lie below it, whichever key leaves either field, and capped at
// BoundLimit; the lower bound is taken as typed.
void StoreSearchLower(double typed);
void StoreSearchUpper(double typed);
// Row `row` of a polynomial with its label; underEntry expands the term being
// entered and blanks the cell of its field.
void DrawSearchPolynomialRow(const char* label, const Polynomial& p, int16_t row, double clearFromRow, bool underEntry);
void DrawSearchBounds();                           // row 6
// The two help lines of the Max/Min step or of the polynomial position
// procSubStep.
void DrawOneDimHelpLines(int16_t firstRow);
void DrawSearchSteps();                            // the interactive iteration table
// The number of halvings the automatic search makes for the current bounds and tolerance.
int16_t AutomaticHalvingCount();
void RunOneDimAutomaticSearch();
