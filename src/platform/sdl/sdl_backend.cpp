// The window backend. In a resizable window the framebuffer is shown with
// whole-number zoom and nearest-pixel sampling, letterboxed; in full screen
// (F11 and Alt+Enter switch it, and never reach the program) it fills the
// display's height, scaled sharp at any zoom (platform/sharp_scale.h). Keys become the bytes a PC
// keyboard read gives: ordinary characters from text input, F1..F6 and the
// arrows as a 0 byte and the scan code. A click or tap becomes the pointer
// bytes of its cell; Ctrl+V types the clipboard.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sharp_scale.h"
#include "platform/window_scale.h"

namespace {

// Set by MeridanSdlBackend before the window opens: the program's side, the
// requested zoom (0: the largest that fits) and full screen.
SdlHost host = {nullptr, nullptr, nullptr};
int windowScale = 0;
bool startFullscreen = false;

// The open window: from SdlInit to SdlShutdown.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
// The picture scaled to a zoom that is not whole, and where it stands in
// the window's output pixels; set by each present.
SDL_Texture* scaledTexture = nullptr;
std::vector<uint32_t> scaledPixels;
PictureRect shownAt;
int frameWidth = 0;
int frameHeight = 0;
std::vector<uint32_t> pixels;
std::deque<uint8_t> pendingBytes;  // typed but not yet read
bool windowClosed = false;
uint64_t startTicks = 0;

// CGA's 200 lines were shown on a 4:3 monitor: every line is shown twice so
// the picture keeps its proportions.
int LineRepeat() { return frameHeight <= 200 ? 2 : 1; }

void ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PushExtended(uint8_t scan) {
  pendingBytes.push_back(0);
  pendingBytes.push_back(scan);
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  SDL_Keycode code = key.keysym.sym;
  bool alt = key.keysym.mod & KMOD_ALT;
  if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
    if (!key.repeat) ToggleFullscreen();
    return;
  }
  switch (code) {
    case SDLK_F1: PushExtended(ScanF1); break;
    case SDLK_F2: PushExtended(ScanF2); break;
    case SDLK_F3: PushExtended(ScanF3); break;
    case SDLK_F4: PushExtended(ScanF4); break;
    case SDLK_F5: PushExtended(ScanF5); break;
    case SDLK_F6: PushExtended(ScanF6); break;
    case SDLK_UP: PushExtended(ScanUp); break;
    case SDLK_DOWN: PushExtended(ScanDown); break;
    case SDLK_LEFT: PushExtended(ScanLeft); break;
    case SDLK_RIGHT: PushExtended(ScanRight); break;
    case SDLK_PAGEUP: PushExtended(ScanPageUp); break;
    case SDLK_PAGEDOWN: PushExtended(ScanPageDown); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: pendingBytes.push_back(KeyEnter); break;
    case SDLK_TAB: pendingBytes.push_back(KeyTab); break;
    case SDLK_ESCAPE: pendingBytes.push_back(KeyEsc); break;
    case SDLK_BACKSPACE: pendingBytes.push_back(KeyBackspace); break;
    default: break;  // characters arrive as text input
  }
  // The keypad's arrows, when Num Lock leaves them arrows.
  if (!(key.keysym.mod & KMOD_NUM)) {
    switch (code) {
      case SDLK_KP_8: PushExtended(ScanUp); break;
      case SDLK_KP_2: PushExtended(ScanDown); break;
      case SDLK_KP_4: PushExtended(ScanLeft); break;
      case SDLK_KP_6: PushExtended(ScanRight); break;
      case SDLK_KP_9: PushExtended(ScanPageUp); break;
      case SDLK_KP_3: PushExtended(ScanPageDown); break;
      default: break;
    }
  }
}

// Printable ASCII as typed; any other character as KeyNotAscii, so that what
// cannot be taken is refused where it is typed, not lost on the way.
void PushText(const char* text, bool wholeText) {
  for (const char* p = text; *p && (wholeText || (*p != '\n' && *p != '\r')); ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 32 && c <= 126) pendingBytes.push_back(c);
    else if (c >= 0x80 && StartsUtf8Character(c)) pendingBytes.push_back(KeyNotAscii);
  }
}

