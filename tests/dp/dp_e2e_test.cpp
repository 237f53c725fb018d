// The dynamic-programming area as a student uses it, through the headless
// program: entering and solving models, saving and reopening, printing,
// help for every step and the demonstration.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dp/dp_e2e_support.h"
#include "support/e2e.h"
#include "support/texts.h"
#include "toolkit/format.h"

namespace {

std::string Cells(const RunResult& r, int row, int col, int width) { return r.Row(row).substr(col - 1, width); }
std::string Real5(double v) { return FormatRealField(v, 5, 0, 0); }

// The worked example of the demonstration: two vans, three districts.
DpCase VanCase() {
  DpCase c;
  double p[4][3] = {{}, {0, 5, 7}, {0, 4, 8}, {0, 4, 6}};
  for (int n = 1; n <= 3; ++n)
    for (int x = 0; x <= 2; ++x) c.p[n][x] = p[n][x];
  return c;
}

// Failure probabilities of three teams (exact binary fractions, so ties are
// exact): the product is minimized, next states come from a typed table.
DpCase TeamCase() {
  DpCase c;
  c.byTable = true;
  c.multiplicative = true;
  c.minimize = true;
  double p[4][3] = {{}, {0.75, 0.5, 0.25}, {0.875, 0.5, 0.375}, {0.75, 0.5, 0.25}};
  for (int n = 1; n <= 3; ++n)
    for (int x = 0; x <= 2; ++x) c.p[n][x] = p[n][x];
  return c;
}

// The optimal decisions as the screens show them: the first three, and a "+"
// when there are more.
std::string Decisions(const std::vector<int>& d) {
  std::string s;
  for (size_t k = 0; k < d.size() && k < 3; ++k) s += (k ? "," : "") + std::to_string(d[k]);
  return d.size() > 3 ? s + "+" : s;
}

// Where the summary of stage n of N stages stands: its first column, and the
// offsets of the value and of the decisions (five stages use a narrow form).
struct SummaryColumns {
  int b, value, decisions;
};
SummaryColumns Summary(int N, int n) {
  if (N == 5) return {16 * (n - 1) + 1, 3, 9};
  return {(N <= 3 ? 25 : 21) * (n - 1) + 1, 4, 11};
}

// The summary tables of steps 7 to 9 against the backward recursion: every
// state, value and list of decisions whole, nothing of one table drawn over
// by the next.
void CheckSummary(const RunResult& r, const DpCase& c, const DpSolution& sol) {
  for (int n = 1; n <= c.stages; ++n) {
    SummaryColumns at = Summary(c.stages, n);
    for (int s = StateFrom(c, n); s <= StateTo(c, n); ++s) {
      int row = 4 + s - StateFrom(c, n);
      SCOPED_TRACE("stage " + std::to_string(n) + " state " + std::to_string(s));
      EXPECT_EQ(Trim(Cells(r, row, at.b, 2)), std::to_string(s));
      EXPECT_EQ(Cells(r, row, at.b + at.value, 5), Real5(sol.best[n][s]));
      // The last stage keeps the one decision typed for each state.
      std::vector<int> best = sol.decisions[n][s];
      if (n == c.stages) best.resize(1);
      std::string shown = Decisions(best);
      EXPECT_EQ(Cells(r, row, at.b + at.decisions, static_cast<int>(shown.size()) + 1), shown + " ");
    }
  }
}

// Solves the case through the program and checks the summary of step 9
// against the backward recursion and the optimum against brute force.
void SolveAndCheck(const DpCase& c) {
  DpSolution sol = SolveBackward(c);
  double optimum = 0;
  bool any = false;
  std::vector<int> path;
  std::vector<std::vector<int>> optimal;
  BruteForce(c, 1, c.firstState, 0, path, optimum, optimal, any);
  ASSERT_TRUE(any);
  ASSERT_LE(optimal.size(), 4u);

  RunResult r = RunMeridan(EntryKeys(c) + SolveKeys(c, sol) + RecordKeys(optimal));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Cells(r, 25, 33, 13), "P:Solve Model");
  EXPECT_EQ(Trim(r.Row(15)), "Now record the resulting optimal solution or solutions.");
  EXPECT_EQ(Trim(r.Row(16)), "All of the optimal solutions have been entered (if there are more, press ESC).");

