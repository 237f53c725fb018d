// The page's window into the program for its end-to-end test:
// window.meridan.screenText() returns what this gives, the screen text of the
// toolkit's grid (25 lines of 80 characters), exactly as --screen-text writes it.
#include <emscripten.h>

#include <string>

#include "toolkit/grid.h"

namespace {

// Holds the last answer until the page has copied it.
std::string lastScreenText;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* meridan_screen_text() {
  lastScreenText = ScreenText();
  return lastScreenText.c_str();
}
