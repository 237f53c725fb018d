// What every fuzz target shares: a private working folder, the in-process
// session (support/session.h, whose end of input unwinds back to the target),
// the reset of every global between two inputs, and the checks that a run
// left nothing unsound on the screen or the printer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/session.h"

// Once per process: a fresh working folder as the current directory, with the
// data folder of the source tree.
void FuzzInitOnce();
// Empties the working folder (files saved or printed by the previous input).
void ClearWorkFolder();
// Puts the program back to its start-up state and starts graphics on adapter
// (0 VGA, 1 EGA, 2 Hercules, 3 CGA).
void StartFreshProgram(int adapter = 0);
// The keys of an input are typed with support/session.h: FeedKeys through the
// main loop (a run whose keys ran out inside a modal screen cannot be saved
// from there), RunWithKeys for one routine.

// The bytes Save would write for the current work ("" when it refuses).
std::vector<uint8_t> SavedBytes();

// A file of the working folder, written whole.
void WriteWorkFile(const std::string& name, const uint8_t* data, size_t size);
std::string ReadWorkFile(const std::string& name);

// Aborts (so libFuzzer reports the input) when the text shows a number that
// is not a number: "NaN" anywhere, or a bare "Inf" that no label explains.
void CheckNoNonFiniteText(const std::string& text, const char* where);
// The screen text and the printer file after a run. Texts that come from the
// input itself (typed, or read from a file) may spell "NaN" or "Inf", and
// numbers of hostile size (an exponent of two digits or more, six digits in a
// row) may honestly overflow, which the screen shows as Inf or NaN; pass the
// input so that the check is skipped when either could be.
void CheckScreenAndPrinter(const uint8_t* input, size_t size);
// Save of the current work, reopened and saved again, gives the same bytes:
// a file the program writes always opens to the same work.
void CheckSaveRoundTrip();

[[noreturn]] void FuzzFail(const std::string& message);
