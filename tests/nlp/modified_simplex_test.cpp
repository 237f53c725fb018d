// The modified simplex method end to end: quadratic programs typed in the
// model entry and solved through the keys, the optimum checked against a
// solution of the Karush-Kuhn-Tucker conditions found here by trying every
// set of active constraints and zero variables; the models the method
// refuses; undo, files, the printout and the demonstration.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "frank_wolfe_keys.h"
#include "ip/linear_model.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/qp_screens.h"
#include "toolkit/format.h"
#include "qp_kkt.h"
#include "support/texts.h"
#include "toolkit/bytes.h"

namespace {

using namespace fwkeys;
using namespace qpkkt;

struct Qp {
  std::string name;
  bool minimize;
  int n;
  std::vector<Term> terms;
  std::vector<std::vector<double>> rows;  // a_i1 .. a_in, b_i (all <=)
  std::string choices;                    // the student's pivots; empty: the textbook rule
};

// ---- The model as the student types it ----

std::string EntryKeys(const Qp& q) {
  std::string k = Nonlinear + "{F3}5{ENTER}" + std::to_string(q.n) + "{ENTER}" + std::to_string(q.rows.size()) +
                  "{ENTER}" + (q.minimize ? "Min" : "") + "{ENTER}";
  // The shortest text that reads back as the number.
  auto num = [](double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
  };
  for (const Term& t : q.terms) {
    k += num(t.coefficient) + "{ENTER}" + std::to_string(t.e1) + "{ENTER}";
    if (q.n >= 2) k += std::to_string(t.e2) + "{ENTER}";
    if (q.n >= 3) k += std::to_string(t.e3) + "{ENTER}";
  }
  k += "0{ENTER}";
  for (const auto& row : q.rows) {
    for (int j = 0; j < q.n; ++j) k += num(row[j]) + "{ENTER}";
    k += "<{ENTER}" + num(row[q.n]) + "{ENTER}";
  }
  return k;
}

// ---- The student's pivots by the textbook rule ----

// The best reduced cost that the restricted-entry rule allows, the first
// row of the ratio test: as the method asks in its first iteration.
std::string TextbookChoices(const Qp& q) {
  LinearModel linear;
  linear.variableCount = static_cast<int16_t>(q.n);
  linear.constraintCount = static_cast<int16_t>(q.rows.size());
  linear.minimize = q.minimize;
  for (size_t i = 0; i < q.rows.size(); ++i) {
    for (int j = 0; j < q.n; ++j) linear.coef[i + 1][j + 1] = q.rows[i][j];
    linear.rhs[i + 1] = q.rows[i][q.n];
  }
  Polynomial f;
  f.variableCount = static_cast<int16_t>(q.n);
  f.termCount = static_cast<int16_t>(q.terms.size());
  for (size_t t = 0; t < q.terms.size(); ++t) {
    f.coefficient[t + 1] = q.terms[t].coefficient;
    f.exponent[t + 1][1] = static_cast<int16_t>(q.terms[t].e1);
    f.exponent[t + 1][2] = static_cast<int16_t>(q.terms[t].e2);
    f.exponent[t + 1][3] = static_cast<int16_t>(q.terms[t].e3);
  }
  QpModel model;
  std::string change;
  EXPECT_EQ(QpModelFrom(linear, f, model, change), "") << q.name;
  const QpLayout layout = QpLayoutOf(model);
  QpTableau t = QpFirstTableau(model, layout);
  std::string keys;
  for (int k = 0; k < 20; ++k) {
    const QpOutcome outcome = QpPhaseOutcome(t, layout, model);
    Rational best;
    int16_t column, row;
    if (outcome == QpOutcome::Continue) {
      QpBestEntering(t, layout, best, column);
      row = QpTextbookLeavingRow(t, layout, column);
    } else if (outcome != QpOutcome::Stalled || !QpStallPivot(t, layout, column, row)) {
      break;
    }
    keys += QpColumnName(layout, column) + "{ENTER}" + QpColumnName(layout, t.basis[row]) + "{ENTER}";
    t = QpPivot(t, layout, column, row);
  }
  return keys;
}

std::string SolveKeys(const Qp& q) {
  return EntryKeys(q) + "{F3}8{ENTER}{ENTER}" + (q.choices.empty() ? TextbookChoices(q) : q.choices);
}

// The numbers of "(a, b, c)" after a label on a screen row.
std::vector<double> NumbersAfter(const std::string& row, const std::string& label) {
  std::vector<double> v;
  size_t at = row.find(label);
  if (at == std::string::npos) return v;
  at = row.find('(', at);
  const size_t end = row.find(')', at);
  std::stringstream s(row.substr(at + 1, end - at - 1));
  for (std::string item; std::getline(s, item, ',');) v.push_back(std::atof(item.c_str()));
  return v;
}

int RowWith(const RunResult& r, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (r.Row(row).find(text) != std::string::npos) return row;
  return 0;
}

const Term X1{1, 1, 0, 0}, X2{1, 0, 1, 0};
Term T(double c, int e1, int e2, int e3 = 0) { return {c, e1, e2, e3}; }

const Qp Binding = {"binding constraint", false, 2, {T(5, 1, 0), T(-1, 2, 0), T(8, 0, 1), T(-2, 0, 2)}, {{3, 2, 6}},
                    "X2{ENTER}Z2{ENTER}X1{ENTER}V1{ENTER}U1{ENTER}Z1{ENTER}"};
const Qp Interior = {"unconstrained maximum feasible", false, 2,
                     {T(4, 1, 0), T(-1, 2, 0), T(6, 0, 1), T(-1, 0, 2)}, {{1, 1, 10}},
                     "X1{ENTER}Z1{ENTER}X2{ENTER}Z2{ENTER}"};
// X1 - X2 <= 0 starts V1 basic at 0: the first pivot does not move.
const Qp Degenerate = {"degenerate step", false, 2, {T(6, 1, 0), T(-1, 2, 0), T(2, 0, 1), T(-1, 0, 2)},
                       {{1, -1, 0}, {1, 1, 4}}, "X1{ENTER}V1{ENTER}X2{ENTER}Z2{ENTER}U1{ENTER}Z1{ENTER}"};
const Qp DegenerateTie = {"degenerate tie taken the other way", false, 2,
                          {T(6, 1, 0), T(-1, 2, 0), T(2, 0, 1), T(-1, 0, 2)}, {{1, -1, 0}, {1, 1, 4}},
                          "X1{ENTER}V1{ENTER}X2{ENTER}Z2{ENTER}U1{ENTER}V2{ENTER}"};
const Qp Minimum = {"Min of a convex f", true, 2, {T(1, 2, 0), T(1, 0, 2), T(-4, 1, 0), T(-2, 0, 1)}, {{1, 1, 2}}, ""};
const Qp ThreeVariables = {"three variables with a cross term", false, 3,
                           {T(6, 1, 0, 0), T(4, 0, 1, 0), T(2, 0, 0, 1), T(-1, 2, 0, 0), T(-1, 0, 2, 0),
                            T(-1, 0, 0, 2), T(1, 1, 1, 0)},
                           {{1, 1, 1, 3}, {1, 0, 0, 1}},
                           ""};
// Six constraints and three variables: 21 columns and 9 rows.
const Qp Largest = {"the largest model", false, 3,
                    {T(6, 1, 0, 0), T(4, 0, 1, 0), T(2, 0, 0, 1), T(-1, 2, 0, 0), T(-1, 0, 2, 0), T(-1, 0, 0, 2),
                     T(1, 1, 1, 0)},
                    {{1, 1, 1, 3}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 2}, {1, -1, 0, 1}, {2, 1, 1, 5}},
                    ""};
