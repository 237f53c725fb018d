// New (ResetWork) and the tests' reset bring the shared state back to what it
// was at start-up, after work in every procedure of every area: the bytes a
// model file of each area would hold for the work, and beside them every
// shared value the file does not hold. Only what New keeps on purpose (the
// area the student is in, that an area was chosen, and that the start-up page
// is over) may differ after ResetWork.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dp/dp_work.h"
#include "files/model_file.h"
#include "files/print.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "shell/integration_sessions.h"
#include "shell/main_loop.h"
#include "shell/menus.h"
#include "support/e2e.h"
#include "support/session.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/plot.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

template <typename T>
std::string Text(const T& value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

Snapshot Take() {
  Snapshot s;
  // A file holds the tail of its own area only: one file for each area.
  const int16_t area = appState.area;
  for (int16_t fileArea : {AreaDynamic, AreaInteger, AreaNonlinear}) {
    appState.area = fileArea;
    std::vector<uint8_t> bytes;
    std::string refusal;
    EXPECT_TRUE(SerializeWork(bytes, refusal)) << refusal;
    s["model file of area " + Text(fileArea)] = std::string(bytes.begin(), bytes.end());
  }
  appState.area = area;
  // The other area's working model, set aside while this one works.
  ByteWriter out;
  WriteLinearModelRecord(out, ipWork.asideModel);
  s["aside working model"] = std::string(out.bytes().begin(), out.bytes().end());
  s["area of the working model"] = Text(ipWork.workingModelArea);
  s["menu"] = Text(openMenuOptions) + "|";
  for (int k = 1; k <= MaxMenuOptions; ++k) s["menu"] += menuEnabled[k] ? '1' : '0';
  s["qpModel"] = Text(nlpWork.qpModel.n) + "," + Text(nlpWork.qpModel.m) + "," + Text(int(nlpWork.qpModel.minimize));
  const AppState& a = appState;
  s["appState.area"] = Text(a.area);
  s["appState.procedure"] = Text(a.procedure);
  s["appState.procStep"] = Text(a.procStep);
  s["appState.procSubStep"] = Text(a.procSubStep);
  s["appState.quitRequested"] = Text(a.quitRequested);
  s["appState.printLine"] = Text(a.printLine);
  s["areaChosen"] = Text(areaChosen);
  s["oneCellFieldsClearAbove"] = Text(oneCellFieldsClearAbove);
  const EditField& f = editField;
  s["editField"] = Text(f.active) + "|" + f.text + "|" + Text(f.column) + "," + Text(f.row) + "," + Text(f.width) +
                   "|" + f.previousText + "|" + Text(int(f.alignment)) + "|" + Text(f.showingPrevious);
  s["printModelKind"] = Text(int(printModelKind));
  s["reservedHeaderBytes"] =
      Text(int(reservedHeaderByte2)) + "," + Text(int(reservedHeaderByte3)) + "," + Text(int(reservedHeaderByte4));
  s["redrawTerms"] = Text(nlpWork.redrawFromTerm) + ".." + Text(nlpWork.redrawToTerm);
  s["searchMinimize"] = Text(nlpWork.searchMinimize);
  s["searchTolerance"] = Text(nlpWork.searchTolerance);
  s["gradientTolerance"] = Text(nlpWork.gradientTolerance);
  s["search bounds"] = Text(nlpWork.searchLower) + ".." + Text(nlpWork.searchUpper);
  s["lists"] = Text(nlpWork.searchSteps.size()) + "," + Text(nlpWork.gradList.size()) + "," +
               Text(nlpWork.fwIterations.size()) + "," + Text(nlpWork.sumtIterations.size()) + "," +
               Text(TableauCount()) + "," + Text(nlpWork.qpTableaus.size());
  s["list flags"] = Text(nlpWork.searchStepsExist) + Text(nlpWork.gradListExists) + Text(int(nlpWork.fwListExists)) +
                    Text(int(nlpWork.sumtListExists)) + Text(int(ipWork.tableauChainExists));
  s["entered"] = Text(ipWork.bipEntered) + Text(ipWork.mipEntered) + Text(nlpWork.nlpModelEntered) +
                 Text(int(dpWork.dpStarted)) + Text(int(nlpWork.fwProcedureFlagA)) +
                 Text(int(nlpWork.fwProcedureFlagB)) + Text(nlpWork.qpModelReady);
  s["incumbent"] = Text(ipWork.incumbentExists) + "|" + Text(ipWork.incumbentValue);
  s["trees"] = Text(ipWork.bipTree.root != nullptr) + Text(ipWork.bipTree.list.size()) +
               Text(ipWork.mipTree.root != nullptr) + Text(ipWork.mipTree.list.size());
  s["integerCount"] = Text(ipWork.integerCount);
  s["qpFirstShownColumn"] = Text(nlpWork.qpFirstShownColumn);
  s["currentPlot"] = Text(currentPlot.solidCount) + "," + Text(currentPlot.dottedCount) + "," +
                     Text(currentPlot.pointCount) + "," + Text(currentPlot.xMax);
  return s;
}

// The keys typed in-process, as the main loop takes them, until they run out.
void Type(const std::string& script) {
  std::string error;
  ASSERT_NE(TypeKeys(script, &error), SessionEnd::BadScript) << error;
}

// The names of the values that differ; for the model file, with the first
// byte offset where it does.
std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> names;
  for (const auto& [name, value] : before) {
    const std::string& other = after.at(name);
    if (other == value) continue;
    size_t at = 0;
    while (at < value.size() && at < other.size() && value[at] == other[at]) ++at;
    const bool shortText = value.size() < 80 && other.size() < 80;
    names.push_back(shortText ? name + ": " + value + " / " + other : name + " from byte " + std::to_string(at));
  }
  return names;
}

class ResetWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnterSessionFolder(folder_, MERIDAN_TEST_DATA_DIR));
    ASSERT_TRUE(StartSession({.start = SessionStart::Program}));
  }
  void TearDown() override {
    EndSession();
    LeaveSessionFolder(folder_);
  }
  // Every procedure's session, one after another, so that each area holds
  // work when they end.
  static void WorkEverywhere() {
    for (const integration::Session& session : integration::Sessions()) Type(session.start + session.work);
  }
  SessionFolder folder_;
};

TEST_F(ResetWorkTest, NewLeavesTheStateOfStartUpButTheArea) {
  const Snapshot startUp = Take();
  WorkEverywhere();
  const Snapshot worked = Take();
  for (int area = AreaDynamic; area <= AreaNonlinear; ++area)
    EXPECT_NE(worked.at("model file of area " + Text(area)), startUp.at("model file of area " + Text(area)))
        << "the sessions left no work to reset in area " << area;
  const int16_t area = appState.area;
  ResetWork();
  EXPECT_EQ(appState.area, area) << "New stays in the area";
  EXPECT_TRUE(areaChosen);
  // What New keeps on purpose, and the file holds: the area, and the step
  // of the start-up page, which New does not show again (the area hint
  // stands in its place).
  appState.area = AreaDynamic;
  areaChosen = false;
  EXPECT_GT(appState.stepCounter, 9);
  appState.stepCounter = 1;
  Snapshot reset = Take();
  // The menu on the screen is no part of the work: New is chosen from the
  // File menu, whose options stay marked until the next menu marks its own.
  reset["menu"] = startUp.at("menu");
  // The working model belongs to the area New stays in (none at start-up).
  EXPECT_EQ(reset.at("area of the working model"), Text(area));
  reset["area of the working model"] = startUp.at("area of the working model");
  // The fields follow the area too, as the last refresh found it.
  EXPECT_EQ(reset.at("oneCellFieldsClearAbove"), Text(area == AreaNonlinear));
  reset["oneCellFieldsClearAbove"] = startUp.at("oneCellFieldsClearAbove");
  EXPECT_EQ(Differences(startUp, reset), std::vector<std::string>{});
}

// Twice, the procedures taken in the opposite order the second time: a value
// the reset missed would hold what the last of them left, which differs.
TEST_F(ResetWorkTest, TheTestsResetLeavesTheStateOfStartUp) {
  const Snapshot startUp = Take();
  for (bool reversed : {false, true}) {
    std::vector<integration::Session> sessions = integration::Sessions();
    if (reversed) std::reverse(sessions.begin(), sessions.end());
    for (const integration::Session& session : sessions) Type(session.start + session.work);
    ASSERT_TRUE(StartSession({.start = SessionStart::Program}));
    EXPECT_EQ(Differences(startUp, Take()), std::vector<std::string>{}) << (reversed ? "reversed" : "in order");
  }
}

}  // namespace
