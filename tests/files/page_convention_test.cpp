// The page convention every printout keeps: a block of k lines that would
// pass line 52 of the page begins a new one (a form feed and a line end), and
// the count starts again from line 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/print.h"
#include "platform/printer.h"
#include "shell/app_state.h"
#include "support/e2e.h"

namespace {

TEST(PageConvention, ABlockThatWouldPassLine52BeginsANewPage) {
  const std::string path = MakeTempDir() + "/OUT.TXT";
  SetPrinterDestination(path);
  struct Case {
    int16_t line, k;
    bool newPage;
    int16_t after;
  } cases[] = {
      {0, 52, false, 52}, {50, 2, false, 52}, {51, 1, false, 52}, {51, 2, true, 3},
      {52, 1, true, 2},   {10, 0, false, 10}, {1, 52, true, 53},
  };
  for (const Case& c : cases) {
    std::remove(path.c_str());
    std::string reason;
    ASSERT_TRUE(OpenPrinter(reason)) << reason;
    appState.printLine = c.line;
    PrintPageBlock(c.k);
    ASSERT_TRUE(ClosePrinter(reason)) << reason;
    EXPECT_EQ(appState.printLine, c.after) << "line " << c.line << " and a block of " << c.k;
    EXPECT_EQ(ReadFileText(path), c.newPage ? "\f\r\n" : "") << "line " << c.line << " and a block of " << c.k;
  }
  SetPrinterDestination("");
  appState.printLine = 0;
}

}  // namespace
