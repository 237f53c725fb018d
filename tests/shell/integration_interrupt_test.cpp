// Stepping aside in the middle of any procedure: help, a demonstration of the
// area (left with ESC, part-way or played to its end), a menu cancelled, the
// printer, a save, an open cancelled, F4. Afterwards the screen is exactly the
// one a plain repaint gives (text and pixels), and the rest of the work goes
// on to the same screen, the same saved file and the same printout as without
// the interruption.
#include <gtest/gtest.h>


#include "shell/integration_sessions.h"

namespace {

using namespace integration;

struct Interruption {
  std::string name;
  std::string keys;
  bool prints;  // the printout and the page counter of the saved file change
};

std::vector<Interruption> InterruptionsIn(int area) {
  std::vector<Interruption> list = {
      {"help", "{F5}{ENTER}", false},
      {"F4", "{F4}", false},
      {"file menu cancelled", "{F1}6", false},
      {"area menu cancelled", "{F2}4", false},
      {"procedure menu cancelled", ProcedureMenuCancel(area), false},
      {"print cancelled", "{F1}4{ESC}", false},
      {"open cancelled", "{F1}2{ESC}", false},
      {"save", "{F1}3x{ENTER}", false},
      {"print", "{F1}4{ENTER}", true},
  };
  for (const Demo& d : DemosOf(area)) {
    list.push_back({"demo " + d.choice + " left at once", "{F6}" + d.choice + "{ESC}", false});
    list.push_back({"demo " + d.choice + " left half-way",
                    "{F6}" + d.choice + Repeat("{ENTER}", d.screens / 2) + "{ESC}", false});
    list.push_back({"demo " + d.choice + " to its end", "{F6}" + d.choice + Repeat("{ENTER}", d.screens), false});
  }
  return list;
}

RunResult Shot(const std::string& keys) {
  RunOptions o;
  o.screenshot = true;
  return RunMeridan(keys, o);
}

class Interrupt : public ::testing::TestWithParam<Session> {};

TEST_P(Interrupt, ScreenComesBackAndTheWorkGoesOnUnchanged) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  const RunResult whole = RunMeridan(s.start + s.work + SaveAndPrint);
  ASSERT_EQ(whole.exitCode, 0) << whole.output;
  const std::string wholeFile = whole.File("end.DAT");
  ASSERT_FALSE(wholeFile.empty());

  for (size_t stop : StopsIn(s)) {
    const std::string before = s.start + Join(actions, 0, stop);
    const std::string rest = Join(actions, stop, actions.size());
    SCOPED_TRACE("after " + std::to_string(stop) + " actions");

    const RunResult plain = RunMeridan(before);
    const RunResult repainted = Shot(before + "{F4}");
    ASSERT_EQ(repainted.exitCode, 0) << repainted.output;
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(plain.Row(row), repainted.Row(row)) << "row " << row;
    const std::string repaintedPixels = repainted.File("screen.png");

    for (const Interruption& i : InterruptionsIn(s.area)) {
      SCOPED_TRACE(i.name);
      const RunResult back = Shot(before + i.keys);
      ASSERT_EQ(back.exitCode, 0) << back.output;
      EXPECT_EQ(back.screen, repainted.screen);
      EXPECT_TRUE(back.File("screen.png") == repaintedPixels) << "the pixels differ from a plain repaint";

      const RunResult on = RunMeridan(before + i.keys + rest + SaveAndPrint);
      EXPECT_EQ(on.screen, whole.screen);
      if (!i.prints) {
        EXPECT_TRUE(on.File("end.DAT") == wholeFile) << "the saved work differs";
        EXPECT_EQ(on.printer, whole.printer);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, Interrupt, ::testing::ValuesIn(EveryProcedure()), NameOf);

}  // namespace
