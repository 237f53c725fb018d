// The shell as a student meets it: start-up screen, area hint, bar, menus,
// help with no procedure, F4 and Quit, driven through the headless program.
#include <gtest/gtest.h>

#include "support/e2e.h"
#include "support/texts.h"

namespace {

using namespace texts;

std::string Cells(const RunResult& r, int row, int col, int width) { return r.Row(row).substr(col - 1, width); }

TEST(StartUp, ShowsBannerReadmePageAndBarWithoutAreaLabels) {
  RunResult r = RunMeridan("");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Cells(r, 1, 13, 18), "Welcome to MERIDAN");
  EXPECT_EQ(Cells(r, 1, 70, 1), "*");
  // The first page of README.MTH starts at row 8.
  EXPECT_EQ(Cells(r, 8, 1, 10), "Meridan is");
  EXPECT_EQ(Trim(r.Row(24)), "F1-File         F2-Area         F3-Procedure            F5-Help         F6-Demo");
  // Only the green prefixes stand in row 25 during the start-up screens.
  EXPECT_EQ(Trim(r.Row(25)), "A:                              P:");
}

TEST(StartUp, MissingReadmeLeavesTheScreenEmptyButWorking) {
  RunOptions o;
  o.useDataDir = false;  // no data files anywhere but the empty run folder
  o.extraArgs = {"--data-dir", "/nonexistent"};
  RunResult r = RunMeridan("{F2}2", o);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Trim(r.Row(25)).substr(0, 21), "A:Integer Programming");
  EXPECT_NE(r.Row(1).find("Now that you have chosen an area"), std::string::npos);
}

TEST(StartUp, ReadmeWhoseFirstLineIsAStarShowsOnlyTheBanner) {
  RunOptions o;
  o.files = {{"README.MTH", "*\nnot shown\n"}};
  RunResult r = RunMeridan("", o);
  EXPECT_EQ(Cells(r, 1, 13, 18), "Welcome to MERIDAN");
  for (int row = 2; row <= 22; ++row) EXPECT_EQ(Trim(r.Row(row)), "") << "row " << row;
}

// An ordinary key leaves the start-up page: the hint then stands alone on
// the cleared rows, and it asks for an area until one has been chosen.
TEST(StartUp, TheAreaHintReplacesThePageAndAsksForAnAreaUntilOneIsChosen) {
  const std::string ask = "    Choose an area within which to work (F2).  Within that area, you have the";
  const std::string chosen = "    Now that you have chosen an area within which to work, you have the";
  struct Case {
    const char* keys;
    const std::string& row1;
  } cases[] = {
      {"x", ask},          {"{ENTER}", ask},     {"7{DOWN}", ask},   {"{F4}", ask},
      {"{F1}6", ask},      {"{F3}2", ask},       {"{F5}{ENTER}", ask}, {"{F2}4", ask},
      {"{F2}1", chosen},   {"{F2}1x", chosen},   {"{F2}3{F1}1", chosen},
  };
  for (const Case& c : cases) {
    RunResult r = RunMeridan(c.keys);
    EXPECT_EQ(Trim(r.Row(1)), c.row1) << c.keys;
    EXPECT_EQ(Trim(r.Row(3)), "choice of selecting a procedure (F3) or a demonstration example (F6) next.") << c.keys;
    EXPECT_EQ(Trim(r.Row(9)), "first time.") << c.keys;
    for (int row : {2, 4, 6, 8})
      EXPECT_EQ(Trim(r.Row(row)), "") << c.keys << " row " << row;
    for (int row = 10; row <= 22; ++row) EXPECT_EQ(Trim(r.Row(row)), "") << c.keys << " row " << row;
  }
}

