// The window backend (SDL2): shows the framebuffer scaled in a window and
// turns the keyboard into PC key bytes. Only the meridan program links it.
#pragma once
#include "platform/backend.h"

const Backend& SdlBackend();
// Before InitGraph: the whole-number zoom of the window and whether it starts
// full screen.
void SdlSetWindowOptions(int scale, bool fullscreen);