// Q = [2, 0; 0, 0] is only semidefinite: f is linear in X2.
// The rule stalls after the first pivot: U1 is kept out by V1, and only X2,
// of reduced cost 0, can make V1 leave.
const Qp Semidefinite = {"semidefinite Q", false, 2, {T(6, 1, 0), T(-1, 2, 0), T(2, 0, 1)}, {{1, 1, 4}},
                         "X1{ENTER}Z1{ENTER}X2{ENTER}V1{ENTER}U1{ENTER}Z2{ENTER}"};
// Every c_j <= 0: no artificial variable, and X = 0 is the optimum at once.
const Qp Origin = {"no artificial variable", false, 2, {T(-1, 1, 0), T(-1, 2, 0), T(-1, 0, 2)}, {{1, 1, 4}}, ""};
// c2 <= 0 needs no artificial for X2; the row of X1 is already met by X1 = 0.
const Qp NegativeGradient = {"a row without an artificial", false, 2,
                             {T(2, 1, 0), T(-1, 2, 0), T(-3, 0, 1), T(-1, 0, 2), T(1, 1, 1)}, {{1, 1, 5}}, ""};

// Right-hand sides and coefficients of every size, where a tolerance of 1e-9
// times the largest tableau number once wiped out the rest: 1e10 ended phase 1
// at once with W "= 0" at X = (0, 0); 1e9 and 1e8 misjudged a ratio test.
const Qp LargeRhs = {"a right-hand side of 1e10", false, 2, {T(4, 1, 0), T(-1, 2, 0), T(6, 0, 1), T(-1, 0, 2)},
                     {{1, 1, 1e10}}, ""};
const Qp LargeRhsBinding = {"1e9 with a binding row", false, 2, {T(4, 1, 0), T(-1, 2, 0), T(6, 0, 1), T(-1, 0, 2)},
                            {{1, 1, 1e9}, {1, 0, 1.5}, {0, 1, 0.5}}, ""};
const Qp LargeAndSmall = {"X1 <= 2.2 and X1 + X2 <= 1e8", false, 2,
                          {T(4, 1, 0), T(-1, 2, 0), T(6, 0, 1), T(-1, 0, 2)}, {{1, 0, 2.2}, {1, 1, 1e8}}, ""};
// Coefficients from 1e-6 to 1e6 in one model, a right-hand side of 1e12.
const Qp EveryScale = {"coefficients from 1e-6 to 1e6", false, 2,
                       {T(1e6, 1, 0), T(-1e-6, 2, 0), T(0.003, 0, 1), T(-2e-6, 0, 2)},
                       {{1e-6, 1, 1e6}, {1, 1e6, 1e12}}, ""};

// A result whose numbers would run past the row's 80 characters (X3 = 1.3e8
// and f = 5.2e11 with their digits): they are written with fewer digits,
// never cut off before their exponent.
const Qp LongResult = {"a result line too long for its digits", false, 3,
                       {T(1e3, 1, 0, 0), T(600, 0, 1, 0), T(-0.4, 0, 2, 0), T(8e3, 0, 0, 1), T(-3e-5, 0, 0, 2)},
                       {{0.002, -200, 0.25, 0.004}, {60, 0.6, 0, 2e6}, {-4e4, 15e-5, 0, 6e3}},
                       ""};

// ---- Solving ----

