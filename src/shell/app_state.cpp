// The shared state every procedure reads and writes, and ResetWork.
#include "shell/app_state.h"

#include "dp/dp_work.h"
#include "files/model_file.h"
#include "ip/ip_work.h"
#include "nlp/nlp_work.h"
#include "shell/procedures.h"
#include "toolkit/field.h"
#include "toolkit/plot.h"

AppState appState;
bool areaChosen = false;

// ---- Work ----

void ResetWork() {
  ResetIpWork();    // the three linear models, entry flags, tableau chain, trees, incumbent
  ResetNlpWork();   // nlpObjective, tolerances, Frank-Wolfe flags, every nonlinear list
  reservedHeaderByte4 = 1;
  appState.procedure = 0;
  editField.active = false;
  editField.text.clear();
  editField.previousText.clear();
  editField.column = 0;
  editField.row = 0;
  editField.width = 0;
  editField.alignment = 0;
  appState.procStep = 0;
  appState.procSubStep = 0;
  ResetDpWork();    // dpStarted
  reservedHeaderByte2 = 0;
  reservedHeaderByte3 = 0;
  appState.screenDrawn = false;
  appState.printLine = 0;
  editField.showingPrevious = false;
  currentPlot = PlotRecord{};
  ResetProcedureSaved();
  UseWorkingModelOfArea(appState.area);
}

void RequestQuit() {
  appState.screenDrawn = false;
  appState.quitRequested = true;
}

bool IsBetween(int16_t value, int16_t low, int16_t high) { return low <= value && value <= high; }