// Without README.MTH the start-up sequence goes on: the first five F5 only
// move the counter on, the sixth shows help, and no hint stands on the empty
// screen until a function key other than F5 ends the sequence.
TEST(StartUp, WithoutTheReadmeF5MovesTheCounterOnBeforeShowingHelp) {
  RunOptions o;
  o.useDataDir = false;
  o.extraArgs = {"--data-dir", "/nonexistent"};
  RunResult five = RunMeridan("{F5}{F5}{F5}{F5}{F5}x", o);
  // Still the start-up page: nothing but the word on the missing text.
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(Trim(five.Row(row)), "") << "row " << row;
  EXPECT_EQ(Trim(five.Row(8)), "README.MTH, the start-up text, was not found.  Meridan looked in:");
  EXPECT_EQ(Trim(five.Row(10)), "  /nonexistent");
  for (int row = 11; row <= 22; ++row) EXPECT_EQ(Trim(five.Row(row)), "") << "row " << row;
  RunResult sixth = RunMeridan("{F5}{F5}{F5}{F5}{F5}{F5}", o);
  EXPECT_EQ(Trim(sixth.Row(10)), "         Can't find help file on disk.");
  RunResult ended = RunMeridan("{F5}{F5}{F4}", o);
  EXPECT_EQ(Trim(ended.Row(3)), "choice of selecting a procedure (F3) or a demonstration example (F6) next.");
}

TEST(Menus, FileMenuTextsAndPrompt) {
  RunResult r = RunMeridan("{F1}");
  EXPECT_EQ(Trim(r.Row(3)), "         File Menu:");
  EXPECT_EQ(Trim(r.Row(5)), "         1. New     (To clear the computer, and start fresh)");
  EXPECT_EQ(Trim(r.Row(10)), "         6. Cancel  (To do nothing)");
  EXPECT_EQ(Trim(r.Row(14)), "         Choose a command (1-6):");
}

TEST(Menus, IntegerProcedureMenuBlanksOptionsThatNeedAModel) {
  RunResult r = RunMeridan("{F2}2{F3}24");  // 2 and 4 are refused: the menu stays
  EXPECT_EQ(Cells(r, 3, 10, 34), "Integer Programming Procedure Menu");
  EXPECT_EQ(Cells(r, 6, 10, 4), "   I");
  EXPECT_EQ(Cells(r, 8, 10, 4), "   I");
  EXPECT_EQ(Cells(r, 5, 10, 4), "1. E");
  EXPECT_EQ(Trim(r.Row(PromptRow(ProcedureMenuLines(5)))), Message(ProcedurePrompt(5, {2, 4})));
}

TEST(Menus, NonlinearProcedureMenuPromptBelowItsLines) {
  RunResult r = RunMeridan("{F2}3{F3}");
  EXPECT_EQ(Trim(r.Row(PromptRow(ProcedureMenuLines(6)))), Message(ProcedurePrompt(6, {6, 8})));
  EXPECT_EQ(Cells(r, 10, 10, 2), "  ");
}

TEST(Menus, DemoMenusOfEachArea) {
  EXPECT_EQ(Trim(RunMeridan("{F6}").Row(5)), "         1. Deterministic Dynamic Programming");
  EXPECT_EQ(Trim(RunMeridan("{F2}2{F6}").Row(PromptRow(DemoMenuLines(5)))), Message(DemoPrompt(5)));
  EXPECT_EQ(Trim(RunMeridan("{F2}3{F6}").Row(7)), "         3. SUMT");
}

TEST(Menus, AreaMenuChangesTheBarAndCancelKeepsIt) {
  RunResult r = RunMeridan("{F2}3");
  EXPECT_EQ(Cells(r, 25, 1, 23), "A:Nonlinear Programming");
  EXPECT_EQ(Cells(r, 25, 33, 3), "P: ");
  RunResult c = RunMeridan("{F2}3{F2}4");
  EXPECT_EQ(Cells(c, 25, 1, 23), "A:Nonlinear Programming");
  RunResult d = RunMeridan("{F2}1");
  EXPECT_EQ(Cells(d, 25, 1, 21), "A:Dynamic Programming");
}

