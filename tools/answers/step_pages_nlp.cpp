// The nonlinear exercises carried through their first iterations the way
// each method says, every number typed read from what Meridan shows (the
// derivative at X', the gradient, the LP's solution, t*), and the pages give
// what it computed: the one-dimensional search's first three rows, the first
// three iterations of the gradient search and of Frank-Wolfe, and SUMT's
// point for each r.
#include <cmath>
#include <cstdio>
#include <list>
#include <map>

#include "answers/step_pages.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "shell/app_state.h"

namespace {

// The one-dimensional, gradient and Frank-Wolfe loops stop at this count, while their heading
// lines spell out "first three", so the two have to change together.
constexpr int ShownIterations = 3;
const char* const E = "{ENTER}";

// "   (   " padded to a column.
std::string Pad(const std::string& text, size_t width) {
  // Text that fills its column still gets one space, so neighbouring values never run together;
  // the rest of that row just shifts right.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// For a line of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0, and the result is
// empty.
std::string Trimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// "A, B and C".
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  // The test for the first name comes before the test for the last, so a single name gets no
  // separator. Three names give "ONED1, ONED2 and ONED3".
  for (size_t k = 0; k < names.size(); ++k) text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return text;
}

// An error already set on entry also makes this false. Exactly 80 characters still pass, and of
// several lines that are too long the last one is reported.
bool FitOnPage(const std::vector<std::string>& lines, std::string& error) {
  for (const std::string& line : lines)
    if (line.size() > 80) error = "a line is too long: " + line;
  return error.empty();
}

// The partial derivatives a student types for Frank-Wolfe, term by term
// (coefficient, then the exponent of X1 and of X2), and where each exercise
// starts.
struct FwData {
  // Key script for both derivatives, X1's before X2's, each closed by a lone 0. In FW1 the numbers
  // 10 0 0, -2 1 0, 0 stand for 10 - 2 X1, and the second row for 8 - 2 X2.
  std::string derivatives;
  double x1, x2;
};

const std::map<std::string, FwData>& FwExercises() {
  static const std::map<std::string, FwData> data = {
      {"FW1", {"10{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
               "8{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}", 0, 0}},
      {"FW2", {"6{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
               "4{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}", 0, 0}},
      {"FW3", {"5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
               "3{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}", 0, 0}},
      {"FW4", {"10{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
               "10{ENTER}0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}", 1, 1}},
  };
  return data;
}

}  // namespace

// Gathers the rows of all the exercises in one table before cutting it into pages, so a failure in
// any exercise gives no pages at all.
std::vector<StepPage> OneDimStepPages(const std::vector<std::string>& names, std::string& error) {
  std::vector<std::string> lines = {
      "The first three rows of each table:  the bounds, X' and f(X'), the derivative",
      "at X', and the bound X' then replaces (its sign says which).",
      "       it. X(L)     X(U)     X'       f(X')      df/dX at X'  then"};
  for (const std::string& name : names) {
    if (!OpenExercise(name, error)) return {};
    for (int k = 0; k < ShownIterations; ++k) {
      const SearchStep& s = nlpWork.searchSteps.back();
      // When maximizing, a positive derivative means f still rises at X', so the optimum lies
      // above and X' becomes the lower bound; minimizing turns the sign round. A derivative of
      // exactly 0 counts as "U" either way.
      const bool optimumAbove = nlpWork.searchMinimize ? s.derivative < 0 : s.derivative > 0;
      std::string line = Pad(k == 0 ? name : "", 7) + Pad(std::to_string(k), 4) + Pad(Num(s.lower), 9) +
                         Pad(Num(s.upper), 9) + Pad(Num(s.midpoint), 9) + Pad(Num(s.value, 6), 11) +
                         Pad(Num(s.derivative), 13) + (optimumAbove ? "L: X(L) = X'" : "U: X(U) = X'");
      lines.push_back(Trimmed(line));
      // The typed bound is what brings up the next row, so nothing is typed after the last row
      // shown.
      if (k + 1 < ShownIterations && !Type(std::string(optimumAbove ? "L" : "U") + E, error)) return {};
    }
  }
  if (!FitOnPage(lines, error)) return {};
  std::vector<StepPage> pages;
  AddPages(pages, StepPagePrefix + Names(names), lines);
  return pages;
}

