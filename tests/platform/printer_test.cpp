#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "support/e2e.h"

namespace {

bool PrintTwoLines(std::string& reason) {
  if (!OpenPrinter(reason)) return false;
  PrinterWrite("Stage 1");
  PrinterLineEnd();
  PrinterWrite("x");
  PrinterFormFeed();
  return ClosePrinter(reason);
}

TEST(Printer, FileDestinationIsAppendedWithCrLfAndFormFeeds) {
  std::string path = MakeTempDir() + "/OUT.TXT";
  SetPrinterDestination(path);
  std::string reason;
  ASSERT_TRUE(PrintTwoLines(reason)) << reason;
  ASSERT_TRUE(PrintTwoLines(reason)) << reason;
  // The second job follows the first, and the x is followed by a form feed with no CR LF between.
  EXPECT_EQ(ReadFileText(path), "Stage 1\r\nx\fStage 1\r\nx\f");
  SetPrinterDestination("");
  EXPECT_EQ(PrinterDestination(), "PRINTOUT.TXT");
}

TEST(Printer, PipeDestinationFeedsTheCommand) {
  std::string path = MakeTempDir() + "/piped.txt";
  SetPrinterDestination("|cat > " + path);
  std::string reason;
  ASSERT_TRUE(PrintTwoLines(reason)) << reason;
  // Closing has to wait for cat to finish, or this could read the file too early.
  EXPECT_EQ(ReadFileText(path), "Stage 1\r\nx\f");
  SetPrinterDestination("");
}

TEST(Printer, FailuresAreReportedNotHidden) {
  std::string reason;
  SetPrinterDestination(MakeTempDir());  // a folder cannot be printed to
  EXPECT_FALSE(OpenPrinter(reason));
  EXPECT_FALSE(reason.empty());

  SetPrinterDestination("/dev/full");  // every write fails
  // Emptied so that the previous case's message cannot satisfy the check below.
  reason.clear();
  EXPECT_FALSE(PrintTwoLines(reason));
  EXPECT_FALSE(reason.empty());

  SetPrinterDestination("|exit 3");  // a spooler that fails (and reads nothing)
  reason.clear();
  EXPECT_FALSE(PrintTwoLines(reason));
  EXPECT_FALSE(reason.empty());

  SetPrinterDestination("|");
  EXPECT_FALSE(OpenPrinter(reason));
  SetPrinterDestination("");
}

// A command that neither reads the printout nor ends: the wait is bounded,
// the window is kept answering meanwhile (its events taken, the screen
// shown), and the command is stopped, with a reason that says so.
int windowLooks = 0;
bool CountingKeyWaiting() {
  ++windowLooks;
  return false;
}

TEST(Printer, ACommandThatNeverEndsIsStoppedWhileTheWindowKeepsAnswering) {
  Backend counting = HeadlessBackend();
  counting.keyWaiting = CountingKeyWaiting;
  UseBackend(counting);
  SetPrinterCommandLimit(400);
  SetPrinterDestination("|sleep 30");
  std::string reason;
  ASSERT_TRUE(OpenPrinter(reason)) << reason;
  PrinterWrite(std::string(256 * 1024, 'x'));  // more than a pipe holds
  windowLooks = 0;
  const auto start = std::chrono::steady_clock::now();
  bool unfinished = false;
  EXPECT_FALSE(ClosePrinter(reason, &unfinished));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(unfinished);
  EXPECT_NE(reason.find("sleep 30 was still running after"), std::string::npos) << reason;
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_GE(took, std::chrono::milliseconds(400));
  EXPECT_GE(windowLooks, 10);
  // A command that ends in time is no unfinished printout.
  SetPrinterDestination("|cat >/dev/null");
  ASSERT_TRUE(PrintTwoLines(reason)) << reason;
  ASSERT_TRUE(OpenPrinter(reason));
  EXPECT_TRUE(ClosePrinter(reason, &unfinished)) << reason;
  EXPECT_FALSE(unfinished);
  SetPrinterCommandLimit(0);
  SetPrinterDestination("");
  UseBackend(HeadlessBackend());
}

}  // namespace
