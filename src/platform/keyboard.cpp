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
    if (byte != 0) return byte;
    uint8_t scan = BackendByte();
    if (scan != ScanPointer) {
      clickKeys.push_back(scan);
      return 0;
    }
    PointerCell cell;
    cell.column = BackendByte();
    cell.row = BackendByte();
    lastPointerCell = cell;
    std::vector<uint8_t> keys;
    if (pointerTranslator) pointerTranslator(cell, keys);
    clickKeys.insert(clickKeys.end(), keys.begin(), keys.end());
  }
  uint8_t byte = clickKeys.front();
  clickKeys.pop_front();
  return byte;
}

bool KeyWaiting() {
  if (!clickKeys.empty()) return true;
  const Backend& backend = CurrentBackend();
  return backend.keyWaiting && backend.keyWaiting();
}

void SetPointerTranslator(PointerTranslator translator) { pointerTranslator = translator; }

PointerCell LastPointerCell() { return lastPointerCell; }

bool CellAtPixel(int x, int y, int width, int height, PointerCell& cell) {
  constexpr int CellWidth = 8;
  constexpr int Columns = 80;
  constexpr int Rows = 25;
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // The grid's own row height: (maxY / 25) to the nearest whole pixel.
  int rowHeight = ((height - 1) * 2 + Rows) / (2 * Rows);
  if (rowHeight < 1) return false;
  int column = x / CellWidth + 1;
  int row = y / rowHeight + 1;
  if (column > Columns) return false;
  if (row > Rows) row = Rows;  // the few lines under row 25 still belong to it
  cell.column = static_cast<int16_t>(column);
  cell.row = static_cast<int16_t>(row);
  return true;
}

void AppendPointerBytes(PointerCell cell, std::vector<uint8_t>& bytes) {
  bytes.push_back(0);
  bytes.push_back(ScanPointer);
  bytes.push_back(static_cast<uint8_t>(cell.column));
  bytes.push_back(static_cast<uint8_t>(cell.row));
}

void ResetKeyboardForTests() {
  clickKeys.clear();
  lastPointerCell = PointerCell();
}
