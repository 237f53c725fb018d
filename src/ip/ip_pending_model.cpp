// Stand-ins for the linear models, their entry form and the simplex solver
// until they are built. Delete this file when the real ones land.
#include "files/bytes.h"
#include "ip/ip_work.h"
#include "shell/intro.h"

bool bipEntered = false;
bool mipEntered = false;
uint8_t tableauChainExists = 0;

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

void StartBipEntry() { NotYet(); }
void StartMipEntry() { NotYet(); }
void IpEntryOnKey(uint8_t) {}
void IpEntryRedraw() {}
void ResetIpWork() {
  bipEntered = false;
  mipEntered = false;
  tableauChainExists = 0;
  ResetIpTreeWork();
}
bool WriteWorkingModel(ByteWriter&) { return false; }
void ReadWorkingModel(ByteReader& in) { in.Fail(); }
bool WriteTableauChain(ByteWriter&) { return false; }
void ReadTableauChain(ByteReader& in) { in.Fail(); }
int16_t WorkingModelVariableCount() { return 0; }
int16_t WorkingModelConstraintCount() { return 0; }
bool CurrentTableauUnbounded() { return false; }
