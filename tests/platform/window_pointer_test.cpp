// Clicks in the real window, under a virtual X server: xdotool clicks the
// cells of bar labels and menu lines, the session is recorded, and the
// recording holds exactly those cells (the window's zoom and letterbox undone)
// and, played back headless, gives the screen the clicks chose. Skipped when
// xvfb-run or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/e2e.h"

namespace {

// Clicks the centre of each cell "c,r" given as arguments, in a window that
// shows the 640 x 480 picture at a whole-number zoom, centred.
const char* const ClickScript = R"sh(#!/bin/sh
set -u
"$MERIDAN" --scale 2 --record rec.txt --data-dir "$DATA" >out.txt 2>&1 &
pid=$!
wid=""
for i in $(seq 1 100); do
  wid=$(xdotool search --name '^Meridan$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window" >&2; kill $pid; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
zx=$((WIDTH / 640)); zy=$((HEIGHT / 480)); z=$((zx < zy ? zx : zy))
ox=$(((WIDTH - 640 * z) / 2)); oy=$(((HEIGHT - 480 * z) / 2))
for cell in "$@"; do
  c=${cell%,*}; r=${cell#*,}
  x=$((ox + ((c - 1) * 8 + 4) * z)); y=$((oy + ((r - 1) * 19 + 9) * z))
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.3
done
for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
echo "exit $?" >>out.txt
)sh";

TEST(WindowPointer, ClicksInTheWindowActOnTheCellsUnderThem) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  const std::string dir = MakeTempDir();
  WriteFileText(dir + "/clicks.sh", ClickScript);
  // F2-Area, then "2. Integer Programming", then F1-File and "5. Quit". The
  // system's D-Bus library keeps a buffer to the end, which a sanitizer
  // build would report as the program's leak.
  const std::string command = std::string("cd ") + dir + " && ASAN_OPTIONS=detect_leaks=0 MERIDAN=" + MERIDAN_BINARY +
                              " DATA=" + MERIDAN_TEST_DATA_DIR +
                              " timeout 60 xvfb-run -a -s '-screen 0 1400x1000x24' sh clicks.sh 20,24 15,6 3,24 12,9";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileText(dir + "/out.txt");
  EXPECT_NE(ReadFileText(dir + "/out.txt").find("exit 0"), std::string::npos) << ReadFileText(dir + "/out.txt");
  const std::string recorded = ReadFileText(dir + "/rec.txt");
  EXPECT_EQ(recorded, "{CLICK 20,24}{CLICK 15,6}{CLICK 3,24}{CLICK 12,9}");
  RunResult replay = RunMeridan(recorded.substr(0, recorded.find("{CLICK 3,24}")));
  EXPECT_EQ(Trim(replay.Row(25)), "A:Integer Programming           P:");
}

}  // namespace
