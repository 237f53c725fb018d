// The arithmetic of the modified simplex method: the quadratic program taken
// from the nonlinear model entry, its Karush-Kuhn-Tucker system, the phase-1
// tableaus and pivots, the restricted-entry rule and the end of phase 1.
#include "nlp/qp_method.h"

#include <cmath>
#include <utility>

#include "files/list_block.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"

// Turns a small quadratic program into its Karush-Kuhn-Tucker system and solves that by phase-1
// pivots that keep complementary pairs from being basic together. A model is copied, checked and
// given its c and Q first; its column layout follows from c, and the first tableau from both. Each
// pivot builds a new tableau from the last, and the outcome test says whether to go on, stop, or
// look for a way past a stall. The work slots declared here are reset, written to and read from
// the model file at the end, where a loaded block is checked in full before it replaces them.
bool qpModelReady = false;
QpModel qpModel;
// In pivot order: the back is the current tableau, and each earlier one keeps the entering column
// and leaving row that led to the next. ReadQpBlock refuses a list that breaks this.
std::vector<QpTableau> qpTableaus;
int16_t qpFirstShownColumn = 1;

void ResetQpWork() {
  qpModelReady = false;
  qpModel = QpModel();
  qpTableaus.clear();
  qpFirstShownColumn = 1;
}

// ---- The model ----

bool QpDeriveQuadratic(QpModel& model) {
  // Rewrites f as constant + c x - 1/2 x'Qx by sorting its terms by total degree. It adds into c
  // and Q, so they are cleared first and like terms sum up. On false they are only partly filled
  // and must not be used.
  for (int j = 0; j <= QpMaxVariables; ++j) {
    model.c[j] = 0.0;
    for (int k = 0; k <= QpMaxVariables; ++k) model.q[j][k] = 0.0;
  }
  model.constant = 0.0;
  const Polynomial& f = model.objective;
  // A minimum of f is found as the maximum of -f, so everything derived here carries the turned
  // sign, while model.objective keeps f as typed.
  const double sign = model.minimize ? -1.0 : 1.0;
  const int vars = f.variableCount < 0 ? 0 : (f.variableCount > MaxVariables ? MaxVariables : f.variableCount);
  const int terms = f.termCount < 0 ? 0 : (f.termCount > MaxTerms ? MaxTerms : f.termCount);
  for (int t = 1; t <= terms; ++t) {
    const double k = sign * f.coefficient[t];
    int degree = 0;
    int first = 0, second = 0;  // the variables of a quadratic term
    for (int v = 1; v <= vars; ++v) {
      const int e = f.exponent[t][v];
      if (e == 0) continue;
      // A variable beyond model.n would index outside the rows and columns in use. An exponent of
      // 0 was passed over above, so f may have more variable slots than the model as long as they
      // are unused.
      if (e < 0 || v > model.n) return false;
      degree += e;
      if (degree > 2) return false;
      if (first == 0) {
        first = v;
        // A square names its variable twice, so first == second later tells x1^2 from x1 x2.
        if (e == 2) second = v;
      } else {
        second = v;
      }
    }
    if (degree == 0) {
      model.constant += k;
    } else if (degree == 1) {
      model.c[first] += k;
    } else if (first == second) {  // k x_j^2 = -1/2 Q_jj x_j^2
      // For -X1^2 in a maximization k = -1, so Q11 becomes 0 - 2(-1) = 2, and -1/2 * 2 * x1^2
      // gives the term back.
      model.q[first][first] -= 2.0 * k;
    } else {  // k x_j x_l = -1/2 (Q_jl + Q_lj) x_j x_l
      // For 2X1X2 both Q12 and Q21 become -2. The halves keep Q symmetric, which the minors in
      // QpConcave and the system rows rely on.
      model.q[first][second] -= k;
      model.q[second][first] -= k;
    }
  }
  return true;
}

