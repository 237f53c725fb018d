// The procedure records against what they point at: every record has a
// session of the tests, a printout and a help page; every help page a
// procedure's steps can reach is in its help file; and the menus built from
// the records number their lines as the keys choose them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"
#include "shell/integration_sessions.h"
#include "shell/procedures.h"
#include "support/help_pages.h"
#include "support/session.h"

namespace {

std::string Name(const Procedure& p) { return std::to_string(p.area) + "/" + std::to_string(p.number); }

TEST(ProcedureRecords, EveryPageAStepReachesIsInItsHelpFile) {
  for (const AreaRecord* area : AllAreas()) {
    for (const Procedure& p : area->procedures) {
      ASSERT_NE(p.helpFile, nullptr) << Name(p);
      ASSERT_NE(p.helpPage, nullptr) << Name(p);
      const std::vector<size_t> counts = help_pages::SectionPageCounts(p.helpFile);
      ASSERT_GE(p.helpSection, 1) << Name(p);
      ASSERT_LE(static_cast<size_t>(p.helpSection), counts.size()) << Name(p) << " " << p.helpFile;
      const size_t pages = counts[p.helpSection - 1];
      // The forms' sub-steps follow the model's size and the form in use.
      appState.area = p.area;
      appState.procedure = p.number;
      int reached = 0;
      for (int16_t n = 1; n <= MaxIpVariables; ++n) {
        ipWork.workingModel.variableCount = n;
        for (int16_t step = 1; step <= p.lastStep; ++step) {
          const int16_t lastSub = p.lastSubStep ? p.lastSubStep(step) : 0;
          for (int16_t sub = 0; sub <= lastSub; ++sub) {
            const int16_t page = p.helpPage(step, sub);
            if (page == 0) continue;  // the section alone
            ++reached;
            EXPECT_GE(page, 1) << Name(p) << " step " << step << "." << sub;
            EXPECT_LE(static_cast<size_t>(page), pages)
                << Name(p) << " step " << step << "." << sub << " in " << p.helpFile << " section " << p.helpSection;
          }
        }
      }
      EXPECT_GT(reached, 0) << Name(p) << ": no step has a page";
    }
  }
}

// A renumbered step must not land on another step's page unnoticed: a few
// steps whose pages are known, one for each page function with a rule.
TEST(ProcedureRecords, TheMappedStepsLandOnTheirPages) {
  struct Case {
    int16_t area, procedure, step, subStep, page;
  };
  ipWork.workingModel.variableCount = 2;
  const Case cases[] = {
      {AreaDynamic, 2, 3, 1, 1},   {AreaDynamic, 2, 3, 3, 3},   {AreaInteger, 3, 1, 2, 2},
      {AreaInteger, 3, 5, 3, 7},   {AreaNonlinear, 3, 8, 0, 5}, {AreaNonlinear, 6, 13, 0, 8},
      {AreaNonlinear, 6, 9, 0, 0}, {AreaNonlinear, 7, 20, 0, 6}, {AreaNonlinear, 7, 32, 0, 9},
      {AreaNonlinear, 8, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const Procedure* p = FindProcedure(c.area, c.procedure);
    ASSERT_NE(p, nullptr) << c.area << "/" << c.procedure;
    appState.area = c.area;
    appState.procedure = c.procedure;
    EXPECT_EQ(p->helpPage(c.step, c.subStep), c.page) << Name(*p) << " step " << c.step << "." << c.subStep;
  }
}

// The menus read a digit and take the line of that place, so each offered
// line must begin with its place; records keep the order of their numbers.
TEST(ProcedureRecords, MenuLinesAreNumberedByTheirPlace) {
  int16_t areaPlace = 0;
  for (const AreaRecord* area : AllAreas()) {
    ++areaPlace;
    EXPECT_EQ(std::string(area->areaMenuLine.text).rfind(std::to_string(areaPlace) + ". ", 0), 0u)
        << area->areaMenuLine.text;
    int menuPlace = 0;
    std::vector<int> demoNumbers;
    int16_t previous = 0;
    for (const Procedure& p : area->procedures) {
      EXPECT_EQ(p.area, area->area) << Name(p);
      EXPECT_GT(p.number, previous) << Name(p);
      previous = p.number;
      EXPECT_EQ(FindProcedure(p.area, p.number), &p) << Name(p);
      EXPECT_EQ(std::string(p.barLabel.text).rfind("P:", 0), 0u) << Name(p);
      if (p.menuLine.text) {
        EXPECT_NE(p.start, nullptr) << Name(p);
        EXPECT_EQ(std::string(p.menuLine.text).rfind(std::to_string(++menuPlace) + ". ", 0), 0u) << p.menuLine.text;
      }
      if (p.demo) demoNumbers.push_back(std::atoi(p.demoLine.text));
    }
    EXPECT_GT(menuPlace, 0) << area->areaMenuLine.text;
    // The Demo menu lists its lines by the numbers they carry: each number
    // once, from 1 up, whatever the order of the procedures.
    std::sort(demoNumbers.begin(), demoNumbers.end());
    for (size_t k = 0; k < demoNumbers.size(); ++k) EXPECT_EQ(demoNumbers[k], static_cast<int>(k + 1)) << area->areaMenuLine.text;
  }
  EXPECT_EQ(FindProcedure(AreaDynamic, 3), nullptr);
  EXPECT_EQ(FindArea(7), nullptr);
}

// ---- Every record is covered ----

// Where a procedure runs in the sessions of the tests: the session and the
// number of its actions after which the procedure last ran (its work then
// the furthest the session takes it).
struct Reach {
  const integration::Session* session = nullptr;
  size_t actions = 0;
};

using ProcedureKey = std::pair<int16_t, int16_t>;

// The keys of a session up to that reach.
std::string KeysTo(const Reach& reach) {
  const std::vector<std::string> actions = integration::Actions(reach.session->work);
  return reach.session->start + integration::Join(actions, 0, reach.actions);
}

// A fresh program as it starts, typed the keys; false when they cannot be typed.
bool RunFromStart(const std::string& keys) {
  EndSession();
  if (!StartSession({.start = SessionStart::Program})) return false;
  return TypeKeys(keys) != SessionEnd::BadScript;
}

std::string FileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The printout's lines that hold more than blanks and form feeds.
std::vector<std::string> PrintedLines(const std::string& printout) {
  std::vector<std::string> lines;
  std::istringstream in(printout);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \r\f") != std::string::npos) lines.push_back(line);
  return lines;
}

class RecordCoverage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(EnterSessionFolder(folder_, MERIDAN_TEST_DATA_DIR)); }
  void TearDown() override {
    EndSession();
    LeaveSessionFolder(folder_);
  }
  SessionFolder folder_;
};

