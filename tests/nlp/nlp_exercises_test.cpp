// The nonlinear exercises ONED1..3, GRAD1..3, FW1..3, SUMT1..3 and QP1..3:
// each is opened from an empty folder and carried on through the keys the way
// its method says, with every number typed computed here (the pivots of the
// modified simplex method are the ones its answer page gives); the result on
// the screen is the answer its page gives, and a computation of our own (a
// search over the region, or the Karush-Kuhn-Tucker conditions solved here)
// agrees with the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "qp_kkt.h"
#include "support/e2e.h"
#include "support/help_pages.h"

namespace {

using help_pages::AnswerLine;
using help_pages::NumberAfter;
using help_pages::TupleAfter;

std::string Typed(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.10g", v);
  return std::string(buffer) + "{ENTER}";
}

std::string Open(const std::string& name) { return "{F1}2" + name + "{ENTER}"; }

// The numbers of the last "(a,b)" on a row.
std::vector<double> LastPair(const std::string& row) {
  return TupleAfter(row.substr(row.rfind('(') == std::string::npos ? 0 : row.rfind('(') - 1), "");
}

// The whitespace-separated numbers of a row.
std::vector<double> Numbers(const std::string& row) {
  std::istringstream in(row);
  std::vector<double> values;
  for (std::string token; in >> token;) values.push_back(std::strtod(token.c_str(), nullptr));
  return values;
}

// ---- One-dimensional search ----

struct OneDim {
  std::string name;
  bool minimize;
  double lower, upper;
  std::function<double(double)> f, df;
};

TEST(NlpExercises, OneDimensionalSearchesReachTheirAnswers) {
  const OneDim cases[] = {
      {"ONED1", false, 0, 3, [](double x) { return 6 * x - x * x * x; }, [](double x) { return 6 - 3 * x * x; }},
      {"ONED2", true, 0, 3, [](double x) { return std::pow(x, 4) + 2 * x * x - 8 * x; },
       [](double x) { return 4 * x * x * x + 4 * x - 8; }},
      {"ONED3", false, 0, 5, [](double x) { return 32 * x - std::pow(x, 4); }, [](double x) { return 32 - 4 * x * x * x; }},
  };
  for (const OneDim& c : cases) {
    SCOPED_TRACE(c.name);
    // The student's bisection, until (u - l)/2 <= 0.001.
    std::string keys = Open(c.name);
    double l = c.lower, u = c.upper;
    while ((u - l) / 2 > 0.001) {
      const double mid = (l + u) / 2;
      const bool rightOfOptimum = c.minimize ? c.df(mid) > 0 : c.df(mid) < 0;
      keys += rightOfOptimum ? "U{ENTER}" : "L{ENTER}";
      (rightOfOptimum ? u : l) = mid;
    }
    const RunResult r = RunMeridan(keys);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The newest full row of the table: iteration, derivative, bounds, X', f(X').
    std::vector<double> row;
    for (int k = 9; k <= 20; ++k)
      if (Numbers(r.Row(k)).size() == 6) row = Numbers(r.Row(k));
    ASSERT_EQ(row.size(), 6u) << r.screen;
    EXPECT_NEAR(row[4], (l + u) / 2, 1e-3);

    // Our own search: the best of a fine grid over the interval.
    double best = c.lower;
    for (int i = 0; i <= 500000; ++i) {
      const double x = c.lower + (c.upper - c.lower) * i / 500000;
      if (c.minimize ? c.f(x) < c.f(best) : c.f(x) > c.f(best)) best = x;
    }
    const std::string answer = AnswerLine("ONED.HLP", c.name);
    ASSERT_NE(answer, "");
    EXPECT_NEAR(NumberAfter(answer, "X = "), best, 1e-5) << answer;
    EXPECT_NEAR(NumberAfter(answer, "f = "), c.f(best), 1e-5) << answer;
    EXPECT_NEAR(row[4], best, 1.5e-3);  // within the tolerance (and the 5 digits shown)
  }
}