  // The optimum shown for the first state is the brute-force optimum.
  EXPECT_EQ(Cells(r, 4, 1 + Summary(c.stages, 1).value, 5), Real5(optimum));
  EXPECT_TRUE(Same(sol.best[1][c.firstState], optimum));
  CheckSummary(r, c, sol);
  for (size_t k = 0; k < optimal.size(); ++k) {
    int row = 19 + static_cast<int>(k);
    EXPECT_EQ(Cells(r, row, 6, 1), std::to_string(k + 1));
    for (int n = 1; n <= c.stages; ++n) EXPECT_EQ(Trim(Cells(r, row, 8 * n + 8, 2)), std::to_string(optimal[k][n - 1]));
  }
}

TEST(DpSolve, AdditiveMaximizationWithTheFormula) {
  DpCase c = VanCase();
  SolveAndCheck(c);
  // The two optimal solutions the demonstration teaches.
  double best = 0;
  bool any = false;
  std::vector<int> path;
  std::vector<std::vector<int>> optimal;
  BruteForce(c, 1, 2, 0, path, best, optimal, any);
  EXPECT_EQ(best, 9);
  EXPECT_EQ(optimal, (std::vector<std::vector<int>>{{1, 0, 1}, {1, 1, 0}}));
}

TEST(DpSolve, MultiplicativeMinimizationWithTheTableAndInfeasibleEntries) { SolveAndCheck(TeamCase()); }

// 0.1 + 0.2 and 0.3 look alike in the table and are one optimum: stage 1 of
// state 2 has three optimal decisions, and the three solutions are found.
TEST(DpSolve, DecimalSumsThatAgreeAreTies) {
  DpCase c;
  c.stages = 2;
  double p[3][3] = {{}, {0, 0.1, 0.3}, {0, 0.2, 0.3}};
  for (int n = 1; n <= 2; ++n)
    for (int x = 0; x <= 2; ++x) c.p[n][x] = p[n][x];
  DpSolution sol = SolveBackward(c);
  ASSERT_EQ(sol.decisions[1][2], (std::vector<int>{0, 1, 2}));
  SolveAndCheck(c);
  c.minimize = true;
  c.p[1][0] = 0.4;  // the minimum 0.1 + 0.2 = 0.3 ties with 0.3 + 0
  SolveAndCheck(c);
}

// Every decision tied: rows of five stage-1 states have 1 to 5 optimal
// decisions, so the summaries of every number of stages must hold "0,1,2+"
// whole beside the next table, and the printout marks the same rows.
TEST(DpSolve, ManyTiesAreShownWholeAtEveryNumberOfStages) {
  for (int stages = 2; stages <= 5; ++stages) {
    SCOPED_TRACE(std::to_string(stages) + " stages");
    DpCase c;
    c.stages = stages;
    c.firstState = 4;
    c.maxState = 4;
    c.maxDecision = 4;
    for (int n = 1; n <= stages; ++n)
      for (int x = 0; x <= 4; ++x) c.p[n][x] = 1;
    DpSolution sol = SolveBackward(c);
    ASSERT_EQ(sol.decisions[1][4].size(), 5u);
    std::string keys = EntryKeys(c) + SolveKeys(c, sol);
    RunResult r = RunMeridan(keys);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Trim(r.Row(15)), "Now record the resulting optimal solution or solutions.");
    CheckSummary(r, c, sol);

    // The f table of stage 1 (before TAB) lists them the same way.
    RunResult t = RunMeridan(keys.substr(0, keys.size() - 5));
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(Cells(t, 4, 6 * x + 7, 6), Real5(stages) + " ");
    EXPECT_EQ(Cells(t, 4, 41, 5), Real5(stages));  // f* and X* of 5 decision columns
    EXPECT_EQ(Cells(t, 4, 48, 7), "0,1,2+ ");

    RunResult printed = RunMeridan(keys + "{F1}4{ENTER}");
    EXPECT_NE(printed.printer.find("  4  | " + Real5(stages) + " " + Real5(stages) + " " + Real5(stages) + " " +
                                   Real5(stages) + " " + Real5(stages) + "|  " + Real5(stages) + "  | 0,1,2+\r\n"),
              std::string::npos)
        << printed.printer;
    if (stages > 2) {
      EXPECT_NE(printed.printer.find("  2  | " + Real5(stages - 1) + " " + Real5(stages - 1) + " " +
                                     Real5(stages - 1) + " ---   ---  |  " + Real5(stages - 1) + "  | 0,1,2\r\n"),
                std::string::npos)
          << printed.printer;
    }
  }
}

