// The one-dimensional searches: the automatic search's number of halvings and
// its result, and both procedures end to end through the headless program
// (first-decision check, bounds, scrolling, going back, Max/Min).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "support/e2e.h"

namespace {

// The row without its leading and trailing blanks.
std::string Strip(const std::string& row) {
  std::string t = Trim(row);
  // On a blank row find_first_not_of gives npos, and substr would throw; the minimum turns that
  // into the row's length and so into an empty string.
  return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
}

// Builds a polynomial in X1 from coefficient and exponent pairs. Terms and variables count from 1,
// so termCount is raised before it serves as the index.
Polynomial OneVariable(std::initializer_list<std::pair<double, int16_t>> terms) {
  Polynomial p;
  p.variableCount = 1;
  for (auto [c, e] : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = c;
    p.exponent[p.termCount][1] = e;
  }
  return p;
}

TEST(AutomaticOneDimSearch, HalvingsFollowTheTolerance) {
  struct Case {
    double lower, upper, tolerance;
    int16_t halvings;
  };
  for (Case c : {Case{0, 6, 0.01, 9}, Case{2, 2, 0.01, 0}, Case{0, 1, 0.5, 0}, Case{0, 1, 0.25, 1}}) {
    nlpWork.searchLower = c.lower;
    nlpWork.searchUpper = c.upper;
    nlpWork.searchTolerance = c.tolerance;
    EXPECT_EQ(AutomaticHalvingCount(), c.halvings) << c.lower << " " << c.upper << " " << c.tolerance;
  }
  // Absurd bounds cannot make the search run away.
  nlpWork.searchLower = -1e300;
  nlpWork.searchUpper = BoundLimit;
  nlpWork.searchTolerance = SmallestSearchTolerance;
  EXPECT_LE(AutomaticHalvingCount(), MaxAutomaticHalvings);
}

TEST(AutomaticOneDimSearch, EndsWithinTheToleranceOfTheOptimum) {
  struct Case {
    Polynomial f;
    bool minimize;
    double lower, upper, tolerance, optimum;
  };
  const Case cases[] = {
      {OneVariable({{2.6, 1}, {-1, 2}}), false, 0, 6, 0.01, 1.3},
      {OneVariable({{-2.6, 1}, {1, 2}}), true, 0, 6, 0.001, 1.3},
      {OneVariable({{12, 1}, {-3, 4}, {-2, 6}}), false, 0, 2, 0.0001, 0.83762},  // X^3 + X^5 = 1
      {OneVariable({{1, 1}}), false, -3, 5, 0.01, 5.0},                           // increasing: the upper end
  };
  for (const Case& c : cases) {
    nlpWork.searchFunction = c.f;
    nlpWork.searchMinimize = c.minimize;
    nlpWork.searchLower = c.lower;
    nlpWork.searchUpper = c.upper;
    nlpWork.searchTolerance = c.tolerance;
    RunOneDimAutomaticSearch();
    ASSERT_EQ(nlpWork.searchSteps.size(), 1u);
    EXPECT_NEAR(nlpWork.searchSteps.back().midpoint, c.optimum, c.tolerance + 1e-5);
    EXPECT_EQ(nlpWork.searchSteps.back().value, EvaluateUnivariate(c.f, nlpWork.searchSteps.back().midpoint));
    int16_t n = AutomaticHalvingCount();
    EXPECT_NEAR(nlpWork.searchSteps.back().upper - nlpWork.searchSteps.back().lower,
                (c.upper - c.lower) / std::pow(2.0, n), 1e-9);
  }
  nlpWork.searchMinimize = false;
}

// ---- End to end ----

// Max f = 12X - 3X^4 - 2X^6 with its derivative, bounds 0 and 2.
const std::string InteractiveToBisection =
    "{F2}3{F3}1{ENTER}"
    "{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}"
    "12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}"
    "0{ENTER}2{ENTER}";

TEST(InteractiveOneDimSearch, TheScreenAfterTheBoundsShowsTheFirstTrialSolution) {
  RunResult r = RunMeridan(InteractiveToBisection);
  // The screen has no caret: X14 is variable 1 with exponent 4, and an exponent of 1 is left out.
  EXPECT_EQ(Trim(r.Row(2)), " Max f(X) =    12 X1-   3 X14-   2 X16");
  EXPECT_EQ(Trim(r.Row(4)), " df(X)/dX =    12 -  12 X13-  12 X15");
  EXPECT_EQ(Trim(r.Row(6)), "Lower Bound:  0              Upper Bound:   2");
  EXPECT_EQ(Trim(r.Row(9)), "Iteration   dX       X       X     New X'   f(X')");
  EXPECT_EQ(Trim(r.Row(10)), "   0               0       2       1        7");
  // The next row already shows the derivative at X' = 1, while its other columns wait for the
  // user's choice.
  EXPECT_EQ(Trim(r.Row(11)), "   1       -12");
  EXPECT_EQ(Trim(r.Row(22)), "Is new X' the new upper or lower bound?          U");
}

TEST(InteractiveOneDimSearch, OnlyTheFirstDecisionIsChecked) {
  // df/dX = -12 at X' = 1: "lower" is refused, "upper" accepted.
  RunResult refused = RunMeridan(InteractiveToBisection + "L{ENTER}");
  EXPECT_EQ(Trim(refused.Row(11)), "   1       -12");
  EXPECT_EQ(Trim(refused.Row(12)), "");
  EXPECT_EQ(Trim(refused.Row(22)), "Is new X' the new upper or lower bound?          U");
  // The u follows a refused L in the same run, which shows that the question stays open after a
  // refusal and that small letters are taken.
  RunResult accepted = RunMeridan(InteractiveToBisection + "L{ENTER}u{ENTER}");
  EXPECT_EQ(Trim(accepted.Row(11)), "   1       -12     0       1       0.5      5.7812");
  // From the second step on every choice is taken, right or wrong.
  RunResult later = RunMeridan(InteractiveToBisection + "U{ENTER}U{ENTER}");
  // The derivative at 0.5 is positive, so U is the wrong answer for a maximum. It is still carried
  // out: [0, 0.5] with the new X' 0.25.
  EXPECT_EQ(Trim(later.Row(12)), "   2       +10.12  0       0.5     0.25     2.9878");
}

TEST(InteractiveOneDimSearch, TheFirstDecisionIsJudgedForEitherSignAndForMin) {
  // X' must become the bound on the side away from the optimum: for Max the
  // lower bound where f rises (df/dX > 0), the upper where it falls; for Min
  // the other way round. At df/dX = 0 X' is the optimum and both are taken.
  struct Case {
    const char* sense;
    const char* f;    // the terms of f, then those of df/dX
    const char* df;
    const char* upper;
    char refused;     // the answer refused, or 0
  } cases[] = {
      // Max -X^2 + 4X on [0, 3]: X' = 1.5, df/dX = +1.
      {"Max", "-1{ENTER}2{ENTER}4{ENTER}1{ENTER}0{ENTER}", "-2{ENTER}1{ENTER}4{ENTER}0{ENTER}0{ENTER}", "3", 'U'},
      // On [0, 5]: X' = 2.5, df/dX = -1.
      {"Max", "-1{ENTER}2{ENTER}4{ENTER}1{ENTER}0{ENTER}", "-2{ENTER}1{ENTER}4{ENTER}0{ENTER}0{ENTER}", "5", 'L'},
      // On [0, 4]: X' = 2, df/dX = 0.
      {"Max", "-1{ENTER}2{ENTER}4{ENTER}1{ENTER}0{ENTER}", "-2{ENTER}1{ENTER}4{ENTER}0{ENTER}0{ENTER}", "4", 0},
      // Min X^2 - 2X on [0, 4]: X' = 2, df/dX = +2; on [0, 1]: X' = 0.5, -1.
      {"Min", "1{ENTER}2{ENTER}-2{ENTER}1{ENTER}0{ENTER}", "2{ENTER}1{ENTER}-2{ENTER}0{ENTER}0{ENTER}", "4", 'L'},
      {"Min", "1{ENTER}2{ENTER}-2{ENTER}1{ENTER}0{ENTER}", "2{ENTER}1{ENTER}-2{ENTER}0{ENTER}0{ENTER}", "1", 'U'},
  };
  for (const Case& c : cases) {
    const std::string start = std::string("{F2}3{F3}1{ENTER}") + c.sense + "{ENTER}" + c.f + c.df + "0{ENTER}" +
                              c.upper + "{ENTER}";
    for (char answer : {'U', 'L'}) {
      RunResult r = RunMeridan(start + answer + "{ENTER}");
      // A step taken puts its bounds beside the derivative on row 11.
      const bool taken = Trim(r.Row(11)).size() > 20;
      EXPECT_EQ(taken, answer != c.refused) << c.sense << " upper " << c.upper << " " << answer << "\n" << r.screen;
    }
  }
}

TEST(InteractiveOneDimSearch, TheTableScrollsToTheNewestNineSteps) {
  std::string keys = InteractiveToBisection + "U{ENTER}";
  // One U and ten L add eleven steps to iteration 0. The nine rows 10 to 18 hold the newest, and
  // row 19 holds the derivative for the decision still open, number 12.
  for (int i = 0; i < 10; ++i) keys += "L{ENTER}";
  RunResult r = RunMeridan(keys);  // 12 steps: iterations 3..11 are shown
  EXPECT_EQ(Strip(r.Row(10)).substr(0, 2), "3 ");
  EXPECT_EQ(Strip(r.Row(18)).substr(0, 3), "11 ");
  EXPECT_EQ(Strip(r.Row(19)).substr(0, 3), "12 ");
}

TEST(InteractiveOneDimSearch, EscRemovesStepsThenReturnsToTheUpperBound) {
  RunResult r = RunMeridan(InteractiveToBisection + "U{ENTER}L{ENTER}{ESC}");
  // Esc took away iteration 2 only: iteration 1 still has its bounds, and row 12 is back to
  // waiting for a choice.
  EXPECT_NE(Trim(r.Row(11)), "   1       -12");
  EXPECT_EQ(Strip(r.Row(12)).substr(0, 2), "2 ");
  EXPECT_EQ(Trim(r.Row(13)), "");
  // The first Esc removes iteration 1; the second finds just the starting row left and goes back
  // to the upper bound, clearing the table and its question.
  RunResult back = RunMeridan(InteractiveToBisection + "U{ENTER}{ESC}{ESC}");
  for (int row = 8; row <= 22; ++row) EXPECT_EQ(Trim(back.Row(row)), "") << row;
  RunResult again = RunMeridan(InteractiveToBisection + "U{ENTER}{ESC}{ESC}3{ENTER}");
  EXPECT_EQ(Trim(again.Row(6)), "Lower Bound:  0              Upper Bound:   3");
  // The new bound restarts the table from its first row: X' = 1.5 gives 18 - 15.1875 - 22.78125 =
  // -19.96875, shown as -19.97.
  EXPECT_EQ(Strip(again.Row(10)), "0               0       3       1.5      -19.97");
}

TEST(InteractiveOneDimSearch, AnUpperBoundBelowTheLowerIsRaisedToIt) {
  std::string keys = InteractiveToBisection;
  keys.replace(keys.rfind("0{ENTER}2{ENTER}"), 16, "1.5{ENTER}-4{ENTER}");
  EXPECT_EQ(Trim(RunMeridan(keys).Row(6)), "Lower Bound:  1.5            Upper Bound:   1.5");
}

// The automatic search is given no derivative, so the bounds follow directly after the zero that
// ends f(X). The keys stop at the tolerance.
const std::string AutomaticToTolerance =
    "{F2}3{F3}2{ENTER}{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}0{ENTER}2{ENTER}";

TEST(OneDimSearch, TheUpperBoundFollowsTheLowerWhicheverKeyLeavesIt) {
  // The upper bound is 0 when the lower one is typed as 3.
  std::string interactive = InteractiveToBisection;
  // Erasing from the last "0{ENTER}2{ENTER}" to the end drops both bounds but keeps the zero that
  // closes the polynomial.
  interactive.erase(interactive.rfind("0{ENTER}2{ENTER}"));
  std::string automatic = AutomaticToTolerance;
  automatic.erase(automatic.rfind("0{ENTER}2{ENTER}"));
  for (const std::string& start : {interactive, automatic})
    for (const char* key : {"{DOWN}", "{ENTER}", "{TAB}", "{RIGHT}"})
      EXPECT_EQ(Trim(RunMeridan(start + "3" + key).Row(6)), "Lower Bound:  3              Upper Bound:   3") << key;
  // Down on the lower bound starts the search on [3, 3], not on [3, 0].
  EXPECT_EQ(Strip(RunMeridan(interactive + "3{DOWN}").Row(10)).substr(0, 25), "0               3       3");
  // A lower bound raised past the upper one by a later visit raises it too.
  EXPECT_EQ(Trim(RunMeridan(automatic + "0{ENTER}2{LEFT}5{DOWN}").Row(6)),
            "Lower Bound:  5              Upper Bound:   5");
}

TEST(OneDimSearch, UpFromEitherBoundBringsTheEntrysHelpLinesBack) {
  std::string interactive = InteractiveToBisection;
  interactive.erase(interactive.rfind("0{ENTER}2{ENTER}"));
  std::string automatic = AutomaticToTolerance;
  automatic.erase(automatic.rfind("0{ENTER}2{ENTER}"));
  struct Case {
    std::string keys;
    int row;
  };
  // The same help text stands three rows lower in the automatic procedure, so the row is part of
  // the case.
  const Case cases[] = {{interactive + "0{UP}", 15},
                        {interactive + "0{ENTER}2{UP}", 15},
                        {automatic + "0{UP}", 18},
                        {automatic + "0{ENTER}2{UP}", 18}};
  for (const Case& c : cases) {
    RunResult r = RunMeridan(c.keys);
    EXPECT_EQ(Trim(r.Row(c.row)), "Enter the coefficient for this term, or enter 0 (zero) if there are no more")
        << c.keys;
    EXPECT_EQ(Trim(r.Row(c.row + 1)), "terms in the polynomial.") << c.keys;
  }
}

// A search started after a minimizing one (an exercise opened) begins at Max
// on its row as in its field.
TEST(OneDimSearch, ANewSearchBeginsAtMaxAfterAMinimizingOne) {
  for (const char* procedure : {"1", "2"}) {
    const std::string start = std::string("{F1}2ONED2{ENTER}{F3}") + procedure + "{ENTER}";
    EXPECT_EQ(Trim(RunMeridan(start).Row(2)), " Max f(X) =") << procedure;
    EXPECT_EQ(Trim(RunMeridan(start + "{ENTER}").Row(2)).substr(0, 11), " Max f(X) =") << procedure;
  }
}

TEST(OneDimSearch, MinKeywordChoosesMinimisation) {
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}1{ENTER}MIN{ENTER}").Row(2)).substr(0, 11), " Min f(X) =");
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}2{ENTER}min{ENTER}").Row(2)).substr(0, 11), " Min f(X) =");
  // The whole word must match, in capitals or small letters: a longer word and a shortened one
  // both leave Max in place.
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}1{ENTER}Mini{ENTER}").Row(2)).substr(0, 11), " Max f(X) =");
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F3}1{ENTER}Mn{ENTER}").Row(2)).substr(0, 11), " Max f(X) =");
}

