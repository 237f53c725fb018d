// The one-dimensional search demonstration (Demo menu of area 6, ONED.DMO):
// the file's function, its derivative and bounds, then its screens, each the
// procedure's own screen with the number of iterations the file gives and the
// file's next text layer. The iterations are computed here by the rule the
// method teaches (the sign of df/dX at X' says which bound X' replaces), so
// the table is what the procedure shows a student who chooses rightly. The
// student's search is set aside and put back.
#include <string>
#include <utility>
#include <vector>

#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "shell/app_state.h"
#include "shell/demo_runner.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

// The demonstration shows at most this many screens, whatever its file says.
constexpr int OneDimDemoMaxScreens = 12;
// And never more iterations than a table could be built from.
constexpr int OneDimDemoMaxSteps = 60;

namespace {

// What the demonstration overwrites.
struct KeptOneDimWork {
  Polynomial function, derivative;
  double lower = 0, upper = 0;
  bool minimize = false;
  std::vector<SearchStep> steps;
  bool stepsExist = false;
};

void Keep(KeptOneDimWork& kept) {
  kept.function = nlpWork.searchFunction;
  kept.derivative = nlpWork.searchDerivative;
  kept.lower = nlpWork.searchLower;
  kept.upper = nlpWork.searchUpper;
  kept.minimize = nlpWork.searchMinimize;
  kept.steps = std::move(nlpWork.searchSteps);
  kept.stepsExist = nlpWork.searchStepsExist;
  nlpWork.searchSteps.clear();
  nlpWork.searchStepsExist = false;
}

void PutBack(KeptOneDimWork& kept) {
  nlpWork.searchFunction = kept.function;
  nlpWork.searchDerivative = kept.derivative;
  nlpWork.searchLower = kept.lower;
  nlpWork.searchUpper = kept.upper;
  nlpWork.searchMinimize = kept.minimize;
  nlpWork.searchSteps = std::move(kept.steps);
  nlpWork.searchStepsExist = kept.stepsExist;
}

// f, df/dX, Max or Min, the bounds and the number of screens.
int BeginOneDimDemo(TextFile& file) {
  ReadPolynomial(file, nlpWork.searchFunction);
  ReadPolynomial(file, nlpWork.searchDerivative);
  nlpWork.searchFunction.variableCount = 1;
  nlpWork.searchDerivative.variableCount = 1;
  nlpWork.searchMinimize = IsMinKeyword(file.ReadLine());
  StoreSearchLower(file.ReadReal());
  StoreSearchUpper(file.ReadReal());
  const int screens = file.ReadInt();
  return screens < 0 ? 0 : (screens > OneDimDemoMaxScreens ? OneDimDemoMaxScreens : screens);
}

// The first `count` iterations, each bound chosen by the sign of df/dX at X':
// when maximizing a rising f keeps the upper half, a falling one the lower.
void BuildSteps(int count) {
  ClearSearchSteps();
  if (count <= 0) return;
  StartSearchSteps();
  for (int k = 1; k < count && k < OneDimDemoMaxSteps; ++k) {
    const double slope = nlpWork.searchSteps.back().derivative;
    const bool optimumAbove = nlpWork.searchMinimize ? slope < 0.0 : slope > 0.0;
    AppendSearchStep(optimumAbove ? 2 : 1);
  }
}

// A screen: the number of iterations its table shows (0: none), then the
// procedure's rows of f, df/dX and the bounds, the table, and the text.
void DrawOneDimDemoScreen(TextFile& file) {
  BuildSteps(file.ReadInt());
  MarkDirty(1, 25);
  DrawSearchPolynomialRow(nlpWork.searchMinimize ? "Min f(X) =" : "Max f(X) =", nlpWork.searchFunction, 2, 1, false);
  DrawSearchPolynomialRow("df(X)/dX =", nlpWork.searchDerivative, 4, 3.5, false);
  DrawSearchBounds();
  if (!nlpWork.searchSteps.empty()) DrawSearchSteps();
  DrawTextLayer(file);
}

}  // namespace

void RunOneDimDemo() {
  KeptOneDimWork kept;
  Keep(kept);
  RunDemonstration({.fileName = "ONED.DMO",
                    .begin = BeginOneDimDemo,
                    .draw = [](TextFile& file, int) { DrawOneDimDemoScreen(file); },
                    .next = [](int) { ClearScreen(); },
                    .stopAtFileEnd = true});
  PutBack(kept);
}
