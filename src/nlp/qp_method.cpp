// The arithmetic of the modified simplex method: the quadratic program taken
// from the nonlinear model entry, its Karush-Kuhn-Tucker system, the phase-1
// tableaus and pivots, the restricted-entry rule and the end of phase 1.
#include "nlp/qp_method.h"

#include <cmath>
#include <utility>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"
#include "toolkit/list_block.h"

// ReadQpBlock calls this before it reads anything, so a refused file leaves empty work behind and
// not the previous model. Columns are numbered from 1, hence the 1 for the first one shown.
void ResetQpWork() {
  nlpWork.qpModelReady = false;
  nlpWork.qpModel = QpModel();
  nlpWork.qpTableaus.clear();
  nlpWork.qpFirstShownColumn = 1;
}

// ---- The model ----

std::string QpModelProblem(QpModel& model, std::string& change) {
  // An empty result means the model is accepted; otherwise the result names the problem and change
  // tells the student what to do. The size test has to come first, since the later loops index
  // fixed arrays by n and m.
  change.clear();
  if (model.n < 1 || model.n > QpMaxVariables || model.m < 1 || model.m > QpMaxConstraints ||
      model.n + model.m > QpMaxSystemVariables) {
    change = "Use at most three variables and six functional constraints.";
    return "The linear system would exceed six constraints or ten variables.";
  }
  for (int t = 1; t <= model.objective.termCount && t <= MaxTerms; ++t)
    if (!std::isfinite(model.objective.coefficient[t])) {
      change = "Retype f in procedure 5.";
      return "f has a coefficient that is not a number.";
    }
  // More than a test: it also fills the exact c, Q, A and b and clears the remembered answer of
  // QpConditionsSolvable. QpConcave below reads the exact Q, and QpLayoutOf later needs the exact
  // c, so neither may run on a model that has not passed here.
  if (!QpDeriveQuadratic(model)) {
    change = "Change f in procedure 5 to terms such as 5X1, -X1^2 and 2X1X2.";
    return "f has a term of total degree above 2: it is not quadratic.";
  }
  // One test serves both directions, because a minimum is stored as the maximum of -f. Min X1^2
  // gives the coefficient -1 after the sign change, so Q11 = 2, which is >= 0 and passes; Max X1^2
  // gives Q11 = -2 and is refused.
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
    // Written as a negated >= so that NaN fails as well. With b >= 0 each v_i can start basic at
    // b_i, and X = 0 is feasible, which the reasoning behind QpConditionsSolvable depends on.
    if (!(model.b[i] >= 0.0) || !std::isfinite(model.b[i])) {
      change = "Change it in procedure 5 to a <= row with a right-hand side >= 0.";
      return "Constraint " + std::to_string(i) + " has a negative right-hand side.";
    }
  }
  return std::string();
}

std::string TakeQpModel(QpModel& model, std::string& change) {
  return QpModelFrom(ipWork.workingModel, nlpWork.nlpObjective, model, change);
}

