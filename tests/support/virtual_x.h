// Window tests under a virtual X server of their own. Xvfb picks a free
// display itself (-displayfd), so tests that run at the same time never race
// for one, and the wait for it to start is long enough for a loaded machine.
#pragma once
#include <string>

#include "support/e2e.h"

// The command prefix that runs the rest of a shell command line under its own
// X server ("<prefix> program args"), the screen the given size; the server
// ends with the command, whose status is the prefix's.
inline std::string UnderVirtualX(const std::string& screen = "1400x1000x24") {
  const std::string dir = MakeTempDir();
  WriteFileText(dir + "/x.sh", R"sh(#!/bin/sh
dir="$(dirname "$0")"
screen="$1"; shift
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for i in $(seq 1 600); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "no X server" >&2; kill $xvfb; exit 1; }
DISPLAY=":$(cat "$dir/display")" "$@"
status=$?
kill $xvfb
wait $xvfb 2>/dev/null
exit $status
)sh");
  return "sh " + dir + "/x.sh " + screen;
}
