// The exact finishing of a linear program (simplex.h, FinishExactly).
//
// The model's numbers are taken as the decimals they were typed as, and each
// row is multiplied by a power of ten that makes it whole, so that all the
// work is done on integers: a basis is evaluated by fraction-free elimination
// (Bareiss) on the part of it that is not slack, surplus or artificial, whose
// columns are unit vectors and need no work. The values, duals and reduced
// costs come out as integers over one common denominator, and only the
// numbers stored in the record are divided, once, when they are rounded.
// The slack, surplus and artificial variables of a row multiplied by 10^s
// are themselves measured 10^s times larger, so their columns stay unit
// vectors; the artificial variable's M cost is divided by the same factor,
// which keeps the big-M objective the one the floating-point method has.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "toolkit/exact.h"

namespace {

using Entries = std::array<BigInt, MaxModelRows + 1>;

struct ExactColumn {
  bool unit = false;  // slack, surplus or artificial: sign * e_row
  int16_t row = 0;
  int8_t sign = 1;
  bool artificial = false;
  int16_t variable = 0;  // structural: the model's variable, part -1 for the negative part of a free one
  int8_t part = 1;
  int16_t entries = -1;  // structural: index into ExactForm::structural
  BigInt h, hM;          // costs of the minimising form, times 10^costScale (10^costScaleM)
};

// The standard form of a model, as BuildStandardForm lays out its columns.
struct ExactForm {
  int m = 0;
  int n = 0;        // the model's variables
  int columns = 0;  // N
  std::vector<ExactColumn> column;  // 1..N
  std::vector<Entries> structural;  // rows 1..m of each structural column, row-scaled
  BigInt b[MaxModelRows + 1];       // row-scaled right-hand sides, >= 0
  int rowScale[MaxModelRows + 1] = {};  // row i was multiplied by 10^rowScale[i]
  int costScale = 0;
  int costScaleM = 0;
  bool shifts = false;           // some variable has a lower bound other than 0
  Rational constant, constantM;  // the objective's part from the lower bounds (maximising form)
  Rational lower[MaxModelColumns + 1];  // only when shifts
  bool mTerms = false;
};

bool Finite(double x) { return std::isfinite(x); }

bool BuildForm(const LinearModel& model, ExactForm& f) {
  const int n = model.variableCount;
  const int m = model.constraintCount;
  if (n < 1 || n > MaxModelColumns || m < 0 || m > MaxModelRows) return false;
  f.n = n;
  f.m = m;
  Decimal objective[MaxModelColumns + 1], objectiveM[MaxModelColumns + 1], lower[MaxModelColumns + 1];
  bool shifted[MaxModelColumns + 1] = {};
  const int sign = model.minimize ? -1 : 1;
  for (int k = 1; k <= n; ++k) {
    if (!DecimalOf(model.objective[k], objective[k]) || !DecimalOf(model.objectiveM[k], objectiveM[k])) return false;
    objective[k].mantissa *= sign;
    objectiveM[k].mantissa *= sign;
    f.mTerms = f.mTerms || objectiveM[k].mantissa != 0;
    shifted[k] = model.hasLowerBound[k] && IsShiftedBound(model.lowerBound[k]);
    if (shifted[k] && !DecimalOf(model.lowerBound[k], lower[k])) return false;
    f.shifts = f.shifts || shifted[k];
  }
  if (f.shifts)
    for (int k = 1; k <= n; ++k) f.lower[k] = shifted[k] ? RationalOf(lower[k]) : Rational(0);

  // The structural columns, a free variable as two.
  f.column.assign(1, ExactColumn{});
  for (int k = 1; k <= n; ++k) {
    for (int part : {1, -1}) {
      if (part == -1 && model.hasLowerBound[k]) break;
      ExactColumn c;
      c.variable = static_cast<int16_t>(k);
      c.part = static_cast<int8_t>(part);
      c.entries = static_cast<int16_t>(f.structural.size());
      f.structural.emplace_back();
      f.column.push_back(c);
    }
  }

  // Rows: the decimals of the coefficients and of b_i - sum L_k a_ik, made
  // whole by one power of ten per row, turned round when negative.
  uint8_t relation[MaxModelRows + 1] = {};
  for (int i = 1; i <= m; ++i) {
    Decimal a[MaxModelColumns + 1];
    Decimal rhs;
    if (!DecimalOf(model.rhs[i], rhs)) return false;
    int lowest = rhs.mantissa != 0 ? rhs.exponent : 0;
    bool any = rhs.mantissa != 0;
    auto take = [&](int e) {
      lowest = any ? std::min(lowest, e) : e;
      any = true;
    };
    for (int k = 1; k <= n; ++k) {
      if (!DecimalOf(model.coef[i][k], a[k])) return false;
      if (a[k].mantissa == 0) continue;
      take(a[k].exponent);
      if (shifted[k]) take(a[k].exponent + lower[k].exponent);
    }
    if (!any) lowest = 0;
    f.rowScale[i] = -lowest;
    BigInt bi = Times10(BigInt(rhs.mantissa), rhs.exponent - lowest);
    for (int k = 1; k <= n; ++k)
      if (shifted[k] && a[k].mantissa != 0)
        bi -= Times10(BigInt(a[k].mantissa) * lower[k].mantissa, a[k].exponent + lower[k].exponent - lowest);
    const bool turn = bi < 0;
    if (turn) bi = -bi;
    f.b[i] = bi;
    relation[i] = model.relation[i];
    if (turn && relation[i] == RelationLessEqual)
      relation[i] = RelationGreaterEqual;
    else if (turn && relation[i] == RelationGreaterEqual)
      relation[i] = RelationLessEqual;
    for (size_t s = 1; s < f.column.size(); ++s) {
      const ExactColumn& c = f.column[s];
      const Decimal& d = a[c.variable];
      if (d.mantissa == 0) continue;
      BigInt v = Times10(BigInt(d.mantissa), d.exponent - lowest);
      if ((c.part < 0) != turn) v = -v;
      f.structural[static_cast<size_t>(c.entries)][static_cast<size_t>(i)] = std::move(v);
    }
  }

  // Costs of the minimising form: h = -c, hM = -d (the maximising form's
  // coefficients negated), artificial variables M each.
  int lowest = 0, lowestM = 0;
  for (int k = 1; k <= n; ++k) {
    if (objective[k].mantissa != 0) lowest = std::min(lowest, objective[k].exponent);
    if (objectiveM[k].mantissa != 0) lowestM = std::min(lowestM, objectiveM[k].exponent);
  }
  f.costScale = -lowest;
  f.costScaleM = -lowestM;
  for (int i = 1; i <= m; ++i)
    if (relation[i] != RelationLessEqual) f.costScaleM = std::max(f.costScaleM, f.rowScale[i]);
  for (size_t s = 1; s < f.column.size(); ++s) {
    ExactColumn& c = f.column[s];
    const Decimal& o = objective[c.variable];
    const Decimal& oM = objectiveM[c.variable];
    c.h = -Times10(BigInt(o.mantissa), o.exponent + f.costScale) * c.part;
    c.hM = -Times10(BigInt(oM.mantissa), oM.exponent + f.costScaleM) * c.part;
  }
  f.constant = 0;
  f.constantM = 0;
  for (int k = 1; k <= n; ++k) {
    if (!shifted[k]) continue;
    if (objective[k].mantissa != 0) f.constant += f.lower[k] * RationalOf(objective[k]);
    if (objectiveM[k].mantissa != 0) f.constantM += f.lower[k] * RationalOf(objectiveM[k]);
  }

  // Surplus columns of the ">=" rows in row order, then one basic column per
  // row (slack for "<=", artificial for "=" and ">=").
  for (int i = 1; i <= m; ++i) {
    if (relation[i] != RelationGreaterEqual) continue;
    ExactColumn c;
    c.unit = true;
    c.row = static_cast<int16_t>(i);
    c.sign = -1;
    f.column.push_back(c);
  }
  for (int i = 1; i <= m; ++i) {
    ExactColumn c;
    c.unit = true;
    c.row = static_cast<int16_t>(i);
    c.artificial = relation[i] != RelationLessEqual;
    if (c.artificial) c.hM = PowerOfTen(f.costScaleM - f.rowScale[i]);
    f.column.push_back(c);
  }
  f.columns = static_cast<int>(f.column.size()) - 1;
  return f.columns <= MaxTableauColumns;
}

// One basis evaluated: every number times the common denominator d > 0.
struct Evaluation {
  bool ok = false;
  int p = 0;                                // basic structural columns
  int16_t corePosition[MaxModelRows + 1];   // their basis positions
  int16_t coreRow[MaxModelRows + 1];        // the rows no basic unit column covers
  int16_t cover[MaxModelRows + 1] = {};     // row -> the basis position of its unit column (0 none)
  BigInt d = 1;
  std::vector<std::vector<BigInt>> inverse;  // d times the inverse of the core, [core column][core row]
  BigInt value[MaxModelRows + 1];            // d times the value at each basis position
  BigInt y[MaxModelRows + 1], yM[MaxModelRows + 1];  // d times the duals of the rows
  std::vector<BigInt> reduced, reducedM;     // d times the reduced costs, 1..N
};

const BigInt& Entry(const ExactForm& f, int c, int row) {
  static const BigInt zero = 0;
  const ExactColumn& col = f.column[static_cast<size_t>(c)];
  if (col.unit) {
    static const BigInt one = 1, minusOne = -1;
    if (col.row != row) return zero;
    return col.sign > 0 ? one : minusOne;
  }
  return f.structural[static_cast<size_t>(col.entries)][static_cast<size_t>(row)];
}

// Fraction-free Gauss-Jordan on [C | I] (p rows of 2p, row-major): afterwards
// the left block is d I and the right block d C^-1. False when C is singular.
bool InvertCore(std::vector<BigInt>& a, int p, BigInt& d) {
  const int width = 2 * p;
  auto at = [&](int row, int column) -> BigInt& { return a[static_cast<size_t>(row * width + column)]; };
  BigInt previous = 1;
  BigInt aik;
  for (int k = 0; k < p; ++k) {
    int pivot = k;
    while (pivot < p && at(pivot, k) == 0) ++pivot;
    if (pivot == p) return false;
    if (pivot != k)
      for (int j = 0; j < width; ++j) std::swap(at(pivot, j), at(k, j));
    const BigInt akk = at(k, k);
    const bool unchanged = akk == previous;
    for (int i = 0; i < p; ++i) {
      if (i == k) continue;
      aik = at(i, k);
      if (aik == 0 && unchanged) continue;
      for (int j = 0; j < width; ++j) {
        if (j == k) continue;
        BigInt& x = at(i, j);
        const BigInt& akj = at(k, j);
        if (aik == 0 || akj == 0) {
          if (x != 0 && !unchanged) x = x * akk / previous;
        } else {
          x = (akk * x - aik * akj) / previous;
        }
      }
      at(i, k) = 0;
    }
    previous = akk;
  }
  d = previous;
  return true;
}

Evaluation Evaluate(const ExactForm& f, const std::vector<int>& basis) {
  Evaluation e;
  const int m = f.m;
  std::vector<int> structuralPositions;
  for (int r = 1; r <= m; ++r) {
    const int c = basis[static_cast<size_t>(r)];
    if (c < 1 || c > f.columns) return e;
    const ExactColumn& col = f.column[static_cast<size_t>(c)];
    if (col.unit) {
      if (e.cover[col.row] != 0) return e;
      e.cover[col.row] = static_cast<int16_t>(r);
    } else {
      structuralPositions.push_back(r);
    }
  }
  const int p = static_cast<int>(structuralPositions.size());
  e.p = p;
  int q = 0;
  for (int i = 1; i <= m; ++i)
    if (e.cover[i] == 0) e.coreRow[q++] = static_cast<int16_t>(i);
  if (q != p) return e;
  for (int b = 0; b < p; ++b) e.corePosition[b] = static_cast<int16_t>(structuralPositions[static_cast<size_t>(b)]);

  // [C | I] with C[a][b] = the entry of core column b in core row a.
  std::vector<BigInt> a(static_cast<size_t>(2 * p * p));
  for (int r = 0; r < p; ++r) {
    for (int b = 0; b < p; ++b)
      a[static_cast<size_t>(r * 2 * p + b)] = Entry(f, basis[static_cast<size_t>(e.corePosition[b])], e.coreRow[r]);
    a[static_cast<size_t>(r * 2 * p + p + r)] = 1;
  }
  if (!InvertCore(a, p, e.d)) return e;
  const bool negative = e.d < 0;
  if (negative) e.d = -e.d;
  e.inverse.assign(static_cast<size_t>(p), std::vector<BigInt>(static_cast<size_t>(p)));
  for (int b = 0; b < p; ++b)
    for (int r = 0; r < p; ++r) {
      BigInt& x = a[static_cast<size_t>(b * 2 * p + p + r)];
      if (negative) x.backend().negate();
      e.inverse[static_cast<size_t>(b)][static_cast<size_t>(r)] = std::move(x);
    }

  // Values: the core's d x = (d C^-1) b, then each unit column's from its row.
  BigInt core[MaxModelRows + 1];
  for (int b = 0; b < p; ++b) {
    BigInt s = 0;
    for (int r = 0; r < p; ++r)
      if (f.b[e.coreRow[r]] != 0) s += e.inverse[static_cast<size_t>(b)][static_cast<size_t>(r)] * f.b[e.coreRow[r]];
    core[b] = s;
    e.value[e.corePosition[b]] = s;
  }
  for (int i = 1; i <= m; ++i) {
    const int r = e.cover[i];
    if (r == 0) continue;
    BigInt s = e.d * f.b[i];
    for (int b = 0; b < p; ++b) {
      const BigInt& entry = Entry(f, basis[static_cast<size_t>(e.corePosition[b])], i);
      if (entry != 0 && core[b] != 0) s -= entry * core[b];
    }
    e.value[r] = f.column[static_cast<size_t>(basis[static_cast<size_t>(r)])].sign > 0 ? s : BigInt(-s);
  }

  // Duals: a covered row's from its unit column (y_i = sign h), the core's
  // from y_C C = h_S - (covered rows' part), that is y_C = g C^-1.
  for (int pass = 0; pass < 2; ++pass) {
    BigInt* y = pass == 0 ? e.y : e.yM;
    auto cost = [&](int c) -> const BigInt& {
      const ExactColumn& col = f.column[static_cast<size_t>(c)];
      return pass == 0 ? col.h : col.hM;
    };
    BigInt unitDual[MaxModelRows + 1];
    for (int i = 1; i <= m; ++i) {
      const int r = e.cover[i];
      if (r == 0) continue;
      const int c = basis[static_cast<size_t>(r)];
      unitDual[i] = f.column[static_cast<size_t>(c)].sign > 0 ? cost(c) : BigInt(-cost(c));
      y[i] = e.d * unitDual[i];
    }
    BigInt g[MaxModelRows + 1];
    for (int b = 0; b < p; ++b) {
      const int c = basis[static_cast<size_t>(e.corePosition[b])];
      BigInt s = cost(c);
      for (int i = 1; i <= m; ++i)
        if (e.cover[i] != 0 && unitDual[i] != 0) {
          const BigInt& entry = Entry(f, c, i);
          if (entry != 0) s -= unitDual[i] * entry;
        }
      g[b] = s;
    }
    for (int r = 0; r < p; ++r) {
      BigInt s = 0;
      for (int b = 0; b < p; ++b)
        if (g[b] != 0) s += g[b] * e.inverse[static_cast<size_t>(b)][static_cast<size_t>(r)];
      y[e.coreRow[r]] = s;
    }
    // Reduced costs d (h_j - y A_j).
    std::vector<BigInt>& reduced = pass == 0 ? e.reduced : e.reducedM;
    reduced.assign(static_cast<size_t>(f.columns + 1), BigInt(0));
    for (int c = 1; c <= f.columns; ++c) {
      const ExactColumn& col = f.column[static_cast<size_t>(c)];
      BigInt s = e.d * cost(c);
      if (col.unit) {
        if (col.sign > 0)
          s -= y[col.row];
        else
          s += y[col.row];
      } else {
        const Entries& entries = f.structural[static_cast<size_t>(col.entries)];
        for (int i = 1; i <= m; ++i)
          if (entries[static_cast<size_t>(i)] != 0 && y[i] != 0) s -= y[i] * entries[static_cast<size_t>(i)];
      }
      reduced[static_cast<size_t>(c)] = s;
    }
  }
  e.ok = true;
  return e;
}

bool PrimalFeasible(const Evaluation& e, int m) {
  for (int r = 1; r <= m; ++r)
    if (e.value[r] < 0) return false;
  return true;
}

// d times B^-1 A_c, at each basis position.
std::vector<BigInt> Direction(const ExactForm& f, const std::vector<int>& basis, const Evaluation& e, int c) {
  const int m = f.m;
  std::vector<BigInt> w(static_cast<size_t>(m + 1), BigInt(0));
  BigInt core[MaxModelRows + 1];
  for (int b = 0; b < e.p; ++b) {
    BigInt s = 0;
    for (int r = 0; r < e.p; ++r) {
      const BigInt& entry = Entry(f, c, e.coreRow[r]);
      if (entry != 0) s += e.inverse[static_cast<size_t>(b)][static_cast<size_t>(r)] * entry;
    }
    core[b] = s;
    w[static_cast<size_t>(e.corePosition[b])] = s;
  }
  for (int i = 1; i <= m; ++i) {
    const int r = e.cover[i];
    if (r == 0) continue;
    BigInt s = e.d * Entry(f, c, i);
    for (int b = 0; b < e.p; ++b) {
      if (core[b] == 0) continue;
      const BigInt& entry = Entry(f, basis[static_cast<size_t>(e.corePosition[b])], i);
      if (entry != 0) s -= entry * core[b];
    }
    w[static_cast<size_t>(r)] = f.column[static_cast<size_t>(basis[static_cast<size_t>(r)])].sign > 0 ? s : BigInt(-s);
  }
  return w;
}

bool IsBasic(const std::vector<int>& basis, int m, int c) {
  for (int r = 1; r <= m; ++r)
    if (basis[static_cast<size_t>(r)] == c) return true;
  return false;
}

bool ArtificialPositive(const ExactForm& f, const std::vector<int>& basis, const Evaluation& e) {
  for (int r = 1; r <= f.m; ++r)
    if (f.column[static_cast<size_t>(basis[static_cast<size_t>(r)])].artificial && e.value[r] > 0) return true;
  return false;
}

// (rM, r) < 0 in the order of the big M: the M part first.
bool Improves(const Evaluation& e, int c) {
  const BigInt& rM = e.reducedM[static_cast<size_t>(c)];
  return rM < 0 || (rM == 0 && e.reduced[static_cast<size_t>(c)] < 0);
}

bool Optimal(const ExactForm& f, const std::vector<int>& basis, const Evaluation& e) {
  for (int c = 1; c <= f.columns; ++c)
    if (!IsBasic(basis, f.m, c) && Improves(e, c)) return false;
  return true;
}

// The column c, improving, with no positive entry, is a ray of the model
// itself: the point is feasible (every artificial 0) and the ray keeps every
// artificial at 0.
bool ModelRay(const ExactForm& f, const std::vector<int>& basis, const Evaluation& e, int c) {
  if (c < 1 || c > f.columns || IsBasic(basis, f.m, c) || !Improves(e, c)) return false;
  if (f.column[static_cast<size_t>(c)].artificial || ArtificialPositive(f, basis, e)) return false;
  const std::vector<BigInt> w = Direction(f, basis, e, c);
  for (int r = 1; r <= f.m; ++r) {
    if (w[static_cast<size_t>(r)] > 0) return false;
    if (w[static_cast<size_t>(r)] != 0 && f.column[static_cast<size_t>(basis[static_cast<size_t>(r)])].artificial)
      return false;
  }
  return true;
}

struct Outcome {
  LpVerdict verdict = LpVerdict::Unknown;
  std::vector<int> basis;
  Evaluation evaluation;
  int entering = 0;  // the last column that entered, or the ray's
  int leaving = 0;   // the row it entered in (0 for a ray)
  bool finished = false;
};

// Bland's rule in two phases from a feasible basis: first the M part is made
// as small as it goes (the artificial variables), then the ordinary part
// among the columns that leave the M part where it is. Each phase enters the
// first improving column and lets leave, of the rows with the smallest
// ratio, the one whose basic column comes first: no basis comes back.
Outcome ContinueExactly(const ExactForm& f, std::vector<int> basis, Evaluation e) {
  Outcome out;
  const int m = f.m;
  for (int pivots = 0; pivots <= MaxExactPivots; ++pivots) {
    int entering = 0;
    bool throughM = false;
    for (int c = 1; c <= f.columns && entering == 0; ++c)
      if (!IsBasic(basis, m, c) && e.reducedM[static_cast<size_t>(c)] < 0) entering = c, throughM = true;
    if (entering == 0) {
      if (!f.mTerms && ArtificialPositive(f, basis, e)) {
        out.verdict = LpVerdict::Infeasible;
        break;
      }
      for (int c = 1; c <= f.columns && entering == 0; ++c)
        if (!IsBasic(basis, m, c) && e.reducedM[static_cast<size_t>(c)] == 0 && e.reduced[static_cast<size_t>(c)] < 0)
          entering = c;
    }
    if (entering == 0) {
      out.verdict = ArtificialPositive(f, basis, e) ? LpVerdict::Infeasible : LpVerdict::Optimal;
      break;
    }
    const std::vector<BigInt> w = Direction(f, basis, e, entering);
    int leaving = 0;
    for (int r = 1; r <= m; ++r) {
      if (!(w[static_cast<size_t>(r)] > 0)) continue;
      if (leaving == 0) {
        leaving = r;
        continue;
      }
      // value_r / w_r against value_l / w_l, both w positive.
      const BigInt left = e.value[r] * w[static_cast<size_t>(leaving)];
      const BigInt right = e.value[leaving] * w[static_cast<size_t>(r)];
      if (left < right || (left == right && basis[static_cast<size_t>(r)] < basis[static_cast<size_t>(leaving)]))
        leaving = r;
    }
    out.entering = entering;
    out.leaving = leaving;
    if (leaving == 0) {
      // A ray. Through the M part only a model with M terms in its objective
      // has one; through the ordinary part the point is feasible.
      out.verdict = throughM || !ArtificialPositive(f, basis, e) ? LpVerdict::Unbounded : LpVerdict::Infeasible;
      break;
    }
    basis[static_cast<size_t>(leaving)] = entering;
    e = Evaluate(f, basis);
    if (!e.ok) break;  // cannot happen: the pivot entry is not 0
  }
  out.finished = out.verdict != LpVerdict::Unknown;
  out.basis = basis;
  out.evaluation = std::move(e);
  return out;
}

std::vector<int> StartingBasis(const ExactForm& f) {
  std::vector<int> basis(static_cast<size_t>(f.m + 1), 0);
  for (int r = 1; r <= f.m; ++r) basis[static_cast<size_t>(r)] = f.columns - f.m + r;
  return basis;
}

// p / (q 10^s), s of either sign, as integers: the numerator and the
// denominator to round.
void ScaleQuotient(const BigInt& p, const BigInt& q, int s, BigInt& numeratorOut, BigInt& denominatorOut) {
  if (s >= 0) {
    numeratorOut = p;
    denominatorOut = q * PowerOfTen(s);
  } else {
    numeratorOut = p * PowerOfTen(-s);
    denominatorOut = q;
  }
}

// The record's values from the exact outcome, rounded. Every value is one
// integer over another; nothing is divided but to round it.
void WriteBack(const ExactForm& f, const Outcome& out, SimplexTableau& t) {
  const Evaluation& e = out.evaluation;
  const int m = f.m;
  BigInt p, q;
  for (int r = 1; r <= m; ++r) {
    const int c = out.basis[static_cast<size_t>(r)];
    t.basis[r] = c;
    const ExactColumn& col = f.column[static_cast<size_t>(c)];
    // A unit column's variable is measured 10^s times too large in a row
    // multiplied by 10^s.
    ScaleQuotient(e.value[r], e.d, col.unit ? f.rowScale[col.row] : 0, p, q);
    const double v = HonestDouble(p, q);
    t.rhs[r] = v;
    t.basicValues[r] = v;
  }
  // A unit column's reduced cost is per unit of the variable itself, 10^s
  // of the scaled one: its denominator is d 10^(scale - s) (or its numerator
  // takes the power when that is negative), one for each row.
  const BigInt denominator = e.d * PowerOfTen(f.costScale);
  const BigInt denominatorM = e.d * PowerOfTen(f.costScaleM);
  auto rounded = [&](const BigInt& r, int scale, int s, const BigInt& plain) {
    if (r == 0) return 0.0;
    if (s == 0) return NearestDouble(r, plain);
    ScaleQuotient(r, e.d, scale - s, p, q);
    return NearestDouble(p, q);
  };
  for (int c = 1; c <= f.columns; ++c) {
    const ExactColumn& col = f.column[static_cast<size_t>(c)];
    const int s = col.unit ? f.rowScale[col.row] : 0;
    t.costRow[c] = rounded(e.reduced[static_cast<size_t>(c)], f.costScale, s, denominator);
    t.costRowM[c] = rounded(e.reducedM[static_cast<size_t>(c)], f.costScaleM, s, denominatorM);
  }
  // The values in the maximising form: constant - h . z.
  BigInt sum = 0, sumM = 0;
  for (int r = 1; r <= m; ++r) {
    const ExactColumn& col = f.column[static_cast<size_t>(out.basis[static_cast<size_t>(r)])];
    if (col.h != 0) sum -= col.h * e.value[r];
    if (col.hM != 0) sumM -= col.hM * e.value[r];
  }
  auto value = [&](const BigInt& s, int scale, const Rational& constant) {
    ScaleQuotient(s, e.d, scale, p, q);
    if (!f.shifts || constant == 0) return HonestDouble(p, q);
    return HonestDouble(Rational(p, q) + constant);
  };
  t.objectiveValue = value(sum, f.costScale, f.constant);
  t.objectiveValueM = value(sumM, f.costScaleM, f.constantM);

  // The model's own variables: L + (the basic part) - (a free variable's
  // negative part).
  t.fractionalMask = 0;
  for (int k = 0; k <= MaxModelColumns; ++k) t.exactSolution[k] = 0;
  BigInt x[MaxModelColumns + 1];
  for (int b = 0; b < e.p; ++b) {
    const int r = e.corePosition[b];
    const ExactColumn& col = f.column[static_cast<size_t>(out.basis[static_cast<size_t>(r)])];
    if (col.part > 0)
      x[col.variable] += e.value[r];
    else
      x[col.variable] -= e.value[r];
  }
  for (int k = 1; k <= f.n; ++k) {
    bool whole;
    if (!f.shifts || f.lower[k] == 0) {
      t.exactSolution[k] = HonestDouble(x[k], e.d);
      whole = x[k] % e.d == 0;
    } else {
      const Rational exact = Rational(x[k], e.d) + f.lower[k];
      t.exactSolution[k] = HonestDouble(exact);
      whole = IsWholeNumber(exact);
    }
    if (!whole) t.fractionalMask |= 1u << k;
  }
  t.verdict = out.verdict;
  t.finished = out.finished ? 1 : 0;
  t.unbounded = out.verdict == LpVerdict::Unbounded ? 1 : 0;
}

// The floating-point judgement of a record the exact finishing cannot take.
LpVerdict FloatVerdict(const SimplexTableau& t) {
  if (!t.finished) return LpVerdict::Unknown;
  if (t.unbounded) return LpVerdict::Unbounded;
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  return SatisfiesConstraints(ipWork.workingModel, x) ? LpVerdict::Optimal : LpVerdict::Infeasible;
}

// The finishing of record t against model; false when it cannot be done
// exactly (a number that is not finite, a record of another shape).
bool Finish(SimplexTableau& t, const SimplexTableau* head, const LinearModel& model) {
  ExactForm f;
  if (!BuildForm(model, f) || f.m != t.rowCount || f.columns != t.columnCount) return false;
  const int m = f.m;
  std::vector<int> basis(static_cast<size_t>(m + 1), 0);
  for (int r = 1; r <= m; ++r) {
    const double b = t.basis[r];
    basis[static_cast<size_t>(r)] = b >= 0.5 && b <= MaxTableauColumns + 0.5 ? static_cast<int>(std::nearbyint(b)) : 0;
  }
  Evaluation e = Evaluate(f, basis);
  const bool usable = e.ok && PrimalFeasible(e, m);
  if (usable && t.finished) {
    // The floating-point verdict, certified as it stands.
    Outcome out;
    out.basis = basis;
    out.finished = true;
    if (t.unbounded && ModelRay(f, basis, e, t.enteringColumn)) {
      out.verdict = LpVerdict::Unbounded;
    } else if (!t.unbounded && Optimal(f, basis, e)) {
      out.verdict = ArtificialPositive(f, basis, e) ? LpVerdict::Infeasible : LpVerdict::Optimal;
    }
    if (out.verdict != LpVerdict::Unknown) {
      out.evaluation = std::move(e);
      WriteBack(f, out, t);
      return true;
    }
  }
  if (!usable) {
    basis = StartingBasis(f);
    e = Evaluate(f, basis);
    if (!e.ok) return false;
  }
  Outcome out = ContinueExactly(f, basis, std::move(e));
  if (!out.evaluation.ok) return false;
  bool changed = false;
  for (int r = 1; r <= m; ++r) {
    const double b = t.basis[r];
    changed = changed || !(b >= 0.5 && std::nearbyint(b) == out.basis[static_cast<size_t>(r)]);
  }
  if (changed && head) {
    for (int r = 1; r <= m; ++r) t.basis[r] = out.basis[static_cast<size_t>(r)];
    RecomputeFromBasis(t, *head);
  }
  WriteBack(f, out, t);
  t.enteringColumn = static_cast<int16_t>(out.entering);
  t.leavingRow = static_cast<int16_t>(out.leaving);
  return true;
}

}  // namespace