bool QpConcave(const QpModel& model) {
  // Every principal minor of a positive semidefinite matrix is >= 0; with at
  // most three variables they are few enough to test one by one.
  const int n = model.n;
  // A k-by-k minor is a sum of products of k entries, so its tolerance takes scale to the power k.
  // Q = (2, -2; -2, 2) has the minor 4 - 4 = 0 and passes: flat directions are allowed.
  double scale = 1.0;
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= n; ++k) scale = std::fmax(scale, std::fabs(model.q[j][k]));
  const double tol = 1e-9;
  const auto& q = model.q;
  for (int j = 1; j <= n; ++j)
    if (q[j][j] < -tol * scale) return false;
  for (int j = 1; j <= n; ++j)
    for (int k = j + 1; k <= n; ++k)
      if (q[j][j] * q[k][k] - q[j][k] * q[k][j] < -tol * scale * scale) return false;
  // For one or two variables the loops above have already tested the full determinant.
  if (n == 3) {
    const double det = q[1][1] * (q[2][2] * q[3][3] - q[2][3] * q[3][2]) -
                       q[1][2] * (q[2][1] * q[3][3] - q[2][3] * q[3][1]) +
                       q[1][3] * (q[2][1] * q[3][2] - q[2][2] * q[3][1]);
    if (det < -tol * scale * scale * scale) return false;
  }
  return true;
}

// Returns an empty string for a usable model, else the problem, with the remedy in change. It also
// fills c, Q and constant, so it must run before a layout or tableau is made from the model.
std::string QpModelProblem(QpModel& model, std::string& change) {
  change.clear();
  // The sizes come first because the later steps use n and m as array bounds.
  if (model.n < 1 || model.n > QpMaxVariables || model.m < 1 || model.m > QpMaxConstraints ||
      model.n + model.m > QpMaxSystemVariables) {
    change = "Use at most three variables and six functional constraints.";
    return "The linear system would exceed six constraints or ten variables.";
  }
  if (!QpDeriveQuadratic(model)) {
    change = "Change f in procedure 5 to terms such as 5X1, -X1^2 and 2X1X2.";
    return "f has a term of total degree above 2: it is not quadratic.";
  }
  // The sign was already turned for a minimum, so one test serves both directions and only the
  // wording differs.
  if (!QpConcave(model)) {
    if (model.minimize) {
      change = "Change f in procedure 5 so that it is convex (as X1^2 + X2^2 is).";
      return "f is not convex, so its minimum is not given by this method.";
    }
    change = "Change f in procedure 5 so that it is concave (as -X1^2 - X2^2 is).";
    return "f is not concave, so its maximum is not given by this method.";
  }
  for (int i = 1; i <= model.m; ++i) {
    for (int j = 1; j <= model.n; ++j)
      if (!std::isfinite(model.a[i][j])) {
        change = "Retype the coefficients of this constraint in procedure 5.";
        return "Constraint " + std::to_string(i) + " has a coefficient that is not a number.";
      }
    // Written as a negated >= so that a NaN is refused too. The first tableau starts v_i at b_i,
    // which needs b_i >= 0.
    if (!(model.b[i] >= 0.0) || !std::isfinite(model.b[i])) {
      change = "Change it in procedure 5 to a <= row with a right-hand side >= 0.";
      return "Constraint " + std::to_string(i) + " has a negative right-hand side.";
    }
  }
  return std::string();
}

std::string TakeQpModel(QpModel& model, std::string& change) {
  return QpModelFrom(workingModel, nlpObjective, model, change);
}

std::string QpModelFrom(const LinearModel& linear, const Polynomial& f, QpModel& model, std::string& change) {
  model = QpModel();
  model.n = linear.variableCount;
  model.m = linear.constraintCount;
  model.minimize = linear.minimize ? 1 : 0;
  model.objective = f;
  // Sizes out of range copy nothing; QpModelProblem below then refuses the model with its own
  // message.
  if (model.n >= 1 && model.n <= QpMaxVariables && model.m >= 1 && model.m <= QpMaxConstraints) {
    for (int i = 1; i <= model.m; ++i) {
      // Only a <= row gets a slack v_i with coefficient +1, which can start basic without an
      // artificial.
      if (linear.relation[i] != RelationLessEqual) {
        change = "Change it in procedure 5 to a <= row with a right-hand side >= 0.";
        return "Constraint " + std::to_string(i) + " is not a <= constraint.";
      }
      for (int j = 1; j <= model.n; ++j) model.a[i][j] = linear.coef[i][j];
      model.b[i] = linear.rhs[i];
    }
  }
  return QpModelProblem(model, change);
}

// Uses the polynomial as typed, not c and Q, so a minimization gets f itself and not -f. x is
// numbered from 1 and must hold 1..n.
double QpObjectiveValue(const QpModel& model, const double* x) {
  PointVector p;
  for (int j = 1; j <= model.n; ++j) p[j] = x[j];
  return EvaluatePolynomial(model.objective, p);
}

