// What the areas' step pages share: the blocks, the session an exercise runs
// in, and the forms of numbers on a page.
#include "answers/step_pages.h"

#include <cmath>
#include <cstdio>

#include "platform/disk.h"
#include "shell/app_state.h"
#include "support/session.h"
#include "toolkit/grid.h"

namespace {

// What the program showed while it paused: a procedure pauses only on a
// message that refuses a step (or on a limit it reached), so a pause means
// the exercise was not carried through as its method says.
std::string pausedOn;

void NotePause(int) {
  for (int row = 18; row <= 23; ++row) {
    std::string text = ScreenTextLine(static_cast<int16_t>(row));
    const size_t end = text.find_last_not_of(' ');
    if (end != std::string::npos) pausedOn += text.substr(0, end + 1) + " / ";
  }
  if (pausedOn.empty()) pausedOn = "a pause";
}

}  // namespace

const std::vector<StepBlock>& StepBlocks() {
  static const std::vector<StepBlock> blocks = {
      {"DYNAMIC.HLP", 0, {"DP1", "DP2", "DP3", "DP4", "DP5", "DP6"}},
      {"INTEGER.HLP", 0, {"BIP2", "BIP1", "BIP3", "BIP4", "MIP1", "MIP2", "MIP3", "MIP4"}},
      {"ONED.HLP", 0, {"ONED1", "ONED2", "ONED3"}},
      {"GRADIENT.HLP", 0, {"GRAD1", "GRAD2", "GRAD3", "GRAD4"}},
      {"FRNKWOLF.HLP", 0, {"FW3", "FW1", "FW4", "FW2"}},
      {"SUMT.HLP", 0, {"SUMT1", "SUMT2", "SUMT3"}},
  };
  return blocks;
}

std::vector<StepPage> StepPagesOf(const StepBlock& block, const std::string& dataDir, std::string& error) {
  SessionFolder folder;
  if (!EnterSessionFolder(folder, dataDir)) {
    error = "no working folder";
    return {};
  }
  std::vector<StepPage> pages;
  const std::string& f = block.helpFile;
  if (f == "DYNAMIC.HLP") pages = DpStepPages(block.exercises, error);
  else if (f == "INTEGER.HLP") pages = IpStepPages(block.exercises, error);
  else if (f == "ONED.HLP") pages = OneDimStepPages(block.exercises, error);
  else if (f == "GRADIENT.HLP") pages = GradientStepPages(block.exercises, error);
  else if (f == "FRNKWOLF.HLP") pages = FrankWolfeStepPages(block.exercises, error);
  else if (f == "SUMT.HLP") pages = SumtStepPages(block.exercises, error);
  EndSession();
  LeaveSessionFolder(folder);
  if (!error.empty()) pages.clear();
  return pages;
}

bool OpenExercise(const std::string& name, std::string& error) {
  if (!StartSession({.onPause = NotePause})) {
    error = "the screen does not start";
    return false;
  }
  if (!Type("{F1}2" + name + "{ENTER}", error)) return false;
  if (appState.procedure == 0) {
    error = name + " did not open at its procedure";
    return false;
  }
  return true;
}

bool Type(const std::string& keys, std::string& error) {
  pausedOn.clear();
  std::string bad;
  const SessionEnd end = TypeKeys(keys, &bad);
  if (end == SessionEnd::BadScript) error = "bad keys: " + bad;
  else if (end != SessionEnd::Waiting) error = "the keys ran out inside a screen of its own: " + keys;
  else if (!pausedOn.empty()) error = "refused: " + pausedOn + " (after " + keys + ")";
  return error.empty();
}

std::string Num(double v, int digits) {
  // Below the resolution of the program's searches (a bisection's t* of 1e-7
  // where the exact one is 0) a value is 0.
  if (std::fabs(v) < 1e-5) v = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  std::string s = buf;
  return s == "-0" ? "0" : s;
}

std::string Typed(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

std::string Point(const double* x, int n, int digits) {
  std::string s = "(";
  for (int j = 1; j <= n; ++j) s += (j > 1 ? ", " : "") + Num(x[j], digits);
  return s + ")";
}

void AddPages(std::vector<StepPage>& pages, const std::string& title, const std::vector<std::string>& lines) {
  constexpr size_t PageLines = 22;
  for (size_t at = 0; at < lines.size(); at += PageLines) {
    StepPage page;
    page.title = at == 0 ? title : title + " (continued)";
    page.lines.assign(lines.begin() + static_cast<long>(at),
                      lines.begin() + static_cast<long>(std::min(lines.size(), at + PageLines)));
    pages.push_back(page);
  }
}
