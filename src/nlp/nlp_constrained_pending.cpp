// Stand-ins for Frank-Wolfe, SUMT and the modified simplex method until they
// are built. Delete this file when the real ones land.
#include "files/bytes.h"
#include "files/list_block.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "shell/intro.h"


static void NotYet() { ShowMessageAndWait("This procedure is not available yet."); }

[[gnu::weak]] void StartModifiedSimplex() { NotYet(); }
[[gnu::weak]] void ModifiedSimplexRedraw() {}
[[gnu::weak]] void RunFrankWolfeDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
[[gnu::weak]] void RunSumtDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