TEST(DpSolve, TableScreensShowInfeasibleMarksAndTheEntryArithmetic) {
  DpCase c = TeamCase();
  DpSolution sol = SolveBackward(c);
  std::string k = EntryKeys(c) + LastStageKeys(c, sol) + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}";
  // The next-state table of stage 2 with its "i" cells, the last one being edited.
  RunResult t = RunMeridan(k + "0{ENTER}i{ENTER}i{ENTER}1{ENTER}0{ENTER}i{ENTER}2{ENTER}1{ENTER}");
  EXPECT_EQ(Trim(t.Row(6)), " 0    0   -   -");
  EXPECT_EQ(Trim(t.Row(7)), " 1    1   0   -");
  EXPECT_EQ(Trim(t.Row(8)), " 2    2   1   0");
  // Going back onto an infeasible cell offers "i" again.
  RunResult back = RunMeridan(k + "0{ENTER}i{ENTER}i{ENTER}{LEFT}");
  EXPECT_EQ(Cells(back, 6, 15, 2), "i ");

  // Entry (2, 1): p = 0.5 and f*(3)(1) = 0.5 give 0.25, shown with raised dots.
  std::string table = "0{ENTER}i{ENTER}i{ENTER}1{ENTER}0{ENTER}i{ENTER}2{ENTER}1{ENTER}0{ENTER}";
  RunResult e = RunMeridan(k + table + "{DOWN}{DOWN}{RIGHT}{ENTER}0.5{ENTER}0.5{ENTER}");
  EXPECT_EQ(Trim(e.Row(20)), "For S2 = 2  ve  X2 = 1 ,  f2(S2,X2) = p2(X2) . f3*(S3)");
  EXPECT_EQ(Trim(Cells(e, 22, 37, 44)), "= p2( 1) . f3*( 1) = 0.5   . 0.5   = 0.25");
  EXPECT_EQ(Cells(e, 6, 13, 5), "0.25 ");
  EXPECT_EQ(Trim(e.Row(16)), "entry is infeasible.  When you have filled in the table completely, press TAB.");
  // "i" on the chosen entry makes it infeasible and the row falls back to 0.
  RunResult i = RunMeridan(k + table + "{DOWN}{DOWN}{RIGHT}{ENTER}0.5{ENTER}0.5{ENTER}i");
  EXPECT_EQ(Cells(i, 6, 13, 5), "---  ");
}

// ---- Save and Open ----

int16_t Int16At(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

std::string VanMidStage2() {
  DpCase c = VanCase();
  DpSolution sol = SolveBackward(c);
  // Entries (0,0), (0,1) "i", (0,2) "i", then entry (1,0) up to its f* field.
  return EntryKeys(c) + LastStageKeys(c, sol) + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}" +
         "{ENTER}0{ENTER}0{ENTER}{RIGHT}i{RIGHT}i{RIGHT}{ENTER}{ENTER}";
}

// f* and X* of a row appear once each of its entries has been calculated or
// marked infeasible: a Min row whose later entries still stand at 0 would
// otherwise show 0 and a decision it never chose.
TEST(DpSolve, ARowShowsItsBestOnlyOnceComplete) {
  struct Case {
    bool minimize;
    std::string entries;  // keys on stage 2's table after its ranges
    std::string row;      // row 6 (state 2) of the table: the entries and f*, X*
  } cases[] = {
      {true, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}", " 2    6     0     0"},
      {true, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}", " 2    6     8     0"},
      {true, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}{RIGHT}{ENTER}8{ENTER}0{ENTER}",
       " 2    6     8     8         6      0"},
      {true, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}{RIGHT}i{RIGHT}i", " 2    6     ---   ---       6      0"},
      {false, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}", " 2    6     8     0"},
      {false, "{DOWN}{DOWN}{ENTER}{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}{RIGHT}i",
       " 2    6     8     ---       8      1"},
  };
  for (const Case& k : cases) {
    DpCase c = VanCase();
    c.minimize = k.minimize;
    const DpSolution sol = SolveBackward(c);
    RunResult r = RunMeridan(EntryKeys(c) + LastStageKeys(c, sol) + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}" + k.entries);
    EXPECT_EQ(Trim(r.Row(6).substr(0, 40)), k.row) << k.entries;
  }
}

