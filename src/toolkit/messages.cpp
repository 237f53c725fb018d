// The shared messages and the modal key readers.
#include "toolkit/messages.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "toolkit/grid.h"
#include "toolkit/wrap.h"

namespace {

// The innermost modal wait; set and put back by ModalWait alone.
ModalWait* currentModalWait = nullptr;

}  // namespace

ModalWait::ModalWait(bool tapIsEnter, const char* letters)
    : tapIsEnter(tapIsEnter), letters(letters ? letters : ""), hidden_(currentModalWait) {
  currentModalWait = this;
}

ModalWait::~ModalWait() { currentModalWait = hidden_; }

const ModalWait* CurrentModalWait() { return currentModalWait; }

uint8_t ReadModalKey() {
  uint8_t b = ReadKeyByte();
  if (b == 0) b = ReadKeyByte();
  return b;
}

void WaitForEnter() {
  ModalWait wait(true, "");
  while (ReadModalKey() != KeyEnter) {
  }
}

void ShowSorry(int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn) {
  ShowSorry(std::string(), dirtyFromRow, dirtyToRow, screenDrawn);
}

std::vector<std::string> RefusalLines(const std::string& reason) {
  std::vector<std::string> lines = WrapText(reason, 80);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

void ShowSorry(const std::string& reason, int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn) {
  ClearRows(20, 22);
  const std::vector<std::string> lines = RefusalLines(reason);
  for (size_t k = 0; k < lines.size(); ++k) DrawText(lines[k], 1, static_cast<int16_t>(20 + k), 80, 0);
  DrawText("Sorry.  That is incorrect.  Please try again.", 1, 22, 80, 0);
  // Rows the key already changed (a value stored before it was judged) stay
  // marked: the screen must show what the work holds.
  dirtyFromRow = std::min<int16_t>(dirtyFromRow, 20);
  dirtyToRow = std::max<int16_t>(dirtyToRow, 22);
  Delay(lines.empty() ? SorryDelay : RefusalDelay);  // keys typed meanwhile stay in the keyboard buffer
  ClearRows(20, 22);
  screenDrawn = false;
}

void ShowMessageAndWait(const std::string& message) {
  DrawText(message, 10, 10, 70, 0);
  DrawText("Press ENTER to continue.", 10, 12, 30, 0);
  WaitForEnter();
}
