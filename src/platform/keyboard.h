// The keyboard as a PC delivers it: ReadKeyByte blocks until a byte is there.
// An ordinary key is its character; F1..F6 and the arrows are a 0 byte and then
// the scan code (59..64; 72 Up, 75 Left, 77 Right, 80 Down; 73 PgUp, 81 PgDn).
// A click or tap on the screen travels in the same stream and is turned into
// keys here.
#pragma once
#include <cstdint>
#include <vector>

uint8_t ReadKeyByte();
bool KeyWaiting();
// How many keys have been read since start-up, the modal screens' too (an
// extended key counts once): where in a key script the program is.
uint64_t KeysRead();

// Scan codes and key bytes with a meaning of their own.
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t ScanF1 = 59;
constexpr uint8_t ScanF2 = 60;
constexpr uint8_t ScanF3 = 61;
constexpr uint8_t ScanF4 = 62;
constexpr uint8_t ScanF5 = 63;
constexpr uint8_t ScanF6 = 64;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanDown = 80;
// The help viewer turns its method pages with these.
constexpr uint8_t ScanPageUp = 73;
constexpr uint8_t ScanPageDown = 81;
// A character typed that is not ASCII (an accented letter, say), one byte for
// each: no field takes it, and the file-name prompt says why.
constexpr uint8_t KeyNotAscii = 255;
// The first byte of each character of UTF-8 text (the rest continue it).
constexpr bool StartsUtf8Character(uint8_t byte) { return byte < 0x80 || byte >= 0xC0; }

// ---- Key events ----
// One key as the keyboard delivers it: a character, or (extended) the scan
// code of a function or arrow key. The pair travels together from the main
// loop to the field or the procedure, so the same code means the same key
// whoever sends it: extended 77 is Right, plain 77 is "M".
struct KeyEvent {
  bool keyExtended = false;
  uint8_t keyChar = 0;
  friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

constexpr KeyEvent EnterKey{false, KeyEnter};
constexpr KeyEvent TabKey{false, KeyTab};
constexpr KeyEvent EscKey{false, KeyEsc};
constexpr KeyEvent UpKey{true, ScanUp};
constexpr KeyEvent LeftKey{true, ScanLeft};
constexpr KeyEvent RightKey{true, ScanRight};
constexpr KeyEvent DownKey{true, ScanDown};

// One number per key, for a switch over keys: a character is its own code,
// an extended key its scan code above 255, so no letter is ever an arrow.
constexpr int KeyCode(KeyEvent key) { return key.keyExtended ? 0x100 | key.keyChar : key.keyChar; }
// The character a plain key types; 0 for an extended key.
constexpr uint8_t TypedChar(KeyEvent key) { return key.keyExtended ? 0 : key.keyChar; }
// Between the entries of a form ENTER, TAB, Right and Down go on; ESC, Left
// and Up go back.
constexpr bool IsForwardKey(KeyEvent key) {
  return key == EnterKey || key == TabKey || key == RightKey || key == DownKey;
}
constexpr bool IsBackKey(KeyEvent key) { return key == EscKey || key == LeftKey || key == UpKey; }

// ---- Pointer ----
// A backend delivers a click on the cell (column, row), 1-based, as the four
// bytes 0, ScanPointer, column, row. No PC key has this scan code. The
// translator (set by the shell) says which keys the click stands for: an
// F-key for a bar label, a digit for a menu line, or the pointer key
// 0, ScanPointer itself, whose cell LastPointerCell() then holds, for the
// main loop to route. A click that stands for nothing is dropped.
constexpr uint8_t ScanPointer = 240;

struct PointerCell {
  int16_t column = 0;
  int16_t row = 0;
};

using PointerTranslator = void (*)(PointerCell cell, std::vector<uint8_t>& keys);
void SetPointerTranslator(PointerTranslator translator);
PointerCell LastPointerCell();
// The cell under framebuffer pixel (x, y) of a screen width x height pixels:
// 8 pixels a column, the height shared by 25 rows as the grid shares it.
// False for a pixel off the 80 x 25 grid. Inline, like AppendPointerBytes,
// because the window module uses them without linking to the program.
inline bool CellAtPixel(int x, int y, int width, int height, PointerCell& cell) {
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

// The bytes a backend queues for a click on the cell.
inline void AppendPointerBytes(PointerCell cell, std::vector<uint8_t>& bytes) {
  bytes.push_back(0);
  bytes.push_back(ScanPointer);
  bytes.push_back(static_cast<uint8_t>(cell.column));
  bytes.push_back(static_cast<uint8_t>(cell.row));
}

// The last key the backend delivered (the one that led to the screen shown
// now): a key, or a click on a cell. Nothing before the first.
struct KeyRead {
  bool any = false;
  bool click = false;
  KeyEvent key;
  PointerCell cell;
};
KeyRead LastKeyRead();

// Forgets keys a click stood for that were not read yet (for tests).
void ResetKeyboardForTests();
