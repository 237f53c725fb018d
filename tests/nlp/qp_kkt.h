// An independent solution of the Karush-Kuhn-Tucker conditions of a small
// quadratic program, for the tests of the modified simplex method: every set
// of zero variables and active constraints is tried, each a square linear
// system solved by elimination in exact rational arithmetic, so the answer
// holds for right-hand sides of 1e12 and coefficients of 1e-6 alike. A
// program is any record with minimize, n, terms (a Term each) and rows
// (a_i1 .. a_in, b_i, all <=); its numbers are taken as the decimals typed.
#pragma once
#include <cmath>
#include <utility>
#include <vector>

#include "toolkit/exact.h"

namespace qpkkt {

struct Term {
  double coefficient;
  int e1, e2, e3;
};

struct Kkt {
  int n = 0, m = 0;
  Rational c[4], q[4][4], a[7][4], b[7];
};

// g = f (Max) or -f (Min) = c x - 1/2 x'Qx + constant.
template <class Program>
Kkt KktOf(const Program& qp) {
  Kkt k;
  k.n = qp.n;
  k.m = static_cast<int>(qp.rows.size());
  const int s = qp.minimize ? -1 : 1;
  for (const Term& t : qp.terms) {
    const int e[4] = {0, t.e1, t.e2, t.e3};
    std::vector<int> vars;
    for (int j = 1; j <= 3; ++j)
      for (int r = 0; r < e[j]; ++r) vars.push_back(j);
    const Rational coefficient = ExactOf(t.coefficient) * s;
    if (vars.size() == 1) k.c[vars[0]] += coefficient;
    if (vars.size() == 2) {
      k.q[vars[0]][vars[1]] -= coefficient;
      k.q[vars[1]][vars[0]] -= coefficient;
    }
  }
  for (int i = 1; i <= k.m; ++i) {
    for (int j = 1; j <= k.n; ++j) k.a[i][j] = ExactOf(qp.rows[i - 1][j - 1]);
    k.b[i] = ExactOf(qp.rows[i - 1][k.n]);
  }
  return k;
}

template <class Program>
double F(const Program& qp, const std::vector<double>& x) {
  double f = 0;
  for (const Term& t : qp.terms) f += t.coefficient * std::pow(x[1], t.e1) * std::pow(x[2], t.e2) * std::pow(x[3], t.e3);
  return f;
}

// f at x exactly.
template <class Program>
Rational ExactF(const Program& qp, const std::vector<Rational>& x) {
  Rational f = 0;
  for (const Term& t : qp.terms) {
    Rational term = ExactOf(t.coefficient);
    const int e[4] = {0, t.e1, t.e2, t.e3};
    for (int j = 1; j <= 3; ++j)
      for (int r = 0; r < e[j]; ++r) term *= x[static_cast<size_t>(j)];
    f += term;
  }
  return f;
}

// Solves A z = r exactly; false when singular.
inline bool SolveLinear(std::vector<std::vector<Rational>> a, std::vector<Rational> r, std::vector<Rational>& z) {
  const size_t n = r.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    while (p < n && a[p][c] == 0) ++p;
    if (p == n) return false;
    std::swap(a[p], a[c]);
    std::swap(r[p], r[c]);
    for (size_t i = 0; i < n; ++i) {
      if (i == c || a[i][c] == 0) continue;
      const Rational f = a[i][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[i][k] -= f * a[c][k];
      r[i] -= f * r[c];
    }
  }
  z.assign(n, Rational(0));
  for (size_t i = 0; i < n; ++i) z[i] = r[i] / a[i][i];
  return true;
}

// Every choice of zero variables and active constraints; the first whose
// equations have a solution that meets the inequalities, exactly.
inline bool SolveKktExact(const Kkt& k, std::vector<Rational>& x, std::vector<Rational>& u) {
  const int n = k.n, m = k.m, size = n + m;
  for (int zero = 0; zero < (1 << n); ++zero)
    for (int active = 0; active < (1 << m); ++active) {
      std::vector<std::vector<Rational>> a(size, std::vector<Rational>(size, Rational(0)));
      std::vector<Rational> r(size, Rational(0)), z;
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
      x.assign(4, Rational(0));
      u.assign(7, Rational(0));
      for (int j = 1; j <= n; ++j) x[j] = z[j - 1];
      for (int i = 1; i <= m; ++i) u[i] = z[n + i - 1];
      bool ok = true;
      for (int j = 1; j <= n; ++j) {
        Rational y = -k.c[j];
        for (int l = 1; l <= n; ++l) y += k.q[j][l] * x[l];
        for (int i = 1; i <= m; ++i) y += k.a[i][j] * u[i];
        ok = ok && x[j] >= 0 && y >= 0;
      }
      for (int i = 1; i <= m; ++i) {
        Rational v = k.b[i];
        for (int l = 1; l <= n; ++l) v -= k.a[i][l] * x[l];
        ok = ok && u[i] >= 0 && v >= 0;
      }
      if (ok) return true;
    }
  return false;
}

// The same, rounded to doubles.
inline bool SolveKkt(const Kkt& k, std::vector<double>& x, std::vector<double>& u) {
  std::vector<Rational> xs, us;
  if (!SolveKktExact(k, xs, us)) return false;
  x.clear();
  u.clear();
  for (const Rational& v : xs) x.push_back(NearestDouble(v));
  for (const Rational& v : us) u.push_back(NearestDouble(v));
  return true;
}

// g(x) = c x - 1/2 x'Qx, the same at every optimum.
inline Rational G(const Kkt& k, const std::vector<Rational>& x) {
  Rational g = 0;
  for (int j = 1; j <= k.n; ++j) {
    g += k.c[j] * x[static_cast<size_t>(j)];
    for (int l = 1; l <= k.n; ++l) g -= x[static_cast<size_t>(j)] * k.q[j][l] * x[static_cast<size_t>(l)] / 2;
  }
  return g;
}

}  // namespace qpkkt
