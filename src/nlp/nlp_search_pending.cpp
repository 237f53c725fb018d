// Stand-ins for the nonlinear search procedures, the area-6 reset and tail
// until they are built. Delete this file when the real ones land.
#include "files/bytes.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "shell/intro.h"


static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

void StartOneDimInteractive() { NotYet(); }
void StartOneDimAutomatic() { NotYet(); }
void StartGradientInteractive() { NotYet(); }
void StartGradientAutomatic() { NotYet(); }
void OneDimInteractiveOnKey(uint8_t) {}
void OneDimInteractiveRedraw() {}
void OneDimAutomaticOnKey(uint8_t) {}
void OneDimAutomaticRedraw() {}
void GradientInteractiveOnKey(uint8_t) {}
void GradientInteractiveRedraw() {}
void GradientAutomaticOnKey(uint8_t) {}
void GradientAutomaticRedraw() {}
void RunGradientDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void PrintOneDimInteractive() {}
void PrintOneDimAutomatic() {}
void PrintGradientInteractive() {}
void PrintGradientAutomatic() {}
void ResetNlpWork() { ResetConstrainedNlpWork(); }
bool WriteNlpTail(ByteWriter&) { return false; }
bool ReadNlpTail(ByteReader& in) {
  in.Fail();
  return false;
}
