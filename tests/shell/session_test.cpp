// The in-process session the key tests, the fuzz targets and the benchmarks
// drive: how a run of keys ends is told apart, since the fuzz targets save
// the work only from the main loop and the tests fail on keys that run out
// inside a modal screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "support/session.h"
#include "toolkit/messages.h"

namespace {

class Session : public ::testing::Test {
 protected:
  void TearDown() override { EndSession(); }
};

TEST_F(Session, TellsHowTheKeysEnded) {
  struct Case {
    std::string keys;
    SessionEnd end;
  } cases[] = {
      {"", SessionEnd::Waiting},
      {"{F2}", SessionEnd::KeysRanOut},  // in the Area menu
      {"{F2}3", SessionEnd::Waiting},    // back in the main loop
      {"{F1}5", SessionEnd::Quit},
      {"{F1}5{F2}3", SessionEnd::Quit},  // nothing after Quit is typed
      {"{NOKEY}", SessionEnd::BadScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(StartSession());
    std::string error;
    EXPECT_EQ(TypeKeys(c.keys, &error), c.end);
    EXPECT_EQ(error.empty(), c.end != SessionEnd::BadScript);
    EXPECT_EQ(appState.area, c.end == SessionEnd::Waiting && !c.keys.empty() ? AreaNonlinear : AreaDynamic);
  }
}

TEST_F(Session, StartsPastTheStartUpPageOrAsTheProgramDoes) {
  const std::string hint = "    Choose an area within which to work (F2).  Within that area, you have the";
  ASSERT_TRUE(StartSession());
  ASSERT_EQ(TypeKeys(""), SessionEnd::Waiting);
  EXPECT_EQ(SessionRow(1), hint);
  ASSERT_TRUE(StartSession({.start = SessionStart::Program}));
  ASSERT_EQ(TypeKeys(""), SessionEnd::Waiting);
  EXPECT_NE(SessionRow(1), hint);
  ASSERT_EQ(TypeKeys("{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"), SessionEnd::Waiting);
  EXPECT_EQ(SessionRow(1), hint);
}

TEST_F(Session, RunsOneRoutineOnKeysAndTellsWhenTheyRanOut) {
  ASSERT_TRUE(StartSession());
  EXPECT_TRUE(RunWithKeys({KeyEnter}, WaitForEnter));
  EXPECT_FALSE(RunWithKeys({'x'}, WaitForEnter));
  // And a test's typing fails it for either.
  EXPECT_THROW(TypeKeysOrThrow("{F2}"), std::runtime_error);
  EXPECT_THROW(TypeKeysOrThrow("{NOKEY}"), std::runtime_error);
  EXPECT_NO_THROW(TypeKeysOrThrow("{F2}1"));
}

}  // namespace
