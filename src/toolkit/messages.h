// The messages every procedure shows the same way: "Sorry" for a wrong
// answer and a message that waits for ENTER, with the modal key readers
// they and the other modal screens wait with.
#pragma once
#include <cstdint>
#include <string>

constexpr int SorryDelay = 1500;  // milliseconds

// Modal screens read the keyboard directly: an extended key's leading zero is
// dropped and its scan code counts as a character.
uint8_t ReadModalKey();
// Reads keys until ENTER.
void WaitForEnter();

// "Sorry.  That is incorrect.  Please try again." on row 22 for SorryDelay,
// then rows 20..22 cleared. The caller's refresh marks are widened to those
// rows (dirtyFromRow..dirtyToRow, the rows the next refresh repaints) and
// screenDrawn is cleared, so the next refresh draws what the message covered.
void ShowSorry(int16_t& dirtyFromRow, int16_t& dirtyToRow, bool& screenDrawn);
// A message at (10, 10) and "Press ENTER to continue." at (10, 12), then a
// wait for ENTER: the way a failed command reports.
void ShowMessageAndWait(const std::string& message);
