// The SUMT demonstration (Demo menu of area 6, SUMT.DMO): six screens of
// plots and text layers. After the first screen only the left part below
// row 2 is cleared, so each later screen is drawn over what the one before
// left in the formula rows and in columns 29..80.
#include "nlp/nlp_work.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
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
  ClearScreen();
  TextFile file;
  if (!file.OpenData("SUMT.DMO")) {
    ShowMessageAndWait("Can't find SUMT.DMO on disk.");
    ClearScreen();
    MarkDirty(1, 25);
    appState.screenDrawn = false;
    return;
  }
  const PlotRecord keptPlot = currentPlot;

  for (int k = 1; k <= SumtDemoScreens; ++k) {
    if (k == 1) ClearScreen();
    DrawSumtDemoScreen(file, k);
    uint8_t key;
    do {
      key = ReadModalKey();
    } while (key != KeyEsc && key != KeyEnter);
    if (key == KeyEsc) break;
    if (k == 1)
      ClearScreen();
    else
      ClearCellBlock(1, 3, 28, 25);
  }

  file.Close();
  ClearScreen();
  MarkDirty(1, 25);
  appState.screenDrawn = false;
  currentPlot = keptPlot;
}
