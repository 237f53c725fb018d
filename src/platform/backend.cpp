// The backend table in use and the handler for the end of input. Until a
// backend is chosen the in-memory one runs, so tests need no set-up.
#include "platform/backend.h"

#include <cstdlib>

#include "platform/headless/headless.h"

namespace {

// Chosen once by main (or a test) before graphics starts.
const Backend* currentBackend = nullptr;
// Set by main; called by ReadKeyByte when the input has ended.
void (*inputEndedHandler)() = nullptr;
// Counts the showings of the screen since start-up; never reset.
uint64_t screenShown = 0;
constexpr int MaxShownHooks = 4;
void (*screenShownHooks[MaxShownHooks])() = {};
void (*showingObserver)(Showing, int) = nullptr;

}  // namespace

void UseBackend(const Backend& backend) { currentBackend = &backend; }

const Backend& CurrentBackend() { return currentBackend ? *currentBackend : HeadlessBackend(); }

void SetInputEndedHandler(void (*handler)()) { inputEndedHandler = handler; }

void InputEnded() {
  if (inputEndedHandler) inputEndedHandler();
  std::exit(0);
}

void NoteScreenShown(Showing kind, int pauseMilliseconds) {
  ++screenShown;
  for (auto* hook : screenShownHooks)
    if (hook) hook();
  if (showingObserver) showingObserver(kind, pauseMilliseconds);
}

void AddScreenShownHook(void (*hook)()) {
  for (auto* h : screenShownHooks)
    if (h == hook) return;
  for (auto*& h : screenShownHooks)
    if (!h) {
      h = hook;
      return;
    }
}

void RemoveScreenShownHook(void (*hook)()) {
  for (auto*& h : screenShownHooks)
    if (h == hook) h = nullptr;
}

void SetShowingObserver(void (*observer)(Showing, int)) { showingObserver = observer; }

uint64_t ScreenShownCount() { return screenShown; }
