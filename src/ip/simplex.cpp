// The revised big-M simplex method on the chain of tableau records. The first
// record is the canonical starting tableau and is never changed once the
// second exists; every pivot recomputes the current record from it and the
// basis inverse. The objective row is kept as an M part and an ordinary part,
// compared on the M part first.
#include "ip/simplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>

#include "ip/ip_work.h"
#include "toolkit/bytes.h"
#include "toolkit/list_block.h"

const char* const TableauCapacityMessage =
    "This model is too large for the simplex tableau (12 rows).";

// Largest number of records a model file may bring back: the solver itself
// never keeps more than two.
static constexpr size_t MaxStoredTableaus = 64;

// ---- The chain ----

SimplexTableau* firstTableau() { return ipWork.tableauChain.empty() ? nullptr : &ipWork.tableauChain.front(); }
SimplexTableau* currentTableau() { return ipWork.tableauChain.empty() ? nullptr : ipWork.currentRecord; }
size_t TableauCount() { return ipWork.tableauChain.size(); }

SimplexTableau* TableauAt(size_t index) {
  if (index >= ipWork.tableauChain.size()) return nullptr;
  return &*std::next(ipWork.tableauChain.begin(), static_cast<long>(index));
}

void ClearTableaus() {
  // The list frees its records whatever the flag says, so a file whose flag
  // disagrees with its block cannot leave records behind.
  ipWork.tableauChain.clear();
  ipWork.currentRecord = nullptr;
  ipWork.tableauChainExists = 0;
}

SavedTableauChain TakeTableauChain() {
  SavedTableauChain saved;
  saved.records = std::move(ipWork.tableauChain);
  saved.current = ipWork.currentRecord;
  saved.exists = ipWork.tableauChainExists;
  ipWork.tableauChain.clear();
  ipWork.currentRecord = nullptr;
  ipWork.tableauChainExists = 0;
  return saved;
}

void RestoreTableauChain(SavedTableauChain saved) {
  // Moving a list keeps its records where they are, so the current pointer
  // still names one of them.
  ipWork.tableauChain = std::move(saved.records);
  ipWork.currentRecord = ipWork.tableauChain.empty() ? nullptr : saved.current;
  ipWork.tableauChainExists = saved.exists;
}

void StartTableau(const LinearModel& model) {
  // The new record is the first of the chain as well as its current one: the
  // iterations take the head to be this model's starting tableau.
  ipWork.tableauChain.clear();
  ipWork.tableauChain.emplace_back();
  SimplexTableau& t = ipWork.tableauChain.back();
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
  ipWork.currentRecord = &t;
  ipWork.tableauChainExists = 1;
}

void AppendTableau() {
  if (currentTableau() == nullptr) return;
  // The copy always goes at the end; records after the current one (only a
  // file can leave some there) are dropped first.
  auto it = ipWork.tableauChain.begin();
  while (&*it != ipWork.currentRecord) ++it;
  ipWork.tableauChain.erase(std::next(it), ipWork.tableauChain.end());
  ipWork.tableauChain.push_back(*ipWork.currentRecord);
  SimplexTableau& t = ipWork.tableauChain.back();
  for (int i = 1; i <= MaxModelRows; ++i) t.reserved1[i] = 0;
  t.reserved104 = 0;
  t.leavingRow = 0;
  t.enteringColumn = 0;
  t.reserved4763 = 0;
  ipWork.currentRecord = &t;
}

// ---- Capacity ----

// A lower bound other than 0 is taken out of its variable by the substitution
// x = x' + L, however small it is (a bound no number can hold, only a file can
// bring, is taken as 0).
bool IsShiftedBound(double bound) { return bound != 0 && std::isfinite(bound); }

