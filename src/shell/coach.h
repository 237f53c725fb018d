// The coach. Off unless the student turns it on (--coach, ?coach=1 in the
// page, or C on a procedure's first screen). With it on, every step of every
// procedure is judged as the first iteration is, a refusal names the rule
// the step breaks, and T shows the right next step and the rule that makes
// it right without taking it. Owns coachOn and the shared pieces: the key
// bar's mark, the offer on the first screen, the refusal and the hint. Each
// procedure's judgements and hints stand next to its own steps.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

// False at start-up; set by the command line and toggled on a procedure's
// first screen; New keeps it (it is the student's way of working, not work).
extern bool coachOn;
void SetCoach(bool on);

// C on a first screen turns the coach on and off; T asks for a hint while a
// procedure runs (letters no procedure or field takes: fields hold numbers,
// Max/Min, relations, U/L, Y/N and i).
constexpr uint8_t CoachLetter = 'C';
constexpr uint8_t HintLetter = 'T';
bool IsCoachKey(uint8_t typed);
bool IsHintKey(KeyEvent key);

// Whether a step is judged: always in the first iteration, in every one with
// the coach.
inline bool Judged(bool firstIteration) { return firstIteration || coachOn; }

// A wrong step: with the coach, the rule it breaks above the "Sorry" line;
// without it the plain message of the procedure's judged iteration.
void RefuseStep(const std::string& rule);

// How long a hint stands on rows 20..22.
constexpr int HintDelay = 5000;
// The hint of the procedure that runs, on rows 20..22 for HintDelay; then
// the screen is repainted whole, as F4 does, so nothing of it stays.
void ShowHint(const std::string& hint);
// A step the coach has nothing to judge in (what the student types there is
// the model itself, or the computer does the step).
std::string NothingToJudgeHint(const std::string& what);

// Row 25, columns 66..80: "Coach on T:hint" while the coach is on, blank
// otherwise. Drawn with the key bar.
void DrawCoachMark();
// The line of a procedure's first screen that offers the coach (C), or says
// it is on; the first screen toggles it with C.
void DrawCoachOffer(int16_t row);
