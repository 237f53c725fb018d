// The coach through the headless program: for every procedure a wrong step
// at a later iteration is refused with the rule it breaks when the coach is
// on, and taken as a later iteration always was when it is off; the right
// step is then accepted, and T shows the right step without taking it. The
// coach is turned on by --coach or by C on a procedure's first screen, and
// the key bar shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

struct CoachRun {
  RunResult result;
  std::vector<TranscriptScreen> screens;
  // The screens shown for a moment (refusals, hints) and their rows 20..22.
  std::vector<std::string> Timed() const {
    std::vector<std::string> timed;
    for (const TranscriptScreen& s : screens)
      if (s.header.find("shown for") != std::string::npos && s.rows.size() == 25)
        timed.push_back(s.rows[19] + " " + s.rows[20] + " " + s.rows[21]);
    return timed;
  }
};

CoachRun Meridan(const std::string& keys, bool coach) {
  RunOptions options;
  options.extraArgs = {"--transcript", "transcript.txt"};
  if (coach) options.extraArgs.push_back("--coach");
  CoachRun run{RunMeridan(keys, options), {}};
  run.screens = ReadTranscript(run.result.File("transcript.txt"));
  return run;
}

// Joined rows of a refusal: its reason may break over rows 20 and 21.
std::string Flat(std::string text) {
  std::string out;
  for (char c : text)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

const std::string E = "{ENTER}";

// ---- The procedures, each brought to a later iteration ----

// Dynamic programming: two vans over three districts (p = 0,5,7 / 0,4,8 /
// 0,4,6), S(n+1) = S(n) - X(n), Max; the last stage and stage 2 done, stage 1
// at its entry (2, 1) with p = 5 typed.
const std::string DpStage1 =
    "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11"
    "0{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}6{ENTER}2{ENTER}"
    "0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}0{ENTER}{RIGHT}i{RIGHT}i{RIGHT}{ENTER}0{ENTER}4{ENTER}{RIGHT}"
    "{ENTER}4{ENTER}0{ENTER}{RIGHT}i{RIGHT}{ENTER}0{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}{RIGHT}{ENTER}8{ENTER}"
    "0{ENTER}{TAB}2{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}8{ENTER}{RIGHT}{ENTER}5{ENTER}";
// ... then stage 1 finished and the first optimal solution (1, 0, 1) recorded.
const std::string DpSummary = DpStage1 + "4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}{TAB}1{ENTER}0{ENTER}1{ENTER}";

// Binary: Max 9X1 + 5X2 + 6X3 + 4X4 with 6X1 + 3X2 + 5X3 + 2X4 <= 10,
// X3 + X4 <= 1, X3 <= X1, X4 <= X2; the root branched on X1, at X1 = 1.
const std::string BipAtX1 =
    "{F2}2{F3}1{ENTER}4{ENTER}4{ENTER}Max{ENTER}9{ENTER}5{ENTER}6{ENTER}4{ENTER}6{ENTER}3{ENTER}5{ENTER}2{ENTER}<{ENTER}"
    "10{ENTER}0{ENTER}0{ENTER}1{ENTER}1{ENTER}<{ENTER}1{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}<{ENTER}0{ENTER}0{ENTER}"
    "-1{ENTER}0{ENTER}1{ENTER}<{ENTER}0{ENTER}{F3}2{ENTER}{ENTER}1{ENTER}{RIGHT}";

// Mixed: Max 5X1 + 4X2 with 6X1 + 4X2 <= 25, X1 + 2X2 <= 7, X1 integer; the
// root branched (X1 <= 2, X1 >= 3), at X1 <= 2 where X1 = 2, X2 = 2.5.
const std::string MipAtDown =
    "{F2}2{F3}3{ENTER}1{ENTER}1{ENTER}2{ENTER}Max{ENTER}5{ENTER}4{ENTER}6{ENTER}4{ENTER}<{ENTER}25{ENTER}1{ENTER}"
    "2{ENTER}<{ENTER}7{ENTER}{F3}4{ENTER}{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}";

// One-dimensional search: Max -X^2 + 4X on [0, 5]; the first decision (U) taken.
const std::string OneDimSecond =
    "{F2}3{F3}1{ENTER}{ENTER}-1{ENTER}2{ENTER}4{ENTER}1{ENTER}0{ENTER}-2{ENTER}1{ENTER}4{ENTER}0{ENTER}0{ENTER}"
    "0{ENTER}5{ENTER}U{ENTER}";

// Gradient search: f = 2X1X2 + 2X2 - X1^2 - 2X2^2 from (0, 0); the first
// iteration to (0, 0.5), the second at its b1 after a1 = 0.
const std::string GradientSecond =
    "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}2{ENTER}1{ENTER}1{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-2{ENTER}"
    "0{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}1{ENTER}0{ENTER}2{ENTER}"
    "0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}0.5{ENTER}"
    "{ENTER}0{ENTER}";

// Frank-Wolfe: Max 5X1 - X1^2 + 8X2 - 2X2^2 with 3X1 + 2X2 <= 6 from (0, 0);
// the first iteration to (0, 2), the second at c2 after c1 = 5.
const std::string FwObjective =
    "5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}8{ENTER}0{ENTER}1{ENTER}-2{ENTER}0{ENTER}2{ENTER}0{ENTER}";
const std::string FwModel = "{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}" + FwObjective + "3{ENTER}2{ENTER}<{ENTER}6{ENTER}";
const std::string FwSecond =
    FwModel +
    "{F3}6{ENTER}{ENTER}{ENTER}5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}8{ENTER}0{ENTER}0{ENTER}-4{ENTER}"
    "0{ENTER}1{ENTER}0{ENTER}5{ENTER}8{ENTER}{ENTER}{ENTER}0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}0{ENTER}"
    "0{ENTER}0{ENTER}3{ENTER}{ENTER}{ENTER}{ENTER}5{ENTER}";

// SUMT: Max 4X1 - X1^2 + 2X2 - X2^2, 3 - X1 - X2 >= 0, X1 - X2 = 0, X1 >= 0
// from (0.5, 0.5) with r = 1; at the r of the second iteration.
const std::string SumtSecond =
    "{F2}3{F3}7{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "1{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}"
    "0{ENTER}1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}1{ENTER}1{ENTER}0{ENTER}0{ENTER}0.5{ENTER}"
    "0.5{ENTER}1{ENTER}{ENTER}";

// The modified simplex method on the Frank-Wolfe model: tableau 2, after X2
// entered and Z2 left, with X1 entering.
const std::string QpSecond = FwModel + "{F3}8{ENTER}{ENTER}X2{ENTER}Z2{ENTER}X1{ENTER}";
// The same f with 2X1 + 2X2 <= 5, at tableau 1: for X1, Z1 (5/2) and V1 (5/2) tie.
const std::string QpTie =
    "{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}" + FwObjective + "2{ENTER}2{ENTER}<{ENTER}5{ENTER}{F3}8{ENTER}{ENTER}";

struct Case {
  const char* name;
  std::string reach;  // a later iteration, just before the step
  std::string wrong;
  std::string rule;   // what the refusal says with the coach
  std::string right;
  int row;            // where the right step shows
  std::string shows;
};

const Case Cases[] = {
    {"DpEntry", DpStage1, "5" + E, "f2*(1) is 4 in the stage 2 table at the right, not 5.", "4" + E, 4,
     " 2    8     9     0"},
    {"DpAnotherSolution", DpSummary, E, "An optimal solution is not recorded yet: answer Y.", "Y" + E, 20, "     2"},
    {"BipBranchingVariable", BipAtX1, E + "3" + E,
     "X3 = 0 is whole already: branch on a variable whose value is fractional.", "2" + E, 6, "X2"},
    {"MipBranchRequest", MipAtDown, E, "Its LP solution is integer: no branching can do better.", "i", 1,
     "Incumbent:"},
    {"OneDimBound", OneDimSecond, "U" + E,
     "df/dX = +1.5 at X' = 1.25: f rises there, so the maximum lies above X', and X' is the new lower bound (L).",
     "L" + E, 11, "   1       -1      0       2.5     1.25"},
    {"GradientLine", GradientSecond, "0.5" + E, "b1 = df/dX1 at X' = 1: the line follows the gradient.", "1" + E, 22,
     " b = 1"},
    {"FrankWolfeGradient", FwSecond, "3" + E, "c2 = df/dX2 at X' = 0: the linear objective is the gradient", "0" + E, 2,
     "The current linear programming approximation is:"},
    {"SumtWeight", SumtSecond, "2" + E, "r must decrease from one iteration to the next: the last was 1", "0.1" + E, 20,
     "P(X, r)"},
    {"ModifiedSimplexRatioTest", QpSecond, "Z1" + E,
     "The ratio test: V1 has the smallest value/entry, 0.666667, while Z1's is 2.5.", "V1" + E, 1, "Tableau 3"},
};

class Coach : public ::testing::TestWithParam<Case> {};

TEST_P(Coach, RefusesAWrongStepAtALaterIterationAndTakesTheRightOne) {
  const Case& c = GetParam();
  const CoachRun reached = Meridan(c.reach, true);
  ASSERT_EQ(reached.result.exitCode, 0) << reached.result.output;
  const size_t before = reached.Timed().size();

  // With the coach: the wrong step is refused with its rule, and nothing moves.
  const CoachRun wrong = Meridan(c.reach + c.wrong, true);
  const std::vector<std::string> timed = wrong.Timed();
  ASSERT_EQ(timed.size(), before + 1) << wrong.result.screen;
  EXPECT_NE(Flat(timed.back()).find(c.rule), std::string::npos) << timed.back();
  // The right one is then taken, with no refusal of its own.
  const CoachRun right = Meridan(c.reach + c.wrong + c.right, true);
  EXPECT_EQ(right.Timed().size(), before + 1);
  EXPECT_NE(right.result.Row(c.row).find(c.shows), std::string::npos) << right.result.screen;
  EXPECT_NE(right.result.Row(25).find("Coach on T:hint"), std::string::npos);

  // Without the coach the same step is taken, as a later iteration always was.
  const CoachRun plain = Meridan(c.reach + c.wrong, false);
  EXPECT_EQ(plain.Timed().size(), Meridan(c.reach, false).Timed().size()) << plain.result.screen;
  EXPECT_EQ(plain.result.Row(25).find("Coach"), std::string::npos);
}

TEST_P(Coach, THintsTheRightStepWithoutTakingIt) {
  const Case& c = GetParam();
  const CoachRun hinted = Meridan(c.reach + "T", true);
  const std::vector<std::string> timed = hinted.Timed();
  ASSERT_FALSE(timed.empty());
  EXPECT_EQ(timed.back().rfind("Coach: ", 0), 0u) << timed.back();
  // Nothing was taken: the screen after the hint is the one before it.
  EXPECT_EQ(hinted.result.screen, Meridan(c.reach, true).result.screen);
  // Without the coach T is an ordinary key of the step: no hint.
  EXPECT_EQ(Meridan(c.reach + "T", false).Timed().size(), Meridan(c.reach, false).Timed().size());
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, Coach, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Where several steps are right, the coach takes each of them: any variable
// with a negative reduced cost (not only the most negative, which alone the
// judged first iteration takes without the coach), either row of a tied
// ratio test, any fractional branching variable, the tied optimal solutions
// of a dynamic program in either order; a solution recorded twice is not.
TEST(CoachKey, EveryRightStepIsTaken) {
  struct Case {
    std::string keys;
    size_t refusals;  // shown with the coach
    int row;
    std::string shows;
  } cases[] = {
      // Tableau 1: X1 (-2) while X2 has -4; then Z1 and V1 tie at 5/2.
      {QpTie + "X1{ENTER}Z1{ENTER}", 0, 1, "Tableau 2"},
      {QpTie + "X1{ENTER}V1{ENTER}", 0, 1, "Tableau 2"},
      // At X1 = 1 both X2 and X4 are fractional (0.8).
      {BipAtX1 + "{ENTER}4{ENTER}", 0, 6, "X4"},
      // The vans: (1, 1, 0) and (1, 0, 1) earn 9 both, in either order.
      {DpStage1 + "4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}{TAB}1{ENTER}1{ENTER}0{ENTER}Y{ENTER}1{ENTER}0{ENTER}1{ENTER}{ENTER}",
       0, 16, "All of the optimal solutions have been entered"},
      {DpStage1 + "4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}{TAB}1{ENTER}1{ENTER}0{ENTER}Y{ENTER}1{ENTER}1{ENTER}0{ENTER}", 1,
       16, ""},
  };
  for (const Case& c : cases) {
    const CoachRun run = Meridan(c.keys, true);
    EXPECT_EQ(run.Timed().size(), c.refusals) << c.keys;
    EXPECT_NE(run.result.Row(c.row).find(c.shows), std::string::npos) << run.result.screen;
  }
  // Without the coach tableau 1 takes only the most negative reduced cost.
  EXPECT_EQ(Meridan(QpTie + "X1{ENTER}", false).Timed().size(), 1u);
  // The solution typed twice is refused as recorded already.
  const CoachRun twice = Meridan(
      DpStage1 + "4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}{TAB}1{ENTER}1{ENTER}0{ENTER}Y{ENTER}1{ENTER}1{ENTER}0{ENTER}", true);
  ASSERT_EQ(twice.Timed().size(), 1u);
  EXPECT_NE(Flat(twice.Timed()[0]).find("This optimal solution is recorded already, as solution 1."), std::string::npos);
}

// Max X1 + X2 with 2X1 + 2X2 <= 7, both integer: every branching keeps an
// LP value of 3.5 until the tree has its four levels. A node there cannot be
// branched, so the coach takes "f" on it (and its hint says so), and the end
// does not call the incumbent optimal; a tree whose nodes all fall to the
// tests still does.
TEST(CoachKey, ANodeTheTreeCannotBranchIsFathomedAndTheEndSaysWhatThatMeans) {
  const std::string deep =
      "{F2}2{F3}3{ENTER}2{ENTER}0{ENTER}1{ENTER}Max{ENTER}1{ENTER}1{ENTER}2{ENTER}2{ENTER}<{ENTER}7{ENTER}{F3}4{ENTER}"
      "{ENTER}1{ENTER}3{ENTER}4{ENTER}{LEFT}{ENTER}2{ENTER}0{ENTER}1{ENTER}{LEFT}if{UP}{RIGHT}{ENTER}1{ENTER}2{ENTER}"
      "3{ENTER}{LEFT}{ENTER}2{ENTER}1{ENTER}2{ENTER}{LEFT}f{UP}{RIGHT}";
  const CoachRun hint = Meridan(deep + "T", true);
  ASSERT_FALSE(hint.Timed().empty());
  EXPECT_NE(Flat(hint.Timed().back()).find("X1 = 1.5 is fractional, but the tree has four levels (the most): fathom it (f)"),
            std::string::npos)
      << hint.Timed().back();
  const CoachRun fathomed = Meridan(deep + "f", true);
  EXPECT_EQ(fathomed.Timed().size(), 0u) << fathomed.result.screen;
  EXPECT_EQ(Trim(fathomed.result.Row(20)), "Every node is fathomed, some at the level limit: the incumbent may be beaten.");
  // Fathomed by the tests alone, a tree ends with the incumbent optimal: Max
  // 0.8X1 + 0.6X2 with X1 + X2 <= 1.2, binary, branched on X2.
  const CoachRun proven = Meridan(
      "{F2}2{F3}1{ENTER}2{ENTER}1{ENTER}Max{ENTER}0.8{ENTER}0.6{ENTER}1{ENTER}1{ENTER}<{ENTER}1.2{ENTER}{F3}2{ENTER}"
      "{ENTER}2{ENTER}{LEFT}if{UP}{RIGHT}f",
      true);
  EXPECT_EQ(proven.Timed().size(), 0u) << proven.result.screen;
  EXPECT_EQ(Trim(proven.result.Row(20)), "Every node is fathomed: the incumbent is optimal, and the algorithm has ended.");
  // A tree fathomed without the coach, where no test allowed it (both
  // children of Max 0.8X1 + 0.6X2's root while each can still win), says so
  // when the coach opens it.
  const RunResult saved = RunMeridan(
      "{F2}2{F3}1{ENTER}2{ENTER}1{ENTER}Max{ENTER}0.8{ENTER}0.6{ENTER}1{ENTER}1{ENTER}<{ENTER}1.2{ENTER}{F3}2{ENTER}"
      "{ENTER}2{ENTER}{LEFT}f{UP}{RIGHT}f{F1}3U{ENTER}");
  RunOptions again;
  again.workDir = saved.dir;
  again.extraArgs = {"--coach"};
  EXPECT_EQ(Trim(RunMeridan("{F1}2U{ENTER}", again).Row(20)),
            "Every node is fathomed, not all by a test: no integer solution was found.");
}

// The hint names the step that is right where the procedure is: the TAB
// after the first stage's table leads to the solutions, not to a stage; an
// unbounded linear program ends Frank-Wolfe, and ENTER does nothing there.
TEST(CoachKey, TheHintNamesTheStepThatIsThere) {
  const struct {
    std::string keys;
    std::string hint;
  } cases[] = {
      {DpStage1 + "4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}", "every entry is calculated: press TAB to record the optimal solutions."},
      {DpStage1.substr(0, DpStage1.find("{TAB}")), "every entry is calculated: press TAB for the next stage."},
      // Max 2X1 + 2X2 - X1^2 - X2^2 with X1 - X2 <= 1 from (0, 0): the
      // linear objective 2X1 + 2X2 has no maximum there.
      {"{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}2{ENTER}1{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}"
       "-1{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}<{ENTER}1{ENTER}{F3}6{ENTER}{ENTER}{ENTER}2{ENTER}0{ENTER}0{ENTER}"
       "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}2{ENTER}2{ENTER}{ENTER}",
       "the linear program is unbounded, so no vertex XLP gives the next point: the algorithm has ended here"},
  };
  for (const auto& c : cases) {
    const CoachRun run = Meridan(c.keys + "T", true);
    ASSERT_FALSE(run.Timed().empty()) << c.keys;
    EXPECT_NE(Flat(run.Timed().back()).find("Coach: " + c.hint), std::string::npos) << run.Timed().back();
  }
}

TEST(CoachKey, COnAFirstScreenTurnsTheCoachOnAndOffAndSaysSo) {
  const RunResult offer = RunMeridan("{F2}3{F3}1");
  EXPECT_EQ(Trim(offer.Row(7)), "Press C to have the coach check every step (T then gives a hint).");
  const RunResult on = RunMeridan("{F2}3{F3}1c");
  EXPECT_EQ(Trim(on.Row(7)), "The coach is on: it checks every step, and T gives a hint (C turns it off).");
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}1cC").Row(7)), Trim(offer.Row(7)));
  // The key bar shows it once the procedure runs, and it stays for the next one.
  const RunResult running = RunMeridan("{F2}3{F3}1c{ENTER}");
  EXPECT_EQ(running.Row(25).substr(65), "Coach on T:hint");
  EXPECT_EQ(RunMeridan("{F2}3{F3}1c{ENTER}{F3}3{ENTER}").Row(25).substr(65), "Coach on T:hint");
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}1{ENTER}").Row(25)).find("Coach"), std::string::npos);
  // Every procedure's first screen offers it.
  for (const char* keys : {"{F3}1", "{F2}2{F3}1", "{F2}2{F3}3", "{F2}3{F3}2", "{F2}3{F3}4", "{F2}3{F3}5", "{F2}3{F3}7"})
    EXPECT_EQ(Trim(RunMeridan(keys).Row(7)), Trim(offer.Row(7))) << keys;
}

TEST(CoachKey, ASessionWithTheCoachSavesAndPrintsAsAnyOther) {
  // The one-dimensional search's steps with the coach: saved, opened again
  // and printed as without it.
  const std::string keys = OneDimSecond + "L{ENTER}{F1}3A{ENTER}{F1}4{ENTER}";
  RunOptions options;
  options.extraArgs = {"--coach"};
  const RunResult coached = RunMeridan(keys, options);
  const RunResult plain = RunMeridan(keys);
  EXPECT_EQ(coached.printer, plain.printer);
  EXPECT_EQ(coached.File("A.DAT"), plain.File("A.DAT"));
  EXPECT_FALSE(coached.File("A.DAT").empty());
}

}  // namespace
