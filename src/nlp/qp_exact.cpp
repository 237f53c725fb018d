// The exact arithmetic of the modified simplex method (qp_method.h): c, Q,
// A and b as the decimals typed, the Karush-Kuhn-Tucker system, the first
// tableau and every pivot in rationals, the reduced costs, W, the ratio test,
// the solution and f there, and the search of the conditions for a solution.
#include <cmath>
#include <utility>

#include "nlp/qp_method.h"

// ---- The model ----

bool QpDeriveQuadratic(QpModel& model) {
  for (int j = 0; j <= QpMaxVariables; ++j) {
    model.exactC[j] = 0;
    for (int k = 0; k <= QpMaxVariables; ++k) model.exactQ[j][k] = 0;
  }
  model.exactConstant = 0;
  model.solvable = -1;
  for (int i = 0; i <= QpMaxConstraints; ++i) {
    model.exactB[i] = i >= 1 && i <= model.m ? ExactOf(model.b[i]) : Rational(0);
    for (int j = 0; j <= QpMaxVariables; ++j)
      model.exactA[i][j] = i >= 1 && i <= model.m && j >= 1 && j <= model.n ? ExactOf(model.a[i][j]) : Rational(0);
  }
  const Polynomial& f = model.objective;
  const int sign = model.minimize ? -1 : 1;
  const int vars = f.variableCount < 0 ? 0 : (f.variableCount > MaxVariables ? MaxVariables : f.variableCount);
  const int terms = f.termCount < 0 ? 0 : (f.termCount > MaxTerms ? MaxTerms : f.termCount);
  bool quadratic = true;
  for (int t = 1; t <= terms && quadratic; ++t) {
    const Rational k = ExactOf(f.coefficient[t]) * sign;
    int degree = 0;
    int first = 0, second = 0;  // the variables of a quadratic term
    for (int v = 1; v <= vars && quadratic; ++v) {
      const int e = f.exponent[t][v];
      if (e == 0) continue;
      if (e < 0 || v > model.n) quadratic = false;
      degree += e;
      if (degree > 2) quadratic = false;
      if (first == 0) {
        first = v;
        if (e == 2) second = v;
      } else {
        second = v;
      }
    }
    if (!quadratic) break;
    if (degree == 0) {
      model.exactConstant += k;
    } else if (degree == 1) {
      model.exactC[first] += k;
    } else if (first == second) {  // k x_j^2 = -1/2 Q_jj x_j^2
      model.exactQ[first][first] -= k * 2;
    } else {  // k x_j x_l = -1/2 (Q_jl + Q_lj) x_j x_l
      model.exactQ[first][second] -= k;
      model.exactQ[second][first] -= k;
    }
  }
  for (int j = 0; j <= QpMaxVariables; ++j) {
    model.c[j] = NearestDouble(model.exactC[j]);
    for (int k = 0; k <= QpMaxVariables; ++k) model.q[j][k] = NearestDouble(model.exactQ[j][k]);
  }
  model.constant = NearestDouble(model.exactConstant);
  return quadratic;
}

bool QpConcave(const QpModel& model) {
  // Every principal minor of a positive semidefinite matrix is >= 0; with at
  // most three variables they are few enough to test one by one.
  const int n = model.n;
  const auto& q = model.exactQ;
  for (int j = 1; j <= n; ++j)
    if (q[j][j] < 0) return false;
  for (int j = 1; j <= n; ++j)
    for (int k = j + 1; k <= n; ++k)
      if (q[j][j] * q[k][k] - q[j][k] * q[k][j] < 0) return false;
  if (n == 3) {
    const Rational det = q[1][1] * (q[2][2] * q[3][3] - q[2][3] * q[3][2]) -
                         q[1][2] * (q[2][1] * q[3][3] - q[2][3] * q[3][1]) +
                         q[1][3] * (q[2][1] * q[3][2] - q[2][2] * q[3][1]);
    if (det < 0) return false;
  }
  return true;
}

