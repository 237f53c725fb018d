// The revised big-M simplex method on the chain of tableau records. The first
// record is the canonical starting tableau and is never changed once the
// second exists; every pivot recomputes the current record from it and the
// basis inverse. The objective row is kept as an M part and an ordinary part,
// compared on the M part first.
#include "ip/simplex.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>

#include "files/bytes.h"
#include "files/list_block.h"
#include "ip/ip_work.h"

const char* const TableauCapacityMessage =
    "This model is too large for the simplex tableau (18 columns, 12 rows).";

uint8_t tableauChainExists = 0;

// Emptied by ClearTableaus; filled by StartSimplex and by ReadTableauChain.
static std::list<SimplexTableau> tableauChain;
static SimplexTableau* currentRecord = nullptr;

// Largest number of records a model file may bring back: the solver itself
// never keeps more than two.
static constexpr size_t MaxStoredTableaus = 64;

// ---- The chain ----

SimplexTableau* firstTableau() { return tableauChain.empty() ? nullptr : &tableauChain.front(); }
SimplexTableau* currentTableau() { return tableauChain.empty() ? nullptr : currentRecord; }
size_t TableauCount() { return tableauChain.size(); }

SimplexTableau* TableauAt(size_t index) {
  if (index >= tableauChain.size()) return nullptr;
  return &*std::next(tableauChain.begin(), static_cast<long>(index));
}

void ClearTableaus() {
  // The list frees its records whatever the flag says, so a file whose flag
  // disagrees with its block cannot leave records behind.
  tableauChain.clear();
  currentRecord = nullptr;
  tableauChainExists = 0;
}

void StartTableau(const LinearModel& model) {
  // The new record is the first of the chain as well as its current one: the
  // iterations take the head to be this model's starting tableau.
  tableauChain.clear();
  tableauChain.emplace_back();
  SimplexTableau& t = tableauChain.back();
  const int16_t n = model.variableCount;
  for (int j = 1; j <= MaxModelColumns; ++j) {
    const bool structural = j <= n;
    t.costRow[j] = structural ? -model.objective[j] : model.objective[j];
    t.costRowM[j] = structural ? -model.objectiveM[j] : model.objectiveM[j];
    t.rhs[j] = model.rhs[j];
    t.hasLowerBound[j] = model.hasLowerBound[j];
    t.lowerBound[j] = model.lowerBound[j];
  }
  for (int i = 1; i <= MaxModelRows; ++i) {
    for (int j = 1; j <= MaxModelColumns; ++j) {
      t.body[i][j] = model.coef[i][j];
      t.basisInverse[i][j] = i == j ? 1.0 : 0.0;
    }
    t.relation[i] = model.relation[i];
  }
  t.minimize = model.minimize;
  t.rowCount = model.constraintCount;
  t.columnCount = n;
  currentRecord = &t;
  tableauChainExists = 1;
}

void AppendTableau() {
  if (currentTableau() == nullptr) return;
  // The copy always goes at the end; records after the current one (only a
  // file can leave some there) are dropped first.
  auto it = tableauChain.begin();
  while (&*it != currentRecord) ++it;
  tableauChain.erase(std::next(it), tableauChain.end());
  tableauChain.push_back(*currentRecord);
  SimplexTableau& t = tableauChain.back();
  for (int i = 1; i <= MaxModelRows; ++i) t.reserved1[i] = 0;
  t.reserved104 = 0;
  t.leavingRow = 0;
  t.enteringColumn = 0;
  t.reserved4763 = 0;
  currentRecord = &t;
}

// ---- Capacity ----

