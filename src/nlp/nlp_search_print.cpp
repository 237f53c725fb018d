// The printouts of the four search procedures and PrintPolynomial, which every
// printout of the nonlinear area uses. They only read the procedures' state.
#include <cmath>
#include <string>

#include "files/print.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/nlp_search_print.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "shell/app_state.h"
#include "toolkit/format.h"

// [x:w], [x:w r], [x:w ±r], [k:w], [k:w r] of the printout tables.
static std::string Real(double x, int16_t w) { return FormatRealField(x, w, 0, 0); }
static std::string RealRight(double x, int16_t w) { return FormatRealField(x, w, 0, 1); }
static std::string RealSigned(double x, int16_t w) { return FormatRealField(x, w, 1, 1); }
static std::string Int(int16_t k, int16_t w) { return FormatIntField(k, w, 0, 0); }
static std::string IntRight(int16_t k, int16_t w) { return FormatIntField(k, w, 0, 1); }
// Caps the value before the cast, since a larger size_t would not fit an int16_t; a list of 40000
// records is numbered 30000.
static int16_t Count(size_t n) { return static_cast<int16_t>(n > 30000 ? 30000 : n); }

// Keeps its own estimate of the print column in `column`, because the caller has already printed a
// label on the line. Both counts are clamped first, so that a damaged record cannot index past the
// coefficient and exponent arrays, which are used from 1.
void PrintPolynomial(const Polynomial& p, int16_t column) {
  int16_t terms = ClampInt(p.termCount, 0, MaxTerms);
  int16_t variables = ClampInt(p.variableCount, 0, MaxVariables);
  for (int16_t i = 1; i <= terms; ++i) {
    // Tested before a term is begun, so a term is not split. A term counts 6 columns for its
    // coefficient and up to 4 for each variable, so the room kept grows with the variables: with
    // two, a term starting at column 65 still fits the line, one at 66 moves to the next.
    if (73 - 4 * variables < column) {
      PrintLineEnd();
      PrintText(std::string(11, ' '));
      column = 12;
    }
    // The first term has no forced sign; the later ones print theirs, which also serves as the
    // plus or minus between terms.
    PrintText((i == 1 ? RealRight(p.coefficient[i], 5) : RealSigned(p.coefficient[i], 5)) + " ");
    column = static_cast<int16_t>(column + 6);
    for (int16_t j = 1; j <= variables; ++j) {
      int16_t e = p.exponent[i][j];
      // A variable with exponent 0 is left out, so a constant term prints as its coefficient
      // alone.
      if (e <= 0) continue;
      PrintText(variables > 1 ? "X" + Int(j, 1) : "X");
      // Must grow with what is printed here and for the exponent below, or the wrap test above
      // would break lines at the wrong place.
      column = static_cast<int16_t>(column + 2);
      if (e > 1) {
        PrintText("^" + Int(e, 1));
        column = static_cast<int16_t>(column + 2);
      }
    }
    PrintText(" ");
  }
}

// ---- One-dimensional search ----

void PrintOneDimAutomatic() {
  PrintText(nlpWork.searchMinimize ? "Min f(X) = " : "Max f(X) = ");
  // The label is 11 characters long, so f starts at column 12, the same column its continuation
  // lines are indented to.
  PrintPolynomial(nlpWork.searchFunction, 12);
  PrintBlankLines(2);
  PrintText("Lower Bound: " + Real(nlpWork.searchLower, 7));
  PrintBlankLines(2);
  PrintText("Upper Bound: " + Real(nlpWork.searchUpper, 7));
  PrintBlankLines(2);
  PrintText("Error Tolerance: " + Real(nlpWork.searchTolerance, 7));
  PrintBlankLines(2);
  // The step is tested as well as the list: Esc from the result returns to the tolerance but
  // leaves the old bisection in searchSteps, and that answer must not be printed beside a
  // tolerance being changed.
  if (AtStep(OneDimAutomaticStep::Result) && !nlpWork.searchSteps.empty()) {
    PrintText("Approximate solution:  X = " + Real(nlpWork.searchSteps.back().midpoint, 7));
    PrintBlankLines(2);
    PrintText("                    f(X) = " + Real(nlpWork.searchSteps.back().value, 7));
    PrintBlankLines(1);
  }
}

