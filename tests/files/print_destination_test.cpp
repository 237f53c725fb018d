// After a printout the screen says where it went, so a student without a
// printer on the desk finds the text: the file's full path (appended to), or
// the command it was piped to. The note stands where "Currently printing..."
// stood, wrapped inside the screen, until the work is repainted.
#include <gtest/gtest.h>
#include <unistd.h>

#include "files/print.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "shell/main_loop.h"
#include "support/e2e.h"
#include "support/session.h"
#include "toolkit/grid.h"

namespace {

class PrintDestination : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession());
    appState.area = AreaNonlinear;
  }
  void TearDown() override {
    SetPrinterDestination("");
    EndSession();
  }
  // ENTER at the printer prompt, then the rows of the screen the note uses.
  static std::string PrintAndRead() {
    HeadlessSetKeys({13});
    PrintWork();
    std::string text;
    for (int row = 10; row <= 13; ++row) text += Trim(ScreenTextLine(row)) + "|";
    return text;
  }
};

TEST_F(PrintDestination, AFileIsNamedByItsFullPath) {
  // A folder deep enough that its path needs a second row.
  std::string dir = MakeTempDir() + "/a-folder-with-a-long-name-for-the-printouts-of-one-course";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  SetPrinterDestination("OUT.TXT");
  const std::string text = PrintAndRead();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(ReadFileText(dir + "/OUT.TXT"), "\f\r\n");
  const std::string whole = "The printout was added to the end of the file " + dir + "/OUT.TXT";
  std::string joined;
  for (int row = 10; row <= 13; ++row) {
    std::string line = Trim(ScreenTextLine(row));
    if (line.empty()) continue;
    ASSERT_EQ(line.substr(0, 9), "         ") << "row " << row;
    joined += line.substr(9);
  }
  // Broken between folders, nothing lost and nothing past column 80.
  EXPECT_EQ(joined, whole) << text;
  EXPECT_NE(Trim(ScreenTextLine(11)), "") << "a path this long takes a second row";
}

TEST_F(PrintDestination, APipeIsNamedByItsCommand) {
  SetPrinterDestination("|cat >/dev/null");
  EXPECT_EQ(PrintAndRead(), "         The printout was sent to the command: cat >/dev/null||||");
}

}  // namespace
