// Leaving a procedure for another area or another procedure and coming back:
// choosing the procedure again gives the screen it would give without the
// trip, and a model entered in one area is never the model that the other
// area's algorithm solves, prints or offers for revision.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

// A procedure of the same area whose start leaves the work of the session
// alone: each integer entry puts its own model in the form (an algorithm
// works on the model entered last, so it goes through its own entry), the
// modified simplex method keeps the work of the others (it needs the entered
// model), and SUMT's start leaves the modified simplex work alone.
std::string NeighbourOf(const Session& s) {
  if (s.name == "BipEntry") return "{F3}3{ENTER}";
  if (s.name == "MipEntry") return "{F3}1{ENTER}";
  if (s.name == "BipSolve") return "{F3}3{ENTER}{F3}1{ENTER}";
  if (s.name == "MipSolve") return "{F3}1{ENTER}{F3}3{ENTER}";
  if (s.name == "NonlinearEntry" || s.name == "FrankWolfe") return "{F3}8{ENTER}";
  if (s.name == "ModifiedSimplex") return "{F3}7{ENTER}";
  return "";
}

class AreaTrip : public ::testing::TestWithParam<Session> {};

TEST_P(AreaTrip, ChoosingTheProcedureAgainIsAsIfNeverLeft) {
  const Session& s = GetParam();
  if (!HasSession(s)) return;
  const std::vector<std::string> actions = Actions(s.work);
  for (size_t stop : StopsIn(s)) {
    const std::string before = s.start + Join(actions, 0, stop);
    SCOPED_TRACE("after " + std::to_string(stop) + " actions");
    const RunResult here = RunMeridan(before + s.restart);
    ASSERT_EQ(here.exitCode, 0) << here.output;
    std::vector<std::pair<std::string, std::string>> trips;
    for (int other : {4, 5, 6})
      if (other != s.area) trips.push_back({"to area " + std::to_string(other), ChooseArea(other) + ChooseArea(s.area)});
    trips.push_back({"through the Area menu to the same area", ChooseArea(s.area)});
    if (!NeighbourOf(s).empty()) trips.push_back({"to another procedure", NeighbourOf(s)});
    for (const auto& [name, keys] : trips) {
      const RunResult back = RunMeridan(before + keys + s.restart);
      EXPECT_EQ(back.screen, here.screen) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, AreaTrip, ::testing::ValuesIn(EveryProcedure()), NameOf);

TEST(AreaTrip, ProceduresThatStartOverShowTheirFirstScreenAgain) {
  for (const char* name : {"DynamicProgramming", "BipSolve", "MipSolve", "OneDimInteractive", "GradientAutomatic",
                           "FrankWolfe", "Sumt"}) {
    const Session& s = SessionNamed(name);
    const RunResult first = RunMeridan(s.start);
    const RunResult again = RunMeridan(s.start + s.work + ChooseArea(s.area == 4 ? 5 : 4) + ChooseArea(s.area) + s.restart);
    EXPECT_EQ(again.screen, first.screen) << name;
  }
}

TEST(AreaTrip, AnEnteredModelWaitsInItsForm) {
  const Session& bip = SessionNamed("BipEntry");
  const RunResult r = RunMeridan(bip.start + bip.work + "{F2}3{F2}1{F2}2" + bip.restart);
  EXPECT_EQ(Row(r, 1), "Number of Binary Variables:       3");
  EXPECT_EQ(Row(r, 5), "Max Z =     3 X1 +    5 X2 +    1 X3");
  EXPECT_EQ(Row(r, 9), "            6 X1 +    8 X2 +    4 X3 < 11");
  EXPECT_EQ(Row(r, 25), "A:Integer Programming           P:Enter BIP Model");
}

// ---- The linear model of each area ----

const std::string FrankWolfeModel = fwkeys::EdgeModel;  // n = 2, 3X1 + 2X2 <= 6, f of X1 and X2
const std::string BigBipModel = "{F2}2{F3}1{ENTER}5{ENTER}2{ENTER}Max{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}"
                                "1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}<{ENTER}4{ENTER}";

TEST(AreaModels, TheFrankWolfeModelSurvivesABinaryModelEntered) {
  const std::string keys = FrankWolfeModel + BigBipModel;
  // The nonlinear form shows the Frank-Wolfe model, not the binary one.
  RunResult form = RunMeridan(keys + "{F2}3{F3}5{ENTER}");
  EXPECT_EQ(Row(form, 1), "Degisken Sayisi....:              2");
  EXPECT_EQ(Row(form, 3), "Number of Functional Constraints: 1");
  EXPECT_EQ(Row(form, 5), "Max f(X) =     5 X1-   1 X12+   8 X2-   2 X22");
  EXPECT_EQ(Row(form, 9), "            3 X1 +    2 X2 < 6");
  // The algorithm works on it: two variables, and its first iteration goes
  // as it does without the binary model.
  RunResult fw = RunMeridan(keys + "{F2}3" + fwkeys::StartFrankWolfe);
  EXPECT_EQ(Row(fw, 2), "    (X1,X2) = (    0,    0).");
  const std::string iteration = fwkeys::Start + fwkeys::ToLine + fwkeys::ToStepLength;
  EXPECT_EQ(RunMeridan(keys + "{F2}3" + fwkeys::StartFrankWolfe + iteration).screen,
            RunMeridan(FrankWolfeModel + fwkeys::StartFrankWolfe + iteration).screen);
}

TEST(AreaModels, TheBinaryModelSurvivesANonlinearModelEntered) {
  const std::string keys = EnterBip + FrankWolfeModel + "{F2}2";
  RunResult tree = RunMeridan(keys + "{F3}2{ENTER}");
  EXPECT_EQ(Row(tree, 18), "LP-Relaxation Optimal Solution: (  0.5,    1,    0), Z = 6.5.");
  EXPECT_EQ(tree.screen, RunMeridan(SessionNamed("BipSolve").start).screen);
  // Printing in the area with no procedure chosen prints the binary model.
  RunResult printed = RunMeridan(keys + "{F1}4{ENTER}");
  EXPECT_NE(printed.printer.find("Max Z =     3 X1 +   5 X2 +   1 X3 "), std::string::npos) << printed.printer;
  EXPECT_NE(printed.printer.find("6 X1 +   8 X2 +   4 X3  <= 11"), std::string::npos) << printed.printer;
  // The form of the binary entry shows it too.
  RunResult form = RunMeridan(keys + "{F3}1{ENTER}");
  EXPECT_EQ(Row(form, 5), "Max Z =     3 X1 +    5 X2 +    1 X3");
}

TEST(AreaModels, TheMixedAlgorithmSolvesTheMixedModelAfterFrankWolfeIterations) {
  const std::string fw = FrankWolfeModel + fwkeys::StartFrankWolfe + fwkeys::Start + fwkeys::ToLine;
  RunResult tree = RunMeridan(EnterMip + fw + "{F2}2{F3}4{ENTER}");
  EXPECT_EQ(Row(tree, 18), "LP-Relaxation Optimal Solution: ( 2.75, 2.25), Z = 7.75.");
  // And coming back, Frank-Wolfe starts again on its own model.
  RunResult again = RunMeridan(EnterMip + fw + "{F2}2{F3}4{ENTER}{F2}3" + fwkeys::StartFrankWolfe);
  EXPECT_EQ(again.screen, RunMeridan(FrankWolfeModel + fwkeys::StartFrankWolfe).screen);
}

TEST(AreaModels, EachAreaKeepsItsModelThroughSaveNewAndOpen) {
  // Saved in area 6 after a binary model was typed, opened in area 5: the
  // file holds the Frank-Wolfe model, and area 5 has nothing entered.
  const RunResult saved = RunMeridan(FrankWolfeModel + BigBipModel + "{F2}3{F1}3both{ENTER}");
  RunOptions again;
  again.workDir = saved.dir;
  RunResult opened = RunMeridan("{F2}2{F1}2both{ENTER}{F3}5{ENTER}", again);
  EXPECT_EQ(Row(opened, 1), "Degisken Sayisi....:              2");
  EXPECT_EQ(Row(opened, 9), "            3 X1 +    2 X2 < 6");
  RunResult area5 = RunMeridan("{F1}2both{ENTER}{F2}2{F3}", again);
  EXPECT_EQ(Row(area5, texts::PromptRow(texts::ProcedureMenuLines(5))), texts::Message(texts::ProcedurePrompt(5, {2, 4})));
  RunResult printed = RunMeridan("{F1}2both{ENTER}{F2}2{F1}4{ENTER}", again);
  EXPECT_NE(printed.printer.find("Degisken Sayisi....: 1\r\nKisitlarin Sayisi....: 1\r\n"), std::string::npos)
      << printed.printer;
  // New empties both.
  RunResult fresh = RunMeridan(FrankWolfeModel + BigBipModel + "{F1}1{F2}3{F3}5{ENTER}");
  EXPECT_EQ(Row(fresh, 1), "Degisken Sayisi....:              1");
  EXPECT_EQ(Row(fresh, 5), "Max f(X) =");
}

}  // namespace