// ---- The system ----

QpLayout QpLayoutOf(const QpModel& model) {
  // Columns run x, u, y, v, then z. With n = 2, m = 1 and c = (4, 0) they are x1 x2 u1 y1 y2 v1
  // z1: seven columns and three rows. The layout depends on the signs of c, so a model with other
  // values needs a new one.
  QpLayout layout;
  const int16_t n = model.n, m = model.m;
  layout.rowCount = static_cast<int16_t>(n + m);
  int16_t col = 0;
  auto add = [&](int16_t kind, int16_t index) {
    ++col;
    layout.kind[col] = kind;
    layout.index[col] = index;
  };
  for (int16_t j = 1; j <= n; ++j) add(QpKindX, j);
  for (int16_t i = 1; i <= m; ++i) add(QpKindU, i);
  for (int16_t j = 1; j <= n; ++j) add(QpKindY, j);
  for (int16_t i = 1; i <= m; ++i) add(QpKindV, i);
  for (int16_t j = 1; j <= n; ++j)
    if (model.c[j] > 0.0) add(QpKindZ, j);
  layout.columnCount = col;
  return layout;
}

std::string QpColumnName(const QpLayout& layout, int16_t column) {
  if (column < 1 || column > layout.columnCount) return "?";
  return std::string(1, QpKindLetters[layout.kind[column] - 1]) + std::to_string(layout.index[column]);
}

// Gives 0 when there is no such column; QpFirstTableau uses that to see that row j has no
// artificial.
int16_t QpColumnOf(const QpLayout& layout, int16_t kind, int16_t index) {
  for (int16_t c = 1; c <= layout.columnCount; ++c)
    if (layout.kind[c] == kind && layout.index[c] == index) return c;
  return 0;
}

// The partner is the other half of a product that must be 0: x_j y_j or u_i v_i. An artificial has
// none, and the 0 returned matches no basis entry, since columns count from 1.
int16_t QpPartner(const QpLayout& layout, int16_t column) {
  if (column < 1 || column > layout.columnCount) return 0;
  const int16_t index = layout.index[column];
  switch (layout.kind[column]) {
    case QpKindX: return QpColumnOf(layout, QpKindY, index);
    case QpKindY: return QpColumnOf(layout, QpKindX, index);
    case QpKindU: return QpColumnOf(layout, QpKindV, index);
    case QpKindV: return QpColumnOf(layout, QpKindU, index);
    default: return 0;
  }
}

// Row j states Qx + A'u - y = c, and row n + i states Ax + v = b. The artificial columns stay 0
// here; QpFirstTableau sets them.
void QpSystemRows(const QpModel& model, const QpLayout& layout, double rows[][QpMaxColumns + 1], double* rhs) {
  const int16_t n = model.n, m = model.m;
  for (int r = 0; r <= QpMaxRows; ++r) {
    rhs[r] = 0.0;
    for (int c = 0; c <= QpMaxColumns; ++c) rows[r][c] = 0.0;
  }
  for (int16_t j = 1; j <= n; ++j) {
    for (int16_t k = 1; k <= n; ++k) rows[j][QpColumnOf(layout, QpKindX, k)] = model.q[j][k];
    for (int16_t i = 1; i <= m; ++i) rows[j][QpColumnOf(layout, QpKindU, i)] = model.a[i][j];
    rows[j][QpColumnOf(layout, QpKindY, j)] = -1.0;
    rhs[j] = model.c[j];
  }
  for (int16_t i = 1; i <= m; ++i) {
    for (int16_t k = 1; k <= n; ++k) rows[n + i][QpColumnOf(layout, QpKindX, k)] = model.a[i][k];
    rows[n + i][QpColumnOf(layout, QpKindV, i)] = 1.0;
    rhs[n + i] = model.b[i];
  }
}

