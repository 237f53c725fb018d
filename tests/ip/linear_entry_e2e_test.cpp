// The binary and mixed model entries driven through the headless program:
// typing a model, revising it with the arrows, TAB and ESC, and keeping it
// across a save and an open.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e.h"

namespace {

const std::string ChooseIntegerArea = "{F2}2";
const std::string StartBip = ChooseIntegerArea + "{F3}1{ENTER}";
const std::string StartMip = ChooseIntegerArea + "{F3}3{ENTER}";

std::string Row(const RunResult& r, int row) { return Trim(r.Row(row)); }

TEST(IpEntryEndToEnd, IntroductionOnRequestAndTheAlgorithmEnabled) {
  RunResult r = RunMeridan(ChooseIntegerArea + "{F3}1{F5}");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Enter Binary Integer Programming Model");
  EXPECT_EQ(Row(r, 3), "    This routine enables you to quickly enter (or revise) a binary integer");
  EXPECT_EQ(Row(r, 7), "binary).  You will enter the objective function and functional constraints.");
  EXPECT_EQ(Row(r, 8), "    If you simply wish to revise the model you entered last (or one you");
  EXPECT_EQ(Row(r, 13), "    At any step, detailed computer instructions are available (F5).");
  EXPECT_EQ(Row(r, 15), "Press ENTER to begin the procedure.");

  // Before an entry the binary algorithm cannot be chosen; after one it can.
  r = RunMeridan(ChooseIntegerArea + "{F3}");
  EXPECT_EQ(Row(r, 6), "            Interactive Binary Integer Programming Algorithm (must do 1 1st)");
  r = RunMeridan(ChooseIntegerArea + "{F3}1{ENTER}{F3}");
  EXPECT_EQ(Row(r, 6), "         2. Interactive Binary Integer Programming Algorithm (must do 1 1st)");
  EXPECT_EQ(Row(r, 8), "            Interactive Mixed Integer Programming Algorithm");  // waits for its own entry
}

// A value that rounds to zero in its field is a zero, without a minus sign,
// on the screen and in the printout.
TEST(IpEntryEndToEnd, TinyNegativeValuesShowAsZero) {
  const std::string keys = StartBip + "2{ENTER}1{ENTER}max{ENTER}-1e-9{ENTER}-0.00001{ENTER}" +
                           "-1e-7{ENTER}3{ENTER}<{ENTER}-0.000001{ENTER}{F1}4{ENTER}";
  RunResult r = RunMeridan(keys);
  EXPECT_EQ(Row(r, 5), "Max Z =     0 X1 +    0 X2");
  EXPECT_EQ(Row(r, 9), "            0 X1 +    3 X2 < 0");
  EXPECT_NE(r.printer.find("Max Z =     0 X1 +   0 X2"), std::string::npos) << r.printer;
  EXPECT_NE(r.printer.find("            0 X1 +   3 X2  <= 0"), std::string::npos) << r.printer;
  EXPECT_EQ(r.printer.find("-0"), std::string::npos) << r.printer;
}

TEST(IpEntryEndToEnd, TypingABinaryModel) {
  // n = 3, m = 2, Max 9x1 + 5x2 + 6x3; 6x1 + 3x2 + 5x3 <= 10; x1 + x2 = 1.
  const std::string keys = StartBip + "3{ENTER}2{ENTER}{ENTER}9{ENTER}5{ENTER}6{ENTER}" +
                           "6{ENTER}3{ENTER}5{ENTER}<{ENTER}10{ENTER}" + "1{TAB}1{TAB}0{TAB}={TAB}1{ENTER}";
  RunOptions options;
  options.screenshot = true;
  const RunResult r = RunMeridan(keys, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Number of Binary Variables:       3");
  EXPECT_EQ(Row(r, 3), "Number of Functional Constraints: 2");
  EXPECT_EQ(Row(r, 5), "Max Z =     9 X1 +    5 X2 +    6 X3");
  EXPECT_EQ(Row(r, 7), "Kisit");
  EXPECT_EQ(Row(r, 9), "            6 X1 +    3 X2 +    5 X3 < 10");
  EXPECT_EQ(Row(r, 11), "            1 X1 +    1 X2 +    0 X3 = 1");
  EXPECT_EQ(Row(r, 13), "ve");
  EXPECT_EQ(Row(r, 15), "      X1, X2, X3  binary.");
  EXPECT_EQ(Row(r, 25), "A:Integer Programming           P:Enter BIP Model");
}

TEST(IpEntryEndToEnd, ArrowsReviseAndTheLastRowWraps) {
  const std::string model = StartBip + "2{ENTER}2{ENTER}{ENTER}1{ENTER}1{ENTER}" + "1{ENTER}1{ENTER}<{ENTER}4{ENTER}" +
                            "2{ENTER}1{ENTER}<{ENTER}6{ENTER}";
  // ENTER on the last right-hand side came back to the row's first field: 7
  // lands on a21. Then up to the objective's second coefficient, left to the
  // first, and min on the Max/Min field; DOWN twice and RIGHT reach a12.
  const std::string revise = "7{ENTER}{UP}{UP}{LEFT}3{LEFT}min{DOWN}{DOWN}{RIGHT}8{ENTER}";
  const RunResult r = RunMeridan(model + revise);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 5), "Min Z =     3 X1 +    1 X2");
  EXPECT_EQ(Row(r, 9), "            1 X1 +    8 X2 < 4");
  EXPECT_EQ(Row(r, 11), "            7 X1 +    1 X2 < 6");
}

