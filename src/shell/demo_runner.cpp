// The skeleton every demonstration runs in (see demo_runner.h).
#include "shell/demo_runner.h"

#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

namespace {

// ENTER or ESC (returned); every other key, extended ones included, is ignored.
uint8_t WaitForDemoKey() {
  ModalWait wait(true, "");  // "Press ENTER": a tap goes on
  while (true) {
    uint8_t b = ReadKeyByte();
    // An extended key comes as 0 and then a second byte. That byte is read off here, or a code
    // equal to ENTER or ESC would end the wait.
    if (b == 0) {
      ReadKeyByte();
      continue;
    }
    if (b == KeyEnter || b == KeyEsc) return b;
  }
}

void ShowMissingDemoFile(const DemoSteps& steps) {
  const std::string name = steps.fileName;
  if (steps.whenMissing == MissingDemoFile::CantFind) {
    ShowMessageAndWait("Can't find " + name + " on disk.");
    return;
  }
  DrawText("An Input/Output error has occurred:", 1, 15, 80);
  DrawText("The " + name + " file could not be found.", 1, 16, 80);
  DrawText("Press RETURN.", 1, 18, 20);
  WaitForDemoKey();
}

void ShowScreens(const DemoSteps& steps, TextFile& file) {
  // Runs once, before any draw, and leaves the file where the first draw goes on reading.
  const int screens = steps.begin(file);
  for (int screen = 1; screen <= screens; ++screen) {
    steps.draw(file, screen);
    const bool last = screen == screens || (steps.stopAtFileEnd && file.eof());
    // The key is waited for before last is tested, so the final screen also stays until the
    // student answers. With 3 screens, next runs after 1 and 2 only.
    if (WaitForDemoKey() == KeyEsc || last) break;
    if (steps.next) steps.next(screen);
  }
}

}  // namespace

void RunDemonstration(const DemoSteps& steps) {
  ClearScreen();
  TextFile file;
  if (file.OpenData(steps.fileName)) {
    ShowScreens(steps, file);
    file.Close();
  } else {
    ShowMissingDemoFile(steps);
  }
  // Reached with or without the file, so the missing-file message is wiped too.
  ClearScreen();
  MarkDirty(1, 25);
  appState.screenDrawn = false;
}