// ---- Two-variable quadratics: f = c1 X1 + c2 X2 + q11 X1^2 + q22 X2^2 + q12 X1 X2 ----

struct Quadratic {
  double c1, c2, q11, q22, q12;
  double operator()(double x1, double x2) const {
    return c1 * x1 + c2 * x2 + q11 * x1 * x1 + q22 * x2 * x2 + q12 * x1 * x2;
  }
  double d1(double x1, double x2) const { return c1 + 2 * q11 * x1 + q12 * x2; }
  double d2(double x1, double x2) const { return c2 + 2 * q22 * x2 + q12 * x1; }
  // The t that maximizes f(x + t g) along a direction g (f concave).
  double LineOptimum(double x1, double x2, double g1, double g2) const {
    const double slope = d1(x1, x2) * g1 + d2(x1, x2) * g2;
    const double curve = 2 * q11 * g1 * g1 + 2 * q22 * g2 * g2 + 2 * q12 * g1 * g2;
    return curve < 0 ? -slope / curve : 0;
  }
};

struct Gradient {
  std::string name;
  Quadratic f;
  double x1, x2;
};

TEST(NlpExercises, GradientSearchesReachTheirAnswers) {
  const Gradient cases[] = {
      {"GRAD1", {8, 6, -2, -1, 0}, 0, 0},
      {"GRAD2", {4, 2, -1, -1, 1}, 0, 0},
      {"GRAD3", {6, 4, -1, -2, -1}, 1, 1},
  };
  for (const Gradient& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys = Open(c.name);
    double x1 = c.x1, x2 = c.x2;
    int iterations = 0;
    while (std::hypot(c.f.d1(x1, x2), c.f.d2(x1, x2)) > 0.01 && iterations < 60) {
      const double g1 = c.f.d1(x1, x2), g2 = c.f.d2(x1, x2);
      const double t = c.f.LineOptimum(x1, x2, g1, g2);
      if (iterations > 0) keys += "{ENTER}";  // from the graph to the next iteration
      keys += Typed(x1) + Typed(g1) + Typed(x2) + Typed(g2) + "{ENTER}{ENTER}";
      x1 += t * g1;
      x2 += t * g2;
      keys += Typed(x1) + Typed(x2);
      ++iterations;
    }
    ASSERT_LT(iterations, 60);
    const RunResult r = RunMeridan(keys + "{ENTER}");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(Trim(r.Row(1)).substr(0, 19), "    New Trial Solut") << r.screen;
    const std::vector<double> shown = LastPair(r.Row(1));
    ASSERT_EQ(shown.size(), 2u) << r.Row(1);

    // Our own computation: the stationary point of the quadratic, where both
    // partial derivatives vanish (a 2 x 2 linear system).
    const double a = 2 * c.f.q11, b = c.f.q12, d = 2 * c.f.q22, det = a * d - b * b;
    const double s1 = (-c.f.c1 * d + b * c.f.c2) / det, s2 = (-a * c.f.c2 + b * c.f.c1) / det;
    const std::string answer = AnswerLine("GRADIENT.HLP", c.name);
    const std::vector<double> given = TupleAfter(answer, "X = ");
    ASSERT_EQ(given.size(), 2u) << answer;
    EXPECT_NEAR(given[0], s1, 1e-5) << answer;
    EXPECT_NEAR(given[1], s2, 1e-5) << answer;
    EXPECT_NEAR(NumberAfter(answer, "f = "), c.f(s1, s2), 1e-5) << answer;
    EXPECT_NEAR(shown[0], s1, 0.01) << r.Row(1);
    EXPECT_NEAR(shown[1], s2, 0.01) << r.Row(1);
  }
}

// ---- Frank-Wolfe ----

struct Constraint {
  double a1, a2, b;  // a1 X1 + a2 X2 <= b
};

struct FrankWolfe {
  std::string name;
  Quadratic f;
  std::vector<Constraint> rows;
  std::string derivatives;  // df/dX1 and df/dX2 as typed, term by term
  double within;            // how close ten iterations come
};

