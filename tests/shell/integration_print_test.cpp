// File / Print from every procedure: with nothing entered yet, right after a
// model, part-way and at the end. Each printout carries its procedure's
// title, plain text lines ended by CR LF and (in areas 5 and 6) a closing
// form feed, never a NaN, an infinity or a stray byte, and a body that holds
// what the screen shows.
#include <gtest/gtest.h>

#include <map>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

const std::map<std::string, std::string> Titles = {
    {"DynamicProgramming", "Interactive Deterministic Dynamic Programming Algorithm Solution"},
    {"BipEntry", "Binary Integer Programming Model:"},
    {"BipSolve", "Binary Integer Programming Branch and Bound Algorithm"},
    {"MipEntry", "Mixed Integer Programming Model:"},
    {"MipSolve", "Mixed Integer Programming Branch and Bound Algorithm"},
    {"OneDimInteractive", "Interactive One-Dimensional Search Procedure"},
    {"OneDimAutomatic", "Automatic One-Dimensional Search Procedure"},
    {"GradientInteractive", "Interactive Gradient Search Procedure"},
    {"GradientAutomatic", "Automatic Gradient Search Procedure"},
    {"NonlinearEntry", "Dogrusalolmayan programlama"},
    {"FrankWolfe", "Dogrusalolmayan programlama"},
    {"Sumt", "Sequential Unconstrained Minimization Technique Model"},
    {"ModifiedSimplex", "Quadratic Programming by the Modified Simplex Method"},
};

// What the end of each session's printout must hold (the screen shows it).
const std::map<std::string, std::vector<std::string>> Bodies = {
    {"DynamicProgramming", {"Number of Stages = 3", "  2  | 8     9     7    |  9      | 1", "    1    |    1     0     1 \r\n    2    |    1     1     0 \r\n"}},
    {"BipEntry", {"Max Z =     3 X1 +   5 X2 +   1 X3 ", "            6 X1 +   8 X2 +   4 X3  <= 11   "}},
    {"BipSolve", {"Solution Tree:", "X=(0.5,1,0),Z=6.5", "Optimal Solution:\r\n X = (0,1,0)\r\n Z*= 5"}},
    {"MipEntry", {"           -1 X1 +   3 X2  <= 4    ", "      X1 integer (>= 0).\r\n      X2 >= 0."}},
    {"MipSolve", {"X=(2.75,2.25),Z=7.75", "X1<=2,X=(2,2),Z=6", "X1>=3,X=(3,1.5),Z=7.5"}},
    {"OneDimInteractive", {"Max f(X) =    12 X -   3 X^4 -   2 X^6 ", "     3    |  + 4.09  |     0.5  |    0.75  |   0.625  |   6.923"}},
    {"OneDimAutomatic", {"Error Tolerance: 0.01", "Approximate solution:  X = 0.83594"}},
    {"GradientInteractive", {"Max f(X1,X2) =     2 X2 -   1 X1^2 -   1 X2^2 ", "Sonuc.........: (X1, X2) = (    0,    1)"}},
    {"GradientAutomatic", {"Sonuc.........: (X1, X2) = (    0,    1)", "Final gradient = (    0,    0)"}},
    {"NonlinearEntry",
     {"Max f(X) =     5 X1 -   1 X1^2 +   8 X2 -   2 X2^2 ", "            3 X1 +   2 X2  <= 6    ",
      "      X1 >= 0, X2 >= 0."}},
    {"FrankWolfe", {"Frank-Wolfe Algoritmasi       ", "  f(X) =     5 X1 -   1 X1^2 +   8 X2 -   2 X2^2 "}},
    {"Sumt", {"P(X, r) = f(X) -   r   - (B2)^2  -   r   ", "1  |          1 | 1.266 | 0.828 | 4.4313"}},
    {"ModifiedSimplex",
     {"Entering basic variable: U1   Leaving basic variable: Z1", "Optimal solution: X* = (1, 1.5),  f(X*) = 11.5"}},
};