int16_t StandardFormColumnCount(const LinearModel& model) {
  const int n = model.variableCount;
  const int m = model.constraintCount;
  if (n < 1 || n > MaxModelColumns || m < 0 || m > MaxModelRows) return INT16_MAX;
  int columns = n;
  double rhs[MaxModelRows + 1] = {};
  for (int i = 1; i <= m; ++i) rhs[i] = model.rhs[i];
  // The same substitutions, in the same order, as BuildStandardForm, so that
  // a right-hand side near zero flips its row here exactly when it does there.
  for (int j = 1; j <= n; ++j) {
    if (!model.hasLowerBound[j]) {
      ++columns;
    } else if (std::fabs(model.lowerBound[j]) > 0.001) {
      for (int i = 1; i <= m; ++i) rhs[i] -= model.lowerBound[j] * model.coef[i][j];
    }
  }
  for (int i = 1; i <= m; ++i) {
    uint8_t relation = model.relation[i];
    if (rhs[i] < -0.00001) {
      if (relation == RelationLessEqual)
        relation = RelationGreaterEqual;
      else if (relation == RelationGreaterEqual)
        relation = RelationLessEqual;
    }
    columns += relation == RelationGreaterEqual ? 2 : 1;
  }
  return static_cast<int16_t>(columns);
}

bool LinearModelFitsTableau(const LinearModel& model) {
  return StandardFormColumnCount(model) <= MaxModelColumns;
}

// ---- Standard form ----

static void ClearColumn(SimplexTableau& t, int c) {
  for (int i = 1; i <= MaxModelRows; ++i) t.body[i][c] = 0;
  t.costRow[c] = 0;
  t.costRowM[c] = 0;
}

// The tableau as StartTableau left it would grow past the record.
static bool StandardFormFits(const SimplexTableau& t) {
  LinearModel shape;
  shape.variableCount = t.columnCount;
  shape.constraintCount = t.rowCount;
  if (t.columnCount < 1 || t.columnCount > MaxModelColumns || t.rowCount < 0 || t.rowCount > MaxModelRows)
    return false;
  for (int j = 1; j <= MaxModelColumns; ++j) {
    shape.hasLowerBound[j] = t.hasLowerBound[j];
    shape.lowerBound[j] = t.lowerBound[j];
  }
  for (int i = 1; i <= MaxModelRows; ++i) {
    for (int j = 1; j <= MaxModelColumns; ++j) shape.coef[i][j] = t.body[i][j];
    shape.rhs[i] = t.rhs[i];
    shape.relation[i] = t.relation[i];
  }
  return LinearModelFitsTableau(shape);
}