QpTableau QpFirstTableau(const QpModel& model, const QpLayout& layout) {
  QpTableau t;
  double rhs[QpMaxRows + 1];
  QpSystemRows(model, layout, t.entry, rhs);
  for (int16_t j = 1; j <= model.n; ++j) {
    const int16_t z = QpColumnOf(layout, QpKindZ, j);
    // With c_j > 0 the -1 of y_j cannot give a starting value >= 0, so z_j starts basic at c_j.
    if (z > 0) {
      t.entry[j][z] = 1.0;
      t.basis[j] = z;
      t.value[j] = rhs[j];
    } else {
      // c_j <= 0: the row times -1 has y_j with coefficient 1 and a
      // right-hand side >= 0, so y_j starts basic and no artificial is needed.
      for (int16_t c = 1; c <= layout.columnCount; ++c) t.entry[j][c] = -t.entry[j][c] + 0.0;
      t.basis[j] = QpColumnOf(layout, QpKindY, j);
      // A c_j of -3 gives y_j the value 3. Adding 0.0 turns the -0.0 that a c_j of 0 would give
      // into a plain 0.
      t.value[j] = -rhs[j] + 0.0;
    }
  }
  for (int16_t i = 1; i <= model.m; ++i) {
    t.basis[model.n + i] = QpColumnOf(layout, QpKindV, i);
    t.value[model.n + i] = rhs[model.n + i];
  }
  return t;
}

// Leaves t as it was and returns the next tableau. The pivot entry must not be 0; rows taken from
// QpRatioRows have one above the tolerance.
QpTableau QpPivot(const QpTableau& t, const QpLayout& layout, int16_t column, int16_t row) {
  QpTableau next = t;
  // These two describe the pivot chosen on a tableau, and none has been chosen on the new one.
  next.entering = 0;
  next.leavingRow = 0;
  const double pivot = t.entry[row][column];
  // The pivot row is divided first because the other rows subtract multiples of the new row. With
  // pivot 2 and value 6 it becomes 3; a row with 4 in the column and value 20 then becomes 20 - 4
  // * 3 = 8.
  for (int16_t c = 1; c <= layout.columnCount; ++c) next.entry[row][c] = t.entry[row][c] / pivot;
  next.value[row] = t.value[row] / pivot;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (r == row) continue;
    const double factor = t.entry[r][column];
    if (factor == 0.0) continue;
    for (int16_t c = 1; c <= layout.columnCount; ++c) next.entry[r][c] = t.entry[r][c] - factor * next.entry[row][c];
    next.value[r] = t.value[r] - factor * next.value[row];
    next.entry[r][column] = 0.0;  // exactly, not a rounding residue
  }
  next.basis[row] = column;
  // Entries that are rounding residues of a cancellation are shown as 0.
  const double tol = QpTolerance(next, layout);
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    for (int16_t c = 1; c <= layout.columnCount; ++c)
      if (std::fabs(next.entry[r][c]) < tol) next.entry[r][c] = 0.0;
    if (std::fabs(next.value[r]) < tol) next.value[r] = 0.0;
  }
  return next;
}

// ---- Phase 1 ----

double QpCost(const QpLayout& layout, int16_t column) {
  // Phase 1 minimizes W, the sum of the artificials, so only they cost anything.
  return column >= 1 && column <= layout.columnCount && layout.kind[column] == QpKindZ ? 1.0 : 0.0;
}

// The change in W per unit of the entering variable. If rows with a basic artificial hold 2 and 1
// in the x1 column, the result is 0 - 2 - 1 = -3: W falls by 3 per unit.
double QpReducedCost(const QpTableau& t, const QpLayout& layout, int16_t column) {
  double d = QpCost(layout, column);
  for (int16_t r = 1; r <= layout.rowCount; ++r) d -= QpCost(layout, t.basis[r]) * t.entry[r][column];
  return d + 0.0;
}

// W reaches 0 when no artificial has a positive value left; the basic values then satisfy the
// original system.
double QpPhaseValue(const QpTableau& t, const QpLayout& layout) {
  double w = 0.0;
  for (int16_t r = 1; r <= layout.rowCount; ++r) w += QpCost(layout, t.basis[r]) * t.value[r];
  return w + 0.0;
}

int16_t QpBasicRow(const QpTableau& t, const QpLayout& layout, int16_t column) {
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (t.basis[r] == column) return r;
  return 0;
}

double QpTolerance(const QpTableau& t, const QpLayout& layout) {
  // At least 1, so the tolerance is never below 1e-9; a largest entry of 500 makes it 5e-7.
  // Infinite and NaN entries are left out, as an infinite scale would make every finite number
  // count as 0.
  double scale = 1.0;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (std::isfinite(t.value[r])) scale = std::fmax(scale, std::fabs(t.value[r]));
    for (int16_t c = 1; c <= layout.columnCount; ++c)
      if (std::isfinite(t.entry[r][c])) scale = std::fmax(scale, std::fabs(t.entry[r][c]));
  }
  return 1e-9 * scale;
}

