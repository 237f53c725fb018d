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

// The entry forms whose arrows can step back into earlier work. Each setup
// leaves the selection where its comment says.

// The constants of the dynamic-programming model: a in row 7, b in 9, c1 in
// 11, c2 in 13, at column 12; the selection on a.
const std::string DpConstants = "{F3}1{ENTER}3{ENTER}1";

// The tableau's small forms: the last stage's states (columns 16 and 22 of
// row 5), the ranges of stage 2 (columns 45 and 51 of row 3, 14 and 20 of
// row 6) and the two values of the entry being calculated (columns 58 and 66
// of row 22); each with the selection on its first field.
const std::string DpStates = "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11";
const std::string DpRanges = DpLastStage + "4{ENTER}1{ENTER}6{ENTER}2{ENTER}";
const std::string DpCalculating = DpRanges + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}";
// The whole tableau solved: the first solution row to record, X1* to X3* at
// columns 16, 24 and 32 of row 19, the selection on X1*.
const std::string DpRecording =
    DpCalculating + "0{ENTER}0{ENTER}{RIGHT}i{RIGHT}i{RIGHT}{ENTER}0{ENTER}4{ENTER}{RIGHT}{ENTER}4{ENTER}0{ENTER}"
    "{RIGHT}i{RIGHT}{ENTER}0{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}{RIGHT}{ENTER}8{ENTER}0{ENTER}{TAB}"
    "2{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}8{ENTER}{RIGHT}{ENTER}5{ENTER}4{ENTER}{RIGHT}{ENTER}7{ENTER}"
    "0{ENTER}{TAB}";

// The interactive one-dimensional search with f = 12 X - 2 X^2 entered
// (row 2: term 1 at column 13, term 2 from column 21): the selection on the
// new, empty first term of df/dX (row 4).
const std::string OneDimF = "{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}-2{ENTER}2{ENTER}0{ENTER}";
// df/dX = 12 - 4 X entered too: the selection on the lower bound (column 15
// of row 6); the upper bound is at column 45.
const std::string OneDimBounds = OneDimF + "12{ENTER}0{ENTER}-4{ENTER}1{ENTER}0{ENTER}";
// The bounds 0 and 4 entered: the search has begun and asks its question.
const std::string OneDimSearch = OneDimBounds + "0{ENTER}4{ENTER}";

// The automatic search with the same f: the selection on the lower bound;
// the tolerance is at column 18 of row 10.
const std::string OneDimAuto = "{F2}3{F3}2{ENTER}{ENTER}12{ENTER}1{ENTER}-2{ENTER}2{ENTER}0{ENTER}";
const std::string OneDimAutoResult = OneDimAuto + "0{ENTER}4{ENTER}{ENTER}";

// The nonlinear model, n = 2 and m = 2, f = 5 X1 - X1^2 (row 5, term 2 from
// column 21): the selection on the first coefficient of the first
// constraint (column 8 of row 9); the second constraint is row 11.
const std::string NlpModel =
    "{F2}3{F3}5{ENTER}2{ENTER}2{ENTER}Max{ENTER}5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}0{ENTER}";

// The interactive gradient search with X' = (1, 1) (columns 36 and 42 of
// row 1) and f = -X1^2: the selection on f's new, empty second term; df/dX1
// is row 5.
const std::string GradientF = "{F2}3{F3}3{ENTER}1{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}";
// f = -X1^2 - X2^2 and its derivatives entered: the line's numbers, a1 and
// b1 at column 6 of rows 21 and 22, a2 and b2 at column 46; the selection on
// a1, whose right value is X'1 = 1.
const std::string GradientLine =
    "{F2}3{F3}3{ENTER}1{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";
// The automatic one: the tolerance is at column 15 of row 6.
const std::string GradientAutoF = "{F2}3{F3}4{ENTER}1{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}";

// Frank-Wolfe on a model of one constraint: the selection on X'1 (column 16
// of row 2); the derivatives are rows 9 and 11, the gradient row 14 with c1
// at column 13.
const std::string FrankWolfe =
    "{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}Max{ENTER}5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}0{ENTER}"
    "1{ENTER}1{ENTER}<{ENTER}4{ENTER}{F3}6{ENTER}";

// Frank-Wolfe's first iteration on Max 5 X1 - X1^2 + 8 X2 - 2 X2^2 with
// 3 X1 + 2 X2 <= 6 from (0, 0), up to the line: its three vectors on row 5
// (X1 at columns 13, 31 and 47, X2 six columns on), a_j and b_j at columns 9
// and 34 of rows 13 and 14. The selection on the first vector's X1; the
// second vector must be X_LP = (0, 3).
const std::string FrankWolfeLine =
    "{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}Max{ENTER}5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}8{ENTER}0{ENTER}"
    "1{ENTER}-2{ENTER}0{ENTER}2{ENTER}0{ENTER}3{ENTER}2{ENTER}<{ENTER}6{ENTER}{F3}6{ENTER}0{ENTER}0{ENTER}"
    "5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}8{ENTER}0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}"
    "0{ENTER}5{ENTER}8{ENTER}{ENTER}{ENTER}";

