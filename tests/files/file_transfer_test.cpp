// The hooks through which the browser build hands saved models and printouts
// to the student and fetches a model to open: called with the typed name, at
// the right moment, and only for what really was written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/model_file.h"
#include "platform/disk.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "shell/main_loop.h"
#include "support/e2e.h"
#include "support/session.h"
#include "toolkit/grid.h"

namespace {

std::vector<std::string> printouts;
std::vector<std::string> saved;    // each name, and whether the file was there: "name:yes"
std::vector<std::string> wanted;
std::string supplyAs;              // the wanted handler copies this file to the name asked for

void KeepPrintout(const std::string& text) { printouts.push_back(text); }
void NoteSaved(const std::string& path) { saved.push_back(path + (FileExists(path) ? ":yes" : ":no")); }
void Supply(const std::string& path) {
  wanted.push_back(path);
  std::vector<uint8_t> bytes;
  if (!supplyAs.empty() && ReadWholeFile(supplyAs, bytes)) WriteWholeFileSafely(path, bytes);
}

TEST(PrintoutHandler, GetsEachPrintoutThatWasWrittenAndNothingElse) {
  printouts.clear();
  SetPrintoutHandler(KeepPrintout);
  std::string reason;
  SetPrinterDestination(MakeTempDir() + "/OUT.TXT");
  for (const char* text : {"first", "second"}) {
    ASSERT_TRUE(OpenPrinter(reason)) << reason;
    PrinterWrite(text);
    PrinterLineEnd();
    PrinterFormFeed();
    ASSERT_TRUE(ClosePrinter(reason)) << reason;
  }
  // The file collects both; each call has only its own printout.
  EXPECT_EQ(printouts, (std::vector<std::string>{"first\r\n\f", "second\r\n\f"}));

  SetPrinterDestination("/dev/full");  // every write fails: nothing to hand over
  ASSERT_TRUE(OpenPrinter(reason)) << reason;
  PrinterWrite(std::string(70000, 'x'));
  EXPECT_FALSE(ClosePrinter(reason));
  EXPECT_EQ(printouts.size(), 2u);

  SetPrintoutHandler(nullptr);
  SetPrinterDestination("");
}

class FileTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(getcwd(home, sizeof home), home);
    ASSERT_EQ(chdir(MakeTempDir().c_str()), 0);
    ASSERT_TRUE(StartSession());
    saved.clear();
    wanted.clear();
    supplyAs.clear();
    SetFileTransferHandlers(NoteSaved, Supply);
  }
  void TearDown() override {
    SetFileTransferHandlers(nullptr, nullptr);
    EndSession();
    ASSERT_EQ(chdir(home), 0);
  }
  static void Keys(const std::string& script) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, bytes, error)) << error;
    HeadlessSetKeys(bytes);
  }
  char home[4096] = {};
};

TEST_F(FileTransfer, SaveHandsOverTheWrittenFileUnderTheTypedName) {
  Keys("work{ENTER}");
  SaveModelFile();
  EXPECT_EQ(saved, (std::vector<std::string>{"work.DAT:yes"}));
  EXPECT_TRUE(wanted.empty());

  // A save that fails hands nothing over.
  Keys("no/such/folder/x{ENTER}{ENTER}");
  SaveModelFile();
  EXPECT_EQ(saved.size(), 1u);
  Keys("{ESC}");
  SaveModelFile();
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(FileTransfer, OpenFetchesTheTypedNameBeforeLookingForIt) {
  Keys("work{ENTER}");
  SaveModelFile();
  supplyAs = "work.DAT";
  Keys("fetched{ENTER}");
  OpenModelFile();
  EXPECT_EQ(wanted, (std::vector<std::string>{"fetched.DAT"}));
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  EXPECT_EQ(ScreenText().find("Can't find"), std::string::npos) << ScreenText();

  // Nothing supplied: the program's own message. A wildcard never reaches
  // the name (the prompt refuses it); a cancelled prompt fetches nothing.
  supplyAs.clear();
  Keys("gone{ENTER}{ENTER}");
  OpenModelFile();
  EXPECT_EQ(wanted.back(), "gone.DAT");
  Keys("w*{ENTER}{ENTER}");
  OpenModelFile();
  EXPECT_EQ(wanted.back(), "w.DAT");
  Keys("{ESC}");
  OpenModelFile();
  EXPECT_EQ(wanted.size(), 3u);
}

}  // namespace