// Returns every row tied for the smallest ratio, in row order, or none when nothing limits the
// entering column. Values 6, 4, 9 over entries 3, 2, 0 give the ratios 2 and 2 and so rows 1 and
// 2.
std::vector<int16_t> QpRatioRows(const QpTableau& t, const QpLayout& layout, int16_t column) {
  std::vector<int16_t> rows;
  const double tol = QpTolerance(t, layout);
  double best = 0.0;
  bool found = false;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (!(t.entry[r][column] > tol)) continue;
    const double ratio = t.value[r] / t.entry[r][column];
    if (!found || ratio < best) best = ratio;
    found = true;
  }
  if (!found) return rows;
  // A second pass is needed because the smallest ratio is known only after all rows have been
  // seen.
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    if (!(t.entry[r][column] > tol)) continue;
    const double ratio = t.value[r] / t.entry[r][column];
    if (ratio <= best + tol * (1.0 + std::fabs(best))) rows.push_back(r);
  }
  return rows;
}

// Says whether a column may enter, without looking at its reduced cost. An artificial that has
// left the basis may not come back.
QpEntry QpEntryCheck(const QpTableau& t, const QpLayout& layout, int16_t column) {
  if (QpBasicRow(t, layout, column) > 0) return QpEntry::Basic;
  if (layout.kind[column] == QpKindZ) return QpEntry::Artificial;
  const std::vector<int16_t> rows = QpRatioRows(t, layout, column);
  const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
  if (partnerRow > 0) {
    // The partner may leave on this pivot: then complementarity still holds.
    bool leaves = false;
    for (int16_t r : rows) leaves = leaves || r == partnerRow;
    // This is tested before the empty ratio list, so a column with a basic partner and no limit
    // reports the partner.
    if (!leaves) return QpEntry::PartnerStaysBasic;
  }
  if (rows.empty()) return QpEntry::NoLimit;
  return QpEntry::Allowed;
}

bool QpBestEntering(const QpTableau& t, const QpLayout& layout, double& best, int16_t& column) {
  column = 0;
  best = 0.0;
  for (int16_t c = 1; c <= layout.columnCount; ++c) {
    if (QpEntryCheck(t, layout, c) != QpEntry::Allowed) continue;
    const double d = QpReducedCost(t, layout, c);
    // The strict < keeps the leftmost column on a tie.
    if (column == 0 || d < best) {
      best = d;
      column = c;
    }
  }
  // best and column are set even when the result is false, as long as some column was allowed;
  // column 0 means that none was.
  return column > 0 && best < -QpTolerance(t, layout);
}

QpOutcome QpPhaseOutcome(const QpTableau& t, const QpLayout& layout, const QpModel& model) {
  const double tol = QpTolerance(t, layout);
  // The negated >= also catches a NaN value.
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (!(t.value[r] >= -tol)) return QpOutcome::NegativeValue;
  if (QpPhaseValue(t, layout) <= tol) return QpOutcome::Optimal;
  double best;
  int16_t column;
  // The cheap tests come first; only a tableau with no improving column left pays for the
  // enumeration in QpConditionsSolvable.
  if (QpBestEntering(t, layout, best, column)) return QpOutcome::Continue;
  // The rule has stopped with W > 0. That proves nothing by itself when Q is
  // singular, so "no solution" is said only when there is none.
  return QpConditionsSolvable(model) ? QpOutcome::Stalled : QpOutcome::NoSolution;
}

// Solves a z = r (size at most QpMaxRows) by elimination with partial
// pivoting; false when the matrix is singular.
static bool SolveSmallSystem(double a[QpMaxRows][QpMaxRows], double* r, int size, double* z) {
  // Both a and r are overwritten. Each column is cleared above and below its pivot, so the matrix
  // ends up diagonal and no back substitution is needed. Indices count from 0 here, unlike in the
  // tableaus.
  for (int c = 0; c < size; ++c) {
    int p = c;
    for (int i = c + 1; i < size; ++i)
      if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
    // Written so that a NaN pivot also counts as singular.
    if (!(std::fabs(a[p][c]) > 1e-12)) return false;
    for (int k = 0; k < size; ++k) std::swap(a[p][k], a[c][k]);
    std::swap(r[p], r[c]);
    for (int i = 0; i < size; ++i) {
      if (i == c) continue;
      const double f = a[i][c] / a[c][c];
      for (int k = c; k < size; ++k) a[i][k] -= f * a[c][k];
      r[i] -= f * r[c];
    }
  }
  for (int i = 0; i < size; ++i) z[i] = r[i] / a[i][i];
  return true;
}

