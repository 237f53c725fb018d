// The Procedure menus' enabled options as the work changes across areas:
// entering models, demonstrations, File / New, Open of files of either area.
#include <gtest/gtest.h>

#include <set>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

// The prompt of the area's Procedure menu and, for the options that depend
// on a model, whether their number is shown.
struct Menu {
  // Kept with its nine leading blanks, so expected texts have to include them.
  std::string prompt;
  bool first, second;  // area 5: options 2 and 4; area 6: option 6 (twice)
};

Menu ProcedureMenu(int area, const std::string& keys, const RunOptions& options = {}) {
  const RunResult r = RunMeridan(keys + ChooseArea(area) + "{F3}", options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string prompt = Row(r, texts::PromptRow(texts::ProcedureMenuLines(area)));
  if (area == 5) return {prompt, r.Row(6).substr(9, 2) == "2.", r.Row(8).substr(9, 2) == "4."};
  const bool six = r.Row(10).substr(9, 2) == "6.";
  return {prompt, six, six};
}

// The prompts with the algorithms that need a model disabled or not.
std::string IntegerPrompt(bool bip, bool mip) {
  std::set<int> disabled;
  if (!bip) disabled.insert(2);
  if (!mip) disabled.insert(4);
  return texts::Message(texts::ProcedurePrompt(5, disabled));
}
std::string NonlinearPrompt(bool entered) {
  return texts::Message(texts::ProcedurePrompt(6, entered ? std::set<int>{} : std::set<int>{6, 8}));
}

// These open an entry procedure and type nothing into it, which is already enough to enable the
// algorithms that depend on it.
const std::string BipStarted = "{F2}2{F3}1{ENTER}";
const std::string MipStarted = "{F2}2{F3}3{ENTER}";
const std::string NlpStarted = "{F2}3{F3}5{ENTER}";

TEST(ProcedureMenus, IntegerAlgorithmsFollowTheirEntries) {
  struct Case {
    std::string name, keys;
    bool bip, mip;
  } cases[] = {
      {"nothing entered", "", false, false},
      {"binary entry started", BipStarted, true, false},
      {"mixed entry started", MipStarted, false, true},
      {"both", EnterBip + MipStarted, true, true},
      {"both, then New", EnterBip + MipStarted + "{F1}1", false, false},
      {"both, then New in another area", EnterBip + MipStarted + "{F2}1{F1}1", false, false},
      {"a nonlinear model only", fwkeys::EdgeModel, false, false},
      {"demonstrations only", "{F2}2{F6}1{ESC}{F6}2" + Repeat("{ENTER}", 19), false, false},
      {"both, then an area-6 procedure", EnterBip + MipStarted + SessionNamed("Sumt").start, true, true},
  };
  for (const Case& c : cases) {
    const Menu m = ProcedureMenu(5, c.keys);
    EXPECT_EQ(m.prompt, IntegerPrompt(c.bip, c.mip)) << c.name;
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
    EXPECT_EQ(m.prompt, NonlinearPrompt(c.enabled)) << c.name;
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
    EXPECT_EQ(ProcedureMenu(5, openInt, here).prompt, IntegerPrompt(true, true));
    EXPECT_EQ(ProcedureMenu(6, openInt, here).prompt, NonlinearPrompt(false));
    EXPECT_EQ(ProcedureMenu(6, openNlp, here).prompt, NonlinearPrompt(true));
    EXPECT_EQ(ProcedureMenu(5, openNlp, here).prompt, IntegerPrompt(false, false));
    // Work of the other area typed before the Open is gone with it.
    EXPECT_EQ(ProcedureMenu(6, fwkeys::EdgeModel + openInt, here).prompt, NonlinearPrompt(false));
    EXPECT_EQ(ProcedureMenu(5, EnterBip + openNlp, here).prompt, IntegerPrompt(false, false));
  }
  // A file that cannot be found changes nothing.
  EXPECT_EQ(ProcedureMenu(5, EnterBip + "{F1}2none{ENTER}{ENTER}", here).prompt, IntegerPrompt(true, false));
}

}  // namespace
