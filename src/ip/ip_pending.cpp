// Stand-ins for the integer-programming area until its procedures are built.
// Delete this file when the real ones land.
#include "files/bytes.h"
#include "ip/ip_work.h"
#include "shell/intro.h"

// These are ordinary definitions, not weak ones, so linking this file with another that defines
// the same names is an error.
bool bipEntered = false;
bool mipEntered = false;
uint8_t tableauChainExists = 0;

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

// Shows the message without setting bipEntered, so the entry never unlocks the binary algorithm.
void StartBipEntry() { NotYet(); }
void StartMipEntry() { NotYet(); }
void StartBipSolve() { NotYet(); }
void StartMipSolve() { NotYet(); }
void IpEntryOnKey(uint8_t) {}
void IpEntryRedraw() {}
void BipSolveOnKey(uint8_t) {}
void BipSolveRedraw() {}
void MipSolveOnKey(uint8_t) {}
void MipSolveRedraw() {}
void RunBipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void RunMipDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void ResetIpWork() {
  bipEntered = false;
  mipEntered = false;
  tableauChainExists = 0;
}
bool WriteWorkingModel(ByteWriter&) { return false; }
bool WriteTableauChain(ByteWriter&) { return false; }
int16_t WorkingModelVariableCount() { return 0; }
int16_t WorkingModelConstraintCount() { return 0; }
bool WriteIpTail(ByteWriter&) { return false; }
void PrintLinearModel() {}
void PrintBipTree() {}
void PrintMipTree() {}
// False here sends PrintMipWork to PrintMipTree, which prints nothing, so only the headings
// appear.
bool CurrentTableauUnbounded() { return false; }
bool MipCurrentIsRoot() { return false; }

// With no return value, marking the reader as failed is how this tells the caller that nothing was
// loaded.
void ReadWorkingModel(ByteReader& in) { in.Fail(); }
void ReadTableauChain(ByteReader& in) { in.Fail(); }
bool ReadIpTail(ByteReader& in) {
  in.Fail();
  return false;
}