bool QpConditionsSolvable(const QpModel& model) {
  // Tries each way of setting one variable of every complementary pair to 0, solves for the rest
  // and checks the signs. With n = 2 and m = 1 that is 4 * 2 = 8 systems. The unknowns are x in
  // places 0..n-1 and u after them.
  const int n = model.n, m = model.m, size = n + m;
  if (n < 1 || m < 0 || size > QpMaxRows) return false;
  double scale = 1.0;
  for (int j = 1; j <= n; ++j) {
    scale = std::fmax(scale, std::fabs(model.c[j]));
    for (int k = 1; k <= n; ++k) scale = std::fmax(scale, std::fabs(model.q[j][k]));
  }
  for (int i = 1; i <= m; ++i) {
    scale = std::fmax(scale, std::fabs(model.b[i]));
    for (int j = 1; j <= n; ++j) scale = std::fmax(scale, std::fabs(model.a[i][j]));
  }
  const double eps = 1e-9 * scale;
  // x_j = 0 or y_j = 0 for each j; u_i = 0 or v_i = 0 for each i.
  for (int zero = 0; zero < (1 << n); ++zero)
    for (int active = 0; active < (1 << m); ++active) {
      double a[QpMaxRows][QpMaxRows] = {};
      double r[QpMaxRows] = {}, z[QpMaxRows] = {};
      for (int j = 1; j <= n; ++j) {
        // A set bit fixes x_j = 0 and leaves y_j free. A clear bit fixes y_j = 0, so row j must
        // hold with x and u alone.
        if (zero & (1 << (j - 1))) {
          a[j - 1][j - 1] = 1.0;
          continue;
        }
        for (int k = 1; k <= n; ++k) a[j - 1][k - 1] = model.q[j][k];
        for (int i = 1; i <= m; ++i) a[j - 1][n + i - 1] = model.a[i][j];
        r[j - 1] = model.c[j];
      }
      for (int i = 1; i <= m; ++i) {
        // Here a clear bit fixes u_i = 0; a set bit fixes v_i = 0, so constraint i holds as an
        // equation.
        if (!(active & (1 << (i - 1)))) {
          a[n + i - 1][n + i - 1] = 1.0;
          continue;
        }
        for (int k = 1; k <= n; ++k) a[n + i - 1][k - 1] = model.a[i][k];
        r[n + i - 1] = model.b[i];
      }
      // A singular choice gives no single point to test, so the next one is tried.
      if (!SolveSmallSystem(a, r, size, z)) continue;
      bool ok = true;
      for (int j = 1; j <= n && ok; ++j) {
        // y_j is worked out from its row as Qx + A'u - c. Where it was fixed at 0 this gives 0 up
        // to rounding, which eps absorbs.
        double y = -model.c[j];
        for (int k = 1; k <= n; ++k) y += model.q[j][k] * z[k - 1];
        for (int i = 1; i <= m; ++i) y += model.a[i][j] * z[n + i - 1];
        ok = z[j - 1] >= -eps && y >= -eps;
      }
      for (int i = 1; i <= m && ok; ++i) {
        // v_i is what constraint i leaves over, b - Ax; a negative one means that the constraint
        // is broken.
        double v = model.b[i];
        for (int k = 1; k <= n; ++k) v -= model.a[i][k] * z[k - 1];
        ok = z[n + i - 1] >= -eps && v >= -eps;
      }
      if (ok) return true;
    }
  return false;
}

// Returns 0 when no pivot is possible. The partner's row is preferred on a tie, because the
// partner has to leave as the column enters.
int16_t QpTextbookLeavingRow(const QpTableau& t, const QpLayout& layout, int16_t column) {
  const std::vector<int16_t> rows = QpRatioRows(t, layout, column);
  const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
  for (int16_t r : rows)
    if (r == partnerRow) return r;
  // A basic partner that is not among the tied rows would stay basic, so this too gives 0.
  // Otherwise the topmost tied row leaves.
  return rows.empty() || partnerRow > 0 ? 0 : rows.front();
}