std::string QpModelFrom(const LinearModel& linear, const Polynomial& f, QpModel& model, std::string& change) {
  model = QpModel();
  model.n = linear.variableCount;
  model.m = linear.constraintCount;
  model.minimize = linear.minimize ? 1 : 0;
  model.objective = f;
  // Sizes out of range skip the copy, which would overrun the arrays; QpModelProblem then reports
  // them.
  if (model.n >= 1 && model.n <= QpMaxVariables && model.m >= 1 && model.m <= QpMaxConstraints) {
    for (int i = 1; i <= model.m; ++i) {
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

// ---- The system ----

QpLayout QpLayoutOf(const QpModel& model) {
  // Columns run from 1 in the order X, U, Y, V, Z. With n = 2, m = 1 and c = (4, -1), X takes 1-2,
  // U 3, Y 4-5, V 6 and Z1 7: seven columns and three rows.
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
  // A row with c_j <= 0 gets no artificial. QpFirstTableau finds column 0 for it, negates the row
  // and starts y_j basic instead, so the two functions must keep the same condition.
  for (int16_t j = 1; j <= n; ++j)
    if (model.exactC[j] > 0) add(QpKindZ, j);
  layout.columnCount = col;
  return layout;
}

std::string QpColumnName(const QpLayout& layout, int16_t column) {
  if (column < 1 || column > layout.columnCount) return "?";
  return std::string(1, QpKindLetters[layout.kind[column] - 1]) + std::to_string(layout.index[column]);
}

// Column 0 is never used, so 0 can mean that the layout has no such column.
int16_t QpColumnOf(const QpLayout& layout, int16_t kind, int16_t index) {
  for (int16_t c = 1; c <= layout.columnCount; ++c)
    if (layout.kind[c] == kind && layout.index[c] == index) return c;
  return 0;
}

// The complementary pairs are x_j with y_j and u_i with v_i; the product of each pair must be 0.
// An artificial has no partner and gives 0, which QpBasicRow then finds in no row, as basic
// columns are numbered from 1.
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

int16_t QpBasicRow(const QpTableau& t, const QpLayout& layout, int16_t column) {
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (t.basis[r] == column) return r;
  return 0;
}

// The column must lie within the layout, as its kind is read unchecked. Suppose X1 is to enter
// while Y1 is basic in row 2: if row 2 is among the rows of the smallest ratio, X1 may enter,
// since Y1 can leave; if only row 1 is, the answer is PartnerStaysBasic.
QpEntry QpEntryCheck(const QpTableau& t, const QpLayout& layout, int16_t column) {
  if (QpBasicRow(t, layout, column) > 0) return QpEntry::Basic;
  if (layout.kind[column] == QpKindZ) return QpEntry::Artificial;
  const std::vector<int16_t> rows = QpRatioRows(t, layout, column);
  const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
  if (partnerRow > 0) {
    // The partner may leave on this pivot: then complementarity still holds.
    bool leaves = false;
    for (int16_t r : rows) leaves = leaves || r == partnerRow;
    if (!leaves) return QpEntry::PartnerStaysBasic;
  }
  if (rows.empty()) return QpEntry::NoLimit;
  return QpEntry::Allowed;
}

// Both outputs are set even when the result is false: they then hold the best allowed column,
// whose reduced cost is >= 0, or 0 and 0 when no column may enter. The strict comparison gives a
// tie to the lowest column.
bool QpBestEntering(const QpTableau& t, const QpLayout& layout, Rational& best, int16_t& column) {
  column = 0;
  best = 0;
  for (int16_t c = 1; c <= layout.columnCount; ++c) {
    if (QpEntryCheck(t, layout, c) != QpEntry::Allowed) continue;
    const Rational d = QpReducedCost(t, layout, c);
    if (column == 0 || d < best) {
      best = d;
      column = c;
    }
  }
  return column > 0 && best < 0;
}

QpOutcome QpPhaseOutcome(const QpTableau& t, const QpLayout& layout, const QpModel& model) {
  // Negative values are ruled out first, because W = 0 proves that every artificial is 0 only when
  // no value is below 0. The comparisons are on rationals, so no tolerance is needed.
  for (int16_t r = 1; r <= layout.rowCount; ++r)
    if (t.exactValue[r] < 0) return QpOutcome::NegativeValue;
  if (QpPhaseValue(t, layout) == 0) return QpOutcome::Optimal;
  Rational best;
  int16_t column;
  if (QpBestEntering(t, layout, best, column)) return QpOutcome::Continue;
  // The rule has stopped with W > 0. That proves nothing by itself when Q is
  // singular, so "no solution" is said only when there is none.
  return QpConditionsSolvable(model) ? QpOutcome::Stalled : QpOutcome::NoSolution;
}

// A basic partner must be the one to leave, so its row wins a tie. With tied rows 1 and 3, a
// partner in row 3 gives 3, a nonbasic partner gives 1, and a partner in row 2 gives 0, meaning no
// pivot.
int16_t QpTextbookLeavingRow(const QpTableau& t, const QpLayout& layout, int16_t column) {
  const std::vector<int16_t> rows = QpRatioRows(t, layout, column);
  const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, column));
  for (int16_t r : rows)
    if (r == partnerRow) return r;
  return rows.empty() || partnerRow > 0 ? 0 : rows.front();
}

// The pivots the rules allow on a tableau: an entering column that may enter
// and a row of its ratio test (the partner's row when the partner is basic).
static std::vector<std::pair<int16_t, int16_t>> AllowedPivots(const QpTableau& t, const QpLayout& layout) {
  std::vector<std::pair<int16_t, int16_t>> pivots;
  for (int16_t e = 1; e <= layout.columnCount; ++e) {
    // Unlike QpBestEntering, this ignores the reduced cost and keeps each permitted tied row. The
    // stall search needs those pivots, since by then no allowed column has a negative reduced
    // cost.
    if (QpEntryCheck(t, layout, e) != QpEntry::Allowed) continue;
    const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, e));
    for (int16_t r : QpRatioRows(t, layout, e))
      if (partnerRow == 0 || r == partnerRow) pivots.push_back({e, r});
  }
  return pivots;
}

