// Kept fixed: the window program's memory. With SDL's default OpenGL renderer
// the program mapped the graphics driver (Mesa's llvmpipe brings a whole
// compiler) and stood at over 100 MB for a 640x480 picture; the software
// renderer keeps it near 20 MB. Runs the window program for a few seconds
// under a virtual X server, when Xvfb and GNU time are installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/e2e.h"
#include "support/virtual_x.h"

namespace {

TEST(RegressionWindowMemory, TheWindowProgramStaysUnderFortyMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory is no measure of the program's own";
#endif
  if (std::system("command -v Xvfb >/dev/null 2>&1 && test -x /usr/bin/time") != 0)
    GTEST_SKIP() << "needs Xvfb and /usr/bin/time";
  const std::string dir = MakeTempDir();
  const std::string report = dir + "/time.txt";
  const std::string command = "cd " + dir + " && " + UnderVirtualX() + " /usr/bin/time -v -o " + report +
                              " timeout -s TERM 10 " + MERIDAN_BINARY + " --data-dir " +
                              MERIDAN_TEST_DATA_DIR + " >/dev/null 2>&1";
  (void)std::system(command.c_str());
  const std::string text = ReadFileText(report);
  const size_t at = text.find("Maximum resident set size (kbytes): ");
  ASSERT_NE(at, std::string::npos) << text;
  const long kilobytes = std::atol(text.c_str() + at + 36);
  EXPECT_GT(kilobytes, 0);
  EXPECT_LT(kilobytes, 40 * 1024) << "peak resident set of the window program";
}

}  // namespace