void BuildStandardForm() {
  SimplexTableau* tp = currentTableau();
  if (tp == nullptr || !StandardFormFits(*tp)) return;
  SimplexTableau& t = *tp;
  const int m = t.rowCount;

  // 1. Free variables become two columns; shifted lower bounds are taken out.
  int j = 1;
  while (j <= t.columnCount) {
    if (!t.hasLowerBound[j]) {
      t.columnCount += 1;
      for (int c = t.columnCount; c >= j + 2; --c) {
        t.costRow[c] = t.costRow[c - 1];
        t.costRowM[c] = t.costRowM[c - 1];
        for (int i = 1; i <= MaxModelRows; ++i) t.body[i][c] = t.body[i][c - 1];
        t.hasLowerBound[c] = t.hasLowerBound[c - 1];
        t.lowerBound[c] = t.lowerBound[c - 1];
      }
      t.hasLowerBound[j] = 1;
      t.hasLowerBound[j + 1] = 1;
      t.lowerBound[j] = 0;
      t.lowerBound[j + 1] = 0;
      t.costRow[j + 1] = -t.costRow[j];
      t.costRowM[j + 1] = -t.costRowM[j];
      for (int i = 1; i <= MaxModelRows; ++i) t.body[i][j + 1] = -t.body[i][j];
      j += 2;
    } else if (std::fabs(t.lowerBound[j]) > 0.001) {
      const double bound = t.lowerBound[j];
      t.objectiveValue -= bound * t.costRow[j];
      t.objectiveValueM -= bound * t.costRowM[j];
      for (int i = 1; i <= m; ++i) t.rhs[i] -= bound * t.body[i][j];
      t.lowerBound[j] = 0;
      j += 1;
    } else {
      j += 1;
    }
  }

  // 2. Every right-hand side becomes nonnegative.
  for (int i = 1; i <= m; ++i) {
    if (t.rhs[i] < -0.00001) {
      for (int c = 1; c <= t.columnCount; ++c) t.body[i][c] = -t.body[i][c];
      t.rhs[i] = -t.rhs[i];
      if (t.relation[i] == RelationLessEqual)
        t.relation[i] = RelationGreaterEqual;
      else if (t.relation[i] == RelationGreaterEqual)
        t.relation[i] = RelationLessEqual;
    }
  }

  // 3. A minimisation is solved as the maximisation of the negated objective.
  if (t.minimize == 1) {
    t.minimize = 0;
    for (int c = 1; c <= t.columnCount; ++c) {
      t.costRow[c] = -t.costRow[c];
      t.costRowM[c] = -t.costRowM[c];
    }
    t.objectiveValue = -t.objectiveValue;
    t.objectiveValueM = -t.objectiveValueM;
  }

  // 4. Slack, surplus and artificial columns. The basic columns stay the
  // last m, in row order, so a surplus column goes in front of those of the
  // rows above.
  int n = t.columnCount;
  for (int i = 1; i <= m; ++i) {
    if (t.relation[i] == RelationGreaterEqual) {
      t.relation[i] = RelationEqual;
      if (i > 1) {
        for (int c = n; c >= n - i + 2; --c) {
          for (int r = 1; r <= MaxModelRows; ++r) t.body[r][c + 1] = t.body[r][c];
          t.costRow[c + 1] = t.costRow[c];
          t.costRowM[c + 1] = t.costRowM[c];
        }
      }
      n += 2;
      ClearColumn(t, n);
      t.body[i][n] = 1;
      t.costRowM[n] = 1;
      ClearColumn(t, n - i);
      t.body[i][n - i] = -1;
    } else {
      const bool equality = t.relation[i] == RelationEqual;
      n += 1;
      ClearColumn(t, n);
      t.body[i][n] = 1;
      if (equality) t.costRowM[n] = 1;
      t.relation[i] = RelationEqual;
    }
  }
  t.columnCount = static_cast<int16_t>(n);

  // 5. The starting basis: the last m columns.
  for (int i = 1; i <= m; ++i) t.basis[i] = n - m + i;
}

// The column number a basis entry holds (the nearest integer, halves to
// even), or 0 when it holds none.
static int BasisColumn(const SimplexTableau& t, int row) {
  const double b = t.basis[row];
  if (!(b >= 0.5 && b <= MaxModelColumns + 0.5)) return 0;
  return static_cast<int>(std::nearbyint(b));
}

void OrderBasis() {
  SimplexTableau* tp = currentTableau();
  if (tp == nullptr) return;
  SimplexTableau& t = *tp;
  const int m = t.rowCount;
  const int n = t.columnCount;
  if (m < 0 || m > MaxModelRows || n < m || n > MaxModelColumns) return;
  for (int i = m; i >= 1; --i) {
    const int want = n - m + i;
    const int have = BasisColumn(t, i);
    if (have != 0 && have != want) {
      std::swap(t.costRowM[have], t.costRowM[want]);
      std::swap(t.costRow[have], t.costRow[want]);
      for (int r = 1; r <= m; ++r) std::swap(t.body[r][have], t.body[r][want]);
    }
  }
  for (int i = 1; i <= m; ++i) t.basis[i] = n - m + i;
}

