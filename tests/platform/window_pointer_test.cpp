// Clicks in the real window, under a virtual X server: xdotool clicks the
// cells of bar labels and menu lines, the session is recorded, and the
// recording holds exactly those cells (the window's zoom and letterbox undone)
// and, played back headless, gives the screen the clicks chose. Skipped when
// Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/e2e.h"

namespace {

// Clicks the centre of each cell "c,r" given as arguments, in a window that
// shows the 640 x 480 picture at a whole-number zoom, centred; "key:NAME"
// presses a key, "paste:TEXT" puts TEXT on the clipboard and presses Ctrl+V.
const char* const ClickScript = R"sh(#!/bin/sh
set -u
# A virtual X server of its own: -displayfd picks a free display, so runs in
# parallel never meet.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>display.txt 2>xvfb.txt &
xvfb=$!
for i in $(seq 1 100); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || { echo "no X server" >&2; kill $xvfb; exit 1; }
DISPLAY=":$(cat display.txt)"
export DISPLAY
"$MERIDAN" --scale 2 --record rec.txt --data-dir "$DATA" ${EXTRA:-} >out.txt 2>&1 &
pid=$!
wid=""
for i in $(seq 1 100); do
  wid=$(xdotool search --name '^Meridan$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window" >&2; kill $pid $xvfb; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
zx=$((WIDTH / 640)); zy=$((HEIGHT / 480)); z=$((zx < zy ? zx : zy))
ox=$(((WIDTH - 640 * z) / 2)); oy=$(((HEIGHT - 480 * z) / 2))
for cell in "$@"; do
  case "$cell" in
    key:*) xdotool key --window "$wid" "${cell#key:}"; sleep 0.3; continue ;;
    paste:*) text="${cell#paste:}"
             printf %s "$text" | xclip -selection clipboard
             # Only once xclip holds the clipboard can the window read it.
             for i in $(seq 1 50); do
               [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$text" ] && break
               sleep 0.1
             done
             xdotool key --window "$wid" ctrl+v; sleep 0.5; continue ;;
  esac
  c=${cell%,*}; r=${cell#*,}
  x=$((ox + ((c - 1) * 8 + 4) * z)); y=$((oy + ((r - 1) * 19 + 9) * z))
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.3
done
for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
echo "exit $?" >>out.txt
kill $xvfb
)sh";

// Runs the window under a virtual X server through the steps; returns the
// folder it ran in (rec.txt holds the recording, out.txt what it printed).
std::string RunWindow(const std::string& steps, const std::string& extra = "") {
  const std::string dir = MakeTempDir();
  WriteFileText(dir + "/clicks.sh", ClickScript);
  // The system's D-Bus library keeps a buffer to the end, which a sanitizer
  // build would report as the program's leak.
  const std::string command = std::string("cd ") + dir + " && ASAN_OPTIONS=detect_leaks=0 MERIDAN=" + MERIDAN_BINARY +
                              " DATA=" + MERIDAN_TEST_DATA_DIR + " EXTRA='" + extra + "'" +
                              " timeout 60 sh clicks.sh " + steps;
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileText(dir + "/out.txt");
  EXPECT_NE(ReadFileText(dir + "/out.txt").find("exit 0"), std::string::npos) << ReadFileText(dir + "/out.txt");
  return dir;
}

TEST(WindowPointer, ClicksInTheWindowActOnTheCellsUnderThem) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool";
  // F2-Area, then "2. Integer Programming", then F1-File and "5. Quit".
  const std::string dir = RunWindow("20,24 15,6 3,24 12,9");
  const std::string recorded = ReadFileText(dir + "/rec.txt");
  EXPECT_EQ(recorded, "{CLICK 20,24}{CLICK 15,6}{CLICK 3,24}{CLICK 12,9}");
  RunResult replay = RunMeridan(recorded.substr(0, recorded.find("{CLICK 3,24}")));
  EXPECT_EQ(Trim(replay.Row(25)), "A:Integer Programming           P:");
}

TEST(WindowPointer, CtrlVTypesTheFirstLineOfTheClipboard) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && "
                  "command -v xclip >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb, xdotool and xclip";
  // The binary entry through the bar and its menus, the number of variables
  // pasted, then File / Quit.
  const std::string dir = RunWindow("20,24 15,6 40,24 15,5 key:Return 'paste:4\nignored' 3,24 12,9");
  const std::string recorded = ReadFileText(dir + "/rec.txt");
  EXPECT_EQ(recorded, "{CLICK 20,24}{CLICK 15,6}{CLICK 40,24}{CLICK 15,5}{ENTER}\n4{CLICK 3,24}{CLICK 12,9}");
  RunResult replay = RunMeridan(recorded.substr(0, recorded.find("{CLICK 3,24}")) + "{ENTER}");
  EXPECT_EQ(Trim(replay.Row(1)), "Number of Binary Variables:       4");
}

TEST(WindowPointer, TheWindowsTranscriptIsTheOneItsReplayWrites) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool";
  // The nonlinear area, File / Print with the notice that stands for a
  // moment, then File / Quit: the window writes every screen it showed, and
  // the headless replay of its recording writes the same ones.
  const std::string dir = RunWindow("key:F2 key:3 key:F1 key:4 key:Return key:F1 key:5", "--transcript window.txt");
  const std::string recorded = ReadFileText(dir + "/rec.txt");
  const std::string window = ReadFileText(dir + "/window.txt");
  ASSERT_NE(window.find("shown for 2500 ms"), std::string::npos) << window;
  RunOptions options;
  options.workDir = dir;
  options.extraArgs = {"--transcript", "replay.txt"};
  RunMeridan(recorded, options);
  EXPECT_EQ(ReadFileText(dir + "/replay.txt"), window);
}

}  // namespace
