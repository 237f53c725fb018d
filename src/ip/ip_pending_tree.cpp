// Stand-ins for the branch-and-bound procedures, their printouts,
// demonstrations and the area-5 tail until they are built; weak, so a real definition replaces each
// one. Delete this file when the real ones have all landed.
#include "files/bytes.h"
#include "ip/ip_work.h"
#include "shell/intro.h"

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

[[gnu::weak]] void StartBipSolve() { NotYet(); }
[[gnu::weak]] void StartMipSolve() { NotYet(); }
[[gnu::weak]] void BipSolveOnKey(uint8_t) {}
[[gnu::weak]] void BipSolveRedraw() {}
[[gnu::weak]] void MipSolveOnKey(uint8_t) {}
[[gnu::weak]] void MipSolveRedraw() {}
[[gnu::weak]] void RunBipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void RunMipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void ResetIpTreeWork() {}
[[gnu::weak]] bool WriteIpTail(ByteWriter&) { return false; }
[[gnu::weak]] bool ReadIpTail(ByteReader& in) {
  in.Fail();
  return false;
}
[[gnu::weak]] void PrintLinearModel() {}
[[gnu::weak]] void PrintBipTree() {}
[[gnu::weak]] void PrintMipTree() {}
[[gnu::weak]] bool MipCurrentIsRoot() { return false; }
