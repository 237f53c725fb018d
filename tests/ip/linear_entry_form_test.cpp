// The linear-model entry form in process: where every key moves the field,
// what each field commits, the clamped counts, and the drawing of the form in
// the binary, mixed and Frank-Wolfe variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/graphics.h"
#include "shell/app_state.h"
#include "support/session.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

namespace {

constexpr KeyEvent Enter = EnterKey, Tab = TabKey, Esc = EscKey, Up = UpKey, Left = LeftKey, Right = RightKey,
                   Down = DownKey;

class EntryForm : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartSession()); }
  void TearDown() override { EndSession(); }

  // Opens the form as the start routines do, without their modal screens.
  static void Open(int16_t area, int16_t procedure, const LinearModel& model) {
    appState.area = area;
    appState.procedure = procedure;
    appState.procStep = 1;
    appState.procSubStep = 1;
    ipWork.workingModel = model;
    BeginLinearModelField();
  }
  // Types text into the field (nothing typed keeps the shown value) and ends it with key.
  static void Key(KeyEvent key, const std::string& text = "") {
    for (char c : text) FieldKey(static_cast<uint8_t>(c));
    LinearModelEntryKey(key);
  }
  static std::pair<int, int> At() { return {appState.procStep, appState.procSubStep}; }
  static std::string Row(int row) {
    std::string s = ScreenTextLine(row);
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
  }
  static void Draw() {
    ResetScreenText();
    DrawLinearModelForm(ipWork.workingModel, 1, 25);
  }
};

LinearModel Sized(int n, int m) {
  LinearModel model;
  model.variableCount = static_cast<int16_t>(n);
  model.constraintCount = static_cast<int16_t>(m);
  return model;
}

TEST_F(EntryForm, KeysMoveThroughTheBinaryForm) {
  Open(AreaInteger, 1, Sized(2, 2));
  struct Step {
    KeyEvent key;
    std::pair<int, int> to;
  } steps[] = {
      {Enter, {2, 1}}, {Tab, {3, 1}},  {Right, {4, 1}}, {Enter, {4, 2}}, {Enter, {5, 1}}, {Enter, {5, 2}},
      {Enter, {5, 3}}, {Enter, {5, 4}}, {Enter, {6, 1}}, {Right, {6, 2}}, {Enter, {6, 3}}, {Enter, {6, 4}},
      {Enter, {6, 1}},  // past the last constraint the row wraps to its first field
      {Left, {5, 4}},   // the first coefficient of constraint 2 goes back to the rhs of constraint 1
      {Down, {6, 4}},  {Down, {6, 4}}, {Up, {5, 4}},    {Up, {4, 2}},    {Down, {5, 2}},  {Left, {5, 1}},
      {Left, {4, 2}},   // the first coefficient of constraint 1 goes back to the last objective coefficient
      {Esc, {4, 1}},   {Esc, {3, 1}},  {Esc, {2, 1}},   {Esc, {1, 1}},   {Esc, {1, 1}},   {Up, {1, 1}},
      {Down, {2, 1}},  {Down, {3, 1}}, {Down, {4, 1}},  {Right, {4, 2}}, {Up, {3, 1}},
  };
  for (const Step& s : steps) {
    const std::pair<int, int> from = At();
    Key(s.key);
    EXPECT_EQ(At(), s.to) << "key " << KeyCode(s.key) << " from (" << from.first << ", " << from.second << ")";
  }
}

TEST_F(EntryForm, KeysMoveThroughTheMixedCounts) {
  ipWork.integerCount = 2;
  Open(AreaInteger, 3, Sized(3, 1));
  struct Step {
    KeyEvent key;
    std::pair<int, int> to;
  } steps[] = {
      {Enter, {1, 2}}, {Enter, {2, 1}}, {Up, {1, 2}},   {Up, {1, 1}},  {Down, {1, 2}},
      {Down, {2, 1}},  {Esc, {1, 2}},   {Left, {1, 1}}, {Esc, {1, 1}}, {Right, {1, 2}},
  };
  for (const Step& s : steps) {
    const std::pair<int, int> from = At();
    Key(s.key);
    EXPECT_EQ(At(), s.to) << "key " << KeyCode(s.key) << " from (" << from.first << ", " << from.second << ")";
  }
}

