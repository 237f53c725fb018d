// The SUMT demonstration (Demo menu of area 6, SUMT.DMO): six screens of
// plots and text layers. After the first screen only the left part below
// row 2 is cleared, so each later screen is drawn over what the one before
// left in the formula rows and in columns 29..80.
#include "nlp/nlp_work.h"
#include "platform/disk.h"
#include "shell/demo_runner.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

constexpr int SumtDemoScreens = 6;

static void DrawSumtDemoScreen(TextFile& file, int k) {
  ShowFilePlot(file);
  DrawTextLayer(file);
  if (k == 1) {
    // The fraction bars of the two formulas and the constraints' signs.
    Underline(8, 17, 13);
    Underline(24, 17, 2);
    Underline(29, 17, 2);
    Underline(52, 23, 13);
    Underline(68, 23, 2);
    Underline(73, 23, 2);
    DrawRelation(0, 31, 6);
    DrawRelation(2, 32, 8);
    DrawRelation(2, 24, 8);
  } else if (k == 2) {
    Underline(43, 2, 13);
    Underline(59, 2, 2);
    Underline(64, 2, 2);
  }
}

void RunSumtDemo() {
  const PlotRecord keptPlot = currentPlot;
  RunDemonstration({.fileName = "SUMT.DMO",
                    .begin = [](TextFile&) { return SumtDemoScreens; },
                    .draw = DrawSumtDemoScreen,
                    .next =
                        [](int k) {
                          if (k == 1)
                            ClearScreen();
                          else
                            ClearCellBlock(1, 3, 28, 25);
                        }});
  currentPlot = keptPlot;
}