void PrintOneDimInteractive() {
  PrintText(nlpWork.searchMinimize ? "Min f(X) = " : "Max f(X) = ");
  PrintPolynomial(nlpWork.searchFunction, 12);
  PrintBlankLines(2);
  PrintText("df(X)/dX = ");
  PrintPolynomial(nlpWork.searchDerivative, 12);
  PrintBlankLines(2);
  // Before the bound choice only f and its derivative are printed. The empty test also protects
  // front() below.
  if (!AtStep(OneDimInteractiveStep::BoundChoice) || nlpWork.searchSteps.empty()) return;
  const SearchStep& first = nlpWork.searchSteps.front();
  PrintText("Lower Bound: " + Real(first.lower, 5));
  PrintText("      Upper Bound: " + Real(first.upper, 5));
  PrintLineEnd();
  PrintBlankLines(2);
  PrintLine("Iteration | df(X)/dX |   X(L)   |   X(U)   |  New X'  |  f(X')");
  PrintLine("__________|__________|__________|__________|__________|__________");
  // Sets the line count at the table's heading. Each row adds one, and the page break below
  // depends on it.
  appState.printLine = 13;
  int16_t k = 0;
  for (size_t i = 0; i < nlpWork.searchSteps.size(); ++i) {
    const SearchStep& s = nlpWork.searchSteps[i];
    appState.printLine = static_cast<int16_t>(appState.printLine + 1);
    PrintText("    " + IntRight(k, 2) + "    |");
    // A row shows the derivative stored with the step before it, next to the bounds that followed
    // from it. Row 0 has no earlier step and leaves the cell blank; row 1 shows
    // searchSteps[0].derivative.
    if (i > 0)
      PrintText("  " + RealSigned(nlpWork.searchSteps[i - 1].derivative, 6) + "  |");
    else
      PrintText("          |");
    PrintText("  " + RealRight(s.lower, 6) + "  |");
    PrintText("  " + RealRight(s.upper, 6) + "  |");
    PrintText("  " + RealRight(s.midpoint, 6) + "  |");
    PrintText("  " + RealRight(s.value, 6));
    PrintLineEnd();
    // The printed iteration number starts at 0 and stops at 30000 so that it cannot overflow.
    k = static_cast<int16_t>(k < 30000 ? k + 1 : k);
    // Starts a new page after the row that passes the limit; the table heading is not repeated
    // there.
    if (appState.printLine > PageLineLimit) {
      PrintFormFeed();
      PrintLineEnd();
      appState.printLine = 1;
    }
  }
  PrintLine("  Stop    |          |          |          |          |");
}

// ---- Gradient search ----

static std::string Pair(double a, double b) { return "(" + RealRight(a, 5) + "," + RealRight(b, 5) + ")"; }
// A value short of the tolerance that would read as 0 keeps its e form.
static std::string ShownPair(double a, double b) {
  return "(" + FormatRealFieldShown(a, 5, 1) + "," + FormatRealFieldShown(b, 5, 1) + ")";
}