bool Inside(const std::vector<Constraint>& rows, double x1, double x2) {
  if (x1 < -1e-9 || x2 < -1e-9) return false;
  for (const Constraint& c : rows)
    if (c.a1 * x1 + c.a2 * x2 > c.b + 1e-9) return false;
  return true;
}

// The best corner of the region for the linear objective c (the LP).
std::pair<double, double> BestCorner(const std::vector<Constraint>& rows, double c1, double c2) {
  std::vector<Constraint> all = rows;
  all.push_back({-1, 0, 0});
  all.push_back({0, -1, 0});
  std::pair<double, double> best{0, 0};
  double value = -1e300;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const double det = all[i].a1 * all[j].a2 - all[i].a2 * all[j].a1;
      if (std::fabs(det) < 1e-12) continue;
      const double x1 = (all[i].b * all[j].a2 - all[i].a2 * all[j].b) / det;
      const double x2 = (all[i].a1 * all[j].b - all[i].b * all[j].a1) / det;
      if (Inside(rows, x1, x2) && c1 * x1 + c2 * x2 > value + 1e-9) value = c1 * x1 + c2 * x2, best = {x1, x2};
    }
  return best;
}

// The best point of a fine grid over the region, refined around the best.
std::pair<double, double> GridOptimum(const std::function<double(double, double)>& f,
                                      const std::function<bool(double, double)>& inside, double size) {
  std::pair<double, double> best{0, 0};
  double value = -1e300;
  double step = size / 400, lo1 = 0, lo2 = 0, span = size;
  for (int round = 0; round < 4; ++round) {
    for (double x1 = lo1; x1 <= lo1 + span + 1e-12; x1 += step)
      for (double x2 = lo2; x2 <= lo2 + span + 1e-12; x2 += step)
        if (inside(x1, x2) && f(x1, x2) > value) value = f(x1, x2), best = {x1, x2};
    span = 20 * step;
    lo1 = std::fmax(0, best.first - span / 2);
    lo2 = std::fmax(0, best.second - span / 2);
    step /= 20;
  }
  return best;
}

TEST(NlpExercises, FrankWolfeRunsApproachTheirAnswers) {
  const FrankWolfe cases[] = {
      {"FW1", {10, 8, -1, -1, 0}, {{1, 1, 6}, {1, 0, 4}},
       "10{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}8{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
       0.01},
      {"FW2", {6, 4, -1, -1, 0}, {{1, 2, 4}},
       "6{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}4{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
       0.15},
      {"FW3", {5, 3, -1, -1, 0}, {{1, 1, 2}, {1, 0, 1.5}},
       "5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
       0.01},
  };
  constexpr int Iterations = 10;
  for (const FrankWolfe& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys = Open(c.name) + "{ENTER}{ENTER}" + c.derivatives;  // X(0) = (0, 0)
    double x1 = 0, x2 = 0;
    for (int k = 1; k <= Iterations; ++k) {
      const double g1 = c.f.d1(x1, x2), g2 = c.f.d2(x1, x2);
      const auto [l1, l2] = BestCorner(c.rows, g1, g2);
      keys += Typed(g1) + Typed(g2) + "{ENTER}{ENTER}";
      if (k == 1) keys += Typed(x1) + Typed(x2) + Typed(l1) + Typed(l2) + Typed(x1) + Typed(x2);
      keys += Typed(x1) + Typed(l1 - x1) + Typed(x2) + Typed(l2 - x2) + "{ENTER}{ENTER}{ENTER}";
      const double t = std::fmin(1.0, std::fmax(0.0, c.f.LineOptimum(x1, x2, l1 - x1, l2 - x2)));
      x1 += t * (l1 - x1);
      x2 += t * (l2 - x2);
    }
    const RunResult r = RunMeridan(keys);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(Trim(r.Row(1)).substr(0, 23), "Current Trial Solution:") << r.screen;
    const std::vector<double> shown = TupleAfter(r.Row(2), ") = ");
    ASSERT_EQ(shown.size(), 2u) << r.Row(2);
    EXPECT_NEAR(shown[0], x1, 2e-3);
    EXPECT_NEAR(shown[1], x2, 2e-3);

    const auto [o1, o2] =
        GridOptimum([&](double a, double b) { return c.f(a, b); }, [&](double a, double b) { return Inside(c.rows, a, b); }, 8);
    const std::string answer = AnswerLine("FRNKWOLF.HLP", c.name);
    const std::vector<double> given = TupleAfter(answer, "X = ");
    ASSERT_EQ(given.size(), 2u) << answer;
    EXPECT_NEAR(given[0], o1, 1e-3) << answer;
    EXPECT_NEAR(given[1], o2, 1e-3) << answer;
    EXPECT_NEAR(NumberAfter(answer, "f = "), c.f(o1, o2), 1e-4) << answer;
    EXPECT_LE(std::hypot(shown[0] - given[0], shown[1] - given[1]), c.within);
  }
}