Rational QpObjectiveValue(const QpModel& model, const Rational* x) {
  const Polynomial& f = model.objective;
  const int vars = f.variableCount < 0 ? 0 : (f.variableCount > MaxVariables ? MaxVariables : f.variableCount);
  const int terms = f.termCount < 0 ? 0 : (f.termCount > MaxTerms ? MaxTerms : f.termCount);
  Rational sum = 0;
  for (int t = 1; t <= terms; ++t) {
    Rational term = ExactOf(f.coefficient[t]);
    for (int v = 1; v <= vars && v <= model.n; ++v)
      for (int e = 0; e < f.exponent[t][v]; ++e) term *= x[v];
    sum += term;
  }
  return sum;
}

// ---- The system ----

namespace {

// Row j of Qx + A'u - y = c' and row n + i of Ax + v = b, exactly.
void ExactSystemRows(const QpModel& model, const QpLayout& layout, Rational rows[][QpMaxColumns + 1], Rational* rhs) {
  const int16_t n = model.n, m = model.m;
  for (int r = 0; r <= QpMaxRows; ++r) {
    rhs[r] = 0;
    for (int c = 0; c <= QpMaxColumns; ++c) rows[r][c] = 0;
  }
  for (int16_t j = 1; j <= n; ++j) {
    for (int16_t k = 1; k <= n; ++k) rows[j][QpColumnOf(layout, QpKindX, k)] = model.exactQ[j][k];
    for (int16_t i = 1; i <= m; ++i) rows[j][QpColumnOf(layout, QpKindU, i)] = model.exactA[i][j];
    rows[j][QpColumnOf(layout, QpKindY, j)] = -1;
    rhs[j] = model.exactC[j];
  }
  for (int16_t i = 1; i <= m; ++i) {
    for (int16_t k = 1; k <= n; ++k) rows[n + i][QpColumnOf(layout, QpKindX, k)] = model.exactA[i][k];
    rows[n + i][QpColumnOf(layout, QpKindV, i)] = 1;
    rhs[n + i] = model.exactB[i];
  }
}

}  // namespace

void QpSystemRows(const QpModel& model, const QpLayout& layout, double rows[][QpMaxColumns + 1], double* rhs) {
  Rational exactRows[QpMaxRows + 1][QpMaxColumns + 1];
  Rational exactRhs[QpMaxRows + 1];
  ExactSystemRows(model, layout, exactRows, exactRhs);
  for (int r = 0; r <= QpMaxRows; ++r) {
    rhs[r] = NearestDouble(exactRhs[r]);
    for (int c = 0; c <= QpMaxColumns; ++c) rows[r][c] = NearestDouble(exactRows[r][c]);
  }
}

QpTableau QpFirstTableau(const QpModel& model, const QpLayout& layout) {
  QpTableau t;
  Rational rhs[QpMaxRows + 1];
  ExactSystemRows(model, layout, t.exactEntry, rhs);
  for (int16_t j = 1; j <= model.n; ++j) {
    const int16_t z = QpColumnOf(layout, QpKindZ, j);
    if (z > 0) {
      t.exactEntry[j][z] = 1;
      t.basis[j] = z;
      t.exactValue[j] = rhs[j];
    } else {
      // c_j <= 0: the row times -1 has y_j with coefficient 1 and a
      // right-hand side >= 0, so y_j starts basic and no artificial is needed.
      for (int16_t c = 1; c <= layout.columnCount; ++c) t.exactEntry[j][c] = -t.exactEntry[j][c];
      t.basis[j] = QpColumnOf(layout, QpKindY, j);
      t.exactValue[j] = -rhs[j];
    }
  }
  for (int16_t i = 1; i <= model.m; ++i) {
    t.basis[model.n + i] = QpColumnOf(layout, QpKindV, i);
    t.exactValue[model.n + i] = rhs[model.n + i];
  }
  QpRoundTableau(t, layout);
  return t;
}

