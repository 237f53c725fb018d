// The shared messages and the modal key readers.
#include "toolkit/messages.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "toolkit/grid.h"

uint8_t ReadModalKey() {
  uint8_t b = ReadKeyByte();
  if (b == 0) b = ReadKeyByte();
  return b;
}

void WaitForEnter() {
  while (ReadModalKey() != KeyEnter) {
  }
}

void ShowSorry(int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn) {
  ClearRows(20, 22);
  DrawText("Sorry.  That is incorrect.  Please try again.", 1, 22, 80, 0);
  // Rows the key already changed (a value stored before it was judged) stay
  // marked: the screen must show what the work holds.
  dirtyFromRow = std::min<int16_t>(dirtyFromRow, 20);
  dirtyToRow = std::max<int16_t>(dirtyToRow, 22);
  Delay(SorryDelay);  // keys typed meanwhile stay in the keyboard buffer
  ClearRows(20, 22);
  screenDrawn = false;
}

void ShowMessageAndWait(const std::string& message) {
  DrawText(message, 10, 10, 70, 0);
  DrawText("Press ENTER to continue.", 10, 12, 30, 0);
  WaitForEnter();
}
