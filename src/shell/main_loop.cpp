// The main loop: start-up, one refresh and one key at a time, and the routing
// of each key to the menus, the edit field or the procedure that runs (looked
// up in the procedure records). It stands above the areas it calls.
#include "shell/main_loop.h"

#include <cstdio>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/coach.h"
#include "shell/file_commands.h"
#include "shell/intro.h"
#include "shell/menus.h"
#include "shell/pointer.h"
#include "shell/procedures.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

namespace {

// Set by the tests' checks; none otherwise.
void (*keyWaitHook)() = nullptr;
// True while the start-up page stands, whose bar shows only the prefixes of
// row 25: the refresh that puts the area hint in its place brings the labels.
// Set by the refresh that draws the page; cleared by the one after.
bool startupBarShown = false;

}  // namespace

void SetKeyWaitHook(void (*hook)()) { keyWaitHook = hook; }

// ---- Start-up ----

bool StartGraphics() {
  // The drivers and the stroked font are linked in, so registering them
  // cannot fail here.
  int result = InitGraph(RequestedAdapter());
  if (result != GrOk) {
    std::printf("Graphics error: %s\n", GraphErrorMessage(result).c_str());
    std::printf("Program aborted...\n");
    std::fflush(stdout);
    return false;
  }
  if (CurrentAdapter() != Adapter::Cga) SetBkColor(1);
  SetTextStyle(DefaultFont, 1);
  SetColor(White);
  ResetScreenText();
  SetCellGeometry(GetMaxY());
  SetPointerTranslator(PointerKeys);
  appState.area = AreaDynamic;
  appState.procedure = 0;
  appState.stepCounter = 1;
  reservedHeaderByte4 = 1;
  DrawFunctionKeyBar(appState.area);
  appState.quitRequested = false;
  editField.active = false;
  ResetWork();
  return true;
}

// ---- Main loop ----

void RunMainLoop() {
  do {
    RefreshScreen();
    ReadAndDispatchKey();
  } while (!appState.quitRequested);
}

void ReadAndDispatchKey() {
  if (keyWaitHook) keyWaitHook();
  uint8_t b = ReadKeyByte();
  if (b != 0)
    DispatchKey({false, b});
  else
    DispatchKey({true, ReadKeyByte()});
}

std::string KeysTakenNow() {
  // Every modal screen that reads the keyboard says what it waits for; with
  // none, the main loop reads the next key for the running procedure.
  if (const ModalWait* wait = CurrentModalWait()) return wait->letters;
  const Procedure* p = CurrentProcedure();
  if (!p) return "";
  std::string keys = p->stepKeys && p->stepKeys() ? p->stepKeys() : "";
  // With the coach on, T asks for a hint at every step (RouteHintKey).
  if (coachOn) keys += std::string(keys.empty() ? "" : " ") + static_cast<char>(HintLetter);
  return keys;
}

void RefreshScreen() {
  // The edit field knows no areas: it is told here whether its one-cell
  // fields sit under raised digits, and again with each key.
  oneCellFieldsClearAbove = appState.area == AreaNonlinear;
  if (IsBetween(25, appState.dirtyFromRow, appState.dirtyToRow)) DrawFunctionKeyBar(appState.area);
  // The hint replaces whatever the rows above it held, the start-up page
  // (banner and readme) included: drawn over that page it would interleave
  // with its lines.
  if (appState.procedure == 0 && appState.stepCounter > 9) {
    ClearRows(1, 22);
    DrawAreaHint();
    if (startupBarShown) DrawFunctionKeyBar(appState.area);
    startupBarShown = false;
  }
  if (appState.area == AreaDynamic && appState.procedure == 0) {
    if (appState.stepCounter < 8) {
      ClearRows(1, 22);
      startupBarShown = true;
    }
    ShowReadme(appState.stepCounter);
  } else if (const Procedure* p = CurrentProcedure()) {
    if (p->redraw) p->redraw();
  }
  if (editField.active) DrawActiveField();
  appState.screenDrawn = true;
  appState.dirtyFromRow = 26;
  appState.dirtyToRow = 0;
}

void DispatchKey(KeyEvent key) {
  oneCellFieldsClearAbove = appState.area == AreaNonlinear;
  if (key.keyExtended && key.keyChar == ScanPointer)
    RoutePointer(LastPointerCell());
  else if (key.keyExtended && key.keyChar >= ScanF1 && key.keyChar <= ScanF6)
    HandleFunctionKey(key.keyChar);
  else
    RouteProcedureKey(key);
}

// T with the coach on: the hint of the step the procedure is at, whatever
// field is open (no field takes the letter).
static bool RouteHintKey(KeyEvent key) {
  if (!coachOn || !IsHintKey(key)) return false;
  const Procedure* p = CurrentProcedure();
  if (!p) return false;
  ShowHint(p->hint ? p->hint() : NothingToJudgeHint("what is typed here is the model, or the computer does the steps."));
  return true;
}

void RouteProcedureKey(KeyEvent key) {
  if (RouteHintKey(key)) return;
  if (editField.active && !IsFieldTerminator(key)) {
    FieldKey(key.keyChar);
    return;
  }
  const Procedure* p = CurrentProcedure();
  if (p && p->onKey) p->onKey(key);
}

void HandleFunctionKey(uint8_t scan) {
  ClearScreen();
  appState.screenDrawn = false;
  if (scan != ScanF5) appState.stepCounter = 10;
  switch (scan) {
    case ScanF1: ShowFileMenu(); break;
    case ScanF2: ShowAreaMenu(); break;
    case ScanF3: ShowProcedureMenu(); break;
    case ScanF4: break;
    case ScanF5: fileCommands.help(); break;
    case ScanF6: ShowDemoMenu(); break;
    default: break;
  }
  ClearScreen();
  MarkDirty(1, 25);
}

// ---- Screens of the loop ----

void DrawAreaHint() {
  if (areaChosen)
    DrawText("Now that you have chosen an area within which to work, you have the", 5, 1, 76, 0);
  else
    DrawText("Choose an area within which to work (F2).  Within that area, you have the", 5, 1, 76, 0);
  DrawText("choice of selecting a procedure (F3) or a demonstration example (F6) next.", 1, 3, 80, 0);
  DrawText("Whenever a relevant demonstration example is available, our recommendation", 1, 5, 80, 0);
  DrawText("is to go through it before executing the corresponding procedure for the", 1, 7, 80, 0);
  DrawText("first time.", 1, 9, 15, 0);
}

// ---- Tests ----

void ResetShellForTests() {
  appState = AppState();
  coachOn = false;
  areaChosen = false;
  editField = EditField();
  oneCellFieldsClearAbove = false;
  startupBarShown = false;
  ResetWork();
  appState.stepCounter = 1;
  reservedHeaderByte4 = 1;
  openMenuOptions = 0;
  for (bool& enabled : menuEnabled) enabled = false;
  ResetKeyboardForTests();
  SetPointerTranslator(PointerKeys);
  ResetScreenText();
}