// A procedure added to an area must come with a session in the tests that
// reaches it (integration_sessions.h), a printout with a title and the work
// under it, and a help page for its screens; the failure names the
// procedure by its bar label.
TEST_F(RecordCoverage, EveryProcedureHasASessionAPrintoutAndAHelpPage) {
  std::map<ProcedureKey, Reach> reached;
  for (const integration::Session& session : integration::Sessions()) {
    ASSERT_TRUE(RunFromStart(session.start)) << session.name;
    auto note = [&](size_t actions) {
      if (appState.procedure != 0) reached[{appState.area, appState.procedure}] = {&session, actions};
    };
    note(0);
    const std::vector<std::string> actions = integration::Actions(session.work);
    for (size_t k = 0; k < actions.size(); ++k) {
      ASSERT_NE(TypeKeys(actions[k]), SessionEnd::BadScript) << session.name;
      note(k + 1);
    }
  }
  for (const AreaRecord* area : AllAreas()) {
    for (const Procedure& p : area->procedures) {
      const std::string name = p.barLabel.text;
      const auto found = reached.find({p.area, p.number});
      if (found == reached.end()) {
        ADD_FAILURE() << name << ": no session of the tests reaches it (integration_sessions.h)";
        continue;
      }
      const std::string keys = KeysTo(found->second);
      // The printout: a title, then the work.
      ClearSessionFolder(folder_);
      ASSERT_TRUE(RunFromStart(keys + "{F1}4{ENTER}")) << name;
      const std::vector<std::string> printed = PrintedLines(FileText("PRINTOUT.TXT"));
      if (p.print) {
        EXPECT_GE(printed.size(), 2u) << name << ": its printout has no title and work under it";
      } else {
        // The model entry of dynamic programming leads into its tableau,
        // which prints the model with the work.
        EXPECT_TRUE(printed.empty()) << name << " prints without a printout of its own";
        EXPECT_TRUE(p.area == AreaDynamic && p.number == 1) << name << " has no printout";
      }
      // The help page of the screen the session left it on.
      ASSERT_TRUE(RunFromStart(keys + "{F5}")) << name;
      const std::vector<std::string> sections = help_pages::SectionTitles(p.helpFile);
      ASSERT_GE(p.helpSection, 1) << name;
      ASSERT_LE(static_cast<size_t>(p.helpSection), sections.size()) << name << ": " << p.helpFile;
      EXPECT_EQ(SessionRow(1), sections[p.helpSection - 1]) << name << ": F5 does not show its help";
      EXPECT_NE(SessionRow(14), "") << name << ": its help page has no title";
      EXPECT_NE(SessionRow(15), "") << name << ": its help page has no text";
    }
  }
}

// The suites that run in every procedure take their sessions from the
// records: each record has one, and one missing fails with the procedure's
// name rather than leaving the procedure out.
TEST(ProcedureRecords, EveryProcedureSuiteHasASessionForEachRecord) {
  size_t records = 0;
  for (const AreaRecord* area : AllAreas()) records += area->procedures.size();
  size_t covered = 0;
  for (const integration::Session& s : integration::EveryProcedure()) {
    EXPECT_FALSE(s.start.empty()) << s.name;
    covered += s.procedures.size();
  }
  EXPECT_EQ(covered, records);
  const integration::Session missing{"NoSessionForNewProcedure", 6, {9}, "", "", ""};
  EXPECT_NONFATAL_FAILURE(integration::HasSession(missing), "(NewProcedure) has no session");
}

}  // namespace
