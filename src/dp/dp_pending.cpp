// Stand-ins for the dynamic-programming area until its procedures are built.
// Delete this file when the real ones land.
#include "dp/dp_work.h"
#include "shell/intro.h"

[[gnu::weak]] uint8_t dpStarted = 0;

[[gnu::weak]] void StartDpProcedure() { ShowMessageAndWait("This procedure is not available yet."); }
[[gnu::weak]] void DpEntryOnKey(uint8_t) {}
[[gnu::weak]] void DpEntryRedraw() {}
[[gnu::weak]] void DpSolveOnKey(uint8_t) {}
[[gnu::weak]] void DpSolveRedraw() {}
[[gnu::weak]] void RunDpDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void PrintDpWork() {}
[[gnu::weak]] void ResetDpWork() { dpStarted = 0; }
[[gnu::weak]] bool WriteDpTail(ByteWriter&) { return false; }
[[gnu::weak]] bool ReadDpTail(ByteReader&) { return false; }
