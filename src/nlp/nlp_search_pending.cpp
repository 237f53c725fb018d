// Stand-in for the gradient demonstration until it is built; weak, so the
// real definition replaces it. Delete this file when it has landed.
#include "nlp/nlp_work.h"
#include "shell/intro.h"

[[gnu::weak]] void RunGradientDemo() { ShowMessageAndWait("This demonstration is not available yet."); }
