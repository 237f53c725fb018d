// A key handed to DispatchKey means what its event says, whoever sends it:
// an arrow's scan code moves the procedure on, the same code as a plain
// character is typed into the open field. Nothing the main loop noted about
// an earlier key may change that.
#include <gtest/gtest.h>

#include <string>

#include "nlp/nlp_work.h"
#include "platform/keyboard.h"
#include "shell/integration_sessions.h"
#include "shell/main_loop.h"
#include "support/session.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

namespace {

class KeyDispatch : public ::testing::Test {
 protected:
  void TearDown() override { EndSession(); }
  // The interactive gradient search, its introduction declined: the field of
  // X1 of the initial trial solution is open.
  static void StartSearch() {
    ASSERT_TRUE(StartSession());
    appState.area = AreaNonlinear;
    ASSERT_TRUE(RunWithKeys({KeyEnter}, StartGradientInteractive));
    RefreshScreen();
  }
};

TEST_F(KeyDispatch, AnArrowMovesOnAndItsCodeAsACharacterIsTyped) {
  struct Case {
    KeyEvent key;
    bool typed;
    int16_t step, sub;  // where the procedure stands afterwards
  };
  const Case cases[] = {
      {{true, ScanRight}, false, 1, 2},  // on to X2
      {{false, ScanRight}, true, 1, 1},  // "M"
      {{true, ScanDown}, false, 2, 10},  // on to f
      {{false, ScanDown}, true, 1, 1},   // "P"
      {{false, '7'}, true, 1, 1},
  };
  for (const Case& c : cases) {
    StartSearch();
    ASSERT_TRUE(editField.active);
    const std::string before = editField.text;
    DispatchKey(c.key);
    const std::string where = std::string(c.key.keyExtended ? "extended " : "plain ") + std::to_string(c.key.keyChar);
    if (c.typed)
      EXPECT_EQ(editField.text, before + static_cast<char>(c.key.keyChar)) << where;
    else
      EXPECT_EQ(editField.text.find(static_cast<char>(c.key.keyChar)), std::string::npos) << where;
    EXPECT_EQ(appState.procStep, c.step) << where;
    EXPECT_EQ(appState.procSubStep, c.sub) << where;
  }
}

// Where no field is open the procedure itself reads the key, and a letter
// is a letter there too: H, K, M and P (whose codes the arrows' scan codes
// share) leave the screen as it was, while the arrow moves.
TEST(KeysWithoutAField, ALetterIsNeverAnArrow) {
  using namespace integration;
  struct Place {
    const char* what;
    std::string keys;
    const char* arrow;  // an arrow that changes the screen here
  } places[] = {
      {"the f table of a dynamic program",
       "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}110{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}"
       "6{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}2{ENTER}",
       "{DOWN}"},
      {"the binary tree", EnterBip + "{F3}2{ENTER}{ENTER}1{ENTER}", "{RIGHT}"},
      {"the mixed tree", EnterMip + "{F3}4{ENTER}{ENTER}1{ENTER}2{ENTER}3{ENTER}", "{LEFT}"},
      {"Frank-Wolfe's linear program",
       fwkeys::EdgeModel + fwkeys::StartFrankWolfe + fwkeys::Start + "5{ENTER}8{ENTER}", "{DOWN}"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    const RunResult before = RunMeridan(p.keys);
    EXPECT_NE(RunMeridan(p.keys + p.arrow).screen, before.screen) << p.arrow;
    for (const char* letter : {"H", "K", "M", "P"}) EXPECT_EQ(RunMeridan(p.keys + letter).screen, before.screen) << letter;
  }
}

// The toolkit's field knows nothing of areas: the refresh tells it whether
// one-cell fields sit under raised digits, which only the nonlinear area's
// formulas have.
TEST_F(KeyDispatch, TheRefreshClearsAboveOneCellFieldsInTheNonlinearAreaOnly) {
  const int x = CellX(12) + 3;
  const int y = CellY(7) - 4;
  for (int16_t area : {AreaNonlinear, AreaInteger, AreaNonlinear}) {
    ResetShellForTests();
    appState.area = area;
    BeginField(12, 7, 1, "2", 0);
    PutPixel(x, y, White);
    RefreshScreen();
    EXPECT_EQ(GetPixel(x, y), area == AreaNonlinear ? Black : White) << area;
  }
}

}  // namespace
