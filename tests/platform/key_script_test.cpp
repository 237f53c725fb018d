#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"

namespace {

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
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.script), c.bytes) << c.script;
}

TEST(KeyScript, UnknownOrUnclosedTokensAreErrorsThatNameTheToken) {
  const char* bad[] = {"{F7}", "ab{ENTR}", "{", "x{F1", "{}", "{DOWN ARROW KEY}"};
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
  for (auto [extended, code] : keys) {
    script += KeyScriptToken(extended, code);
    if (extended) expected.push_back(0);
    expected.push_back(code);
  }
  EXPECT_EQ(Parse(script), expected) << script;
  EXPECT_EQ(KeyScriptToken(true, 99), "");
  EXPECT_EQ(KeyScriptToken(false, 7), "");
}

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

TEST(HeadlessClock, DelayAdvancesTheVirtualClockAtOnce) {
  UseBackend(HeadlessBackend());
  uint64_t before = ElapsedMilliseconds();
  Delay(1500);
  Delay(150);
  Delay(-5);
  EXPECT_EQ(ElapsedMilliseconds() - before, 1650u);
}

}  // namespace
