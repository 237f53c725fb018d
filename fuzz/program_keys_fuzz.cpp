// The whole program driven by key sequences, in-process on the in-memory
// screen with its virtual clock: every menu, procedure, demonstration, help
// page, Save, Open and Print is reachable. The first byte picks the adapter
// (VGA, EGA, Hercules, CGA); the rest are the key bytes as the keyboard gives
// them (an extended key is a 0 byte and its scan code). The dictionary
// fuzz/program_keys.dict holds the function keys, the arrows and hostile
// numbers. After the keys run out: nothing on the screen or the printer is a
// number that is not finite, and a work left in the main loop saves and
// reopens to the same bytes.
#include <cstdint>
#include <vector>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 40000) return 0;
  StartFreshProgram(data[0]);
  bool waiting = FeedKeys(std::vector<uint8_t>(data + 1, data + size)) != SessionEnd::KeysRanOut;
  CheckScreenAndPrinter(data, size);
  // Inside a modal screen the work is half-way through a command (a start
  // routine's introduction, say) and cannot be saved from there.
  if (waiting) CheckSaveRoundTrip();
  return 0;
}