TEST(ModifiedSimplex, TheOptimumSolvesTheKktConditions) {
  for (const Qp& q :
       {Binding, Interior, Degenerate, DegenerateTie, Minimum, ThreeVariables, NegativeGradient, Largest, Origin,
        Semidefinite, LargeRhs, LargeRhsBinding, LargeAndSmall, EveryScale}) {
    SCOPED_TRACE(q.name);
    const RunResult r = RunMeridan(SolveKeys(q));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Row(r, 1), "Phase 1 has ended: W = 0, every artificial variable is 0.") << r.screen;
    const int solutionRow = RowWith(r, "Optimal solution: X* = (");
    ASSERT_GT(solutionRow, 0) << r.screen;
    const std::vector<double> x = NumbersAfter(r.Row(solutionRow), "X* =");
    const std::vector<double> u = NumbersAfter(r.Row(solutionRow + 1), "U* =");
    ASSERT_EQ(x.size(), static_cast<size_t>(q.n));
    ASSERT_EQ(u.size(), q.rows.size());

    const Kkt k = KktOf(q);
    std::vector<double> xs, us;
    ASSERT_TRUE(SolveKkt(k, xs, us));
    std::vector<double> shown(4, 0);
    for (int j = 1; j <= q.n; ++j) {
      EXPECT_NEAR(x[j - 1], xs[j], 1e-6 * std::max(1.0, std::fabs(xs[j]))) << "X" << j;
      shown[j] = x[j - 1];
    }
    // The multipliers shown satisfy the conditions with x* (they need not be
    // the ones found here when a constraint is degenerate).
    auto d = [](const Rational& v) { return NearestDouble(v); };
    for (int j = 1; j <= q.n; ++j) {
      double y = -d(k.c[j]);
      for (int l = 1; l <= q.n; ++l) y += d(k.q[j][l]) * shown[l];
      for (int i = 1; i <= k.m; ++i) y += d(k.a[i][j]) * u[i - 1];
      EXPECT_GT(y, -1e-5) << "Y" << j;
      EXPECT_LT(std::fabs(y * shown[j]), 1e-5) << "X" << j << "Y" << j;
    }
    for (int i = 1; i <= k.m; ++i) {
      double v = d(k.b[i]);
      for (int l = 1; l <= q.n; ++l) v -= d(k.a[i][l]) * shown[l];
      EXPECT_GT(u[i - 1], -1e-9);
      EXPECT_LT(std::fabs(u[i - 1] * v), 1e-5 * std::max(1.0, std::fabs(d(k.b[i])))) << "U" << i << "V" << i;
    }
    std::ostringstream f;
    const std::string row = r.Row(solutionRow);
    const double fShown = std::atof(row.substr(row.find("f(X*) = ") + 8).c_str());
    EXPECT_NEAR(fShown, F(q, xs), 1e-5 * (1 + std::fabs(fShown)));
    // The whole result stands above the prompt rows.
    const int why = RowWith(r, q.minimize ? "so X* minimizes f" : "so X* maximizes f");
    EXPECT_GT(why, 0);
    EXPECT_LE(why, 19);
    EXPECT_EQ(Row(r, 21), "Press ESC to take back the last iteration, or F1 and Print to print the work.");
  }
}

TEST(ModifiedSimplex, LargeAndSmallNumbersReadAsTheyAre) {
  // 1e10 is 1e10 on the system screen and in the first tableau, never
  // "1000000e4"; the first tableau's W holds it too.
  const RunResult system = RunMeridan(EntryKeys(LargeRhs) + "{F3}8{ENTER}");
  EXPECT_EQ(Row(system, 10), "i=1        1     1     0     0     0     1       1e10");
  const RunResult first = RunMeridan(EntryKeys(LargeRhs) + "{F3}8{ENTER}{ENTER}");
  EXPECT_EQ(Row(first, 7), "V1         1     1     0     0     0     1     0     0       1e10");
  EXPECT_EQ(Row(first, 8), "W         -2    -2    -2     1     1     0     0     0         10");
  // The first ratio test is judged exactly: X1 enters, and of Z1 (4/2 = 2),
  // V1 (2.2) and V2 (1e8), Z1 leaves; V1 is refused.
  const RunResult refused = RunMeridan(EntryKeys(LargeAndSmall) + "{F3}8{ENTER}{ENTER}X1{ENTER}V1{ENTER}");
  EXPECT_EQ(Row(refused, 21), "Leaving basic variable (a name such as V1, or a row number):");
  const RunResult taken = RunMeridan(EntryKeys(LargeAndSmall) + "{F3}8{ENTER}{ENTER}X1{ENTER}Z1{ENTER}");
  EXPECT_EQ(Row(taken, 1), "Phase 1: Minimize W = Z1 + Z2" + std::string(42, ' ') + "Tableau 2");
}

TEST(ModifiedSimplex, ALongResultIsWrittenWithFewerDigits) {
  const RunResult r = RunMeridan(SolveKeys(LongResult));
  ASSERT_EQ(Row(r, 1), "Phase 1 has ended: W = 0, every artificial variable is 0.") << r.screen;
  const int solutionRow = RowWith(r, "Optimal solution: X* = (");
  ASSERT_GT(solutionRow, 0) << r.screen;
  const std::string row = r.Row(solutionRow);
  // The row ends inside the screen, its last number whole to its exponent.
  EXPECT_EQ(row.back(), ' ') << row;
  const Kkt k = KktOf(LongResult);
  std::vector<double> xs, us;
  ASSERT_TRUE(SolveKkt(k, xs, us));
  const std::vector<double> x = NumbersAfter(row, "X* =");
  ASSERT_EQ(x.size(), 3u);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(x[j - 1], xs[j], 1e-4 * std::fabs(xs[j])) << "X" << j << ": " << row;
  const double fShown = std::atof(row.substr(row.find("f(X*) = ") + 8).c_str());
  EXPECT_NEAR(fShown, F(LongResult, xs), 1e-4 * std::fabs(fShown)) << row;
}

TEST(ModifiedSimplex, FirstTableauOfTheSystem) {
  const RunResult system = RunMeridan(EntryKeys(Binding) + "{F3}8{ENTER}");
  EXPECT_EQ(Row(system, 3), "f(X) = cX - 1/2 X'QX + k:  c = (5, 8),  k = 0");
  EXPECT_EQ(Row(system, 4), "Q = [2, 0; 0, 4]");
  EXPECT_EQ(Row(system, 7), "Row       X1    X2    U1    Y1    Y2    V1      c', b");
  EXPECT_EQ(Row(system, 8), "j=1        2     0     3    -1     0     0          5");
  EXPECT_EQ(Row(system, 9), "j=2        0     4     2     0    -1     0          8");
  EXPECT_EQ(Row(system, 10), "i=1        3     2     0     0     0     1          6");
  EXPECT_EQ(Row(system, 12), "  X1Y1 = X2Y2 = U1V1 = 0.");
  EXPECT_EQ(Row(system, 20), "Press ENTER to add the artificial variables and begin phase 1.");

  const RunResult first = RunMeridan(EntryKeys(Binding) + "{F3}8{ENTER}{ENTER}");
  EXPECT_EQ(Row(first, 1), "Phase 1: Minimize W = Z1 + Z2" + std::string(42, ' ') + "Tableau 1");
  EXPECT_EQ(Row(first, 4), "Basis     X1    X2    U1    Y1    Y2    V1    Z1    Z2      Value");
  EXPECT_EQ(Row(first, 8), "W         -2    -4    -5     1     1     0     0     0         13");
  EXPECT_EQ(Row(first, 10), "Basic solution: X = (0, 0),  U = (0),  W = 13");
  EXPECT_EQ(Row(first, 20), "Entering basic variable (a name such as X1, or a column number):");

  // A row whose c_j is not positive starts with its y_j basic.
  const RunResult negative = RunMeridan(EntryKeys(NegativeGradient) + "{F3}8{ENTER}{ENTER}");
  EXPECT_EQ(Row(negative, 1).substr(0, 26), "Phase 1: Minimize W = Z1  ");
  EXPECT_EQ(Row(negative, 6).substr(0, 2), "Y2");
}

