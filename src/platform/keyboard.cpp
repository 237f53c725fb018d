// The keyboard: bytes from the backend, with the screen brought up to date
// before every wait so that the student sees what the program has drawn.
#include "platform/keyboard.h"

#include "platform/backend.h"

uint8_t ReadKeyByte() {
  const Backend& backend = CurrentBackend();
  if (backend.present) backend.present();
  NoteScreenShown();
  uint8_t byte = 0;
  if (!backend.readKeyByte || !backend.readKeyByte(byte)) InputEnded();
  return byte;
}

bool KeyWaiting() {
  const Backend& backend = CurrentBackend();
  return backend.keyWaiting && backend.keyWaiting();
}