// ---- SUMT ----

struct Sumt {
  std::string name;
  std::function<double(double, double)> f;
  std::function<bool(double, double)> inside;  // the region, equality as a narrow band
};

TEST(NlpExercises, SumtRunsApproachTheirAnswers) {
  const Sumt cases[] = {
      {"SUMT1", [](double a, double b) { return a * b; }, [](double a, double b) { return 8 - 2 * a - 2 * b >= 0; }},
      {"SUMT2", [](double a, double b) { return 4 * a + 6 * b - a * a - b * b; },
       [](double a, double b) { return 3 - a - b >= 0; }},
      {"SUMT3", [](double a, double b) { return 10 * a - a * a + 6 * b - b * b; },
       [](double a, double b) { return std::fabs(a + b - 4) <= 1e-4; }},
  };
  for (const Sumt& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r =
        RunMeridan(Open(c.name) + "1{ENTER}{ENTER}0.01{ENTER}{ENTER}0.0001{ENTER}{ENTER}0.000001{ENTER}");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Trim(r.Row(20)), "Using the gradient search procedure, P(X, r) is maximized at:");
    const std::vector<double> shown = TupleAfter(r.Row(18), ") = ");
    ASSERT_EQ(shown.size(), 2u) << r.Row(18);

    const auto [o1, o2] = GridOptimum(c.f, c.inside, 5);
    const std::string answer = AnswerLine("SUMT.HLP", c.name);
    const std::vector<double> given = TupleAfter(answer, "X = ");
    ASSERT_EQ(given.size(), 2u) << answer;
    EXPECT_NEAR(given[0], o1, 2e-3) << answer;
    EXPECT_NEAR(given[1], o2, 2e-3) << answer;
    EXPECT_NEAR(NumberAfter(answer, "f = "), c.f(given[0], given[1]), 1e-9) << answer;
    EXPECT_NEAR(shown[0], given[0], 0.02) << r.Row(18);
    EXPECT_NEAR(shown[1], given[1], 0.02) << r.Row(18);
  }
}

// ---- Modified simplex ----

struct QpExercise {
  std::string name;
  bool minimize;
  int n;
  std::vector<qpkkt::Term> terms;
  std::vector<std::vector<double>> rows;  // a_i1 .. a_in, b_i (all <=)
};