TEST(ModifiedSimplex, AWideTableauScrollsSideways) {
  // Three variables: 13 columns, of which 10 fit.
  const std::string first = EntryKeys(ThreeVariables) + "{F3}8{ENTER}{ENTER}";
  const RunResult start = RunMeridan(first);
  EXPECT_EQ(Row(start, 4), "Basis     X1    X2    X3    U1    U2    Y1    Y2    Y3    V1    V2 >    Value");
  EXPECT_EQ(Row(start, 13), "Columns 1-10 of 13 shown: the left and right arrow keys show the others.");
  const RunResult right = RunMeridan(first + "{RIGHT}{RIGHT}{RIGHT}{RIGHT}");
  EXPECT_EQ(Row(right, 4), "Basis <   U1    U2    Y1    Y2    Y3    V1    V2    Z1    Z2    Z3      Value");
  EXPECT_EQ(Row(right, 10), "W         -3    -1     1     1     1     0     0     0     0     0         12");
  EXPECT_EQ(Row(right, 13), "Columns 4-13 of 13 shown: the left and right arrow keys show the others.");
  const RunResult back = RunMeridan(first + "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}");
  EXPECT_EQ(back.screen, start.screen);
  // A chosen column comes into view; typing keeps working after scrolling.
  const RunResult chosen = RunMeridan(first + "{RIGHT}{RIGHT}{RIGHT}X3{ENTER}");
  EXPECT_EQ(Row(chosen, 4).substr(0, 12), "Basis <   X3");
  EXPECT_EQ(Row(chosen, 20), "Entering basic variable: X3");
}

TEST(ModifiedSimplex, AStallIsNotTakenForNoSolution) {
  const RunResult stalled = RunMeridan(EntryKeys(Semidefinite) + "{F3}8{ENTER}{ENTER}X1{ENTER}Z1{ENTER}");
  EXPECT_EQ(Row(stalled, 2), "Stalled: no negative reduced cost may enter. Next: X2 enters, V1 leaves.");
  EXPECT_EQ(Row(stalled, 20), "Entering basic variable (a name such as X1, or a column number):");
  std::vector<double> x, u;
  ASSERT_TRUE(SolveKkt(KktOf(Semidefinite), x, u));
  // The printout says so under the stalled tableau, as the screen does.
  const RunResult printed = RunMeridan(EntryKeys(Semidefinite) + "{F3}8{ENTER}{ENTER}X1{ENTER}Z1{ENTER}" + Print);
  EXPECT_NE(printed.printer.find("W = 2\r\nStalled: no negative reduced cost may enter. Next: X2 enters, V1 leaves."),
            std::string::npos)
      << printed.printer;
}

TEST(ModifiedSimplex, ThePrintoutKeepsTheScreensWarning) {
  // A leaving variable that fails the ratio test (allowed after the first
  // iteration) leaves a negative basic variable: the screen says so under
  // the tableau, and so does the printout.
  const std::string keys = EntryKeys(Binding) + "{F3}8{ENTER}{ENTER}X2{ENTER}Z2{ENTER}X1{ENTER}Z1{ENTER}";
  const RunResult r = RunMeridan(keys + Print);
  const std::string warning = "A basic variable is negative: the last leaving variable failed the ratio test.";
  EXPECT_NE(RunMeridan(keys).screen.find(warning), std::string::npos);
  EXPECT_NE(r.printer.find(warning), std::string::npos) << r.printer;
}

TEST(ModifiedSimplex, PhaseOneEndingPositiveMeansNoSolution) {
  // f grows without bound in X2, which no constraint limits.
  const Qp unbounded = {"unbounded", false, 2, {T(2, 1, 0), T(-1, 2, 0), T(1, 0, 1)}, {{1, 0, 3}},
                        "X1{ENTER}Z1{ENTER}"};
  std::vector<double> x, u;
  ASSERT_FALSE(SolveKkt(KktOf(unbounded), x, u));
  const RunResult r = RunMeridan(SolveKeys(unbounded));
  EXPECT_EQ(Row(r, 1), "Phase 1 has ended with W = 1 > 0: no variable may enter to lower W.");
  EXPECT_NE(RowWith(r, "The Karush-Kuhn-Tucker conditions have no solution"), 0);
  EXPECT_NE(RowWith(r, "maximum over the constraints: it is unbounded."), 0);
  EXPECT_EQ(RowWith(r, "Optimal solution"), 0);
}

// ---- The models the method refuses ----

