// Waiting. The window backend keeps handling events while it waits (keys typed
// meanwhile stay buffered); the headless backend only advances a virtual clock.
#pragma once
#include <cstdint>

void Delay(int milliseconds);
uint64_t ElapsedMilliseconds();  // since the backend started (virtual when headless)