void CanonicalizeBasis() {
  constexpr double Tolerance = 0.00001;
  SimplexTableau* tp = currentTableau();
  if (tp == nullptr) return;
  SimplexTableau& t = *tp;
  const int m = t.rowCount;
  const int n = t.columnCount;
  if (m < 0 || m > MaxModelRows || n < 0 || n > MaxModelColumns) return;
  for (int i = 1; i <= m; ++i) {
    const int a = BasisColumn(t, i);
    if (a == 0) continue;
    const double d = t.body[i][a];
    if (std::fabs(d - 1) > Tolerance && std::fabs(d) > Tolerance) {
      for (int c = 1; c <= n; ++c) t.body[i][c] /= d;
      t.rhs[i] /= d;
    }
    if (std::fabs(t.costRow[a]) > Tolerance) {
      const double f = t.costRow[a];
      for (int c = 1; c <= n; ++c) t.costRow[c] -= f * t.body[i][c];
      t.objectiveValue -= f * t.rhs[i];
    }
    if (std::fabs(t.costRowM[a]) > Tolerance) {
      const double f = t.costRowM[a];
      for (int c = 1; c <= n; ++c) t.costRowM[c] -= f * t.body[i][c];
      t.objectiveValueM -= f * t.rhs[i];
    }
    for (int r = 1; r <= m; ++r) {
      if (r == i || std::fabs(t.body[r][a]) <= Tolerance) continue;
      const double f = t.body[r][a];
      for (int c = 1; c <= n; ++c) t.body[r][c] -= f * t.body[i][c];
      t.rhs[r] -= f * t.rhs[i];
    }
  }
}

bool StartSimplex() {
  ClearTableaus();
  if (!LinearModelFitsTableau(workingModel)) return false;
  StartTableau(workingModel);
  BuildStandardForm();
  OrderBasis();
  CanonicalizeBasis();
  AppendTableau();
  return true;
}

// ---- Iteration ----

// Pricing: the most negative M part wins; columns that tie with it on the M
// part are compared on the ordinary part. Ties keep the earlier column.
static int ChooseEnteringColumn(SimplexTableau& t) {
  double bestM = 1000000;
  double best = 1000000;
  int entering = 1;
  for (int j = 1; j <= t.columnCount; ++j) {
    if (std::fabs(t.costRowM[j] - bestM) < 0.001) {
      if (t.costRow[j] < best) {
        best = t.costRow[j];
        entering = j;
      }
    } else if (t.costRowM[j] < bestM) {
      bestM = t.costRowM[j];
      best = t.costRow[j];
      entering = j;
    }
  }
  t.finished = (bestM > 0.00001 || (best >= -0.00001 && std::fabs(bestM) < 0.00001)) ? 1 : 0;
  for (int i = 1; i <= t.rowCount; ++i)
    if (BasisColumn(t, i) == entering) t.finished = 1;
  return entering;
}

// The ratio test: the smallest ratio over rows with a pivot entry above
// 0.0001; the first of equal ratios is kept. 0 when no row qualifies. The
// first qualifying row is taken whatever its ratio: a ceiling on the ratio
// (x1 <= 20000000 has the ratio 2e7) would call a bounded model unbounded.
static int ChooseLeavingRow(const SimplexTableau& t, int entering) {
  int leaving = 0;
  double bestRatio = 0;
  for (int i = 1; i <= t.rowCount; ++i) {
    if (t.body[i][entering] > 0.0001) {
      const double ratio = t.rhs[i] / t.body[i][entering];
      if (leaving == 0 || ratio < bestRatio) {
        bestRatio = ratio;
        leaving = i;
      }
    }
  }
  return leaving;
}

