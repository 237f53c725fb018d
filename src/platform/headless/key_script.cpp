// Key scripts: the text form of a keyboard session, read by --keys and
// written by --record, so that a recorded session replays headless.
#include <cctype>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keyboard.h"

namespace {

// Translates between script text and the byte stream that ReadKeyByte consumes, using one table
// for both directions. ParseKeyScript walks the text and tries a brace token first as a click,
// then as a name in the table, appending the bytes it stands for. KeyScriptToken and
// PointerScriptToken go the other way, for a single key or click. Nothing is remembered between
// calls.
struct KeyToken {
  const char* name;
  bool extended;
  uint8_t code;
};

constexpr KeyToken KeyTokens[] = {
    {"F1", true, ScanF1},      {"F2", true, ScanF2},        {"F3", true, ScanF3},         {"F4", true, ScanF4},
    {"F5", true, ScanF5},      {"F6", true, ScanF6},        {"UP", true, ScanUp},         {"DOWN", true, ScanDown},
    {"LEFT", true, ScanLeft},  {"RIGHT", true, ScanRight},  {"ENTER", false, KeyEnter},   {"TAB", false, KeyTab},
    {"ESC", false, KeyEsc},    {"BS", false, KeyBackspace}, {"SPACE", false, ' '},
    {"PGUP", true, ScanPageUp}, {"PGDN", true, ScanPageDown},
};

// Longer than any token name: a brace this far from its closing one is a typo.
constexpr size_t MaxTokenLength = 12;

// Only a is folded to upper case, so b must already be in capitals; {f1} then matches F1. The last
// test wants both strings to end together, which keeps F from matching F1.
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

const char* KnownTokens() {
  return "{F1}..{F6}, {UP}, {DOWN}, {LEFT}, {RIGHT}, {PGUP}, {PGDN}, {ENTER}, {TAB}, {ESC}, {BS}, {SPACE}, "
         "{CLICK c,r}, and {{ for a brace";
}

// The cell grid a click can land on.
constexpr int ClickColumns = 80;
constexpr int ClickRows = 25;

// "CLICK c,r" (any case, blanks allowed around the numbers): the cell, or
// false when the name is not a click or its cell is off the grid.
bool ParseClickToken(const std::string& name, PointerCell& cell, bool& isClick) {
  // Set even when the cell turns out to be bad, so that the caller can report a faulty click
  // rather than an unknown key.
  isClick = name.size() >= 5 && SameName(name.substr(0, 5), "CLICK");
  if (!isClick) return false;
  size_t i = 5;
  auto skipBlanks = [&] {
    while (i < name.size() && name[i] == ' ') ++i;
  };
  auto number = [&](int& value) {
    skipBlanks();
    size_t start = i;
    value = 0;
    // At most three digits are taken, so value stays below 1000 and cannot overflow. In "CLICK
    // 1234,5" the 4 is left unread and fails the comma test.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && i - start < 3)
      value = value * 10 + (name[i++] - '0');
    skipBlanks();
    return i > start;
  };
  int column = 0;
  int row = 0;
  if (!number(column) || i >= name.size() || name[i] != ',') return false;
  ++i;
  if (!number(row) || i != name.size()) return false;
  // Inside these limits both numbers also fit the single byte each that AppendPointerBytes narrows
  // them to.
  if (column < 1 || column > ClickColumns || row < 1 || row > ClickRows) return false;
  cell.column = static_cast<int16_t>(column);
  cell.row = static_cast<int16_t>(row);
  return true;
}

}  // namespace

bool ParseKeyScript(const std::string& script, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  for (size_t i = 0; i < script.size(); ++i) {
    char ch = script[i];
    if (ch == '\n' || ch == '\r') continue;
    const uint8_t byte = static_cast<uint8_t>(ch);
    if (byte >= 0x80) {
      // A character that is not ASCII is one key, as the window sends it.
      if (StartsUtf8Character(byte)) bytes.push_back(KeyNotAscii);
      continue;
    }
    if (ch != '{') {
      bytes.push_back(byte);
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      bytes.push_back('{');
      ++i;
      continue;
    }
    size_t close = script.find('}', i + 1);
    if (close == std::string::npos || close - i - 1 > MaxTokenLength) {
      error = "unclosed '{' at position " + std::to_string(i + 1) + " of the key script (known keys: " +
              KnownTokens() + ")";
      return false;
    }
    std::string name = script.substr(i + 1, close - i - 1);
    PointerCell cell;
    bool isClick = false;
    if (ParseClickToken(name, cell, isClick)) {
      AppendPointerBytes(cell, bytes);
      i = close;
      continue;
    }
    if (isClick) {
      error = "bad click {" + name + "} at position " + std::to_string(i + 1) +
              " of the key script (write {CLICK c,r} with column c 1..80 and row r 1..25)";
      return false;
    }
    const KeyToken* found = nullptr;
    for (const KeyToken& t : KeyTokens)
      if (SameName(name, t.name)) found = &t;
    if (!found) {
      error = "unknown key token {" + name + "} at position " + std::to_string(i + 1) +
              " of the key script (known keys: " + KnownTokens() + ")";
      return false;
    }
    if (found->extended) bytes.push_back(0);
    bytes.push_back(found->code);
    i = close;
  }
  return true;
}

// Both extended and code must match, because the numbers overlap: 72 is Up when extended but a
// plain H otherwise.
std::string KeyScriptToken(bool extended, uint8_t code) {
  for (const KeyToken& t : KeyTokens) {
    if (t.extended != extended || t.code != code) continue;
    if (!extended && code == ' ') break;  // a blank is typed as itself
    std::string token = std::string("{") + t.name + "}";
    // ParseKeyScript skips the line break, so Enter is not typed twice on replay.
    if (!extended && code == KeyEnter) token += "\n";
    return token;
  }
  if (extended) return "";
  if (code == '{') return "{{";
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  return "";
}

std::string PointerScriptToken(PointerCell cell) {
  return "{CLICK " + std::to_string(cell.column) + "," + std::to_string(cell.row) + "}";
}
