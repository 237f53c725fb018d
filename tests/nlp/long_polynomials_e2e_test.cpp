// Long polynomials in every polynomial entry of the area: each field a
// student types into stays on the screen, a derivative's value stands where
// it covers nothing, and a 16th term is refused out loud with nothing typed
// landing in the next polynomial.
#include <gtest/gtest.h>

#include <string>

#include "frank_wolfe_keys.h"
#include "support/texts.h"
#include "nlp/polynomial.h"

namespace {

using namespace fwkeys;

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// A term with every variable squared: the widest a term gets on the screen.
std::string SquaredTerm(int variables) { return "1{ENTER}" + Repeat("2{ENTER}", variables); }

struct Entry {
  const char* name;
  std::string start;  // keys that open the polynomial's first coefficient
  int variables;
  int row;            // its row on the screen
};

const std::string FwModel = EntryWith(1) + "3{ENTER}2{ENTER}<{ENTER}6{ENTER}";
const std::string SumtCounts = Nonlinear + "{F3}7{ENTER}1{ENTER}1{ENTER}1{ENTER}0{ENTER}";

const Entry Entries[] = {
    {"one-dimensional f", Nonlinear + "{F3}1{ENTER}{ENTER}", 1, 2},
    {"one-dimensional df/dX", Nonlinear + "{F3}1{ENTER}{ENTER}2{ENTER}2{ENTER}0{ENTER}", 1, 4},
    {"automatic one-dimensional f", Nonlinear + "{F3}2{ENTER}{ENTER}", 1, 2},
    {"gradient f", Nonlinear + "{F3}3{ENTER}0{ENTER}0{ENTER}", 2, 3},
    {"gradient df/dX2",
     Nonlinear + "{F3}3{ENTER}0{ENTER}0{ENTER}1{ENTER}1{ENTER}1{ENTER}0{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}", 2, 7},
    {"automatic gradient f", Nonlinear + "{F3}4{ENTER}0{ENTER}0{ENTER}", 2, 3},
    // Six constraints: the bounds line stands under the message rows.
    {"Frank-Wolfe model f", Nonlinear + "{F3}5{ENTER}3{ENTER}6{ENTER}{ENTER}", 3, 5},
    {"Frank-Wolfe df/dX1", FwModel + StartFrankWolfe + "{ENTER}{ENTER}", 2, 9},
    {"SUMT f", SumtCounts, 2, 4},
    {"SUMT B1", SumtCounts + "1{ENTER}0{ENTER}0{ENTER}0{ENTER}", 2, 6},
};

// The term under entry as the row shows it: every variable with its
// exponent, the last one's being `last`, the others' `others`.
std::string ExpandedTerm(int variables, char others, char last) {
  std::string s;
  for (int j = 1; j <= variables; ++j) s += "X" + std::to_string(j) + (j < variables ? others : last);
  return s;
}

TEST(LongPolynomials, EveryFieldIsOnTheScreen) {
  for (const Entry& e : Entries) {
    // Terms 1..k, then 7.5 typed as the next coefficient, for a k that puts
    // that term past column 80 in most entries and for the last term a
    // polynomial holds.
    for (int k : {6, MaxTerms - 1}) {
      const std::string terms = e.start + Repeat(SquaredTerm(e.variables), k);
      const RunResult r = RunMeridan(terms + "7.5");
      ASSERT_EQ(r.exitCode, 0) << r.output;
      EXPECT_NE(r.Row(e.row).find("7.5"), std::string::npos) << e.name << ", term " << k + 1 << "\n" << r.screen;
      // Its exponent fields too: 9 typed for the last variable.
      const RunResult x = RunMeridan(terms + "7.5{ENTER}" + Repeat("1{ENTER}", e.variables - 1) + "9");
      EXPECT_NE(x.Row(e.row).find(ExpandedTerm(e.variables, '1', '9')), std::string::npos)
          << e.name << ", term " << k + 1 << "\n" << x.screen;
      // The terms left out in front are marked.
      if (k == MaxTerms - 1) {
        EXPECT_NE(x.Row(e.row).find(" ... "), std::string::npos) << e.name << "\n" << x.screen;
      }
    }
    // Left, the polynomial shows its first terms and marks the rest.
    const RunResult done = RunMeridan(e.start + Repeat(SquaredTerm(e.variables), 9) + "0{ENTER}");
    std::string row = done.Row(e.row);
    row = Trim(row.substr(0, row.find(" = ", 40)));  // without a derivative's value
    EXPECT_EQ(row.substr(row.size() - 4), " ...") << e.name << "\n" << done.screen;
  }
}

TEST(LongPolynomials, ASixteenthTermIsRefusedInEveryEntry) {
  for (const Entry& e : Entries) {
    const std::string full = e.start + Repeat(SquaredTerm(e.variables), MaxTerms);
    RunResult r = RunMeridan(full);
    EXPECT_EQ(Trim(r.Row(21)), NoRoomForTermMessage) << e.name;
    EXPECT_EQ(Trim(r.Row(22)), texts::PressEnter) << e.name;
    // Meanwhile the row shows the 15th term as the work holds it, with the
    // exponent just typed (before the value a derivative's row ends with).
    const std::string last = ExpandedTerm(e.variables, '2', '2');
    std::string row = Trim(r.Row(e.row));
    row = Trim(row.substr(0, row.find("   = ")));
    EXPECT_EQ(row.substr(row.size() - std::min(row.size(), last.size())), last) << e.name << "\n" << r.screen;
    // Dismissed, the lower rows are as they were before the refused key, the
    // ones under the message included.
    const std::string typedLast = full.substr(0, full.size() - std::string("{ENTER}").size());
    const RunResult dismissed = RunMeridan(full + "{ENTER}"), before = RunMeridan(typedLast);
    for (int row = e.row + 3; row <= 23; ++row)
      EXPECT_EQ(dismissed.Row(row), before.Row(row)) << e.name << " row " << row;
    // What is typed before ENTER goes nowhere; after it the field is still
    // the last exponent of term 15, so a 3 typed there stays in the same
    // polynomial (shown as the last exponent of the row).
    r = RunMeridan(full + "5.5{ENTER}3");
    EXPECT_EQ(r.screen.find(NoRoomForTermMessage), std::string::npos) << e.name;
    EXPECT_EQ(r.screen.find("5.5"), std::string::npos) << e.name << "\n" << r.screen;
    EXPECT_NE(r.Row(e.row).find(ExpandedTerm(e.variables, '2', '3')), std::string::npos) << e.name << "\n" << r.screen;
  }
}

TEST(LongPolynomials, ADerivativesValueCoversNothing) {
  // df/dX1 with six terms 5 X1^2 X2 in the gradient search and in
  // Frank-Wolfe: the value stands after the last term drawn, one blank apart.
  const std::string term = "5{ENTER}2{ENTER}1{ENTER}";
  const std::string gradient = Nonlinear + "{F3}3{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}0{ENTER}" +
                               Repeat(term, 6) + "0{ENTER}";
  const std::string fw = FwModel + StartFrankWolfe + "1{ENTER}1{ENTER}" + Repeat(term, 6) + "0{ENTER}";
  struct Case {
    std::string keys;
    int row;
  };
  for (const Case& c : {Case{gradient, 5}, Case{fw, 9}}) {
    const RunResult r = RunMeridan(c.keys);
    const std::string row = Trim(r.Row(c.row));
    const size_t equals = row.rfind(" = ");
    ASSERT_NE(equals, std::string::npos) << r.screen;
    EXPECT_EQ(row.substr(equals), " = 30") << r.screen;
    // The sixth term is left out and marked, not covered.
    const std::string before = Trim(row.substr(0, equals));
    ASSERT_GE(before.size(), 3u);
    EXPECT_EQ(before.substr(before.size() - 3), "...") << r.screen;
  }
}

}  // namespace
