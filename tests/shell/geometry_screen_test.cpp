// The picture of a model of two variables (G): on each screen where it
// works the key is said, G shows the picture (every character whole, on
// every adapter, as the glyph check of every run sees), F5 there shows its
// help page and comes back to it, and ENTER or ESC comes back to exactly the
// screen G was pressed on, pixel for pixel. Where it does not work (three
// variables) G does nothing and the key is not said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

// Two variables: Max 2X1 + X2 with 4X1 + X2 <= 11 and X1 + 2X2 <= 7.
const std::string MixedModel =
    "{F2}2{F3}3{ENTER}2{ENTER}0{ENTER}2{ENTER}Max{ENTER}2{ENTER}1{ENTER}4{ENTER}1{ENTER}<{ENTER}11{ENTER}1{ENTER}"
    "2{ENTER}<{ENTER}7{ENTER}";
// The same with X2 continuous.
const std::string MixedContinuousModel =
    "{F2}2{F3}3{ENTER}1{ENTER}1{ENTER}2{ENTER}Max{ENTER}2{ENTER}1{ENTER}4{ENTER}1{ENTER}<{ENTER}11{ENTER}1{ENTER}"
    "2{ENTER}<{ENTER}7{ENTER}";
// Binary: Max 3X1 + 2X2 with 2X1 + 2X2 <= 3.
const std::string BinaryModel =
    "{F2}2{F3}1{ENTER}2{ENTER}1{ENTER}Max{ENTER}3{ENTER}2{ENTER}2{ENTER}2{ENTER}<{ENTER}3{ENTER}";
// Max 5X1 - X1^2 + 8X2 - 2X2^2 with 3X1 + 2X2 <= 6.
const std::string NonlinearModel =
    "{F2}3{F3}5{ENTER}2{ENTER}1{ENTER}{ENTER}5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}8{ENTER}0{ENTER}1{ENTER}"
    "-2{ENTER}0{ENTER}2{ENTER}0{ENTER}3{ENTER}2{ENTER}<{ENTER}6{ENTER}";
const std::string FrankWolfeGraph =
    NonlinearModel + "{F3}6{ENTER}{ENTER}{ENTER}5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}8{ENTER}0{ENTER}"
                     "0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}5{ENTER}8{ENTER}{ENTER}{ENTER}0{ENTER}0{ENTER}0{ENTER}"
                     "3{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}0{ENTER}3{ENTER}{ENTER}{ENTER}";
const std::string SumtResult =
    "{F2}3{F3}7{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "1{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}"
    "0{ENTER}1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}1{ENTER}1{ENTER}0{ENTER}0{ENTER}0.5{ENTER}0.5{ENTER}"
    "1{ENTER}{ENTER}0.1{ENTER}";
const std::string QpSystem = NonlinearModel + "{F3}8{ENTER}";
const std::string QpResult = QpSystem + "{ENTER}X2{ENTER}Z2{ENTER}X1{ENTER}V1{ENTER}U1{ENTER}Z1{ENTER}";

struct Case {
  const char* name;
  std::string keys;   // to the screen G works on
  const char* title;  // row 1 of the picture
  const char* page;   // the help page's title
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"binary node", BinaryModel + "{F3}2{ENTER}{ENTER}2{ENTER}{LEFT}",
       "The subproblem of the current node, in the plane of X1 and X2", "The picture of the current node (G)"},
      {"binary root", BinaryModel + "{F3}2{ENTER}", "The LP relaxation of the model, in the plane of X1 and X2",
       "The picture of the current node (G)"},
      {"mixed node with an incumbent",
       MixedModel + "{F3}4{ENTER}{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}{ENTER}2{ENTER}1{ENTER}2{ENTER}{LEFT}if",
       "The subproblem of the current node, in the plane of X1 and X2", "The picture of the current node (G)"},
      {"mixed, X2 continuous", MixedContinuousModel + "{F3}4{ENTER}{ENTER}1{ENTER}2{ENTER}3{ENTER}{RIGHT}",
       "The subproblem of the current node, in the plane of X1 and X2", "The picture of the current node (G)"},
      {"Frank-Wolfe graph", FrankWolfeGraph, "Frank-Wolfe: the path of the trial solutions over the level curves of f",
       "The picture of the model (G)"},
      {"SUMT result", SumtResult, "SUMT: the trial solutions over the constraints and level curves of f",
       "The picture of the model (G)"},
      {"modified simplex system", QpSystem, "The quadratic program: the region and the level curves of f",
       "The picture of the model (G)"},
      {"modified simplex result", QpResult, "The quadratic program: the region and the level curves of f",
       "The picture of the model (G)"},
  };
  return cases;
}

bool ScreenHas(const RunResult& r, const std::string& text) { return r.screen.find(text) != std::string::npos; }

std::vector<unsigned char> Screenshot(const std::string& keys, const char* adapter) {
  RunOptions o;
  o.adapter = adapter;
  o.screenshot = true;
  RunResult r = RunMeridan(keys, o);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return ReadFileBytes(r.dir + "/screen.png");
}

TEST(GeometryScreen, ShowsThePictureItsHelpAndGoesBackToTheVeryScreen) {
  for (const char* adapter : {"vga", "ega", "herc", "cga"}) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(adapter) + ": " + c.name);
      RunOptions o;
      o.adapter = adapter;
      const RunResult before = RunMeridan(c.keys, o);
      ASSERT_EQ(before.exitCode, 0) << before.output;
      EXPECT_TRUE(ScreenHas(before, "G: the picture.")) << before.screen;
      const RunResult picture = RunMeridan(c.keys + "G", o);
      EXPECT_EQ(Trim(picture.Row(1)), c.title) << picture.screen;
      EXPECT_EQ(Trim(picture.Row(25)), "ENTER or ESC: back.      F5: what the picture shows.");
      const RunResult help = RunMeridan(c.keys + "G{F5}", o);
      EXPECT_TRUE(ScreenHas(help, c.page)) << help.screen;
      const RunResult again = RunMeridan(c.keys + "G{F5}{ENTER}", o);
      EXPECT_EQ(again.screen, picture.screen);
      // Back, by either key, to the screen as it was, pixel for pixel.
      const std::vector<unsigned char> shot = Screenshot(c.keys, adapter);
      ASSERT_FALSE(shot.empty());
      EXPECT_EQ(Screenshot(c.keys + "G{ESC}", adapter), shot);
      EXPECT_EQ(Screenshot(c.keys + "G{F5}{ENTER}{ENTER}", adapter), shot);
    }
  }
}

TEST(GeometryScreen, WithThreeVariablesTheKeyIsNeitherSaidNorTaken) {
  const std::string threeVariables =
      "{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}Max{ENTER}3{ENTER}2{ENTER}1{ENTER}2{ENTER}2{ENTER}1{ENTER}<{ENTER}3{ENTER}"
      "{F3}2{ENTER}{ENTER}2{ENTER}";
  const RunResult r = RunMeridan(threeVariables);
  EXPECT_FALSE(ScreenHas(r, "G: the picture.")) << r.screen;
  EXPECT_EQ(RunMeridan(threeVariables + "G").screen, r.screen);
}

}  // namespace
