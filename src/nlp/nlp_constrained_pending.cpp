// Stand-ins for Frank-Wolfe, SUMT and the modified simplex method until they
// are built. Delete this file when the real ones land.
#include "files/bytes.h"
#include "files/list_block.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "shell/intro.h"

[[gnu::weak]] bool nlpModelEntered = false;
[[gnu::weak]] uint8_t fwProcedureFlagA = 0;
[[gnu::weak]] uint8_t fwProcedureFlagB = 0;

static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

[[gnu::weak]] void StartNlpEntry() { NotYet(); }
[[gnu::weak]] void NlpEntryOnKey(uint8_t) {}
[[gnu::weak]] void NlpEntryRedraw() {}
[[gnu::weak]] void StartFrankWolfe() { NotYet(); }
[[gnu::weak]] void FrankWolfeOnKey(uint8_t) {}
[[gnu::weak]] void FrankWolfeRedraw() {}
[[gnu::weak]] void StartSumt() { NotYet(); }
[[gnu::weak]] void SumtOnKey(uint8_t) {}
[[gnu::weak]] void SumtRedraw() {}
[[gnu::weak]] void StartModifiedSimplex() { NotYet(); }
[[gnu::weak]] void ModifiedSimplexRedraw() {}
[[gnu::weak]] void RunFrankWolfeDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void RunSumtDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void PrintFrankWolfe() {}
[[gnu::weak]] void PrintSumt() {}
