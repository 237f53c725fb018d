// Clicks in the real window, under a virtual X server: xdotool clicks the
// cells of bar labels and menu lines, the session is recorded, and the
// recording holds exactly those cells (the window's zoom and letterbox undone)
// and, played back headless, gives the screen the clicks chose. Skipped when
// Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/virtual_x.h"

namespace {

// Clicks the centre of each cell "c,r" given as arguments, in a window that
// shows the 640 x 480 picture at a whole-number zoom, centred, or with FULL
// set, full screen on a 1366 x 768 display under a window manager, where the
// picture fills the display's height; "key:NAME" presses a key, "paste:TEXT"
// puts TEXT on the clipboard and presses Ctrl+V. In full screen root.xwd
// holds the display at the end. Each step waits until the program has read
// it (its recording grows), not a fixed time, so that a loaded machine only
// makes the run slower. Run under an X server of its own (UnderVirtualX).
const char* const ClickScript = R"sh(#!/bin/sh
set -u
wm=""
if [ -n "${FULL:-}" ]; then
  openbox >wm.txt 2>&1 &
  wm=$!
  sleep 1
  "$MERIDAN" --fullscreen --record rec.txt --data-dir "$DATA" ${EXTRA:-} >out.txt 2>&1 &
else
  "$MERIDAN" --scale 2 --record rec.txt --data-dir "$DATA" ${EXTRA:-} >out.txt 2>&1 &
fi
pid=$!
wid=""
for i in $(seq 1 600); do
  wid=$(xdotool search --name '^Meridan$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window" >&2; kill $pid; exit 1; }
# The recording holds every input the program has read: wait for it to grow.
recorded() { [ -f rec.txt ] && wc -c <rec.txt || echo 0; }
wait_read() {
  for i in $(seq 1 600); do [ "$(recorded)" -gt "$1" ] && return 0; sleep 0.1; done
  echo "the program did not read the input after $1 bytes of recording" >&2
}
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window $WIDTH $HEIGHT" >>out.txt
# The zoom in thousandths: whole in a window, the largest that fits in full screen.
zx=$((WIDTH * 1000 / 640)); zy=$((HEIGHT * 1000 / 480)); z=$((zx < zy ? zx : zy))
[ -n "${FULL:-}" ] || z=$((z / 1000 * 1000))
ox=$(((WIDTH - 640 * z / 1000) / 2)); oy=$(((HEIGHT - 480 * z / 1000) / 2))
for cell in "$@"; do
  before=$(recorded)
  case "$cell" in
    key:*) xdotool key --window "$wid" "${cell#key:}"; wait_read "$before"; continue ;;
    paste:*) text="${cell#paste:}"
             printf %s "$text" | xclip -selection clipboard
             # Only once xclip holds the clipboard can the window read it.
             for i in $(seq 1 300); do
               [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$text" ] && break
               sleep 0.1
             done
             xdotool key --window "$wid" ctrl+v; wait_read "$before"; continue ;;
  esac
  c=${cell%,*}; r=${cell#*,}
  x=$((ox + ((c - 1) * 8 + 4) * z / 1000)); y=$((oy + ((r - 1) * 19 + 9) * z / 1000))
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  wait_read "$before"
  [ -n "${FULL:-}" ] && [ ! -s root.xwd ] && xwd -root -silent >root.xwd
done
for i in $(seq 1 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
echo "exit $?" >>out.txt
if [ -n "$wm" ]; then kill $wm; fi
)sh";

// Runs the window under a virtual X server through the steps; returns the
// folder it ran in (rec.txt holds the recording, out.txt what it printed).
std::string RunWindow(const std::string& steps, const std::string& extra = "", bool full = false) {
  const std::string dir = MakeTempDir();
  WriteFileText(dir + "/clicks.sh", ClickScript);
  // The system's D-Bus library keeps a buffer to the end, which a sanitizer
  // build would report as the program's leak.
  const std::string command = std::string("cd ") + dir + " && " + (full ? "FULL=1 " : "") +
                              "ASAN_OPTIONS=detect_leaks=0 MERIDAN=" + MERIDAN_BINARY +
                              " DATA=" + MERIDAN_TEST_DATA_DIR + " EXTRA='" + extra + "'" + " timeout 180 " +
                              UnderVirtualX(full ? "1366x768x24" : "1400x1000x24") + " sh clicks.sh " + steps;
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

// The display as xwd wrote it: width, height and the 0xRRGGBB of each pixel,
// for the 24-bit TrueColor screen of Xvfb (32 bits a pixel). Empty when the
// dump is not of that kind.
struct Dump {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

Dump ReadXwd(const std::string& bytes) {
  auto word = [&](size_t i) -> uint32_t {
    if (i * 4 + 4 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  };
  Dump d;
  const uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7), bitsPerPixel = word(11),
                 bytesPerLine = word(12), colours = word(19);
  const size_t start = headerSize + size_t(colours) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || start + size_t(bytesPerLine) * height > bytes.size()) return d;
  d.width = int(width);
  d.height = int(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + size_t(y) * bytesPerLine + x * 4;
      // LSBFirst (0): B, G, R, pad.
      d.rgb.push_back(byteOrder == 0 ? (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                                     : (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    }
  return d;
}

// Full screen on a 1366 x 768 display: the window covers it, the picture
// fills its height (a zoom of 1.6, from column 171 to 1194), black on either
// side, and the clicks land on the cells under them.
TEST(WindowPointer, FullScreenFillsTheDisplaysHeightAndClicksLandOnTheirCells) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && "
                  "command -v openbox >/dev/null 2>&1 && command -v xwd >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb, xdotool, openbox and xwd";
  const std::string dir = RunWindow("20,24 15,6 3,24 12,9", "", true);
  EXPECT_NE(ReadFileText(dir + "/out.txt").find("window 1366 768"), std::string::npos) << ReadFileText(dir + "/out.txt");
  EXPECT_EQ(ReadFileText(dir + "/rec.txt"), "{CLICK 20,24}{CLICK 15,6}{CLICK 3,24}{CLICK 12,9}");
  const Dump d = ReadXwd(ReadFileText(dir + "/root.xwd"));
  ASSERT_EQ(d.width, 1366);
  ASSERT_EQ(d.height, 768);
  auto at = [&](int x, int y) { return d.rgb[size_t(y) * d.width + x]; };
  constexpr uint32_t Blue = 0x0000AA;  // the screen's background
  for (int y : {0, 384, 767}) {
    EXPECT_EQ(at(100, y), 0u) << "left of the picture, row " << y;
    EXPECT_EQ(at(1260, y), 0u) << "right of the picture, row " << y;
    EXPECT_EQ(at(1180, y), Blue) << "the picture's right edge, row " << y;
    EXPECT_EQ(at(180, y), Blue) << "the picture's left edge, row " << y;
  }
}

}  // namespace
