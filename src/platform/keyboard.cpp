// The keyboard: bytes from the backend, with the screen brought up to date
// before every wait so that the student sees what the program has drawn.
// Clicks in the stream become the keys the pointer translator gives them.
#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"

namespace {

// The keys the last click stands for, not read yet. Emptied by each read.
std::deque<uint8_t> clickKeys;
// Set by the shell at start-up; without one a click stands for nothing.
PointerTranslator pointerTranslator = nullptr;
// The cell of the last click read; kept until the next one.
PointerCell lastPointerCell;
// Keys read since start-up (an extended key once, by its scan code).
uint64_t keysRead = 0;
// The last key or click the backend delivered.
KeyRead lastKeyRead;

uint8_t BackendByte() {
  const Backend& backend = CurrentBackend();
  uint8_t byte = 0;
  if (!backend.readKeyByte || !backend.readKeyByte(byte)) InputEnded();
  return byte;
}

}  // namespace

uint8_t ReadKeyByte() {
  while (clickKeys.empty()) {
    const Backend& backend = CurrentBackend();
    if (backend.present) backend.present();
    NoteScreenShown();
    uint8_t byte = BackendByte();
    if (byte != 0) {
      lastKeyRead = KeyRead{true, false, KeyEvent{false, byte}, PointerCell()};
      ++keysRead;
      return byte;
    }
    uint8_t scan = BackendByte();
    if (scan != ScanPointer) {
      lastKeyRead = KeyRead{true, false, KeyEvent{true, scan}, PointerCell()};
      clickKeys.push_back(scan);
      return 0;
    }
    PointerCell cell;
    cell.column = BackendByte();
    cell.row = BackendByte();
    lastPointerCell = cell;
    lastKeyRead = KeyRead{true, true, KeyEvent(), cell};
    std::vector<uint8_t> keys;
    if (pointerTranslator) pointerTranslator(cell, keys);
    clickKeys.insert(clickKeys.end(), keys.begin(), keys.end());
  }
  uint8_t byte = clickKeys.front();
  clickKeys.pop_front();
  if (byte != 0) ++keysRead;
  return byte;
}

uint64_t KeysRead() { return keysRead; }

bool KeyWaiting() {
  if (!clickKeys.empty()) return true;
  const Backend& backend = CurrentBackend();
  return backend.keyWaiting && backend.keyWaiting();
}

void SetPointerTranslator(PointerTranslator translator) { pointerTranslator = translator; }

PointerCell LastPointerCell() { return lastPointerCell; }

KeyRead LastKeyRead() { return lastKeyRead; }

void ResetKeyboardForTests() {
  clickKeys.clear();
  keysRead = 0;
  lastPointerCell = PointerCell();
  lastKeyRead = KeyRead();
}
