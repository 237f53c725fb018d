// The nonlinear exercises ONED1..3, GRAD1..3, FW1..3, SUMT1..3 and QP1..3:
// each is opened from an empty folder and carried on through the keys the way
// its method says, with every number typed computed here (the pivots of the
// modified simplex method are the ones its answer page gives); the result on
// the screen is the answer its page gives, and a computation of our own (a
// search over the region, or the Karush-Kuhn-Tucker conditions solved here)
// agrees with the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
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

// The exercises' functions and starts, as their pages state them.
const Gradient GradientCases[] = {
    {"GRAD1", {8, 6, -2, -1, 0}, 0, 0},
    {"GRAD2", {4, 2, -1, -1, 1}, 0, 0},
    {"GRAD3", {6, 4, -1, -2, -1}, 1, 1},
    {"GRAD4", {6, 2, -2, -1, 2}, 3, 1},
};

TEST(NlpExercises, GradientSearchesReachTheirAnswers) {
  for (const Gradient& c : GradientCases) {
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
  double within;            // how close its iterations come
  double start1 = 0, start2 = 0;
  bool startTyped = false;  // the exercise opens with its X(0) typed
  int iterations = 10;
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

// The exercises' models, derivatives as typed, and starts.
const FrankWolfe FrankWolfeCases[] = {
    {"FW1", {10, 8, -1, -1, 0}, {{1, 1, 6}, {1, 0, 4}},
     "10{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}8{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
     0.01},
    {"FW2", {6, 4, -1, -1, 0}, {{1, 2, 4}},
     "6{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}4{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
     0.15},
    {"FW3", {5, 3, -1, -1, 0}, {{1, 1, 2}, {1, 0, 1.5}},
     "5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}",
     0.01},
    {"FW4", {10, 10, -1, -2, 0}, {{2, 1, 8}, {1, 2, 8}},
     "10{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}10{ENTER}0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}",
     0.01, 1, 1, true, 3},  // it reaches the optimum in two iterations
};

TEST(NlpExercises, FrankWolfeRunsApproachTheirAnswers) {
  for (const FrankWolfe& c : FrankWolfeCases) {
    SCOPED_TRACE(c.name);
    // X(0) = (0, 0) typed, or the one the exercise opens with.
    std::string keys = Open(c.name) + (c.startTyped ? "" : "{ENTER}{ENTER}") + c.derivatives;
    double x1 = c.start1, x2 = c.start2;
    for (int k = 1; k <= c.iterations; ++k) {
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

// ---- The step pages ----

namespace {

// A row of a step page: its words, the points "(a, b)" in it, and the
// plain numbers between them, in order.
struct StepRow {
  std::string name;  // the exercise the row starts, or "" for its later rows
  std::vector<std::vector<double>> points;
  std::vector<double> numbers;  // outside the points
};

StepRow ParseRow(const std::string& line) {
  StepRow row;
  size_t at = 0;
  if (!line.empty() && line[0] != ' ') {
    at = line.find(' ');
    row.name = line.substr(0, at);
  }
  while (at < line.size()) {
    if (line[at] == '(') {
      const size_t close = line.find(')', at);
      row.points.push_back(TupleAfter(line.substr(at - (at > 0 ? 1 : 0)), ""));
      at = close + 1;
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(line.c_str() + at, &end);
    if (end != line.c_str() + at && (at == 0 || line[at - 1] == ' ')) {
      row.numbers.push_back(v);
      at = static_cast<size_t>(end - line.c_str());
    } else {
      ++at;
    }
  }
  return row;
}

// The rows of each exercise on the step page of a help file.
std::map<std::string, std::vector<StepRow>> StepRows(const std::string& helpFile) {
  std::map<std::string, std::vector<StepRow>> rows;
  std::string current;
  for (const help_pages::Block& b : help_pages::MethodBlocks(helpFile))
    for (const help_pages::Page& p : b.pages) {
      if (p.title.rfind("Steps of ", 0) != 0) continue;
      for (const std::string& line : p.lines) {
        // A row starts with the exercise's name or, below it, its number;
        // the lines above the rows say what they hold.
        const size_t first = line.find_first_not_of(' ');
        const bool named = first == 0 && line.find_first_of("0123456789") < line.find(' ');
        if (first == std::string::npos || !(named || std::isdigit(static_cast<unsigned char>(line[first])))) continue;
        StepRow row = ParseRow(line);
        if (!row.name.empty()) current = row.name;
        if (!current.empty()) rows[current].push_back(row);
      }
    }
  return rows;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance * std::fmax(1, std::fabs(b)); }

// Four significant digits shown: a few in ten thousand.
constexpr double Shown = 1e-3;

}  // namespace

TEST(NlpExercises, TheOneDimensionalStepPagesAreTheBisectionsFirstRows) {
  struct Case {
    std::string name;
    bool minimize;
    double lower, upper;
    std::function<double(double)> f, df;
  } const cases[] = {
      {"ONED1", false, 0, 3, [](double x) { return 6 * x - x * x * x; }, [](double x) { return 6 - 3 * x * x; }},
      {"ONED2", true, 0, 3, [](double x) { return std::pow(x, 4) + 2 * x * x - 8 * x; },
       [](double x) { return 4 * x * x * x + 4 * x - 8; }},
      {"ONED3", false, 0, 5, [](double x) { return 32 * x - std::pow(x, 4); }, [](double x) { return 32 - 4 * x * x * x; }},
  };
  const auto rows = StepRows("ONED.HLP");
  const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks("ONED.HLP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rows.count(c.name), 1u);
    const std::vector<StepRow>& r = rows.at(c.name);
    ASSERT_EQ(r.size(), 3u);
    double l = c.lower, u = c.upper;
    for (int k = 0; k < 3; ++k) {
      const double m = (l + u) / 2;
      const std::vector<double>& n = r[static_cast<size_t>(k)].numbers;
      ASSERT_GE(n.size(), 6u);
      EXPECT_EQ(n[0], k);
      EXPECT_TRUE(Near(n[1], l, Shown)) << n[1];
      EXPECT_TRUE(Near(n[2], u, Shown)) << n[2];
      EXPECT_TRUE(Near(n[3], m, Shown)) << n[3];
      EXPECT_TRUE(Near(n[4], c.f(m), Shown)) << n[4];
      EXPECT_TRUE(Near(n[5], c.df(m), Shown)) << n[5];
      const bool above = c.minimize ? c.df(m) < 0 : c.df(m) > 0;
      (above ? l : u) = m;
    }
  }
}

TEST(NlpExercises, TheGradientStepPagesAreTheFirstThreeLineSearches) {
  const auto rows = StepRows("GRADIENT.HLP");
  for (const Gradient& c : GradientCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rows.count(c.name), 1u);
    const std::vector<StepRow>& r = rows.at(c.name);
    ASSERT_EQ(r.size(), 3u);
    double x1 = c.x1, x2 = c.x2;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k + 1);
      const StepRow& row = r[static_cast<size_t>(k)];
      ASSERT_EQ(row.points.size(), 3u);
      ASSERT_EQ(row.numbers.size(), 2u);  // the iteration and t*
      const double g1 = c.f.d1(x1, x2), g2 = c.f.d2(x1, x2), t = c.f.LineOptimum(x1, x2, g1, g2);
      EXPECT_EQ(row.numbers[0], k + 1);
      EXPECT_TRUE(Near(row.points[0][0], x1, Shown) && Near(row.points[0][1], x2, Shown));
      EXPECT_TRUE(Near(row.points[1][0], g1, Shown) && Near(row.points[1][1], g2, Shown));
      EXPECT_TRUE(Near(row.numbers[1], t, Shown)) << row.numbers[1] << " against " << t;
      x1 += t * g1;
      x2 += t * g2;
      EXPECT_TRUE(Near(row.points[2][0], x1, Shown) && Near(row.points[2][1], x2, Shown));
    }
  }
}

TEST(NlpExercises, TheFrankWolfeStepPagesAreTheFirstThreeIterations) {
  const auto rows = StepRows("FRNKWOLF.HLP");
  for (const FrankWolfe& c : FrankWolfeCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rows.count(c.name), 1u);
    const std::vector<StepRow>& r = rows.at(c.name);
    ASSERT_EQ(r.size(), 3u);
    double x1 = c.start1, x2 = c.start2;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k + 1);
      const StepRow& row = r[static_cast<size_t>(k)];
      ASSERT_EQ(row.points.size(), 4u);
      ASSERT_EQ(row.numbers.size(), 2u);  // the iteration and t*
      const double g1 = c.f.d1(x1, x2), g2 = c.f.d2(x1, x2);
      EXPECT_TRUE(Near(row.points[0][0], x1, Shown) && Near(row.points[0][1], x2, Shown));
      EXPECT_TRUE(Near(row.points[1][0], g1, Shown) && Near(row.points[1][1], g2, Shown))
          << row.points[1][0] << ", " << row.points[1][1] << " against " << g1 << ", " << g2;
      // The LP's solution: a corner at which c . X is the largest (one of
      // them where a whole edge is best).
      // The corner the page names, found among the corners of the region
      // (every crossing of two of its boundary lines), exactly.
      std::vector<Constraint> all = c.rows;
      all.push_back({-1, 0, 0});
      all.push_back({0, -1, 0});
      double l1 = NAN, l2 = NAN;
      for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
          const double det = all[i].a1 * all[j].a2 - all[i].a2 * all[j].a1;
          if (std::fabs(det) < 1e-12) continue;
          const double v1 = (all[i].b * all[j].a2 - all[i].a2 * all[j].b) / det;
          const double v2 = (all[i].a1 * all[j].b - all[i].b * all[j].a1) / det;
          if (Inside(c.rows, v1, v2) && Near(row.points[2][0], v1, Shown) && Near(row.points[2][1], v2, Shown))
            l1 = v1, l2 = v2;
        }
      ASSERT_FALSE(std::isnan(l1)) << "no corner at " << row.points[2][0] << ", " << row.points[2][1];
      const auto [b1, b2] = BestCorner(c.rows, g1, g2);
      EXPECT_NEAR(g1 * l1 + g2 * l2, g1 * b1 + g2 * b2, 1e-9);
      const double d1 = l1 - x1, d2 = l2 - x2;
      if (std::hypot(d1, d2) > 1e-6) {
        const double slope = g1 * d1 + g2 * d2;  // h'(0)
        const double t = std::fmin(1.0, std::fmax(0.0, c.f.LineOptimum(x1, x2, d1, d2)));
        EXPECT_TRUE(slope <= 1e-9 ? row.numbers[1] == 0 : Near(row.numbers[1], t, Shown)) << row.numbers[1] << " against " << t;
        x1 += t * d1;
        x2 += t * d2;
      }
      EXPECT_TRUE(Near(row.points[3][0], x1, Shown) && Near(row.points[3][1], x2, Shown));
    }
  }
}

