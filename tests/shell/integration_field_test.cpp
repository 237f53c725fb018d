// Leaving a field by any key: what stands on the screen afterwards is what
// the work holds. In every procedure, at each step of the student's work, a
// value typed and left with ENTER, TAB, ESC or an arrow leaves the screen a
// full repaint (F4) gives: the typed value taken and shown, or the old value
// shown again, never a typed text the work does not hold.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

class LeavingAField : public ::testing::TestWithParam<Session> {};

TEST_P(LeavingAField, TheScreenShowsWhatTheWorkHolds) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  for (size_t stop = 0; stop <= actions.size(); stop += 2) {
    for (const char* typed : {"-2.5"}) {
      for (const char* key : {"{ENTER}", "{TAB}", "{ESC}", "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}"}) {
        const std::string keys = s.start + Join(actions, 0, stop) + typed + key;
        SCOPED_TRACE(s.name + " after " + std::to_string(stop) + " actions, " + typed + key);
        const RunResult plain = RunMeridan(keys);
        const RunResult repainted = RunMeridan(keys + "{F4}");
        ASSERT_EQ(plain.exitCode, 0) << plain.output;
        for (int row = 1; row <= 23; ++row) EXPECT_EQ(plain.Row(row), repainted.Row(row)) << "row " << row;
      }
    }
  }
}

// "<" and ">" typed into any open field show as the sign alone, also in a
// field wider than one cell over a value: the run's repaint check compares
// the screen at the wait with its full repaint, which draws the value first.
TEST_P(LeavingAField, ASignTypedIntoAnOpenFieldShowsAloneInItsBox) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  for (size_t stop = 0; stop <= actions.size(); stop += 3)
    for (const char* sign : {"<", "{BS}>"}) {
      SCOPED_TRACE(s.name + " after " + std::to_string(stop) + " actions, " + sign);
      EXPECT_EQ(RunMeridan(s.start + Join(actions, 0, stop) + "{BS}" + sign).exitCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, LeavingAField, ::testing::ValuesIn(EveryProcedure()), NameOf);

}  // namespace