// Each iteration alternates between typing and reading: the program's latest gradList entry
// supplies the numbers for the next keys, and the finished entry supplies the row.
std::vector<StepPage> GradientStepPages(const std::vector<std::string>& names, std::string& error) {
  std::vector<std::string> lines = {"The first three iterations of each search:  the trial solution X', the",
                                    "gradient there, t* of the line search, and the new trial solution.",
                                    "       it. X'               grad f(X')           t*       new X'"};
  for (const std::string& name : names) {
    if (!OpenExercise(name, error)) return {};
    for (int k = 0; k < ShownIterations; ++k) {
      // The line X' + t grad f(X') as the screen shows its two numbers, then
      // h(t), t*, and the new point a + bt*.
      // From the graph of the path on to the next iteration first.
      if (k > 0 && !Type(E, error)) return {};
      // A copy taken before any key of this iteration: trial solution and gradient are already in
      // it, but the step length has to be read from the list again after typing.
      const GradientIteration g = nlpWork.gradList.back();
      std::string keys;
      // Two numbers for each variable, the constant and the factor of t. With X' = (0, 1) and
      // gradient (4, 2) the script types 0, 4, 1, 2.
      for (int j = 1; j <= 2; ++j) keys += Typed(g.trialSolution[j]) + E + Typed(g.gradientValue[j]) + E;
      if (!Type(keys + E + E, error)) return {};
      const double t = nlpWork.gradList.back().stepLength;
      keys.clear();
      // Uses the values as stored, not the four digits of the page, so the typed point agrees with
      // the program's own. With X' = (0, 1), gradient (4, 2) and t* = 0.5 it is (2, 2).
      for (int j = 1; j <= 2; ++j) keys += Typed(g.trialSolution[j] + t * g.gradientValue[j]) + E;
      if (!Type(keys, error)) return {};
      const GradientIteration& done = nlpWork.gradList.back();
      lines.push_back(Trimmed(Pad(k == 0 ? name : "", 7) + Pad(std::to_string(k + 1), 4) +
                              Pad(Point(done.trialSolution.value, 2, 4), 17) +
                              Pad(Point(done.gradientValue.value, 2, 4), 21) + Pad(Num(done.stepLength, 4), 9) +
                              Point(done.nextSolution.value, 2, 4)));
    }
  }
  if (!FitOnPage(lines, error)) return {};
  std::vector<StepPage> pages;
  AddPages(pages, StepPagePrefix + Names(names), lines);
  return pages;
}