TEST(DpModelFile, SaveInATableAndOpenInAFreshRunReturnsToTheSameField) {
  std::string keys = VanMidStage2() + "4";  // typed, not yet accepted
  RunResult saved = RunMeridan(keys + "{F1}3mid{ENTER}");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  std::vector<unsigned char> file = ReadFileBytes(saved.dir + "/mid.DAT");
  ASSERT_EQ(file.size(), 9914u);
  EXPECT_EQ(Int16At(file, 4), 2);    // procedure: the tableau
  EXPECT_EQ(Int16At(file, 6), 4);    // area
  EXPECT_EQ(Int16At(file, 187), 5);  // calculating an entry
  EXPECT_EQ(Int16At(file, 189), 2);  // its f* field
  const size_t tail = 2536 + 1 + 2456 + 8 + 1;
  EXPECT_EQ(Int16At(file, tail + 0), 3);    // stageCount
  EXPECT_EQ(Int16At(file, tail + 2), 2);    // stage
  EXPECT_EQ(Int16At(file, tail + 4), 1);    // state
  EXPECT_EQ(Int16At(file, tail + 6), 0);    // decision
  EXPECT_EQ(file[tail + 8], 0);             // formula
  EXPECT_EQ(file[tail + 11], 0);            // additive
  EXPECT_EQ(file[tail + 12], 0);            // maximize
  EXPECT_EQ(Int16At(file, tail + 13), 1);   // a
  EXPECT_EQ(Int16At(file, tail + 15), -1);  // b
  EXPECT_EQ(Int16At(file, tail + 37 + 4), 2);                    // stateTo[3]
  EXPECT_EQ(Int16At(file, tail + 57 + 2), 2);                    // decisionTo[2]
  EXPECT_EQ(file[tail + 3587 + (1 * 8 + 0) * 8 + 1], 0);         // entry (2; 0, 1) infeasible
  EXPECT_EQ(file[tail + 3587 + (1 * 8 + 0) * 8 + 0], 1);         // entry (2; 0, 0) feasible
  EXPECT_EQ(file[tail + 3907 + 8 * (2 * 8 + 1) + 7], 0x40);      // bestValue[3][1] = 4.0: 0x4010...
  EXPECT_EQ(file[tail + 3907 + 8 * (2 * 8 + 1) + 6], 0x10);
  EXPECT_EQ(Int16At(file, tail + 4547 + 2 * ((2 * 8 + 2) * 4 + 1)), 2);  // X*(3)(2)
  EXPECT_EQ(Int16At(file, tail + 4907), 1);                      // solutionCount
  EXPECT_EQ(file[tail + 4911], 1);                               // dpWork.dpStarted

  RunOptions again;
  again.workDir = saved.dir;
  RunResult opened = RunMeridan("{F1}2mid{ENTER}", again);
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  EXPECT_EQ(opened.screen, saved.screen);
  EXPECT_EQ(Cells(opened, 22, 66, 5), "4    ");  // the typed text is still in the field
  // Both go on identically: ENTER takes the 4 and finishes the entry 0 + 4.
  RunResult go1 = RunMeridan(keys + "{F1}3mid{ENTER}{ENTER}");
  RunResult go2 = RunMeridan("{F1}2mid{ENTER}{ENTER}", again);
  EXPECT_EQ(go2.screen, go1.screen);
  EXPECT_EQ(Cells(go2, 5, 7, 5), "4    ");
  EXPECT_EQ(Cells(go2, 22, 74, 7), "4      ");
}

// ---- Printout ----

TEST(DpPrint, FinishedModelPrintsEveryStageAndTheSolutions) {
  DpCase c = VanCase();
  DpSolution sol = SolveBackward(c);
  RunResult r = RunMeridan(EntryKeys(c) + SolveKeys(c, sol) + RecordKeys({{1, 0, 1}, {1, 1, 0}}) + "{F1}4{ENTER}");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string expected =
      "Interactive Deterministic Dynamic Programming Algorithm Solution\r\n\r\n\r\n"
      "Number of Stages = 3\r\n\r\n\r\n"
      "Calculations:\r\n\r\n\r\n\r\n"
      " S3  |  f3*(S3)  |  X3*\r\n"
      "_____|___________|_____\r\n"
      "  0  |    0      |  0 \r\n"
      "  1  |    4      |  1 \r\n"
      "  2  |    6      |  2 \r\n\r\n\r\n\r\n"
      " \\ X2|    f2(S2, X2)    |         |\r\n"
      "  \\  |                  |         |\r\n"
      " S2\\ | 0     1     2    | f2*(S2) | X2*\r\n"
      "_____|__________________|_________|_____\r\n"
      "  0  | 0     ---   ---  |  0      | 0\r\n"
      "  1  | 4     4     ---  |  4      | 0,1\r\n"
      "  2  | 6     8     8    |  8      | 1,2\r\n\r\n\r\n\r\n"
      " \\ X1|    f1(S1, X1)    |         |\r\n"
      "  \\  |                  |         |\r\n"
      " S1\\ | 0     1     2    | f1*(S1) | X1*\r\n"
      "_____|__________________|_________|_____\r\n"
      "  2  | 8     9     7    |  9      | 1\r\n\r\n\r\n\r\n\r\n"
      "Optimal solution(s):\r\n\r\n\r\n"
      "Optimal  |\r\n"
      "solution |   X1*   X2*   X3*\r\n"
      "_________|__________________\r\n"
      "    1    |    1     0     1 \r\n"
      "    2    |    1     1     0 \r\n"
      "\f\r\n";
  EXPECT_EQ(r.printer, expected);
}

