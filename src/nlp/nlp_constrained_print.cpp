// The printouts of Frank-Wolfe and SUMT. The print framework has written the
// titles (and, for Frank-Wolfe, the linear model) before these run; they only
// read the procedures' state.
#include <string>

#include "files/print.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_search_print.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"
#include "toolkit/format.h"

// Lays out the work of two solution procedures as fixed-width text: numbers are formatted to a set
// width, joined into row strings and sent to the print routines line by line. Both printouts
// follow the same path, first the model and its functions, then a heading with its rule, then one
// row for each stored iteration. The headings are literal text, so a width changed in a row must
// be changed in its heading and rule as well. The iteration lists and the current step in the
// shared work state decide which rows and which final point appear.
static std::string Right(double x, int16_t w) { return FormatRealField(x, w, 0, 1); }
static std::string Left(double x, int16_t w) { return FormatRealField(x, w, 0, 0); }
static std::string Int(int16_t k, int16_t w) { return FormatIntField(k, w, 0, 0); }

// "(" v1 "," v2 ... ")" with each value w wide, right-aligned.
static std::string Point(const PointVector& v, int16_t n, int16_t w) {
  // The closing parenthesis comes from the last pass of the loop, so n must be at least 1. With n
  // = 2 and w = 5 the result takes 1 + 5 + 1 + 5 + 1 = 13 characters.
  std::string s = "(";
  for (int16_t j = 1; j <= n; ++j) s += Right(v[j], w) + (j < n ? "," : ")");
  return s;
}

// A point ended by ")." for the opening and closing lines.
static void PrintPointLine(const std::string& label, const PointVector& v, int16_t n, int16_t w) {
  // The label must bring its own opening parenthesis, since the loop adds only the commas and the
  // ending.
  std::string s = label;
  for (int16_t j = 1; j <= n; ++j) s += Right(v[j], w) + (j < n ? "," : ").");
  PrintLine(s);
}

// ---- Frank-Wolfe ----

static void PrintFwRow(int16_t k, const FwIteration& it, int16_t n) {
  // Three layouts, because three variables would make the wide spacing too long for a line. The
  // last branch always reads components 1 to 3, so n must be 3 there.
  std::string row = Int(k, 2) + "|";
  if (n == 1) {
    row += " (" + Right(it.trialSolution[1], 5) + ") |";
    row += " " + Right(it.gradientValue[1], 5) + " |";
    row += "  (" + Right(it.lpSolution[1], 5) + ")  |";
    row += " " + Right(it.stepLength, 5) + " |";
    row += " (" + Right(it.nextSolution[1], 5) + ")";
  } else if (n == 2) {
    row += " " + Point(it.trialSolution, 2, 5) + " |";
    row += " " + Right(it.gradientValue[1], 5) + " | " + Right(it.gradientValue[2], 5) + " |";
    row += " " + Point(it.lpSolution, 2, 5) + " |";
    row += " " + Right(it.stepLength, 5) + " |";
    row += " " + Point(it.nextSolution, 2, 5);
  } else {
    // Trial points get 4 characters a number here, the other points 5: 1 + 3*4 + 2 + 1 = 16, the
    // width of the rule under X^(k-1).
    row += Point(it.trialSolution, 3, 4) + "|";
    for (int16_t j = 1; j <= 3; ++j) row += Right(it.gradientValue[j], 4) + "|";
    row += Point(it.lpSolution, 3, 5) + "|";
    row += Right(it.stepLength, 4) + "|";
    row += Point(it.nextSolution, 3, 5);
  }
  PrintLine(row);
}

void PrintNlpObjective() {
  // The sense is kept with the linear model, the polynomial with the nonlinear work, so both must
  // belong to the same problem.
  PrintText(ipWork.workingModel.minimize ? "Min f(X) = " : "Max f(X) = ");
  PrintPolynomial(nlpWork.nlpObjective, 12);
}

void PrintFrankWolfe() {
  const FwIteration* first = FwFirst();
  const FwIteration* last = FwLast();
  // Before the first iteration exists there is no starting point, and nothing at all is printed.
  if (!first || !last) return;
  const int16_t n = FwVariableCount();

  PrintPointLine("Baslangic Asikar Cozum: (", first->trialSolution, n, 5);
  PrintLineEnd();
  PrintText("  f(X) = ");
  PrintPolynomial(nlpWork.nlpObjective, 10);
  PrintBlankLines(2);
  for (int16_t j = 1; j <= n; ++j) {
    PrintText("df/dX" + Int(j, 1) + " = ");
    PrintPolynomial(nlpWork.partialDerivative[j], 10);
    PrintBlankLines(2);
  }
  PrintLineEnd();

  if (n == 1) {
    PrintLine("k | X^(k-1) |   c1  | X[LP]^(k) |   t*  |  X^(k)");
    PrintLine("__|_________|_______|___________|_______|_________");
  } else if (n == 2) {
    PrintLine("k |    X^(k-1)    |   c1  |   c2  |    X[LP]^k    |   t*  |      X^k");
    PrintLine("__|_______________|_______|_______|_______________|_______|_______________");
  } else {
    PrintLine("k |     X^(k-1)    | c1 | c2 | c3 |      X[LP]^k      | t* |        X^k");
    PrintLine("__|________________|____|____|____|___________________|____|___________________");
  }

  // The last iteration has a row once its t* has been found.
  const bool lastDone = CurrentStep<FwStep>() > FwStep::LineFunction;
  int16_t k = 0;
  for (auto it = nlpWork.fwIterations.begin(); it != nlpWork.fwIterations.end(); ++it) {
    // Compares addresses, not contents, so an earlier iteration with equal values still gets its
    // row.
    if (&*it == last && !lastDone) break;
    // Stops at 32767 so that the 16-bit counter cannot overflow; later rows would repeat that
    // number.
    k = static_cast<int16_t>(k < 32767 ? k + 1 : k);
    PrintFwRow(k, *it, n);
  }

  PrintBlankLines(2);
  // Until the step that takes up the new trial solution, the result is still the point the last
  // iteration started from.
  PrintPointLine("Sonuc.........: (", CurrentStep<FwStep>() < FwStep::NewTrialSolution ? last->trialSolution : last->nextSolution, n, 6);
}