TEST(IpEntryEndToEnd, EscapeStepsBackAndStopsAtTheFirstField) {
  // ESC from the Max/Min field goes back through m to n, where it stays; the
  // values typed on the way are kept.
  const std::string keys = StartBip + "2{ENTER}3{ENTER}{ESC}4{ESC}5{ESC}{ESC}{ESC}{ENTER}2{ENTER}";
  const RunResult r = RunMeridan(keys);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Number of Binary Variables:       5");
  EXPECT_EQ(Row(r, 3), "Number of Functional Constraints: 2");
  EXPECT_EQ(Row(r, 5), "Max Z =     0 X1 +    0 X2 +    0 X3 +    0 X4 +    0 X5");
  EXPECT_EQ(Row(r, 13), "ve");
  EXPECT_EQ(Row(r, 15), "      X1, X2, X3, X4, X5  binary.");
}

TEST(IpEntryEndToEnd, MixedModelWithSixRows) {
  // I = 2, two continuous, m = 6; then I = 3 keeps both continuous (n = 5).
  const std::string keys = StartMip + "2{ENTER}2{ENTER}6{ENTER}{ENTER}3{ENTER}2{ENTER}-1{ENTER}4{ENTER}" +
                           "1{ENTER}1{ENTER}1{ENTER}1{ENTER}<{ENTER}7.5{ENTER}";
  RunOptions options;
  options.screenshot = true;
  RunResult r = RunMeridan(keys, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Number of Integer Variables:      2");
  EXPECT_EQ(Row(r, 2), "Number of Continuous Variables:   2");
  EXPECT_EQ(Row(r, 3), "Number of Functional Constraints: 6");
  EXPECT_EQ(Row(r, 5), "Max Z =     3 X1 +    2 X2 -    1 X3 +    4 X4");
  EXPECT_EQ(Row(r, 9), "            1 X1 +    1 X2 +    1 X3 +    1 X4 < 7.5");
  EXPECT_EQ(Row(r, 19), "            0 X1 +    0 X2 +    0 X3 +    0 X4 < 0");
  EXPECT_EQ(Row(r, 20), "ve");
  EXPECT_EQ(Row(r, 21), "      X1, X2  integer (> 0),");
  EXPECT_EQ(Row(r, 22), "      X3, X4   > 0.");

  r = RunMeridan(keys + "{UP}{UP}{UP}{UP}{UP}{UP}{UP}{UP}3{ENTER}");
  EXPECT_EQ(Row(r, 1), "Number of Integer Variables:      3");
  EXPECT_EQ(Row(r, 2), "Number of Continuous Variables:   2");
  EXPECT_EQ(Row(r, 5), "Max Z =     3 X1 +    2 X2 -    1 X3 +    4 X4 +    0 X5");
  EXPECT_EQ(Row(r, 21), "      X1, X2, X3  integer (> 0),");
  EXPECT_EQ(Row(r, 22), "      X4, X5   > 0.");
}

TEST(IpEntryEndToEnd, ModelsSurviveSaveAndOpen) {
  const std::string keys = StartBip + "2{ENTER}1{ENTER}{ENTER}4{ENTER}-2.5{ENTER}1{ENTER}1{ENTER}<{ENTER}3{ENTER}" +
                           StartMip + "1{ENTER}1{ENTER}{ENTER}min{ENTER}" + "{F1}3{ENTER}";
  const RunResult saved = RunMeridan(keys);
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  ASSERT_FALSE(saved.File("Untitled.DAT").empty()) << saved.output;

  // Open brings back the mixed entry where it was, and the binary model is
  // there when its entry starts again.
  RunOptions again;
  again.workDir = saved.dir;
  RunResult r = RunMeridan("{F2}2{F1}2{ENTER}", again);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Row(r, 1), "Number of Integer Variables:      1");
  EXPECT_EQ(Row(r, 2), "Number of Continuous Variables:   1");
  EXPECT_EQ(Row(r, 5), "Min Z =     0 X1 +    0 X2");
  EXPECT_EQ(Row(r, 25), "A:Integer Programming           P:Enter MIP Model");
  r = RunMeridan("{F2}2{F1}2{ENTER}{F3}1{ENTER}", again);
  EXPECT_EQ(Row(r, 5), "Max Z =     4 X1 -  2.5 X2");
  EXPECT_EQ(Row(r, 9), "            1 X1 +    1 X2 < 3");
}

}  // namespace