// The pivots an answer page gives for an exercise, "QP1: X2 Z2, X1 V1" (up
// to a parenthesis or a wide gap), as the keys that choose them.
std::string PagePivots(const std::string& helpFile, const std::string& name) {
  const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks(helpFile);
  for (const help_pages::Page* page : help_pages::FindPages(blocks, "Answers"))
    for (const std::string& line : page->lines) {
      size_t at = line.find(name + ": ");
      if (at == std::string::npos) continue;
      at += name.size() + 2;
      const size_t end = std::min(line.find("  ", at), line.find(" (", at));
      std::istringstream pivots(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      std::string keys;
      for (std::string entering, leaving; pivots >> entering >> leaving;) {
        if (!leaving.empty() && leaving.back() == ',') leaving.pop_back();
        keys += entering + "{ENTER}" + leaving + "{ENTER}";
      }
      return keys;
    }
  return "";
}

TEST(NlpExercises, ModifiedSimplexRunsReachTheirAnswers) {
  const QpExercise cases[] = {
      {"QP1", false, 2, {{10, 1, 0, 0}, {-1, 2, 0, 0}, {12, 0, 1, 0}, {-2, 0, 2, 0}}, {{1, 1, 5}, {2, 1, 10}}},
      {"QP2", false, 2, {{8, 1, 0, 0}, {6, 0, 1, 0}, {-1, 2, 0, 0}, {-1, 1, 1, 0}, {-1, 0, 2, 0}}, {{1, 1, 3}}},
      {"QP3", true, 3,
       {{1, 2, 0, 0}, {1, 0, 2, 0}, {1, 0, 0, 2}, {-2, 1, 0, 0}, {-4, 0, 1, 0}, {-2, 0, 0, 1}},
       {{1, 1, 1, 5}, {0, 1, 0, 3}}},
  };
  for (const QpExercise& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pivots = PagePivots("SUMT.HLP", c.name);
    ASSERT_NE(pivots, "");
    // A pivot the method refuses leaves the rest of the keys out of step, and
    // phase 1 does not end.
    const RunResult r = RunMeridan(Open(c.name) + pivots);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(Trim(r.Row(1)), "Phase 1 has ended: W = 0, every artificial variable is 0.") << r.screen;
    int solutionRow = 0;
    for (int k = 1; k <= 19 && solutionRow == 0; ++k)
      if (r.Row(k).rfind("Optimal solution: X* = (", 0) == 0) solutionRow = k;
    ASSERT_GT(solutionRow, 0) << r.screen;
    const std::vector<double> x = TupleAfter(r.Row(solutionRow), "X* = ");
    const std::vector<double> u = TupleAfter(r.Row(solutionRow + 1), "U* = ");
    const double f = NumberAfter(r.Row(solutionRow), "f(X*) = ");

    // Our own computation: the conditions solved for every set of zero
    // variables and active constraints. No exercise is degenerate, so the
    // multipliers are unique too.
    std::vector<double> xs, us;
    ASSERT_TRUE(qpkkt::SolveKkt(qpkkt::KktOf(c), xs, us));
    const std::string answer = AnswerLine("SUMT.HLP", c.name);
    const std::vector<double> givenX = TupleAfter(answer, "X* = ");
    const std::vector<double> givenU = TupleAfter(answer, "U* = ");
    ASSERT_EQ(givenX.size(), static_cast<size_t>(c.n)) << answer;
    ASSERT_EQ(givenU.size(), c.rows.size()) << answer;
    ASSERT_EQ(x.size(), givenX.size()) << r.Row(solutionRow);
    ASSERT_EQ(u.size(), givenU.size()) << r.Row(solutionRow + 1);
    for (int j = 1; j <= c.n; ++j) {
      EXPECT_NEAR(givenX[j - 1], xs[j], 1e-9) << answer;
      EXPECT_NEAR(x[j - 1], givenX[j - 1], 1e-6) << r.Row(solutionRow);
    }
    for (size_t i = 1; i <= c.rows.size(); ++i) {
      EXPECT_NEAR(givenU[i - 1], us[i], 1e-9) << answer;
      EXPECT_NEAR(u[i - 1], givenU[i - 1], 1e-6) << r.Row(solutionRow + 1);
    }
    EXPECT_NEAR(NumberAfter(answer, "f(X*) = "), qpkkt::F(c, xs), 1e-9) << answer;
    EXPECT_NEAR(f, qpkkt::F(c, xs), 1e-6) << r.Row(solutionRow);
  }
}

}  // namespace
