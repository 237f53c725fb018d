// Demonstrations of every area watched while the work of another area is
// under way: the work comes back exactly, byte for byte in the saved file,
// whether the demonstration is left at once, half-way or played to its end.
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

INSTANTIATE_TEST_SUITE_P(EveryProcedure, DemoElsewhere, ::testing::ValuesIn(Sessions()), NameOf);

}  // namespace
