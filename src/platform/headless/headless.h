// The in-memory backend: keys come from a script, time is virtual, and the
// screen can be written out as a PNG. Used by --headless and by the tests;
// it never touches a window or a real clock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"

const Backend& HeadlessBackend();

// The keys that the headless keyboard delivers, in order; once they are used
// up, reading a key ends the input.
void HeadlessSetKeys(const std::vector<uint8_t>& bytes);
size_t HeadlessKeysLeft();

// A key script is typed literally except for brace tokens: {F1}..{F6}, {UP},
// {DOWN}, {LEFT}, {RIGHT} (a 0 byte and the scan code), {ENTER}, {TAB},
// {ESC}, {BS}, {SPACE}, {CLICK c,r} (a click on cell column c, row r, both
// 1-based: the four pointer bytes of keyboard.h), and {{ for a literal brace. Line breaks in a script
// only lay it out and type nothing. False with a message for a token that is
// not one of these.
bool ParseKeyScript(const std::string& script, std::vector<uint8_t>& bytes, std::string& error);
// The script form of one key (extended: code is a scan code); "" for a key
// that has none. Every {ENTER} is followed by a line break.
std::string KeyScriptToken(bool extended, uint8_t code);
// The script form of a click: {CLICK c,r}.
std::string PointerScriptToken(PointerCell cell);

// The framebuffer as shown (palette colours, colour 0 in the background
// colour), one pixel per framebuffer pixel.
bool WritePng(const std::string& path, std::string* error = nullptr);
