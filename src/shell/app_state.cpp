// The shared state every procedure reads and writes, and ResetWork.
#include "shell/app_state.h"

#include "shell/procedures.h"
#include "toolkit/field.h"
#include "toolkit/plot.h"

// Keeps the running procedure, its steps and the repaint marks in one global record that other
// files change directly. ResetWork runs the areas' own resets before it clears the shared state.
// RequestQuit just sets flags.
AppState appState;
bool areaChosen = false;
uint8_t reservedHeaderByte2 = 0;
uint8_t reservedHeaderByte3 = 0;
uint8_t reservedHeaderByte4 = 1;

// ---- Work ----

void ResetWork() {
  // Each area's models, lists, trees and flags (their records say what).
  for (const AreaRecord* area : AllAreas())
    if (area->work && area->work->reset) area->work->reset();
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
  reservedHeaderByte2 = 0;
  reservedHeaderByte3 = 0;
  appState.screenDrawn = false;
  appState.printLine = 0;
  editField.showingPrevious = false;
  currentPlot = PlotRecord{};
  ResetProcedureSaved();
  // Comes last, so nothing above overwrites what entering the area sets.
  EnterArea(appState.area);
}

void RequestQuit() {
  appState.screenDrawn = false;
  appState.quitRequested = true;
}

// Both ends count; with low above high, as in 26..0, no value passes.
bool IsBetween(int16_t value, int16_t low, int16_t high) { return low <= value && value <= high; }
