// Opens the window backend module (meridan-sdl.so) when a window is wanted.
// Linked into the program only, never into the module or the tests' library.
#pragma once
#include <string>

#include "platform/backend.h"

// The window backend, or nullptr with the reason (the module missing or not
// loadable, where it was looked for). scale 0 asks for the largest zoom that
// fits the display.
const Backend* OpenWindowModule(int scale, bool fullscreen, std::string& reason);