TEST_F(EntryForm, EveryFieldOpensWhereItsValueIsDrawn) {
  LinearModel model = Sized(2, 2);
  model.objective[2] = 3.14159265;
  model.coef[2][1] = -2.5;
  model.relation[2] = RelationGreaterEqual;
  model.rhs[2] = 1234.5678;
  ipWork.integerCount = 1;
  Open(AreaInteger, 3, model);
  struct Place {
    int step, field;
    int column, row, width, alignment;
    const char* shown;
  } places[] = {
      {1, 1, 35, 1, 1, 0, "1"},  {1, 2, 35, 2, 1, 0, "1"},        {2, 1, 35, 3, 1, 0, "2"},
      {3, 1, 1, 5, 3, 0, "Max"}, {4, 2, 18, 5, 6, 1, "3.14159265"}, {6, 1, 8, 11, 6, 1, "-2.5"},
      {6, 3, 28, 11, 1, 0, ">"}, {6, 4, 30, 11, 8, 0, "1234.568"},  {5, 3, 28, 9, 1, 0, "<"},
  };
  for (const Place& p : places) {
    appState.procStep = static_cast<int16_t>(p.step);
    appState.procSubStep = static_cast<int16_t>(p.field);
    BeginLinearModelField();
    SCOPED_TRACE(std::to_string(p.step) + ", " + std::to_string(p.field));
    EXPECT_TRUE(editField.active);
    EXPECT_EQ(editField.column, p.column);
    EXPECT_EQ(editField.row, p.row);
    EXPECT_EQ(editField.width, p.width);
    EXPECT_EQ(editField.alignment, p.alignment);
    EXPECT_EQ(editField.previousText, p.shown);
  }
}

TEST_F(EntryForm, CountsAreClampedToTheAreaLimits) {
  struct Case {
    int16_t area, procedure;
    const char* typed;
    int16_t n;
  } cases[] = {
      {AreaInteger, 1, "9", 5}, {AreaInteger, 1, "0", 1}, {AreaInteger, 1, "-4", 1},
      {AreaNonlinear, 5, "9", 3}, {AreaNonlinear, 5, "2", 2}, {AreaInteger, 1, "99999", 5},
  };
  for (const Case& c : cases) {
    Open(c.area, c.procedure, Sized(1, 1));
    Key(Enter, c.typed);
    EXPECT_EQ(ipWork.workingModel.variableCount, c.n) << c.typed;
  }
  Open(AreaInteger, 1, Sized(1, 1));
  Key(Enter);
  Key(Enter, "7");
  EXPECT_EQ(ipWork.workingModel.constraintCount, 6);
  Key(Esc);
  Key(Enter, "0");
  EXPECT_EQ(ipWork.workingModel.constraintCount, 1);
}

TEST_F(EntryForm, MixedCountsKeepTheContinuousVariables) {
  ipWork.integerCount = 2;
  Open(AreaInteger, 3, Sized(4, 1));
  Key(Esc, "3");  // stays on the field: I = 3 keeps the two continuous variables
  EXPECT_EQ(ipWork.integerCount, 3);
  EXPECT_EQ(ipWork.workingModel.variableCount, 5);
  Key(Esc, "5");
  EXPECT_EQ(ipWork.integerCount, 5);
  EXPECT_EQ(ipWork.workingModel.variableCount, 5);
  Draw();
  EXPECT_EQ(Row(2), "Number of Continuous Variables:   0");
  EXPECT_EQ(Row(13), "      X1, X2, X3, X4, X5  integer (> 0).");
  EXPECT_EQ(Row(14), "");

  Key(Enter, "2");  // I = 2: n = 5 - 5 + 2
  EXPECT_EQ(ipWork.workingModel.variableCount, 2);
  Key(Enter, "3");  // three continuous variables
  EXPECT_EQ(ipWork.workingModel.variableCount, 5);
  Key(Up);
  Key(Enter, "-1");  // a negative continuous count counts as none: n stays at least I
  EXPECT_EQ(ipWork.workingModel.variableCount, 2);
  EXPECT_EQ(ipWork.mipModel.variableCount, 2);
  EXPECT_EQ(ipWork.integerCount, 2);
}