QpTableau QpPivot(const QpTableau& t, const QpLayout& layout, int16_t column, int16_t row) {
  QpTableau next = t;
  next.entering = 0;
  next.leavingRow = 0;
  next.stallSearch = -1;
  const Rational pivot = t.exactEntry[row][column];
  if (pivot == 0) return next;
  for (int16_t c = 1; c <= layout.columnCount; ++c)
    if (t.exactEntry[row][c] != 0) next.exactEntry[row][c] = t.exactEntry[row][c] / pivot;
  next.exactValue[row] = t.exactValue[row] / pivot;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (r == row) continue;
    const Rational& factor = t.exactEntry[r][column];
    if (factor == 0) continue;
    for (int16_t c = 1; c <= layout.columnCount; ++c)
      if (next.exactEntry[row][c] != 0) next.exactEntry[r][c] = t.exactEntry[r][c] - factor * next.exactEntry[row][c];
    next.exactValue[r] = t.exactValue[r] - factor * next.exactValue[row];
  }
  next.basis[row] = column;
  QpRoundTableau(next, layout);
  return next;
}

void QpRoundTableau(QpTableau& t, const QpLayout& layout) {
  for (int16_t r = 1; r <= QpMaxRows; ++r) {
    const bool used = r <= layout.rowCount;
    t.value[r] = used ? HonestDouble(t.exactValue[r]) : 0.0;
    for (int16_t c = 1; c <= QpMaxColumns; ++c)
      t.entry[r][c] = used && c <= layout.columnCount ? NearestDouble(t.exactEntry[r][c]) : 0.0;
  }
}

void QpTakeDoubles(QpTableau& t, const QpLayout& layout) {
  for (int16_t r = 1; r <= QpMaxRows; ++r) {
    const bool used = r <= layout.rowCount;
    t.exactValue[r] = used ? ExactOf(t.value[r]) : Rational(0);
    for (int16_t c = 1; c <= QpMaxColumns; ++c)
      t.exactEntry[r][c] = used && c <= layout.columnCount ? ExactOf(t.entry[r][c]) : Rational(0);
  }
  t.stallSearch = -1;
}

// ---- Phase 1 ----

int QpCost(const QpLayout& layout, int16_t column) {
  return column >= 1 && column <= layout.columnCount && layout.kind[column] == QpKindZ ? 1 : 0;
}

Rational QpReducedCost(const QpTableau& t, const QpLayout& layout, int16_t column) {
  Rational d = QpCost(layout, column);
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (QpCost(layout, t.basis[r]) != 0) d -= t.exactEntry[r][column];
  return d;
}

Rational QpPhaseValue(const QpTableau& t, const QpLayout& layout) {
  Rational w = 0;
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (QpCost(layout, t.basis[r]) != 0) w += t.exactValue[r];
  return w;
}

std::vector<int16_t> QpRatioRows(const QpTableau& t, const QpLayout& layout, int16_t column) {
  std::vector<int16_t> rows;
  Rational best;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (!(t.exactEntry[r][column] > 0)) continue;
    const Rational ratio = t.exactValue[r] / t.exactEntry[r][column];
    if (rows.empty() || ratio < best) {
      rows.clear();
      best = ratio;
    }
    if (ratio == best) rows.push_back(r);
  }
  return rows;
}

void QpSolution(const QpTableau& t, const QpLayout& layout, const QpModel& model, Rational* x, Rational* u) {
  for (int16_t j = 0; j <= model.n; ++j) x[j] = 0;
  for (int16_t i = 0; i <= model.m; ++i) u[i] = 0;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    const int16_t c = t.basis[r];
    if (c < 1 || c > layout.columnCount) continue;
    if (layout.kind[c] == QpKindX) x[layout.index[c]] = t.exactValue[r];
    if (layout.kind[c] == QpKindU) u[layout.index[c]] = t.exactValue[r];
  }
}

