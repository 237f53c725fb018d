// The unconstrained function of SUMT, its partial derivatives and the
// gradient search that maximises it for one value of r.
//
// P(X, r) = f(X) - r sum 1/B_i(X) - sum B_k(X)^2 / sqrt(r) - r sum 1/L_j(X).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

static const Polynomial& Inequality(int16_t i) { return nlpWork.sumtModel.constraintFunction[i]; }
static const Polynomial& Equality(int16_t k) { return nlpWork.sumtModel.constraintFunction[SumtInequalities() + k]; }
static const Polynomial& LowerBound(int16_t j) { return nlpWork.sumtModel.lowerBoundFunction[j]; }

// A violated constraint replaces the sum so far by SumtInfeasibleValue; the
// later terms are still subtracted from it.
double SumtValue(const PointVector& x, double r) {
  double p = EvaluatePolynomial(nlpWork.sumtModel.sumtObjective, x);
  for (int16_t i = 1; i <= SumtInequalities(); ++i) {
    double b = EvaluatePolynomial(Inequality(i), x);
    if (b < 0.0)
      p = SumtInfeasibleValue;
    else
      p -= SafeDivide(r, b);
  }
  for (int16_t k = 1; k <= SumtEqualities(); ++k) {
    double b = EvaluatePolynomial(Equality(k), x);
    p -= SafeDivide(b * b, std::sqrt(r));
  }
  for (int16_t j = 1; j <= SumtBounded(); ++j) {
    double b = EvaluatePolynomial(LowerBound(j), x);
    if (b < 0.0)
      p = SumtInfeasibleValue;
    else
      p -= SafeDivide(r, b);
  }
  return p;
}

static double DerivativeAt(const Polynomial& p, int16_t v, const PointVector& x) {
  Polynomial d;
  DifferentiatePolynomial(p, v, d);
  return EvaluatePolynomial(d, x);
}

double SumtPartial(const PointVector& x, int16_t v, double r) {
  double sum = DerivativeAt(nlpWork.sumtModel.sumtObjective, v, x);
  for (int16_t i = 1; i <= SumtInequalities(); ++i) {
    double b = EvaluatePolynomial(Inequality(i), x);
    sum -= r * SafeDivide(-DerivativeAt(Inequality(i), v, x), b * b);
  }
  for (int16_t k = 1; k <= SumtEqualities(); ++k) {
    double b = EvaluatePolynomial(Equality(k), x);
    sum -= 2.0 * DerivativeAt(Equality(k), v, x) * SafeDivide(b, std::sqrt(r));
  }
  for (int16_t j = 1; j <= SumtBounded(); ++j) {
    double b = EvaluatePolynomial(LowerBound(j), x);
    sum -= r * SafeDivide(-DerivativeAt(LowerBound(j), v, x), b * b);
  }
  return sum;
}

// A point with a component that is no finite number is no point at all, and
// a constraint value that is not a number is not >= 0.
bool SumtFeasible(const PointVector& x) {
  for (int16_t j = 1; j <= SumtN(); ++j)
    if (!std::isfinite(x[j])) return false;
  for (int16_t i = 1; i <= SumtInequalities(); ++i)
    if (!(EvaluatePolynomial(Inequality(i), x) >= 0.0)) return false;
  for (int16_t j = 1; j <= SumtBounded(); ++j)
    if (!(EvaluatePolynomial(LowerBound(j), x) >= 0.0)) return false;
  return true;
}

// Where a search may end: a feasible point at which P is a number. Beyond
// the range of the reals (an unbounded f run off along its gradient) or with
// a negative r under the root, P is no number, and a trial solution there
// would show f(X) as NaN; such an end shrinks the step like a violated
// constraint.
static bool Acceptable(const PointVector& y, double r) { return SumtFeasible(y) && std::isfinite(SumtValue(y, r)); }

static void DrawSumtProgress(int k) {
  DrawText("(  % complete)", 50, 22, 15);
  DrawInt(static_cast<int16_t>(7 * (k - 1)), 51, 22, 2, 0, 1);
}