// Every byte is printable, a line end or a form feed; every line ends in
// CR LF; no number printed as NaN or an infinity (an infeasible node's
// "Inf." is a word of the tree).
void ExpectCleanText(const std::string& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    const bool ok = (c >= 32 && c < 127) || c == '\r' || c == '\n' || c == '\f';
    EXPECT_TRUE(ok) << "byte " << static_cast<int>(c) << " at " << i;
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && p[i - 1] == '\r') << "a line end without CR at " << i;
    }
    if (c == '\r') {
      EXPECT_TRUE(i + 1 < p.size() && p[i + 1] == '\n') << "a CR alone at " << i;
    }
  }
  std::string words = p;
  for (size_t at; (at = words.find("Inf.")) != std::string::npos;) words.erase(at, 4);
  for (const char* bad : {"nan", "NaN", "Inf", "inf"}) EXPECT_EQ(words.find(bad), std::string::npos) << bad;
}

class Print : public ::testing::TestWithParam<Session> {};

TEST_P(Print, TitleCleanTextAndTheScreensValues) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  for (size_t stop : StopsIn(s)) {
    SCOPED_TRACE("printed after " + std::to_string(stop) + " actions");
    const RunResult r = RunMeridan(s.start + Join(actions, 0, stop) + "{F1}4{ENTER}");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& p = r.printer;
    // The dynamic-programming entry (procedure 1) prints nothing; once the
    // tableau is reached the printout is the tableau's.
    if (s.area == 4 && r.Row(25).find("P:Enter Model") != std::string::npos) {
      EXPECT_EQ(p, "");
      continue;
    }
    EXPECT_EQ(p.substr(0, Titles.at(s.name).size() + 2), Titles.at(s.name) + "\r\n") << p;
    EXPECT_EQ(p.substr(p.size() < 3 ? 0 : p.size() - 3), "\f\r\n");
    ExpectCleanText(p);
    if (stop != actions.size()) continue;
    for (const std::string& text : Bodies.at(s.name)) EXPECT_NE(p.find(text), std::string::npos) << text << "\n" << p;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, Print, ::testing::ValuesIn(EveryProcedure()), NameOf);

TEST(Print, WithNoProcedureChosen) {
  // Area 5 prints the working model without a title; area 6 only ends the page.
  RunResult five = RunMeridan(EnterBip + "{F2}2{F1}4{ENTER}");
  EXPECT_EQ(five.printer.substr(0, 26), "\r\nDegisken Sayisi....: 3\r\n") << five.printer;
  ExpectCleanText(five.printer);
  EXPECT_EQ(RunMeridan(EnterBip + "{F2}3{F1}4{ENTER}").printer, "\f\r\n");
  EXPECT_EQ(RunMeridan(fwkeys::EdgeModel + "{F2}1{F1}4{ENTER}").printer, "");
}

TEST(Print, TheEnteredNonlinearObjectiveIsPrintedWithItsModel) {
  // The Frank-Wolfe entry's printout gives f as typed, also when a Min model
  // is printed, not a linear objective that this procedure never asks for.
  RunResult r = RunMeridan(fwkeys::EdgeModel + "{F1}4{ENTER}");
  EXPECT_NE(r.printer.find("\r\nMax f(X) =     5 X1 -   1 X1^2 +   8 X2 -   2 X2^2 \r\n"), std::string::npos)
      << r.printer;
  EXPECT_EQ(r.printer.find("Max Z ="), std::string::npos) << r.printer;
  RunResult min = RunMeridan(fwkeys::EdgeModel + "{UP}{UP}Min{ENTER}{F1}4{ENTER}");
  EXPECT_NE(min.printer.find("\r\nMin f(X) =     5 X1"), std::string::npos) << min.printer;
}

TEST(Print, SeveralPrintoutsFollowOneAnother) {
  // Two printouts from two areas in one run: each is whole, the second
  // starts right after the first one's form feed.
  const Session& dp = SessionNamed("DynamicProgramming");
  const Session& sumt = SessionNamed("Sumt");
  RunResult r = RunMeridan(dp.start + dp.work + "{F1}4{ENTER}" + sumt.start + sumt.work + "{F1}4{ENTER}");
  const size_t second = r.printer.find("Sequential Unconstrained Minimization Technique Model\r\n");
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(r.printer.substr(second - 3, 3), "\f\r\n");
  EXPECT_EQ(r.printer.substr(0, 64), Titles.at("DynamicProgramming"));
  ExpectCleanText(r.printer);
}

}  // namespace
