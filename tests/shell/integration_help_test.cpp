// F5 at every step: the help page shown under the procedure's section names
// the step the student is on. The dynamic-programming, one-dimensional and
// gradient steps have their own tests in their areas; here every other
// procedure's steps, and one step of those for the section they open.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

// One row of a procedure's script: the keys that move the program on, and the heading the help
// page must show once they are typed. Empty keys, used by each procedure's first step, check the
// page right where the start keys leave off.
struct Step {
  std::string keys;   // typed after the previous step's keys
  std::string page;   // row 14
};

// The steps build on one another, so their order matters: adding, dropping or changing the keys of
// one step changes the state in which all later steps of the same procedure are checked.
struct Procedure {
  std::string start;
  // One title serves all the steps, so a step whose keys leave the procedure for another section
  // needs an entry of its own.
  std::string section;  // row 1
  std::vector<Step> steps;
};

// F2 opens the Area menu and 3 picks nonlinear programming, so the F3 number typed after this
// prefix is read from that area's Procedure menu.
const std::string Nonlinear = "{F2}3";

// The number of values typed in a step follows from the counts typed earlier. In the mixed model 1
// integer and 1 continuous variable make 2, so the objective takes 2{ENTER}1{ENTER} and the
// constraint 6{ENTER}2{ENTER}; changing a count means changing these too. The algorithms on
// Procedure options 2 and 4 of the integer area and 6 and 8 of the nonlinear one are disabled
// until a model is entered, which is why their start keys begin with EnterBip, EnterMip or
// EdgeModel.
std::vector<Procedure> Procedures() {
  // Types the whole objective in a single step, so the next page expected is already that of the
  // constraint coefficients.
  const std::string objective = fwkeys::EdgeObjective;
  return {
      {"{F3}1{ENTER}", "Entering a Dynamic Programming Model", {{"", "Number of stages"}}},
      {"{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11",
       "The Dynamic Programming Solution Tableau",
       {{"", "Range of feasible states"}}},
      {"{F2}2{F3}1{ENTER}",
       "Enter Binary Integer Programming Model",
       {{"", "Number of binary variables"},
        {"3{ENTER}", "Number of functional constraints"},
        {"1{ENTER}", "Maximize or minimize"},
        {"Max{ENTER}", "Objective function coefficients"},
        {"3{ENTER}5{ENTER}1{ENTER}", "Constraint coefficients"},
        {"6{ENTER}8{ENTER}4{ENTER}", "Type of constraint"},
        {"<{ENTER}", "Right-hand side"},
        {"11{ENTER}", "Constraint coefficients"}}},
      {EnterBip + "{F3}2{ENTER}",
       "Interactive Binary Integer Programming Algorithm",
       {{"", "Moving over the tree, fathoming, incumbents"},
        {"{ENTER}", "Choosing the branching variable"},
        {"1{ENTER}", "Moving over the tree, fathoming, incumbents"}}},
      {"{F2}2{F3}3{ENTER}",
       "Enter Mixed Integer Programming Model",
       {{"", "Number of integer variables"},
        {"1{ENTER}", "Number of continuous variables"},
        {"1{ENTER}", "Number of functional constraints"},
        {"3{ENTER}", "Maximize or minimize"},
        {"Max{ENTER}", "Objective function coefficients"},
        {"2{ENTER}1{ENTER}", "Constraint coefficients"},
        {"6{ENTER}2{ENTER}", "Type of constraint"},
        {"<{ENTER}", "Right-hand side"},
        {"21{ENTER}", "Constraint coefficients"}}},
      {EnterMip + "{F3}4{ENTER}",
       "Interactive Mixed Integer Programming Algorithm",
       {{"", "Moving over the tree, fathoming, incumbents"},
        {"{ENTER}", "The branching variable"},
        {"1{ENTER}", "The right-hand side of the new less-than constraint"},
        {"2{ENTER}", "The right-hand side of the new greater-than constraint"},
        {"3{ENTER}", "Moving over the tree, fathoming, incumbents"}}},
      {Nonlinear + "{F3}1{ENTER}", "Interactive One-Dimensional Search Procedure", {{"", "Max or Min"}}},
      {Nonlinear + "{F3}2{ENTER}", "Automatic One-Dimensional Search Procedure", {{"", "Max or Min"}}},
      {Nonlinear + "{F3}3{ENTER}", "Interactive Gradient Search Procedure", {{"", "Initial trial solution"}}},
      {Nonlinear + "{F3}4{ENTER}", "Automatic Gradient Search Procedure", {{"", "Initial trial solution"}}},
      {Nonlinear + "{F3}5{ENTER}",
       "Entering a Nonlinear Programming Model for the Frank-Wolfe Algorithm",
       {{"", "Number of variables"},
        {"2{ENTER}", "Number of functional constraints"},
        {"1{ENTER}", "Maximize or minimize"},
        {"{ENTER}", "Entering the objective function"},
        {objective, "Coefficients of a constraint"},
        {"3{ENTER}2{ENTER}", "Type of constraint"},
        {"<{ENTER}", "Right-hand side"},
        {"6{ENTER}", "Coefficients of a constraint"}}},
      {fwkeys::EdgeModel + fwkeys::StartFrankWolfe,
       "Interactive Frank-Wolfe Algorithm",
       {{"", "Initial trial solution"},
        {"{ENTER}{ENTER}", "Partial derivatives"},
        {"5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}", "Partial derivatives"},
        {"8{ENTER}0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}", "Linear objective function"},
        {"5{ENTER}8{ENTER}", "Solving the linear program"},
        {"{ENTER}", "The linear programming solution"},
        {"{ENTER}", "The line segment"},
        {"0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}", "The components of the line"},
        {"0{ENTER}0{ENTER}0{ENTER}3{ENTER}", "The function h(t)"},
        {"{ENTER}", "The new trial solution"},
        {"{ENTER}", "The new trial solution"},  // the graph of the solutions
        {"{ENTER}", "Linear objective function"}}},
      {Nonlinear + "{F3}7{ENTER}",
       "Sequential Unconstrained Minimization Technique (SUMT)",
       {{"", "Variables with lower bounds"},
        {"1{ENTER}", "Variables without lower bounds"},
        {"1{ENTER}", "Inequality constraints"},
        {"1{ENTER}", "Equality constraints"},
        {"1{ENTER}", "Entering the objective function"},
        {"4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}",
         "Entering the constraint functions"},
        {"3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}",
         "Entering the constraint functions"},
        {"1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}", "Entering the constraint functions"},
        {"1{ENTER}1{ENTER}0{ENTER}0{ENTER}", "Initial trial solution"},
        {"0.5{ENTER}0.5{ENTER}", "Value of r"},
        {"1{ENTER}", "Result of an iteration"},
        {"{ENTER}", "Value of r"}}},
      {fwkeys::EdgeModel + "{F3}8{ENTER}",
       "Modified Simplex Method",
       {{"", "The linear system"},
        {"{ENTER}", "Choosing the entering basic variable"},
        {"X2{ENTER}", "Choosing the leaving basic variable"},
        {"{ESC}", "Choosing the entering basic variable"},
        {"X2{ENTER}Z2{ENTER}X1{ENTER}V1{ENTER}U1{ENTER}Z1{ENTER}", "The end of phase 1"}}},
  };
}