// ---- Whether the conditions have a solution ----
//
// As X = 0 is feasible (b >= 0) and the constraints are linear, the
// conditions have a solution exactly when g = cX - 1/2 X'QX is bounded above
// over the constraints (then the maximum is attained, and the conditions hold
// there; g concave makes them sufficient). A concave quadratic is unbounded
// there exactly when some direction d >= 0 with Ad <= 0 and Qd = 0 has
// c d > 0. Such a d can be scaled to sum 1, so it is sought among the
// vertices of {d >= 0, Ad <= 0, Qd = 0, d1 + ... + dn = 1}: every choice of n
// of these (as equations) is solved, exactly, and a solution that meets them
// all with c d > 0 shows the model unbounded.

namespace {

enum class Sense { Equal, AtMost, AtLeast };

struct DirectionRow {
  Rational a[QpMaxVariables + 1];
  Rational rhs;
  Sense sense = Sense::Equal;
};

// Solves the n x n system of the chosen rows exactly; false when singular.
bool SolveChosen(const std::vector<DirectionRow>& rows, const std::vector<int>& chosen, int n, Rational* d) {
  Rational a[QpMaxVariables][QpMaxVariables + 1];
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k < n; ++k) a[r][k] = rows[static_cast<size_t>(chosen[static_cast<size_t>(r)])].a[k + 1];
    a[r][n] = rows[static_cast<size_t>(chosen[static_cast<size_t>(r)])].rhs;
  }
  for (int c = 0; c < n; ++c) {
    int p = c;
    while (p < n && a[p][c] == 0) ++p;
    if (p == n) return false;
    for (int k = 0; k <= n; ++k) std::swap(a[p][k], a[c][k]);
    for (int r = 0; r < n; ++r) {
      if (r == c || a[r][c] == 0) continue;
      const Rational f = a[r][c] / a[c][c];
      for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int k = 0; k < n; ++k) d[k + 1] = a[k][n] / a[k][k];
  return true;
}

bool SearchConditions(const QpModel& model) {
  const int n = model.n, m = model.m;
  if (n < 1 || n > QpMaxVariables || m < 0 || m > QpMaxConstraints) return false;
  std::vector<DirectionRow> rows;
  for (int j = 1; j <= n; ++j) {
    DirectionRow row;
    row.a[j] = 1;
    row.sense = Sense::AtLeast;  // d_j >= 0
    rows.push_back(row);
  }
  for (int i = 1; i <= m; ++i) {
    DirectionRow row;
    for (int j = 1; j <= n; ++j) row.a[j] = model.exactA[i][j];
    row.sense = Sense::AtMost;  // A_i d <= 0
    rows.push_back(row);
  }
  for (int j = 1; j <= n; ++j) {
    DirectionRow row;
    for (int k = 1; k <= n; ++k) row.a[k] = model.exactQ[j][k];
    rows.push_back(row);  // (Qd)_j = 0
  }
  DirectionRow sum;
  for (int j = 1; j <= n; ++j) sum.a[j] = 1;
  sum.rhs = 1;
  rows.push_back(sum);
  const int count = static_cast<int>(rows.size());
  for (uint32_t mask = 0; mask < (1u << count); ++mask) {
    if (__builtin_popcount(mask) != n) continue;
    std::vector<int> chosen;
    for (int r = 0; r < count; ++r)
      if (mask & (1u << r)) chosen.push_back(r);
    Rational d[QpMaxVariables + 1];
    if (!SolveChosen(rows, chosen, n, d)) continue;
    bool meets = true;
    for (const DirectionRow& row : rows) {
      Rational lhs = 0;
      for (int j = 1; j <= n; ++j)
        if (row.a[j] != 0) lhs += row.a[j] * d[j];
      meets = meets && (row.sense == Sense::Equal     ? lhs == row.rhs
                        : row.sense == Sense::AtMost ? lhs <= row.rhs
                                                     : lhs >= row.rhs);
      if (!meets) break;
    }
    if (!meets) continue;
    Rational gain = 0;
    for (int j = 1; j <= n; ++j) gain += model.exactC[j] * d[j];
    if (gain > 0) return false;
  }
  return true;
}

}  // namespace

bool QpConditionsSolvable(const QpModel& model) {
  if (model.solvable < 0) model.solvable = SearchConditions(model) ? 1 : 0;
  return model.solvable == 1;
}
