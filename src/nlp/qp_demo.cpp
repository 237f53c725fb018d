// The modified simplex demonstration (Demo menu of area 6, QP.DMO): the
// file's quadratic program solved from its model to the optimum. The screens
// are the procedure's own, with the tableaus computed here by the choices the
// first iteration asks for (the best reduced cost, the smallest ratio), and
// each is followed by the file's next text layer. Nothing of the student's
// work is touched.
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/qp_screens.h"
#include "platform/disk.h"
#include "shell/demo_runner.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/plot.h"

// The demonstration stops after this many pivots, whatever its file holds.
constexpr size_t QpDemoMaxPivots = 12;

// The tableaus from the first to the end of phase 1.
static std::vector<QpTableau> QpDemoTableaus(const QpModel& model, const QpLayout& layout) {
  std::vector<QpTableau> tableaus = {QpFirstTableau(model, layout)};
  while (tableaus.size() <= QpDemoMaxPivots) {
    const QpOutcome outcome = QpPhaseOutcome(tableaus.back(), layout, model);
    Rational best;
    int16_t column = 0, row = 0;
    if (outcome == QpOutcome::Continue) {
      QpBestEntering(tableaus.back(), layout, best, column);
      row = QpTextbookLeavingRow(tableaus.back(), layout, column);
    } else if (outcome != QpOutcome::Stalled || !QpStallPivot(tableaus.back(), layout, column, row)) {
      break;
    }
    if (row == 0) break;
    tableaus.back().entering = column;
    tableaus.back().leavingRow = row;
    tableaus.push_back(QpPivot(tableaus.back(), layout, column, row));
  }
  return tableaus;
}

static void DrawModelScreen(const QpModel& model) {
  DrawText(model.minimize ? "Min f( ) =" : "Max f( ) =", 1, 1, 10);
  DrawTextBold("X", 7, 1, 1);
  DrawPolynomial(model.objective, 12, 1, 1, 10, 0);
  DrawText("subject to", 1, 3, 10);
  for (int16_t i = 1; i <= model.m; ++i) {
    // The row as it would be written by hand: no terms of coefficient 0.
    std::string s;
    for (int16_t j = 1; j <= model.n; ++j) {
      const double a = model.a[i][j];
      if (a == 0.0) continue;
      if (!s.empty()) s += a < 0 ? " - " : " + ";
      s += FormatReal(!s.empty() && a < 0 ? -a : a, 5) + "X" + std::to_string(j);
    }
    if (s.empty()) s = "0";
    DrawText(s, 5, static_cast<int16_t>(3 + i), 60);
    DrawRelation(0, static_cast<int16_t>(5 + s.size() + 1), static_cast<int16_t>(3 + i));
    DrawText(FormatReal(model.b[i], 8), static_cast<int16_t>(5 + s.size() + 3), static_cast<int16_t>(3 + i), 8);
  }
  std::string bounds;
  for (int16_t j = 1; j <= model.n; ++j) bounds += "X" + std::to_string(j) + (j < model.n ? ", " : "");
  const int16_t row = static_cast<int16_t>(4 + model.m);
  DrawText(bounds, 5, row, 20);
  DrawRelation(2, static_cast<int16_t>(5 + bounds.size() + 1), row);
  DrawText("0", static_cast<int16_t>(5 + bounds.size() + 3), row, 1);
}

namespace {

// The quadratic program of the file and the tableaus of its solution.
struct QpDemoWork {
  QpModel model;
  QpLayout layout;
  std::vector<QpTableau> tableaus;
};

// Reads the model and solves it; the screens are the model, the system, each
// tableau and the result.
int BeginQpDemo(TextFile& file, QpDemoWork& work) {
  Polynomial f;
  LinearModel linear;
  const int16_t keptIntegerCount = ipWork.integerCount;  // reading a model resets it
  ReadPolynomial(file, f);
  ReadLinearModel(file, linear);
  ipWork.integerCount = keptIntegerCount;
  std::string change;
  const std::string problem = QpModelFrom(linear, f, work.model, change);
  if (!problem.empty()) {
    DrawText(change, 10, 11, 70, 0);
    ShowMessageAndWait("QP.DMO: " + problem);
    return 0;
  }
  work.layout = QpLayoutOf(work.model);
  work.tableaus = QpDemoTableaus(work.model, work.layout);
  return static_cast<int>(work.tableaus.size()) + 3;
}

void DrawQpDemoScreen(TextFile& file, const QpDemoWork& work, int k) {
  const int screens = static_cast<int>(work.tableaus.size()) + 3;
  if (k == 1) {
    DrawModelScreen(work.model);
  } else if (k == 2) {
    DrawQpSystemScreen(work.model, work.layout, 1);
  } else if (k < screens) {
    const QpTableau& t = work.tableaus[k - 3];
    DrawQpTableauScreen(work.model, work.layout, t, static_cast<int16_t>(k - 2), t.entering, 1);
  } else {
    DrawQpResultScreen(work.model, work.layout, work.tableaus.back(), 1);
  }
  DrawTextLayer(file);
}

}  // namespace

void RunQpDemo() {
  QpDemoWork work;
  RunDemonstration({.fileName = "QP.DMO",
                    .begin = [&work](TextFile& file) { return BeginQpDemo(file, work); },
                    .draw = [&work](TextFile& file, int screen) { DrawQpDemoScreen(file, work, screen); },
                    .next = [](int) { ClearScreen(); }});
}
