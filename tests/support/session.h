// An in-process session of the program, for the tests, the fuzz targets and
// the benchmarks: the program put back to its start-up state on the in-memory
// backend, keys fed through the main loop's own pass (one refresh, one key,
// its dispatch), and the screen read back as text. Owns only the folder and
// the pause hook it is given; the program's globals are reset through the
// shell's own reset. Needs no test framework.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

enum class SessionStart {
  // The screen and the cell grid only, the start-up state put over them and
  // the start-up page passed (the area hint shows): where the tests of one
  // procedure's keys begin.
  Bare,
  // StartGraphics on the adapter, as the program starts: the start-up page
  // first, then whatever the keys bring.
  Program,
};

struct SessionOptions {
  SessionStart start = SessionStart::Bare;
  Adapter adapter = Adapter::Vga;
  // Called at every pause of the program (the "Sorry" message, a sliding
  // line) while its screen shows, before the virtual clock moves on.
  void (*onPause)(int ms) = nullptr;
};

// The headless backend, the session's end-of-input handler, and the program
// at its start-up state on a fresh screen.
// False when the screen cannot start.
bool StartSession(const SessionOptions& options = {});
// The program's globals back to their start-up values and the screen closed.
// The end-of-input handler stays: keys that run out afterwards still unwind
// instead of ending the process as if all went well.
void EndSession();

enum class SessionEnd {
  Waiting,     // the keys ran out in the main loop, which waits for the next one
  Quit,        // File / Quit
  KeysRanOut,  // the keys ran out inside a modal screen (a menu, a prompt, a pause's wait)
  BadScript,   // the key script has a token that is none
};

// Types the key bytes through the main loop's pass until they run out (then
// one more refresh shows the result) or File / Quit.
SessionEnd FeedKeys(const std::vector<uint8_t>& bytes);
// The same for a key script (see ParseKeyScript); error says what is wrong
// with a bad one.
SessionEnd TypeKeys(const std::string& script, std::string* error = nullptr);
// TypeKeys for a test: throws std::runtime_error, which fails the test that
// typed it, for a bad script or keys that ran out inside a modal screen.
void TypeKeysOrThrow(const std::string& script);
// Calls body with these key bytes as the keyboard (a procedure's start
// routine, a demonstration). False when the keys ran out before it returned.
bool RunWithKeys(const std::vector<uint8_t>& bytes, void (*body)());

// Row 1..25 of the screen text without its trailing blanks.
std::string SessionRow(int row);

// A working folder of its own for a session that saves and prints: made
// fresh (in memory when the machine has /dev/shm), entered, with the data
// folder and PRINTOUT.TXT as the printer. Leaving goes back to the folder
// that was current and removes it.
struct SessionFolder {
  std::string path;
  std::string home;
};
// False when the folder cannot be made or entered.
bool EnterSessionFolder(SessionFolder& folder, const std::string& dataDir);
// Empties the folder (what the last run saved and printed).
void ClearSessionFolder(const SessionFolder& folder);
void LeaveSessionFolder(SessionFolder& folder);
