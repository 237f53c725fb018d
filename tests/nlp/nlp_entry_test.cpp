// The Frank-Wolfe model entry through the keys: the form with its polynomial
// objective, revising the objective from the constraint row, Max/Min.
#include <gtest/gtest.h>

#include "frank_wolfe_keys.h"
#include "ip/ip_work.h"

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

// A small coefficient is a term of f: the keys after it stay in f, and the
// constraint rows get only their own.
TEST(NlpEntryEndToEnd, ASmallFirstCoefficientKeepsItsTermAndTheKeysThatFollow) {
  RunResult r = RunMeridan(Nonlinear + "{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}0.002{ENTER}2{ENTER}0{ENTER}0{ENTER}" +
                           "3{ENTER}2{ENTER}<{ENTER}6{ENTER}");
  EXPECT_EQ(Row(r, 5), "Max f(X) = 0.002 X12");
  EXPECT_EQ(Row(r, 9), "            3 X1 +    2 X2 < 6");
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

TEST(NlpEntryEndToEnd, BackFromTheFirstConstraintShowsWhatItCommitted) {
  // ESC or Up on a_11 commits 1/2 and moves to the objective; row 9 shows the
  // committed 0.5 at once.
  for (const char* back : {"{ESC}", "{UP}"})
    EXPECT_EQ(Row(RunMeridan(EdgeModel + "1/2" + back), 9), "          0.5 X1 +    2 X2 < 6") << back;
  RunResult r = RunMeridan(EdgeModel + "1/2{ESC}");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X10X22");
  // Leaving f forward repaints through row 9: the committed 0.5.
  r = RunMeridan(EdgeModel + "1/2{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(Row(r, 9), "          0.5 X1 +    2 X2 < 6");
}

TEST(NlpEntryEndToEnd, StartingTheEntryLeavesTheModelAsStored) {
  // A binary model typed in area 5 in between stays in its own area: starting
  // this entry again shows the Frank-Wolfe model as it is stored, and f
  // follows a new number of variables once a key of the form sets it.
  const std::string keys = EdgeModel + "{F2}2{F3}1{ENTER}" + Nonlinear + "{F3}5{ENTER}";
  RunResult r = RunMeridan(keys);
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              2");
  EXPECT_EQ(Row(r, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X22");
  r = RunMeridan(keys + "1{ENTER}{ENTER}{ENTER}");  // n = 1, m, Max: on f now
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              1");
  EXPECT_EQ(Row(r, 5).find("X2"), std::string::npos) << Row(r, 5);
}

// f of two variables left by the gradient search, the linear model of one:
// the form takes n = 2, and f shows its terms in the variables there are
// from the key that sets n, one after another.
TEST(NlpEntryEndToEnd, AnObjectiveFromTheGradientSearchKeepsItsVariables) {
  const std::string start = "{F1}2GRAD2{ENTER}" + std::string("{F3}5{ENTER}");
  for (const char* key : {"", "{ENTER}", "{LEFT}"}) {
    const RunResult r = RunMeridan(start + key);
    EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              2") << key;
    EXPECT_EQ(Row(r, 5), "Max f(X) =     4 X1+   2 X2+   1 X1X2-   1 X12-   1 X22") << key;
    EXPECT_EQ(Row(r, 9), "            0 X1 +    0 X2 < 0") << key;
  }
  const RunResult one = RunMeridan(start + "1{ENTER}");
  EXPECT_EQ(Row(one, 1), "Degisken Sayisi....:              1");
  EXPECT_EQ(Row(one, 5), "Max f(X) =     4 X1+   2 +   1 X1-   1 X12-   1");
}

TEST(NlpEntryEndToEnd, AWiderModelFromAFileIsCutToThisForm) {
  // An area-6 file whose linear model has five variables and six constraints
  // (no key of this form makes one): the entry shows at most three variables.
  const RunResult saved = RunMeridan(EdgeModel + Save);
  std::string bytes = saved.File("Untitled.DAT");
  ASSERT_GT(bytes.size(), 195u);
  bytes[191] = 5;  // ipWork.workingModel.variableCount
  bytes[193] = 6;  // ipWork.workingModel.constraintCount
  WriteFileText(saved.dir + "/Wide.DAT", bytes);
  RunOptions again;
  again.workDir = saved.dir;
  const RunResult r = RunMeridan("{F1}2Wide{ENTER}" + Nonlinear + "{F3}5{ENTER}", again);
  EXPECT_EQ(Row(r, 1), "Degisken Sayisi....:              3");
  EXPECT_EQ(Row(r, 3), "Number of Functional Constraints: 6");
}

}  // namespace
