// Drives the headless program as a student would: a key script in, the screen
// text, the printer file and the files it saved out.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct RunOptions {
  std::string adapter = "vga";
  // Folder to run in; empty makes a fresh one. Reuse a RunResult's dir to open
  // in a second run what the first one saved.
  std::string workDir;
  // Files to put in the folder before the run: (name, content).
  std::vector<std::pair<std::string, std::string>> files;
  bool screenshot = false;   // also write screen.png in the folder
  bool useDataDir = true;    // pass --data-dir with the project's data files
  std::vector<std::string> extraArgs;
  int timeoutSeconds = 60;
  // Largest file the run may write, in bytes (ulimit -f); 0 for no limit.
  long fileSizeLimit = 0;
  // Every run checks that no repaint draws a text over another text or
  // outside the grid, and fails the test when one does. Only a test of the
  // check itself turns this off.
  bool checkOverdraw = true;
  // Every run checks too that the screen at each wait of the main loop for a
  // key is the one a full repaint (F4) draws, pixel for pixel, on its adapter
  // and, in copies of its folder, on the three others (see e2e.cpp for the
  // runs checked on their own adapter only, and for the sanitizer build,
  // which leaves the check to the plain one), and fails the test when one is
  // not. Only a test of the check itself turns this off.
  bool checkRepaint = true;
  // And that every character of the screen text shows whole whenever the
  // screen is shown (nothing cut by a ring, a line or another text, on the
  // adapter of the run).
  bool checkGlyphs = true;
};

struct RunResult {
  int exitCode = -1;
  bool timedOut = false;
  std::string screen;    // 25 lines of 80 characters, each ending in '\n'
  std::string printer;   // PRINTOUT.TXT of the folder ("" when none)
  std::string output;    // standard output and error
  std::string dir;       // the folder it ran in
  std::string overdraw;  // what the overdraw check noted, one line each
  std::string repaint;   // what the repaint check noted
  std::string glyphs;    // what the glyph check noted, one line each
  // Line r (1..25) of the screen, 80 characters.
  std::string Row(int r) const;
  std::string File(const std::string& name) const;  // a file of the folder ("" when none)
};

RunResult RunMeridan(const std::string& keys, const RunOptions& options = {});

// One screen of a --transcript file: its header line ("--- 3 after {ENTER}:
// waits for a key") and its rows, trailing blanks removed.
struct TranscriptScreen {
  std::string header;
  std::vector<std::string> rows;
};
std::vector<TranscriptScreen> ReadTranscript(const std::string& text);
std::string MakeTempDir();
std::string ReadFileText(const std::string& path);
std::vector<unsigned char> ReadFileBytes(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);
// Trailing blanks removed.
std::string Trim(const std::string& s);
