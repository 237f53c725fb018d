// The printouts of the two one-dimensional searches and PrintPolynomial's
// line breaking, line for line from the printer file of the headless program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

// Splits the printer file at line feeds and drops one carriage return before each. Blank lines are
// kept, because the tests compare positions, and a form feed stays as a line of its own.
std::vector<std::string> Lines(const std::string& printout) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : printout) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last line feed still counts as a line, but a file that ends in a line feed gets
  // no extra empty one.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Enters f(X) and then its derivative as coefficient and exponent pairs, a zero coefficient ending
// each. It stops at the lower bound, so a test adds the bounds it needs.
const std::string Interactive =
    "{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}"
    "12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}";
const std::string Print = "{F1}4{ENTER}";

TEST(OneDimPrintout, InteractiveTableWithItsStopRow) {
  // The derivative in a row belongs to the X' of the row above. At X' = 1 it is 12 - 12 - 12 =
  // -12, so U gives [0, 1]; at 0.5 it is 10.125, so L gives [0.5, 1] with the new X' 0.75.
  RunResult r = RunMeridan(Interactive + "0{ENTER}2{ENTER}U{ENTER}L{ENTER}" + Print);
  std::vector<std::string> expected = {
      "Interactive One-Dimensional Search Procedure",
      "",
      "Max f(X) =    12 X -   3 X^4 -   2 X^6 ",
      "",
      "df(X)/dX =    12  -  12 X^3 -  12 X^5 ",
      "",
      "Lower Bound: 0          Upper Bound: 2    ",
      "",
      "",
      "Iteration | df(X)/dX |   X(L)   |   X(U)   |  New X'  |  f(X')",
      "__________|__________|__________|__________|__________|__________",
      "     0    |          |       0  |       2  |       1  |       7",
      "     1    |  -   12  |       0  |       1  |     0.5  |  5.7812",
      "     2    |  +10.12  |     0.5  |       1  |    0.75  |  7.6948",
      "  Stop    |          |          |          |          |",
      "\f",
  };
  EXPECT_EQ(Lines(r.printer), expected);
}

TEST(OneDimPrintout, BeforeTheBoundsOnlyTheFunctionsArePrinted) {
  // The lower bound has been typed but not the upper one, so neither the bounds line nor the table
  // is printed yet.
  RunResult r = RunMeridan(Interactive + "0{ENTER}" + Print);
  std::vector<std::string> expected = {
      "Interactive One-Dimensional Search Procedure", "", "Max f(X) =    12 X -   3 X^4 -   2 X^6 ", "",
      "df(X)/dX =    12  -  12 X^3 -  12 X^5 ", "", "\f",
  };
  EXPECT_EQ(Lines(r.printer), expected);
}

TEST(OneDimPrintout, ALongTableBreaksToANewPageOnce) {
  std::string keys = Interactive + "0{ENTER}2{ENTER}U{ENTER}";
  // With the U before them, 58 answers make 59 decisions, hence rows 0 to 59. Forty rows, 0 to 39,
  // bring the counter from 13 to 53, the first value above 52.
  for (int i = 0; i < 58; ++i) keys += "L{ENTER}";
  std::vector<std::string> lines = Lines(RunMeridan(keys + Print).printer);
  // Rows 0..59: the page counter starts at 13 and passes 52 after row 39.
  int formFeeds = 0;
  size_t at = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "\f") {
      ++formFeeds;
      if (at == 0) at = i;
    }
  EXPECT_EQ(formFeeds, 2);  // the page break and the end of the printout
  EXPECT_EQ(lines[at - 1].substr(0, 10), "    39    ");
  // The table goes on directly after the break, without its heading.
  EXPECT_EQ(lines[at + 1].substr(0, 10), "    40    ");
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 6), "  Stop");
}

TEST(OneDimPrintout, AutomaticResultAndALongPolynomialContinuesOnANewLine) {
  // Eight terms of one variable: the ninth column passes 69 and breaks.
  std::string keys = "{F2}3{F3}2{ENTER}{ENTER}";
  // Term e has coefficient e and exponent 1 or 2 in turn. Like powers are not combined, so all
  // eight terms reach the printout.
  for (int e = 1; e <= 8; ++e) keys += std::to_string(e) + "{ENTER}" + std::to_string(e % 2 ? 1 : 2) + "{ENTER}";
  keys += "0{ENTER}0{ENTER}1{ENTER}0.01{ENTER}";
  RunResult r = RunMeridan(keys + Print);
  std::vector<std::string> lines = Lines(r.printer);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Automatic One-Dimensional Search Procedure");
  EXPECT_EQ(lines[2], "Max f(X) =     1 X +   2 X^2 +   3 X +   4 X^2 +   5 X +   6 X^2 +   7 X ");
  // The continuation takes a line of its own, so the bounds and the lines below them stand one
  // line lower than with a short polynomial.
  EXPECT_EQ(lines[3], "           +   8 X^2 ");
  EXPECT_EQ(lines[5], "Lower Bound: 0      ");
  EXPECT_EQ(lines[7], "Upper Bound: 1      ");
  EXPECT_EQ(lines[9], "Error Tolerance: 0.01   ");
  EXPECT_EQ(lines[11].substr(0, 27), "Approximate solution:  X = ");
  EXPECT_EQ(lines[13].substr(0, 27), "                    f(X) = ");
}

}  // namespace