TEST(ModifiedSimplex, ModelsThatDoNotSuitTheMethodAreSentBack) {
  struct Case {
    Qp model;
    std::string problem, change;
  } cases[] = {
      {{"convex Max", false, 2, {T(1, 2, 0), T(1, 0, 1)}, {{1, 1, 4}}, ""},
       "f is not concave, so its maximum is not given by this method.",
       "Change f in procedure 5 so that it is concave (as -X1^2 - X2^2 is)."},
      {{"concave Min", true, 2, {T(-1, 2, 0), T(1, 0, 1)}, {{1, 1, 4}}, ""},
       "f is not convex, so its minimum is not given by this method.",
       "Change f in procedure 5 so that it is convex (as X1^2 + X2^2 is)."},
      // -X1^2 - X2^2 + 3X1X2 has the indefinite Q = [2, -3; -3, 2].
      {{"indefinite", false, 2, {T(-1, 2, 0), T(-1, 0, 2), T(3, 1, 1)}, {{1, 1, 4}}, ""},
       "f is not concave, so its maximum is not given by this method.", ""},
      {{"cubic", false, 2, {T(-1, 3, 0), T(1, 0, 1)}, {{1, 1, 4}}, ""},
       "f has a term of total degree above 2: it is not quadratic.",
       "Change f in procedure 5 to terms such as 5X1, -X1^2 and 2X1X2."},
      {{"negative right-hand side", false, 2, {T(-1, 2, 0), T(1, 0, 1)}, {{1, 1, 4}, {1, -1, -1}}, ""},
       "Constraint 2 has a negative right-hand side.",
       "Change it in procedure 5 to a <= row with a right-hand side >= 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.name);
    const RunResult r = RunMeridan(EntryKeys(c.model) + "{F3}8");
    EXPECT_EQ(Row(r, 10), "         " + c.problem);
    if (!c.change.empty()) {
      EXPECT_EQ(Row(r, 11), "         " + c.change);
    }
    EXPECT_EQ(Row(r, 12), texts::Message(texts::PressEnter));
    // ENTER goes back to the model, which is kept, as is its edit field.
    const RunResult back = RunMeridan(EntryKeys(c.model) + "{F3}8{ENTER}");
    EXPECT_NE(back.Row(25).find("P:Enter Non-linear Model"), std::string::npos) << back.Row(25);
    EXPECT_EQ(back.screen, RunMeridan(EntryKeys(c.model) + "{F3}9").screen);
    EXPECT_EQ(RunMeridan(EntryKeys(c.model) + "{F3}8{ENTER}7{ENTER}").screen,
              RunMeridan(EntryKeys(c.model) + "7{ENTER}").screen);
  }
  // A >= row.
  const RunResult ge = RunMeridan(EntryWith(1) + "3{ENTER}2{ENTER}>{ENTER}6{ENTER}{F3}8");
  EXPECT_EQ(Row(ge, 10), "         Constraint 1 is not a <= constraint.");
}

// ---- Files ----

const std::vector<std::string> BindingActions = {"{ENTER}",   "X2{ENTER}", "Z2{ENTER}", "X1{ENTER}",
                                                 "V1{ENTER}", "U1{ENTER}", "Z1{ENTER}"};

std::string Joined(size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < to; ++k) s += BindingActions[k];
  return s;
}

TEST(ModifiedSimplex, SavedAtEveryStepItOpensThereAndGoesOnToTheSameEnd) {
  const std::string start = EntryKeys(Binding) + "{F3}8{ENTER}";
  const RunResult whole = RunMeridan(start + Joined(0, BindingActions.size()));
  // Also with a choice half typed.
  for (size_t k = 0; k <= BindingActions.size(); ++k) {
    SCOPED_TRACE("saved after " + std::to_string(k) + " actions");
    const RunResult saved = RunMeridan(start + Joined(0, k) + "{F1}3qp{ENTER}");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::string file = saved.File("qp.DAT");
    ASSERT_GT(file.size(), 2u);
    EXPECT_EQ(file[0], 3);  // the version word of a file with this work
    EXPECT_EQ(file[1], 0);
    RunOptions there;
    there.workDir = saved.dir;
    const RunResult opened = RunMeridan("{F1}2qp{ENTER}", there);
    EXPECT_EQ(opened.screen, saved.screen);
    const RunResult finished = RunMeridan("{F1}2qp{ENTER}" + Joined(k, BindingActions.size()), there);
    EXPECT_EQ(finished.screen, whole.screen);
  }
  const RunResult typing = RunMeridan(start + "{ENTER}X" + "{F1}3qp{ENTER}");
  RunOptions there;
  there.workDir = typing.dir;
  const RunResult resumed = RunMeridan("{F1}2qp{ENTER}2{ENTER}", there);
  EXPECT_EQ(Row(resumed, 20), "Entering basic variable: X2");
}

TEST(ModifiedSimplex, FilesWithoutItsWorkAreWrittenAsBefore) {
  const RunResult entry = RunMeridan(EntryKeys(Binding) + "{F1}3nlp{ENTER}");
  const std::string v2 = entry.File("nlp.DAT");
  ASSERT_GT(v2.size(), 2u);
  EXPECT_EQ(v2[0], 2);
  // New empties the method's work with the rest.
  const RunResult renewed = RunMeridan(SolveKeys(Binding) + "{F1}1" + EntryKeys(Binding).substr(Nonlinear.size()) +
                                       "{F1}3nlp{ENTER}");
  EXPECT_EQ(renewed.File("nlp.DAT"), v2);

  // The first part of a file of the method is such a file, and the block
  // follows it.
  const RunResult system = RunMeridan(EntryKeys(Binding) + "{F3}8{ENTER}" + "{F1}3qp{ENTER}");
  std::string v3 = system.File("qp.DAT");
  ASSERT_GT(v3.size(), v2.size());
  // Cut short: the reader refuses it and the work, the method's included,
  // stays as it was.
  RunOptions cut;
  cut.files = {{"cut.DAT", v3.substr(0, v3.size() - 5)}};
  const RunResult refused = RunMeridan(Nonlinear + "{F1}2cut{ENTER}", cut);
  EXPECT_EQ(refused.Row(25).find("P:Modified"), std::string::npos) << refused.Row(25);
  EXPECT_NE(Row(refused, 10).find("cut.DAT is not a Meridan model file or is damaged."), std::string::npos)
      << Row(refused, 10);
  const std::string midway = SolveKeys(Binding).substr(0, SolveKeys(Binding).find("X1{ENTER}"));
  const RunResult kept = RunMeridan(midway + "{F1}2cut{ENTER}{ENTER}", cut);
  EXPECT_EQ(kept.screen, RunMeridan(midway).screen);
  // Without its block and as version 2, as an earlier version saved it on
  // procedure 8: the procedure says how to begin.
  std::string old = v3.substr(0, v2.size());
  old[0] = 2;
  RunOptions earlier;
  earlier.files = {{"old.DAT", old}};
  const RunResult opened = RunMeridan(Nonlinear + "{F1}2old{ENTER}", earlier);
  EXPECT_EQ(Row(opened, 1), "The modified simplex method solves the model entered with procedure 5.");
  EXPECT_NE(opened.Row(25).find("P:Modified Simplex Method"), std::string::npos);
}