void HandleText(const char* text) { PushText(text, true); }

// ---- Pointer and clipboard ----

// A left click or a tap. SDL gives the position in the window's points; the
// output may have more pixels than points (a high-density display), then the
// zoom and the letterbox of the last present are undone.
void HandleClick(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return;
  const int x = static_cast<int>(static_cast<long long>(button.x) * outputWidth / windowWidth);
  const int y = static_cast<int>(static_cast<long long>(button.y) * outputHeight / windowHeight);
  int px = 0, py = 0;
  PointerCell cell;
  if (!PicturePixelAt(shownAt, frameWidth, frameHeight, LineRepeat(), x, y, px, py) ||
      !CellAtPixel(px, py, frameWidth, frameHeight, cell))
    return;
  std::vector<uint8_t> bytes;
  AppendPointerBytes(cell, bytes);
  pendingBytes.insert(pendingBytes.end(), bytes.begin(), bytes.end());
}

// Ctrl+V and Shift+Insert type the clipboard's first line into the program,
// as if typed (the edit field takes it).
bool HandlePaste(const SDL_KeyboardEvent& key) {
  bool ctrl = key.keysym.mod & KMOD_CTRL;
  bool shift = key.keysym.mod & KMOD_SHIFT;
  if (!((ctrl && key.keysym.sym == SDLK_v) || (shift && key.keysym.sym == SDLK_INSERT))) return false;
  if (!SDL_HasClipboardText()) return true;
  char* text = SDL_GetClipboardText();
  if (!text) return true;
  PushText(text, false);  // the first line
  SDL_free(text);
  return true;
}

void SdlPresent();

// The zoom that fits the display's usable area (without the panels and
// docks); a requested zoom that would not fit is shrunk, and said so.
int FittingScale(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return windowScale > 0 ? windowScale : 1;
  int scale = ChooseWindowScale(windowScale, width, height, usable.w, usable.h);
  if (windowScale > 0 && scale < windowScale && host.warn) {
    std::string message = "--scale " + std::to_string(windowScale) + " makes a " +
                          std::to_string(width * windowScale) + "x" + std::to_string(height * windowScale) +
                          " window, larger than the display's usable " + std::to_string(usable.w) + "x" +
                          std::to_string(usable.h) + "; using --scale " + std::to_string(scale);
    host.warn(message.c_str());
  }
  return scale;
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: windowClosed = true; break;
    case SDL_KEYDOWN:
      if (!HandlePaste(event.key)) HandleKeyDown(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN: HandleClick(event.button); break;
    case SDL_TEXTINPUT: HandleText(event.text.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SdlPresent();
      break;
    default: break;
  }
}

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// ---- Backend table ----

bool SdlInit(int width, int height, std::string& reason) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A 640x480 picture scaled by whole numbers needs no GPU: the software
  // renderer keeps the program near 20 MB, where an OpenGL context maps the
  // graphics driver (often with a whole compiler) for over 100 MB. The
  // environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still
  // overrides both.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing and take
  // no keys; the program would wait for ever. That is no window.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driverName = driver ? driver : "";
  if (driverName == "offscreen" || driverName == "dummy" || driverName == "evdev") {
    reason = "no display to open a window on; use --headless to run without one";
    SDL_Quit();
    return false;
  }
  frameWidth = width;
  frameHeight = height;
  int logicalHeight = height * LineRepeat();
  int scale = FittingScale(width, logicalHeight);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (startFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow("Meridan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                            logicalHeight * scale, flags);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    reason = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(window, width, logicalHeight);
  pixels.assign(static_cast<size_t>(width) * height, 0);
  pendingBytes.clear();
  windowClosed = false;
  startTicks = SDL_GetTicks64();
  SDL_StartTextInput();
  return true;
}

// The picture at a zoom that is not whole: scaled here, shown pixel for pixel.
void PresentScaled(const SDL_Rect& to) {
  if (scaledTexture) {
    int w = 0, h = 0;
    SDL_QueryTexture(scaledTexture, nullptr, nullptr, &w, &h);
    if (w != to.w || h != to.h) {
      SDL_DestroyTexture(scaledTexture);
      scaledTexture = nullptr;
    }
  }
  if (!scaledTexture)
    scaledTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, to.w, to.h);
  if (!scaledTexture) {
    SDL_RenderCopy(renderer, texture, nullptr, &to);  // nearest pixels rather than nothing
    return;
  }
  SharpScale(pixels, frameWidth, frameHeight, LineRepeat(), to.w, to.h, scaledPixels);
  for (uint32_t& p : scaledPixels) p |= 0xFF000000u;
  SDL_UpdateTexture(scaledTexture, nullptr, scaledPixels.data(), to.w * static_cast<int>(sizeof(uint32_t)));
  SDL_RenderCopy(renderer, scaledTexture, nullptr, &to);
}

void SdlPresent() {
  if (!renderer) return;
  const std::vector<uint8_t>& fb = host.framebuffer();
  if (fb.size() == pixels.size())
    for (size_t i = 0; i < fb.size(); ++i) pixels[i] = 0xFF000000u | host.shownRgb(fb[i]);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), frameWidth * static_cast<int>(sizeof(uint32_t)));
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int shownHeight = frameHeight * LineRepeat();
  shownAt = PlacePicture(frameWidth, shownHeight, outputWidth, outputHeight, full);
  const SDL_Rect to = {shownAt.x, shownAt.y, shownAt.width, shownAt.height};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const bool whole = frameWidth > 0 && to.w % frameWidth == 0 && shownHeight > 0 && to.h % shownHeight == 0 &&
                     to.w / frameWidth == to.h / shownHeight;
  if (whole)
    SDL_RenderCopy(renderer, texture, nullptr, &to);
  else
    PresentScaled(to);
  SDL_RenderPresent(renderer);
}

