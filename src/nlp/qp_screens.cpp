// Screens and shared texts of the modified simplex method (qp_screens.h).
#include "nlp/qp_screens.h"

#include <cmath>

#include "toolkit/format.h"
#include "toolkit/grid.h"

// A number in at most width characters, large and small ones in
// scientific form, and one that is not whole never written as whole.
static std::string Number(double x, int16_t width = 9) {
  // The formatter may pad its field; the blanks are stripped from both ends so that the number can
  // stand inside running text, next to a bracket or comma.
  std::string s = FormatNotWhole(x, width, static_cast<int16_t>(width + 4));
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

static std::string Number(const Rational& x, int16_t width = 9) { return Number(HonestDouble(x), width); }

// Works in two passes: the text is drawn with a blank where an index belongs, then the indices are
// drawn into those blanks. "X_1 + X_2" at column 5 shows X in columns 5 and 10 and puts its
// indices in columns 6 and 11.
void DrawQpIndexedText(const std::string& text, int16_t col, int16_t row) {
  std::string shown;
  std::vector<std::pair<int16_t, std::string>> indices;
  for (size_t k = 0; k < text.size(); ++k) {
    // An underscore that ends the text has no character to lower and is drawn as it stands.
    if (text[k] == '_' && k + 1 < text.size()) {
      indices.push_back({static_cast<int16_t>(col + shown.size()), std::string(1, text[k + 1])});
      shown += ' ';
      ++k;
    } else {
      shown += text[k];
    }
  }
  // 81 - col is the number of cells from col to column 80, so a long text is cut at the edge of
  // the screen.
  DrawText(shown, col, row, static_cast<int16_t>(MinInt(static_cast<int16_t>(shown.size()),
                                                        static_cast<int16_t>(81 - col))), 0);
  // The indices come after the text, whose blanks would otherwise overwrite them.
  for (const auto& index : indices)
    if (index.first <= 80) DrawSubscriptText(index.second, index.first, row, 1);
}

// v is 1-based. The closing bracket is written with the last component, so count must be at least
// 1.
static std::string VectorText(const double* v, int16_t count, int16_t width) {
  std::string s = "(";
  for (int16_t k = 1; k <= count; ++k) s += Number(v[k], width) + (k < count ? ", " : ")");
  return s;
}

// Six multipliers of nine characters would not fit a row beside their label,
// so a long vector is written with fewer digits.
std::string QpVectorText(const double* v, int16_t count) {
  // At nine characters a number, five components take at most 45 + 8 + 2 = 55 characters and fit
  // in 56; six can take 66, and at six characters a number they come down to 48.
  const std::string full = VectorText(v, count, 9);
  return full.size() <= 56 ? full : VectorText(v, count, 6);
}

std::string QpObjectiveLabel(const QpModel& model) { return model.minimize ? "Min f(X) = " : "Max f(X) = "; }

// c, Q and k describe the function the method maximises, which is -f for a minimisation; hence the
// "-f(X)" label there. The rows of Q are parted by semicolons, as in [2, 0; 0, 2]. The system
// screen relies on getting exactly two lines.
std::vector<std::string> QpQuadraticLines(const QpModel& model) {
  std::string first = model.minimize ? "-f(X) = cX - 1/2 X'QX + k:  c = " : "f(X) = cX - 1/2 X'QX + k:  c = ";
  first += QpVectorText(model.c, model.n) + ",  k = " + Number(model.constant);
  std::string q = "Q = [";
  for (int16_t j = 1; j <= model.n; ++j) {
    for (int16_t k = 1; k <= model.n; ++k) q += Number(model.q[j][k]) + (k < model.n ? ", " : "");
    q += j < model.n ? "; " : "]";
  }
  return {first, q};
}

// The products are chained by equals signs up to one final zero: n = 2 and m = 1 give "X1Y1 = X2Y2
// = U1V1 = 0."
std::vector<std::string> QpComplementarityLines(const QpModel& model) {
  std::string s = "  ";
  for (int16_t j = 1; j <= model.n; ++j) s += "X" + std::to_string(j) + "Y" + std::to_string(j) + " = ";
  for (int16_t i = 1; i <= model.m; ++i) s += "U" + std::to_string(i) + "V" + std::to_string(i) + " = ";
  return {"All variables >= 0, and the complementarity conditions", s + "0."};
}

// The layout has a z column only for rows with c_j > 0. When no c_j is positive the sum is empty,
// and W is written as 0.
std::string QpPhaseObjectiveLine(const QpLayout& layout) {
  std::string s = "Phase 1: Minimize W = ";
  bool any = false;
  for (int16_t c = 1; c <= layout.columnCount; ++c) {
    if (layout.kind[c] != QpKindZ) continue;
    s += (any ? " + " : "") + QpColumnName(layout, c);
    any = true;
  }
  return any ? s : s + "0 (no artificial variable is needed)";
}

// Fills components 1 to count and leaves rounded[0] alone. The callers' arrays have QpMaxRows + 1
// places, which is why the loop also stops at QpMaxRows.
static void RoundVector(const Rational* v, int16_t count, double* rounded) {
  for (int16_t k = 1; k <= count && k <= QpMaxRows; ++k) rounded[k] = HonestDouble(v[k]);
}

std::string QpVectorText(const Rational* v, int16_t count) {
  double rounded[QpMaxRows + 1] = {};
  RoundVector(v, count, rounded);
  return QpVectorText(rounded, count);
}

// A row of the screen and the printout holds 80 characters. A line whose
// numbers would run past them (three values of 1.3e8, an f of 5.2e11, six
// multipliers) is written with fewer digits of each number, the widest with
// which it fits, rather than cut off in the middle of a number: head, the
// vector, the tail, then the number last (none when null).
static std::string FittedLine(const std::string& head, const double* v, int16_t count, const std::string& tail,
                              const double* last) {
  // The first try uses the usual vector text and a last number of nine characters; a line that
  // fits in 80 is returned unchanged.
  std::string s = head + QpVectorText(v, count) + tail + (last ? Number(*last) : "");
  // Each pass rebuilds the whole line with one character less per number, so the vector and the
  // last number shrink together. The loop stops at the first width that fits; at width 3 the line
  // is returned even if it is still too long.
  for (int16_t width = 8; width >= 3 && s.size() > 80; --width)
    s = head + VectorText(v, count, width) + tail + (last ? Number(*last, width) : "");
  return s;
}

// Returns one line or two, so callers must loop over the result and not assume a fixed height.
std::vector<std::string> QpBasicSolutionLines(const QpModel& model, const QpLayout& layout, const QpTableau& t) {
  Rational x[QpMaxVariables + 1], u[QpMaxConstraints + 1];
  QpSolution(t, layout, model, x, u);
  double xs[QpMaxRows + 1] = {}, us[QpMaxRows + 1] = {};
  RoundVector(x, model.n, xs);
  RoundVector(u, model.m, us);
  const double w = HonestDouble(QpPhaseValue(t, layout));
  const std::string first = "Basic solution: X = " + QpVectorText(xs, model.n);
  const std::string second = "U = " + QpVectorText(us, model.m) + ",  W = " + Number(w);
  // The 3 counts the ",  " that joins the two halves.
  if (first.size() + 3 + second.size() <= 80) return {first + ",  " + second};
  // Both heads are 20 characters long, so the two vectors start in the same column.
  return {FittedLine("Basic solution: X = ", xs, model.n, ",", nullptr),
          FittedLine("                U = ", us, model.m, ",  W = ", &w)};
}

// Any outcome other than Optimal gets the text for no solution. Call it only once phase 1 has
// ended in Optimal or NoSolution: a stalled tableau would otherwise be reported as unbounded.
std::vector<std::string> QpResultLines(const QpModel& model, const QpLayout& layout, const QpTableau& t) {
  if (QpPhaseOutcome(t, layout, model) != QpOutcome::Optimal) {
    // The conclusion holds because the constraints are linear: an optimum would then satisfy the
    // Karush-Kuhn-Tucker conditions, and a quadratic that is bounded over a nonempty polyhedron
    // attains its optimum. No solution of the conditions therefore means that f is unbounded.
    const char* best = model.minimize ? "minimum" : "maximum";
    return {"Phase 1 has ended with W = " + Number(QpPhaseValue(t, layout)) + " > 0: no variable may enter to lower W.",
            "The Karush-Kuhn-Tucker conditions have no solution: no basic solution of the",
            "linear system keeps complementarity with every artificial variable at 0.",
            "As X = 0 satisfies AX <= b (b >= 0), the model is feasible, so f has no",
            std::string(best) + " over the constraints: it is unbounded."};
  }
  Rational x[QpMaxVariables + 1], u[QpMaxConstraints + 1];
  QpSolution(t, layout, model, x, u);
  double xs[QpMaxRows + 1] = {}, us[QpMaxRows + 1] = {};
  RoundVector(x, model.n, xs);
  RoundVector(u, model.m, us);
  // f is evaluated at the exact x and rounded once at the end, not computed from the rounded xs.
  // It is f as entered, so a minimisation needs no change of sign.
  const double f = HonestDouble(QpObjectiveValue(model, x));
  std::vector<std::string> lines = {
      "Phase 1 has ended: W = 0, every artificial variable is 0.",
      FittedLine("Optimal solution: X* = ", xs, model.n, ",  f(X*) = ", &f),
      FittedLine("Multipliers: U* = ", us, model.m, "", nullptr),
      "Why: this basic solution satisfies QX + A'U - Y = c' and AX + V = b with every",
      "variable >= 0 and complementarity: the Karush-Kuhn-Tucker conditions. They are"};
  // The method works on a concave function in both cases; only the wording is turned round for a
  // minimisation.
  lines.push_back(model.minimize ? "sufficient as f is convex (-f concave), so X* minimizes f over the constraints."
                                 : "sufficient as f is concave, so X* maximizes f over the constraints.");
  return lines;
}

TableauView QpTableauViewOf(const QpModel& model, const QpLayout& layout, const QpTableau* t, bool system) {
  TableauView view;
  if (system || !t) {
    double rows[QpMaxRows + 1][QpMaxColumns + 1];
    double rhs[QpMaxRows + 1];
    QpSystemRows(model, layout, rows, rhs);
    view.cornerName = "Row";
    view.valueName = "c', b";
    // x, u, y and v number n + m + n + m, twice the row count: n = 2 and m = 1 give 6. The z
    // columns come after them in the layout and are left out here.
    const int16_t columns = static_cast<int16_t>(2 * layout.rowCount);  // x, u, y, v
    for (int16_t c = 1; c <= columns; ++c) view.columnNames.push_back(QpColumnName(layout, c));
    for (int16_t r = 1; r <= layout.rowCount; ++r) {
      // The rows of AX + V = b follow the n rows of the first group, so with n = 2 row 3 is named
      // "i=1".
      view.rowNames.push_back(r <= model.n ? "j=" + std::to_string(r) : "i=" + std::to_string(r - model.n));
      // The tableau arrays are 1-based and the view's vectors 0-based; the + 1 skips the unused
      // place 0, and column c lands at index c - 1.
      view.entries.emplace_back(rows[r] + 1, rows[r] + 1 + columns);
      view.values.push_back(rhs[r]);
    }
    return view;
  }
  for (int16_t c = 1; c <= layout.columnCount; ++c) view.columnNames.push_back(QpColumnName(layout, c));
  for (int16_t r = 1; r <= layout.rowCount; ++r) {
    view.rowNames.push_back(QpColumnName(layout, t->basis[r]));
    view.entries.emplace_back(t->entry[r] + 1, t->entry[r] + 1 + layout.columnCount);
    view.values.push_back(t->value[r]);
  }
  view.hasBottomRow = true;
  view.bottomName = "W";
  // Reduced costs are not stored in a tableau; they are worked out here from its basis, exactly,
  // and then rounded for the view.
  for (int16_t c = 1; c <= layout.columnCount; ++c) view.bottom.push_back(NearestDouble(QpReducedCost(*t, layout, c)));
  view.bottomValue = HonestDouble(QpPhaseValue(*t, layout));
  return view;
}

// ---- Screens ----

// f on the first row, as many terms as the row holds.
static void DrawObjectiveRow(const QpModel& model) {
  DrawText(model.minimize ? "Min f( ) =" : "Max f( ) =", 1, 1, 10);
  // The bold X goes into the gap left between the brackets, which is column 7.
  DrawTextBold("X", 7, 1, 1);
  const Polynomial& f = model.objective;
  // end is the next free column, starting at 12 where the polynomial begins; last is the last term
  // that still fits whole.
  int16_t end = 12, last = 0;
  for (int16_t t = 1; t <= f.termCount && t <= MaxTerms; ++t) {
    // A term is allowed 6 columns, plus 2 for a variable of exponent 1 and 3 for a higher
    // exponent. X1 squared times X2 counts 6 + 3 + 2 = 11 and moves end from 12 to 23.
    int16_t width = 6;
    for (int16_t v = 1; v <= f.variableCount && v <= MaxVariables; ++v)
      width = static_cast<int16_t>(width + (f.exponent[t][v] == 1 ? 2 : (f.exponent[t][v] >= 2 ? 3 : 0)));
    // A term that ends on column 80 makes the sum 81 and is kept; the first that would go further
    // stops the row.
    if (end + width > 81) break;
    end = static_cast<int16_t>(end + width);
    last = t;
  }
  if (last > 0) DrawPolynomial(f, 12, 1, 1, last, 0);
}

static void DrawScrollHint(const TableauView& view, int16_t firstColumn, int16_t row) {
  if (!TableauScrolls(view)) return;
  // Clamped so that the hint names valid columns even when the stored first column lies outside
  // the range for this view.
  const int16_t first = ClampTableauFirstColumn(view, firstColumn);
  const int16_t last = MinInt(TableauColumnCount(view), static_cast<int16_t>(first + TableauShownColumns - 1));
  DrawText("Columns " + std::to_string(first) + "-" + std::to_string(last) + " of " +
               std::to_string(TableauColumnCount(view)) + " shown: the left and right arrow keys show the others.",
           1, row, 80);
}

void DrawQpSystemScreen(const QpModel& model, const QpLayout& layout, int16_t firstColumn) {
  ClearRows(1, 19);
  DrawObjectiveRow(model);
  const std::vector<std::string> quadratic = QpQuadraticLines(model);
  DrawText(quadratic[0], 1, 3, 80);
  DrawText(quadratic[1], 1, 4, 80);
  DrawText("Karush-Kuhn-Tucker conditions: QX + A'U - Y = c' (rows j), AX + V = b (rows i)", 1, 6, 80);
  const TableauView view = QpTableauViewOf(model, layout, nullptr, true);
  DrawTableauView(view, 7, firstColumn);
  // The texts below are placed from the height of the view, since the number of rows changes with
  // the model.
  const int16_t below = static_cast<int16_t>(7 + TableauViewHeight(view));
  const std::vector<std::string> complementarity = QpComplementarityLines(model);
  DrawText(complementarity[0], 1, below, 80);
  DrawText(complementarity[1], 1, static_cast<int16_t>(below + 1), 80);
  DrawScrollHint(view, firstColumn, static_cast<int16_t>(below + 2));
}

void DrawQpTableauScreen(const QpModel& model, const QpLayout& layout, const QpTableau& t, int16_t iteration,
                         int16_t entering, int16_t firstColumn) {
  ClearRows(1, 19);
  DrawText(QpPhaseObjectiveLine(layout), 1, 1, 60);
  DrawText("Tableau " + std::to_string(iteration), 68, 1, 13, 1);
  DrawText(QpTableauStateLine(model, layout, t), 1, 2, 80);
  TableauView view = QpTableauViewOf(model, layout, &t, false);
  // The view counts columns from 0, so entering 0 (none chosen) becomes -1, which is no column.
  view.highlightColumn = entering - 1;
  DrawTableauView(view, 4, firstColumn);
  const int16_t below = static_cast<int16_t>(4 + TableauViewHeight(view));
  // With the largest tableau these rows end on row 19.
  int16_t row = below;
  // row is raised before each drawing, which leaves the row at below empty and lets one or two
  // solution lines push the rest down.
  for (const std::string& line : QpBasicSolutionLines(model, layout, t)) DrawText(line, 1, ++row, 80);
  // DrawScrollHint makes the same test itself; it is repeated here so that row does not move on
  // when no hint is drawn.
  if (TableauScrolls(view)) DrawScrollHint(view, firstColumn, ++row);
  const std::string warning = QpTableauWarning(model, layout, t);
  if (!warning.empty()) DrawText(warning, 1, ++row, 80);
}

std::string QpTableauStateLine(const QpModel& model, const QpLayout& layout, const QpTableau& t) {
  int16_t column, leavingRow;
  if (QpPhaseOutcome(t, layout, model) != QpOutcome::Stalled)
    return "Row W holds the reduced cost of each variable and the value of W.";
  // column and leavingRow have no value until the search succeeds, so they are read only in this
  // branch. When it finds no way within its limit, the general advice below is given instead.
  if (QpStallPivot(t, layout, column, leavingRow))
    return "Stalled: no negative reduced cost may enter. Next: " + QpColumnName(layout, column) + " enters, " +
           QpColumnName(layout, t.basis[leavingRow]) + " leaves.";
  return "Stalled, yet the conditions have a solution: try a variable of reduced cost 0.";
}

// Meant for reduced costs of 0 or more: whatever is not positive gets the text for 0, so a
// negative one must not be passed.
std::string QpReducedCostReason(const std::string& name, const Rational& reducedCost) {
  if (reducedCost > 0)
    return name + "'s reduced cost is " + Number(reducedCost, 6) + " > 0: entering it would raise W.";
  return name + "'s reduced cost is 0: entering it would not lower W.";
}

std::string QpTableauWarning(const QpModel& model, const QpLayout& layout, const QpTableau& t) {
  if (QpPhaseOutcome(t, layout, model) != QpOutcome::NegativeValue) return std::string();
  return "A basic variable is negative: the last leaving variable failed the ratio test.";
}

void DrawQpResultScreen(const QpModel& model, const QpLayout& layout, const QpTableau& t, int16_t firstColumn) {
  ClearRows(1, 19);
  const std::vector<std::string> lines = QpResultLines(model, layout, t);
  DrawText(lines[0], 1, 1, 80);
  const TableauView view = QpTableauViewOf(model, layout, &t, false);
  DrawTableauView(view, 3, firstColumn);
  // The hint goes above the tableau, on row 2, because the result lines need the space beneath it.
  DrawScrollHint(view, firstColumn, 2);
  // The result stands under the tableau; with the largest tableau it ends on row 19.
  const int16_t below = static_cast<int16_t>(3 + TableauViewHeight(view));
  for (size_t k = 1; k < lines.size(); ++k) DrawText(lines[k], 1, static_cast<int16_t>(below + k), 80);
}