TEST(AutomaticOneDimSearchScreen, ShowsTheResultAndEscReturnsToTheTolerance) {
  RunResult r = RunMeridan(AutomaticToTolerance + "0.01{ENTER}");
  EXPECT_EQ(Trim(r.Row(10)), "Error Tolerance: 0.01");
  EXPECT_EQ(Trim(r.Row(14)), "Result of One-Dimensional Search:    X = 0.83594");
  EXPECT_EQ(Strip(r.Row(16)), "f(X) = 7.8839");
  RunResult back = RunMeridan(AutomaticToTolerance + "0.01{ENTER}{ESC}");
  EXPECT_EQ(Trim(back.Row(14)), "Result of One-Dimensional Search:");
  EXPECT_EQ(Trim(back.Row(16)), "");
  // The tolerance is kept at 0.0001 or more.
  EXPECT_EQ(Trim(RunMeridan(AutomaticToTolerance + "0{ENTER}").Row(10)), "Error Tolerance: 0.0001");
  // Back at the tolerance, its field shows every digit the row shows, and
  // nothing of the row beside it.
  for (const char* typed : {"0.00259", "9999999", "1234.567"})
    EXPECT_EQ(Trim(RunMeridan(AutomaticToTolerance + typed + "{ENTER}{ESC}").Row(10)),
              std::string("Error Tolerance: ") + typed);
}

}  // namespace

