// The keys of the model entry and of the tableau at their edges: clamped
// numbers, the routes back with ESC and the arrows, keys a screen ignores.
#include <gtest/gtest.h>

#include "support/e2e.h"

namespace {

std::string Cells(const RunResult& r, int row, int col, int width) { return r.Row(row).substr(col - 1, width); }

const std::string Start = "{F3}1{ENTER}";
const std::string Formula3 = Start + "3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}";  // up to additive/multiplicative

TEST(DpEntrySteps, NumbersAndRoutesAtTheEdges) {
  struct Case {
    const char* what;
    std::string keys;
    int row, col;
    std::string text;  // expected at (col, row), trailing blanks trimmed
  } cases[] = {
      {"1 stage becomes 2", Start + "1{ENTER}", 1, 31, "2"},
      {"9 stages become 5", Start + "9{ENTER}", 1, 31, "5"},
      {"a text becomes 2", Start + "x{ENTER}", 1, 31, "2"},
      {"M goes into the stage field", Start + "M", 1, 31, "M"},
      // Down leaves the field like ENTER; the keys back reopen it on the number held.
      {"Down takes the number of stages", Start + "4{DOWN}", 1, 31, "4"},
      {"and goes on", Start + "4{DOWN}", 3, 1,
       "For any stage n except the last one, you now need to specify how to obtain the"},
      {"Down clamps like ENTER", Start + "9{DOWN}", 1, 31, "5"},
      {"Up shows the number the work holds", Start + "4{UP}", 1, 31, "3"},
      {"ESC shows the number the work holds", Start + "4{ESC}", 1, 31, "3"},
      {"Left, then ENTER keeps it", Start + "4{LEFT}{ENTER}", 1, 31, "3"},
      {"a number typed after Left counts", Start + "4{LEFT}2{ENTER}1", 11, 7, "c1 = 0"},
      {"M does nothing on the choice of S(n+1)", Start + "3{ENTER}M", 3, 1,
       "For any stage n except the last one, you now need to specify how to obtain the"},
      {"2 stages ask for c1 last", Start + "2{ENTER}1", 11, 7, "c1 = 0"},
      {"2 stages ask for no c2", Start + "2{ENTER}1", 13, 1, ""},
      {"5 stages ask for c4 in row 17", Start + "5{ENTER}1", 17, 7, "c4 = 0"},
      {"5 stages ask for no c5", Start + "5{ENTER}1", 19, 1, ""},
      {"constants are taken as typed", Start + "3{ENTER}1-300{ENTER}x{ENTER}", 9, 7, "b  = 0"},
      {"constants are taken as typed", Start + "3{ENTER}1-300{ENTER}x{ENTER}", 7, 7, "a  = -300"},
      // ESC on the relationship returns to a after the formula, to the choice after the table.
      {"ESC after the formula", Formula3 + "{ESC}", 1, 1, "Now specify these constants."},
      {"ESC after the formula opens a", Formula3 + "{ESC}7", 7, 12, "7"},
      {"ESC after the table", Start + "3{ENTER}2{ESC}", 20, 5,
       "(2) I will specify the value of Sn+1 for each value of Sn and Xn."},
      {"Up and Left do nothing on max/min", Formula3 + "1{UP}{LEFT}", 16, 1, "Now choose one of the following alternatives."},
      {"ESC on max/min", Formula3 + "1{ESC}", 16, 1, "Choose one of the following alternatives."},
      {"the tableau starts at the last stage", Formula3 + "11", 1, 1, "Stage N = 3"},
      {"with the field on its first state", Formula3 + "115", 5, 10, "From: 5  to 1 ."},
  };
  for (const Case& c : cases) {
    RunResult r = RunMeridan(c.keys);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Trim(r.Row(c.row).substr(c.col - 1)), c.text);
  }
}

const std::string Tableau = Formula3 + "11";  // field on the first state of stage 3

