// An independent solution of the Karush-Kuhn-Tucker conditions of a small
// quadratic program, for the tests of the modified simplex method: every set
// of zero variables and active constraints is tried, each a square linear
// system solved by elimination. A program is any record with minimize, n,
// terms (a Term each) and rows (a_i1 .. a_in, b_i, all <=).
#pragma once
#include <cmath>
#include <utility>
#include <vector>

namespace qpkkt {

struct Term {
  double coefficient;
  int e1, e2, e3;
};

struct Kkt {
  int n = 0, m = 0;
  double c[4] = {}, q[4][4] = {}, a[7][4] = {}, b[7] = {};
};

// g = f (Max) or -f (Min) = c x - 1/2 x'Qx + constant.
template <class Program>
Kkt KktOf(const Program& qp) {
  Kkt k;
  k.n = qp.n;
  k.m = static_cast<int>(qp.rows.size());
  const double s = qp.minimize ? -1 : 1;
  for (const Term& t : qp.terms) {
    const int e[4] = {0, t.e1, t.e2, t.e3};
    std::vector<int> vars;
    for (int j = 1; j <= 3; ++j)
      for (int r = 0; r < e[j]; ++r) vars.push_back(j);
    if (vars.size() == 1) k.c[vars[0]] += s * t.coefficient;
    if (vars.size() == 2) {
      k.q[vars[0]][vars[1]] -= s * t.coefficient;
      k.q[vars[1]][vars[0]] -= s * t.coefficient;
    }
  }
  for (int i = 1; i <= k.m; ++i) {
    for (int j = 1; j <= k.n; ++j) k.a[i][j] = qp.rows[i - 1][j - 1];
    k.b[i] = qp.rows[i - 1][k.n];
  }
  return k;
}

template <class Program>
double F(const Program& qp, const std::vector<double>& x) {
  double f = 0;
  for (const Term& t : qp.terms) f += t.coefficient * std::pow(x[1], t.e1) * std::pow(x[2], t.e2) * std::pow(x[3], t.e3);
  return f;
}

// Solves A z = r by elimination with partial pivoting; false when singular.
inline bool SolveLinear(std::vector<std::vector<double>> a, std::vector<double> r, std::vector<double>& z) {
  const size_t n = r.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t i = c + 1; i < n; ++i)
      if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
    if (std::fabs(a[p][c]) < 1e-12) return false;
    std::swap(a[p], a[c]);
    std::swap(r[p], r[c]);
    for (size_t i = 0; i < n; ++i) {
      if (i == c) continue;
      const double f = a[i][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[i][k] -= f * a[c][k];
      r[i] -= f * r[c];
    }
  }
  z.assign(n, 0);
  for (size_t i = 0; i < n; ++i) z[i] = r[i] / a[i][i];
  return true;
}

// Every choice of zero variables and active constraints; the first whose
// equations have a solution that meets the inequalities.
inline bool SolveKkt(const Kkt& k, std::vector<double>& x, std::vector<double>& u) {
  const int n = k.n, m = k.m, size = n + m;
  for (int zero = 0; zero < (1 << n); ++zero)
    for (int active = 0; active < (1 << m); ++active) {
      std::vector<std::vector<double>> a(size, std::vector<double>(size, 0));
      std::vector<double> r(size, 0), z;
      for (int j = 1; j <= n; ++j) {
        if (zero & (1 << (j - 1))) {
          a[j - 1][j - 1] = 1;
          continue;
        }
        for (int l = 1; l <= n; ++l) a[j - 1][l - 1] = k.q[j][l];
        for (int i = 1; i <= m; ++i) a[j - 1][n + i - 1] = k.a[i][j];
        r[j - 1] = k.c[j];
      }
      for (int i = 1; i <= m; ++i) {
        if (!(active & (1 << (i - 1)))) {
          a[n + i - 1][n + i - 1] = 1;
          continue;
        }
        for (int l = 1; l <= n; ++l) a[n + i - 1][l - 1] = k.a[i][l];
        r[n + i - 1] = k.b[i];
      }
      if (!SolveLinear(a, r, z)) continue;
      x.assign(4, 0);
      u.assign(7, 0);
      for (int j = 1; j <= n; ++j) x[j] = z[j - 1];
      for (int i = 1; i <= m; ++i) u[i] = z[n + i - 1];
      bool ok = true;
      const double eps = 1e-9;
      for (int j = 1; j <= n; ++j) {
        double y = -k.c[j];
        for (int l = 1; l <= n; ++l) y += k.q[j][l] * x[l];
        for (int i = 1; i <= m; ++i) y += k.a[i][j] * u[i];
        ok = ok && x[j] >= -eps && y >= -eps;
      }
      for (int i = 1; i <= m; ++i) {
        double v = k.b[i];
        for (int l = 1; l <= n; ++l) v -= k.a[i][l] * x[l];
        ok = ok && u[i] >= -eps && v >= -eps;
      }
      if (ok) return true;
    }
  return false;
}

}  // namespace qpkkt
