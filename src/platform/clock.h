// Waiting. The window backend keeps handling events while it waits (keys typed
// meanwhile stay buffered); the headless backend only advances a virtual clock.
#pragma once
#include <cstdint>

// A pause with the screen shown: a message stays for that long.
void Delay(int milliseconds);
// The same for one step of an animation (no message of its own).
void AnimationDelay(int milliseconds);
uint64_t ElapsedMilliseconds();  // since the backend started (virtual when headless)
