// The in-memory backend: the framebuffer stays in graphics.cpp, keys come from
// the list set by HeadlessSetKeys, and Delay only moves a virtual clock, so a
// test never sleeps.
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// Set by HeadlessSetKeys; consumed by reads.
std::vector<uint8_t> scriptKeys;
size_t nextKey = 0;
// Virtual milliseconds since the backend started (reset by init).
uint64_t virtualClock = 0;

bool HeadlessInit(int width, int height, std::string& reason) {
  if (width <= 0 || height <= 0) {
    reason = "no screen size";
    return false;
  }
  virtualClock = 0;
  return true;
}

void HeadlessPresent() {}

bool HeadlessReadKeyByte(uint8_t& byte) {
  if (nextKey >= scriptKeys.size()) return false;
  byte = scriptKeys[nextKey++];
  return true;
}

bool HeadlessKeyWaiting() { return nextKey < scriptKeys.size(); }

void HeadlessDelay(int milliseconds) {
  if (milliseconds > 0) virtualClock += static_cast<uint64_t>(milliseconds);
}

uint64_t HeadlessElapsed() { return virtualClock; }

void HeadlessShutdown() {}

const Backend headlessBackend = {HeadlessInit,  HeadlessPresent, HeadlessReadKeyByte, HeadlessKeyWaiting,
                                 HeadlessDelay, HeadlessElapsed, HeadlessShutdown};

}  // namespace

const Backend& HeadlessBackend() { return headlessBackend; }

void HeadlessSetKeys(const std::vector<uint8_t>& bytes) {
  scriptKeys = bytes;
  nextKey = 0;
}

size_t HeadlessKeysLeft() { return scriptKeys.size() - nextKey; }
