// The two one-dimensional search procedures (interactive and automatic): their
// own persisted state and the pieces of their screens they share. The
// polynomial slots, bounds and SearchStep list they work on are the polynomial
// engine's (polynomial.h).
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

constexpr double BoundLimit = 9e12;          // largest upper bound and tolerance accepted
constexpr double SmallestSearchTolerance = 0.0001;
constexpr int16_t MaxShownSteps = 9;         // iterations visible in the interactive table
// The automatic search never asks for more halvings than this, whatever the
// bounds: 2^1100 exceeds any finite interval over the smallest tolerance.
constexpr int16_t MaxAutomaticHalvings = 1100;

// The objective is minimised. False at start-up and after ResetWork; left
// alone by the introductions; restored by Open.
extern bool searchMinimize;
// Error tolerance of the automatic search. 0.1 after ResetWork, 0.01 when the
// automatic search starts; restored by Open.
extern double searchTolerance;

// ---- Shared by both procedures ----
struct Polynomial;
// Step 1, the Max/Min field (the field has been ended).
void OneDimMaxMinKey(KeyEvent key);
void OpenMaxMinField();
// The bisection's question: is X' the new upper or lower bound (step 6 of the
// interactive search)?
constexpr char UpperBoundKey = 'U';
constexpr char BoundChoiceKeys[] = "U L";
// The letters of the current step (Procedure::stepKeys): Max or Min in step
// 1, and U or L where the interactive search asks for a bound.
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
// The two help lines of step 1 or of the polynomial position procSubStep.
void DrawOneDimHelpLines(int16_t firstRow);
void DrawSearchSteps();                            // the interactive iteration table
// The number of halvings the automatic search makes for the current bounds and tolerance.
int16_t AutomaticHalvingCount();
void RunOneDimAutomaticSearch();
