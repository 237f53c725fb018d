// Waiting and elapsed time, both through the backend: a real clock in the
// window, a virtual one when headless.
#include "platform/clock.h"

#include "platform/backend.h"

void Delay(int milliseconds) {
  const Backend& backend = CurrentBackend();
  if (backend.present) backend.present();
  NoteScreenShown();  // an animation step must be seen before the pause
  if (milliseconds > 0 && backend.delay) backend.delay(milliseconds);
}

uint64_t ElapsedMilliseconds() {
  const Backend& backend = CurrentBackend();
  return backend.elapsed ? backend.elapsed() : 0;
}
