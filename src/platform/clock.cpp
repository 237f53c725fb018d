// Waiting and elapsed time, both through the backend: a real clock in the
// window, a virtual one when headless.
#include "platform/clock.h"

#include "platform/backend.h"

static void ShowAndWait(Showing kind, int milliseconds) {
  const Backend& backend = CurrentBackend();
  if (backend.present) backend.present();
  NoteScreenShown(kind, milliseconds);  // what the pause is for must be seen first
  if (milliseconds > 0 && backend.delay) backend.delay(milliseconds);
}

void Delay(int milliseconds) { ShowAndWait(Showing::MessagePause, milliseconds); }

void AnimationDelay(int milliseconds) { ShowAndWait(Showing::AnimationStep, milliseconds); }

uint64_t ElapsedMilliseconds() {
  const Backend& backend = CurrentBackend();
  return backend.elapsed ? backend.elapsed() : 0;
}
