// Stand-ins for Frank-Wolfe, SUMT and the modified simplex method until they
// are built. Delete this file when the real ones land.
#include "files/bytes.h"
#include "files/list_block.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "shell/intro.h"

bool nlpModelEntered = false;
uint8_t fwProcedureFlagA = 0;
uint8_t fwProcedureFlagB = 0;
uint8_t fwListExists = 0;
uint8_t sumtListExists = 0;
constexpr int SumtModelSize = 7316;

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

void StartNlpEntry() { NotYet(); }
void NlpEntryOnKey(uint8_t) {}
void NlpEntryRedraw() {}
void StartFrankWolfe() { NotYet(); }
void FrankWolfeOnKey(uint8_t) {}
void FrankWolfeRedraw() {}
void StartSumt() { NotYet(); }
void SumtOnKey(uint8_t) {}
void SumtRedraw() {}
void StartModifiedSimplex() { NotYet(); }
void ModifiedSimplexRedraw() {}
void RunFrankWolfeDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void RunSumtDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
void PrintFrankWolfe() {}
void PrintSumt() {}
bool FwOnlyFirstIteration() { return true; }
bool FwFirstLpSolutionFeasible() { return false; }

void ResetConstrainedNlpWork() {
  nlpModelEntered = false;
  fwProcedureFlagA = 0;
  fwProcedureFlagB = 0;
  fwListExists = 0;
  sumtListExists = 0;
}
// Empty lists and an empty SUMT model, written in the file's own layout.
void WriteFwIterationBlock(ByteWriter& out) { out.Byte(0); }
void ReadFwIterationBlock(ByteReader& in) {
  long current;
  ReadListBlock(in, current, [](ByteReader& r) { r.Skip(1312); });
}
void WriteSumtIterationBlock(ByteWriter& out) { out.Byte(0); }
void ReadSumtIterationBlock(ByteReader& in) {
  long current;
  ReadListBlock(in, current, [](ByteReader& r) { r.Skip(304); });
}
void WriteSumtModelBlock(ByteWriter& out) { out.Zeros(SumtModelSize); }
void ReadSumtModelBlock(ByteReader& in) { in.Skip(SumtModelSize); }
