// Stand-ins for the branch-and-bound procedures, their printouts,
// demonstrations and the area-5 tail until they are built. Delete this file
// when the real ones land.
#include "files/bytes.h"
#include "ip/ip_work.h"
#include "shell/intro.h"

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

void StartBipSolve() { NotYet(); }
void StartMipSolve() { NotYet(); }
void BipSolveOnKey(uint8_t) {}
void BipSolveRedraw() {}
void MipSolveOnKey(uint8_t) {}
void MipSolveRedraw() {}
void RunBipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void RunMipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void ResetIpTreeWork() {}
bool WriteIpTail(ByteWriter&) { return false; }
bool ReadIpTail(ByteReader& in) {
  in.Fail();
  return false;
}
void PrintLinearModel() {}
void PrintBipTree() {}
void PrintMipTree() {}
bool MipCurrentIsRoot() { return false; }