// The pivots the rules allow on a tableau: an entering column that may enter
// and a row of its ratio test (the partner's row when the partner is basic).
static std::vector<std::pair<int16_t, int16_t>> AllowedPivots(const QpTableau& t, const QpLayout& layout) {
  std::vector<std::pair<int16_t, int16_t>> pivots;
  for (int16_t e = 1; e <= layout.columnCount; ++e) {
    // The reduced cost is not asked, so pivots that do not lower W are listed too; those are what
    // can lead out of a stall.
    if (QpEntryCheck(t, layout, e) != QpEntry::Allowed) continue;
    const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, e));
    for (int16_t r : QpRatioRows(t, layout, e))
      if (partnerRow == 0 || r == partnerRow) pivots.push_back({e, r});
  }
  return pivots;
}

// Finds the first pivot of a shortest path to a tableau with W = 0. On false, column and row are
// left as they were.
bool QpStallPivot(const QpTableau& t, const QpLayout& layout, int16_t& column, int16_t& row) {
  // Breadth first over the bases, each known by its set of columns.
  struct Node {
    QpTableau tableau;
    std::pair<int16_t, int16_t> first;  // the pivot from t that leads here
  };
  auto key = [&layout](const QpTableau& x) {
    uint32_t k = 0;
    // One bit for each basic column: the basis {2, 5, 6} gives 4 + 32 + 64 = 100. The row order
    // does not matter, and column numbers must stay below 32.
    for (int16_t r = 1; r <= layout.rowCount; ++r) k |= 1u << x.basis[r];
    return k;
  };
  std::vector<Node> nodes = {{t, {0, 0}}};
  std::vector<uint32_t> seen = {key(t)};
  for (size_t at = 0; at < nodes.size() && nodes.size() < QpStallSearchLimit; ++at) {
    const std::vector<std::pair<int16_t, int16_t>> pivots = AllowedPivots(nodes[at].tableau, layout);
    for (const auto& p : pivots) {
      // nodes[at] is looked up afresh each time, because push_back below may move the nodes and
      // leave a kept reference dangling.
      QpTableau next = QpPivot(nodes[at].tableau, layout, p.first, p.second);
      const uint32_t k = key(next);
      bool known = false;
      for (uint32_t s : seen) known = known || s == k;
      if (known) continue;
      // Deeper nodes inherit the pivot made on t, as that is the one the caller can carry out now.
      const std::pair<int16_t, int16_t> first = at == 0 ? p : nodes[at].first;
      if (QpPhaseValue(next, layout) <= QpTolerance(next, layout)) {
        column = first.first;
        row = first.second;
        return true;
      }
      seen.push_back(k);
      nodes.push_back({next, first});
    }
  }
  return false;
}

// Nonbasic variables are 0, so both arrays are cleared, slot 0 included, before the basic values
// go in. x needs n + 1 places and u needs m + 1.
void QpSolution(const QpTableau& t, const QpLayout& layout, const QpModel& model, double* x, double* u) {
  for (int16_t j = 0; j <= model.n; ++j) x[j] = 0.0;
  for (int16_t i = 0; i <= model.m; ++i) u[i] = 0.0;
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    const int16_t c = t.basis[r];
    if (c < 1 || c > layout.columnCount) continue;
    if (layout.kind[c] == QpKindX) x[layout.index[c]] = t.value[r];
    if (layout.kind[c] == QpKindU) u[layout.index[c]] = t.value[r];
  }
}

// ---- Model file ----

static void WriteTableauRecord(ByteWriter& out, const QpTableau& t) {
  // Every row and column slot is written, used or not, so the record has one size for all models.
  // ReadTableauRecord must keep the same order.
  for (int r = 1; r <= QpMaxRows; ++r) {
    out.Int16(t.basis[r]);
    out.Real(t.value[r]);
    for (int c = 1; c <= QpMaxColumns; ++c) out.Real(t.entry[r][c]);
  }
  out.Int16(t.entering);
  out.Int16(t.leavingRow);
}

static void ReadTableauRecord(ByteReader& in, QpTableau& t) {
  for (int r = 1; r <= QpMaxRows; ++r) {
    t.basis[r] = in.Int16();
    t.value[r] = in.Real();
    for (int c = 1; c <= QpMaxColumns; ++c) t.entry[r][c] = in.Real();
  }
  t.entering = in.Int16();
  t.leavingRow = in.Int16();
}