// ---- Printout ----

TEST(ModifiedSimplex, PrintoutHoldsTheModelTheSystemEveryTableauAndTheResult) {
  const RunResult r = RunMeridan(SolveKeys(Binding) + Print);
  const std::vector<std::string> lines = PrinterLines(r);
  const std::vector<std::string> expected = {
      "Quadratic Programming by the Modified Simplex Method",
      "Max f(X) =     5 X1 -   1 X1^2 +   8 X2 -   2 X2^2 ",
      "        3 X1 +      2 X2 <= 6",
      "  X1, X2 >= 0",
      "Q = [2, 0; 0, 4]",
      "j=1         2     0     3    -1     0     0         5",
      "  X1Y1 = X2Y2 = U1V1 = 0.",
      "Phase 1: Minimize W = Z1 + Z2",
      "Tableau 1:",
      "W          -2    -4    -5     1     1     0     0     0        13",
      "Entering basic variable: X2   Leaving basic variable: Z2",
      "Tableau 2:",
      "Entering basic variable: X1   Leaving basic variable: V1",
      "Tableau 3:",
      "Entering basic variable: U1   Leaving basic variable: Z1",
      "Tableau 4:",
      "Basic solution: X = (1, 1.5),  U = (1),  W = 0",
      "Phase 1 has ended: W = 0, every artificial variable is 0.",
      "Optimal solution: X* = (1, 1.5),  f(X*) = 11.5",
      "Multipliers: U* = (1)",
  };
  // In this order (lines between them may differ).
  auto at = lines.begin();
  for (const std::string& e : expected) {
    at = std::find(at, lines.end(), e);
    ASSERT_NE(at, lines.end()) << "missing or out of order: " << e << "\n" << r.printer;
  }
  EXPECT_EQ(lines.back().empty() ? lines[lines.size() - 2] : lines.back(), "\f");

  // Before phase 1 only the model and the system; when phase 1 ends above 0, why.
  const RunResult system = RunMeridan(EntryKeys(Binding) + "{F3}8{ENTER}" + Print);
  EXPECT_EQ(system.printer.find("Tableau"), std::string::npos);
  EXPECT_NE(system.printer.find("  X1Y1 = X2Y2 = U1V1 = 0."), std::string::npos);
  const Qp unbounded = {"unbounded", false, 2, {T(2, 1, 0), T(-1, 2, 0), T(1, 0, 1)}, {{1, 0, 3}}, "X1{ENTER}Z1{ENTER}"};
  const RunResult none = RunMeridan(SolveKeys(unbounded) + Print);
  EXPECT_NE(none.printer.find("Phase 1 has ended with W = 1 > 0"), std::string::npos);
  EXPECT_NE(none.printer.find("The Karush-Kuhn-Tucker conditions have no solution"), std::string::npos);
}

// ---- Demonstration ----

TEST(ModifiedSimplex, TheDemonstrationsNumbersAreThoseOfItsModel) {
  // QP.DMO: Max 8X1 + 10X2 - X1^2 - X2^2 with X1 + 2X2 <= 8 and X1 <= 5.
  const Qp demo = {"demonstration", false, 2, {T(8, 1, 0), T(10, 0, 1), T(-1, 2, 0), T(-1, 0, 2)},
                   {{1, 2, 8}, {1, 0, 5}}, ""};
  auto screen = [](int k) { return RunMeridan(Nonlinear + "{F6}4" + std::string() + [k] {
                              std::string s;
                              for (int i = 1; i < k; ++i) s += "{ENTER}";
                              return s;
                            }()); };
  const RunResult model = screen(1);
  EXPECT_EQ(Row(model, 3), "subject to");
  EXPECT_NE(RowWith(model, "X = (4, 5), where its partial"), 0);
  const RunResult system = screen(2);
  EXPECT_EQ(Row(system, 3), "f(X) = cX - 1/2 X'QX + k:  c = (8, 10),  k = 0");
  EXPECT_EQ(Row(system, 8), "j=1        2     0     1     1    -1     0     0     0          8");
  // The tableaus and the pivots the texts name.
  const RunResult first = screen(3);
  EXPECT_EQ(Row(first, 9), "W         -2    -2    -3    -1     1     1     0     0     0     0         18");
  EXPECT_NE(RowWith(first, "8/2 = 4, V1 8/1 = 8, V2 5/1 = 5.  The smallest is 4, so Z1 leaves."), 0);
  const RunResult second = screen(4);
  EXPECT_EQ(Row(second, 5), "X1         1     0   0.5   0.5  -0.5     0     0     0   0.5     0          4");
  EXPECT_EQ(Row(second, 9), "W          0    -2    -2     0     0     1     0     0     1     0         10");
  const RunResult third = screen(5);
  EXPECT_EQ(Row(third, 6), "Z2         0     0   2.5   0.5  -0.5    -1    -1     0   0.5     1          6");
  EXPECT_EQ(Row(third, 9), "W          0     0  -2.5  -0.5   0.5     1     1     0   0.5     0          6");
  const RunResult fourth = screen(6);
  EXPECT_EQ(Row(fourth, 11), "Basic solution: X = (2.8, 2.6),  U = (2.4, 0),  W = 0");
  const RunResult result = screen(7);
  std::vector<double> x, u;
  ASSERT_TRUE(SolveKkt(KktOf(demo), x, u));
  EXPECT_NEAR(x[1], 2.8, 1e-12);
  EXPECT_NEAR(x[2], 2.6, 1e-12);
  EXPECT_NEAR(u[1], 2.4, 1e-12);
  EXPECT_NEAR(F(demo, x), 33.8, 1e-12);
  EXPECT_EQ(Row(result, 10), "Optimal solution: X* = (2.8, 2.6),  f(X*) = 33.8");
  EXPECT_EQ(Row(result, 11), "Multipliers: U* = (2.4, 0)");
  EXPECT_EQ(Row(result, 16), "X* = (2.8, 2.6) maximizes f, with f(X*) = 22.4 + 26 - 7.84 - 6.76 = 33.8.");
  // ENTER on the last screen ends it, back where the student was.
  const RunResult after = screen(8);
  EXPECT_EQ(after.screen, RunMeridan(Nonlinear).screen);
}

}  // namespace

