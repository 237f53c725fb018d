// The transcript (transcript.h): an observer of the screen's showings.
#include "shell/transcript.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "toolkit/grid.h"

namespace {

std::FILE* transcript = nullptr;
// Screens written so far; they are numbered from 1.
unsigned long transcriptScreens = 0;
bool transcriptFailed = false;

// The key as a key script writes it ({ENTER}, {F5}, a letter, {CLICK c,r}).
std::string KeyName(const KeyRead& read) {
  if (!read.any) return std::string();
  std::string token =
      read.click ? PointerScriptToken(read.cell) : KeyScriptToken(read.key.keyExtended, read.key.keyChar);
  while (!token.empty() && token.back() == '\n') token.pop_back();
  if (token.empty()) return "a key of code " + std::to_string(read.key.keyChar);
  return token;
}

void WriteShowing(Showing kind, int milliseconds) {
  // The steps of an animation show no message of their own.
  if (!transcript || kind == Showing::AnimationStep) return;
  const std::string key = KeyName(LastKeyRead());
  std::string text = "--- " + std::to_string(++transcriptScreens) + (key.empty() ? " at the start" : " after " + key) + ": ";
  text += kind == Showing::KeyWait ? "waits for a key\n" : "shown for " + std::to_string(milliseconds) + " ms\n";
  for (int row = 1; row <= 25; ++row) {
    std::string line = ScreenTextLine(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  // Written at once: a session that ends badly keeps every screen it showed.
  if (std::fputs(text.c_str(), transcript) < 0 || std::fflush(transcript) != 0) {
    if (!transcriptFailed) std::fprintf(stderr, "meridan: the transcript could not be written\n");
    transcriptFailed = true;
  }
}

}  // namespace

bool StartTranscript(const std::string& path) {
  StopTranscript();
  transcript = std::fopen(path.c_str(), "a");
  if (!transcript) return false;
  transcriptScreens = 0;
  transcriptFailed = false;
  SetShowingObserver(WriteShowing);
  return true;
}

void StopTranscript() {
  if (!transcript) return;
  SetShowingObserver(nullptr);
  std::fclose(transcript);
  transcript = nullptr;
}
