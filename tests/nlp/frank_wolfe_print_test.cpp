// The Frank-Wolfe and SUMT printouts line by line, for one and three
// variables (two variables are covered end to end through the keys).
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "platform/printer.h"
#include "shell/app_state.h"
#include "support/e2e.h"

namespace {

// One term c * X1^e1 * X2^e2 * X3^e3; a constant has all three exponents 0.
struct Term {
  double c;
  int16_t e1, e2, e3;
};

// Terms are stored from index 1, so termCount is raised before it serves as the index. This relies
// on a new Polynomial having no terms. For example, {{4, 1, 0, 0}, {-1, 2, 0, 0}} with n = 1
// becomes 4X - X^2 with termCount 2.
Polynomial Poly(std::initializer_list<Term> terms, int16_t n) {
  Polynomial p;
  p.variableCount = n;
  for (const Term& t : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = t.c;
    p.exponent[p.termCount][1] = t.e1;
    p.exponent[p.termCount][2] = t.e2;
    p.exponent[p.termCount][3] = t.e3;
  }
  return p;
}

// Elements count from 1; coordinates left out are 0, so Vec(1.5) also serves a model of one
// variable.
PointVector Vec(double a, double b = 0, double c = 0) {
  PointVector v;
  v[1] = a;
  v[2] = b;
  v[3] = c;
  return v;
}

// Runs print into a fresh printer file and returns its lines (CR LF ends).
std::vector<std::string> Printed(void (*print)()) {
  // A new directory for each call keeps the output of an earlier printout out of the comparison.
  // The destination has to be set before the printer is opened, and print takes no arguments, so
  // the caller must have filled the global work areas by then.
  const std::string path = MakeTempDir() + "/PRINTOUT.TXT";
  SetPrinterDestination(path);
  std::string reason;
  // EXPECT rather than ASSERT: the fatal form returns without a value, which does not compile in a
  // function that returns the lines.
  EXPECT_TRUE(OpenPrinter(reason)) << reason;
  print();
  EXPECT_TRUE(ClosePrinter(reason)) << reason;
  // Read only after ClosePrinter, so that the whole printout is in the file.
  const std::string text = ReadFileText(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // A last piece without CR LF still counts as a line, while a final CR LF adds no empty one:
    // "a", CR LF, CR LF, "b" gives "a", "" and "b".
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The parameters stand in the order of the printed columns: X^(k-1), c, X[LP], t* and X^(k).
FwIteration Iteration(PointVector x, PointVector c, PointVector lp, double t, PointVector next) {
  FwIteration it;
  it.trialSolution = x;
  it.gradientValue = c;
  it.lpSolution = lp;
  it.stepLength = t;
  it.nextSolution = next;
  return it;
}

TEST(ConstrainedPrintouts, FrankWolfeWithOneVariable) {
  ipWork.workingModel.variableCount = 1;
  nlpWork.nlpObjective = Poly({{4, 1, 0, 0}, {-1, 2, 0, 0}}, 1);
  nlpWork.partialDerivative[1] = Poly({{4, 0, 0, 0}, {-2, 1, 0, 0}}, 1);
  // The numbers form a true run of f = 4X - X^2 towards the LP solution 3. At 0 the slope is 4 and
  // 0 + 0.5 * (3 - 0) = 1.5; there the slope is 4 - 2 * 1.5 = 1 and 1.5 + 0.25 * (3 - 1.5) =
  // 1.875.
  nlpWork.fwIterations = {Iteration(Vec(0), Vec(4), Vec(3), 0.5, Vec(1.5)),
                          Iteration(Vec(1.5), Vec(1), Vec(3), 0.25, Vec(1.875))};
  appState.procStep = 14;  // the last t* is known
  const std::vector<std::string> expected = {
      "Baslangic Asikar Cozum: (    0).",
      "",
      "  f(X) =     4 X -   1 X^2 ",
      "",
      "df/dX1 =     4  -   2 X ",
      "",
      "",
      "k | X^(k-1) |   c1  | X[LP]^(k) |   t*  |  X^(k)",
      "__|_________|_______|___________|_______|_________",
      "1 | (    0) |     4 |  (    3)  |   0.5 | (  1.5)",
      "2 | (  1.5) |     1 |  (    3)  |  0.25 | (1.875)",
      "",
      "",
      "Sonuc.........: ( 1.875).",
  };
  EXPECT_EQ(Printed(PrintFrankWolfe), expected);

  // Before t* of the last iteration: its row is left out and the closing
  // line shows its trial solution.
  appState.procStep = 12;
  std::vector<std::string> lines = Printed(PrintFrankWolfe);
  // Only the second row is missing. Index 9 is the first row of the table, which must not change,
  // and 1.5 is the point the second iteration starts from.
  ASSERT_EQ(lines.size(), expected.size() - 1);
  EXPECT_EQ(lines[9], expected[9]);
  EXPECT_EQ(lines.back(), "Sonuc.........: (   1.5).");
}

TEST(ConstrainedPrintouts, FrankWolfeWithThreeVariables) {
  ipWork.workingModel.variableCount = 3;
  nlpWork.nlpObjective = Poly({{1, 1, 0, 0}, {2, 0, 1, 0}, {-1, 0, 0, 2}}, 3);
  nlpWork.partialDerivative[1] = Poly({{1, 0, 0, 0}}, 3);
  nlpWork.partialDerivative[2] = Poly({{2, 0, 0, 0}}, 3);
  nlpWork.partialDerivative[3] = Poly({{-2, 0, 0, 1}}, 3);
  // The second iteration has no step yet: its t and next point are fillers that must not show up
  // at step 12. The closing line therefore gives its trial solution (1, 0, 0.5). The gradient
  // columns print the stored values, not ones worked out from the derivatives.
  nlpWork.fwIterations = {Iteration(Vec(0, 0, 0), Vec(1, 2, 3), Vec(2, 0, 1), 0.5, Vec(1, 0, 0.5)),
                          Iteration(Vec(1, 0, 0.5), Vec(1, 2, -1), Vec(0, 2, 0), 0, Vec(0))};
  appState.procStep = 12;
  const std::vector<std::string> expected = {
      "Baslangic Asikar Cozum: (    0,    0,    0).",
      "",
      "  f(X) =     1 X1 +   2 X2 -   1 X3^2 ",
      "",
      "df/dX1 =     1  ",
      "",
      "df/dX2 =     2  ",
      "",
      "df/dX3 =    -2 X3 ",
      "",
      "",
      "k |     X^(k-1)    | c1 | c2 | c3 |      X[LP]^k      | t* |        X^k",
      "__|________________|____|____|____|___________________|____|___________________",
      "1 |(   0,   0,   0)|   1|   2|   3|(    2,    0,    1)| 0.5|(    1,    0,  0.5)",
      "",
      "",
      "Sonuc.........: (     1,     0,   0.5).",
  };
  EXPECT_EQ(Printed(PrintFrankWolfe), expected);
}

TEST(ConstrainedPrintouts, SumtWithOneVariable) {
  ClearSumtModel();  // one bounded variable, one inequality
  // The constraint X <= 2 is held as the function 2 - X and the lower bound as X itself; P divides
  // r by each of them.
  nlpWork.sumtModel.sumtObjective = Poly({{1, 1, 0, 0}}, 1);
  nlpWork.sumtModel.constraintFunction[1] = Poly({{2, 0, 0, 0}, {-1, 1, 0, 0}}, 1);
  nlpWork.sumtModel.lowerBoundFunction[1] = Poly({{1, 1, 0, 0}}, 1);
  // Row k of the table joins two entries: the weight of entry k and the start point of entry k +
  // 1. So row 1 shows the starting weight 1 with 1.2, and row 2 shows 0.01 with 1.5. Row 0 is the
  // first start point, without a weight.
  StartSumtIterations();
  SumtLast()->startPoint = Vec(0.5);
  AppendSumtIteration();
  SumtLast()->startPoint = Vec(1.2);
  SumtLast()->barrierWeight = 0.01;
  AppendSumtIteration();
  SumtLast()->startPoint = Vec(1.5);
  // The points set here are no maxima of P (those lie at 1.224 and 1.9): the
  // method would move on from each, and the rows say so.
  const std::vector<std::string> expected = {
      "Deggisken sayisi    with lower bound constraints: 1 ",
      "",
      "Number of variables without lower bound constraints: 0 ",
      "",
      "Number of inequality constraints: 1 ",
      "",
      "Number of equality constraints: 0 ",
      "",
      "",
      "P(X, r) = f(X) -   r   -   r   ",
      "                 -----   ----- ",
      "                 B1(X)   L1(X) ",
      "",
      "where",
      "",
      "   f(X) =     1 X ",
      "",
      "  B1(X) =     2  -   1 X ",
      "",
      "  L1(X) =     1 X ",
      "",
      "",
      "SEQUENTIAL UNCONSTRAINED MINIMIZATION TECHNIQUE SOLUTION:",
      "",
      "k  |       r    |   X1  | f(X)",
      "___|____________|_______|________",
      "0  |            | 0.5   |    0.5",
      "1  |          1 | 1.2   |    1.2  stopped short",
      "2  |       0.01 | 1.5   |    1.5  stopped short",
  };
  EXPECT_EQ(Printed(PrintSumt), expected);
}

TEST(ConstrainedPrintouts, SumtWithThreeVariablesAndAnEquality) {
  ClearSumtModel();
  // The counts depend on each other and are set together: bounded plus free variables make 3,
  // inequalities plus equalities make 2.
  nlpWork.sumtModel.boundedCount = 0;
  nlpWork.sumtModel.freeCount = 3;
  nlpWork.sumtModel.sumtVariableCount = 3;
  nlpWork.sumtModel.inequalityCount = 1;
  nlpWork.sumtModel.equalityCount = 1;
  nlpWork.sumtModel.constraintTotal = 2;
  nlpWork.sumtModel.sumtObjective = Poly({{1, 1, 1, 1}}, 3);
  nlpWork.sumtModel.constraintFunction[1] = Poly({{3, 0, 0, 0}, {-1, 1, 0, 0}}, 3);
  // Inequalities come first in constraintFunction and equalities after them, so with one
  // inequality the equality is number 2 and is printed as a squared term over r^(1/2).
  nlpWork.sumtModel.constraintFunction[2] = Poly({{1, 0, 1, 0}, {-1, 0, 0, 1}}, 3);
  StartSumtIterations();
  SumtLast()->startPoint = Vec(1, 2, 0.5);
  const std::vector<std::string> lines = Printed(PrintSumt);
  // Stops the test before the lines below are read by index; the exact length is checked at the
  // end.
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(lines[9], "P(X, r) = f(X) -   r   - (B2)^2  ");
  EXPECT_EQ(lines[10], "                 -----   ------- ");
  EXPECT_EQ(lines[11], "                 B1(X)   r^(1/2) ");
  EXPECT_EQ(lines[15], "   f(X) =     1 X1X2X3 ");
  EXPECT_EQ(lines[17], "  B1(X) =     3  -   1 X1 ");
  EXPECT_EQ(lines[19], "  B2(X) =     1 X2 -   1 X3 ");
  EXPECT_EQ(lines[24], "k  |       r    |   X1  |   X2  |   X3  | f(X)");
  EXPECT_EQ(lines[25], "___|____________|_______|_______|_______|________");
  // With a single entry there is only row 0, and f = 1 * 2 * 0.5 = 1.
  EXPECT_EQ(lines[26], "0  |            | 1     | 2     | 0.5   |      1");
  EXPECT_EQ(lines.size(), 27u);
}

TEST(ConstrainedPrintouts, SumtFormulaTermsStandOverTheirRules) {
  // The counts that shape the formula, and the three lines it is printed on.
  struct Case {
    int16_t inequalities, equalities, bounded;
    const char* top;
    const char* rules;
    const char* bottom;
  };
  // B numbers run on from inequalities to equalities, while L numbers start again at 1: one of
  // each kind with two bounds gives B1, B2, L1, L2.
  const Case cases[] = {
      {0, 2, 1, "P(X, r) = f(X) - (B1)^2  - (B2)^2  -   r   ",
       "                 -------   -------   ----- ", "                 r^(1/2)   r^(1/2)   L1(X) "},
      {1, 1, 2, "P(X, r) = f(X) -   r   - (B2)^2  -   r   -   r   ",
       "                 -----   -------   -----   ----- ", "                 B1(X)   r^(1/2)   L1(X)   L2(X) "},
  };
  for (const Case& c : cases) {
    // Clearing first keeps the counts of the previous case out. The functions stay as cleared,
    // since only the formula is compared.
    ClearSumtModel();
    nlpWork.sumtModel.boundedCount = c.bounded;
    nlpWork.sumtModel.freeCount = static_cast<int16_t>(3 - c.bounded);
    nlpWork.sumtModel.sumtVariableCount = 3;
    nlpWork.sumtModel.inequalityCount = c.inequalities;
    nlpWork.sumtModel.equalityCount = c.equalities;
    nlpWork.sumtModel.constraintTotal = static_cast<int16_t>(c.inequalities + c.equalities);
    StartSumtIterations();
    const std::vector<std::string> lines = Printed(PrintSumt);
    ASSERT_GE(lines.size(), 12u);
    // Four count lines, each followed by a blank, and one more blank put the formula at index 9.
    // Whole strings are compared, trailing blanks included, because the columns of the three lines
    // must match.
    EXPECT_EQ(lines[9], c.top);
    EXPECT_EQ(lines[10], c.rules);
    EXPECT_EQ(lines[11], c.bottom);
  }
}

}  // namespace