TEST_F(EntryForm, FieldsCommitTheirParsedValues) {
  Open(AreaInteger, 1, Sized(2, 1));
  Key(Enter);
  Key(Enter);
  struct Case {
    const char* typed;
    uint8_t minimize;
  } words[] = {{"MIN", 1}, {"min", 1}, {"Min", 1}, {"Minimize", 0}, {"mi", 0}, {"MAX", 0}};
  for (const Case& c : words) {
    Key(Tab, c.typed);
    EXPECT_EQ(ipWork.workingModel.minimize, c.minimize) << c.typed;
    Key(Esc);
  }
  Key(Enter);
  Key(Enter, "-");
  Key(Enter, ".5");
  EXPECT_EQ(ipWork.workingModel.objective[1], -1);
  EXPECT_EQ(ipWork.workingModel.objective[2], 0.5);
  Key(Enter, "1/4");
  Key(Enter, "2.5x");
  Key(Enter, ">");
  EXPECT_EQ(ipWork.workingModel.coef[1][1], 0.25);
  EXPECT_EQ(ipWork.workingModel.coef[1][2], 2.5);
  EXPECT_EQ(ipWork.workingModel.relation[1], RelationGreaterEqual);
  Key(Left);
  Key(Right, "=");
  EXPECT_EQ(ipWork.workingModel.relation[1], RelationEqual);
  Key(Left);
  Key(Right, "x");
  EXPECT_EQ(ipWork.workingModel.relation[1], RelationLessEqual);
  Key(Right, "12");
  EXPECT_EQ(ipWork.workingModel.rhs[1], 12);
  // Untouched fields keep their values.
  Key(Enter);
  Key(Enter);
  EXPECT_EQ(ipWork.workingModel.coef[1][1], 0.25);
  // The binary model follows every key.
  EXPECT_EQ(ipWork.bipModel.rhs[1], 12);
  EXPECT_EQ(ipWork.bipModel.coef[1][2], 2.5);
  EXPECT_EQ(ipWork.mipModel.rhs[1], 0);
}

// Moving over a number without typing must not replace it by its shown text,
// which is rounded or shortened to the field's width.
TEST_F(EntryForm, PassingOverANumberKeepsItExactly) {
  LinearModel model = Sized(2, 1);
  model.objective[1] = 2.0 / 3;  // shown as 0.6666666667
  model.coef[1][1] = 1.0 / 3;    // shown as 0.3333
  model.coef[1][2] = -1234567;   // shown as -12e5
  model.rhs[1] = 123456789;      // shown as 123456e3
  Open(AreaInteger, 1, model);
  Key(Enter);
  Key(Enter);
  Key(Enter);  // onto c1
  Key(Enter);
  Key(Enter);  // onto a11
  Key(Right);
  Key(Right);
  Key(Right);  // past the relation onto b1
  FieldKey(8);  // an erased field is an untouched one
  Key(Enter);
  Key(Left);   // back over a11
  Key(Up);     // and c2
  Key(Left);
  EXPECT_EQ(ipWork.workingModel.objective[1], 2.0 / 3);
  EXPECT_EQ(ipWork.workingModel.coef[1][1], 1.0 / 3);
  EXPECT_EQ(ipWork.workingModel.coef[1][2], -1234567);
  EXPECT_EQ(ipWork.workingModel.rhs[1], 123456789);
  EXPECT_EQ(ipWork.bipModel.coef[1][2], -1234567);

  // What is typed is still taken as typed, even when it equals the shown text.
  appState.procStep = 5;
  appState.procSubStep = 1;
  BeginLinearModelField();
  Key(Enter, "0.3333");
  EXPECT_EQ(ipWork.workingModel.coef[1][1], 0.3333);
}

