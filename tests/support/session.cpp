// The in-process session (see session.h).
#include "support/session.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/disk.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "shell/main_loop.h"
#include "toolkit/grid.h"

namespace {

// Thrown by the end-of-input handler: the keys ran out while the program
// waited inside a modal screen. Unwinding runs every destructor, so the
// session can go on (or end) cleanly.
struct SessionInputEnded {};

void ThrowInputEnded() { throw SessionInputEnded{}; }

// The hook of the session that runs; set by StartSession.
void (*pauseHook)(int ms) = nullptr;

void PauseThenDelay(int ms) {
  if (pauseHook) pauseHook(ms);
  HeadlessBackend().delay(ms);
}

// The headless backend with every pause shown to the hook first.
const Backend& PausingBackend() {
  static const Backend pausing = [] {
    Backend b = HeadlessBackend();
    b.delay = PauseThenDelay;
    return b;
  }();
  return pausing;
}

}  // namespace

bool StartSession(const SessionOptions& options) {
  pauseHook = options.onPause;
  UseBackend(options.onPause ? PausingBackend() : HeadlessBackend());
  SetInputEndedHandler(ThrowInputEnded);
  if (GraphActive()) CloseGraph();
  if (options.start == SessionStart::Program) {
    ResetShellForTests();
    SetRequestedAdapter(options.adapter);
    HeadlessSetKeys({});
    return StartGraphics();
  }
  if (InitGraph(options.adapter) != GrOk) return false;
  SetCellGeometry(GetMaxY());
  SetColor(White);
  ResetShellForTests();
  appState.stepCounter = 10;
  return true;
}

void EndSession() {
  ResetShellForTests();
  CloseGraph();
}

SessionEnd FeedKeys(const std::vector<uint8_t>& bytes) {
  HeadlessSetKeys(bytes);
  try {
    // RunMainLoop's pass, with a look at the keys left before each read, so
    // that keys used up in the main loop are told from keys used up inside
    // a modal screen.
    do {
      RefreshScreen();
      if (HeadlessKeysLeft() == 0) return SessionEnd::Waiting;
      ReadAndDispatchKey();
    } while (!appState.quitRequested);
  } catch (const SessionInputEnded&) {
    return SessionEnd::KeysRanOut;
  }
  return SessionEnd::Quit;
}

SessionEnd TypeKeys(const std::string& script, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string message;
  if (!ParseKeyScript(script, bytes, message)) {
    if (error) *error = message;
    return SessionEnd::BadScript;
  }
  return FeedKeys(bytes);
}

void TypeKeysOrThrow(const std::string& script) {
  std::string error;
  const SessionEnd end = TypeKeys(script, &error);
  if (end == SessionEnd::BadScript) throw std::runtime_error("a bad key script: " + error);
  if (end == SessionEnd::KeysRanOut) throw std::runtime_error("the key script ran out while the program waited");
}

bool RunWithKeys(const std::vector<uint8_t>& bytes, void (*body)()) {
  HeadlessSetKeys(bytes);
  try {
    body();
  } catch (const SessionInputEnded&) {
    return false;
  }
  return true;
}

std::string SessionRow(int row) {
  std::string s = ScreenTextLine(row);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// ---- Working folder ----

bool EnterSessionFolder(SessionFolder& folder, const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  folder.home = fs::current_path(ec).string();
  // In memory when the machine has a tmpfs: Save flushes every file it
  // writes, which on a disk costs more than a short run itself.
  std::string pattern = fs::is_directory("/dev/shm", ec) ? "/dev/shm/meridan-session-XXXXXX"
                                                          : "/tmp/meridan-session-XXXXXX";
  if (!mkdtemp(pattern.data())) return false;
  folder.path = pattern;
  if (chdir(folder.path.c_str()) != 0) return false;
  SetDataDirectory(dataDir);
  SetPrinterDestination("PRINTOUT.TXT");
  return true;
}

void ClearSessionFolder(const SessionFolder& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void LeaveSessionFolder(SessionFolder& folder) {
  SetPrinterDestination("");
  std::error_code ec;
  if (!folder.home.empty()) std::filesystem::current_path(folder.home, ec);
  if (!folder.path.empty()) std::filesystem::remove_all(folder.path, ec);
  folder = SessionFolder{};
}
