// The Frank-Wolfe demonstration (Demo menu of area 6, FRNKWOLF.DMO): five
// screens built from the file's objective, constraints, plots and text
// layers, with the student's plot, model and objective put back afterwards.
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "shell/demo_runner.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

constexpr int FrankWolfeDemoScreens = 5;

static void DrawFrankWolfeDemoScreen(TextFile& file, int k) {
  switch (k) {
    case 1:
      DrawPolynomial(nlpWork.nlpObjective, 17, 5, 1, MaxTerms, 0);
      DrawLinearModelForm(ipWork.workingModel, 7, 20);
      break;
    case 3: DrawPolynomial(nlpWork.nlpObjective, 8, 2, 1, MaxTerms, 0); break;
    default: DrawPolynomial(nlpWork.nlpObjective, 8, 3, 1, MaxTerms, 0); break;
  }
  ShowFilePlot(file);
  DrawTextLayer(file);
  // The ranges 0 <= t <= 1 of the line searches.
  if (k == 3) {
    const int16_t glyphs[][2] = {{16, 7}, {20, 7}, {30, 14}, {34, 14}, {3, 19}, {7, 19}};
    for (const auto& g : glyphs) DrawRelation(0, g[0], g[1]);
  } else if (k == 4) {
    DrawRelation(0, 55, 21);
    DrawRelation(0, 59, 21);
  }
}

void RunFrankWolfeDemo() {
  const PlotRecord keptPlot = currentPlot;
  const LinearModel keptModel = ipWork.workingModel;
  const Polynomial keptObjective = nlpWork.nlpObjective;
  const int16_t keptIntegerCount = ipWork.integerCount;  // reading a model resets it
  RunDemonstration({.fileName = "FRNKWOLF.DMO",
                    .begin =
                        [](TextFile& file) {
                          ReadPolynomial(file, nlpWork.nlpObjective);
                          ReadLinearModel(file, ipWork.workingModel);
                          return FrankWolfeDemoScreens;
                        },
                    .draw = DrawFrankWolfeDemoScreen,
                    .next = [](int) { ClearScreen(); }});
  currentPlot = keptPlot;
  ipWork.workingModel = keptModel;
  nlpWork.nlpObjective = keptObjective;
  ipWork.integerCount = keptIntegerCount;
}
