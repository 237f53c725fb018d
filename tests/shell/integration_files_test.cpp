// Saving in the middle of any procedure and opening the file again: after
// File / New, in another area, with another area's procedure under way, in
// a fresh run, or after the work has been changed. The saved area,
// procedure, step and field come back with the screen and the bar, and the
// rest of the work goes on to the same end as without the detour.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

const std::string SaveAsS = "{F1}3s{ENTER}";
const std::string OpenS = "{F1}2s{ENTER}";

// A procedure of another area, a few actions into its work.
std::string OtherAreaUnderWay(int area) {
  const Session& other = SessionNamed(area == 6 ? "BipEntry" : "OneDimInteractive");
  const std::vector<std::string> actions = Actions(other.work);
  return other.start + Join(actions, 0, actions.size() / 2);
}

class SaveAndOpen : public ::testing::TestWithParam<Session> {};

TEST_P(SaveAndOpen, TheWorkComesBackWhereItWasSaved) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  const RunResult whole = RunMeridan(s.start + s.work + SaveAndPrint);
  ASSERT_EQ(whole.exitCode, 0) << whole.output;

  for (size_t stop : StopsIn(s)) {
    const std::string before = s.start + Join(actions, 0, stop);
    const std::string rest = Join(actions, stop, actions.size());
    SCOPED_TRACE("saved after " + std::to_string(stop) + " actions");
    const RunResult saved = RunMeridan(before + SaveAsS);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_FALSE(saved.File("s.DAT").empty());
    EXPECT_EQ(saved.screen, RunMeridan(before + "{F4}").screen);

    std::vector<std::pair<std::string, std::string>> detours = {
        {"New", "{F1}1"},
        {"New and another area", "{F1}1" + ChooseArea(s.area == 6 ? 4 : 6)},
        {"another area", ChooseArea(s.area == 5 ? 4 : 5)},
        {"another area's procedure under way", OtherAreaUnderWay(s.area)},
        {"the work changed", rest.empty() ? s.restart : rest},
    };
    for (const auto& [name, detour] : detours) {
      SCOPED_TRACE(name);
      const RunResult opened = RunMeridan(before + SaveAsS + detour + OpenS);
      EXPECT_EQ(opened.screen, saved.screen);
      const RunResult on = RunMeridan(before + SaveAsS + detour + OpenS + rest + SaveAndPrint);
      EXPECT_EQ(on.screen, whole.screen);
      EXPECT_TRUE(on.File("end.DAT") == whole.File("end.DAT")) << "the saved work differs";
      EXPECT_EQ(on.printer, whole.printer);
    }

    // A fresh run, started in each area.
    RunOptions again;
    again.workDir = saved.dir;
    for (int area : {4, 5, 6}) {
      const RunResult opened = RunMeridan(ChooseArea(area) + OpenS, again);
      EXPECT_EQ(opened.screen, saved.screen) << "opened from area " << area;
    }
    const RunResult on = RunMeridan(OpenS + rest + SaveAndPrint, again);
    EXPECT_EQ(on.screen, whole.screen);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, SaveAndOpen, ::testing::ValuesIn(EveryProcedure()), NameOf);

TEST(SaveAndOpen, TheBarNamesTheOpenedAreaAndProcedure) {
  struct Case {
    const char* session;
    const char* bar;
  } cases[] = {
      {"DynamicProgramming", "A:Dynamic Programming           P:Solve Model"},
      {"MipSolve", "A:Integer Programming           P:Mixed IP Algorithm"},
      {"Sumt", "A:Nonlinear Programming         P:SUMT"},
  };
  for (const Case& c : cases) {
    const Session& s = SessionNamed(c.session);
    const RunResult saved = RunMeridan(s.start + s.work + SaveAsS);
    RunOptions again;
    again.workDir = saved.dir;
    // Opened from each of the other two areas, with a procedure of its own.
    for (int area : {4, 5, 6}) {
      if (area == s.area) continue;
      const RunResult opened = RunMeridan(OtherAreaUnderWay(area == 4 ? 5 : area) + OpenS, again);
      EXPECT_EQ(Row(opened, 25), c.bar) << c.session << " opened in area " << area;
    }
  }
}

TEST(SaveAndOpen, AChangedValueComesBackAsSaved) {
  // The first objective coefficient of a binary model: 3 saved, 9 typed.
  const std::string bip = "{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}Max{ENTER}3{ENTER}";
  RunResult changed = RunMeridan(bip + SaveAsS + "{LEFT}9{ENTER}");
  EXPECT_EQ(Row(changed, 5).substr(0, 12), "Max Z =     ");
  EXPECT_NE(Row(changed, 5).find("9 X1"), std::string::npos) << Row(changed, 5);
  RunResult back = RunMeridan(bip + SaveAsS + "{LEFT}9{ENTER}" + OpenS);
  EXPECT_NE(Row(back, 5).find("3 X1"), std::string::npos) << Row(back, 5);
  EXPECT_EQ(back.screen, RunMeridan(bip + "{F4}").screen);

  // f*(3)(1) of the dynamic program: 4 saved, 7 typed over it.
  const std::string dp = "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11" "0{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}";
  RunResult dpChanged = RunMeridan(dp + SaveAsS + "{LEFT}7{ENTER}");
  EXPECT_EQ(dpChanged.Row(12).substr(9, 7), "1     7");
  RunResult dpBack = RunMeridan(dp + SaveAsS + "{LEFT}7{ENTER}" + OpenS);
  EXPECT_EQ(dpBack.Row(12).substr(9, 7), "1     4");
  EXPECT_EQ(dpBack.screen, RunMeridan(dp + "{F4}").screen);
}

// File / New leaves nothing of the work behind, in any area: after work in
// every procedure of all three areas, a Save after New is byte for byte the
// Save of a fresh start in the same area.
TEST(SaveAndOpen, ASaveAfterNewIsTheSaveOfAFreshStart) {
  std::string everything;
  for (const Session& s : Sessions()) everything += s.start + s.work;
  for (int area : {4, 5, 6}) {
    const RunResult fresh = RunMeridan(ChooseArea(area) + SaveAsS);
    const std::string freshFile = fresh.File("s.DAT");
    ASSERT_GT(freshFile.size(), 2536u) << area << fresh.screen;
    // New in the area saved, and New in another area before the area is chosen.
    const int other = area == 6 ? 4 : area + 1;
    for (const std::string& newKeys :
         {ChooseArea(area) + "{F1}1", ChooseArea(other) + "{F1}1" + ChooseArea(area)}) {
      const RunResult renewed = RunMeridan(everything + newKeys + SaveAsS);
      ASSERT_EQ(renewed.exitCode, 0) << renewed.output;
      EXPECT_TRUE(renewed.File("s.DAT") == freshFile) << "area " << area << " after " << newKeys;
    }
  }
}

}  // namespace