// Stage 2 has one decision, so its heading has no blanks around f2(S2, X2);
// stage 1 has three equal entries, listed as 0,1,2 without blanks.
TEST(DpPrint, OneDecisionColumnAndThreeTiedDecisions) {
  std::string k = "{F3}1{ENTER}3{ENTER}10{ENTER}0{ENTER}0{ENTER}0{ENTER}11";  // S(n+1) = 0
  k += "0{ENTER}0{ENTER}5{ENTER}0{ENTER}";                                       // stage 3: f*(0) = 5
  k += "0{ENTER}0{ENTER}0{ENTER}0{ENTER}{ENTER}2{ENTER}5{ENTER}{TAB}";           // stage 2: 2 + 5
  k += "1{ENTER}1{ENTER}0{ENTER}2{ENTER}";                                       // stage 1: 1 + 7 three times
  for (int x = 0; x <= 2; ++x) k += std::string(x ? "{RIGHT}" : "") + "{ENTER}1{ENTER}7{ENTER}";
  k += "{TAB}0{ENTER}0{ENTER}0{ENTER}{ENTER}{F1}4{ENTER}";
  RunResult r = RunMeridan(k);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.printer.find(" \\ X2|f2(S2, X2)|         |\r\n"
                           "  \\  |      |         |\r\n"
                           " S2\\ | 0    | f2*(S2) | X2*\r\n"
                           "_____|______|_________|_____\r\n"
                           "  0  | 7    |  7      | 0\r\n"),
            std::string::npos)
      << r.printer;
  EXPECT_NE(r.printer.find("  1  | 8     8     8    |  8      | 0,1,2\r\n"), std::string::npos) << r.printer;
}

// Every number of stages with seven states and decisions, tables left at
// their start values, one to four solutions recorded: each page of the
// printout (the form feeds separate them) holds at most 52 lines, and no table
// is split between two pages.
std::string FullTablesKeys(int stages, int solutions) {
  std::string k = "{F3}1{ENTER}" + std::to_string(stages) + "{ENTER}11{ENTER}-1{ENTER}";
  for (int n = 1; n < stages; ++n) k += "0{ENTER}";
  k += "110{ENTER}6{ENTER}";
  for (int i = 0; i < 14; ++i) k += "{ENTER}";
  for (int n = stages - 1; n >= 1; --n) k += "0{ENTER}6{ENTER}0{ENTER}6{ENTER}{TAB}";
  for (int s = 1; s <= solutions; ++s) {
    for (int n = 1; n <= stages; ++n) k += "{ENTER}";
    if (s < solutions) k += "Y{ENTER}";
  }
  if (solutions < 4) k += "{ENTER}";
  return k;
}

std::vector<std::string> Pages(const std::string& printout) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed; (feed = printout.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(printout.substr(start, feed - start));
  pages.push_back(printout.substr(start));
  return pages;
}

