// The seam between the program and the machine: one small table of functions
// that the window and the headless backends fill. Nothing above platform/ knows
// which one runs.
#pragma once
#include <cstdint>
#include <string>

struct Backend {
  bool (*init)(int width, int height, std::string& reason);
  void (*present)();                    // show the framebuffer now
  bool (*readKeyByte)(uint8_t& byte);   // blocking; false when input has ended
  bool (*keyWaiting)();
  void (*delay)(int milliseconds);
  uint64_t (*elapsed)();
  void (*shutdown)();
};

void UseBackend(const Backend& backend);
const Backend& CurrentBackend();

// Called when the input ends while the program waits for a key (the headless
// script ran out, or the window was closed): the program ends with code 0.
void SetInputEndedHandler(void (*handler)());
// Run by the keyboard when the backend reports the end of input: calls the
// handler, and ends the program with code 0 should the handler return.
[[noreturn]] void InputEnded();

// How many times the screen has been shown to the student (before each key
// wait and each pause). What is drawn between two showings is one repaint.
// A showing is a wait for a key, a pause on a message (the "Sorry" message,
// the notice after a printout) or a step of an animation.
enum class Showing : uint8_t { KeyWait, MessagePause, AnimationStep };
void NoteScreenShown(Showing kind = Showing::KeyWait, int pauseMilliseconds = 0);
uint64_t ScreenShownCount();
// Called on every showing (the checks of the tests: no text drawn over
// another, every character whole). A hook is added once however often it is
// added; at most a few are kept.
void AddScreenShownHook(void (*hook)());
void RemoveScreenShownHook(void (*hook)());
// Called on every showing with its kind, after the hooks above (the transcript).
void SetShowingObserver(void (*observer)(Showing kind, int pauseMilliseconds));
