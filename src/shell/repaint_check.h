// The repaint check of the tests: at every wait of the main loop for a key,
// the screen must be the one a full repaint (F4) of the same work draws,
// pixel for pixel. Owns only its findings; the screen and the state it
// repaints from are put back exactly as they were, so a run goes on as it
// would without the check.
#pragma once
#include <string>
#include <vector>

// On: the main loop calls the check before each key it reads (and the
// findings so far are forgotten).
void SetRepaintCheck(bool on);
// The check itself, as the main loop calls it at a wait for a key.
void CheckRepaint();
// One line for each wait whose screen differs from its repaint (the first 50).
const std::vector<std::string>& RepaintFindings();
