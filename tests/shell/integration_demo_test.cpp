// Demonstrations of every area watched while the work of another area is
// under way: the work comes back exactly, byte for byte in the saved file,
// whether the demonstration is left at once, half-way or played to its end.
// And every demonstration whose file is missing says so and changes nothing.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

// The saved work from the procedure's step on (offset 187: procStep,
// procSubStep, the working model, every block and the area's tail) and the
// area; what the Area menu itself changes (the procedure, the edit field it
// ends) is left out.
std::string WorkOf(const std::string& file) {
  if (file.size() < 187) return "(no file)";
  return file.substr(6, 2) + file.substr(187);
}

class DemoElsewhere : public ::testing::TestWithParam<Session> {};

TEST_P(DemoElsewhere, LeavesTheWorkOfEveryAreaAsItWas) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  const std::vector<size_t> stops = StopsIn(s);
  for (size_t stop : {stops[stops.size() / 2], stops.back()}) {
    const std::string before = s.start + Join(actions, 0, stop) + "{F1}3a{ENTER}";
    SCOPED_TRACE("after " + std::to_string(stop) + " actions");
    for (int area : {4, 5, 6}) {
      if (area == s.area) continue;
      for (const Demo& d : DemosOf(area)) {
        for (int screens : {0, d.screens / 2, d.screens}) {
          SCOPED_TRACE("demo " + d.choice + " of area " + std::to_string(area) + ", " + std::to_string(screens) +
                       " screens");
          const std::string demo = "{F6}" + d.choice + Repeat("{ENTER}", screens) + (screens < d.screens ? "{ESC}" : "");
          const RunResult r = RunMeridan(before + ChooseArea(area) + "{F1}3c{ENTER}" + demo + "{F1}3d{ENTER}" +
                                         ChooseArea(s.area) + "{F1}3b{ENTER}");
          ASSERT_EQ(r.exitCode, 0) << r.output;
          for (const char* name : {"a.DAT", "b.DAT", "c.DAT", "d.DAT"}) ASSERT_GT(r.File(name).size(), 187u) << name;
          EXPECT_TRUE(WorkOf(r.File("a.DAT")) == WorkOf(r.File("b.DAT"))) << "the session's work changed";
          EXPECT_TRUE(r.File("c.DAT") == r.File("d.DAT")) << "the demonstration's area changed";
          // And the procedure, chosen again, starts as it would have.
          EXPECT_EQ(RunMeridan(before + ChooseArea(area) + demo + ChooseArea(s.area) + s.restart).screen,
                    RunMeridan(before + s.restart).screen);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, DemoElsewhere, ::testing::ValuesIn(EveryProcedure()), NameOf);

TEST(EveryDemonstration, WithoutItsFileSaysSoAndLeavesTheWorkAsItWas) {
  struct Case {
    const char* session;  // work under way in the demonstration's own area
    const char* choice;
    const char* file;
  } cases[] = {
      {"DynamicProgramming", "1", "DYNAMIC.DMO"}, {"MipSolve", "1", "BIP.DMO"},
      {"MipSolve", "2", "MIP.DMO"},               {"FrankWolfe", "1", "GRADIENT.DMO"},
      {"FrankWolfe", "2", "FRNKWOLF.DMO"},        {"FrankWolfe", "3", "SUMT.DMO"},
      {"FrankWolfe", "4", "QP.DMO"},              {"FrankWolfe", "5", "ONED.DMO"},
  };
  RunOptions none;
  none.useDataDir = false;
  none.extraArgs = {"--data-dir", MakeTempDir()};  // a folder without the files
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Session& s = SessionNamed(c.session);
    const std::string before = s.start + s.work + "{F1}3a{ENTER}";
    const RunResult shown = RunMeridan(before + "{F6}" + c.choice, none);
    if (s.area == 5) {
      EXPECT_EQ(Row(shown, 15), "An Input/Output error has occurred:");
      EXPECT_EQ(Row(shown, 16), std::string("The ") + c.file + " file could not be found.");
      EXPECT_EQ(Row(shown, 18), "Press RETURN.");
    } else {
      EXPECT_EQ(Row(shown, 10), std::string("         Can't find ") + c.file + " on disk.");
      EXPECT_EQ(Row(shown, 12), texts::Message(texts::PressEnter));
    }
    // The work repainted as it stood, and saved as it was.
    const std::string demo = "{F6}" + std::string(c.choice) + "{ENTER}";
    EXPECT_EQ(RunMeridan(before + demo, none).screen, RunMeridan(before + "{F4}", none).screen);
    const RunResult saved = RunMeridan(before + demo + "{F1}3b{ENTER}", none);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_GT(saved.File("b.DAT").size(), 187u);
    EXPECT_TRUE(saved.File("b.DAT") == saved.File("a.DAT")) << "the work changed";
  }
}

}  // namespace
