// The letters a screen takes, as a touch screen offers them as keys of their
// own: each step says them through its procedure's record, and a step
// without a field answers to exactly those letters and to no other. A tap
// where a modal screen or a procedure's step waits for ENTER is ENTER.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/model_file.h"
#include "shell/coach.h"
#include "shell/main_loop.h"
#include "support/session.h"
#include "toolkit/grid.h"

namespace {

int pauses = 0;
void CountPause(int) { ++pauses; }

class StepKeys : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(EnterSessionFolder(folder, MERIDAN_TEST_DATA_DIR)); }
  void TearDown() override {
    EndSession();
    LeaveSessionFolder(folder);
  }
  SessionFolder folder;
};

// The binary model Max 3X1 + 5X2 + X3, 6X1 + 8X2 + 4X3 <= 11, at the Max/Min
// field, at the relation of its constraint, and its tree walked to a leaf.
const std::string BipCounts = "{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}";
const std::string BipRelation = BipCounts + "Max{ENTER}3{ENTER}5{ENTER}1{ENTER}6{ENTER}8{ENTER}4{ENTER}";
const std::string BipTree = BipRelation + "<{ENTER}11{ENTER}{F3}2{ENTER}{ENTER}1{ENTER}{LEFT}";
// The vans model of the dynamic-programming tableau, at stage 2's f table,
// then solved with its first optimal solution recorded.
const std::string DpModel =
    "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}110{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}"
    "6{ENTER}2{ENTER}";
const std::string DpTable = DpModel + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}0{ENTER}";
const std::string DpAnother =
    DpTable + "{RIGHT}i{RIGHT}i{RIGHT}{ENTER}0{ENTER}4{ENTER}{RIGHT}{ENTER}4{ENTER}0{ENTER}"
    "{RIGHT}i{RIGHT}{ENTER}0{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}{RIGHT}{ENTER}8{ENTER}0{ENTER}{TAB}"
    "2{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}8{ENTER}{RIGHT}{ENTER}5{ENTER}4{ENTER}{RIGHT}{ENTER}7{ENTER}"
    "0{ENTER}{TAB}1{ENTER}0{ENTER}1{ENTER}";
// The interactive one-dimensional search at Max/Min, then at its first
// question, upper or lower bound.
const std::string OneDimStart = "{F2}3{F3}1{ENTER}";
const std::string OneDimQuestion =
    OneDimStart + "{ENTER}12{ENTER}1{ENTER}-2{ENTER}2{ENTER}0{ENTER}12{ENTER}0{ENTER}-4{ENTER}1{ENTER}0{ENTER}"
                  "0{ENTER}4{ENTER}";

// The interactive gradient search of 2X2 - X1^2 - X2^2 from (0, 0): its
// first iteration at "Press ENTER to solve for t*", and at its graph.
const std::string GradientLine =
    "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
    "2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";
const std::string GradientLineSearch = GradientLine + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}";
const std::string GradientGraph = GradientLineSearch + "{ENTER}{ENTER}0{ENTER}1{ENTER}";

TEST_F(StepKeys, EachStepOffersTheLettersItTakes) {
  struct Case {
    std::string keys;
    std::string offered;
  } cases[] = {
      {"", ""},                                   // the area hint
      {BipCounts, "Max Min"},                     // the objective's Max/Min field
      {BipCounts + "Max{ENTER}", ""},             // a coefficient: digits only
      {BipRelation, "< = >"},
      {BipTree, "f i"},                           // the tree walk
      {BipTree + "{ENTER}", ""},                  // the branching variable
      {"{F2}2{F3}3{ENTER}", ""},                  // the mixed entry's counts
      {DpModel, ""},
      {DpTable, "i"},                             // an entry of the f table
      {DpAnother, "Y N"},                         // another optimal solution?
      {OneDimStart, "Max Min"},
      {OneDimQuestion, "U L"},
      {OneDimQuestion + "U{ENTER}", "U L"},       // the next iteration asks again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(StartSession());
    ASSERT_EQ(TypeKeys(c.keys), SessionEnd::Waiting);
    EXPECT_EQ(KeysTakenNow(), c.offered);
  }
  // With the coach on every step of a procedure takes T for a hint too; the
  // first screen of a procedure takes C, which turns the coach on.
  ASSERT_TRUE(StartSession());
  SetCoach(true);
  ASSERT_EQ(TypeKeys(BipTree), SessionEnd::Waiting);
  EXPECT_EQ(KeysTakenNow(), "f i T");
  ASSERT_EQ(TypeKeys("{ENTER}"), SessionEnd::Waiting);  // the branching variable: digits, and T
  EXPECT_EQ(KeysTakenNow(), "T");
  SetCoach(false);
}

