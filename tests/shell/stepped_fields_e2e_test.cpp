// A number too long for its field shows cut to the field's width (1/3 as
// "0.333" in five cells). Stepping through such a field without typing, with
// ENTER, TAB or an arrow, must keep the number itself: each case types one,
// walks back over it untyped, saves the work and reads the file back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "files/model_file.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/frank_wolfe_keys.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "shell/main_loop.h"
#include "support/e2e.h"

namespace {

using namespace fwkeys;

constexpr double Third = 1.0 / 3.0;

// Frank-Wolfe from (0, 0) up to the gradient step (c = (5, 8)).
const std::string FwGradient = EdgeModel + fwkeys::StartFrankWolfe + Start;
// ... to the line (0,0) + t[(0,3) - (0,0)], and to its components a = (0, 0), b = (0, 3).
const std::string FwLine = FwGradient + "5{ENTER}8{ENTER}{ENTER}{ENTER}";
const std::string FwComponents = FwLine + "0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}";

// SUMT: one bounded and one free variable, one inequality and one equality.
const std::string SumtTrial = Nonlinear + "{F3}7{ENTER}" + "1{ENTER}1{ENTER}1{ENTER}1{ENTER}" +
                              "4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}"
                              "0{ENTER}2{ENTER}0{ENTER}" +
                              "3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                              "1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
                              "1{ENTER}1{ENTER}0{ENTER}0{ENTER}";

// The gradient search of f = 2X2 - X1^2 - X2^2 from the trial solution on.
const std::string GradientStart = "{F2}3{F3}3{ENTER}";
const std::string GradientObjective =
    "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}";
const std::string GradientLine = GradientStart + "0{ENTER}0{ENTER}" + GradientObjective +
                                 "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}" "2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";
const std::string AutomaticGradient = "{F2}3{F3}4{ENTER}";

// The one-dimensional searches of 12X - 3X^4 - 2X^6 up to the lower bound.
const std::string OneDimFunction = "12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}";
const std::string InteractiveBounds =
    "{F2}3{F3}1{ENTER}{ENTER}" + OneDimFunction + "12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}";
const std::string AutomaticBounds = "{F2}3{F3}2{ENTER}{ENTER}" + OneDimFunction;

// Dynamic programming, two stages, S(n+1) = S(n) - X(n), additive, maximised.
const std::string DpRule = "{F2}1{F3}1{ENTER}2{ENTER}1";
const std::string DpLastStage = DpRule + "1{ENTER}-1{ENTER}0{ENTER}11" "0{ENTER}1{ENTER}";

// Max X1 with 2X1 <= 5, X1 integer: the root's relaxation has X1 = 2.5.
const std::string MipRoot =
    "{F2}2{F3}3{ENTER}1{ENTER}0{ENTER}1{ENTER}{ENTER}1{ENTER}2{ENTER}<{ENTER}5{ENTER}{F3}4{ENTER}";

struct Case {
  const char* name;
  std::string keys;              // types a long number and walks back over it untyped
  std::function<double()> read;  // the number, from the work read back from the file
  double expected;
};

FwIteration& FirstFw() { return nlpWork.fwIterations.front(); }

std::vector<Case> Cases() {
  return {
      // The first constraint row of the nonlinear model: a coefficient and the right-hand side.
      {"NonlinearCoefficient", EntryWith(1) + "3{ENTER}1/3{ENTER}<{ENTER}{LEFT}{LEFT}{ENTER}{ENTER}",
       [] { return ipWork.workingModel.coef[1][2]; }, Third},
      {"NonlinearRightHandSide", EntryWith(1) + "3{ENTER}2{ENTER}<{ENTER}-123456789{LEFT}{RIGHT}{RIGHT}",
       [] { return ipWork.workingModel.rhs[1]; }, -123456789},
      // A polynomial's coefficient, here the objective's first.
      {"PolynomialCoefficient", Nonlinear + "{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}1/3{ENTER}1{ENTER}{LEFT}{LEFT}{RIGHT}",
       [] { return nlpWork.nlpObjective.coefficient[1]; }, Third},
      {"PolynomialCoefficientTooWide",
       Nonlinear + "{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}-1234567{ENTER}1{ENTER}{LEFT}{LEFT}{RIGHT}",
       [] { return nlpWork.nlpObjective.coefficient[1]; }, -1234567},
      // Frank-Wolfe: the trial solution, a gradient value, a vector of the
      // line and a component constant, each within its first-iteration check.
      {"FrankWolfeTrialSolution", EdgeModel + fwkeys::StartFrankWolfe + "{ENTER}1/3{LEFT}{RIGHT}{LEFT}",
       [] { return FirstFw().trialSolution[2]; }, Third},
      {"FrankWolfeGradient", FwGradient + "5.04321{ENTER}8{LEFT}{RIGHT}", [] { return FirstFw().gradientValue[1]; },
       5.04321},
      {"FrankWolfeLineVector", FwLine + "0.0123456{ENTER}{LEFT}{RIGHT}", [] { return FirstFw().lineFirst[1]; },
       0.0123456},
      {"FrankWolfeLineConstant", FwComponents + "0.00123456{ENTER}{UP}{RIGHT}",
       [] { return FirstFw().lineConstant[1]; }, 0.00123456},
      // SUMT: the trial solution and r.
      {"SumtTrialSolution", SumtTrial + "1/3{ENTER}{LEFT}{RIGHT}",
       [] { return nlpWork.sumtIterations.back().startPoint[1]; }, Third},
      // r = 1/3 shows as 0.3333333333; back from its result, ENTER runs it again.
      {"SumtWeight", SumtTrial + "0.5{ENTER}0.5{ENTER}1/3{ENTER}{ESC}{ENTER}",
       [] { return nlpWork.sumtIterations.back().barrierWeight; }, Third},
      // The gradient searches: trial solution, the line and the tolerance.
      {"GradientTrialSolution", GradientStart + "1/3{ENTER}{LEFT}{RIGHT}",
       [] { return nlpWork.gradList.back().trialSolution[1]; }, Third},
      {"GradientLineSlope", GradientLine + "0{ENTER}0{ENTER}0{ENTER}2.00321{ENTER}{UP}{RIGHT}",
       [] { return nlpWork.gradList.back().lineSlope[2]; }, 2.00321},
      {"AutomaticGradientTrialSolution", AutomaticGradient + "1/3{ENTER}{LEFT}{RIGHT}",
       [] { return nlpWork.gradList.front().trialSolution[1]; }, Third},
      {"AutomaticGradientTolerance",
       AutomaticGradient + "0{ENTER}0{ENTER}" + GradientObjective + "0.0123456{ESC}{DOWN}{ENTER}",
       [] { return nlpWork.gradientTolerance; }, 0.0123456},
      // The one-dimensional searches: the bounds and the tolerance.
      {"OneDimLowerBound", InteractiveBounds + "1/3{ENTER}{LEFT}{RIGHT}", [] { return nlpWork.searchLower; }, Third},
      {"OneDimAutomaticUpperBound", AutomaticBounds + "0{ENTER}1234567{ENTER}{LEFT}{RIGHT}",
       [] { return nlpWork.searchUpper; }, 1234567},
      // Dynamic programming: a constant of the next-state rule (an integer
      // too wide for its five cells shows as -12e3), f* of the last stage and
      // p of an entry being calculated.
      {"DpConstant", DpRule + "-12345{ENTER}{LEFT}{RIGHT}", [] { return dpWork.dpModel.coefA; }, -12345},
      {"DpLastStageValue", DpLastStage + "1/3{ENTER}{LEFT}{RIGHT}", [] { return dpWork.dpModel.bestValue[2][0]; },
       Third},
      {"DpContribution",
       DpLastStage + "1{ENTER}0{ENTER}0{ENTER}0{ENTER}"
                     "0{ENTER}0{ENTER}0{ENTER}1{ENTER}{ENTER}1/3{ENTER}{LEFT}{ENTER}",
       [] { return dpWork.dpModel.contribution[1][0]; }, Third},
      // The mixed branch-and-bound: the root's X1 = 2.5 takes the bound 2,
      // here typed as 2.0001 (within the check, shown as 2).
      {"MipLessBound", MipRoot + "{ENTER}1{ENTER}2.0001{ENTER}{LEFT}{ENTER}",
       [] { return ipWork.mipTree.root->lessBound; }, 2.0001},
      // Typing still replaces: 0.5 typed over 1/3.
      {"TypedReplaces", EntryWith(1) + "3{ENTER}1/3{ENTER}<{ENTER}{LEFT}{LEFT}0.5{ENTER}{ENTER}",
       [] { return ipWork.workingModel.coef[1][2]; }, 0.5},
  };
}

double ReadBack(const RunResult& r) {
  const std::string file = r.File("Untitled.DAT");
  if (file.empty()) return -99999;
  ResetShellForTests();
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  if (!DeserializeWork(bytes)) return -88888;
  return 0;
}

TEST(SteppedFieldsEndToEnd, AFieldLeftWithoutTypingKeepsTheWholeNumber) {
  for (const Case& c : Cases()) {
    const RunResult r = RunMeridan(c.keys + Save);
    ASSERT_EQ(r.exitCode, 0) << c.name << r.output;
    ASSERT_EQ(ReadBack(r), 0) << c.name << "\n" << r.screen;
    EXPECT_EQ(c.read(), c.expected) << c.name << "\n" << r.screen;
  }
}

}  // namespace