TEST(DpTableauSteps, ClampsRoutesAndEmptyRows) {
  struct Case {
    const char* what;
    std::string keys;
    int row, col;
    std::string text;
  } cases[] = {
      {"a last state of 9 from 0 is 6", Tableau + "0{ENTER}9{ENTER}", 5, 10, "From: 0  to 6 ."},
      {"a last state of 9 from 3 is 7", Tableau + "3{ENTER}9{ENTER}", 5, 10, "From: 3  to 7 ."},
      {"a last state below the first stays", Tableau + "3{ENTER}1{ENTER}", 5, 10, "From: 3  to 1 ."},
      {"and the table has no rows", Tableau + "3{ENTER}1{ENTER}", 12, 1, ""},
      {"a first state of 8 is 7", Tableau + "8{ENTER}", 5, 10, "From: 7  to 1 ."},
      // The table belongs to the second screen: going back above its first row
      // takes it away again.
      {"the states screen shows no table", Tableau, 7, 1, ""},
      {"Up from the first row goes back", Tableau + "0{ENTER}2{ENTER}{UP}", 9, 1, ""},
      {"to the last state", Tableau + "0{ENTER}2{ENTER}{UP}5", 5, 22, "5 ."},
      {"ESC on the first f* goes to the X* above", Tableau + "0{ENTER}2{ENTER}{DOWN}{ESC}3", 11, 27, "3"},
      {"an X* of 9 is 7", Tableau + "0{ENTER}2{ENTER}{RIGHT}9{ENTER}", 11, 27, "7"},
      // Stage 2 decision range 2..9 becomes 2..7 (at most seven values).
      {"a decision range is clamped", Tableau + "0{ENTER}0{ENTER}{ENTER}{ENTER}0{ENTER}0{ENTER}2{ENTER}9{ENTER}{ESC}", 6,
       1, "state:  From 2  to 7 ."},
  };
  for (const Case& c : cases) {
    RunResult r = RunMeridan(c.keys);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Trim(r.Row(c.row).substr(c.col - 1)), c.text);
  }
}

// The next-state table with decisions 2..4: Left or ESC in the first column
// goes to the last column of the row above, wherever the decisions start.
TEST(DpTableauSteps, NextStateTableWrapsToTheLastColumnOfTheRowAbove) {
  std::string k = Start + "3{ENTER}211" + "0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}" +
                  "0{ENTER}1{ENTER}2{ENTER}4{ENTER}" + "1{ENTER}1{ENTER}1{ENTER}";  // row 1 filled, on row 2
  RunResult before = RunMeridan(k);
  EXPECT_EQ(Trim(before.Row(5)), "S2    2   3   4");
  RunResult left = RunMeridan(k + "{LEFT}i");
  EXPECT_EQ(Cells(left, 6, 15, 2), "i ");
  RunResult esc = RunMeridan(k + "{ESC}7");
  EXPECT_EQ(Trim(esc.Row(6)), " 0    1   1   7");
}

