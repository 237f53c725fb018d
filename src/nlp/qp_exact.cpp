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

namespace {

// Solves a z = r (size at most QpMaxRows) exactly; false when singular.
bool SolveSmallSystem(Rational a[QpMaxRows][QpMaxRows], Rational* r, int size, Rational* z) {
  for (int c = 0; c < size; ++c) {
    int p = c;
    while (p < size && a[p][c] == 0) ++p;
    if (p == size) return false;
    for (int k = 0; k < size; ++k) std::swap(a[p][k], a[c][k]);
    std::swap(r[p], r[c]);
    for (int i = 0; i < size; ++i) {
      if (i == c || a[i][c] == 0) continue;
      const Rational f = a[i][c] / a[c][c];
      for (int k = c; k < size; ++k)
        if (a[c][k] != 0) a[i][k] -= f * a[c][k];
      r[i] -= f * r[c];
    }
  }
  for (int i = 0; i < size; ++i) z[i] = r[i] / a[i][i];
  return true;
}

bool SearchConditions(const QpModel& model) {
  const int n = model.n, m = model.m, size = n + m;
  if (n < 1 || m < 0 || size > QpMaxRows) return false;
  // x_j = 0 or y_j = 0 for each j; u_i = 0 or v_i = 0 for each i.
  for (int zero = 0; zero < (1 << n); ++zero)
    for (int active = 0; active < (1 << m); ++active) {
      Rational a[QpMaxRows][QpMaxRows];
      Rational r[QpMaxRows], z[QpMaxRows];
      for (int j = 1; j <= n; ++j) {
        if (zero & (1 << (j - 1))) {
          a[j - 1][j - 1] = 1;
          continue;
        }
        for (int k = 1; k <= n; ++k) a[j - 1][k - 1] = model.exactQ[j][k];
        for (int i = 1; i <= m; ++i) a[j - 1][n + i - 1] = model.exactA[i][j];
        r[j - 1] = model.exactC[j];
      }
      for (int i = 1; i <= m; ++i) {
        if (!(active & (1 << (i - 1)))) {
          a[n + i - 1][n + i - 1] = 1;
          continue;
        }
        for (int k = 1; k <= n; ++k) a[n + i - 1][k - 1] = model.exactA[i][k];
        r[n + i - 1] = model.exactB[i];
      }
      if (!SolveSmallSystem(a, r, size, z)) continue;
      bool ok = true;
      for (int j = 1; j <= n && ok; ++j) {
        Rational y = -model.exactC[j];
        for (int k = 1; k <= n; ++k) y += model.exactQ[j][k] * z[k - 1];
        for (int i = 1; i <= m; ++i) y += model.exactA[i][j] * z[n + i - 1];
        ok = z[j - 1] >= 0 && y >= 0;
      }
      for (int i = 1; i <= m && ok; ++i) {
        Rational v = model.exactB[i];
        for (int k = 1; k <= n; ++k) v -= model.exactA[i][k] * z[k - 1];
        ok = z[n + i - 1] >= 0 && v >= 0;
      }
      if (ok) return true;
    }
  return false;
}

}  // namespace

bool QpConditionsSolvable(const QpModel& model) {
  if (model.solvable < 0) model.solvable = SearchConditions(model) ? 1 : 0;
  return model.solvable == 1;
}