int Lines(const std::string& text) {
  int lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

TEST(DpPrint, NoPagePassesLine52AndNoTableIsSplit) {
  int breaks = 0;
  for (int stages = 2; stages <= 5; ++stages) {
    for (int solutions : {1, 4}) {
      SCOPED_TRACE(std::to_string(stages) + " stages, " + std::to_string(solutions) + " solutions");
      RunResult r = RunMeridan(FullTablesKeys(stages, solutions) + "{F1}4{ENTER}");
      ASSERT_EQ(r.exitCode, 0) << r.output;
      std::vector<std::string> pages = Pages(r.printer);
      ASSERT_GE(pages.size(), 2u);
      EXPECT_EQ(pages.back(), "\r\n");  // the printout ends with a form feed
      breaks += static_cast<int>(pages.size()) - 2;
      for (size_t i = 0; i < pages.size(); ++i) EXPECT_LE(Lines(pages[i]), 52) << "page " << i + 1 << r.printer;
      // Every stage's table and the solutions are printed whole on one page,
      // the heading of the solutions with them.
      std::string all = r.printer;
      for (int n = 1; n <= stages; ++n) {
        std::string head = n == stages ? " S" + std::to_string(n) + "  |" : " \\ X" + std::to_string(n) + "|";
        size_t at = all.find(head);
        ASSERT_NE(at, std::string::npos) << head;
        size_t end = all.find("  6  |", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(all.substr(at, end - at).find('\f'), std::string::npos) << "stage " << n << " is split";
      }
      size_t title = all.find("Optimal solution(s):");
      size_t last = all.find("    " + std::to_string(solutions) + "    |", title);
      ASSERT_NE(last, std::string::npos);
      EXPECT_EQ(all.substr(title, last - title).find('\f'), std::string::npos);
    }
  }
  EXPECT_GT(breaks, 0);  // some of these printouts need more than one page
}

// The five-stage summary: five tables side by side, each whole.
TEST(DpSolve, FiveStagesOfSevenStatesFitSideBySide) {
  std::string k = FullTablesKeys(5, 4);
  RunResult done = RunMeridan(k);
  EXPECT_EQ(Trim(done.Row(16)), "Four optimal solutions (the maximum the computer can store) have been entered.");
  for (int b : {1, 17, 33, 49, 65}) {
    EXPECT_EQ(Cells(done, 2, b, 1), "S") << "summary table at column " << b;
    for (int row = 4; row <= 10; ++row) EXPECT_EQ(Cells(done, row, b, 1), std::to_string(row - 4));
  }
  RunResult up = RunMeridan(k + "{ESC}");  // back to the last X of the fourth row
  EXPECT_EQ(Trim(up.Row(16)), "");
}

// ---- Help ----

TEST(DpHelp, EveryStepShowsItsOwnPage) {
  DpCase c = VanCase();
  DpSolution sol = SolveBackward(c);
  std::string entry = "{F3}1{ENTER}";
  std::string last = entry + "3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11";
  std::string stage2 = last + LastStageKeys(c, sol);
  std::string table = entry + "3{ENTER}211" + LastStageKeys(c, sol) + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}";
  std::string all = EntryKeys(c) + SolveKeys(c, sol);
  struct Step {
    std::string keys, section, page;
  } steps[] = {
      {entry, "Entering a Dynamic Programming Model", "Number of stages"},
      {entry + "3{ENTER}", "Entering a Dynamic Programming Model", "How the next state is obtained"},
      {entry + "3{ENTER}1", "Entering a Dynamic Programming Model", "Constants of the formula"},
      {entry + "3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}", "Entering a Dynamic Programming Model",
       "Additive or multiplicative relationship"},
      {entry + "3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}1", "Entering a Dynamic Programming Model",
       "Maximum or minimum"},
      {last, "The Dynamic Programming Solution Tableau", "Range of feasible states"},
      {last + "0{ENTER}2{ENTER}", "The Dynamic Programming Solution Tableau", "Values of the last stage"},
      {stage2, "The Dynamic Programming Solution Tableau", "Range of feasible states"},
      {stage2 + "0{ENTER}2{ENTER}", "The Dynamic Programming Solution Tableau", "Range of feasible decisions"},
      {table, "The Dynamic Programming Solution Tableau", "Next-state table"},
      {stage2 + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}", "The Dynamic Programming Solution Tableau", "Choosing entries"},
      {stage2 + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}", "The Dynamic Programming Solution Tableau",
       "Calculating an entry"},
      {all, "The Dynamic Programming Solution Tableau", "Recording an optimal solution"},
      {all + "1{ENTER}0{ENTER}1{ENTER}", "The Dynamic Programming Solution Tableau", "Another optimal solution?"},
      {all + "1{ENTER}0{ENTER}1{ENTER}{ENTER}", "The Dynamic Programming Solution Tableau", "Finished"},
  };
  std::set<std::string> shown;
  for (const Step& s : steps) {
    RunResult before = RunMeridan(s.keys + "{F4}");
    RunResult r = RunMeridan(s.keys + "{F5}");
    SCOPED_TRACE(s.page);
    EXPECT_EQ(Trim(r.Row(1)), s.section);
    EXPECT_EQ(Trim(r.Row(14)), s.page);
    EXPECT_EQ(Trim(r.Row(25)), texts::HelpKeys);
    shown.insert(Trim(r.Row(1)) + " / " + Trim(r.Row(14)));
    // ENTER returns to the step as it was.
    EXPECT_EQ(RunMeridan(s.keys + "{F5}{ENTER}").screen, before.screen);
  }

  // No page of the file holds text that no step can show: the file's pages
  // with lines are exactly the ones the steps showed.
  std::string file = ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/DYNAMIC.HLP");
  std::vector<std::string> lines;
  for (size_t start = 0; start < file.size();) {
    size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  std::set<std::string> withText;
  size_t at = 0;
  for (int section = 1; section <= 2; ++section) {
    ASSERT_LT(at + 1, lines.size());
    size_t textLines = std::stoul(lines[at]);
    std::string title = lines[at + 1];
    at += 2 + textLines;
    size_t pages = std::stoul(lines[at++]);
    for (size_t p = 0; p < pages; ++p) {
      ASSERT_LT(at + 1, lines.size());
      size_t pageLines = std::stoul(lines[at]);
      if (pageLines > 0) withText.insert(title + " / " + lines[at + 1]);
      at += 2 + pageLines;
    }
  }
  EXPECT_EQ(withText, shown);
}

// ---- Demonstration ----

TEST(DpDemo, PlaysAllEighteenScreensInOrder) {
  struct Mark {
    int row;
    std::string text;
  } marks[] = {
      {1, "Deterministic Dynamic Programming:  a Worked Example"},
      {1, "The recursive relationship"},
      {22, "The procedure first asks for the number of stages."},
      {3, "For any stage n except the last one"},
      {1, "Now specify these constants."},
      {16, "Choose one of the following alternatives."},
      {16, "Now choose one of the following alternatives."},
      {22, "Stage 3 comes first."},
      {7, "Now fill in the following table."},
      {1, "Stage n = 2"},
      {8, "The entry for S2 = 2 and X2 = 1 is being calculated:"},
      {22, "It offers 4, typed last for S3 = 1"},
      {8, "The table of stage 2 is complete."},
      {1, "Stage n = 1"},
      {8, "The entry for S1 = 2 and X1 = 1 is being calculated:"},
      {22, "Type 4 and press ENTER:  f1(2,1) = 5 + 4 = 9."},
      {8, "The table of stage 1 is complete"},
      {25, "This is the end of the demonstration."},
  };
  std::string k = "{F6}1";
  for (int i = 1; i <= 18; ++i) {
    RunResult r = RunMeridan(k);
    const Mark& m = marks[i - 1];
    EXPECT_EQ(r.Row(m.row).substr(0, m.text.size()), m.text) << "screen " << i;
    k += "{ENTER}";
  }
  // ENTER on the last screen ends it; other keys are ignored on the way.
  std::string all = "{F6}1x{DOWN}{F5}";
  for (int i = 1; i <= 18; ++i) all += "{ENTER}";
  RunResult end = RunMeridan(all);
  EXPECT_NE(end.Row(1).find("an area within which to work"), std::string::npos);
}

// Where a demonstration screen shows a line of the procedure's own screen, it
// reads exactly as the procedure draws it at the same point of the worked
// example: the tables, the entry lines, the summaries and the solutions.
TEST(DpDemo, ItsCopiesOfTheProcedureScreensReadAsTheProcedureDrawsThem) {
  DpCase c = VanCase();
  DpSolution sol = SolveBackward(c);
  std::string last = EntryKeys(c) + LastStageKeys(c, sol);
  // Stage 2 as the demonstration fills it, up to the entry (2, 1) it calculates.
  std::string entry21 = last + "0{ENTER}2{ENTER}0{ENTER}2{ENTER}" + "{ENTER}0{ENTER}0{ENTER}{RIGHT}i{RIGHT}i{RIGHT}" +
                        "{ENTER}0{ENTER}4{ENTER}{RIGHT}{ENTER}4{ENTER}0{ENTER}{RIGHT}i{RIGHT}" +
                        "{ENTER}0{ENTER}6{ENTER}{RIGHT}{ENTER}";
  std::string stage2Done = entry21 + "{ENTER}{ENTER}{RIGHT}{ENTER}8{ENTER}0{ENTER}";
  std::string stage1 = stage2Done + "{TAB}2{ENTER}2{ENTER}0{ENTER}2";
  std::string entry11 = stage1 + "{ENTER}{ENTER}0{ENTER}8{ENTER}{RIGHT}{ENTER}5";
  std::string stage1Done = entry11 + "{ENTER}4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}";
  std::string solutions = stage1Done + "{TAB}1{ENTER}0{ENTER}1{ENTER}Y{ENTER}1{ENTER}1{ENTER}0{ENTER}";
  struct Line {
    int screen, demoRow;
    std::string keys;
    int row;
    int width = 80;
  } lines[] = {
      {4, 3, "{F3}1{ENTER}3{ENTER}", 3},  // how to obtain the next state
      {4, 18, "{F3}1{ENTER}3{ENTER}", 18},
      {8, 5, EntryKeys(c) + "0{ENTER}2", 5},  // the last stage's states
      {9, 9, EntryKeys(c) + "0{ENTER}2{ENTER}", 9, 40},  // its table
      {10, 1, last + "0{ENTER}2{ENTER}0{ENTER}2", 1},
      {10, 3, last + "0{ENTER}2{ENTER}0{ENTER}2", 3},
      {10, 6, last + "0{ENTER}2{ENTER}0{ENTER}2", 6},
      {11, 1, entry21, 1},  // the f table of stage 2 and the entry lines
      {11, 2, entry21, 2},
      {11, 4, entry21, 4},
      {11, 5, entry21, 5},
      {11, 6, entry21, 6},
      {11, 10, entry21, 20},
      {11, 12, entry21, 22},
      {12, 6, entry21 + "{ENTER}", 6},  // p taken: the row and row 22 agree
      {12, 12, entry21 + "{ENTER}", 22},
      {13, 4, stage2Done, 4},
      {13, 5, stage2Done, 5},
      {13, 6, stage2Done, 6},
      {14, 1, stage1, 1},
      {14, 3, stage1, 3},
      {15, 1, entry11, 1},
      {15, 2, entry11, 2},
      {15, 4, entry11, 4},
      {15, 10, entry11, 20},
      {15, 12, entry11, 22},
      {16, 4, entry11 + "{ENTER}", 4},
      {16, 12, entry11 + "{ENTER}", 22},
      {17, 4, stage1Done, 4},
      {18, 2, solutions, 2},  // the summaries
      {18, 4, solutions, 4},
      {18, 5, solutions, 5},
      {18, 6, solutions, 6},
      {18, 9, solutions, 18, 35},  // the solutions
      {18, 10, solutions, 19, 35},
      {18, 11, solutions, 20, 35},
  };
  for (const Line& l : lines) {
    std::string demo = "{F6}1";
    for (int i = 1; i < l.screen; ++i) demo += "{ENTER}";
    SCOPED_TRACE("screen " + std::to_string(l.screen) + " row " + std::to_string(l.demoRow));
    EXPECT_EQ(Trim(RunMeridan(demo).Row(l.demoRow).substr(0, l.width)),
              Trim(RunMeridan(l.keys).Row(l.row).substr(0, l.width)));
  }
}

TEST(DpDemo, EscOnAnyScreenReturnsToTheWorkUntouched) {
  std::string work = VanMidStage2() + "4";  // typed into the f* field, not yet accepted
  RunResult before = RunMeridan(work + "{F4}");
  RunResult after = RunMeridan(work + "{F4}{ENTER}");
  std::string demo = "{F6}1";
  for (int i = 1; i <= 18; ++i) {
    RunResult r = RunMeridan(work + demo + "{ESC}");
    EXPECT_EQ(r.screen, before.screen) << "ESC on screen " << i;
    demo += "{ENTER}";
  }
  // And the work goes on from there as if nothing had happened.
  RunResult cont = RunMeridan(work + "{F6}1{ENTER}{ENTER}{ENTER}{ESC}{ENTER}");
  EXPECT_EQ(cont.screen, after.screen);
  EXPECT_EQ(Cells(cont, 5, 7, 5), "4    ");  // entry (1,0) = 0 + 4
}

TEST(DpDemo, MissingOrShortFileEndsInOrder) {
  RunOptions none;
  none.useDataDir = false;
  none.extraArgs = {"--data-dir", MakeTempDir()};
  RunResult missing = RunMeridan("{F6}1", none);
  EXPECT_EQ(Trim(missing.Row(10)), "         Can't find DYNAMIC.DMO on disk.");
  EXPECT_EQ(Trim(missing.Row(12)), texts::Message(texts::PressEnter));
  RunResult back = RunMeridan("{F6}1{ENTER}", none);
  EXPECT_NE(back.Row(1).find("an area within which to work"), std::string::npos);

  // A file with only the first two screens: the second is the last one shown.
  std::string full = ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/DYNAMIC.DMO");
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < full.size()) {
    size_t end = full.find("\r\n", start);
    if (end == std::string::npos) end = full.size();
    lines.push_back(full.substr(start, end - start));
    start = end + 2;
  }
  size_t at = 0;
  for (int layer = 0; layer < 2; ++layer)
    for (int group = 0; group < 3; ++group) at += 1 + 2 * std::stoul(lines[at]);
  std::string twoScreens;
  for (size_t i = 0; i < at; ++i) twoScreens += lines[i] + "\r\n";
  RunOptions shortFile;
  shortFile.files = {{"DYNAMIC.DMO", twoScreens}};
  RunResult second = RunMeridan("{F6}1{ENTER}", shortFile);
  EXPECT_EQ(Trim(second.Row(1)), "The recursive relationship");
  RunResult ended = RunMeridan("{F6}1{ENTER}{ENTER}", shortFile);
  EXPECT_NE(ended.Row(1).find("an area within which to work"), std::string::npos);
}

}  // namespace