bool SdlReadKeyByte(uint8_t& byte) {
  while (pendingBytes.empty()) {
    if (windowClosed || !window) return false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
  }
  byte = pendingBytes.front();
  pendingBytes.pop_front();
  return true;
}

bool SdlKeyWaiting() {
  if (window) PumpEvents();
  return !pendingBytes.empty();
}

// Waits while handling events: keys typed meanwhile are kept, and a closed
// window cuts the wait short.
void SdlDelay(int milliseconds) {
  uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(milliseconds);
  while (window && !windowClosed) {
    uint64_t now = SDL_GetTicks64();
    if (now >= deadline) break;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(deadline - now, 50)))) HandleEvent(event);
  }
}

uint64_t SdlElapsed() { return SDL_GetTicks64() - startTicks; }

// X protocol errors during the teardown (a request about a window the server
// has already destroyed, such as SDL's clipboard window after a paste) would
// make Xlib's default handler end the program with status 1 at its very end,
// after File / Quit. The program is leaving: they are ignored. Xlib is the
// one SDL has loaded, found without linking to it.
int IgnoreXError(void*, void*) { return 0; }

void IgnoreXErrorsFromNowOn() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*, void*);
  if (auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetErrorHandler"))) set(IgnoreXError);
  dlclose(xlib);
}

void SdlShutdown() {
  if (!window) return;
  IgnoreXErrorsFromNowOn();
  SDL_StopTextInput();
  if (scaledTexture) SDL_DestroyTexture(scaledTexture);
  scaledTexture = nullptr;
  scaledPixels.clear();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
}

const Backend sdlBackend = {SdlInit, SdlPresent, SdlReadKeyByte, SdlKeyWaiting, SdlDelay, SdlElapsed, SdlShutdown};

}  // namespace

extern "C" __attribute__((visibility("default"))) const Backend* MeridanSdlBackend(const SdlHost* program,
                                                                                  int scale, bool fullscreen) {
  if (!program || !program->framebuffer || !program->shownRgb) return nullptr;
  host = *program;
  windowScale = scale < 0 ? 0 : scale;
  startFullscreen = fullscreen;
  return &sdlBackend;
}
