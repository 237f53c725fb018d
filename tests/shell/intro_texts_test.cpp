// The introductions send the student to the help (F5) and to the exercises
// that come with Meridan, never to a book, and say what the procedures take.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e.h"

namespace {

// One expected row of an introduction; the rows are compared after trimming, so the text starts at
// the row's first non-blank character.
struct Line {
  std::string keys;  // up to the introduction (F5 at its question)
  int row;
  std::string text;
};

TEST(IntroTexts, NameTheHelpAndTheExercises) {
  const std::string dp = "{F3}1{F5}", oned = "{F2}3{F3}1{F5}";
  const Line lines[] = {
      {dp, 4, "as explained in the help (F5).  Your role is to apply the logic of the"},
      {dp, 5, "algorithm, and the computer will do the number crunching."},
      {dp, 7, "    This routine can handle up to 5 stages, 7 states and 7 decisions a stage:"},
      {dp, 8, "states and decisions are whole numbers 0 to 7, as in the exercises of Meridan,"},
      {dp, 9, "which you open with F1 Open under the names DP1 to DP6."},
      {oned, 4, "as explained in the help (F5).  Your role is to apply the logic of the"},
      {oned, 9, "which covers every exercise that comes with Meridan (F1 Open)."},
      {"{F2}3{F3}3{F5}", 9, "which covers every exercise that comes with Meridan (F1 Open)."},
      {"{F2}2{F3}1{F5}", 5, "and-bound algorithm for BIP available under the Procedure menu."},
      {"{F2}2{F3}3{F5}", 5, "and-bound algorithm for MIP available under the Procedure menu."},
      {"{F2}3{F3}2{F5}", 4, "explained in the help (F5) to solve (approximately) a one-variable unconstrained"},
      {"{F2}3{F3}2{F5}", 10, "tolerance  0.0001 (as defined in the help).  After solving, you can print"},
      {"{F2}3{F3}4{F5}", 4, "in the help (F5) for solving (approximately) a multivariable unconstrained"},
      {"{F2}3{F3}4{F5}", 12, "an error tolerance  0.001 (as defined in the help).  After solving, you can"},
      // SUMT by its name, and interactive: the student gives every r.
      {"{F2}3{F3}7{F5}", 3, "    This routine lets you apply the Sequential Unconstrained Minimization"},
      {"{F2}3{F3}7{F5}", 4, "Technique (SUMT) explained in the help (F5), one value of r at a time.  The"},
      {"{F2}3{F3}7{F5}", 8, "    You will begin by entering once the unconstrained function P(X, r) to be"},
      // The term counts are those the entry holds; help is F5, there is no menu.
      {oned, 7, "    This routine can handle up to 15 terms in a polynomial objective function,"},
      {"{F2}3{F3}3{F5}", 7, "    This routine can handle up to 15 terms in a polynomial objective function"},
      {"{F2}3{F3}2{F5}", 7, "with no more than fifteen terms, where the exponent for each term is a"},
      {"{F2}3{F3}2{F5}", 12, "    At any step, detailed computer instructions are available (F5)."},
      {"{F2}3{F3}4{F5}", 5, "optimization problem with exactly two variables.  (Note that an interactive"},
      {"{F2}3{F3}4{F5}", 9, "and where the number of terms is at most fifteen (a long function is shown"},
      {"{F2}3{F3}4{F5}", 14, "    At any step, detailed computer instructions are available (F5)."},
      {"{F2}3{F3}5{F5}", 9, "in each term is a nonnegative integer less than ten, with at most fifteen"},
      {"{F2}3{F3}5{F5}", 16, "    At any step, detailed computer instructions are available (F5)."},
  };
  for (const Line& l : lines) {
    const RunResult r = RunMeridan(l.keys);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The greater-or-equal glyph of a tolerance is no character of the text.
    std::string row = Trim(r.Row(l.row));
    std::string want = l.text;
    if (want.find("tolerance  0.") != std::string::npos) {
      const size_t at = want.find("  0.") + 1;
      row[at] = ' ';
      want[at] = ' ';
    }
    EXPECT_EQ(row, want) << l.keys;
    EXPECT_EQ(r.screen.find("Help menu"), std::string::npos) << l.keys;
    EXPECT_EQ(r.screen.find("under the Help"), std::string::npos) << l.keys;
    EXPECT_EQ(r.screen.find("Sec."), std::string::npos) << l.keys;
    EXPECT_EQ(r.screen.find("Chapter"), std::string::npos) << l.keys;
  }
}

}  // namespace
