// The cost of one refresh-and-key pass of the shell, and of a full repaint,
// on the in-memory screen.
#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "shell/main_loop.h"
#include "support/session.h"
#include "toolkit/field.h"

namespace {

void StartShell() {
  StartSession({.start = SessionStart::Program});
  appState.stepCounter = 10;
  appState.area = AreaInteger;
  RefreshScreen();
}

// A key typed into the edit field: the field takes it and the next refresh
// redraws the field.
void BM_FieldKeyPass(benchmark::State& state) {
  StartShell();
  BeginField(46, 15, 15, "Untitled", 0);
  RefreshScreen();
  bool grow = true;
  for (auto _ : state) {
    RouteProcedureKey({false, static_cast<uint8_t>(grow ? 'a' : KeyBackspace)});
    RefreshScreen();
    grow = editField.text.size() < 10 ? grow : false;
    if (editField.text.empty()) grow = true;
  }
  CloseGraph();
}
BENCHMARK(BM_FieldKeyPass);

// F2 opens the Area menu, 4 cancels it, and the refresh repaints everything.
void BM_MenuKeyPass(benchmark::State& state) {
  StartShell();
  for (auto _ : state) {
    HeadlessSetKeys({'4'});
    DispatchKey({true, ScanF2});
    RefreshScreen();
  }
  CloseGraph();
}
BENCHMARK(BM_MenuKeyPass);

// F4: clear the screen and repaint all 25 rows.
void BM_FullRepaint(benchmark::State& state) {
  StartShell();
  for (auto _ : state) {
    DispatchKey({true, ScanF4});
    RefreshScreen();
  }
  CloseGraph();
}
BENCHMARK(BM_FullRepaint);

}  // namespace