// Each step is a separate run that replays the procedure from its start keys, so one step's help
// page cannot disturb the next.
TEST(HelpAtEveryStep, ThePageNamesTheStep) {
  for (const Procedure& p : Procedures()) {
    std::string keys = p.start;
    for (const Step& s : p.steps) {
      // Keys pile up within a procedure: the binary entry's third step runs its start keys, then
      // 3{ENTER}1{ENTER}, and must find "Maximize or minimize".
      keys += s.keys;
      // F5 goes into a temporary string, not into keys; otherwise the later steps' input would be
      // typed into an open help page.
      const RunResult r = RunMeridan(keys + "{F5}");
      SCOPED_TRACE(keys);
      // A failure here ends the whole test, leaving the remaining steps and procedures unchecked,
      // while the row checks below let the loop go on.
      ASSERT_EQ(r.exitCode, 0) << r.output;
      EXPECT_EQ(Row(r, 1), p.section);
      EXPECT_EQ(Row(r, 14), s.page);
      EXPECT_NE(Row(r, 15), "");  // the page has text
      EXPECT_EQ(Row(r, 25), texts::HelpKeys);  // every procedure has its method pages
    }
  }
}

// The last two scripts enter a model and then choose the same area again: this drops the current
// procedure, so F5 must give the general page and not the section of the entry just left.
TEST(HelpAtEveryStep, NoProcedureChosenGivesTheGeneralHelpInEveryArea) {
  // Also after a procedure of the area has been left through the Area menu.
  for (const std::string& keys : {std::string("{F2}1"), std::string("{F2}2"), std::string("{F2}3"),
                                  EnterBip + "{F2}2", fwkeys::EdgeModel + "{F2}3"}) {
    const RunResult r = RunMeridan(keys + "{F5}");
    EXPECT_EQ(Row(r, 1), "General Help") << keys;
    // Row 14 is where a procedure's help names its step; with no procedure chosen it holds the
    // general help's own heading.
    EXPECT_EQ(Row(r, 14), "Keys and files") << keys;
  }
}

}  // namespace