// Each round types the gradient, reads the LP's solution that results, then types the line from X'
// to XLP. The order matters, since the later keys are built from values that exist only after the
// earlier ones.
std::vector<StepPage> FrankWolfeStepPages(const std::vector<std::string>& names, std::string& error) {
  std::vector<std::string> lines = {"The first three iterations of each:  the trial solution X', the gradient c",
                                    "there (the LP's objective), the LP's solution XLP, t* and the new X'.",
                                    "      it. X'              c                XLP            t*     new X'"};
  for (const std::string& name : names) {
    // Looked up before the exercise is opened, so a name without data ends the run before any key
    // is typed for it.
    const auto data = FwExercises().find(name);
    if (data == FwExercises().end()) {
      error = "no data for " + name;
      return {};
    }
    if (!OpenExercise(name, error)) return {};
    // An exercise saved with its initial trial solution typed opens at the
    // partial derivatives.
    const std::string start = appState.procStep == 1 ? Typed(data->second.x1) + E + Typed(data->second.x2) + E : "";
    if (!Type(start + data->second.derivatives, error)) return {};
    for (int k = 1; k <= ShownIterations; ++k) {
      FwIteration* it = FwLast();
      double c[3];
      // Evaluated from the polynomials the program holds after the derivatives were typed, not
      // from the key script. Index 0 of c stays unused because variables count from 1.
      for (int j = 1; j <= 2; ++j) c[j] = EvaluatePolynomial(nlpWork.partialDerivative[j], it->trialSolution);
      if (!Type(Typed(c[1]) + E + Typed(c[2]) + E + E + E, error)) return {};
      // Fetched again after typing, because the LP's solution is wanted as it stands now.
      it = FwLast();
      const PointVector x = it->trialSolution, lp = it->lpSolution;
      std::string keys;
      // Only the first iteration takes these three extra points, X', XLP and X' again, ahead of
      // the line's numbers.
      if (k == 1)
        keys = Typed(x[1]) + E + Typed(x[2]) + E + Typed(lp[1]) + E + Typed(lp[2]) + E + Typed(x[1]) + E + Typed(x[2]) + E;
      // The segment is X' + t (XLP - X'), so t = 0 is X' and t = 1 is XLP. For X' = 1 and XLP = 5
      // the keys are 1 and 4, and t* = 0.25 would lead to 2.
      for (int j = 1; j <= 2; ++j) keys += Typed(x[j]) + E + Typed(lp[j] - x[j]) + E;
      if (!Type(keys + E + E + E, error)) return {};
      // Picked by position, not as the last entry: the next round reads its trial solution without
      // typing first, so these keys may already have added the following iteration.
      const FwIteration& done = *std::next(nlpWork.fwIterations.begin(), k - 1);
      lines.push_back(Trimmed(Pad(k == 1 ? name : "", 6) + Pad(std::to_string(k), 3) +
                              Pad(Point(done.trialSolution.value, 2, 4), 16) + Pad(Point(done.gradientValue.value, 2, 4), 17) +
                              Pad(Point(done.lpSolution.value, 2, 4), 15) + Pad(Num(done.stepLength, 4), 7) +
                              Point(done.nextSolution.value, 2, 4)));
    }
  }
  if (!FitOnPage(lines, error)) return {};
  std::vector<StepPage> pages;
  AddPages(pages, StepPagePrefix + Names(names), lines);
  return pages;
}

// Unlike the other searches, all the keys of an exercise go in as one script, and the iterations
// are read from the list afterwards.
std::vector<StepPage> SumtStepPages(const std::vector<std::string>& names, std::string& error) {
  const double weights[] = {1, 0.01, 0.0001, 0.000001};
  std::vector<std::string> lines = {"The point at which P(X, r) is maximized for each r, and f there:",
                                    "        r           X                     f(X)"};
  for (const std::string& name : names) {
    if (!OpenExercise(name, error)) return {};
    std::string keys;
    // Every r is entered with one ENTER, and a second one stands before each later r to move on
    // from the previous result.
    for (double r : weights) keys += (keys.empty() ? "" : E) + Typed(r) + E;
    if (!Type(keys, error)) return {};
    // The loop below advances through the list once per weight without checking for its end, so a
    // shorter list has to stop here.
    if (nlpWork.sumtIterations.size() < std::size(weights)) {
      error = name + ": an r gave no iteration";
      return {};
    }
    auto it = nlpWork.sumtIterations.begin();
    for (size_t k = 0; k < std::size(weights); ++k, ++it) {
      const PointVector& x = it->maximizer;
      // r as typed: a small r is no 0.
      char r[24];
      // Num would turn 0.000001 into 0, being below its 1e-5 limit; "%g" gives 1e-06.
      std::snprintf(r, sizeof r, "%g", it->barrierWeight);
      // The last column is the objective alone at the maximizer, without the barrier term of P.
      lines.push_back(Trimmed(Pad(k == 0 ? name : "", 8) + Pad(r, 12) + Pad(Point(x.value, SumtN()), 22) +
                              Num(EvaluatePolynomial(nlpWork.sumtModel.sumtObjective, x))));
    }
  }
  if (!FitOnPage(lines, error)) return {};
  std::vector<StepPage> pages;
  AddPages(pages, StepPagePrefix + Names(names), lines);
  return pages;
}
