// Messages of unknown length break between words or folders and lose nothing.
#include <gtest/gtest.h>

#include "toolkit/wrap.h"

namespace {

TEST(WrapText, BreaksAtBlanksAndSlashesAndCutsOnlyWhatCannotBreak) {
  struct Case {
    std::string text;
    size_t width;
    std::vector<std::string> lines;
  };
  // A blank at a break is dropped, even a double one, but a slash stays at the end of its line:
  // "/usr/share/" takes 11 of 12 columns, so "meridan/" starts the next. Empty text gives no
  // lines, not one empty line.
  const Case cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two  three", 8, {"one two", "three"}},
      {"/usr/share/meridan/README.MTH", 12, {"/usr/share/", "meridan/", "README.MTH"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"No such file or directory", 17, {"No such file or", "directory"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

TEST(WrapText, EveryLineFitsAndTheTextSurvives) {
  const std::string text =
      "Cannot open the printer file /home/student/courses/operations-research/2026/PRINTOUT.TXT: Permission denied";
  // Width 1 allows one character a line; the last width exceeds the text's length by one.
  for (size_t width = 1; width <= text.size() + 1; ++width) {
    std::string joined;
    for (const std::string& line : WrapText(text, width)) {
      EXPECT_LE(line.size(), width);
      EXPECT_FALSE(line.empty());
      joined += line;
    }
    // Breaks swallow blanks, so both sides are compared without them; a lost, repeated or
    // reordered slash or letter still shows.
    std::string compact = text;
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact) << width;
  }
}

}  // namespace
