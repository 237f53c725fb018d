// The printout of the modified simplex method: the model, the Karush-Kuhn-
// Tucker system, every tableau with the pivot chosen on it, and the result.
// The print framework has written the title before this runs.
#include <string>
#include <vector>

#include "files/print.h"
#include "nlp/nlp_search_print.h"
#include "nlp/nlp_work.h"
#include "nlp/qp_method.h"
#include "nlp/qp_screens.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/tableau_view.h"

// Reports the run held in nlpWork without changing the model or the numbers of its tableaus.
// PrintModifiedSimplex derives the column layout once, turns the parts into text with the same
// line builders the screens use, and hands them over as blocks; PrintBlock gives the page logic a
// block's line count before its first line goes out. The tableaus are read in pivot order, and the
// outcome of the last one decides whether a result follows.
static void PrintBlock(const std::vector<std::string>& lines) {
  PrintPageBlock(static_cast<int16_t>(lines.size()));
  for (const std::string& line : lines) PrintLine(line);
}

static std::string ConstraintLine(const QpModel& model, int16_t i) {
  std::string s = "  ";
  for (int16_t j = 1; j <= model.n; ++j) {
    const double a = model.a[i][j];
    // The first coefficient keeps its own sign; from X2 on the sign becomes the operator and the
    // magnitude follows, so -2 prints as " - " and 2. A zero coefficient is printed too.
    s += (j == 1 ? FormatRealField(a, 7, 0, 1) : (a < 0 ? " - " : " + ") + FormatRealField(a < 0 ? -a : a, 6, 0, 1));
    s += " X" + std::to_string(j);
  }
  return s + " <= " + FormatReal(model.b[i], 8);
}

void PrintModifiedSimplex() {
  if (!nlpWork.qpModelReady) return;
  const QpModel& model = nlpWork.qpModel;
  const QpLayout layout = QpLayoutOf(model);

  PrintPageBlock(1);
  PrintText(QpObjectiveLabel(model));
  // Column 12 is the first one after the 11 characters of the label.
  PrintPolynomial(model.objective, 12);
  PrintLineEnd();
  std::vector<std::string> lines = {"subject to"};
  for (int16_t i = 1; i <= model.m; ++i) lines.push_back(ConstraintLine(model, i));
  std::string bounds = "  ";
  for (int16_t j = 1; j <= model.n; ++j) bounds += "X" + std::to_string(j) + (j < model.n ? ", " : " >= 0");
  lines.push_back(bounds);
  lines.push_back("");
  for (const std::string& q : QpQuadraticLines(model)) lines.push_back(q);
  lines.push_back("");
  PrintBlock(lines);

  lines = {"Karush-Kuhn-Tucker conditions: QX + A'U - Y = c' (rows j), AX + V = b (rows i)"};
  for (const std::string& l : TableauViewLines(QpTableauViewOf(model, layout, nullptr, true))) lines.push_back(l);
  for (const std::string& l : QpComplementarityLines(model)) lines.push_back(l);
  lines.push_back("");
  PrintBlock(lines);

  // Before phase 1 has a tableau the report ends here, which also keeps back() below off an empty
  // vector.
  if (nlpWork.qpTableaus.empty()) return;
  PrintBlock({QpPhaseObjectiveLine(layout), ""});
  for (size_t k = 0; k < nlpWork.qpTableaus.size(); ++k) {
    const QpTableau& t = nlpWork.qpTableaus[k];
    lines = {"Tableau " + std::to_string(k + 1) + ":"};
    for (const std::string& l : TableauViewLines(QpTableauViewOf(model, layout, &t, false))) lines.push_back(l);
    for (const std::string& l : QpBasicSolutionLines(model, layout, t)) lines.push_back(l);
    // What the screen said of this tableau beyond its numbers: a stall and
    // the way out of it, a negative basic variable.
    if (QpPhaseOutcome(t, layout, model) == QpOutcome::Stalled) lines.push_back(QpTableauStateLine(model, layout, t));
    const std::string warning = QpTableauWarning(model, layout, t);
    if (!warning.empty()) lines.push_back(warning);
    // A tableau keeps the basis it had before its pivot, so basis[leavingRow] still names the
    // variable that left.
    if (t.entering > 0)
      lines.push_back("Entering basic variable: " + QpColumnName(layout, t.entering) +
                      "   Leaving basic variable: " + QpColumnName(layout, t.basis[t.leavingRow]));
    lines.push_back("");
    PrintBlock(lines);
  }
  const QpTableau& last = nlpWork.qpTableaus.back();
  const QpOutcome outcome = QpPhaseOutcome(last, layout, model);
  // Continue, Stalled and NegativeValue are not ends of phase 1, so a run in one of them prints no
  // result.
  if (outcome == QpOutcome::Optimal || outcome == QpOutcome::NoSolution) PrintBlock(QpResultLines(model, layout, last));
}
