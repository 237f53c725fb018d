// The modified simplex method's judging of the student's choices, in process
// through the real main loop so that the messages shown during their pause
// can be read: the restricted-entry rule in every iteration, the best reduced
// cost and the ratio test in the first only; and ESC taking back a step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frank_wolfe_keys.h"
#include "nlp/nlp_work.h"
#include "nlp/qp_method.h"
#include "shell/app_state.h"
#include "support/session.h"
#include "support/texts.h"
#include "toolkit/grid.h"

namespace {

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}

// Row 22 as it stood during each pause.
void RecordMessage(int) {
  std::string row = ScreenTextLine(22);
  row.erase(row.find_last_not_of(' ') + 1);
  Messages().push_back(row);
}

class QpKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession({.onPause = RecordMessage}));
    // Max 5X1 - X1^2 + 8X2 - 2X2^2 with 3X1 + 2X2 <= 6, on its first tableau.
    Keys(fwkeys::EdgeModel + "{F3}8{ENTER}{ENTER}");
    Messages().clear();
  }
  void TearDown() override { EndSession(); }

  static void Keys(const std::string& script) { TypeKeysOrThrow(script); }
  static std::string Screen() { return ScreenText(); }
  static std::string Row(int r) { return SessionRow(r); }
};

using texts::Sorry;

TEST_F(QpKeys, EnteringChoicesOfTheFirstIteration) {
  struct Case {
    std::string typed, message;
  } cases[] = {
      // U1 has the best reduced cost (-5), but V1 is basic and stays basic.
      {"U1", "U1 may not enter: its complementary variable V1 is basic and stays basic."},
      {"3", "U1 may not enter: its complementary variable V1 is basic and stays basic."},
      {"X1", Sorry},  // -2, while X2 has -4
      {"Z1", "Z1 is basic already: the entering variable must be nonbasic."},
      // Y1 has no positive entry, but the fault is its reduced cost: +1.
      {"Y1", "Y1's reduced cost is 1 > 0: entering it would raise W."},
      {"Q7", "Type a variable of the tableau (such as X1, U1, Y1, V1) or its column number."},
      {"99", "Type a variable of the tableau (such as X1, U1, Y1, V1) or its column number."},
      {"", "Type a variable of the tableau (such as X1, U1, Y1, V1) or its column number."},
  };
  const std::string before = Screen();
  for (const Case& c : cases) {
    Messages().clear();
    Keys(c.typed + "{ENTER}");
    ASSERT_EQ(Messages().size(), 1u) << c.typed;
    EXPECT_EQ(Messages()[0], c.message) << c.typed;
    EXPECT_EQ(appState.procStep, 2) << c.typed;
    EXPECT_EQ(Screen(), before) << c.typed;
  }
  // The right one, typed in lower case or as its column number.
  Messages().clear();
  Keys("x2{ENTER}");
  EXPECT_EQ(appState.procStep, 3);
  EXPECT_EQ(Row(20), "Entering basic variable: X2");
  Keys("{ESC}2{ENTER}");
  EXPECT_EQ(appState.procStep, 3);
  EXPECT_EQ(appState.procSubStep, 2);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(QpKeys, LeavingChoicesOfTheFirstIteration) {
  Keys("X2{ENTER}");
  struct Case {
    std::string typed, message;
  } cases[] = {
      {"V1", Sorry},  // ratio 6/2 = 3, while Z2 has 8/4 = 2
      {"3", Sorry},
      {"Z1", "The entry of X2 in the row of Z1 is not positive: Z1 cannot leave."},
      {"X1", "Type a basic variable of the tableau (such as V1) or its row number."},
      {"4", "Type a basic variable of the tableau (such as V1) or its row number."},
  };
  for (const Case& c : cases) {
    Messages().clear();
    Keys(c.typed + "{ENTER}");
    ASSERT_EQ(Messages().size(), 1u) << c.typed;
    EXPECT_EQ(Messages()[0], c.message) << c.typed;
    EXPECT_EQ(appState.procStep, 3) << c.typed;
  }
  Messages().clear();
  Keys("2{ENTER}");  // the row of Z2
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(nlpWork.qpTableaus.size(), 2u);
  EXPECT_EQ(Row(1).substr(Row(1).size() - 9), "Tableau 2");
}

TEST_F(QpKeys, LaterIterationsAcceptEveryChoiceTheRulesAllow) {
  Keys("X2{ENTER}Z2{ENTER}");
  // Tableau 2: X1 (-2) may enter; U1 (-3) still may not, V1 stays basic.
  Messages().clear();
  Keys("U1{ENTER}");
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"U1 may not enter: its complementary variable V1 is basic and stays basic."});
  // A leaving row that fails the ratio test (Z1 5/2, while V1 has 2/3) now
  // passes and leaves a negative value, which the screen points out.
  Messages().clear();
  Keys("X1{ENTER}Z1{ENTER}");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(nlpWork.qpTableaus.size(), 3u);
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(Row(11), "A basic variable is negative: the last leaving variable failed the ratio test.");
  Keys("{ESC}");
  EXPECT_EQ(nlpWork.qpTableaus.size(), 2u);
  EXPECT_EQ(Row(11), "");
  // Tableau 3: Y2's partner X2 is basic and its entry is not positive.
  Keys("X1{ENTER}V1{ENTER}");
  Messages().clear();
  Keys("Y2{ENTER}");
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Y2 may not enter: its complementary variable X2 is basic and stays basic."});
}

