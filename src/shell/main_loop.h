// The main loop (one refresh, one key) and the routing of keys to the menus,
// the edit field or the procedure that runs. Included by the program's entry
// points, the pointer and the tests; the areas never call up into it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "shell/app_state.h"

// Starts the graphics screen and the initial state. Returns false (after
// writing the error lines to standard output) when graphics cannot start.
bool StartGraphics();
// The main loop until File / Quit.
void RunMainLoop();
// One key read (a zero byte announces an extended key) and dispatched: the
// loop's pass after its refresh.
void ReadAndDispatchKey();
// Called by ReadAndDispatchKey before it waits for the key (the tests'
// checks of the screen the student sees); none by default.
void SetKeyWaitHook(void (*hook)());
// The letters and words the program takes at this moment beyond digits and
// the keys every screen has, separated by blanks: those of the modal screen
// that waits (the help screen's M), or, while none does, those of the
// running procedure's step (Procedure::stepKeys); "" for none. What a
// touch screen offers as keys of their own.
std::string KeysTakenNow();
void RefreshScreen();
// F1..F6 go to the menus; every other key to RouteProcedureKey.
void DispatchKey(KeyEvent key);
// With a field open, a key that does not end the field is typed into it;
// otherwise the active procedure's OnKey gets the key (an arrow or ENTER,
// TAB, ESC, or a character), which it reads with keyboard.h's names.
void RouteProcedureKey(KeyEvent key);
void HandleFunctionKey(uint8_t scan);
// Over rows 1..22 while no procedure runs: what to choose next.
void DrawAreaHint();

// Puts every shared global back to its start-up value, the area and the
// menu marks too (for tests, between sessions in one process).
void ResetShellForTests();