// Recomputes the current record from the head and the updated basis inverse.
static void Pivot(SimplexTableau& t, const SimplexTableau& head, int leaving, int entering) {
  const int m = t.rowCount;
  const int n = t.columnCount;
  const int structural = n - m;
  t.basis[leaving] = entering;

  const double p = t.body[leaving][entering];
  double oldLeaving[MaxModelColumns + 1] = {};
  for (int k = 1; k <= m; ++k) oldLeaving[k] = t.basisInverse[leaving][k];
  for (int i = 1; i <= m; ++i) {
    if (i == leaving) {
      for (int k = 1; k <= m; ++k) t.basisInverse[i][k] = oldLeaving[k] / p;
    } else {
      const double f = t.body[i][entering] / p;
      for (int k = 1; k <= m; ++k) t.basisInverse[i][k] -= f * oldLeaving[k];
    }
  }

  for (int i = 1; i <= m; ++i) {
    const int c = BasisColumn(t, i);
    t.basicCosts[i] = -head.costRow[c];
    t.basicCostsM[i] = -head.costRowM[c];
  }

  double y[MaxModelColumns + 1] = {};
  double yM[MaxModelColumns + 1] = {};
  for (int k = 1; k <= m; ++k) {
    for (int i = 1; i <= m; ++i) {
      y[k] += t.basicCosts[i] * t.basisInverse[i][k];
      yM[k] += t.basicCostsM[i] * t.basisInverse[i][k];
    }
  }
  for (int j = 1; j <= structural; ++j) {
    double sum = 0;
    double sumM = 0;
    for (int k = 1; k <= m; ++k) {
      sum += y[k] * head.body[k][j];
      sumM += yM[k] * head.body[k][j];
    }
    t.costRow[j] = head.costRow[j] + sum;
    t.costRowM[j] = head.costRowM[j] + sumM;
  }
  for (int k = 1; k <= m; ++k) {
    t.costRow[structural + k] = y[k];
    t.costRowM[structural + k] = yM[k];
  }

  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= structural; ++j) {
      double sum = 0;
      for (int k = 1; k <= m; ++k) sum += t.basisInverse[i][k] * head.body[k][j];
      t.body[i][j] = sum;
    }
    for (int k = 1; k <= m; ++k) t.body[i][structural + k] = t.basisInverse[i][k];
  }

  for (int i = 1; i <= m; ++i) {
    double sum = 0;
    for (int k = 1; k <= m; ++k) sum += t.basisInverse[i][k] * head.rhs[k];
    t.rhs[i] = sum;
    t.basicValues[i] = sum;
  }

  double value = head.objectiveValue;
  double valueM = head.objectiveValueM;
  for (int i = 1; i <= m; ++i) {
    value += t.basicCosts[i] * t.basicValues[i];
    valueM += t.basicCostsM[i] * t.basicValues[i];
  }
  t.objectiveValue = value;
  t.objectiveValueM = valueM;
}

// The model's own objective has parts in M, so the M part of the value is
// not only the artificial variables' level.
static bool ObjectiveHasMTerms() {
  for (int j = 1; j <= workingModel.variableCount && j <= MaxModelColumns; ++j)
    if (workingModel.objectiveM[j] != 0) return true;
  return false;
}

// The basic solution of t passes the feasibility test that the callers apply
// to it (SatisfiesConstraints on workingModel).
static bool BasicSolutionFeasible(const SimplexTableau& t) {
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  return SatisfiesConstraints(workingModel, x);
}

void SimplexIteration() {
  SimplexTableau* tp = currentTableau();
  SimplexTableau* head = firstTableau();
  if (tp == nullptr || head == nullptr) return;
  SimplexTableau& t = *tp;
  // A record that no standard form could have produced (only a file can
  // bring one) is not iterated on.
  if (t.rowCount < 0 || t.rowCount > MaxModelRows || t.columnCount < t.rowCount ||
      t.columnCount > MaxModelColumns || t.columnCount < 1) {
    t.finished = 1;
    return;
  }

  const int entering = ChooseEnteringColumn(t);
  bool infeasibleRay = false;
  if (!t.finished) {
    const int leaving = ChooseLeavingRow(t, entering);
    t.leavingRow = static_cast<int16_t>(leaving);
    t.enteringColumn = static_cast<int16_t>(entering);
    if (leaving == 0) {
      t.finished = 1;
      // The pricing only reaches a column of zero M cost once the M part can
      // no longer improve; if artificial variables are then still positive,
      // the model has no feasible point and the ray belongs to the big-M
      // problem alone. Such a model is reported infeasible, not unbounded:
      // the flag stays clear and the basic solution fails the callers' test.
      // Where that test still accepts the basic solution (artificials below
      // its 0.01 tolerance) the model counts as feasible and the ray as real.
      infeasibleRay = t.objectiveValueM < -0.00001 && !ObjectiveHasMTerms() && !BasicSolutionFeasible(t);
      if (!infeasibleRay) t.unbounded = 1;
    } else {
      Pivot(t, *head, leaving, entering);
    }
  }

  // This test is stricter than the pricing's: a tableau the pricing called
  // optimal may be priced again (without a pivot) until the iteration limit.
  if (!t.unbounded && !infeasibleRay) {
    t.finished = 1;
    for (int j = 1; j <= t.columnCount; ++j) {
      if (t.costRowM[j] < -0.000001 || (std::fabs(t.costRowM[j]) < 0.0001 && t.costRow[j] < -0.0000001)) {
        t.finished = 0;
        break;
      }
    }
  }
}

