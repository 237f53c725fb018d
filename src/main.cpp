// The program: reads the command line, chooses the window or the headless
// backend, starts the graphics screen and runs the main loop. The headless
// run ends by writing the screenshot and the screen text it was asked for.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "shell/coach.h"
#include "shell/main_loop.h"
#include "shell/transcript.h"
#include "shell/repaint_check.h"
#include "toolkit/glyph_check.h"
#include "toolkit/grid.h"
#ifdef MERIDAN_WITH_SDL
#include "platform/sdl/window_module.h"
#endif

namespace {

// Also returned when the transcript or the key recording cannot be opened, or when the key script
// cannot be read or parsed, so it covers more than a malformed command line.
constexpr int ExitUsage = 2;
// Set in FinishHeadless alone. A window session has no screenshot or screen text to write, because
// ParseCommandLine refuses those options without --headless.
constexpr int ExitOutputFailed = 3;
// ParseScale accepts at most two digits before it compares with this, so a limit of 100 or more
// would need that length test changed too.
constexpr int MaxScale = 16;

// Kept in step with ParseCommandLine by hand: nothing ties this text to the options parsed there,
// nor the key names listed here to ParseKeyScript.
const char* const UsageText =
    "Usage:\n"
    "  meridan [--adapter vga|ega|herc|cga] [--scale N] [--fullscreen]\n"
    "          [--printer FILE | --printer '|COMMAND'] [--data-dir DIR] [--record FILE]\n"
    "          [--transcript FILE] [--coach]\n"
    "  meridan --headless (--keys SCRIPT | --keys-file FILE)\n"
    "          [--screenshot OUT.png] [--screen-text OUT.txt] [--adapter ...] [--printer ...]\n"
    "          [--data-dir DIR] [--transcript FILE] [--coach]\n"
    "  meridan --help | -h | --version\n"
    "\n"
    "Window mode shows the program in a window (F11 or Alt+Enter: full screen).\n"
    "  --adapter     screen to imitate: vga 640x480 (default), ega 640x350,\n"
    "                herc 720x348, cga 640x200\n"
    "  --scale N     whole-number zoom of the window (default: the largest that\n"
    "                fits the display; a larger one is shrunk to fit)\n"
    "  --fullscreen  start full screen\n"
    "  --printer     where printouts go: a file (appended; default PRINTOUT.TXT)\n"
    "                or '|COMMAND', a pipe to a command such as '|lp'\n"
    "  --data-dir    folder searched for README.MTH, the help and the demonstration\n"
    "                files after the current folder\n"
    "  --record      write every key of the session to FILE as a key script\n"
    "  --coach       start with the coach on: every step of every procedure is\n"
    "                checked, a refusal names the rule it breaks, and T shows the\n"
    "                right next step (C on a procedure's first screen turns it on\n"
    "                or off)\n"
    "  --transcript  append to FILE every screen shown (at each wait for a key and\n"
    "                each pause on a message, \"Sorry\" included): its 25 rows under\n"
    "                a line naming the key that led there (window and headless)\n"
    "\n"
    "Headless mode runs without a window, typing the key script, and ends when\n"
    "the script is used up (or at File / Quit), writing the screenshot and the\n"
    "screen text (25 lines of 80 characters). A script is typed literally except\n"
    "for {F1}..{F6}, {ENTER}, {TAB}, {ESC}, {BS}, {UP}, {DOWN}, {LEFT}, {RIGHT},\n"
    "{PGUP}, {PGDN}, {SPACE}, {CLICK c,r} (a click on cell column c, row r, from\n"
    "1,1 at the top left to 80,25) and {{ (a brace); line breaks in it are ignored.\n"
    "\n"
    "Options take their value as the next argument or after '=' (--scale=3).\n"
    "\n"
    "Exit codes: 0 done, 1 the screen could not be started, 2 bad command line,\n"
    "3 a screenshot or screen text could not be written.\n";

// An empty string stands for an option that was not given. main and the finish functions test for
// that before acting, so the defaults of the printer and the data folder stay in force.
struct Options {
  bool headless = false;
  Adapter adapter = Adapter::Vga;
  int scale = 0;  // 0: the largest that fits the display
  bool fullscreen = false;
  std::string printer;
  std::string dataDir;
  std::string recordFile;
  // Kept apart from the strings because an empty script is a legal one: --keys "" leaves keys
  // empty but still satisfies the demand of --headless for a script.
  bool haveKeys = false;
  std::string keys;
  std::string keysFile;
  std::string screenshot;
  std::string screenText;
  std::string transcript;
  bool coach = false;
};

// The command line, read once at start-up; the end-of-input handlers use it.
Options options;

// The key recording of --record: open for the whole window session. An
// extended key's leading zero waits here for its scan code, and a click's
// column for its row.
std::FILE* recording = nullptr;
// Lives outside RecordingReadKeyByte because that function sees one byte per call, and the two
// bytes of an extended key arrive in separate calls.
bool recordingAfterZero = false;
// 2 while the column is awaited, 1 while the row is awaited, 0 when no click is under way.
int recordingClickBytes = 0;  // bytes of a click's cell still to come
PointerCell recordingClick;
// The window backend itself, and the copy of its table that records keys.
const Backend* windowBackend = nullptr;
// Differs from the window's table in readKeyByte only. Filled in main when --record is given and
// otherwise not used.
Backend recordingBackend;

// Matches the lower-case names exactly. An unknown name leaves adapter as it was and returns
// false.
bool ParseAdapter(const std::string& name, Adapter& adapter) {
  if (name == "vga") adapter = Adapter::Vga;
  else if (name == "ega") adapter = Adapter::Ega;
  else if (name == "herc") adapter = Adapter::Herc;
  else if (name == "cga") adapter = Adapter::Cga;
  else return false;
  return true;
}

bool ParseScale(const std::string& text, int& scale) {
  // Two digits at most keep value under 100, so the sum below cannot overflow however long the
  // argument is.
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // For "12" value goes 0, 1, 12. A leading zero is harmless: "03" gives 3. "17" gets through
    // this loop and is refused by the range test after it.
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MaxScale) return false;
  scale = value;
  return true;
}