TEST_F(EntryForm, ShrunkRowsComeBackAsZeroRows) {
  LinearModel model = Sized(2, 4);
  for (int i = 1; i <= 4; ++i) {
    model.coef[i][1] = i;
    model.relation[i] = RelationEqual;
    model.rhs[i] = 10 * i;
  }
  Open(AreaInteger, 1, model);
  Key(Enter);
  Key(Esc, "2");
  EXPECT_EQ(ipWork.workingModel.constraintCount, 2);
  EXPECT_EQ(appState.dirtyFromRow, 3);
  EXPECT_EQ(appState.dirtyToRow, 23);
  Key(Enter);
  Key(Esc, "4");
  Draw();
  EXPECT_EQ(Row(11), "            2 X1 +    0 X2 = 20");
  EXPECT_EQ(Row(13), "            0 X1 +    0 X2 < 0");
  EXPECT_EQ(Row(15), "            0 X1 +    0 X2 < 0");
  Key(Enter);
  Key(Esc, "4");  // the same count again: only its row is repainted
  EXPECT_EQ(appState.dirtyFromRow, 3);
  EXPECT_EQ(appState.dirtyToRow, 3);
}

TEST_F(EntryForm, BinaryFormLayout) {
  LinearModel model = Sized(3, 6);
  model.minimize = 1;
  model.objective[1] = -9;
  model.objective[2] = 5;
  model.objective[3] = -6.25;
  model.coef[1][1] = 6;
  model.coef[1][2] = -3;
  model.coef[1][3] = 1.0 / 3;
  model.relation[1] = RelationGreaterEqual;
  model.rhs[1] = -10.5;
  Open(AreaInteger, 1, model);
  Draw();
  EXPECT_EQ(Row(1), "Number of Binary Variables:       3");
  EXPECT_EQ(Row(3), "Number of Functional Constraints: 6");
  EXPECT_EQ(Row(5), "Min Z =    -9 X1 +    5 X2 - 6.25 X3");
  EXPECT_EQ(Row(7), "Kisit");
  EXPECT_EQ(Row(9), "            6 X1 -    3 X2 +0.333 X3 > -10.5");
  EXPECT_EQ(Row(19), "            0 X1 +    0 X2 +    0 X3 < 0");
  EXPECT_EQ(Row(20), "ve");
  EXPECT_EQ(Row(21), "      X1, X2, X3  binary.");
  EXPECT_EQ(Row(22), "");

  ipWork.workingModel.constraintCount = 5;
  Draw();
  EXPECT_EQ(Row(17), "            0 X1 +    0 X2 +    0 X3 < 0");
  EXPECT_EQ(Row(19), "ve");
  EXPECT_EQ(Row(21), "      X1, X2, X3  binary.");
}

TEST_F(EntryForm, MixedFormLayoutWithSixRows) {
  ipWork.integerCount = 2;
  Open(AreaInteger, 3, Sized(4, 6));
  Draw();
  EXPECT_EQ(Row(1), "Number of Integer Variables:      2");
  EXPECT_EQ(Row(2), "Number of Continuous Variables:   2");
  EXPECT_EQ(Row(20), "ve");
  EXPECT_EQ(Row(21), "      X1, X2  integer (> 0),");
  EXPECT_EQ(Row(22), "      X3, X4   > 0.");
}

TEST_F(EntryForm, OnlyTheRowsAskedForAreDrawn) {
  Open(AreaInteger, 1, Sized(2, 2));
  ResetScreenText();
  DrawLinearModelForm(ipWork.workingModel, 9, 9);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(9), "            0 X1 +    0 X2 < 0");
  EXPECT_EQ(Row(11), "");
  ResetScreenText();
  DrawLinearModelForm(ipWork.workingModel, 4, 4);  // the objective's guard includes row 4
  EXPECT_EQ(Row(5), "Max Z =     0 X1 +    0 X2");
}

TEST_F(EntryForm, NonlinearVariantShowsTheLowerBounds) {
  LinearModel model = Sized(3, 2);
  model.lowerBound[1] = 2.5;
  model.hasLowerBound[2] = 0;
  model.lowerBound[3] = -12;
  Open(AreaNonlinear, 5, model);
  Draw();
  EXPECT_EQ(Row(1), "Degisken Sayisi....:              3");
  EXPECT_EQ(Row(7), "Kisit");
  EXPECT_EQ(Row(13), "ve");
  EXPECT_EQ(Row(15), "      X1 > 2.5,               X3 > -12.");
  ipWork.workingModel.hasLowerBound[2] = 1;
  ipWork.workingModel.hasLowerBound[3] = 0;
  Draw();
  EXPECT_EQ(Row(15), "      X1 > 2.5,   X2 > 0,");  // the last variable is free: no period
}

}  // namespace