void FinishExactly() {
  SimplexTableau* t = currentTableau();
  if (!t) return;
  t->verdict = LpVerdict::Unknown;
  Finish(*t, firstTableau(), ipWork.workingModel);
}

LpVerdict SolvedLpVerdict() {
  SimplexTableau* t = currentTableau();
  if (!t) return LpVerdict::Unknown;
  if (t->verdict == LpVerdict::Unknown) {
    // A record from a file: its copy is finished, and it keeps its fields.
    SimplexTableau copy = *t;
    if (Finish(copy, nullptr, ipWork.workingModel)) {
      t->verdict = copy.verdict;
      for (int k = 0; k <= MaxModelColumns; ++k) t->exactSolution[k] = copy.exactSolution[k];
      t->fractionalMask = copy.fractionalMask;
    } else {
      return FloatVerdict(*t);
    }
  }
  return t->verdict;
}

bool ShiftedRhsNegative(double rhs, const double* coef, const uint8_t* hasLowerBound, const double* lowerBound,
                        int n) {
  bool shifts = false;
  for (int k = 1; k <= n; ++k) shifts = shifts || (hasLowerBound[k] && IsShiftedBound(lowerBound[k]) && coef[k] != 0);
  // Without a shift the sign of the typed number is the sign of its decimal.
  if (!shifts) return rhs < 0;
  Decimal b;
  if (!DecimalOf(rhs, b)) return rhs < 0;
  DecimalSum sum;
  sum.Add(BigInt(b.mantissa), b.exponent);
  double floating = rhs;
  for (int k = 1; k <= n; ++k) {
    if (!(hasLowerBound[k] && IsShiftedBound(lowerBound[k]) && coef[k] != 0)) continue;
    floating -= lowerBound[k] * coef[k];
    Decimal a, l;
    if (!DecimalOf(coef[k], a) || !DecimalOf(lowerBound[k], l)) return floating < 0;
    sum.Add(-BigInt(a.mantissa) * l.mantissa, a.exponent + l.exponent);
  }
  if (!Finite(floating)) return floating < 0;
  return sum.At(sum.Lowest()) < 0;
}

bool CurrentTableauUnbounded() {
  const SimplexTableau* t = currentTableau();
  return t != nullptr && t->unbounded == 1;
}

bool CurrentTableauUnsolved() {
  const SimplexTableau* t = currentTableau();
  return t != nullptr && t->finished == 0;
}