// SUMT: the counts at column 70 of rows 2, 4, 6 and 8 (the selection on the
// first); then f, B1 and L1 entered (rows 4, 6 and 8 from column 9), the
// selection on the trial solution (column 25 of row 18), r at column 5 of
// row 20.
const std::string SumtCounts = "{F2}3{F3}7{ENTER}";
const std::string SumtFunctions =
    SumtCounts + "{ENTER}{ENTER}{ENTER}{ENTER}3{ENTER}1{ENTER}0{ENTER}1{ENTER}1{ENTER}0{ENTER}1{ENTER}1{ENTER}0{ENTER}";

std::string Times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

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
    // An arrow that carries the selection away from the click is taken back
    // by the opposite one: Left from a row's first field to the row above,
    // Up from the second constraint past the row between.
    {"BeforeTheFirstFieldStaysThere", BipForm, "{CLICK 3,9}", ""},
    {"BetweenTwoRowsFromBelowStays", BipForm + "{DOWN}", "{CLICK 20,10}", ""},
    {"NoFieldOpen", "{F2}3", "{CLICK 30,5}", ""},
    {"TableEntry", DpTable, "{CLICK 20,6}", "{DOWN}{DOWN}{RIGHT}{RIGHT}"},
    {"TableEntryBack", DpTable + "{CLICK 20,6}", "{CLICK 8,5}", "{UP}{LEFT}{LEFT}"},
    {"BelowTheTableDoesNothing", DpTable, "{CLICK 8,15}", ""},
    {"LastStageTable", DpLastStage, "{CLICK 28,13}", "{DOWN}{RIGHT}"},
    {"LastStageTableUp", DpLastStage, "{CLICK 30,11}", "{UP}{RIGHT}"},
    // Up from the first row would go back to the states of the stage.
    {"AboveTheLastStageTableDoesNothing", DpLastStage, "{CLICK 16,9}", ""},
    // Below the fields of the one-dimensional search there is none.
    {"PromptsThatStepBackDoNothing", "{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}", "{CLICK 10,12}", ""},

    // The dynamic-programming constants: the field left keeps what was typed.
    {"DpConstantFurtherDown", DpConstants + "4", "{CLICK 13,13}", "{RIGHT}{RIGHT}{RIGHT}"},
    {"DpConstantBack", DpConstants + "{ENTER}{ENTER}", "{CLICK 16,7}", "{LEFT}{LEFT}"},
    {"DpConstantLabelDoesNothing", DpConstants, "{CLICK 8,9}", ""},
    // A click on nothing leaves the typed value in its field, to be entered.
    {"DpTypedValueSurvivesAClickOnNothing", DpConstants + "7", "{CLICK 8,9}{ENTER}", "{ENTER}"},
    // Before a, the arrows go back to the question screen: nothing there.
    {"DpQuestionScreenDoesNothing", "{F3}1{ENTER}3{ENTER}", "{CLICK 10,18}", ""},

    {"DpLastStageStates", DpStates + "1", "{CLICK 23,5}", "{RIGHT}"},
    {"DpLastStageStatesBack", DpStates + "{ENTER}", "{CLICK 16,5}", "{LEFT}"},
    {"DpRangesToTheDecisions", DpRanges, "{CLICK 21,6}", Times(3, "{RIGHT}")},
    {"DpCalculatingSecondValue", DpCalculating + "5", "{CLICK 68,22}", "{RIGHT}"},
    {"DpRecordingASolution", DpRecording + "1", "{CLICK 33,19}", "{RIGHT}{RIGHT}"},
    // Left from the first value goes back to choosing in the table.
    {"DpCalculatingTableDoesNothing", DpCalculating, "{CLICK 8,5}", ""},

    // One-dimensional search: f, df/dX and the bounds are one form.
    {"OneDimBackToATerm", OneDimF, "{CLICK 22,2}", "{LEFT}{RIGHT}{RIGHT}"},
    {"OneDimBackToMaxMin", OneDimF, "{CLICK 3,2}", "{LEFT}{LEFT}"},
    // Forward past a typed term opens a new one, which the next arrow leaves.
    {"OneDimForwardPastANewTerm", OneDimF + "3", "{CLICK 46,6}", Times(4, "{RIGHT}")},
    {"OneDimBoundBackToF", OneDimBounds, "{CLICK 15,2}", Times(5, "{LEFT}")},
    {"OneDimTypedBoundKept", OneDimBounds + "1", "{CLICK 46,6}", "{RIGHT}"},
    // A zero coefficient takes its term with it, as the arrow takes it.
    {"OneDimZeroCoefficientGoesAsByArrow", OneDimBounds + Times(5, "{LEFT}") + "0", "{CLICK 16,6}",
     Times(9, "{RIGHT}")},
    // The term after a zero coefficient takes its place, as by the arrow;
    // the going term's own exponent is no longer there to go to.
    {"OneDimTermAfterAZeroCoefficient", OneDimBounds + Times(5, "{LEFT}") + "0", "{CLICK 24,2}", "{RIGHT}"},
    {"OneDimExponentOfAGoingTermDoesNothing", OneDimBounds + Times(5, "{LEFT}") + "0", "{CLICK 21,2}", ""},
    // From the search the arrows step back by erasing its iterations: no
    // click on the prompts above does anything.
    {"OneDimSearchBoundDoesNothing", OneDimSearch, "{CLICK 16,6}", ""},
    {"OneDimSearchFunctionDoesNothing", OneDimSearch, "{CLICK 22,2}", ""},
    {"OneDimSearchKeepsItsIterations", OneDimSearch + "L{ENTER}", "{CLICK 46,6}{CLICK 3,2}", ""},
    {"OneDimAutoTolerance", OneDimAuto, "{CLICK 19,10}", "{RIGHT}{RIGHT}"},
    {"OneDimAutoBackToATerm", OneDimAuto, "{CLICK 22,2}", "{LEFT}{LEFT}"},
    {"OneDimAutoResultDoesNothing", OneDimAutoResult, "{CLICK 16,6}", ""},

    // The nonlinear model entry.
    {"NlpNextConstraint", NlpModel, "{CLICK 20,11}", Times(5, "{RIGHT}")},
    {"NlpBackToObjective", NlpModel, "{CLICK 22,5}", Times(3, "{LEFT}")},
    {"NlpBackToTheCounts", NlpModel, "{CLICK 35,3}", Times(8, "{LEFT}")},

    // The gradient searches: the empty new term goes as the arrow leaves it.
    {"GradientToDerivative", GradientF, "{CLICK 13,5}", "{RIGHT}"},
    {"GradientBackToTrialSolution", GradientF, "{CLICK 43,1}", Times(4, "{LEFT}")},
    {"GradientAutoTolerance", GradientAutoF, "{CLICK 16,6}", "{RIGHT}"},

    // The line's numbers: Down goes a1, b1, a2, b2, Right and Left across;
    // each arrow judges the number it leaves.
    {"GradientLineAcross", GradientLine + "1", "{CLICK 47,21}", "{RIGHT}"},
    {"GradientLineToTheLast", GradientLine + "1", "{CLICK 47,22}", "{RIGHT}{DOWN}"},
    // a1 = 0 is wrong: refused as the arrow refuses it, the selection stays.
    {"GradientLineWrongValueStays", GradientLine, "{CLICK 47,21}", ""},
    {"GradientLineBack", GradientLine + "1{DOWN}-2", "{CLICK 7,21}", "{UP}"},

    // Frank-Wolfe: across the empty derivatives to the gradient.
    {"FrankWolfeToDerivative", FrankWolfe, "{CLICK 18,9}", "{RIGHT}{RIGHT}"},
    {"FrankWolfeToGradient", FrankWolfe, "{CLICK 13,14}", Times(4, "{RIGHT}")},

    {"FrankWolfeLineVector", FrankWolfeLine, "{CLICK 38,5}", Times(3, "{RIGHT}")},
    // Down judges the vectors and opens a1; b1 lies Up from a2.
    {"FrankWolfeLineToAComponent", FrankWolfeLine + Times(3, "{RIGHT}") + "3", "{CLICK 10,14}",
     "{DOWN}{RIGHT}{UP}"},
    {"FrankWolfeComponentBackToTheLine", FrankWolfeLine + Times(3, "{RIGHT}") + "3{DOWN}", "{CLICK 20,5}",
     "{LEFT}{RIGHT}"},
    // Between the vectors there is no field.
    {"FrankWolfeBetweenVectorsDoesNothing", FrankWolfeLine, "{CLICK 30,5}", ""},

    // SUMT.
    {"SumtCountDown", SumtCounts, "{CLICK 70,6}", "{RIGHT}{RIGHT}"},
    {"SumtBackToAConstraint", SumtFunctions, "{CLICK 13,6}", "{LEFT}{LEFT}"},
    // From a start strictly inside B1(X) = X1 >= 0 only.
    {"SumtWeight", SumtFunctions + "1", "{CLICK 6,20}", "{RIGHT}"},
    {"SumtWeightNotFromTheBoundary", SumtFunctions, "{CLICK 6,20}", ""},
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
