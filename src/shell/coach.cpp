// The coach's shared pieces (coach.h).
#include "shell/coach.h"

#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "shell/app_state.h"
#include "toolkit/grid.h"
#include "toolkit/wrap.h"

// Turns one on/off flag into what the student sees: the wording of a refusal, the mark on row 25
// and the offer line. ShowHint does not look at the flag, and it holds the program for the whole
// delay before it asks for a full repaint.
bool coachOn = false;

void SetCoach(bool on) { coachOn = on; }

static uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

bool IsCoachKey(uint8_t typed) { return Upper(typed) == CoachLetter; }

// An extended key is ruled out first, since its code could equal a letter's.
bool IsHintKey(KeyEvent key) { return !key.keyExtended && Upper(key.keyChar) == HintLetter; }

void RefuseStep(const std::string& rule) {
  if (coachOn)
    ShowSorry(rule);
  else
    ShowSorry();
}

void ShowHint(const std::string& hint) {
  ClearRows(20, 22);
  std::vector<std::string> lines = WrapText("Coach: " + hint, 80);
  // Rows 20 to 22 hold three lines; the rest of a longer hint is dropped.
  if (lines.size() > 3) lines.resize(3);
  for (size_t k = 0; k < lines.size(); ++k) DrawText(lines[k], 1, static_cast<int16_t>(20 + k), 80, 0);
  Delay(HintDelay);
  // The rows the hint covered belong to the procedure: its whole screen is
  // drawn again.
  ClearScreen();
  appState.screenDrawn = false;
  MarkDirty(1, 25);
}

std::string NothingToJudgeHint(const std::string& what) { return "nothing to judge here: " + what; }

void DrawCoachMark() {
  // Columns 66..80: the widest procedure label ends in column 65.
  if (!coachOn) {
    DrawText("", 66, 25, 15, 0);
    return;
  }
  SetColor(White);
  DrawText("Coach on T:hint", 66, 25, 15, 0);
  SetColor(Yellow);
  // The text starts in column 66, so its tenth character, the T, is in column 75 and is drawn over
  // in yellow.
  DrawText("T", 75, 25, 1, 0);
  SetColor(White);
}

void DrawCoachOffer(int16_t row) {
  DrawText(coachOn ? "The coach is on: it checks every step, and T gives a hint (C turns it off)."
                   : "Press C to have the coach check every step (T then gives a hint).",
           1, row, 80, 0);
}
