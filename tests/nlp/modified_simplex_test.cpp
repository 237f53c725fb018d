// The modified-simplex instructions on the screen and on the printer.
#include <gtest/gtest.h>

#include "frank_wolfe_keys.h"

namespace {

using namespace fwkeys;

TEST(ModifiedSimplex, ScreenText) {
  RunOptions options;
  options.screenshot = true;
  const RunResult r = RunMeridan(Nonlinear + "{F3}8", options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const char* const rows[] = {
      "Instructions for Modified Simplex Method on Vantrel",
      "    To solve a quadratic programming problem interactively by the modified",
      "simplex method presented in Sec. 14.7, you will need to switch to the Vantrel",
      "program and do the following (expressed in the matrix notation of Sec. 14.7):",
      "  1. Choose \"General Linear Programming\" under the Area menu.",
      "  2. Choose \"Enter/Revise a Linear Programming Model\" under the Procedure menu.",
      "     Then enter a model with a vacuous objective function (all zero",
      "     coefficients) and with the following constraints:  Qx + ATu > cT, Ax < b,",
      "     x > 0, u > 0 (except denote the ui variables as additional xj variables).",
      "  3. Choose \"Set Up for the Simplex Method\" under the Procedure menu.  Then",
      "     introduce surplus variables (corresponding to y), slack variables",
      "     (corresponding to v), and artificial variables (corresponding to the zi)",
      "     as needed.  (A maximum of six functional constraints and ten variables",
      "     are allowed at this point.)  Choose the two-phase method for dealing",
      "     with artificial variables.",
      "  4. After setting up for Phase 1, ignore the instruction to choose \"Solve",
      "     Interactively by the Simplex Method\" and instead choose \"Solve",
      "     Interactively by the Modified Simplex Method\" under the Procedure menu.",
      "     When you finish applying this routine to the Phase 1 problem, you are",
      "     done.  If all zi = 0 in the Phase 1 solution, x (without u, v, zi) is the",
      "     desired optimal solution for the quadratic programming problem.",
      "Now choose Print under the File menu to print out these instructions.",
  };
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(Row(r, row), rows[row - 1]) << row;
  EXPECT_EQ(Row(r, 25), "A:Nonlinear Programming         P:Modified Simplex Method");
}

TEST(ModifiedSimplex, Printout) {
  const RunResult r = RunMeridan(Nonlinear + "{F3}8" + Print);
  const std::vector<std::string> expected = {
      "Instructions for Modified Simplex Method on Vantrel",
      "",
      "",
      "    To solve a quadratic programming problem interactively by the modified",
      "simplex method presented in Sec. 14.7, you will need to switch to the Vantrel",
      "program and do the following (expressed in the matrix notation of Sec. 14.6):",
      "",
      "1. Choose \"General Linear Programming\" under the Area menu.",
      "",
      "2. Choose \"Enter/Revise a Linear Programming Model\" under the Procedure menu.",
      "   Then enter a model with a vacuous objective function (all zero",
      "   coefficients) and with the following constraints:  Qx + A'u >= c', Ax <= b,",
      "   x >= 0, u >= 0 (except denote the u[i] variables as additional x[j]",
      "   variables).",
      "",
      "3. Choose \"set Up for the Simplex Method\" under the Procedure menu.  Then",
      "   introduce surplus variables (corresponding to the y), slack variables",
      "   (corresponding to v), and artificial variables (corresponding to the z[i])",
      "   as needed.  (A maximum of six functional constraints and ten variables",
      "   are allowed at this point.)  Choose the two-phase method for dealing",
      "   with artificial variables.",
      "",
      "4. After setting up for Phase 1, ignore the instructions to choose \"Solve",
      "   interactively by the Simplex Method\" and instead choose \"Solve\"",
      "   Interactively by the Modified Simplex Method\" under the Procedure menu.",
      "   When you finish applying this routine to the Phase 1 problem, you are",
      "   done.  If all z[i] = 0 in the Phase 1 solution, x (without u, v, z[i]) is",
      "   the desired optimal solution for the quadratic programming problem.",
      "",
      "",
      "Note:   A' = A transpose",
      "        c' = c transpose",
      "\f",
  };
  std::vector<std::string> lines = PrinterLines(r);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  EXPECT_EQ(lines, expected);
}

}  // namespace