bool SolveLinearModel(const LinearModel& model) {
  const LinearModel saved = workingModel;
  workingModel = model;
  const bool started = StartSimplex();
  if (started) {
    for (int k = 0; k < MaxSimplexIterations && !currentTableau()->finished; ++k) SimplexIteration();
  }
  workingModel = saved;
  return started;
}

// ---- Results ----

// The bound a structural variable was shifted by in BuildStandardForm.
static double ShiftOf(int k) {
  if (!workingModel.hasLowerBound[k] || !(std::fabs(workingModel.lowerBound[k]) > 0.001)) return 0;
  return workingModel.lowerBound[k];
}

void ExtractSolution(const SimplexTableau& tableau, double (&x)[MaxModelColumns + 1]) {
  const int columns = tableau.columnCount < 0 ? 0 : (tableau.columnCount > MaxModelColumns ? MaxModelColumns : tableau.columnCount);
  for (int k = 1; k <= columns; ++k) x[k] = 0;
  int n = workingModel.variableCount;
  if (n > MaxModelColumns) n = MaxModelColumns;
  // A shifted variable stands at its bound when it is not basic: the bound is
  // part of its value whether its column is in the basis or not.
  for (int k = 1; k <= n; ++k) x[k] = ShiftOf(k);
  const int m = tableau.rowCount > MaxModelRows ? MaxModelRows : tableau.rowCount;
  for (int q = 1; q <= m; ++q) {
    const int c = BasisColumn(tableau, q);
    int s = 0;
    for (int k = 1; k <= n; ++k) {
      const bool free = !workingModel.hasLowerBound[k];
      if (c == k + s) x[k] = tableau.rhs[q] + ShiftOf(k);
      if (free) {
        if (c == k + s + 1) x[k] = -tableau.rhs[q];
        s += 1;
      }
    }
  }
}

bool SatisfiesConstraints(const LinearModel& model, const double (&x)[MaxModelColumns + 1]) {
  const int m = model.constraintCount > MaxModelRows ? MaxModelRows : model.constraintCount;
  const int n = model.variableCount > MaxModelColumns ? MaxModelColumns : model.variableCount;
  for (int i = 1; i <= m; ++i) {
    double lhs = 0;
    for (int j = 1; j <= n; ++j) lhs += model.coef[i][j] * x[j];
    const double b = model.rhs[i];
    bool holds;
    if (model.relation[i] == RelationLessEqual)
      holds = lhs <= b + 0.01;
    else if (model.relation[i] == RelationEqual)
      holds = std::fabs(lhs - b) <= 0.01;
    else
      holds = lhs >= b - 0.01;
    if (!holds) return false;
  }
  return true;
}

bool CurrentTableauUnbounded() {
  const SimplexTableau* t = currentTableau();
  return t != nullptr && t->unbounded == 1;
}

// ---- Records ----