// What a key leaves behind: the work as Save would write it, the screen, and
// whether a message paused the program (a refusal answers the key too).
struct Outcome {
  std::vector<uint8_t> work;
  std::string screen;
  int pauses = 0;
  bool operator==(const Outcome&) const = default;
};

// In the main loop unless told that the keys may run out in a modal screen.
Outcome After(const std::string& keys, bool mayEndInModal = false) {
  EXPECT_TRUE(StartSession({.onPause = CountPause}));
  pauses = 0;
  const SessionEnd end = TypeKeys(keys);
  EXPECT_TRUE(end == SessionEnd::Waiting || (mayEndInModal && end == SessionEnd::KeysRanOut)) << keys;
  Outcome outcome;
  std::string refusal;
  SerializeWork(outcome.work, refusal);
  outcome.screen = ScreenText();
  outcome.pauses = pauses;
  return outcome;
}

// Where no field is open every letter is a command or nothing: the letters
// offered answer (where the current node or entry lets them), every other
// letter of the alphabet leaves all as it was.
TEST_F(StepKeys, AStepWithoutAFieldAnswersToTheLettersItOffersAndNoOther) {
  struct Case {
    std::string keys;
    bool offeredAnswer;
  } cases[] = {
      {BipTree, true},           // a leaf: f marks it, i declares it
      {BipTree + "{UP}", false}, // the branched root takes neither, yet the step offers both
      {DpTable, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const Outcome before = After(c.keys);
    const std::string offered = KeysTakenNow();
    ASSERT_FALSE(offered.empty());
    for (char letter = 'A'; letter <= 'z'; ++letter) {
      if (letter > 'Z' && letter < 'a') continue;
      const bool taken = offered.find(letter) != std::string::npos;
      if (taken && !c.offeredAnswer) continue;
      EXPECT_EQ(After(c.keys + letter) == before, !taken) << "letter " << letter;
    }
  }
}

// "Press ENTER to continue", the demonstrations' screens and a procedure's
// step that waits for ENTER alone take a tap as ENTER; the menu, the
// file-name prompt and the steps that take more than ENTER do not.
TEST_F(StepKeys, ATapWhereTheProgramWaitsForEnterIsEnter) {
  for (const char* keys : {"{F6}1",                 // a demonstration's screen
                                   "{F6}1{ENTER}{ENTER}",
                                   "{F1}2nothing{ENTER}",   // Can't find NOTHING.DAT
                                   "{F2}2{F3}1"}) {          // ENTER begins the procedure
    SCOPED_TRACE(keys);
    const Outcome waiting = After(keys, true);
    const Outcome tapped = After(std::string(keys) + "{CLICK 40,12}", true);
    EXPECT_EQ(tapped, After(std::string(keys) + "{ENTER}", true));
    EXPECT_NE(tapped.screen, waiting.screen);
  }
  // A procedure's step that waits for ENTER alone takes a tap as ENTER too,
  // wherever it lands: the gradient search's line search and its result, and
  // the graph of the iterations.
  for (const std::string& keys : {GradientLineSearch, GradientLineSearch + "{ENTER}", GradientGraph}) {
    SCOPED_TRACE(keys);
    const Outcome waiting = After(keys);
    ASSERT_NE(waiting.screen.find("Press ENTER"), std::string::npos) << waiting.screen;
    for (const char* tap : {"{CLICK 40,12}", "{CLICK 1,22}", "{CLICK 80,23}"}) {
      const Outcome tapped = After(keys + tap);
      EXPECT_EQ(tapped, After(keys + "{ENTER}")) << tap;
      EXPECT_NE(tapped.screen, waiting.screen) << tap;
    }
  }
  // Elsewhere a tap on nothing stays nothing: the Area menu, a field, a
  // tree whose step takes f and i as well as ENTER (a tap off its nodes does
  // not branch), the dynamic-programming table off its entries, a step with a
  // field open.
  for (const std::string& keys : {std::string("{F2}2"), BipCounts, BipTree, DpTable, GradientLineSearch + "{ENTER}{ENTER}"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(After(keys + "{CLICK 40,20}").screen, After(keys).screen);
  }
}

}  // namespace