namespace {

// ---- Many generated programs ----

// The exact numbers of a model whose doubles were set by hand: each the
// decimal it stands for.
void TakeModelDoubles(QpModel& model) {
  for (int j = 1; j <= model.n; ++j) {
    model.exactC[j] = ExactOf(model.c[j]);
    for (int k = 1; k <= model.n; ++k) model.exactQ[j][k] = ExactOf(model.q[j][k]);
  }
  for (int i = 1; i <= model.m; ++i) {
    model.exactB[i] = ExactOf(model.b[i]);
    for (int j = 1; j <= model.n; ++j) model.exactA[i][j] = ExactOf(model.a[i][j]);
  }
  model.solvable = -1;
}

struct Tally {
  int optimal = 0, none = 0, stalls = 0;
};

// The method followed by the textbook rule (with the zero-cost entry at a
// stall) on a model: phase 1 ends at W = 0 with the optimum whenever the
// conditions have a solution, exactly (g, the same at every optimum, equals
// the oracle's), and says there is none otherwise.
void ExpectTheConditionsVerdict(const QpModel& model, Tally& tally) {
  const QpLayout layout = QpLayoutOf(model);
  QpTableau t = QpFirstTableau(model, layout);
  QpOutcome outcome = QpPhaseOutcome(t, layout, model);
  for (int k = 0; k < 60 && (outcome == QpOutcome::Continue || outcome == QpOutcome::Stalled); ++k) {
    Rational best;
    int16_t column = 0, row = 0;
    if (outcome == QpOutcome::Continue) {
      QpBestEntering(t, layout, best, column);
      row = QpTextbookLeavingRow(t, layout, column);
    } else if (!QpStallPivot(t, layout, column, row)) {
      break;
    } else {
      ++tally.stalls;
    }
    ASSERT_GT(row, 0);
    t = QpPivot(t, layout, column, row);
    outcome = QpPhaseOutcome(t, layout, model);
  }
  // The oracle of this file, on the same numbers.
  Kkt k;
  k.n = model.n;
  k.m = model.m;
  for (int j = 1; j <= model.n; ++j) {
    k.c[j] = model.exactC[j];
    for (int l = 1; l <= model.n; ++l) k.q[j][l] = model.exactQ[j][l];
  }
  for (int i = 1; i <= model.m; ++i) {
    k.b[i] = model.exactB[i];
    for (int j = 1; j <= model.n; ++j) k.a[i][j] = model.exactA[i][j];
  }
  std::vector<Rational> xs, us;
  if (!SolveKktExact(k, xs, us)) {
    EXPECT_EQ(outcome, QpOutcome::NoSolution);
    ++tally.none;
    return;
  }
  ASSERT_EQ(outcome, QpOutcome::Optimal);
  ++tally.optimal;
  Rational x[QpMaxVariables + 1], u[QpMaxConstraints + 1];
  QpSolution(t, layout, model, x, u);
  EXPECT_EQ(G(k, std::vector<Rational>(x, x + QpMaxVariables + 1)), G(k, xs));
  // Every basic value is >= 0 and x meets Ax <= b exactly.
  for (int16_t r = 1; r <= layout.rowCount; ++r) EXPECT_GE(t.exactValue[r], 0);
  for (int i = 1; i <= model.m; ++i) {
    Rational lhs = 0;
    for (int j = 1; j <= model.n; ++j) lhs += model.exactA[i][j] * x[j];
    EXPECT_LE(lhs, model.exactB[i]);
  }
}

// A number of one or two significant digits at a scale of 10^low .. 10^high.
double Scaled(unsigned& seed, int low, int high);

// A quadratic program of every scale as a student types it: f from c and
// Q = B'B (B of one- and two-digit numbers from 1e-3 to 1e2, so Q's entries
// run from 1e-6 to 1e4), rows with coefficients from 1e-5 to 1e6 and
// right-hand sides up to 1e12.
Qp ScaledProgram(unsigned& seed, int number) {
  auto next = [&seed](int low, int high) {
    seed = seed * 1103515245u + 12345u;
    return low + static_cast<int>((seed >> 16) % static_cast<unsigned>(high - low + 1));
  };
  Qp q;
  q.name = "scaled program " + std::to_string(number);
  q.minimize = false;
  q.n = next(1, 3);
  const int m = next(1, 4);
  const int rank = next(1, q.n);
  Rational b[3][4];
  for (int r = 0; r < rank; ++r)
    for (int j = 1; j <= q.n; ++j) b[r][j] = next(0, 3) == 0 ? Rational(0) : ExactOf((next(0, 1) ? -1 : 1) * Scaled(seed, -2, 3));
  auto term = [&](const Rational& coefficient, int e1, int e2, int e3) {
    if (coefficient != 0) q.terms.push_back(T(NearestDouble(coefficient), e1, e2, e3));
  };
  const int unit[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int j = 1; j <= q.n; ++j) term(ExactOf((next(0, 3) == 0 ? -1 : 1) * Scaled(seed, -5, 7)), unit[j][0], unit[j][1], unit[j][2]);
  for (int j = 1; j <= q.n; ++j)
    for (int k = j; k <= q.n; ++k) {
      Rational qjk = 0;
      for (int r = 0; r < rank; ++r) qjk += b[r][j] * b[r][k];
      // -1/2 Q_jj X_j^2 and -Q_jk X_j X_k.
      term(j == k ? Rational(-qjk / 2) : Rational(-qjk), unit[j][0] + unit[k][0], unit[j][1] + unit[k][1],
           unit[j][2] + unit[k][2]);
    }
  if (q.terms.empty()) term(Rational(1), 1, 0, 0);
  for (int i = 0; i < m; ++i) {
    std::vector<double> row;
    for (int j = 1; j <= q.n; ++j) row.push_back(next(0, 3) == 0 ? 0.0 : (next(0, 3) == 0 ? -1 : 1) * Scaled(seed, -4, 7));
    row.push_back(next(0, 4) == 0 ? 0.0 : Scaled(seed, -2, 13));
    q.rows.push_back(row);
  }
  return q;
}

TEST(ModifiedSimplexGenerated, ProgramsOfEveryScaleTypedThroughTheKeys) {
  unsigned seed = 4242;
  int optimal = 0, none = 0;
  for (int k = 0; k < 24; ++k) {
    const Qp q = ScaledProgram(seed, k);
    SCOPED_TRACE(q.name);
    std::vector<Rational> xs, us;
    const bool solvable = SolveKktExact(KktOf(q), xs, us);
    const RunResult r = RunMeridan(SolveKeys(q));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (!solvable) {
      EXPECT_NE(Row(r, 1).find("Phase 1 has ended with W = "), std::string::npos) << r.screen;
      ++none;
      continue;
    }
    EXPECT_EQ(Row(r, 1), "Phase 1 has ended: W = 0, every artificial variable is 0.") << r.screen;
    const int solutionRow = RowWith(r, "Optimal solution: X* = (");
    ASSERT_GT(solutionRow, 0) << r.screen;
    const std::vector<double> x = NumbersAfter(r.Row(solutionRow), "X* =");
    ASSERT_EQ(x.size(), static_cast<size_t>(q.n));
    // The screen's X* and f(X*) are the exact optimum, rounded.
    std::vector<Rational> x1(xs.begin(), xs.end());
    std::string f = FormatNotWhole(HonestDouble(ExactF(q, xs)), 9, 13);
    f.erase(0, f.find_first_not_of(' '));
    EXPECT_EQ(Trim(r.Row(solutionRow)), "Optimal solution: X* = " + QpVectorText(x1.data(), static_cast<int16_t>(q.n)) +
                                             ",  f(X*) = " + f)
        << r.screen;
    ++optimal;
  }
  EXPECT_GT(optimal, 8);
}

double Scaled(unsigned& seed, int low, int high) {
  auto next = [&seed](int a, int b) {
    seed = seed * 1103515245u + 12345u;
    return a + static_cast<int>((seed >> 16) % static_cast<unsigned>(b - a + 1));
  };
  const int digits = next(1, 99);
  const int e = next(low, high);
  return std::stod(std::to_string(digits) + "e" + std::to_string(e - 1));
}

TEST(ModifiedSimplexGenerated, EndsWhereTheConditionsSay) {
  // Two families: small whole numbers, and numbers of every scale, the
  // right-hand sides up to 1e12 and the coefficients from 1e-6 to 1e6.
  for (int family = 0; family < 2; ++family) {
    SCOPED_TRACE(family == 0 ? "whole numbers" : "every scale");
    unsigned seed = family == 0 ? 12345 : 777;
    auto next = [&seed](int low, int high) {
      seed = seed * 1103515245u + 12345u;
      return low + static_cast<int>((seed >> 16) % static_cast<unsigned>(high - low + 1));
    };
    const int trials = family == 0 ? 400 : 600;
    Tally tally;
    for (int trial = 0; trial < trials; ++trial) {
      QpModel model;
      model.n = static_cast<int16_t>(next(1, 3));
      model.m = static_cast<int16_t>(next(1, 6));
      // Q = B'B: positive semidefinite, singular when B has fewer rows than n.
      const int rank = next(0, model.n);
      double b[3][4] = {};
      for (int r = 0; r < rank; ++r)
        for (int j = 1; j <= model.n; ++j)
          b[r][j] = family == 0 ? next(-2, 2) : (next(0, 3) == 0 ? 0.0 : (next(0, 1) ? -1 : 1) * Scaled(seed, -2, 3));
      for (int j = 1; j <= model.n; ++j) {
        model.c[j] = family == 0 ? next(-4, 6) : (next(0, 3) == 0 ? -1 : 1) * Scaled(seed, -5, 7);
        for (int k = 1; k <= model.n; ++k)
          for (int r = 0; r < rank; ++r) model.q[j][k] += b[r][j] * b[r][k];
      }
      for (int i = 1; i <= model.m; ++i) {
        for (int j = 1; j <= model.n; ++j)
          model.a[i][j] = family == 0 ? next(-2, 3) : (next(0, 3) == 0 ? -1 : 1) * Scaled(seed, -5, 7);
        model.b[i] = family == 0 ? next(0, 8) : (next(0, 4) == 0 ? 0.0 : Scaled(seed, -2, 13));
      }
      TakeModelDoubles(model);
      if (family == 1) {
        // B'B of the doubles' decimals, exactly, so that Q stays semidefinite.
        for (int j = 1; j <= model.n; ++j)
          for (int k = 1; k <= model.n; ++k) {
            Rational sum = 0;
            for (int r = 0; r < rank; ++r) sum += ExactOf(b[r][j]) * ExactOf(b[r][k]);
            model.exactQ[j][k] = sum;
          }
      }
      SCOPED_TRACE("trial " + std::to_string(trial));
      ExpectTheConditionsVerdict(model, tally);
      if (HasFatalFailure()) return;
    }
    std::printf("%s: %d optimal, %d without a solution, %d stalls\n", family == 0 ? "whole numbers" : "every scale",
                tally.optimal, tally.none, tally.stalls);
    EXPECT_GT(tally.optimal, trials / 4);
    EXPECT_GT(tally.none, trials / 40);
    EXPECT_GT(tally.stalls, 0);  // the way out of a stall was needed, and found
  }
}

}  // namespace