void WriteSimplexTableauRecord(ByteWriter& out, const SimplexTableau& t) {
  out.Real(t.reserved0);
  for (int i = 1; i <= MaxModelRows; ++i) out.Real(t.reserved1[i]);
  out.Real(t.reserved104);
  out.Byte(t.minimize);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.costRow[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.costRowM[j]);
  out.Real(t.objectiveValue);
  out.Real(t.objectiveValueM);
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.body[i][j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.rhs[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basis[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicValues[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicCosts[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicCostsM[j]);
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basisInverse[i][j]);
  out.Int16(t.leavingRow);
  out.Int16(t.enteringColumn);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Byte(t.hasLowerBound[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.lowerBound[j]);
  out.Int16(t.rowCount);
  out.Int16(t.columnCount);
  out.Byte(t.reserved4763);
  out.Byte(t.reserved4764);
  out.Real(t.reserved4765);
  out.Int16(t.reserved4773);
  for (int i = 1; i <= MaxModelRows; ++i) out.Byte(t.relation[i]);
  out.Byte(t.unbounded);
  out.Byte(t.finished);
  out.Pointer();  // next
  out.Pointer();  // prev
}

void ReadSimplexTableauRecord(ByteReader& in, SimplexTableau& t) {
  t.reserved0 = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i) t.reserved1[i] = in.Real();
  t.reserved104 = in.Real();
  t.minimize = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) t.costRow[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.costRowM[j] = in.Real();
  t.objectiveValue = in.Real();
  t.objectiveValueM = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) t.body[i][j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.rhs[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basis[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicValues[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicCosts[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicCostsM[j] = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) t.basisInverse[i][j] = in.Real();
  t.leavingRow = in.Int16();
  t.enteringColumn = in.Int16();
  for (int j = 1; j <= MaxModelColumns; ++j) t.hasLowerBound[j] = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) t.lowerBound[j] = in.Real();
  t.rowCount = in.Int16();
  t.columnCount = in.Int16();
  t.reserved4763 = in.Byte();
  t.reserved4764 = in.Byte();
  t.reserved4765 = in.Real();
  t.reserved4773 = in.Int16();
  for (int i = 1; i <= MaxModelRows; ++i) t.relation[i] = in.Byte();
  t.unbounded = in.Byte();
  t.finished = in.Byte();
  in.Pointer();
  in.Pointer();
  if (in.failed()) return;

  // Callers index arrays with the counts and with the basis (the Frank-Wolfe
  // step reads its solution through basis), so a record whose values could
  // not come from the solver is refused.
  bool sound = t.rowCount >= 0 && t.rowCount <= MaxModelRows && t.columnCount >= 0 &&
               t.columnCount <= MaxModelColumns && t.leavingRow >= 0 && t.leavingRow <= MaxModelRows &&
               t.enteringColumn >= 0 && t.enteringColumn <= MaxModelColumns;
  for (int i = 1; sound && i <= t.rowCount; ++i) {
    const double b = t.basis[i];
    sound = b >= -0.5 && b < MaxModelColumns + 0.5;
  }
  if (!sound) in.Fail();
}

bool WriteTableauChain(ByteWriter& out) {
  long current = -1;
  long index = 0;
  for (const SimplexTableau& t : tableauChain) {
    if (&t == currentRecord) current = index;
    ++index;
  }
  WriteListBlock(out, tableauChain.size(), current,
                 [](ByteWriter& w, size_t i) { WriteSimplexTableauRecord(w, *TableauAt(i)); });
  return true;
}

void ReadTableauChain(ByteReader& in) {
  // The flag byte of the header has been read already and is kept as the file
  // had it; only the records are replaced.
  const uint8_t flag = tableauChainExists;
  ClearTableaus();
  tableauChainExists = flag;
  long current = -1;
  const bool complete = ReadListBlock(
      in, current,
      [](ByteReader& r) {
        tableauChain.emplace_back();
        ReadSimplexTableauRecord(r, tableauChain.back());
      },
      MaxStoredTableaus);
  if (!complete) {
    ClearTableaus();
    return;
  }
  currentRecord = current >= 0 ? TableauAt(static_cast<size_t>(current)) : nullptr;
}
