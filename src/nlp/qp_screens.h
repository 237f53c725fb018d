// The screens of the modified simplex method, shared by the procedure and its
// demonstration, and the texts they share with the printout. They read the
// model and the tableaus and change nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nlp/qp_method.h"
#include "toolkit/tableau_view.h"

// Text in which "_j" (an underscore and one character) is drawn as a lowered
// index in the cell after the letter.
void DrawQpIndexedText(const std::string& text, int16_t col, int16_t row);

// The tableau as the view draws it. With system true (or no tableau) it is
// the linear system before the artificial variables, rows named by j and i.
TableauView QpTableauViewOf(const QpModel& model, const QpLayout& layout, const QpTableau* t, bool system);

// "Max f(X) = " or "Min f(X) = ": the first line of every screen and printout.
std::string QpObjectiveLabel(const QpModel& model);
// The quadratic form of the method's objective: c, k and Q.
std::vector<std::string> QpQuadraticLines(const QpModel& model);
std::vector<std::string> QpComplementarityLines(const QpModel& model);
std::string QpPhaseObjectiveLine(const QpLayout& layout);
// x and u of the basic solution and W.
std::vector<std::string> QpBasicSolutionLines(const QpModel& model, const QpLayout& layout, const QpTableau& t);
// What the tableau screen says of a tableau besides its numbers: the line
// under the phase's objective (the stall and the pivot out of it, or what row
// W holds) and the warning of a negative basic variable (empty when none).
std::string QpTableauStateLine(const QpModel& model, const QpLayout& layout, const QpTableau& t);
std::string QpTableauWarning(const QpModel& model, const QpLayout& layout, const QpTableau& t);
// Why a variable of that reduced cost does not enter: it would raise W, or
// (a reduced cost of 0) not lower it.
std::string QpReducedCostReason(const std::string& name, const Rational& reducedCost);
// The result of phase 1: x*, u*, f(x*) and why, or why there is no solution.
std::vector<std::string> QpResultLines(const QpModel& model, const QpLayout& layout, const QpTableau& t);
// "(v1, v2)" of values 1..count.
std::string QpVectorText(const double* v, int16_t count);
std::string QpVectorText(const Rational* v, int16_t count);

void DrawQpSystemScreen(const QpModel& model, const QpLayout& layout, int16_t firstColumn);
// iteration counts the tableaus from 1; entering is the chosen column (0 none).
void DrawQpTableauScreen(const QpModel& model, const QpLayout& layout, const QpTableau& t, int16_t iteration,
                         int16_t entering, int16_t firstColumn);
void DrawQpResultScreen(const QpModel& model, const QpLayout& layout, const QpTableau& t, int16_t firstColumn);
