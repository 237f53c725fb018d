// The Procedure menus' enabled options as the work changes across areas:
// entering models, demonstrations, File / New, Open of files of either area.
#include <gtest/gtest.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

// The prompt of the area's Procedure menu and, for the options that depend
// on a model, whether their number is shown.
struct Menu {
  std::string prompt;
  bool first, second;  // area 5: options 2 and 4; area 6: option 6 (twice)
};

Menu ProcedureMenu(int area, const std::string& keys, const RunOptions& options = {}) {
  const RunResult r = RunMeridan(keys + ChooseArea(area) + "{F3}", options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  if (area == 5) return {Row(r, 13), r.Row(6).substr(9, 2) == "2.", r.Row(8).substr(9, 2) == "4."};
  const bool six = r.Row(10).substr(9, 2) == "6.";
  return {Row(r, 17), six, six};
}

const std::string BipStarted = "{F2}2{F3}1{ENTER}";
const std::string MipStarted = "{F2}2{F3}3{ENTER}";
const std::string NlpStarted = "{F2}3{F3}5{ENTER}";

TEST(ProcedureMenus, IntegerAlgorithmsFollowTheirEntries) {
  struct Case {
    std::string name, keys, prompt;
    bool bip, mip;
  } cases[] = {
      {"nothing entered", "", "Choose a procedure (1,3,5):", false, false},
      {"binary entry started", BipStarted, "Choose a procedure (1-3,5):", true, false},
      {"mixed entry started", MipStarted, "Choose a procedure (1,3-5):", false, true},
      {"both", EnterBip + MipStarted, "Choose a procedure (1-5):", true, true},
      {"both, then New", EnterBip + MipStarted + "{F1}1", "Choose a procedure (1,3,5):", false, false},
      {"both, then New in another area", EnterBip + MipStarted + "{F2}1{F1}1", "Choose a procedure (1,3,5):", false,
       false},
      {"a nonlinear model only", fwkeys::EdgeModel, "Choose a procedure (1,3,5):", false, false},
      {"demonstrations only", "{F2}2{F6}1{ESC}{F6}2" + Repeat("{ENTER}", 19), "Choose a procedure (1,3,5):", false,
       false},
      {"both, then an area-6 procedure", EnterBip + MipStarted + SessionNamed("Sumt").start,
       "Choose a procedure (1-5):", true, true},
  };
  for (const Case& c : cases) {
    const Menu m = ProcedureMenu(5, c.keys);
    EXPECT_EQ(m.prompt, "         " + c.prompt) << c.name;
    EXPECT_EQ(m.first, c.bip) << c.name;
    EXPECT_EQ(m.second, c.mip) << c.name;
  }
}

TEST(ProcedureMenus, FrankWolfeFollowsItsEntry) {
  struct Case {
    std::string name, keys;
    bool enabled;
  } cases[] = {
      {"nothing entered", "", false},
      {"entry started", NlpStarted, true},
      {"entry, then New", fwkeys::EdgeModel + "{F1}1", false},
      {"entry, then integer models", fwkeys::EdgeModel + EnterBip + MipStarted, true},
      {"integer models only", EnterBip + MipStarted, false},
      {"demonstrations only", "{F2}3{F6}2{ESC}{F6}3" + Repeat("{ENTER}", 6) + "{F6}1{ESC}", false},
      // Starting a search procedure keeps the entry flag.
      {"entry, then the gradient search", fwkeys::EdgeModel + "{F3}3{ENTER}", true},
  };
  for (const Case& c : cases) {
    const Menu m = ProcedureMenu(6, c.keys);
    EXPECT_EQ(m.prompt, c.enabled ? "         Choose a procedure (1-9):" : "         Choose a procedure (1-5,7,9):")
        << c.name;
    EXPECT_EQ(m.first, c.enabled) << c.name;
  }
}

TEST(ProcedureMenus, OpenBringsTheFlagsOfTheFilesArea) {
  const RunResult integer = RunMeridan(EnterBip + MipStarted + "{F1}3int{ENTER}");
  RunOptions here;
  here.workDir = integer.dir;
  ASSERT_EQ(RunMeridan(fwkeys::EdgeModel + "{F1}3nlp{ENTER}", here).exitCode, 0);
  for (int from : {4, 5, 6}) {
    SCOPED_TRACE("opened in area " + std::to_string(from));
    const std::string openInt = ChooseArea(from) + "{F1}2int{ENTER}";
    const std::string openNlp = ChooseArea(from) + "{F1}2nlp{ENTER}";
    EXPECT_EQ(ProcedureMenu(5, openInt, here).prompt, "         Choose a procedure (1-5):");
    EXPECT_EQ(ProcedureMenu(6, openInt, here).prompt, "         Choose a procedure (1-5,7,9):");
    EXPECT_EQ(ProcedureMenu(6, openNlp, here).prompt, "         Choose a procedure (1-9):");
    EXPECT_EQ(ProcedureMenu(5, openNlp, here).prompt, "         Choose a procedure (1,3,5):");
    // Work of the other area typed before the Open is gone with it.
    EXPECT_EQ(ProcedureMenu(6, fwkeys::EdgeModel + openInt, here).prompt, "         Choose a procedure (1-5,7,9):");
    EXPECT_EQ(ProcedureMenu(5, EnterBip + openNlp, here).prompt, "         Choose a procedure (1,3,5):");
  }
  // A file that cannot be found changes nothing.
  EXPECT_EQ(ProcedureMenu(5, EnterBip + "{F1}2none{ENTER}{ENTER}", here).prompt, "         Choose a procedure (1-3,5):");
}

}  // namespace
