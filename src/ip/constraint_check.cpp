// Whether a point satisfies a linear model's functional rows: within the
// rounding of each row's own terms (SatisfiesConstraints), or exactly in the
// decimals the numbers were typed as (SatisfiesConstraintsExactly).
#include <algorithm>
#include <cmath>

#include "ip/simplex.h"
#include "toolkit/exact.h"

namespace {

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

bool SatisfiesConstraints(const LinearModel& model, const double (&x)[MaxModelColumns + 1]) {
  const int m = model.constraintCount > MaxModelRows ? MaxModelRows : model.constraintCount;
  const int n = model.variableCount > MaxModelColumns ? MaxModelColumns : model.variableCount;
  // A value that is zero but for rounding carries the rounding of the
  // largest value, so each row is measured against that size.
  double xSize = 0;
  for (int j = 1; j <= n; ++j) xSize = std::max(xSize, std::fabs(x[j]));
  for (int i = 1; i <= m; ++i) {
    const double b = model.rhs[i];
    double lhs = 0;
    double coefSize = 0;
    for (int j = 1; j <= n; ++j) {
      lhs += model.coef[i][j] * x[j];
      coefSize += std::fabs(model.coef[i][j]);
    }
    // Only a miss beyond the rounding of the row's own terms counts: an
    // artificial variable left basic at 0.005 is a miss of 0.005.
    const double allowed = FeasibilityTolerance * (std::fabs(b) + coefSize * xSize);
    bool holds;
    if (model.relation[i] == RelationLessEqual)
      holds = lhs - b <= allowed;
    else if (model.relation[i] == RelationEqual)
      holds = std::fabs(lhs - b) <= allowed;
    else
      holds = b - lhs <= allowed;
    if (!holds) return false;
  }
  return true;
}

bool SatisfiesConstraintsExactly(const LinearModel& model, const double (&x)[MaxModelColumns + 1]) {
  const int m = model.constraintCount > MaxModelRows ? MaxModelRows : model.constraintCount;
  const int n = model.variableCount > MaxModelColumns ? MaxModelColumns : model.variableCount;
  bool finite = true;
  for (int j = 1; j <= n; ++j) finite = finite && Finite(x[j]);
  for (int i = 1; i <= m; ++i) {
    bool rowFinite = finite && Finite(model.rhs[i]);
    for (int j = 1; j <= n; ++j) rowFinite = rowFinite && Finite(model.coef[i][j]);
    if (!rowFinite) {
      LinearModel one = model;
      one.constraintCount = 1;
      for (int k = 0; k <= MaxModelColumns; ++k) one.coef[1][k] = model.coef[i][k];
      one.relation[1] = model.relation[i];
      one.rhs[1] = model.rhs[i];
      if (!SatisfiesConstraints(one, x)) return false;
      continue;
    }
    DecimalSum lhs;
    for (int j = 1; j <= n; ++j) {
      Decimal a, v;
      DecimalOf(model.coef[i][j], a);
      DecimalOf(x[j], v);
      lhs.Add(BigInt(a.mantissa) * v.mantissa, a.exponent + v.exponent);
    }
    Decimal b;
    DecimalOf(model.rhs[i], b);
    lhs.Add(-BigInt(b.mantissa), b.exponent);
    const BigInt miss = lhs.At(lhs.Lowest());  // lhs - b, times a power of ten
    const bool holds = model.relation[i] == RelationLessEqual ? miss <= 0
                       : model.relation[i] == RelationEqual   ? miss == 0
                                                              : miss >= 0;
    if (!holds) return false;
  }
  return true;
}