// A range whose "to" lies below its "from" has no entries (an empty table):
// the tables keep the shape of one column or row where the selection stands,
// inside the grid, and what is typed there is shown nowhere else (every run
// checks both, at every screen).
TEST(DpTableauSteps, BackwardRangesKeepTheirTablesOnTheGrid) {
  const std::string lastStage = "0{ENTER}2{ENTER}" + std::string("0{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}");
  const std::string backwardDecisions = lastStage + "0{ENTER}2{ENTER}3{ENTER}1{ENTER}";
  struct Case {
    const char* what;
    std::string keys;
    int row;
    std::string text;
  } cases[] = {
      {"decisions 3 to 1 in the f table", Tableau + backwardDecisions, 1, "  X2 f2(S2,X2)"},
      {"an entry chosen there", Tableau + backwardDecisions + "{RIGHT}{DOWN}{ENTER}5{ENTER}", 2,
       "S2            f2*(S2)  X2*                                          S3  f3*(S3)"},
      // Walked left and up from there, the rectangle keeps to that column
      // (a step to its left lands on the table's rule).
      {"the rectangle walked left and up", Tableau + backwardDecisions + "{DOWN}{LEFT}{LEFT}{UP}{LEFT}{LEFT}", 20,
       "For S2 = 0  ve  X2 = 3 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)"},
      {"decisions 3 to 1 in the next-state table", Start + "3{ENTER}211" + backwardDecisions + "4{ENTER}", 4,
       "   X2S3"},
      {"states 3 to 1 at the last stage", Formula3 + "113{ENTER}1{ENTER}5{ENTER}", 1, "Stage N = 3"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(c.keys);
    EXPECT_EQ(Trim(r.Row(c.row)), c.text) << c.what << "\n" << r.screen;
  }
}

// "i" on the only entry of a row leaves f* at the start of the search and no
// optimal decision; ENTER on it again makes it count.
TEST(DpTableauSteps, InfeasibleOnlyEntryLeavesNoDecision) {
  std::string k = Start + "2{ENTER}11{ENTER}-1{ENTER}0{ENTER}11" + "{ENTER}{ENTER}{ENTER}{ENTER}" +
                  "{ENTER}{ENTER}{ENTER}{ENTER}";  // stage 1: state 1, decision 1
  RunResult i = RunMeridan(k + "i");
  EXPECT_EQ(Trim(Cells(i, 4, 1, 40)), " 1    ---       -1e15");
  RunResult again = RunMeridan(k + "i{ENTER}{ESC}");
  EXPECT_EQ(Trim(Cells(again, 4, 1, 40)), " 1    0         0      1");
}

// Rows 20 and 22 describe the entry under the selection rectangle from the
// moment the f table appears, follow it as it moves, and say "Infeas." as soon
// as it is marked so.
TEST(DpTableauSteps, EntryLinesFollowTheSelection) {
  const std::string table = Tableau + "0{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}6{ENTER}2{ENTER}" +
                            "0{ENTER}2{ENTER}0{ENTER}2{ENTER}";  // stage 2, states and decisions 0..2
  struct Case {
    const char* what;
    std::string keys;
    std::string formula, evaluation;  // rows 20 and 22, trailing blanks trimmed
  } cases[] = {
      {"the table appears", table, "For S2 = 0  ve  X2 = 0 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 0) + f3*( 0) = 0     + 0     = 0"},
      {"Right", table + "{RIGHT}", "For S2 = 0  ve  X2 = 1 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 1) + f3*(-1) = 0     + 0     = 0"},
      {"Down", table + "{RIGHT}{DOWN}", "For S2 = 1  ve  X2 = 1 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 1) + f3*( 0) = 0     + 0     = 0"},
      {"Left wraps to the row above", table + "{DOWN}{LEFT}",
       "For S2 = 0  ve  X2 = 2 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)", "= p2( 2) + f3*(-2) = 0     + 0     = 0"},
      {"Up", table + "{DOWN}{DOWN}{UP}", "For S2 = 1  ve  X2 = 0 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 0) + f3*( 1) = 0     + 0     = 0"},
      {"i", table + "{DOWN}i", "For S2 = 1  ve  X2 = 0 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 0) + f3*( 1) = 0     + 0     = Infeas."},
      {"a calculated entry", table + "{DOWN}{ENTER}2{ENTER}4{ENTER}{RIGHT}{LEFT}",
       "For S2 = 1  ve  X2 = 0 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)", "= p2( 0) + f3*( 1) = 2     + 4     = 6"},
      {"i on a calculated entry", table + "{DOWN}{ENTER}2{ENTER}4{ENTER}i",
       "For S2 = 1  ve  X2 = 0 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 0) + f3*( 1) = 2     + 4     = Infeas."},
      {"back from stage 1", table + "{TAB}{ESC}", "For S2 = 2  ve  X2 = 2 ,  f2(S2,X2) = p2(X2) + f3*( +1S2 -1X2)",
       "= p2( 2) + f3*( 0) = 0     + 0     = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunMeridan(c.keys);
    EXPECT_EQ(Trim(r.Row(20)), c.formula);
    EXPECT_EQ(Trim(r.Row(22).substr(36)), c.evaluation);
    // What the screen shows is what a full repaint shows.
    EXPECT_EQ(RunMeridan(c.keys + "{F4}").screen, r.screen);
  }
  // Constants wider than three columns are written whole, each term after the last.
  struct Wide {
    std::string constants, argument;
  } wide[] = {
      {"1-100{ENTER}1234{ENTER}-32768{ENTER}", "f2*(-100S1+1234X1-32768)"},
      {"1-5{ENTER}0{ENTER}999{ENTER}", "f2*( -5S1+999)"},
      {"10{ENTER}32767{ENTER}0{ENTER}", "f2*(+32767X1)"},
  };
  for (const Wide& w : wide) {
    RunResult r = RunMeridan(Start + "2{ENTER}" + w.constants + "11" + "0{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}" +
                             "0{ENTER}1{ENTER}0{ENTER}1{ENTER}");
    EXPECT_EQ(Trim(r.Row(20)), "For S1 = 0  ve  X1 = 0 ,  f1(S1,X1) = p1(X1) + " + w.argument);
  }
}

}  // namespace