namespace {

// F5 at every step shows the page that belongs to it (row 14) under its
// section's title.
TEST(OneDimSearch, HelpHasAPageForEveryStep) {
  struct Case {
    const char* procedure;
    std::vector<std::pair<std::string, std::string>> steps;  // keys to the step, page title
  };
  // The key strings build on one another: each leads from the previous step to the next, so a new
  // or moved step changes all the entries after it.
  const Case cases[] = {
      {"1",
       {{"", "Max or Min"},
        {"{ENTER}", "Entering f(X)"},
        {"12{ENTER}1{ENTER}0{ENTER}", "Entering the derivative df(X)/dX"},
        {"12{ENTER}0{ENTER}0{ENTER}", "Lower bound"},
        {"0{ENTER}", "Upper bound"},
        {"2{ENTER}", "Choosing the new bound"}}},
      {"2",
       {{"", "Max or Min"},
        {"{ENTER}", "Entering f(X)"},
        {"12{ENTER}1{ENTER}0{ENTER}", "Lower bound"},
        {"0{ENTER}", "Upper bound"},
        {"2{ENTER}", "Error tolerance"},
        {"0.01{ENTER}", "Result"}}},
  };
  for (const Case& c : cases) {
    std::string keys = std::string("{F2}3{F3}") + c.procedure + "{ENTER}";
    for (const auto& [more, title] : c.steps) {
      keys += more;
      RunResult r = RunMeridan(keys + "{F5}");
      // Row 1 must name the section of the running procedure, since both share page titles such as
      // "Lower bound".
      EXPECT_EQ(Trim(r.Row(1)), c.procedure[0] == '1' ? "Interactive One-Dimensional Search Procedure"
                                                      : "Automatic One-Dimensional Search Procedure");
      EXPECT_EQ(Trim(r.Row(14)), title) << c.procedure << " " << keys;
      // A page with a title but no text below it fails here.
      EXPECT_NE(Trim(r.Row(15)), "") << c.procedure << " " << keys;
    }
  }
}

}  // namespace