TEST_F(QpKeys, TheComplementaryVariableMustBeTheOneThatLeaves) {
  // One variable and one constraint (columns X1 U1 Y1 V1 Z1) on a later
  // tableau where Y1 and V1 tie in the ratio test of X1: X1 may enter, as
  // its partner Y1 can leave, but only in Y1's place.
  nlpWork.qpModel = QpModel();
  nlpWork.qpModel.n = 1;
  nlpWork.qpModel.m = 1;
  nlpWork.qpModel.c[1] = 1;
  nlpWork.qpModel.exactC[1] = 1;
  QpTableau t;
  t.basis[1] = 3;  // Y1
  t.basis[2] = 4;  // V1
  t.entry[1][1] = 1;
  t.entry[1][3] = 1;
  t.entry[2][1] = 1;
  t.entry[2][4] = 1;
  t.value[1] = 2;
  t.value[2] = 2;
  QpTakeDoubles(t, QpLayoutOf(nlpWork.qpModel));
  // Three copies, of which ESC takes back the last: the field opens on the
  // second, a later iteration.
  nlpWork.qpTableaus = {t, t, t};
  nlpWork.qpTableaus[0].entering = nlpWork.qpTableaus[1].entering = 2;
  nlpWork.qpTableaus[0].leavingRow = nlpWork.qpTableaus[1].leavingRow = 1;
  appState.procStep = 2;
  Keys("{ESC}");
  ASSERT_EQ(nlpWork.qpTableaus.size(), 2u);
  Messages().clear();
  Keys("X1{ENTER}V1{ENTER}");
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Y1 must leave: X1 enters only in place of its complementary variable."});
  Messages().clear();
  Keys("Y1{ENTER}");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(nlpWork.qpTableaus.back().basis[1], 1);
}

TEST_F(QpKeys, EscTakesBackOneStepAtATime) {
  std::vector<std::string> screens = {Screen()};  // tableau 1
  Keys("X2{ENTER}Z2{ENTER}");
  screens.push_back(Screen());  // tableau 2
  Keys("X1{ENTER}");
  Keys("{ESC}");
  EXPECT_EQ(Screen(), screens[1]);  // the entering choice is taken back
  Keys("X1{ENTER}V1{ENTER}U1{ENTER}Z1{ENTER}");
  EXPECT_EQ(appState.procStep, 4);
  Keys("{ESC}");  // the result: back to tableau 3
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(nlpWork.qpTableaus.size(), 3u);
  Keys("{ESC}");
  EXPECT_EQ(Screen(), screens[1]);
  Keys("{ESC}");
  EXPECT_EQ(Screen(), screens[0]);
  Keys("{ESC}");  // the first tableau goes back to the system
  EXPECT_EQ(appState.procStep, 1);
  EXPECT_TRUE(nlpWork.qpTableaus.empty());
  EXPECT_EQ(Row(20), "Press ENTER to add the artificial variables and begin phase 1.");
  Keys("{ENTER}");
  EXPECT_EQ(Screen(), screens[0]);
}

TEST_F(QpKeys, ARunKeepsNoMoreTableausThanAFileHoldsAndItsFileOpensAgain) {
  // Pivots the rules allow that keep W > 0, typed until the run holds the
  // most tableaus it keeps: the next entering choice is refused, and the
  // work saved then opens again with every tableau.
  const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
  for (size_t k = 0; nlpWork.qpTableaus.size() < QpMaxStoredTableaus; ++k) {
    const QpTableau& t = nlpWork.qpTableaus.back();
    std::vector<std::pair<int16_t, int16_t>> pivots;
    for (int16_t c = 1; c <= layout.columnCount; ++c) {
      if (QpEntryCheck(t, layout, c) != QpEntry::Allowed) continue;
      const int16_t partnerRow = QpBasicRow(t, layout, QpPartner(layout, c));
      for (int16_t r = 1; r <= layout.rowCount; ++r)
        if (t.exactEntry[r][c] > 0 && (partnerRow == 0 || r == partnerRow) &&
            QpPhaseValue(QpPivot(t, layout, c, r), layout) != 0)
          pivots.push_back({c, r});
    }
    ASSERT_FALSE(pivots.empty()) << "tableau " << nlpWork.qpTableaus.size();
    const auto [column, row] = pivots[k % pivots.size()];
    Keys(QpColumnName(layout, column) + "{ENTER}" + QpColumnName(layout, t.basis[row]) + "{ENTER}");
    ASSERT_EQ(appState.procStep, 2);
  }
  Messages().clear();
  Keys("X1{ENTER}");
  EXPECT_EQ(Messages(), std::vector<std::string>{"This run holds 1000 tableaus, the most it keeps: ESC takes back the "
                                                 "last one."});
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(nlpWork.qpTableaus.size(), QpMaxStoredTableaus);
  const std::string screen = Screen();
  SessionFolder folder;
  ASSERT_TRUE(EnterSessionFolder(folder, MERIDAN_TEST_DATA_DIR));
  Keys("{F1}3long{ENTER}");
  Keys("{F1}2long{ENTER}");
  EXPECT_EQ(appState.procedure, 8);
  EXPECT_EQ(nlpWork.qpTableaus.size(), QpMaxStoredTableaus);
  EXPECT_EQ(Screen(), screen);
  LeaveSessionFolder(folder);
  // One iteration taken back, the run goes on.
  Keys("{ESC}");
  EXPECT_EQ(nlpWork.qpTableaus.size(), QpMaxStoredTableaus - 1);
}

}  // namespace
