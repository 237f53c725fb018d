// Clicks and taps. A click never does anything the keys could not: a bar label
// is its F-key, a menu line is its digit, and a click on a field or a tree node
// is the arrow keys that take the selection there, pressed one at a time and
// drawn in between, so each procedure keeps its own rules for moving. Where
// the arrows can also step back into finished work, the procedure says which
// fields its current form holds and where each arrow leads among them, and
// the click presses only those. Each procedure's record says which of these
// routes its clicks take.
#include "shell/pointer.h"

#include <cstdlib>

#include "shell/main_loop.h"
#include "shell/menus.h"
#include "shell/procedures.h"
#include "toolkit/entry_form.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

namespace {

// A form has fewer fields than this; a walk that takes longer has gone astray.
constexpr int MaxPointerSteps = 64;

// ---- Bar and menus ----

struct BarLabel {
  const char* text;
  int16_t column;
  int16_t row;
  int16_t width;  // cells that answer the click
  uint8_t scan;
};

// Row 25's "A:" and "P:" name the area and the procedure; a click there opens
// the menu that changes them.
constexpr BarLabel BarLabels[] = {
    {"F1-File", 1, 24, 7, ScanF1},         {"F2-Area", 17, 24, 7, ScanF2}, {"F3-Procedure", 33, 24, 12, ScanF3},
    {"F5-Help", 57, 24, 7, ScanF5},        {"F6-Demo", 73, 24, 7, ScanF6}, {"A:", 1, 25, 31, ScanF2},
    {"P:", 33, 25, 47, ScanF3},
};

// True when the screen shows the text at the cell: a label acts only while
// it is drawn, so a menu or help screen that has cleared the bar ignores it.
bool ScreenShows(const char* text, int16_t column, int16_t row) {
  for (int i = 0; text[i]; ++i)
    if (ScreenCharAt(column + i, row) != text[i]) return false;
  return true;
}

bool BarKey(PointerCell cell, uint8_t& scan) {
  for (const BarLabel& label : BarLabels) {
    if (cell.row != label.row || cell.column < label.column || cell.column >= label.column + label.width) continue;
    if (!ScreenShows(label.text, label.column, label.row)) return false;
    scan = label.scan;
    return true;
  }
  return false;
}

// ---- Fields ----

// The selection rectangle a click moves: the open field, or the rectangle
// over the entries of the dynamic-programming table.
struct Selection {
  int16_t column = 0;
  int16_t row = 0;
  int16_t width = 0;
};

bool CurrentSelection(Selection& s) {
  if (editField.active) {
    s = {editField.column, editField.row, editField.width};
    return true;
  }
  const Procedure* p = CurrentProcedure();
  return p && p->pointerSelection && p->pointerSelection(s.column, s.row, s.width);
}

struct FieldDistance {
  int rows;
  int columns;
  bool operator<(const FieldDistance& other) const {
    return rows != other.rows ? rows < other.rows : columns < other.columns;
  }
};

FieldDistance DistanceTo(const Selection& s, PointerCell cell) {
  int last = s.column + (s.width > 1 ? s.width : 1) - 1;
  int columns = cell.column < s.column ? s.column - cell.column : cell.column > last ? cell.column - last : 0;
  return {std::abs(cell.row - s.row), columns};
}

// One arrow key, handled as the main loop handles it, and the screen drawn.
void PressArrow(uint8_t scan) {
  DispatchKey({true, scan});
  RefreshScreen();
}

uint8_t Opposite(uint8_t scan) {
  switch (scan) {
    case ScanUp: return ScanDown;
    case ScanDown: return ScanUp;
    case ScanLeft: return ScanRight;
    default: return ScanLeft;
  }
}

// Up or down to the clicked row, then left or right along it. The walk ends
// where an arrow moves the selection no more, and a step that brings it no
// nearer is taken back with the opposite arrow: the click was between fields
// or beyond the last one.
// A step that closes the selection (the procedure went on to another step)
// ends it too.
void MoveSelectionToward(PointerCell cell) {
  const int16_t area = appState.area;
  const int16_t procedure = appState.procedure;
  Selection s;
  auto stillThere = [&] { return appState.area == area && appState.procedure == procedure && CurrentSelection(s); };
  for (int step = 0; step < MaxPointerSteps && stillThere(); ++step) {
    FieldDistance before = DistanceTo(s, cell);
    if (before.rows == 0 && before.columns == 0) return;
    uint8_t scan = cell.row != s.row ? (cell.row < s.row ? ScanUp : ScanDown)
                                     : (cell.column < s.column ? ScanLeft : ScanRight);
    const Selection from = s;
    PressArrow(scan);
    if (!stillThere()) return;
    if (s.column == from.column && s.row == from.row) return;  // the arrow goes no further
    if (!(DistanceTo(s, cell) < before)) {
      PressArrow(Opposite(scan));
      return;
    }
  }
}

// ---- Entry forms ----

bool AtSlot(const FormSlot& slot) {
  return editField.active && appState.procStep == slot.step &&
         (slot.subStep == AnySubStep || appState.procSubStep == slot.subStep);
}

// The keys one at a time, each drawn; should a key not arrive where the form
// says (a refused value, say), the walk ends there, as the student's would.
void WalkForm(const EntryForm& form, PointerCell cell) {
  const int16_t target = SlotAt(form, cell.column, cell.row);
  std::vector<uint8_t> scans;
  std::vector<int16_t> arrivals;
  if (target == NoSlot || !KeysToSlot(form, target, scans, arrivals)) return;
  const int16_t area = appState.area;
  const int16_t procedure = appState.procedure;
  for (size_t i = 0; i < scans.size(); ++i) {
    PressArrow(scans[i]);
    if (appState.area != area || appState.procedure != procedure || !AtSlot(form.slots[arrivals[i]])) return;
  }
}

// ---- Steps that wait for ENTER ----

// A step of a procedure waits for ENTER alone when nothing on it takes a tap:
// no field is open, no selection stands on a table, the step takes no letter
// (a tree's walk takes f and i, so there a tap is not ENTER), and the
// procedure's drawing has nothing at the cell. "Press ENTER to continue"
// under a graph, "Press ENTER to solve for t*" and their kind.
bool StepWaitsForEnter(PointerCell cell) {
  const Procedure* p = CurrentProcedure();
  if (!p) return false;
  Selection s;
  if (CurrentSelection(s)) return false;
  if (p->stepKeys) {
    const char* letters = p->stepKeys();
    if (letters && *letters) return false;
  }
  std::vector<uint8_t> scans;
  return !(p->pointerKeys && p->pointerKeys(cell.column, cell.row, scans));
}

}  // namespace

