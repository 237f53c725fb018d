// The Frank-Wolfe model entry through the keys: the form with its polynomial
// objective, revising the objective from the constraint row, Max/Min.
#include <gtest/gtest.h>

#include "frank_wolfe_keys.h"

namespace {

using namespace fwkeys;

TEST(NlpEntryEndToEnd, TheFormWithAPolynomialObjective) {
  RunOptions options;
  options.screenshot = true;
  const RunResult r = RunMeridan(EdgeModel, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              2");
  EXPECT_EQ(Row(r, 3), "Number of Functional Constraints: 1");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X22");
  EXPECT_EQ(Row(r, 7), "Kisit");
  EXPECT_EQ(Row(r, 9), "            3 X1 +    2 X2 < 6");
  EXPECT_EQ(Row(r, 11), "ve");
  EXPECT_EQ(Row(r, 13), "      X1 > 0,     X2 > 0.");
  EXPECT_EQ(Row(r, 25), "A:Nonlinear Programming         P:Enter Non-linear Model");
}

TEST(NlpEntryEndToEnd, RevisingTheObjectiveAndMaxMin) {
  // ESC on the first coefficient of constraint 1 reaches the last exponent
  // of f: X2^2 becomes X2; the new term's 0 leaves f again. Up twice reaches
  // Max/Min.
  const RunResult r = RunMeridan(EdgeModel + "{ESC}1{ENTER}{ENTER}{UP}{UP}min{ENTER}");
  EXPECT_EQ(Row(r, 5), "Min f(X) =     5 X11X20-   1 X12+   8 X2-   2 X2");
  // The objective's first coefficient is under entry now: its field is open.
  const RunResult back = RunMeridan(EdgeModel + "{ESC}1{ENTER}{ENTER}{UP}{UP}min{ENTER}9{ENTER}");
  EXPECT_EQ(Row(back, 5), "Min f(X) =     9 X11X20-   1 X12+   8 X2-   2 X2");
}

TEST(NlpEntryEndToEnd, BackFromTheFirstConstraintRepaintsOnlyTheObjectiveRow) {
  // ESC on a_11 commits 1/2 and moves to the objective; row 9 is not
  // repainted, so the typed text stays until the row is entered again.
  RunResult r = RunMeridan(EdgeModel + "1/2{ESC}");
  EXPECT_EQ(Row(r, 9), "          1/2 X1 +    2 X2 < 6");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X10X22");
  // Leaving f forward repaints through row 9: the committed 0.5.
  r = RunMeridan(EdgeModel + "1/2{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(Row(r, 9), "          0.5 X1 +    2 X2 < 6");
}

TEST(NlpEntryEndToEnd, StartingTheEntryLeavesTheObjectiveAsStored) {
  // The Frank-Wolfe model has two variables; the binary entry then puts a
  // one-variable model into the form. Starting this entry again shows f as
  // it is stored, X2 terms included, until a key of the form sets its
  // number of variables.
  const std::string keys = EdgeModel + "{F2}2{F3}1{ENTER}" + Nonlinear + "{F3}5{ENTER}";
  RunResult r = RunMeridan(keys);
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              1");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X22");
  r = RunMeridan(keys + "{ENTER}{ENTER}{ENTER}");  // n, m, Max: on f now
  EXPECT_EQ(Row(r, 5).find("X2"), std::string::npos) << Row(r, 5);
}

TEST(NlpEntryEndToEnd, AModelOfTheIntegerAreaIsCutToThisForm) {
  // Five variables and six constraints entered as a binary model; the
  // nonlinear entry shows at most three variables.
  const std::string bip = "{F2}2{F3}1{ENTER}5{ENTER}6{ENTER}";
  const RunResult r = RunMeridan(bip + Nonlinear + "{F3}5{ENTER}");
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              3");
}

}  // namespace
