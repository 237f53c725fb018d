// Clicks and taps in the real program, through {CLICK c,r} in the key script:
// each one gives the very screen that its keys give, and a click on nothing
// leaves the screen as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

// The binary entry form with its counts and objective typed: the selection
// is on the first coefficient of the first constraint (column 8 of row 9);
// the objective is row 5, the constraints rows 9 and 11, the coefficients at
// columns 8, 18 and 28, six cells wide, then the relation and the right side.
const std::string BipForm = "{F2}2{F3}1{ENTER}3{ENTER}2{ENTER}Max{ENTER}5{ENTER}4{ENTER}3{ENTER}";

// The dynamic-programming tableau of stage 2 with its f table to fill in:
// the selection on entry (S2 = 0, X2 = 0) at column 7 of row 4; rows 4..6
// hold S2 = 0..2, the columns 7, 13, 19 the decisions 0..2.
const std::string DpTable =
    "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}110{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}"
    "6{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}0{ENTER}";

// The last stage's table of the same model: f3* at column 16 and x3* at
// column 27 of rows 11..13; the first row typed, the selection on f3* of the
// second.
const std::string DpLastStage = "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}110{ENTER}2{ENTER}0{ENTER}0{ENTER}";

struct ClickCase {
  const char* name;
  std::string before;
  std::string click;
  std::string keys;  // what the click stands for; "" for nothing at all
};

class Click : public ::testing::TestWithParam<ClickCase> {};

// The screenshot as well as the text: the selection rectangle is only in
// the pixels.
std::vector<unsigned char> Picture(const std::string& keys, std::string& text) {
  RunOptions options;
  options.screenshot = true;
  RunResult r = RunMeridan(keys, options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  text = r.screen;
  return ReadFileBytes(r.dir + "/screen.png");
}

TEST_P(Click, GivesTheScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  std::string clickedText, keyedText, beforeText;
  std::vector<unsigned char> clicked = Picture(c.before + c.click, clickedText);
  std::vector<unsigned char> keyed = Picture(c.before + c.keys, keyedText);
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(clickedText, keyedText);
  EXPECT_TRUE(clicked == keyed) << "the screenshots differ";
  if (!c.keys.empty()) {
    EXPECT_FALSE(clicked == Picture(c.before, beforeText)) << "the keys should change the screen";
  }
}

const ClickCase ClickCases[] = {
    {"BarFile", "", "{CLICK 1,24}", "{F1}"},
    {"BarAreaLastCell", "", "{CLICK 23,24}", "{F2}"},
    {"BarProcedure", "{F2}2", "{CLICK 44,24}", "{F3}"},
    {"BarHelp", "{F2}3", "{CLICK 57,24}", "{F5}"},
    {"BarDemo", "{F2}2", "{CLICK 75,24}", "{F6}"},
    {"AreaLine", "{F2}3", "{CLICK 10,25}", "{F2}"},
    {"ProcedureLine", "{F2}3", "{CLICK 50,25}", "{F3}"},
    {"BetweenBarLabels", "{F2}2", "{CLICK 12,24}", ""},
    {"BarClearedByAMenu", "{F2}", "{CLICK 3,24}", ""},
    {"MenuLine", "{F2}", "{CLICK 15,6}", "2"},
    {"MenuLineFarRight", "{F2}2{F3}", "{CLICK 70,7}", "3"},
    {"DisabledMenuLine", "{F2}2{F3}", "{CLICK 20,6}", ""},
    {"BelowTheMenu", "{F2}", "{CLICK 15,12}", ""},
    {"FileMenuCancel", "{F1}", "{CLICK 12,10}", "6"},
    {"FieldBelowAndRight", BipForm, "{CLICK 20,11}", "{DOWN}{RIGHT}"},
    {"FieldUpAndLeft", BipForm + "{CLICK 30,11}", "{CLICK 9,5}", "{UP}{UP}{LEFT}{LEFT}"},
    {"FieldOnTheSameRow", BipForm, "{CLICK 30,9}", "{RIGHT}{RIGHT}"},
    {"FieldItselfStays", BipForm, "{CLICK 10,9}", ""},
    {"TypedValueIsKeptOnTheWay", BipForm + "7", "{CLICK 18,11}", "{DOWN}{RIGHT}"},
    {"BetweenTwoRowsStays", BipForm, "{CLICK 20,10}", ""},
    {"PastTheLastFieldStopsAtIt", BipForm, "{CLICK 70,9}", "{RIGHT}{RIGHT}{RIGHT}{RIGHT}"},
    {"NoFieldOpen", "{F2}3", "{CLICK 30,5}", ""},
    {"TableEntry", DpTable, "{CLICK 20,6}", "{DOWN}{DOWN}{RIGHT}{RIGHT}"},
    {"TableEntryBack", DpTable + "{CLICK 20,6}", "{CLICK 8,5}", "{UP}{LEFT}{LEFT}"},
    {"BelowTheTableDoesNothing", DpTable, "{CLICK 8,15}", ""},
    {"LastStageTable", DpLastStage, "{CLICK 28,13}", "{DOWN}{RIGHT}"},
    {"LastStageTableUp", DpLastStage, "{CLICK 30,11}", "{UP}{RIGHT}"},
    // Up from the first row would go back to the states of the stage.
    {"AboveTheLastStageTableDoesNothing", DpLastStage, "{CLICK 16,9}", ""},
    // The prompts of the nonlinear procedures step back by the arrows.
    {"PromptsThatStepBackDoNothing", "{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}", "{CLICK 10,12}", ""},
};

INSTANTIATE_TEST_SUITE_P(Pointer, Click, ::testing::ValuesIn(ClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(Pointer, AClickAnywhereIsAKeyWhereAnyKeyWill) {
  // The start-up screens go on at any key: a tap is enough on a phone.
  RunResult start = RunMeridan("x");
  RunResult clicked = RunMeridan("{CLICK 40,12}");
  EXPECT_EQ(clicked.screen, start.screen);
  EXPECT_NE(clicked.screen, RunMeridan("").screen);
}

}  // namespace