bool SelectionCells(int16_t& column, int16_t& row, int16_t& width) {
  Selection s;
  if (!CurrentSelection(s)) return false;
  column = s.column;
  row = s.row;
  width = s.width;
  return true;
}

int MenuLineAt(PointerCell cell) {
  if (openMenuOptions <= 0) return 0;
  int k = cell.row - 4;
  if (k >= 1 && k <= openMenuOptions && k <= 9 && menuEnabled[k] && ScreenCharAt(10, cell.row) != ' ') return k;
  return 0;
}

void PointerKeys(PointerCell cell, std::vector<uint8_t>& keys) {
  uint8_t scan = 0;
  if (BarKey(cell, scan)) {
    keys = {0, scan};
    return;
  }
  if (openMenuOptions > 0) {
    if (int k = MenuLineAt(cell)) keys = {static_cast<uint8_t>('0' + k)};
    return;
  }
  // "Press ENTER to continue" and its kind, on a modal screen or at a
  // procedure's step: the tap is the key asked for.
  const ModalWait* wait = CurrentModalWait();
  if (wait ? wait->tapIsEnter : StepWaitsForEnter(cell)) {
    keys = {KeyEnter};
    return;
  }
  keys = {0, ScanPointer};
}

void RoutePointer(PointerCell cell) {
  const Procedure* p = CurrentProcedure();
  if (!p) return;
  // A drawing the procedure walks itself (a tree) answers alone.
  if (p->pointerKeys) {
    std::vector<uint8_t> scans;
    if (p->pointerKeys(cell.column, cell.row, scans))
      for (uint8_t scan : scans) PressArrow(scan);
    return;
  }
  // The procedures whose arrows can step back out of a form into work already
  // done (and so undo it) say in their records which fields their current form
  // holds and where each arrow leads among them; a click takes only those keys,
  // and only inside that form.
  if (p->pointerForm && editField.active) {
    EntryForm form;
    if (p->pointerForm(form)) {
      WalkForm(form, cell);
      return;
    }
  }
  // Where the arrows cannot leave the fields around the cell, the click walks
  // toward it by them. Elsewhere the arrows step back through the prompts,
  // which no click may do.
  if (p->pointerWalks && p->pointerWalks(cell.column, cell.row)) MoveSelectionToward(cell);
}
