// The geometry screen (geometry_screen.h).
#include "shell/geometry_screen.h"

#include "platform/keyboard.h"
#include "platform/graphics.h"
#include "shell/file_commands.h"
#include "toolkit/grid.h"

namespace {

constexpr char GeometryKeys[] = "ENTER or ESC: back.      F5: what the picture shows.";

void DrawGeometryScreen(const GeometryPicture& picture) {
  ClearScreen();
  DrawGeometry(picture);
  DrawText(GeometryKeys, 1, 25, 80);
}

}  // namespace

void DrawGeometryKeyHint(int16_t col, int16_t row) {
  DrawText(GeometryKeyHint, col, row, static_cast<int16_t>(sizeof(GeometryKeyHint) - 1));
}

bool IsGeometryKey(uint8_t code) { return code == 'G' || code == 'g'; }

void ShowGeometryScreen(const GeometryPicture& picture, const std::string& helpFile, int16_t helpSection,
                        int16_t helpPage) {
  // The screen comes back as it was, pixel for pixel, text and all: what a
  // procedure drew at once (a message, a search's progress) is kept too.
  GraphicsSnapshot shown;
  TakeGraphicsSnapshot(shown);
  const std::string shownText = ScreenText();
  const CellMarks shownMarks = TakeCellMarks();
  DrawGeometryScreen(picture);
  for (;;) {
    const uint8_t b = ReadKeyByte();
    if (b == 0) {
      if (ReadKeyByte() == ScanF5) {
        fileCommands.helpPage(helpFile, helpSection, helpPage);
        DrawGeometryScreen(picture);
      }
      continue;
    }
    if (b == KeyEnter || b == KeyEsc) break;
  }
  RestoreGraphicsSnapshot(shown);
  RestoreScreenText(shownText);
  RestoreCellMarks(shownMarks);
}
