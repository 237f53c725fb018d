// Stand-ins for the nonlinear search procedures, the area-6 reset and tail
// until they are built; weak, so a real definition replaces each one.
// Delete this file when the real ones have all landed.
#include "files/bytes.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "shell/intro.h"


static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

[[gnu::weak]] void StartOneDimInteractive() { NotYet(); }
[[gnu::weak]] void StartOneDimAutomatic() { NotYet(); }
[[gnu::weak]] void StartGradientInteractive() { NotYet(); }
[[gnu::weak]] void StartGradientAutomatic() { NotYet(); }
[[gnu::weak]] void OneDimInteractiveOnKey(uint8_t) {}
[[gnu::weak]] void OneDimInteractiveRedraw() {}
[[gnu::weak]] void OneDimAutomaticOnKey(uint8_t) {}
[[gnu::weak]] void OneDimAutomaticRedraw() {}
[[gnu::weak]] void GradientInteractiveOnKey(uint8_t) {}
[[gnu::weak]] void GradientInteractiveRedraw() {}
[[gnu::weak]] void GradientAutomaticOnKey(uint8_t) {}
[[gnu::weak]] void GradientAutomaticRedraw() {}
[[gnu::weak]] void RunGradientDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void PrintOneDimInteractive() {}
[[gnu::weak]] void PrintOneDimAutomatic() {}
[[gnu::weak]] void PrintGradientInteractive() {}
[[gnu::weak]] void PrintGradientAutomatic() {}
[[gnu::weak]] void ResetNlpWork() { ResetConstrainedNlpWork(); }
[[gnu::weak]] bool WriteNlpTail(ByteWriter&) { return false; }
[[gnu::weak]] bool ReadNlpTail(ByteReader& in) {
  in.Fail();
  return false;
}