// Reads the command line into options. False with a message for anything
// that is not one of the documented forms.
bool ParseCommandLine(int argc, char** argv, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Options that belong to one mode are noted here and judged after the loop, since --headless may
  // come after them on the command line.
  std::vector<std::string> windowOnly, headlessOnly;
  for (size_t i = 0; i < args.size(); ++i) {
    // --name=value is --name value; the value may itself hold '='.
    std::string a = args[i];
    std::string inlineValue;
    bool haveInlineValue = false;
    size_t equals = a.find('=');
    // Only the first '=' splits, so --keys=a=b becomes --keys with the value a=b. An argument that
    // does not begin with two dashes is left whole.
    if (a.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = a.substr(equals + 1);
      a.resize(equals);
      haveInlineValue = true;
    }
    // Fetches the current option's value, from after the '=' or from the next argument, which it
    // takes whatever it looks like, stepping i past it. Clearing haveInlineValue marks the inline
    // value as used, which the check at the end of the loop body relies on.
    auto value = [&](std::string& out) {
      if (haveInlineValue) {
        out = inlineValue;
        haveInlineValue = false;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--adapter") {
      if (!value(v)) return false;
      if (!ParseAdapter(v, options.adapter)) {
        error = "unknown adapter '" + v + "' (use vga, ega, herc or cga)";
        return false;
      }
    } else if (a == "--scale") {
      if (!value(v)) return false;
      if (!ParseScale(v, options.scale)) {
        error = "--scale needs a whole number from 1 to " + std::to_string(MaxScale) + ", not '" + v + "'";
        return false;
      }
      windowOnly.push_back(a);
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
      windowOnly.push_back(a);
    } else if (a == "--printer") {
      if (!value(options.printer)) return false;
      // An empty name can still arrive as --printer= and is refused here, because main would take
      // it for an option that was not given.
      if (options.printer.empty()) {
        error = "--printer needs a file name or '|COMMAND'";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(options.dataDir)) return false;
    } else if (a == "--coach") {
      options.coach = true;
    } else if (a == "--transcript") {
      if (!value(options.transcript)) return false;
      if (options.transcript.empty()) {
        error = "--transcript needs a file name";
        return false;
      }
    } else if (a == "--record") {
      if (!value(options.recordFile)) return false;
      windowOnly.push_back(a);
    } else if (a == "--keys" || a == "--keys-file") {
      // Both options share one flag, so a repeat of either or a mix of the two is refused.
      // LoadKeys therefore never has to choose between a script and a file.
      if (options.haveKeys) {
        error = "give the keys once, with --keys or with --keys-file";
        return false;
      }
      if (!value(a == "--keys" ? options.keys : options.keysFile)) return false;
      options.haveKeys = true;
      headlessOnly.push_back(a);
    } else if (a == "--screenshot") {
      if (!value(options.screenshot)) return false;
      headlessOnly.push_back(a);
    } else if (a == "--screen-text") {
      if (!value(options.screenText)) return false;
      headlessOnly.push_back(a);
    } else {
      // Quotes args[i] rather than a, so the message shows the argument as typed, with any part
      // after '='.
      error = "unknown argument '" + args[i] + "'";
      return false;
    }
    // A value still unused here was attached to a plain switch: --coach=1 ends up refused, while
    // --scale=3 had its value taken by the lambda above.
    if (haveInlineValue) {
      error = a + " takes no value";
      return false;
    }
  }
  if (options.headless) {
    if (!windowOnly.empty()) {
      error = windowOnly.front() + " is for window mode, not with --headless";
      return false;
    }
    if (!options.haveKeys) {
      error = "--headless needs --keys SCRIPT or --keys-file FILE";
      return false;
    }
  } else if (!headlessOnly.empty()) {
    error = headlessOnly.front() + " needs --headless";
    return false;
  }
  return true;
}

// ---- Headless ----

[[noreturn]] void FinishHeadless() {
  // A failed screenshot does not stop the screen text from being tried. Either failure is enough
  // to make the exit code 3.
  int code = 0;
  std::string error;
  if (!options.screenshot.empty() && !WritePng(options.screenshot, &error)) {
    std::fprintf(stderr, "meridan: %s\n", error.c_str());
    code = ExitOutputFailed;
  }
  if (!options.screenText.empty()) {
    std::string text = ScreenText();
    if (!WriteWholeFileSafely(options.screenText, std::vector<uint8_t>(text.begin(), text.end()))) {
      std::fprintf(stderr, "meridan: cannot write %s\n", options.screenText.c_str());
      code = ExitOutputFailed;
    }
  }
  // Comes after both outputs, which are taken from the screen as the program left it.
  CloseGraph();
  StopTranscript();
  std::fflush(nullptr);
  // Exits from here instead of returning, as the input-ended handler may run deep inside the main
  // loop. std::exit also runs WriteCheckLogs, registered with atexit in main.
  std::exit(code);
}

// The file's bytes replace the script text and go through the same parser as --keys, so both
// options accept the same notation. On false, error holds the message that main prints.
bool LoadKeys(std::vector<uint8_t>& bytes, std::string& error) {
  std::string script = options.keys;
  if (!options.keysFile.empty()) {
    std::vector<uint8_t> file;
    if (!ReadWholeFile(options.keysFile, file)) {
      error = "cannot read the key script " + options.keysFile;
      return false;
    }
    script.assign(file.begin(), file.end());
  }
  return ParseKeyScript(script, bytes, error);
}

// ---- Window ----

void StopRecording() {
  // The null test lets main call this whether or not a recording was asked for, and makes a second
  // call do nothing.
  if (recording) std::fclose(recording);
  recording = nullptr;
}

// The input-ended handler of window mode. It does the closing work that main does after
// RunMainLoop, then exits with 0 because control does not go back to main.
[[noreturn]] void FinishWindow() {
  StopRecording();
  StopTranscript();
  CloseGraph();
  std::fflush(nullptr);
  std::exit(0);
}

// Every key read goes to the recording as soon as it is complete, so that a
// session that ends badly still leaves its keys behind.
bool RecordingReadKeyByte(uint8_t& byte) {
  if (!windowBackend->readKeyByte(byte)) return false;
  if (!recording) return true;
  std::string token;
  // The click's bytes are tested for first because they are plain numbers: column 13 would
  // otherwise be recorded as a key. The bytes 0, ScanPointer, 10, 5 set the flag, then the count
  // to 2, then store column 10, and only at row 5 produce one token.
  if (recordingClickBytes == 2) {
    recordingClick.column = byte;
    recordingClickBytes = 1;
  } else if (recordingClickBytes == 1) {
    recordingClick.row = byte;
    recordingClickBytes = 0;
    token = PointerScriptToken(recordingClick);
  } else if (recordingAfterZero && byte == ScanPointer) {
    recordingAfterZero = false;
    recordingClickBytes = 2;
  } else if (recordingAfterZero) {
    token = KeyScriptToken(true, byte);
    recordingAfterZero = false;
  } else if (byte == 0) {
    recordingAfterZero = true;
  } else {
    token = KeyScriptToken(false, byte);
  }
  // An empty token means the key or click is still incomplete, so nothing is written for this
  // byte. The caller receives the byte either way.
  if (!token.empty()) {
    std::fputs(token.c_str(), recording);
    std::fflush(recording);
  }
  return true;
}

// Stands in for the window backend when it cannot be had: StartGraphics shows
// the reason as a graphics error.
std::string noWindowReason;
// Never succeeds. It hands on the text that WindowBackend stored in noWindowReason, which
// therefore has to be set before StartGraphics runs.
bool NoWindowInit(int, int, std::string& reason) {
  reason = noWindowReason;
  return false;
}
// The other entries can stay null because main returns when StartGraphics fails and so never
// enters the main loop with this table.
const Backend noWindowBackend = {NoWindowInit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const Backend& WindowBackend() {
#ifdef MERIDAN_WITH_SDL
  const Backend* backend = OpenWindowModule(options.scale, options.fullscreen, noWindowReason);
  if (backend) return *backend;
#else
  noWindowReason = "this build has no window support (built without SDL2); use --headless";
#endif
  return noWindowBackend;
}

// The checks of the tests, each with the file its findings go to (none when
// there is none): MERIDAN_OVERDRAW_LOG, one line for each text drawn over
// another text in one repaint or outside the grid; MERIDAN_REPAINT_LOG, one
// for each wait for a key whose screen differs from its full repaint;
// MERIDAN_GLYPH_LOG, one for each character not whole on the screen when it
// was shown.
const char* overdrawLog = nullptr;
const char* repaintLog = nullptr;
const char* glyphLog = nullptr;

// A null or empty path means the check was not asked for. With no findings the file is not opened
// at all, so one already there keeps its contents; otherwise it is replaced.
void WriteFindings(const char* path, const std::vector<std::string>& findings) {
  if (!path || !*path || findings.empty()) return;
  std::FILE* f = std::fopen(path, "w");
  if (!f) return;
  for (const std::string& line : findings) std::fprintf(f, "%s\n", line.c_str());
  std::fclose(f);
}

// Runs at exit, so the findings are written however the headless run ends, through FinishHeadless
// or an early return from main.
void WriteCheckLogs() {
  WriteFindings(overdrawLog, OverdrawFindings());
  WriteFindings(repaintLog, RepaintFindings());
  WriteFindings(glyphLog, GlyphFindings());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // A pass of its own before the real parsing, so help and version are answered even when the rest
  // of the command line would be refused.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(UsageText, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("meridan %s\n", MERIDAN_VERSION);
      return 0;
    }
  }
  if (!ParseCommandLine(argc, argv, error)) {
    std::fprintf(stderr, "meridan: %s\n", error.c_str());
    std::fprintf(stderr, "Try 'meridan --help'.\n");
    return ExitUsage;
  }

  if (!options.transcript.empty() && !StartTranscript(options.transcript)) {
    std::fprintf(stderr, "meridan: cannot open the transcript %s\n", options.transcript.c_str());
    return ExitUsage;
  }
  SetCoach(options.coach);
  SetRequestedAdapter(options.adapter);
  if (!options.printer.empty()) SetPrinterDestination(options.printer);
  if (!options.dataDir.empty()) SetDataDirectory(options.dataDir);

  if (options.headless) {
    // Read in headless mode only. In window mode the three pointers stay null and the checks are
    // not switched on here.
    overdrawLog = std::getenv("MERIDAN_OVERDRAW_LOG");
    repaintLog = std::getenv("MERIDAN_REPAINT_LOG");
    glyphLog = std::getenv("MERIDAN_GLYPH_LOG");
    // Switched on before StartGraphics, so that the first screen drawn is checked as well.
    if (overdrawLog && *overdrawLog) SetOverdrawCheck(true);
    if (repaintLog && *repaintLog) SetRepaintCheck(true);
    if (glyphLog && *glyphLog) SetGlyphCheck(true);
    std::atexit(WriteCheckLogs);
    std::vector<uint8_t> keys;
    if (!LoadKeys(keys, error)) {
      std::fprintf(stderr, "meridan: %s\n", error.c_str());
      return ExitUsage;
    }
    HeadlessSetKeys(keys);
    UseBackend(HeadlessBackend());
    SetInputEndedHandler(FinishHeadless);
    if (!StartGraphics()) return 1;
    RunMainLoop();
    // Reached when the main loop ends by itself, as at File / Quit, and does the same work as the
    // handler for a used-up script. It does not return, so a headless run never reaches the window
    // code below.
    FinishHeadless();
  }

  windowBackend = &WindowBackend();
  if (!options.recordFile.empty()) {
    // Mode "w" empties an earlier recording of the same name. A failure here is reported before
    // StartGraphics is called.
    recording = std::fopen(options.recordFile.c_str(), "w");
    if (!recording) {
      std::fprintf(stderr, "meridan: cannot create the key recording %s\n", options.recordFile.c_str());
      return ExitUsage;
    }
    // Everything but the key read goes straight to the window's own functions.
    // RecordingReadKeyByte calls through windowBackend, not through this copy, or it would call
    // itself without end.
    recordingBackend = *windowBackend;
    recordingBackend.readKeyByte = RecordingReadKeyByte;
    UseBackend(recordingBackend);
  } else {
    UseBackend(*windowBackend);
  }
  SetInputEndedHandler(FinishWindow);
  if (!StartGraphics()) {
    StopRecording();
    return 1;
  }
  RunMainLoop();
  StopRecording();
  StopTranscript();
  CloseGraph();
  return 0;
}
