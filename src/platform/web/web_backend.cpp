// The browser backend. The program runs as one long call of main; whenever it
// waits (a key, a Delay) Asyncify unwinds it back to the browser and resumes
// it when the page has a key or the time is up, so the code above runs as it
// does everywhere else. The page (web/page.js) keeps the key queue and draws.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace {

// The screen: from WebInit to WebShutdown. pixels holds the framebuffer as
// the canvas wants it, four bytes R, G, B, A per pixel.
int frameWidth = 0;
int frameHeight = 0;
std::vector<uint32_t> pixels;
double startTime = 0.0;

// ---- The page ----

EM_JS(void, PageStart, (int width, int height), { Module.page.start(width, height); });
EM_JS(void, PageShow, (const uint32_t* rgba, int width, int height), { Module.page.show(rgba, width, height); });
EM_ASYNC_JS(int, PageNextKey, (), { return await Module.page.nextKey(); });
EM_JS(int, PageKeyWaiting, (), { return Module.page.keyWaiting() ? 1 : 0; });
EM_JS(void, PageEnded, (), { Module.page.ended(); });

// ---- Backend table ----

bool WebInit(int width, int height, std::string& reason) {
  if (width <= 0 || height <= 0) {
    reason = "no screen size";
    return false;
  }
  frameWidth = width;
  frameHeight = height;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  startTime = emscripten_get_now();
  PageStart(width, height);
  return true;
}

void WebPresent() {
  const std::vector<uint8_t>& fb = Framebuffer();
  if (fb.size() != pixels.size()) return;
  // Wasm is little-endian: the bytes of 0xAABBGGRR are R, G, B, A.
  for (size_t i = 0; i < fb.size(); ++i) {
    uint32_t rgb = ShownRgb(fb[i]);
    pixels[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
  PageShow(pixels.data(), frameWidth, frameHeight);
}

// A page never runs out of keys: the read waits until the student types.
bool WebReadKeyByte(uint8_t& byte) {
  int key = PageNextKey();
  byte = static_cast<uint8_t>(key);
  return true;
}

bool WebKeyWaiting() { return PageKeyWaiting() != 0; }

// The browser gets its turn while the program waits: the canvas is painted
// and keys typed meanwhile join the queue.
void WebDelay(int milliseconds) {
  if (milliseconds > 0) emscripten_sleep(static_cast<unsigned>(milliseconds));
}

uint64_t WebElapsed() {
  double ms = emscripten_get_now() - startTime;
  return ms > 0 ? static_cast<uint64_t>(ms) : 0;
}

void WebShutdown() {
  pixels.clear();
  PageEnded();
}

const Backend webBackend = {WebInit, WebPresent, WebReadKeyByte, WebKeyWaiting, WebDelay, WebElapsed, WebShutdown};

}  // namespace

const Backend& WebBackend() { return webBackend; }