TEST(Keys, F4OnlyClearsAndRepaints) {
  RunResult r = RunMeridan("{F2}1{F4}");
  EXPECT_EQ(Trim(r.Row(1)), "    Now that you have chosen an area within which to work, you have the");
  EXPECT_EQ(Cells(r, 25, 1, 21), "A:Dynamic Programming");
  for (int row = 10; row <= 22; ++row) EXPECT_EQ(Trim(r.Row(row)), "") << "row " << row;
}

TEST(Keys, F5WithNoProcedureShowsGeneralHelp) {
  RunResult r = RunMeridan("{F2}2{F5}");
  EXPECT_EQ(Cells(r, 1, 1, 12), "General Help");
  EXPECT_EQ(Cells(r, 14, 1, 14), "Keys and files");
  EXPECT_EQ(Trim(r.Row(25)), PressEnter);
}

TEST(Keys, MissingHelpFileSaysSo) {
  RunOptions o;
  o.useDataDir = false;
  o.extraArgs = {"--data-dir", "/nonexistent"};
  RunResult r = RunMeridan("{F2}2{F5}", o);
  EXPECT_EQ(Trim(r.Row(10)), "         Can't find help file on disk.");
}

TEST(Keys, QuitEndsWithExitCodeZeroWithoutRepainting) {
  RunResult r = RunMeridan("{F1}5never typed");
  EXPECT_EQ(r.exitCode, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Trim(r.Row(row)), "") << "row " << row;
}

TEST(Print, AreaSixWithoutProcedureSendsOnlyAFormFeed) {
  RunResult r = RunMeridan("{F2}3{F1}4{ENTER}");
  EXPECT_EQ(r.printer, "\f\r\n");
}

TEST(Print, ConfirmationScreenAndCancel) {
  RunResult r = RunMeridan("{F1}4");
  EXPECT_EQ(Trim(r.Row(5)), "Please make sure that there is a printer hooked up to this machine AND that");
  EXPECT_EQ(Trim(r.Row(8)), "Press ENTER when you are ready to print, or ESC to cancel the print request.");
  RunResult c = RunMeridan("{F2}3{F1}4{ESC}");
  EXPECT_EQ(c.printer, "");
}

TEST(Print, AreaFourBeforeTheTableauPrintsNothing) {
  RunResult r = RunMeridan("{F1}4{ENTER}");
  EXPECT_EQ(r.printer, "");
}

TEST(Print, UnwritablePrinterIsReportedNotIgnored) {
  // A reason longer than the 70 columns from column 10 breaks between words
  // or folders and is read in full, never cut at the screen's edge.
  const std::string deep = "/no/such/folder/for/the/printout/of/this/student/anywhere/on/the/disk/out.txt";
  struct Case {
    std::string printer, heading;
    std::vector<std::string> reason;
  };
  const Case cases[] = {
      {"/no/out.txt", "The printer cannot be used.",
       {"Cannot open the printer file /no/out.txt: No such file or directory"}},
      {"/dev/full", "The printout could not be written.", {"Printing to /dev/full failed: No space left on device"}},
      {deep, "The printer cannot be used.",
       {"Cannot open the printer file /no/such/folder/for/the/printout/of/this/",
        "student/anywhere/on/the/disk/out.txt: No such file or directory"}},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.extraArgs = {"--printer", c.printer};
    RunResult r = RunMeridan("{F2}3{F1}4{ENTER}", o);
    EXPECT_EQ(Trim(r.Row(10)), "         " + c.heading) << c.printer;
    int row = 11;
    for (const std::string& line : c.reason) EXPECT_EQ(Trim(r.Row(row++)), "         " + line) << c.printer;
    EXPECT_EQ(Trim(r.Row(row)), Message(PressEnter)) << c.printer;
  }
}

}  // namespace
