/*
 * Sends one short job to a file, to a command and to destinations that fail, then compares the
 * output or checks that a reason was given. The destination is global, so each test sets it before
 * printing and resets it at the end.
 */
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