// c, Q and constant are not written; the reader derives them again from the objective. The order
// of fields must match ReadQpBlock.
void WriteQpBlock(ByteWriter& out) {
  out.Flag(qpModelReady);
  out.Int16(qpModel.n);
  out.Int16(qpModel.m);
  out.Byte(qpModel.minimize);
  WritePolynomialRecord(out, qpModel.objective);
  for (int i = 1; i <= QpMaxConstraints; ++i) {
    for (int j = 1; j <= QpMaxVariables; ++j) out.Real(qpModel.a[i][j]);
    out.Real(qpModel.b[i]);
  }
  out.Int16(qpFirstShownColumn);
  // The current index is the last tableau, or -1 for an empty list, and the reader insists on the
  // same.
  WriteListBlock(out, qpTableaus.size(), static_cast<long>(qpTableaus.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteTableauRecord(w, qpTableaus[i]); });
}

bool ReadQpBlock(ByteReader& in) {
  // The old work is dropped first and the block is read into locals, so a refused block leaves the
  // slots empty and not half filled.
  ResetQpWork();
  const bool ready = in.Flag();
  QpModel model;
  model.n = in.Int16();
  model.m = in.Int16();
  model.minimize = in.Byte() ? 1 : 0;
  ReadPolynomialRecord(in, model.objective);
  for (int i = 1; i <= QpMaxConstraints; ++i) {
    for (int j = 1; j <= QpMaxVariables; ++j) model.a[i][j] = in.Real();
    model.b[i] = in.Real();
  }
  const int16_t firstShown = in.Int16();
  std::vector<QpTableau> tableaus;
  long current = -1;
  const bool listRead = ReadListBlock(
      in, current,
      [&](ByteReader& r) {
        tableaus.emplace_back();
        ReadTableauRecord(r, tableaus.back());
      },
      QpMaxStoredTableaus);
  if (!listRead || in.failed()) return false;
  if (!tableaus.empty() && current != static_cast<long>(tableaus.size()) - 1) return false;
  // Without a ready model there can be no tableaus; the model fields just read are then ignored.
  if (!ready) return tableaus.empty();
  std::string change;
  // This also rebuilds c and Q, without which the layout below would have no artificial columns.
  if (!QpModelProblem(model, change).empty()) return false;
  const QpLayout layout = QpLayoutOf(model);
  for (size_t k = 0; k < tableaus.size(); ++k) {
    const QpTableau& t = tableaus[k];
    // Basis entries later serve as indices into layout.kind and as shift counts in QpStallPivot,
    // so one out of range refuses the file.
    for (int16_t r = 1; r <= layout.rowCount; ++r)
      if (t.basis[r] < 1 || t.basis[r] > layout.columnCount) return false;
    // No pivot has been chosen on the last tableau, so its two fields must be 0; each earlier one
    // must name a valid column and row.
    const bool last = k + 1 == tableaus.size();
    if (last ? (t.entering != 0 || t.leavingRow != 0)
             : (t.entering < 1 || t.entering > layout.columnCount || t.leavingRow < 1 ||
                t.leavingRow > layout.rowCount))
      return false;
  }
  qpModelReady = true;
  qpModel = model;
  qpTableaus = std::move(tableaus);
  qpFirstShownColumn = firstShown < 1 ? 1 : firstShown;
  return true;
}

// ---- The block after the area-6 tail ----

bool NlpExtensionPresent() { return qpModelReady; }

void WriteNlpExtension(ByteWriter& out) { WriteQpBlock(out); }

// The procedure's position must find the tableau and the column it works on.
static bool QpPositionConsistent() {
  // Any other position, or no ready model, has nothing to check here.
  if (appState.area != AreaNonlinear || appState.procedure != 8 || !qpModelReady) return true;
  const int16_t step = appState.procStep;
  if (step < 1 || step > 4) return false;
  if (step >= 2 && qpTableaus.empty()) return false;
  if (step == 3) {
    const QpLayout layout = QpLayoutOf(qpModel);
    // In step 3 procSubStep is a column number, so it must lie within this model's layout.
    if (appState.procSubStep < 1 || appState.procSubStep > layout.columnCount) return false;
  }
  return true;
}

// The order matters: the position is checked against the model and tableaus that ReadQpBlock has
// just stored, and appState must already hold the position to be checked.
bool ReadNlpExtension(ByteReader& in) { return ReadQpBlock(in) && QpPositionConsistent(); }