TEST(NlpExercises, TheSumtStepPagesGiveTheMaximizerOfEachR) {
  struct Case {
    std::string name;
    std::function<double(double, double)> f;
    std::vector<std::function<double(double, double)>> inequalities, bounds;
    std::function<double(double, double)> equality;  // none: no equality
    double x1, x2;
  } const cases[] = {
      {"SUMT1", [](double a, double b) { return a * b; }, {[](double a, double b) { return 8 - 2 * a - 2 * b; }},
       {[](double a, double) { return a; }, [](double, double b) { return b; }}, nullptr, 1, 1},
      {"SUMT2", [](double a, double b) { return 4 * a + 6 * b - a * a - b * b; },
       {[](double a, double b) { return 3 - a - b; }}, {[](double a, double) { return a; }, [](double, double b) { return b; }},
       nullptr, 0.5, 0.5},
      {"SUMT3", [](double a, double b) { return 10 * a - a * a + 6 * b - b * b; }, {},
       {[](double a, double) { return a; }, [](double, double b) { return b; }},
       [](double a, double b) { return a + b - 4; }, 2, 2},
  };
  const auto rows = StepRows("SUMT.HLP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rows.count(c.name), 1u);
    const std::vector<StepRow>& r = rows.at(c.name);
    ASSERT_EQ(r.size(), 4u);
    double x1 = c.x1, x2 = c.x2;
    for (const StepRow& row : r) {
      ASSERT_EQ(row.points.size(), 1u);
      ASSERT_EQ(row.numbers.size(), 2u);  // r and f
      const double weight = row.numbers[0];
      // P(X, r), -infinity outside the barriers.
      auto p = [&](double a, double b) {
        double v = c.f(a, b);
        for (const auto& g : c.inequalities) v = g(a, b) > 0 ? v - weight / g(a, b) : -INFINITY;
        for (const auto& g : c.bounds) v = g(a, b) > 0 ? v - weight / g(a, b) : -INFINITY;
        if (c.equality) v -= std::pow(c.equality(a, b), 2) / std::sqrt(weight);
        return v;
      };
      // Newton's method with differences, each step halved until it rises.
      for (int it = 0; it < 200; ++it) {
        const double h = 1e-5;
        const double ga = (p(x1 + h, x2) - p(x1 - h, x2)) / (2 * h), gb = (p(x1, x2 + h) - p(x1, x2 - h)) / (2 * h);
        const double haa = (p(x1 + h, x2) - 2 * p(x1, x2) + p(x1 - h, x2)) / (h * h);
        const double hbb = (p(x1, x2 + h) - 2 * p(x1, x2) + p(x1, x2 - h)) / (h * h);
        const double hab = (p(x1 + h, x2 + h) - p(x1 + h, x2 - h) - p(x1 - h, x2 + h) + p(x1 - h, x2 - h)) / (4 * h * h);
        const double det = haa * hbb - hab * hab;
        double s1 = ga, s2 = gb;  // uphill when the Newton step is not
        if (det > 0 && haa < 0) s1 = -(hbb * ga - hab * gb) / det, s2 = -(haa * gb - hab * ga) / det;
        double step = 1;
        while (step > 1e-12 && !(p(x1 + step * s1, x2 + step * s2) > p(x1, x2))) step /= 2;
        if (step <= 1e-12) break;
        x1 += step * s1;
        x2 += step * s2;
      }
      EXPECT_NEAR(row.points[0][0], x1, 5e-3) << "r = " << weight;
      EXPECT_NEAR(row.points[0][1], x2, 5e-3) << "r = " << weight;
      EXPECT_TRUE(Near(row.numbers[1], c.f(row.points[0][0], row.points[0][1]), Shown)) << row.numbers[1];
    }
    EXPECT_EQ(r[0].numbers[0], 1);
    EXPECT_EQ(r[3].numbers[0], 1e-6);
  }
}
