// The modified simplex demonstration (Demo menu of area 6, QP.DMO): the
// file's quadratic program solved from its model to the optimum. The screens
// are the procedure's own, with the tableaus computed here by the choices the
// first iteration asks for (the best reduced cost, the smallest ratio), and
// each is followed by the file's next text layer. Nothing of the student's
// work is touched.
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/qp_screens.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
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
    double best;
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

void RunQpDemo() {
  ClearScreen();
  TextFile file;
  if (!file.OpenData("QP.DMO")) {
    ShowMessageAndWait("Can't find QP.DMO on disk.");
    ClearScreen();
    MarkDirty(1, 25);
    appState.screenDrawn = false;
    return;
  }
  Polynomial f;
  LinearModel linear;
  const int16_t keptIntegerCount = integerCount;  // reading a model resets it
  ReadPolynomial(file, f);
  ReadLinearModel(file, linear);
  integerCount = keptIntegerCount;
  QpModel model;
  std::string change;
  const std::string problem = QpModelFrom(linear, f, model, change);
  if (!problem.empty()) {
    file.Close();
    DrawText(change, 10, 11, 70, 0);
    ShowMessageAndWait("QP.DMO: " + problem);
    ClearScreen();
    MarkDirty(1, 25);
    appState.screenDrawn = false;
    return;
  }
  const QpLayout layout = QpLayoutOf(model);
  const std::vector<QpTableau> tableaus = QpDemoTableaus(model, layout);
  // The model, the system, each tableau, the result.
  const size_t screens = tableaus.size() + 3;
  for (size_t k = 1; k <= screens; ++k) {
    ClearScreen();
    if (k == 1) {
      DrawModelScreen(model);
    } else if (k == 2) {
      DrawQpSystemScreen(model, layout, 1);
    } else if (k < screens) {
      const QpTableau& t = tableaus[k - 3];
      DrawQpTableauScreen(model, layout, t, static_cast<int16_t>(k - 2), t.entering, 1);
    } else {
      DrawQpResultScreen(model, layout, tableaus.back(), 1);
    }
    DrawTextLayer(file);
    uint8_t key;
    do {
      key = ReadModalKey();
    } while (key != KeyEsc && key != KeyEnter);
    if (key == KeyEsc) break;
  }
  file.Close();
  ClearScreen();
  MarkDirty(1, 25);
  appState.screenDrawn = false;
}
