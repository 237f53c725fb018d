// The gradient-search demonstration (Demo menu of area 6, GRADIENT.DMO): eight
// screens built from the file's polynomials, five iterations, plots and text
// layers, with the student's work kept aside and put back afterwards.
#include <utility>

#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "shell/demo_runner.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

// Lends the shared search state to a scripted demonstration: the student's work is put aside, the
// file's polynomials and iterations take its place, and everything is put back once the runner
// returns. The drawing routines therefore work on nlpWork just as they do in a real search. The
// file is read in sequence, first the data and then what each screen takes from it, so the order
// of the reads must match the order in the file.
constexpr int GradientDemoScreens = 8;
constexpr int GradientDemoIterations = 5;

namespace {

// What the demonstration overwrites.
struct KeptSearchWork {
  PlotRecord plot;
  std::vector<GradientIteration> gradients;
  // Kept beside the vector, because an empty vector does not tell whether the list exists.
  bool gradientsExist;
  Polynomial objective, function, derivative1, derivative2;
  std::vector<SearchStep> steps;
  bool stepsExist;
  double tolerance;
};

void Keep(KeptSearchWork& kept) {
  kept.plot = currentPlot;
  kept.gradients = std::move(nlpWork.gradList);
  kept.gradientsExist = nlpWork.gradListExists;
  // A vector that has been moved from may hold anything, and ReadDemoIterations appends, so it is
  // emptied explicitly.
  nlpWork.gradList.clear();
  nlpWork.gradListExists = false;
  kept.objective = nlpWork.nlpObjective;
  kept.function = nlpWork.searchFunction;
  kept.derivative1 = nlpWork.partialDerivative[1];
  kept.derivative2 = nlpWork.partialDerivative[2];
  kept.steps = nlpWork.searchSteps;
  kept.stepsExist = nlpWork.searchStepsExist;
  kept.tolerance = nlpWork.gradientTolerance;
}

// Moves the two lists out of kept, so it can be used only once for each Keep.
void PutBack(KeptSearchWork& kept) {
  nlpWork.gradList = std::move(kept.gradients);
  nlpWork.gradListExists = kept.gradientsExist;
  currentPlot = kept.plot;
  nlpWork.nlpObjective = kept.objective;
  nlpWork.searchFunction = kept.function;
  nlpWork.partialDerivative[1] = kept.derivative1;
  nlpWork.partialDerivative[2] = kept.derivative2;
  nlpWork.searchSteps = std::move(kept.steps);
  nlpWork.searchStepsExist = kept.stepsExist;
  nlpWork.gradientTolerance = kept.tolerance;
}

// Each iteration is seven numbers in the file: X', its gradient, t* and the next point, the pairs
// in the order X1, X2. The five iterations take 35.
void ReadDemoIterations(TextFile& file) {
  for (int k = 0; k < GradientDemoIterations; ++k) {
    nlpWork.gradList.emplace_back();
    // Taken anew on each pass, since the next emplace_back may move the records.
    GradientIteration& g = nlpWork.gradList.back();
    g.trialSolution[1] = file.ReadReal();
    g.trialSolution[2] = file.ReadReal();
    g.gradientValue[1] = file.ReadReal();
    g.gradientValue[2] = file.ReadReal();
    for (int j = 1; j <= 2; ++j) {
      // The line's a and b are not in the file: a is X' itself and b its gradient.
      g.lineConstant[j] = g.trialSolution[j];
      g.lineSlope[j] = g.gradientValue[j];
    }
    g.stepLength = file.ReadReal();
    g.nextSolution[1] = file.ReadReal();
    g.nextSolution[2] = file.ReadReal();
  }
  nlpWork.gradListExists = true;
}

// h(t)/100 of the first line, (0, 0) + t (28, 4), over the plot of screen 4.
double FirstLineCurve(double t) {
  // At t = 0.05 this is (40 - 1.44 - 3.8416) / 100, about 0.347.
  return (800.0 * t - 576.0 * IntPower(t, 2) - 614656.0 * IntPower(t, 4)) / 100.0;
}

void DrawFirstLineCurve() {
  for (int i = 0; i < 100; ++i) {
    // The 100 chords run from t = 0 to 1/7. The curve falls below zero near t = 0.106, so the last
    // one drawn ends at 74/700 and the rest are skipped.
    double t1 = i / 700.0, t2 = (i + 1) / 700.0;
    double y1 = FirstLineCurve(t1), y2 = FirstLineCurve(t2);
    if (y1 >= 0.0 && y2 >= 0.0) Line(CurrentPlotX(t1), CurrentPlotY(y1), CurrentPlotX(t2), CurrentPlotY(y2));
  }
}

void DrawDemoScreen(TextFile& file, int k) {
  // The plot goes first, so that formulas, table and text are drawn over it.
  if (k == 3 || k == 4 || k == 5 || k == 7 || k == 8) ShowFilePlot(file);
  switch (k) {
    case 1:
      DrawPolynomial(nlpWork.nlpObjective, 20, 4, 1, MaxTerms, 0);
      DrawText(".", 73, 4, 1);
      DrawPolynomial(nlpWork.partialDerivative[1], 10, 8, 1, MaxTerms, 0);
      DrawText(",", 41, 8, 1);
      DrawPolynomial(nlpWork.partialDerivative[2], 10, 10, 1, MaxTerms, 0);
      DrawText(".", 32, 10, 1);
      DrawPolynomial(nlpWork.partialDerivative[1], 14, 14, 1, MaxTerms, 0);
      DrawPolynomial(nlpWork.partialDerivative[2], 49, 14, 1, MaxTerms, 0);
      DrawText(".", 74, 14, 1);
      break;
    case 2:
    case 6:
      DrawPolynomial(nlpWork.partialDerivative[1], 14, 3, 1, MaxTerms, 0);
      DrawPolynomial(nlpWork.partialDerivative[2], 49, 3, 1, MaxTerms, 0);
      DrawPolynomial(nlpWork.nlpObjective, 13, 2, 1, MaxTerms, 0);
      break;
    case 3: DrawPolynomial(nlpWork.nlpObjective, 14, 19, 2, MaxTerms, 0); break;
    case 4:
      ClearCellBlock(1, 2, 4, 4);
      ClearCellBlock(76, 13, 79, 14);
      // Starting at column 7, 576t ends at column 30 and 614,656t at column 42, so the exponents
      // stand at 31 and 43.
      DrawText("f(28t, 4t) = 800t - 576t  - 614,656t", 7, 3, 70);
      DrawSuperscript(2, 31, 3, 1);
      DrawSuperscript(4, 43, 3, 1);
      DrawText("t", 77, 13, 1);
      DrawFirstLineCurve();
      break;
    // Iterations fill the table from row 10, one row each: this screen shows the first, screen 7
    // two and screen 8 all five.
    case 5: DrawGradientIterations(9, 10); break;
    case 7: DrawGradientIterations(9, 11); break;
    case 8: DrawGradientIterations(9, 14); break;
    default: break;
  }
  DrawTextLayer(file);
  if (k == 8) {
    VerticalRule(7.5, 2, 1);
    VerticalRule(18.5, 2, 1);
  }
}

}  // namespace

void RunGradientDemo() {
  KeptSearchWork kept;
  // Must come before the runner starts, because begin overwrites this state and appends to the
  // list.
  Keep(kept);
  RunDemonstration({.fileName = "GRADIENT.DMO",
                    .begin =
                        [](TextFile& file) {
                          ReadPolynomial(file, nlpWork.nlpObjective);
                          ReadPolynomial(file, nlpWork.partialDerivative[1]);
                          ReadPolynomial(file, nlpWork.partialDerivative[2]);
                          // The tolerance is set here, not read from the file, and the student's
                          // own returns with PutBack.
                          nlpWork.gradientTolerance = 0.1;
                          ReadDemoIterations(file);
                          return GradientDemoScreens;
                        },
                    .draw = DrawDemoScreen,
                    .next = [](int) { ClearScreen(); }});
  nlpWork.gradList.clear();
  PutBack(kept);
}
