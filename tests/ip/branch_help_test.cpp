// INTEGER.HLP: four sections whose texts end above the page area, a page for
// every step the help viewer selects in area 5, and the right page on F5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "platform/disk.h"
#include "support/e2e.h"

using namespace branch_test;

namespace {

struct HelpSection {
  std::string title;
  int textLines = 0;
  std::vector<std::pair<std::string, int>> pages;  // title, lines
};

std::vector<HelpSection> ReadHelp() {
  TextFile file;
  EXPECT_TRUE(file.Open(std::string(MERIDAN_TEST_DATA_DIR) + "/INTEGER.HLP"));
  std::vector<HelpSection> sections;
  while (!file.eof() && sections.size() < 10) {
    HelpSection s;
    std::string count = file.ReadLine(200);
    if (file.eof() || count.rfind("METHOD", 0) == 0) break;  // the method pages follow the sections
    s.textLines = std::stoi(count);
    s.title = file.ReadLine(200);
    for (int i = 0; i < s.textLines; ++i) EXPECT_LE(file.ReadLine(200).size(), 80u) << s.title;
    long pages = file.ReadInt();
    for (long p = 0; p < pages && p < 20; ++p) {
      int lines = static_cast<int>(file.ReadInt());
      std::string title = file.ReadLine(200);
      for (int i = 0; i < lines; ++i) EXPECT_LE(file.ReadLine(200).size(), 80u) << title;
      s.pages.push_back({title, lines});
    }
    sections.push_back(s);
  }
  return sections;
}

TEST(IntegerHelp, SectionsAndPagesFitTheViewer) {
  std::vector<HelpSection> sections = ReadHelp();
  ASSERT_EQ(sections.size(), 4u);
  // Algorithm pages by procStep (binary 1..2, mixed 1..4) and the page on
  // the picture (G); entry pages up to 7 (binary) and 8 (mixed, with the
  // continuous count).
  const size_t pageCounts[] = {3, 5, 7, 8};
  const char* titles[] = {"Interactive Binary Integer Programming Algorithm",
                          "Interactive Mixed Integer Programming Algorithm", "Enter Binary Integer Programming Model",
                          "Enter Mixed Integer Programming Model"};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(titles[k]);
    EXPECT_EQ(sections[k].title, titles[k]);
    EXPECT_LE(sections[k].textLines + 1, 13);  // rows 1..t+1 end above row 14
    ASSERT_EQ(sections[k].pages.size(), pageCounts[k]);
    for (auto& [title, lines] : sections[k].pages) {
      EXPECT_FALSE(title.empty());
      EXPECT_LE(lines + 14, 24) << title;  // rows 14..u+14 end by row 24
    }
  }
}

TEST(IntegerHelp, F5ShowsThePageOfTheStep) {
  const LinearModel m = MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}, {{-1, 3}, {Le, 4}}});
  const std::string mixed = "{F2}2" + EntryKeys(m, true, 2) + "{F3}4{ENTER}";
  RunResult step3 = RunMeridan(mixed + "{ENTER}1{ENTER}{F5}");
  EXPECT_EQ(Trim(step3.Row(1)), "Interactive Mixed Integer Programming Algorithm");
  EXPECT_EQ(Trim(step3.Row(14)), "The right-hand side of the new less-than constraint");
  const LinearModel b = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});  // root (0.5, 1, 0)
  RunResult binary = RunMeridan("{F2}2" + EntryKeys(b, false) + "{F3}2{ENTER}{ENTER}{F5}");
  EXPECT_EQ(Trim(binary.Row(1)), "Interactive Binary Integer Programming Algorithm");
  EXPECT_EQ(Trim(binary.Row(14)), "Choosing the branching variable");
  // Back from help the procedure's screen and field are as they were.
  RunResult back = RunMeridan("{F2}2" + EntryKeys(b, false) + "{F3}2{ENTER}{ENTER}{F5}{ENTER}");
  EXPECT_EQ(Trim(back.Row(20)), "Specify the branching variable by entering its subscript: 1");
}

}  // namespace