// Each outer step moves along the gradient g of P from S by the t that a
// bisection on the slope of P(S + t g) finds in [0, U]. When the point where
// the search ended violates a constraint, U shrinks to that t and the search
// is made again; once U is below the interval tolerance the step does not
// move.
//
// Every loop ends for any input: a value of P that is no finite number
// closes the interval as a violated constraint does (so a typed r of 1e308,
// a point on a barrier or an overflowing polynomial cannot keep the search
// going), the searches per step are capped, and a step that does not move
// keeps S exactly (0 times an infinite slope would give no number). The
// result is the last point evaluated when it is feasible, otherwise the
// point the last step stopped at, so a search that could not move from the
// trial solution leaves it where it was.
//
// SumtSearch makes the fifteen outer steps from `start` with weight r and
// returns the point they end at; `evaluated`, when given, receives the last point the line searches tried
// (the record's maximizer field as the file keeps it); only the search of an
// iteration draws its progress.
static PointVector SumtSearch(const PointVector& start, double r, PointVector* evaluated) {
  const int16_t n = SumtN();
  PointVector current = start;

  for (int k = 1; k <= SumtOuterSteps; ++k) {
    PointVector g;
    for (int16_t j = 1; j <= n; ++j) g[j] = SumtPartial(current, j, r);
    if (evaluated) DrawSumtProgress(k);

    const PointVector s = current;
    double upper = 1.0;
    double t = 0.0;
    PointVector lastY = s;
    for (int search = 1;; ++search) {
      double hi = upper, lo = 0.0;
      t = (hi + lo) / 2.0;
      double slope = 0.0;
      do {
        PointVector y = s, z = s;
        for (int16_t j = 1; j <= n; ++j) {
          y[j] = s[j] + t * g[j];
          z[j] = s[j] + (t + SumtDerivativeStep) * g[j];
        }
        if (evaluated) *evaluated = y;
        double pt = SumtValue(y, r);
        slope = (SumtValue(z, r) - pt) / SumtDerivativeStep;
        lastY = y;
        if (!std::isfinite(pt) || pt < SumtInfeasibleLimit) {
          lo = hi;
        } else if (slope > 0.0) {
          lo = t;
          t = (t + hi) / 2.0;
        } else {
          hi = t;
          t = (t + lo) / 2.0;
        }
      } while (!(hi - lo < SumtIntervalTolerance || std::fabs(slope) < SumtSlopeTolerance));

      if (Acceptable(lastY, r)) break;
      if (upper >= SumtIntervalTolerance && search < SumtMaxLineSearches) {
        upper = t;
        continue;
      }
      t = 0.0;
      break;
    }

    PointVector candidate = s;
    if (Acceptable(lastY, r)) {
      candidate = lastY;
    } else if (t != 0.0) {
      for (int16_t j = 1; j <= n; ++j) candidate[j] = s[j] + t * g[j];
    }
    // The search of the slope may end where P is lower than at S (a slope
    // misjudged on a steep barrier or penalty): such a step is never taken.
    // Shorter steps along g are tried instead, and when none raises P the
    // point stays where it is.
    const double before = SumtValue(s, r);
    if (!(Acceptable(candidate, r) && SumtValue(candidate, r) > before)) {
      candidate = s;
      double shorter = t != 0.0 ? t / 2.0 : upper / 2.0;
      for (int h = 0; h < SumtBacktrackSteps; ++h, shorter /= 2.0) {
        PointVector y = s;
        for (int16_t j = 1; j <= n; ++j) y[j] = s[j] + shorter * g[j];
        if (Acceptable(y, r) && SumtValue(y, r) > before) {
          candidate = y;
          break;
        }
      }
    }
    current = candidate;
  }
  return current;
}

void SumtMaximize() {
  AppendSumtIteration();
  SumtIteration& p = nlpWork.sumtIterations.back();
  const PointVector result = SumtSearch(p.startPoint, p.barrierWeight, &p.maximizer);
  p.startPoint = result;
  if (nlpWork.sumtIterations.size() >= 2) std::prev(nlpWork.sumtIterations.end(), 2)->maximizer = result;
}

double SumtGradientSize(const PointVector& x, double r) {
  double size = 0.0;
  for (int16_t j = 1; j <= SumtN(); ++j) {
    const double g = SumtPartial(x, j, r);
    if (!std::isfinite(g)) return std::numeric_limits<double>::infinity();
    size = std::max(size, std::fabs(g));
  }
  return size;
}

bool SumtSearchStuck(const SumtIteration& it, const SumtIteration& before) {
  for (int16_t j = 1; j <= SumtN(); ++j)
    if (it.startPoint[j] != before.startPoint[j]) return false;
  return !(SumtGradientSize(it.startPoint, before.barrierWeight) <= SumtPointAccuracy);
}

bool SumtSearchStoppedShort(const SumtIteration& it, const SumtIteration& before) {
  if (SumtSearchStuck(it, before)) return false;
  const PointVector again = SumtSearch(it.startPoint, before.barrierWeight, nullptr);
  for (int16_t j = 1; j <= SumtN(); ++j) {
    const double x = it.startPoint[j];
    if (!(std::fabs(again[j] - x) <= SumtShownAccuracy * std::max(1.0, std::fabs(x)))) return true;
  }
  return false;
}

std::string SumtStartReason(const PointVector& x) {
  auto inside = [](double v) { return v > 0.0; };
  for (int16_t i = 1; i <= SumtInequalities(); ++i) {
    const double b = EvaluatePolynomial(Inequality(i), x);
    if (!inside(b))
      return "B" + std::to_string(i) + "(X) = " + FormatRealShown(b, 8) +
             ": SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0).";
  }
  for (int16_t j = 1; j <= SumtBounded(); ++j) {
    const double b = EvaluatePolynomial(LowerBound(j), x);
    if (!inside(b))
      return "L" + std::to_string(j) + "(X) = " + FormatRealShown(b, 8) +
             ": SUMT starts strictly inside every constraint (B(X) > 0 and L(X) > 0).";
  }
  for (int16_t j = 1; j <= SumtN(); ++j)
    if (!std::isfinite(x[j])) return "The trial solution must be a point: every component a number.";
  return std::string();
}
