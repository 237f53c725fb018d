// The exercises that come with Meridan: each opens from an empty folder at the
// start of its procedure, a file of the same name in the current folder comes
// first, Save never writes among them, and the help lists each with an answer.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/help_pages.h"

namespace {

struct Exercise {
  std::string name;
  std::string helpFile;
  std::string procedure;  // its label in the function-key bar
};

const Exercise Exercises[] = {
    {"DP1", "DYNAMIC.HLP", "P:Solve Model"},
    {"DP2", "DYNAMIC.HLP", "P:Solve Model"},
    {"DP3", "DYNAMIC.HLP", "P:Solve Model"},
    {"DP4", "DYNAMIC.HLP", "P:Solve Model"},
    {"DP5", "DYNAMIC.HLP", "P:Solve Model"},
    {"DP6", "DYNAMIC.HLP", "P:Solve Model"},
    {"BIP1", "INTEGER.HLP", "P:Binary IP Algorithm"},
    {"BIP2", "INTEGER.HLP", "P:Binary IP Algorithm"},
    {"BIP3", "INTEGER.HLP", "P:Binary IP Algorithm"},
    {"BIP4", "INTEGER.HLP", "P:Binary IP Algorithm"},
    {"MIP1", "INTEGER.HLP", "P:Mixed IP Algorithm"},
    {"MIP2", "INTEGER.HLP", "P:Mixed IP Algorithm"},
    {"MIP3", "INTEGER.HLP", "P:Mixed IP Algorithm"},
    {"MIP4", "INTEGER.HLP", "P:Mixed IP Algorithm"},
    {"ONED1", "ONED.HLP", "P:Interactive 1-D Search"},
    {"ONED2", "ONED.HLP", "P:Interactive 1-D Search"},
    {"ONED3", "ONED.HLP", "P:Interactive 1-D Search"},
    {"GRAD1", "GRADIENT.HLP", "P:Interactive Gradient Search"},
    {"GRAD2", "GRADIENT.HLP", "P:Interactive Gradient Search"},
    {"GRAD3", "GRADIENT.HLP", "P:Interactive Gradient Search"},
    {"GRAD4", "GRADIENT.HLP", "P:Interactive Gradient Search"},
    {"FW1", "FRNKWOLF.HLP", "P:Frank-Wolfe Algorithm"},
    {"FW2", "FRNKWOLF.HLP", "P:Frank-Wolfe Algorithm"},
    {"FW3", "FRNKWOLF.HLP", "P:Frank-Wolfe Algorithm"},
    {"FW4", "FRNKWOLF.HLP", "P:Frank-Wolfe Algorithm"},
    {"SUMT1", "SUMT.HLP", "P:SUMT"},
    {"SUMT2", "SUMT.HLP", "P:SUMT"},
    {"SUMT3", "SUMT.HLP", "P:SUMT"},
    {"QP1", "SUMT.HLP", "P:Modified Simplex Method"},
    {"QP2", "SUMT.HLP", "P:Modified Simplex Method"},
    {"QP3", "SUMT.HLP", "P:Modified Simplex Method"},
};

std::string Open(const std::string& name) { return "{F1}2" + name + "{ENTER}"; }
std::string DataFile(const std::string& name) { return std::string(MERIDAN_TEST_DATA_DIR) + "/" + name; }

TEST(ExerciseFiles, EachOpensFromAnEmptyFolderAtItsProcedure) {
  for (const Exercise& e : Exercises) {
    SCOPED_TRACE(e.name);
    const RunResult r = RunMeridan(Open(e.name));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.screen.find("Can't find"), std::string::npos);
    EXPECT_EQ(r.Row(25).substr(32, e.procedure.size()), e.procedure);
  }
  // The name may be typed in small letters and with its extension.
  const RunResult small = RunMeridan(Open("bip3"));
  const RunResult dotted = RunMeridan(Open("BIP3.dat"));
  EXPECT_EQ(small.screen, RunMeridan(Open("BIP3")).screen);
  EXPECT_EQ(dotted.screen, small.screen);
}

TEST(ExerciseFiles, TheCurrentFolderComesFirstAndSaveWritesThere) {
  // A file of the current folder under an exercise's name is the one opened.
  RunOptions mine;
  mine.files = {{"BIP1.DAT", ReadFileText(DataFile("DP1.DAT"))}};
  EXPECT_EQ(RunMeridan(Open("BIP1"), mine).screen, RunMeridan(Open("DP1")).screen);

  // Save after opening an exercise writes to the current folder; the
  // exercise stays as it came.
  const std::vector<unsigned char> before = ReadFileBytes(DataFile("FW2.DAT"));
  const RunResult saved = RunMeridan(Open("FW2") + "{F1}3FW2{ENTER}");
  EXPECT_EQ(ReadFileBytes(saved.dir + "/FW2.DAT"), before);
  EXPECT_EQ(ReadFileBytes(DataFile("FW2.DAT")), before);
  // Work done on it and saved goes to the current folder too.
  const RunResult worked = RunMeridan(Open("FW2") + "{ENTER}{ENTER}{F1}3FW2{ENTER}");
  EXPECT_NE(ReadFileBytes(worked.dir + "/FW2.DAT"), before);
  EXPECT_EQ(ReadFileBytes(DataFile("FW2.DAT")), before);
}

TEST(ExerciseFiles, ANameWithAFolderOrDriveIsNeverLookedUpAmongThem) {
  for (const std::string& name : {std::string("sub/DP1"), std::string("a:DP1"), std::string("DP*")}) {
    const RunResult r = RunMeridan(Open(name));
    EXPECT_EQ(Trim(r.Row(10)).substr(0, 20), "         Can't find ") << name;
  }
}

// The names of the data folder's exercises.
std::set<std::string> ExerciseFilesOnDisk() {
  std::set<std::string> names;
  DIR* dir = opendir(MERIDAN_TEST_DATA_DIR);
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string n = entry->d_name;
    if (n.size() > 4 && n.substr(n.size() - 4) == ".DAT") names.insert(n.substr(0, n.size() - 4));
  }
  closedir(dir);
  return names;
}

TEST(ExerciseFiles, TheHelpListsEveryExerciseWithAnAnswer) {
  std::set<std::string> listed;
  for (const char* file : {"DYNAMIC.HLP", "INTEGER.HLP", "ONED.HLP", "GRADIENT.HLP", "FRNKWOLF.HLP", "SUMT.HLP"}) {
    const std::vector<help_pages::Block> blocks = help_pages::MethodBlocks(file);
    const std::vector<const help_pages::Page*> pages = help_pages::FindPages(blocks, "Exercises");
    ASSERT_FALSE(pages.empty()) << file;
    for (const help_pages::Page* page : pages)
      for (const std::string& line : page->lines) {
        // A listed exercise: its name (capitals then a digit), two blanks, its line.
        size_t k = 0;
        while (k < line.size() && line[k] >= 'A' && line[k] <= 'Z') ++k;
        if (k == 0 || k >= line.size() || line[k] < '1' || line[k] > '9') continue;
        const std::string name = line.substr(0, k + 1);
        listed.insert(name);
        EXPECT_NE(help_pages::AnswerLine(file, name), "") << file << ": " << name;
      }
  }
  std::set<std::string> expected;
  for (const Exercise& e : Exercises) expected.insert(e.name);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(ExerciseFilesOnDisk(), expected);
}

}  // namespace
