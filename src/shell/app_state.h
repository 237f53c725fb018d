// The application state every procedure reads and writes, and ResetWork.
// Owns appState. The loop that drives it is main_loop.h.
#pragma once
#include <cstdint>

#include "toolkit/messages.h"

enum AreaCode : int16_t { AreaDynamic = 4, AreaInteger = 5, AreaNonlinear = 6 };

struct AppState {
  int16_t area = AreaDynamic;
  int16_t procedure = 0;
  int16_t procStep = 0;
  int16_t procSubStep = 0;
  bool quitRequested = false;
  int16_t stepCounter = 1;
  bool screenDrawn = false;
  int16_t dirtyFromRow = 26;  // the empty range is 26..0
  int16_t dirtyToRow = 0;
  int16_t printLine = 0;
};

// Set by StartGraphics; changed by the menus, the start routines, Open and
// ResetWork; back to its start-up value by the tests' reset.
extern AppState appState;
// The student has chosen an area (the Area menu, or Open, which brings the
// file's area): until then the area hint asks for one instead of assuming it.
// False at start-up; New keeps it.
extern bool areaChosen;
// The three reserved bytes of the model file's header (offsets 2531..2533),
// which nothing reads. Reset by ResetWork (0, 0, 1) and set to (.., .., 1)
// at start-up; restored by Open.
extern uint8_t reservedHeaderByte2;
extern uint8_t reservedHeaderByte3;
extern uint8_t reservedHeaderByte4;

// New (and start-up): the work of every area, the edit field and the plot
// back to their start-up values. The area the student is in stays, with
// areaChosen, the end of the start-up page (stepCounter) and the marks of the
// menu New was chosen from.
void ResetWork();
void RequestQuit();
bool IsBetween(int16_t value, int16_t low, int16_t high);

// Marks rows a..b for the next refresh (the last assignment wins).
inline void MarkDirty(int16_t fromRow, int16_t toRow) {
  appState.dirtyFromRow = fromRow;
  appState.dirtyToRow = toRow;
}
inline bool RowDirty(int16_t row) { return IsBetween(row, appState.dirtyFromRow, appState.dirtyToRow); }

// The toolkit's "Sorry" message, with the refresh marks of the application
// state.
inline void ShowSorry() { ShowSorry(appState.dirtyFromRow, appState.dirtyToRow, appState.screenDrawn); }
// The same with the reason the answer is wrong above it.
inline void ShowSorry(const std::string& reason) {
  ShowSorry(reason, appState.dirtyFromRow, appState.dirtyToRow, appState.screenDrawn);
}
