// Long sessions in one run: hundreds of keys across the three areas with
// printing, saving and opening, demonstrations, help and stray keys. The
// program never hangs, ends with exit code 0 on File / Quit, and the screen
// at the end is the one the last piece of work gives on its own.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

TEST(LongSession, ThreeAreasFilesDemosAndHelpInOneRun) {
  const Session& dp = SessionNamed("DynamicProgramming");
  const Session& bip = SessionNamed("BipSolve");
  const Session& fw = SessionNamed("FrankWolfe");
  const Session& sumt = SessionNamed("Sumt");
  const std::vector<std::string> tree = Actions(bip.work);
  const std::string treeHalf = Join(tree, 0, tree.size() / 2), treeRest = Join(tree, tree.size() / 2, tree.size());

  const std::string keys =
      dp.start + dp.work + "{F1}4{ENTER}" + "{F1}3dp{ENTER}" +                                  // solved, printed, saved
      bip.start + treeHalf + "{F6}1" + Repeat("{ENTER}", 6) + "{ESC}" + "{F5}{ENTER}" + "{F1}3bip{ENTER}" +
      fw.start + fw.work + "{F6}2" + Repeat("{ENTER}", 5) + "{F1}4{ENTER}" +                    // printed
      "{F1}1" + "{F2}3" + "{F1}2dp{ENTER}" + "{F4}" + "{F6}1" + Repeat("{ENTER}", 9) + "{ESC}" +  // the DP work, in area 6
      sumt.start + sumt.work + "{F6}3{ESC}" + "{F1}2missing{ENTER}{ENTER}" +
      "{F1}2bip{ENTER}" + treeRest;  // back to the tree, finished
  ASSERT_GT(KeyCount(keys), 400u);

  RunOptions o;
  o.timeoutSeconds = 60;
  const RunResult r = RunMeridan(keys, o);
  ASSERT_FALSE(r.timedOut);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.screen, RunMeridan(bip.start + bip.work).screen);
  // The two printouts, in order, each closed by its form feed.
  const size_t first = r.printer.find("Interactive Deterministic Dynamic Programming Algorithm Solution\r\n");
  const size_t second = r.printer.find("Dogrusalolmayan programlama\r\n");
  EXPECT_EQ(first, 0u);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(r.printer.substr(second - 3, 3), "\f\r\n");
  EXPECT_EQ(r.printer.substr(r.printer.size() - 3), "\f\r\n");
  // The DP file opened in area 6 was the DP work.
  EXPECT_NE(RunMeridan(keys.substr(0, keys.find("{F4}{F6}1")) + "{F4}", o).Row(25).find("P:Solve Model"),
            std::string::npos);

  const RunResult quit = RunMeridan(keys + "{F1}5", o);
  EXPECT_FALSE(quit.timedOut);
  EXPECT_EQ(quit.exitCode, 0);
}

// Sessions put together from pieces of every procedure's work, files,
// demonstrations, help and stray keys, by a fixed generator: whatever the
// order, the program finishes every script and exits with code 0.
TEST(LongSession, MixedPiecesNeverHang) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const char* const stray[] = {"{ENTER}", "{ESC}", "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{TAB}", "{BS}",
                               "1",       "0",     "i",    "f",      "U",      "L",       "x",     "-"};
  for (int run = 0; run < 12; ++run) {
    std::string keys;
    while (KeyCount(keys) < 300) {
      switch (next(9)) {
        case 0:
        case 1: {
          const Session& s = Sessions()[next(static_cast<uint32_t>(Sessions().size()))];
          const std::vector<std::string> a = Actions(s.work);
          keys += s.start + Join(a, 0, next(static_cast<uint32_t>(a.size()) + 1));
          break;
        }
        case 2: keys += std::string("{F1}3") + "abc"[next(3)] + "{ENTER}"; break;
        case 3: keys += std::string("{F1}2") + "abcz"[next(4)] + "{ENTER}{ENTER}"; break;
        case 4: keys += next(2) ? "{F1}4{ENTER}" : "{F1}1"; break;
        case 5: keys += "{F6}" + std::to_string(1 + next(3)) + Repeat("{ENTER}", static_cast<int>(next(20))) + "{ESC}"; break;
        case 6: keys += next(2) ? "{F5}{ENTER}" : "{F4}"; break;
        case 7: keys += ChooseArea(4 + static_cast<int>(next(3))); break;
        default:
          for (uint32_t k = next(12); k > 0; --k) keys += stray[next(16)];
          break;
      }
    }
    RunOptions o;
    o.timeoutSeconds = 60;
    const RunResult r = RunMeridan(keys, o);
    EXPECT_FALSE(r.timedOut) << keys;
    EXPECT_EQ(r.exitCode, 0) << keys << "\n" << r.output;
    EXPECT_EQ(r.screen.size(), 25u * 81u) << keys;
  }
}

}  // namespace
