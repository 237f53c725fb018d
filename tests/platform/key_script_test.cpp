/*
 * Follows keys from a written script to the bytes the program reads. ParseKeyScript turns text
 * into bytes, KeyScriptToken and PointerScriptToken turn keys and clicks back into text, and the
 * headless backend hands the bytes out through ReadKeyByte. A special key is two bytes, 0 and a
 * scan code; a click in a parsed script is four: 0, ScanPointer, column, row. The backend, the
 * input-ended handler and the pointer translator are set before the keys are read, and the last
 * two are cleared afterwards so that they do not reach a later test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"

namespace {

// A script that does not parse is reported with its error but does not stop the test; the caller
// then compares whatever bytes were produced.
std::vector<uint8_t> Parse(const std::string& script) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(script, bytes, error)) << script << ": " << error;
  return bytes;
}

TEST(KeyScript, TokensGiveThePcKeyBytes) {
  struct Case {
    const char* script;
    std::vector<uint8_t> bytes;
  };
  // A doubled brace stands for one, so "{{F1}" is four plain characters, while a lone closing
  // brace needs no doubling. Token names may be in either case. Line ends in a script are not
  // keys: only {ENTER} gives 13.
  const Case cases[] = {
      {"{F1}{F2}{F3}{F4}{F5}{F6}", {0, 59, 0, 60, 0, 61, 0, 62, 0, 63, 0, 64}},
      {"{UP}{LEFT}{RIGHT}{DOWN}", {0, 72, 0, 75, 0, 77, 0, 80}},
      {"{PGUP}{pgdn}", {0, 73, 0, 81}},
      {"{ENTER}{TAB}{ESC}{BS}{SPACE}", {13, 9, 27, 8, 32}},
      {"x1 >= 3", {'x', '1', ' ', '>', '=', ' ', '3'}},
      {"{{F1}", {'{', 'F', '1', '}'}},
      {"a}b", {'a', '}', 'b'}},
      {"{enter}", {13}},
      {"2{ENTER}\n3{ENTER}\r\n", {'2', 13, '3', 13}},
      {"{CLICK 1,1}{click 80,25}", {0, ScanPointer, 1, 1, 0, ScanPointer, 80, 25}},
      {"{CLICK 12, 7}x", {0, ScanPointer, 12, 7, 'x'}},
      // A character that is not ASCII is one key of its own (UTF-8: é, €).
      {"caf\xc3\xa9 \xe2\x82\xac", {'c', 'a', 'f', KeyNotAscii, ' ', KeyNotAscii}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.script), c.bytes) << c.script;
}

TEST(KeyScript, UnknownOrUnclosedTokensAreErrorsThatNameTheToken) {
  // Columns run from 1 to 80 and rows from 1 to 25, so 0, 81 and 26 each lie just outside.
  const char* bad[] = {"{F7}",        "ab{ENTR}",    "{",          "x{F1",      "{}",         "{DOWN ARROW KEY}",
                       "{CLICK 0,5}", "{CLICK 81,1}", "{CLICK 5,26}", "{CLICK 5}", "{CLICK a,b}", "{CLICK 5,5,5}"};
  for (const char* script : bad) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(script, bytes, error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  ParseKeyScript("ok{F7}", bytes, error);
  EXPECT_NE(error.find("{F7}"), std::string::npos) << error;
}

TEST(KeyScript, RecordedTokensReplayToTheSameBytes) {
  // Every byte sequence the window backend produces must survive --record and
  // --keys unchanged.
  std::vector<std::pair<bool, uint8_t>> keys = {{true, 59}, {true, 64}, {true, 72}, {true, 75}, {true, 77},
                                                {true, 80}, {true, 73}, {true, 81}, {false, 13}, {false, 9}, {false, 27}, {false, 8},
                                                {false, ' '}, {false, '{'}, {false, '}'}, {false, 'H'}, {false, '~'}};
  std::string script;
  std::vector<uint8_t> expected;
  // Each pair is the extended flag and the code, and an extended key expects a 0 before its code:
  // {true, 59} becomes 0, 59. The opening brace comes right before the closing one on purpose, as
  // an undoubled "{" would join with it into the bad token "{}".
  for (auto [extended, code] : keys) {
    script += KeyScriptToken(extended, code);
    if (extended) expected.push_back(0);
    expected.push_back(code);
  }
  EXPECT_EQ(Parse(script), expected) << script;
  EXPECT_EQ(Parse(PointerScriptToken({80, 25}) + PointerScriptToken({3, 1})),
            (std::vector<uint8_t>{0, ScanPointer, 80, 25, 0, ScanPointer, 3, 1}));
  // A key that no token can express gives an empty string, so it adds nothing to a script.
  EXPECT_EQ(KeyScriptToken(true, 99), "");
  EXPECT_EQ(KeyScriptToken(false, 7), "");
}

// Throwing takes control out of ReadKeyByte once the script is used up, so that EXPECT_THROW can
// see the end of the input.
[[noreturn]] void ThrowInputEnded() { throw std::runtime_error("input ended"); }

TEST(HeadlessKeyboard, DeliversTheScriptThenEndsTheInput) {
  UseBackend(HeadlessBackend());
  SetInputEndedHandler(ThrowInputEnded);
  HeadlessSetKeys(Parse("a{F1}"));
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(ReadKeyByte(), 59);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_THROW(ReadKeyByte(), std::runtime_error);
  SetInputEndedHandler(nullptr);
}

// A click stands for the keys the translator gives it; the pointer key keeps
// the cell for the main loop.
void ClickOnRowOneIsEnter(PointerCell cell, std::vector<uint8_t>& keys) {
  // Other rows leave keys untouched, which makes the click vanish. Row 2 passes the pointer key on
  // without its cell, so the reader gets column and row from LastPointerCell.
  if (cell.row == 1) keys = {KeyEnter};
  else if (cell.row == 2) keys = {0, ScanPointer};
}

TEST(HeadlessKeyboard, ClicksBecomeTheKeysOfThePointerTranslator) {
  UseBackend(HeadlessBackend());
  SetInputEndedHandler(ThrowInputEnded);
  SetPointerTranslator(ClickOnRowOneIsEnter);
  HeadlessSetKeys(Parse("{CLICK 5,1}{CLICK 9,9}a{CLICK 7,2}{UP}"));
  EXPECT_EQ(ReadKeyByte(), KeyEnter);
  EXPECT_EQ(ReadKeyByte(), 'a');  // the click on row 9 stands for nothing
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(ReadKeyByte(), ScanPointer);
  EXPECT_EQ(LastPointerCell().column, 7);
  EXPECT_EQ(LastPointerCell().row, 2);
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(ReadKeyByte(), ScanUp);
  EXPECT_THROW(ReadKeyByte(), std::runtime_error);
  SetPointerTranslator(nullptr);
  ResetKeyboardForTests();
  SetInputEndedHandler(nullptr);
}

TEST(HeadlessClock, DelayAdvancesTheVirtualClockAtOnce) {
  UseBackend(HeadlessBackend());
  uint64_t before = ElapsedMilliseconds();
  Delay(1500);
  Delay(150);
  Delay(-5);
  // Only the difference is checked, as the clock need not start at 0. The negative delay adds
  // nothing: 1500 + 150 + 0 = 1650.
  EXPECT_EQ(ElapsedMilliseconds() - before, 1650u);
}

}  // namespace
