// What every fuzz target shares: a private working folder, the in-memory
// backend with the end of input turned into an exception that unwinds back to
// the target, the reset of every global between two inputs, and the checks
// that a run left nothing unsound on the screen or the printer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Thrown by the input-ended handler: the key list ran out while the program
// waited for a key. Unwinding runs every destructor, so nothing leaks.
struct InputEndedSignal {};

// Once per process: a fresh working folder as the current directory, the data
// folder of the source tree, the in-memory backend and the throwing handler.
void FuzzInitOnce();
// Empties the working folder (files saved or printed by the previous input).
void ClearWorkFolder();
// Puts the program back to its start-up state and starts graphics on adapter
// (0 VGA, 1 EGA, 2 Hercules, 3 CGA).
void StartFreshProgram(int adapter = 0);
// Runs the main loop on these key bytes until they run out or File / Quit.
// True when the program was back in the main loop, waiting for the next key
// (the state a student can save); false when the keys ran out inside a modal
// screen (a menu, a prompt, an introduction, a demonstration).
bool RunProgramKeys(const std::vector<uint8_t>& keys);
// Calls body with these key bytes as the keyboard. True when body returned by
// itself, false when the keys ran out first.
bool WithKeys(const std::vector<uint8_t>& keys, void (*body)());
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