// ---- SUMT ----

void PrintSumt() {
  const SumtModel& model = nlpWork.sumtModel;
  const int16_t n = SumtN(), inequalities = SumtInequalities(), equalities = SumtEqualities(),
                bounded = SumtBounded();

  PrintLine("Deggisken sayisi    with lower bound constraints: " + Int(model.boundedCount, 2));
  PrintLineEnd();
  PrintLine("Number of variables without lower bound constraints: " + Int(model.freeCount, 2));
  PrintLineEnd();
  PrintLine("Number of inequality constraints: " + Int(model.inequalityCount, 2));
  PrintLineEnd();
  PrintLine("Number of equality constraints: " + Int(model.equalityCount, 2));
  PrintLineEnd();
  PrintLineEnd();

  // The formula is built as three parallel strings, numerators, rules and denominators. The 15
  // blanks match the length of "P(X, r) = f(X) ", and each pass must add equally many characters
  // to all three, 8 for an inequality.
  std::string top = "P(X, r) = f(X) ", bars(15, ' '), bottom(15, ' ');
  for (int16_t i = 1; i <= inequalities; ++i) {
    top += "-   r   ";
    bars += "  ----- ";
    bottom += "  B" + Int(i, 1) + "(X) ";
  }
  for (int16_t k = 1; k <= equalities; ++k) {
    // Ten characters, as the rule and the root below it, so the terms after
    // an equality stay over their own rules.
    top += "- (B" + Int(static_cast<int16_t>(inequalities + k), 1) + ")^2  ";
    bars += "  ------- ";
    bottom += "  r^(1/2) ";
  }
  for (int16_t j = 1; j <= bounded; ++j) {
    top += "-   r   ";
    bars += "  ----- ";
    bottom += "  L" + Int(j, 1) + "(X) ";
  }
  PrintLine(top);
  PrintLine(bars);
  PrintLine(bottom);
  PrintLineEnd();

  PrintLine("where");
  PrintLineEnd();
  PrintText("   f(X) = ");
  PrintPolynomial(model.sumtObjective, 10);
  PrintBlankLines(2);
  for (int16_t i = 1; i <= inequalities + equalities; ++i) {
    PrintText("  B" + Int(i, 1) + "(X) = ");
    PrintPolynomial(model.constraintFunction[i], 10);
    PrintBlankLines(2);
  }
  for (int16_t j = 1; j <= bounded; ++j) {
    PrintText("  L" + Int(j, 1) + "(X) = ");
    PrintPolynomial(model.lowerBoundFunction[j], 10);
    PrintBlankLines(2);
  }
  PrintLineEnd();

  PrintLine("SEQUENTIAL UNCONSTRAINED MINIMIZATION TECHNIQUE SOLUTION:");
  PrintLineEnd();
  std::string heading = "k  |       r    | ", rule = "___|____________|_";
  for (int16_t j = 1; j <= n; ++j) {
    heading += "  X" + Int(j, 1) + "  | ";
    rule += "______|_";
  }
  PrintLine(heading + "f(X)");
  PrintLine(rule + "_______");

  // Row k shows the point found with the r of the record before it.
  int16_t k = 0;
  const SumtIteration* previous = nullptr;
  for (const SumtIteration& it : nlpWork.sumtIterations) {
    std::string row = Int(k, 3) + "| ";
    // Row 0 is the starting point, which no r produced, so its r column is 13 characters of
    // filler, as wide as a printed value with its separator.
    row += previous ? FormatRealFieldShown(previous->barrierWeight, 10, 1) + " | " : "           | ";
    for (int16_t j = 1; j <= n; ++j) row += Left(it.startPoint[j], 5) + " | ";
    // This is the objective f itself at the point, without the r terms of P.
    row += Right(EvaluatePolynomial(model.sumtObjective, it.startPoint), 6);
    // The first test wins, so a row carries at most one remark.
    if (previous && SumtSearchStuck(it, *previous))
      row += "  P not improved";
    else if (previous && SumtSearchStoppedShort(it, *previous))
      row += "  stopped short";
    PrintLine(row);
    // The loop variable must stay a reference: the address of a copy would dangle on the next
    // pass.
    previous = &it;
    k = static_cast<int16_t>(k < 32767 ? k + 1 : k);
  }
}