// The answer is remembered in the tableau: stallSearch is -1 before a search, 1 when a path to W =
// 0 was found and 0 otherwise. QpPivot and QpTakeDoubles set it back to -1. Use column and row
// only when the result is true.
bool QpStallPivot(const QpTableau& t, const QpLayout& layout, int16_t& column, int16_t& row) {
  if (t.stallSearch < 0) {
    // Breadth first over the bases, each known by its set of columns, one
    // level of tableaus held at a time.
    struct Node {
      QpTableau tableau;
      std::pair<int16_t, int16_t> first;  // the pivot from t that leads here
    };
    // One bit per basic column, so the order of the rows does not matter: columns 1, 6 and 7 give
    // 2 + 64 + 128 = 194. Column numbers must stay below 32 for this.
    auto key = [&layout](const QpTableau& x) {
      uint32_t k = 0;
      for (int16_t r = 1; r <= layout.rowCount; ++r) k |= 1u << x.basis[r];
      return k;
    };
    std::vector<Node> level = {{t, {0, 0}}};
    std::vector<uint32_t> seen = {key(t)};
    // Stays 0 also when the search stops at its limit, so 0 does not prove that no path exists.
    t.stallSearch = 0;
    bool root = true;
    while (!level.empty() && seen.size() < QpStallSearchLimit && t.stallSearch == 0) {
      std::vector<Node> next;
      for (const Node& node : level) {
        for (const auto& p : AllowedPivots(node.tableau, layout)) {
          // Children of the root note their own pivot and deeper ones inherit it, so a hit yields
          // the first step of a path with the fewest pivots.
          Node child{QpPivot(node.tableau, layout, p.first, p.second), root ? p : node.first};
          const uint32_t k = key(child.tableau);
          bool known = false;
          for (uint32_t s : seen) known = known || s == k;
          if (known) continue;
          if (QpPhaseValue(child.tableau, layout) == 0) {
            t.stallSearch = 1;
            t.stallColumn = child.first.first;
            t.stallRow = child.first.second;
            break;
          }
          seen.push_back(k);
          next.push_back(std::move(child));
          if (seen.size() >= QpStallSearchLimit) break;
        }
        if (t.stallSearch == 1 || seen.size() >= QpStallSearchLimit) break;
      }
      level = std::move(next);
      root = false;
    }
  }
  column = t.stallColumn;
  row = t.stallRow;
  return t.stallSearch == 1;
}

// ---- Model file ----

