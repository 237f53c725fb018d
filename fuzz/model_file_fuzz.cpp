// Open of any model file: the header, the common blocks and the tail of each
// area (lists, tableau chains, trees). The input is the file's bytes, then up
// to 31 key bytes typed after it opens, then one byte saying how many key
// bytes there are. A file that opens is drawn, printed, typed at and saved;
// what it saves must open again to the same bytes. A hostile file may hold any
// reals, NaN and infinities among them, and the screen shows them as they
// are, so the screen is not checked for them here: the sanitizers, the time
// limit and the round trip are the checks.
#include <cstdint>
#include <vector>

#include "files/model_file.h"
#include "shell/app_state.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 200000) return 0;
  size_t keyCount = data[size - 1] & 31;
  if (keyCount > size - 1) keyCount = size - 1;
  size_t fileSize = size - 1 - keyCount;
  std::vector<uint8_t> file(data, data + fileSize);
  std::vector<uint8_t> keys(data + fileSize, data + size - 1);

  StartFreshProgram(0);
  appState.stepCounter = 10;
  if (!DeserializeWork(file)) {
    // A refused file leaves the fresh work as it was: it must save and reopen
    // cleanly.
    CheckSaveRoundTrip();
    return 0;
  }
  // The whole screen of the work as it was saved, then the typed keys.
  appState.screenDrawn = false;
  MarkDirty(1, 25);
  if (FeedKeys(keys) == SessionEnd::KeysRanOut) return 0;  // stopped inside a modal screen
  CheckSaveRoundTrip();
  // The printout of the work: F1, Print, ENTER (and ENTER for any message).
  FeedKeys({0, 59, '4', 13, 13, 13});
  return 0;
}
