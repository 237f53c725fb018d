// --transcript: every screen shown (each wait for a key and each pause on a
// message) is appended to the file as its 25 rows under a line naming the key
// that led there; the messages that stand for a moment are read there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/texts.h"

namespace {

RunResult RunWithTranscript(const std::string& keys, RunOptions options = {}) {
  options.extraArgs = {"--transcript", "transcript.txt"};
  return RunMeridan(keys, options);
}

TEST(Transcript, EveryScreenShownUnderTheKeyThatLedThere) {
  // The binary procedure on a model whose root has x1 = 1: branching on x1
  // is refused, with its reason, for a moment; then x2 is taken.
  const std::string keys =
      "{F2}2{F3}1{ENTER}2{ENTER}1{ENTER}Max{ENTER}0.8{ENTER}0.6{ENTER}1{ENTER}1{ENTER}<{ENTER}1.2{ENTER}"
      "{F3}2{ENTER}{ENTER}{ENTER}{CLICK 59,20}2{ENTER}";
  const RunResult r = RunWithTranscript(keys);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<TranscriptScreen> screens = ReadTranscript(r.File("transcript.txt"));
  ASSERT_GE(screens.size(), 10u);
  for (size_t k = 0; k < screens.size(); ++k) {
    EXPECT_EQ(screens[k].rows.size(), 25u) << screens[k].header;
    for (const std::string& row : screens[k].rows) EXPECT_LE(row.size(), 80u);
    EXPECT_EQ(screens[k].header.rfind("--- " + std::to_string(k + 1) + " ", 0), 0u) << screens[k].header;
  }
  EXPECT_EQ(screens.front().header, "--- 1 at the start: waits for a key");
  EXPECT_EQ(screens[1].header, "--- 2 after {F2}: waits for a key");
  EXPECT_EQ(screens[1].rows[2], "         Area Menu:");
  // The refusal, shown for a moment, with the key that brought it.
  size_t sorry = 0;
  for (size_t k = 0; k < screens.size(); ++k)
    if (screens[k].rows[21] == texts::Sorry) sorry = k;
  ASSERT_GT(sorry, 0u);
  EXPECT_EQ(screens[sorry].header, "--- " + std::to_string(sorry + 1) + " after {ENTER}: shown for 3500 ms");
  EXPECT_EQ(screens[sorry].rows[19], "X1 = 1 is whole already: branch on a variable whose value is fractional.");
  EXPECT_EQ(screens[sorry + 1].header, "--- " + std::to_string(sorry + 2) + " after {ENTER}: waits for a key");
  // A click and a typed letter are named as a key script writes them.
  EXPECT_EQ(screens[sorry + 2].header, "--- " + std::to_string(sorry + 3) + " after {CLICK 59,20}: waits for a key");
  EXPECT_EQ(screens[sorry + 3].header, "--- " + std::to_string(sorry + 4) + " after 2: waits for a key");
  // The last screen is the one the run ends on.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screens.back().rows[row - 1], Trim(r.Row(row))) << row;
}

TEST(Transcript, AppendsAndLeavesOutTheStepsOfAnAnimation) {
  RunOptions options;
  const RunResult first = RunWithTranscript("x", options);
  options.workDir = first.dir;
  // The mixed demonstration's sliding line moves in steps of 150 ms.
  const RunResult second = RunWithTranscript("{F2}2{F6}2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", options);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string text = second.File("transcript.txt");
  const std::vector<TranscriptScreen> screens = ReadTranscript(text);
  // The first run's two screens, then the second run's from 1 again.
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(screens[0].header, "--- 1 at the start: waits for a key");
  EXPECT_EQ(screens[1].header, "--- 2 after x: waits for a key");
  EXPECT_EQ(screens[2].header, "--- 1 at the start: waits for a key");
  EXPECT_EQ(text.find("shown for 150 ms"), std::string::npos);
}

TEST(Transcript, AFileThatCannotBeOpenedIsACommandLineError) {
  RunOptions options;
  options.extraArgs = {"--transcript", "no-such-folder/t.txt"};
  const RunResult r = RunMeridan("x", options);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("cannot open the transcript no-such-folder/t.txt"), std::string::npos) << r.output;
  options.extraArgs = {"--transcript="};
  const RunResult empty = RunMeridan("x", options);
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_NE(empty.output.find("--transcript needs a file name"), std::string::npos) << empty.output;
}

}  // namespace
