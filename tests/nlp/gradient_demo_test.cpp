// The gradient demonstration: its file agrees with what the screens draw (the
// derivatives, the iterations, the curve of screen 4), it plays all eight
// screens, and it leaves the student's work as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "support/e2e.h"

namespace {

std::string Strip(const std::string& row) {
  std::string t = Trim(row);
  return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
}

TEST(GradientDemoFile, PolynomialsAndIterationsAreThoseOfTheGradientSearch) {
  TextFile file;
  ASSERT_TRUE(file.Open(std::string(MERIDAN_TEST_DATA_DIR) + "/GRADIENT.DMO"));
  Polynomial f, d1, d2;
  ASSERT_TRUE(ReadPolynomial(file, f));
  ASSERT_TRUE(ReadPolynomial(file, d1));
  ASSERT_TRUE(ReadPolynomial(file, d2));
  Polynomial exact;
  for (auto [v, typed] : {std::pair<int16_t, Polynomial*>{1, &d1}, {2, &d2}}) {
    DifferentiatePolynomial(f, v, exact);
    ASSERT_EQ(exact.termCount, typed->termCount);
    for (int i = 1; i <= exact.termCount; ++i) {
      EXPECT_EQ(exact.coefficient[i], typed->coefficient[i]);
      EXPECT_EQ(exact.exponent[i][1], typed->exponent[i][1]);
      EXPECT_EQ(exact.exponent[i][2], typed->exponent[i][2]);
    }
  }
  nlpWork.partialDerivative[1] = d1;
  nlpWork.partialDerivative[2] = d2;
  PointVector x;  // the first trial solution is the origin
  for (int k = 1; k <= 5; ++k) {
    double read[7];
    for (double& v : read) v = file.ReadReal();
    EXPECT_NEAR(read[0], x[1], 1e-8) << k;
    EXPECT_NEAR(read[1], x[2], 1e-8) << k;
    PointVector g;
    g[1] = EvaluatePolynomial(d1, x);
    g[2] = EvaluatePolynomial(d2, x);
    EXPECT_NEAR(read[2], g[1], 1e-6) << k;
    EXPECT_NEAR(read[3], g[2], 1e-6) << k;
    ASSERT_TRUE(SubstituteLine(f, x, g, nlpWork.searchFunction));
    if (k == 1) {
      // Screen 4 draws (800t - 576t^2 - 614656t^4) / 100 and writes it out.
      const double curve[] = {0, 800, -576, 0, -614656};
      ASSERT_EQ(nlpWork.searchFunction.termCount, 5);
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(nlpWork.searchFunction.coefficient[i], curve[i - 1]);
    }
    // Within the resolution of 25 halvings of [0, 10].
    double t = GradientLineSearch(InteractiveBisectionSteps, InteractiveLineLimit);
    EXPECT_NEAR(read[4], t, 1e-6) << k;
    for (int j = 1; j <= 2; ++j) {
      x[j] = x[j] + t * g[j];
      EXPECT_NEAR(read[5 + j - 1], x[j], 1e-5) << k;
    }
  }
  // The path heads for the maximiser (2, 4), where the gradient vanishes.
  PointVector optimum;
  optimum[1] = 2;
  optimum[2] = 4;
  EXPECT_EQ(EvaluatePolynomial(d1, optimum), 0.0);
  EXPECT_EQ(EvaluatePolynomial(d2, optimum), 0.0);
  EXPECT_EQ(EvaluatePolynomial(f, optimum), 52.0);
}

std::string DemoKeys(int screen) {
  std::string keys = "{F2}3{F6}1";
  for (int i = 1; i < screen; ++i) keys += "{ENTER}";
  return keys;
}

TEST(GradientDemo, PlaysItsEightScreens) {
  RunResult one = RunMeridan(DemoKeys(1));
  EXPECT_EQ(Strip(one.Row(4)), "Maximize f(X1,X2) =   28 X1+   4 X2-   1 X12+   2 X1X2-   1 X22-   1 X14.");
  EXPECT_EQ(Trim(one.Row(8)), "df/dX1 =    28 -   2 X1+   2 X2-   4 X13, and");
  EXPECT_EQ(Trim(one.Row(10)), "df/dX2 =     4 +   2 X1-   2 X2.");
  EXPECT_EQ(Trim(one.Row(14)), "grad f(X) = (   28 -   2 X1+   2 X2-   4 X13,       4 +   2 X1-   2 X2  ).");
  EXPECT_EQ(Trim(RunMeridan(DemoKeys(2)).Row(15)), "           = 800t - 576t2 - 614,656t4.");
  EXPECT_EQ(Strip(RunMeridan(DemoKeys(3)).Row(19)), "f(X1,X2) =      28 X1+   4 X2-   1 X12+   2 X1X2-   1 X22-   1 X14");
  RunResult four = RunMeridan(DemoKeys(4));
  EXPECT_EQ(Trim(four.Row(3)).substr(6), "f(28t, 4t) = 800t - 576t2 - 614,656t4");
  EXPECT_EQ(four.Row(13).substr(76, 1), "t");
  RunResult five = RunMeridan(DemoKeys(5));
  EXPECT_EQ(Trim(five.Row(10)), " 1  (    0,    0)  (   28,    4)  (   0+  28t,   0+   4t)  0.067  (1.862,0.266)");
  EXPECT_EQ(Trim(five.Row(11)), "");
  EXPECT_EQ(Strip(RunMeridan(DemoKeys(6)).Row(16)),
            "X' = (1.862 - 1.027(0.3068), 0.266 + 7.193(0.3068)) = (1.547, 2.473).");
  RunResult seven = RunMeridan(DemoKeys(7));
  EXPECT_EQ(Trim(seven.Row(11)).substr(0, 30), " 2  (1.862,0.266)  (-1.03,7.19");
  // The plot's scales differ, and the text next to it says so.
  EXPECT_EQ(Trim(seven.Row(20).substr(0, 45)), "before it.  The plot draws X1 at a");
  EXPECT_EQ(Trim(seven.Row(22).substr(0, 45)), "angles do not look like right angles.");
  RunResult eight = RunMeridan(DemoKeys(8));
  EXPECT_EQ(Trim(eight.Row(14)), " 5  (1.829, 3.36)  ( 6.57,0.939)  (1.83+6.57t,3.36+0.94t)  0.023  (1.978,3.381)");
  EXPECT_EQ(Trim(eight.Row(7)), "The legs meet at right angles, which the plot's unequal scales do not show.");
  // The two rules of screen 8 (in the middle of columns 8 and 19) are the norm
  // bars around grad f(X*): those cells stay blank.
  EXPECT_EQ(eight.Row(2).substr(0, 24), "where   grad f(X*)  = 0:");
}

TEST(GradientDemo, TheStudentsWorkIsPutBack) {
  // The first iteration of the student's own search, then the demonstration
  // played through (or left at once with ESC), then the next iteration.
  const std::string work =
      "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}"
      "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
      "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}"
      "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}{ENTER}";
  const std::string next = "0{ENTER}0{ENTER}1{ENTER}0{ENTER}{ENTER}";
  RunResult direct = RunMeridan(work + "{F4}" + next);
  std::string played = "{F6}1";
  for (int i = 0; i < 8; ++i) played += "{ENTER}";
  for (const std::string& demo : {played, std::string("{F6}1{ESC}")}) {
    RunResult r = RunMeridan(work + demo + next);
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(r.Row(row), direct.Row(row)) << row;
  }
  // The graph of the student's path is back too, also after ESC on a screen
  // that showed a plot of the file.
  RunResult own = RunMeridan(work + "{ESC}{ESC}{ESC}{ESC}0{ENTER}1{ENTER}{F4}", {});
  for (const std::string& demo : {played, std::string("{F6}1{ENTER}{ENTER}{ENTER}{ESC}")}) {
    RunResult graph = RunMeridan(work + "{ESC}{ESC}{ESC}{ESC}0{ENTER}1{ENTER}" + demo + "{F4}", {});
    EXPECT_EQ(graph.screen, own.screen);
  }
  // The automatic search's own tolerance (the demonstration uses 0.1) and its
  // result come back after ESC on the iteration table.
  const std::string automatic =
      "{F2}3{F3}4{ENTER}0{ENTER}0{ENTER}"
      "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}0.05{ENTER}";
  RunResult result = RunMeridan(automatic + "{F4}");
  RunResult after = RunMeridan(automatic + "{F6}1{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(Trim(after.Row(6)), "abs(df/dXj) < 0.05");
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(after.Row(row), result.Row(row)) << row;
}

TEST(GradientDemo, AShortFilePlaysOutAndLeavesTheWorkAlone) {
  // A damaged copy in the working folder is found before the real one.
  for (const char* content : {"", "6\n2\n28\n1\n", "2\n2\n1\n1\n0\n-1\n2\n0\n99\n"}) {
    RunOptions o;
    o.files = {{"GRADIENT.DMO", content}};
    RunResult r = RunMeridan("{F2}3{F3}4{ENTER}0{ENTER}{F6}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", o);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Trim(r.Row(1)), "Baslangic Asikar Cozum: (X1,X2) = (    0,    0)");
  }
}

}  // namespace
