// The window backend (SDL2), built as a module of its own (meridan-sdl.so)
// that the program opens only for a window, so the headless program never
// loads SDL2. It shows the framebuffer scaled in a window and turns the
// keyboard into PC key bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

// What the module reads from the program that opened it: the framebuffer
// and its colours, and where its messages go.
struct SdlHost {
  const std::vector<uint8_t>& (*framebuffer)();
  uint32_t (*shownRgb)(uint8_t index);
  void (*warn)(const char* message);
};

// The module's one entry point, looked up by name. Before InitGraph: the
// requested whole-number zoom (0: the largest that fits the display) and
// whether the window starts full screen.
#define MERIDAN_SDL_ENTRY "MeridanSdlBackend"
extern "C" const Backend* MeridanSdlBackend(const SdlHost* host, int scale, bool fullscreen);
