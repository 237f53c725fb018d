// The messages every procedure shows the same way: "Sorry" for a wrong
// answer and a message that waits for ENTER, with the modal key readers
// they and the other modal screens wait with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int SorryDelay = 1500;  // milliseconds
// A refusal that says why stays longer: its reason is a sentence to read.
constexpr int RefusalDelay = 3500;

// Modal screens read the keyboard directly: an extended key's leading zero is
// dropped and its scan code counts as a character.
uint8_t ReadModalKey();
// Reads keys until ENTER.
void WaitForEnter();

// What the modal screen that reads the keyboard now waits for, for whoever
// turns taps into keys and offers keys on a touch screen: a tap on the screen
// is ENTER where tapIsEnter ("Press ENTER to continue"), and the letters it
// takes (words separated by blanks; "" for none). One is set for the span of
// each modal wait and the one it hides comes back after it.
class ModalWait {
 public:
  ModalWait(bool tapIsEnter, const char* letters);
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;
  const bool tapIsEnter;
  const char* const letters;

 private:
  ModalWait* const hidden_;
};
// The wait in force; none while the main loop reads the keys.
const ModalWait* CurrentModalWait();

// "Sorry.  That is incorrect.  Please try again." on row 22 for SorryDelay,
// then rows 20..22 cleared. The caller's refresh marks are widened to those
// rows (dirtyFromRow..dirtyToRow, the rows the next refresh repaints) and
// screenDrawn is cleared, so the next refresh draws what the message covered.
void ShowSorry(int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn);
// The same with the reason the answer is wrong (the rule it breaks) on rows
// 20 and 21 above the "Sorry" line, broken at blanks, for RefusalDelay. An
// empty reason is the plain message.
void ShowSorry(const std::string& reason, int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn);
// The lines a reason takes on rows 20 and 21 (at most two of 80 columns; a
// longer one is cut).
std::vector<std::string> RefusalLines(const std::string& reason);
// A message at (10, 10) and "Press ENTER to continue." at (10, 12), then a
// wait for ENTER: the way a failed command reports.
void ShowMessageAndWait(const std::string& message);