int16_t StandardFormColumnCount(const LinearModel& model) {
  const int n = model.variableCount;
  const int m = model.constraintCount;
  if (n < 1 || n > MaxModelColumns || m < 0 || m > MaxModelRows) return INT16_MAX;
  int columns = n;
  for (int j = 1; j <= n; ++j)
    if (!model.hasLowerBound[j]) ++columns;
  // The same exact test as BuildStandardForm's, so a row turns round here
  // exactly when it does there.
  for (int i = 1; i <= m; ++i) {
    uint8_t relation = model.relation[i];
    if (ShiftedRhsNegative(model.rhs[i], model.coef[i], model.hasLowerBound, model.lowerBound, n)) {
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
  return StandardFormColumnCount(model) <= MaxTableauColumns;
}

static bool FitsRecord(const SimplexTableau& t) {
  return t.rowCount >= 0 && t.rowCount <= MaxModelRows && t.columnCount >= 0 && t.columnCount <= MaxModelColumns;
}

bool TableauChainFitsRecord() {
  for (const SimplexTableau& t : ipWork.tableauChain)
    if (!FitsRecord(t)) return false;
  return true;
}

// ---- Rounding ----

// The tests of the method (is a reduced cost negative, a pivot entry
// positive, a right-hand side zero) compare with zero exactly. Every number
// they read is therefore made free of rounding noise where it is computed: a
// sum or difference that lies within RoundingTolerance of the magnitudes of
// its terms is 0 (0.1 + 0.2 - 0.3 leaves 5.6e-17; a true difference of typed
// data lies far beyond). One tolerance, relative to the numbers at hand,
// serves every model however its rows and columns are scaled.
static bool BeyondRounding(double value, double size) { return std::fabs(value) > RoundingTolerance * size; }

static double Difference(double a, double b) {
  const double d = a - b;
  return BeyondRounding(d, std::fabs(a) + std::fabs(b)) ? d : 0.0;
}

// A sum of terms that keeps the magnitude of its terms.
struct Sum {
  double value = 0;
  double size = 0;
  void Add(double term) {
    value += term;
    size += std::fabs(term);
  }
  // A term whose factor was itself a sum carries that sum's rounding: its
  // size is the factor's size times the other factor.
  void Add(double term, double termSize) {
    value += term;
    size += termSize;
  }
  double Value() const { return BeyondRounding(value, size) ? value : 0.0; }
};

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
  // Which rows turn round is decided on the model's own numbers, exactly,
  // before the columns move.
  bool turned[MaxModelRows + 1] = {};
  for (int i = 1; i <= m; ++i)
    turned[i] = ShiftedRhsNegative(t.rhs[i], t.body[i], t.hasLowerBound, t.lowerBound, t.columnCount);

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
    } else if (IsShiftedBound(t.lowerBound[j])) {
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
    if (turned[i]) {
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
  if (!(b >= 0.5 && b <= MaxTableauColumns + 0.5)) return 0;
  return static_cast<int>(std::nearbyint(b));
}

void OrderBasis() {
  SimplexTableau* tp = currentTableau();
  if (tp == nullptr) return;
  SimplexTableau& t = *tp;
  const int m = t.rowCount;
  const int n = t.columnCount;
  if (m < 0 || m > MaxModelRows || n < m || n > MaxTableauColumns) return;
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
  if (m < 0 || m > MaxModelRows || n < 0 || n > MaxTableauColumns) return;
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
      // The M row sums the artificial rows: a column they cancel in (0.1 +
      // 0.2 against 0.3) gets an M cost of 0, not one of rounding.
      const double f = t.costRowM[a];
      for (int c = 1; c <= n; ++c) t.costRowM[c] = Difference(t.costRowM[c], f * t.body[i][c]);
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
  if (!LinearModelFitsTableau(ipWork.workingModel)) return false;
  StartTableau(ipWork.workingModel);
  BuildStandardForm();
  OrderBasis();
  CanonicalizeBasis();
  AppendTableau();
  return true;
}

// ---- Iteration ----

// How a nonbasic column improves the objective: through its M part, through
// its ordinary part while the M part is zero, or not at all. Every column of
// the first kind is taken before any of the second, so a ray of the second
// kind is found only once the artificial variables are as low as they go.
// The numbers compared are free of rounding noise (Pivot), so a zero is 0.
enum class Improvement { None, ThroughM, Ordinary };

static bool ObjectiveHasMTerms();

// Without M terms in the model's objective, the M part of a reduced cost is
// the change of the artificial variables' sum, which no column can lower
// without limit: a negative M part on a column with no positive entry is the
// rounding of a badly scaled basis, and the column is priced on its ordinary
// part.
static bool MPartReal(const SimplexTableau& t, int j) {
  if (ObjectiveHasMTerms()) return true;
  for (int i = 1; i <= t.rowCount; ++i)
    if (t.body[i][j] > 0) return true;
  return false;
}

static Improvement PriceColumn(const SimplexTableau& t, int j) {
  const bool mPartZero = t.costRowM[j] == 0 || (t.costRowM[j] < 0 && !MPartReal(t, j));
  if (!mPartZero && t.costRowM[j] < 0) return Improvement::ThroughM;
  if (mPartZero && t.costRow[j] < 0) return Improvement::Ordinary;
  return Improvement::None;
}

static void MarkBasic(const SimplexTableau& t, bool (&basic)[MaxTableauColumns + 1]) {
  for (bool& b : basic) b = false;
  for (int i = 1; i <= t.rowCount; ++i) basic[BasisColumn(t, i)] = true;
}

// Pricing: the most negative M part wins; columns that tie with it on the M
// part are compared on the ordinary part; ties keep the earlier column. Once
// smallestIndexRule is set, the first improving column of the better kind
// enters instead. 0 when no column improves: the tableau is optimal.
static int ChooseEnteringColumn(const SimplexTableau& t, Improvement& kind) {
  bool basic[MaxTableauColumns + 1];
  MarkBasic(t, basic);
  int entering = 0;
  Improvement best = Improvement::None;
  for (int j = 1; j <= t.columnCount; ++j) {
    if (basic[j]) continue;
    const Improvement price = PriceColumn(t, j);
    if (price == Improvement::None) continue;
    bool wins = false;
    if (entering == 0 || (price == Improvement::ThroughM && best == Improvement::Ordinary)) {
      wins = true;
    } else if (price != best || t.smallestIndexRule) {
      wins = false;
    } else if (price == Improvement::ThroughM) {
      const double difference = t.costRowM[j] - t.costRowM[entering];
      const bool tie = !BeyondRounding(difference, std::fabs(t.costRowM[j]) + std::fabs(t.costRowM[entering]));
      wins = tie ? t.costRow[j] < t.costRow[entering] : difference < 0;
    } else {
      wins = t.costRow[j] < t.costRow[entering];
    }
    if (wins) {
      entering = j;
      best = price;
    }
  }
  kind = best;
  return entering;
}

// The ratio test over rows whose entry in the entering column is positive:
// the smallest ratio leaves, the first of equal ratios (equal but for
// rounding) is kept, under smallestIndexRule the one whose basic column comes
// first. 0 when no row qualifies. The first qualifying row is taken whatever
// its ratio: a ceiling on the ratio (x1 <= 20000000 has the ratio 2e7) would
// call a bounded model unbounded. degenerate: the pivot leaves the objective
// where it was (the smallest ratio is 0).
static int ChooseLeavingRow(const SimplexTableau& t, int entering, bool& degenerate) {
  const int m = t.rowCount;
  int leaving = 0;
  double bestRatio = 0;
  for (int i = 1; i <= m; ++i) {
    const double entry = t.body[i][entering];
    if (!(entry > 0)) continue;
    const double rhs = t.rhs[i] > 0 ? t.rhs[i] : 0.0;
    const double ratio = rhs / entry;
    bool wins = leaving == 0;
    if (!wins) {
      const double difference = ratio - bestRatio;
      if (BeyondRounding(difference, ratio + bestRatio))
        wins = difference < 0;
      else
        wins = t.smallestIndexRule && BasisColumn(t, i) < BasisColumn(t, leaving);
    }
    if (wins) {
      leaving = i;
      bestRatio = ratio;
    }
  }
  degenerate = leaving != 0 && bestRatio == 0;
  return leaving;
}

static void RecomputeFromInverse(SimplexTableau& t, const SimplexTableau& head);

// Updates the basis inverse for the pivot and recomputes the current record
// from the head.
static void Pivot(SimplexTableau& t, const SimplexTableau& head, int leaving, int entering) {
  const int m = t.rowCount;
  t.basis[leaving] = entering;

  const double p = t.body[leaving][entering];
  double oldLeaving[MaxModelColumns + 1] = {};
  for (int k = 1; k <= m; ++k) oldLeaving[k] = t.basisInverse[leaving][k];
  for (int i = 1; i <= m; ++i) {
    if (i == leaving) {
      for (int k = 1; k <= m; ++k) t.basisInverse[i][k] = oldLeaving[k] / p;
    } else {
      const double f = t.body[i][entering] / p;
      for (int k = 1; k <= m; ++k) t.basisInverse[i][k] = Difference(t.basisInverse[i][k], f * oldLeaving[k]);
    }
  }
  RecomputeFromInverse(t, head);
}

bool RecomputeFromBasis(SimplexTableau& t, const SimplexTableau& head) {
  const int m = t.rowCount;
  const int n = t.columnCount;
  if (m < 0 || m > MaxModelRows || n < m || n > MaxTableauColumns || head.rowCount != m || head.columnCount != n)
    return false;
  // Gauss-Jordan with partial pivoting on [B | I], B the head's basic columns.
  double a[MaxModelRows + 1][2 * MaxModelRows + 1] = {};
  for (int i = 1; i <= m; ++i) {
    const int c = BasisColumn(t, i);
    if (c < 1 || c > n) return false;
    for (int r = 1; r <= m; ++r) a[r][i] = head.body[r][c];
    a[i][m + i] = 1;
  }
  for (int k = 1; k <= m; ++k) {
    int p = k;
    for (int r = k + 1; r <= m; ++r)
      if (std::fabs(a[r][k]) > std::fabs(a[p][k])) p = r;
    if (a[p][k] == 0) return false;
    for (int c = 1; c <= 2 * m; ++c) std::swap(a[p][c], a[k][c]);
    const double pivot = a[k][k];
    for (int c = 1; c <= 2 * m; ++c) a[k][c] /= pivot;
    for (int r = 1; r <= m; ++r) {
      if (r == k || a[r][k] == 0) continue;
      const double f = a[r][k];
      for (int c = 1; c <= 2 * m; ++c) a[r][c] -= f * a[k][c];
    }
  }
  for (int i = 1; i <= m; ++i)
    for (int k = 1; k <= m; ++k) t.basisInverse[i][k] = a[i][m + k];
  RecomputeFromInverse(t, head);
  return true;
}

// The current record from the head and the basis inverse it holds.
static void RecomputeFromInverse(SimplexTableau& t, const SimplexTableau& head) {
  const int m = t.rowCount;
  const int n = t.columnCount;
  const int structural = n - m;
  for (int i = 1; i <= m; ++i) {
    const int c = BasisColumn(t, i);
    t.basicCosts[i] = -head.costRow[c];
    t.basicCostsM[i] = -head.costRowM[c];
  }

  double y[MaxModelColumns + 1] = {};
  double yM[MaxModelColumns + 1] = {};
  double ySize[MaxModelColumns + 1] = {};
  double yMSize[MaxModelColumns + 1] = {};
  for (int k = 1; k <= m; ++k) {
    Sum sum, sumM;
    for (int i = 1; i <= m; ++i) {
      sum.Add(t.basicCosts[i] * t.basisInverse[i][k]);
      sumM.Add(t.basicCostsM[i] * t.basisInverse[i][k]);
    }
    y[k] = sum.Value();
    yM[k] = sumM.Value();
    ySize[k] = sum.size;
    yMSize[k] = sumM.size;
  }
  for (int j = 1; j <= structural; ++j) {
    Sum sum, sumM;
    sum.Add(head.costRow[j]);
    sumM.Add(head.costRowM[j]);
    for (int k = 1; k <= m; ++k) {
      sum.Add(y[k] * head.body[k][j], ySize[k] * std::fabs(head.body[k][j]));
      sumM.Add(yM[k] * head.body[k][j], yMSize[k] * std::fabs(head.body[k][j]));
    }
    t.costRow[j] = sum.Value();
    t.costRowM[j] = sumM.Value();
  }
  for (int k = 1; k <= m; ++k) {
    t.costRow[structural + k] = y[k];
    t.costRowM[structural + k] = yM[k];
  }

  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= structural; ++j) {
      Sum sum;
      for (int k = 1; k <= m; ++k) sum.Add(t.basisInverse[i][k] * head.body[k][j]);
      t.body[i][j] = sum.Value();
    }
    for (int k = 1; k <= m; ++k) t.body[i][structural + k] = t.basisInverse[i][k];
  }

  for (int i = 1; i <= m; ++i) {
    Sum sum;
    for (int k = 1; k <= m; ++k) sum.Add(t.basisInverse[i][k] * head.rhs[k]);
    t.rhs[i] = sum.Value();
    t.basicValues[i] = t.rhs[i];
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
  for (int j = 1; j <= ipWork.workingModel.variableCount && j <= MaxModelColumns; ++j)
    if (ipWork.workingModel.objectiveM[j] != 0) return true;
  return false;
}

// The basic solution of t passes the feasibility test that the callers apply
// to it (SatisfiesConstraints on ipWork.workingModel).
static bool BasicSolutionFeasible(const SimplexTableau& t) {
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  return SatisfiesConstraints(ipWork.workingModel, x);
}

void SimplexIteration() {
  SimplexTableau* tp = currentTableau();
  SimplexTableau* head = firstTableau();
  if (tp == nullptr || head == nullptr) return;
  SimplexTableau& t = *tp;
  // A record that no standard form could have produced (only a file can
  // bring one) is not iterated on.
  if (t.rowCount < 0 || t.rowCount > MaxModelRows || t.columnCount < t.rowCount ||
      t.columnCount > MaxTableauColumns || t.columnCount < 1 || head->rowCount != t.rowCount ||
      head->columnCount != t.columnCount) {
    t.finished = 1;
    return;
  }

  Improvement kind = Improvement::None;
  const int entering = ChooseEnteringColumn(t, kind);
  if (entering == 0) {
    t.finished = 1;
    return;
  }
  bool degenerate = false;
  const int leaving = ChooseLeavingRow(t, entering, degenerate);
  t.leavingRow = static_cast<int16_t>(leaving);
  t.enteringColumn = static_cast<int16_t>(entering);
  if (leaving == 0) {
    t.finished = 1;
    // A ray is found on an ordinary column only when the M part can no
    // longer improve; if artificial variables are then still positive, the
    // model has no feasible point and the ray belongs to the big-M problem
    // alone. Such a model is reported infeasible, not unbounded: the flag
    // stays clear and the basic solution fails the callers' test.
    const bool infeasibleRay = kind == Improvement::Ordinary && !ObjectiveHasMTerms() && !BasicSolutionFeasible(t);
    if (!infeasibleRay) t.unbounded = 1;
    return;
  }
  Pivot(t, *head, leaving, entering);
  // From the first pivot that leaves the objective where it was on, the
  // smallest-index rule chooses: under it no basis can come back.
  if (degenerate) t.smallestIndexRule = 1;
  // The same test as the pricing's: an optimal tableau is finished at once.
  Improvement next = Improvement::None;
  t.finished = ChooseEnteringColumn(t, next) == 0 ? 1 : 0;
}

bool RunSimplex(int iterationLimit) {
  if (!StartSimplex()) return false;
  for (int k = 0; k < iterationLimit && !currentTableau()->finished; ++k) SimplexIteration();
  FinishExactly();
  return true;
}

bool SolveLinearModel(const LinearModel& model) {
  const LinearModel saved = ipWork.workingModel;
  ipWork.workingModel = model;
  const bool started = RunSimplex(MaxSimplexIterations);
  ipWork.workingModel = saved;
  return started;
}

// ---- Results ----

// The bound a structural variable was shifted by in BuildStandardForm.
static double ShiftOf(int k) {
  if (!ipWork.workingModel.hasLowerBound[k] || !IsShiftedBound(ipWork.workingModel.lowerBound[k])) return 0;
  return ipWork.workingModel.lowerBound[k];
}

void ExtractSolution(const SimplexTableau& tableau, double (&x)[MaxModelColumns + 1]) {
  const int columns = tableau.columnCount < 0 ? 0 : (tableau.columnCount > MaxModelColumns ? MaxModelColumns : tableau.columnCount);
  for (int k = 1; k <= columns; ++k) x[k] = 0;
  int n = ipWork.workingModel.variableCount;
  if (n > MaxModelColumns) n = MaxModelColumns;
  if (tableau.verdict != LpVerdict::Unknown) {
    for (int k = 1; k <= n; ++k) x[k] = tableau.exactSolution[k];
    return;
  }
  // A shifted variable stands at its bound when it is not basic: the bound is
  // part of its value whether its column is in the basis or not.
  for (int k = 1; k <= n; ++k) x[k] = ShiftOf(k);
  const int m = tableau.rowCount > MaxModelRows ? MaxModelRows : tableau.rowCount;
  for (int q = 1; q <= m; ++q) {
    const int c = BasisColumn(tableau, q);
    int s = 0;
    for (int k = 1; k <= n; ++k) {
      const bool free = !ipWork.workingModel.hasLowerBound[k];
      if (c == k + s) x[k] = tableau.rhs[q] + ShiftOf(k);
      if (free) {
        if (c == k + s + 1) x[k] = -tableau.rhs[q];
        s += 1;
      }
    }
  }
}

// ---- Records ----

bool WriteTableauChain(ByteWriter& out) {
  // A tableau wider than the record was the working tableau of a subproblem
  // that needed it; the file keeps its layout and holds no chain instead.
  if (!TableauChainFitsRecord()) {
    WriteListBlock(out, 0, -1, [](ByteWriter&, size_t) {});
    return true;
  }
  long current = -1;
  long index = 0;
  for (const SimplexTableau& t : ipWork.tableauChain) {
    if (&t == ipWork.currentRecord) current = index;
    ++index;
  }
  WriteListBlock(out, ipWork.tableauChain.size(), current,
                 [](ByteWriter& w, size_t i) { WriteSimplexTableauRecord(w, *TableauAt(i)); });
  return true;
}

void ReadTableauChain(ByteReader& in) {
  // The flag byte of the header has been read already and is kept as the file
  // had it; only the records are replaced.
  const uint8_t flag = ipWork.tableauChainExists;
  ClearTableaus();
  ipWork.tableauChainExists = flag;
  long current = -1;
  const bool complete = ReadListBlock(
      in, current,
      [](ByteReader& r) {
        ipWork.tableauChain.emplace_back();
        ReadSimplexTableauRecord(r, ipWork.tableauChain.back());
      },
      MaxStoredTableaus);
  if (!complete) {
    ClearTableaus();
    return;
  }
  ipWork.currentRecord = current >= 0 ? TableauAt(static_cast<size_t>(current)) : nullptr;
}