void PrintGradientInteractive() {
  // Needed before GradFirst and GradLast, and because size() - 1 below would wrap round to a huge
  // count on an empty list.
  if (nlpWork.gradList.empty()) return;
  const PointVector& x = GradFirst().trialSolution;
  PrintText("Baslangic asikar cozum: (X1, X2) = (" + RealRight(x[1], 5) + ", " + RealRight(x[2], 5) + ").");
  PrintLineEnd();
  PrintBlankLines(1);
  PrintText("Max f(X1,X2) = ");
  PrintPolynomial(nlpWork.nlpObjective, 16);
  PrintBlankLines(2);
  for (int16_t j = 1; j <= 2; ++j) {
    PrintText("df/dX" + Int(j, 1) + " = ");
    // "df/dX1 = " takes 9 columns, so the derivative starts at column 10.
    PrintPolynomial(nlpWork.partialDerivative[j], 10);
    PrintBlankLines(2);
  }
  PrintBlankLines(1);
  PrintLine("It.|  X'         | grad f(X')  |  X' + t[grad f(X')]     |  t* | X'+t[grad f]");
  PrintLine("___|_____________|_____________|_________________________|_____|_____________");
  // The iteration still being worked on is listed once its new trial solution is typed.
  bool complete = CurrentStep<GradientInteractiveStep>() >= GradientInteractiveStep::NextSolution;
  // With three records, the third unfinished, two rows are listed; with only the initial solution
  // under work the table stays empty.
  size_t listed = complete ? nlpWork.gradList.size() : nlpWork.gradList.size() - 1;
  for (size_t i = 0; i < listed; ++i) {
    const GradientIteration& g = nlpWork.gradList[i];
    PrintText(Int(Count(i + 1), 3) + "|");
    PrintText(Pair(g.trialSolution[1], g.trialSolution[2]) + "|");
    PrintText(Pair(g.gradientValue[1], g.gradientValue[2]) + "|");
    // Prints each coordinate as constant plus slope times t, the slope's own sign joining the two:
    // constants 0 and 1 with slopes 4 and -2 read as (0+4t,1-2t), apart from padding.
    PrintText("(" + RealRight(g.lineConstant[1], 5) + RealSigned(g.lineSlope[1], 5) + "t," +
              RealRight(g.lineConstant[2], 5) + RealSigned(g.lineSlope[2], 5) + "t)|");
    PrintText(RealRight(g.stepLength, 5) + "|");
    PrintText(Pair(g.nextSolution[1], g.nextSolution[2]));
    PrintLineEnd();
  }
  PrintBlankLines(3);
  const GradientIteration& last = GradLast();
  // While the last iteration is unfinished its nextSolution is not yet valid, so the point it
  // started from is given as the result so far.
  const PointVector& result = complete ? last.nextSolution : last.trialSolution;
  PrintText("Sonuc.........: (X1, X2) = " + Pair(result[1], result[2]));
  PrintLineEnd();
}

void PrintGradientAutomatic() {
  if (nlpWork.gradList.empty()) return;
  const PointVector& x = GradFirst().trialSolution;
  PrintText("Baslangic Asikar cozum: (X1, X2) = (" + RealRight(x[1], 5) + ", " + RealRight(x[2], 5) + ").");
  PrintBlankLines(2);
  PrintText("Max f(X1,X2) = ");
  PrintPolynomial(nlpWork.nlpObjective, 16);
  PrintBlankLines(2);
  PrintText("Error Tolerance:");
  PrintBlankLines(2);
  PrintText("   abs(df/dXj) <= " + Real(nlpWork.gradientTolerance, 6));
  PrintBlankLines(2);
  PrintBlankLines(1);
  // Until the search has run, the printout ends with the problem and its tolerance.
  if (!AtStep(GradientAutomaticStep::Result)) return;
  const GradientIteration& g = GradLast();
  // One coordinate beyond the limit, in either direction, is enough to report the problem as
  // unbounded instead of printing a point.
  if (std::fabs(g.trialSolution[1]) > OutOfBoundsLimit || std::fabs(g.trialSolution[2]) > OutOfBoundsLimit) {
    PrintText("Out of bounds error");
    PrintBlankLines(2);
    PrintLine("The problem appears to be unbounded.");
  } else {
    PrintText("Sonuc.........: (X1, X2) = " + Pair(g.trialSolution[1], g.trialSolution[2]));
    PrintBlankLines(2);
    // Decides both the number format of the gradient and whether the explanation follows, so that
    // the two agree.
    const bool met = GradientToleranceMet(g);
    PrintText("Final gradient = " + (met ? Pair(g.gradientValue[1], g.gradientValue[2])
                                         : ShownPair(g.gradientValue[1], g.gradientValue[2])));
    PrintLineEnd();
    if (!met) {
      PrintLineEnd();
      PrintLine(GradientToleranceNotMetText(g));
    }
  }
}
