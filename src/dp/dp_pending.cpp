// Stand-ins for the dynamic-programming area until its procedures are built.
// Delete this file when the real ones land.
#include "dp/dp_work.h"
#include "shell/intro.h"

uint8_t dpStarted = 0;

void StartDpProcedure() { ShowMessageAndWait("This procedure is not available yet."); }
void DpEntryOnKey(uint8_t) {}
void DpEntryRedraw() {}
void DpSolveOnKey(uint8_t) {}
void DpSolveRedraw() {}
void RunDpDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void PrintDpWork() {}
void ResetDpWork() { dpStarted = 0; }
bool WriteDpTail(ByteWriter&) { return false; }
bool ReadDpTail(ByteReader&) { return false; }