static void WriteTableauRecord(ByteWriter& out, const QpTableau& t) {
  // Every row and column is written, used or not, so the record size is fixed. Only the doubles
  // are stored; ReadQpBlock rebuilds the rationals.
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

// The order and widths must match ReadQpBlock. The derived c and Q are left out, because
// QpModelProblem computes them again on reading.
void WriteQpBlock(ByteWriter& out) {
  out.Flag(nlpWork.qpModelReady);
  out.Int16(nlpWork.qpModel.n);
  out.Int16(nlpWork.qpModel.m);
  out.Byte(nlpWork.qpModel.minimize);
  WritePolynomialRecord(out, nlpWork.qpModel.objective);
  for (int i = 1; i <= QpMaxConstraints; ++i) {
    for (int j = 1; j <= QpMaxVariables; ++j) out.Real(nlpWork.qpModel.a[i][j]);
    out.Real(nlpWork.qpModel.b[i]);
  }
  out.Int16(nlpWork.qpFirstShownColumn);
  // The current entry is always the last: 2 for three tableaus, -1 for none. ReadQpBlock refuses
  // any other value when the list is not empty.
  WriteListBlock(out, nlpWork.qpTableaus.size(), static_cast<long>(nlpWork.qpTableaus.size()) - 1,
                 [](ByteWriter& w, size_t i) { WriteTableauRecord(w, nlpWork.qpTableaus[i]); });
}

// Everything is read into locals and moved to nlpWork only at the end, so each false return leaves
// the work reset.
bool ReadQpBlock(ByteReader& in) {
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
  if (!ready) return tableaus.empty();
  std::string change;
  if (!QpModelProblem(model, change).empty()) return false;
  const QpLayout layout = QpLayoutOf(model);
  for (size_t k = 0; k < tableaus.size(); ++k) {
    const QpTableau& t = tableaus[k];
    for (int16_t r = 1; r <= layout.rowCount; ++r)
      if (t.basis[r] < 1 || t.basis[r] > layout.columnCount) return false;
    // Each tableau but the last must record the pivot that led to the next; the last must hold 0
    // and 0. With three tableaus, the first two carry pivots.
    const bool last = k + 1 == tableaus.size();
    if (last ? (t.entering != 0 || t.leavingRow != 0)
             : (t.entering < 1 || t.entering > layout.columnCount || t.leavingRow < 1 ||
                t.leavingRow > layout.rowCount))
      return false;
  }
  // The exact tableaus again: the first from the model, each next by the
  // pivot the file records on the one before. A file whose pivots do not
  // lead to the bases it holds (an earlier version's rounding could pivot
  // on an entry that is 0 exactly) keeps its tableaus as the decimals of
  // their doubles.
  std::vector<QpTableau> exact;
  for (size_t k = 0; k < tableaus.size(); ++k) {
    QpTableau next = k == 0 ? QpFirstTableau(model, layout)
                            : QpPivot(exact.back(), layout, tableaus[k - 1].entering, tableaus[k - 1].leavingRow);
    // QpPivot returns an unpivoted copy when the pivot entry is 0, so the entry is tested here
    // too. The loop stops at the first mismatch, hence exact.back() is tableau k - 1.
    bool same = k == 0 || exact.back().exactEntry[tableaus[k - 1].leavingRow][tableaus[k - 1].entering] != 0;
    for (int16_t r = 1; r <= layout.rowCount; ++r) same = same && next.basis[r] == tableaus[k].basis[r];
    if (!same) break;
    next.entering = tableaus[k].entering;
    next.leavingRow = tableaus[k].leavingRow;
    exact.push_back(std::move(next));
  }
  // All or nothing: a single mismatch sends the whole list to the decimals, so rebuilt and rounded
  // tableaus are never mixed.
  if (exact.size() == tableaus.size())
    tableaus = std::move(exact);
  else
    for (QpTableau& t : tableaus) QpTakeDoubles(t, layout);
  nlpWork.qpModelReady = true;
  nlpWork.qpModel = model;
  nlpWork.qpTableaus = std::move(tableaus);
  nlpWork.qpFirstShownColumn = firstShown < 1 ? 1 : firstShown;
  return true;
}

// ---- The block after the area-6 tail ----

bool NlpExtensionPresent() { return nlpWork.qpModelReady; }

void WriteNlpExtension(ByteWriter& out) { WriteQpBlock(out); }

// The procedure's position must find the tableau and the column it works on.
static bool QpPositionConsistent() {
  if (appState.area != AreaNonlinear || appState.procedure != 8 || !nlpWork.qpModelReady) return true;
  using enum ModifiedSimplexStep;
  const ModifiedSimplexStep step = CurrentStep<ModifiedSimplexStep>();
  if (step < System || step > Result) return false;
  if (step >= EnteringVariable && nlpWork.qpTableaus.empty()) return false;
  // In this step procSubStep serves as a column number, so it must lie within the layout.
  if (step == LeavingVariable) {
    const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
    if (appState.procSubStep < 1 || appState.procSubStep > layout.columnCount) return false;
  }
  return true;
}

// The order matters: the position check looks at the model and tableaus that ReadQpBlock has just
// stored, and it is skipped when the read fails.
bool ReadNlpExtension(ByteReader& in) { return ReadQpBlock(in) && QpPositionConsistent(); }
