// The demonstration of area 4: eighteen text screens of a worked example read
// from DYNAMIC.DMO, with the figures, rules and boxes of the live procedure
// drawn over them. Reads no model and changes none; only the screen is used.
#include "dp/dp_draw.h"
#include "dp/dp_work.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "shell/demo_runner.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

namespace {

constexpr int DemoScreenCount = 18;
const char* const DemoFileName = "DYNAMIC.DMO";

// Items the live screens draw and the demonstration must take away again are
// drawn in the background colour.
template <typename Draw>
void Erased(Draw draw) {
  SetColor(Black);
  draw();
  SetColor(White);
}

void LessOrEqualSigns(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
  DrawRelation(0, c1, r1);
  DrawRelation(0, static_cast<int16_t>(c1 + 5), r1);
  DrawRelation(0, c2, r2);
  DrawRelation(0, static_cast<int16_t>(c2 + 5), r2);
}

// The worked example's f tables have three decisions; their frame, the
// selection rectangle and the fields stand where the procedure draws them.
constexpr int DemoDecisions = 3;

// The stage table frame of screens 11 and 15 (a table of `rows` states whose
// row `entryRow` holds the entry being calculated, decision column 2) with the
// next-stage values and the field of the contribution p.
void StageTableFrame(int rows, int entryRow) {
  const int d = DemoDecisions;
  Underline(1, 15, 79);
  Underline(1, 2.5, 6 * d + 20);
  VerticalRule(5, 1, rows + 3);
  VerticalRule(6 * d + 7, 1, rows + 3);
  VerticalRule(6 * d + 16, 1, rows + 3);
  LineInCells(0.5, 0.5, 5, 2.5);
  Underline(69, 2.5, 11);
  VerticalRule(71, 2, 5);
  DrawEntrySelection(entryRow, 2);
  DrawSelectionBox(58, 12, 5, 1);
}

// Screens 12 and 16: the transition of the chosen entry drawn small at the
// bottom, the next-stage values beside it, and the field moved on to f*.
void TransitionFigure() {
  DrawStageCircle(10, 19.3);
  DrawStageCircle(32, 19.3);
  LineInCells(12.5, 18.5, 28.5, 18.5);
  LineInCells(28.5, 18.5, 27.5, 18);
  LineInCells(28.5, 18.5, 27.5, 19);
  Underline(69, 17.5, 10);
  VerticalRule(71, 17, 5);
  Erased([] { DrawSelectionBox(58, 12, 5, 1); });
  DrawSelectionBox(66, 12, 5, 1);
}

void DrawDecorations(int screen) {
  SetColor(White);
  switch (screen) {
    case 1:
      Underline(10, 9, 28);
      VerticalRule(12, 9, 4);
      break;
    case 3:
    case 5:
    case 8:
      Underline(1, 21, 79);
      break;
    case 4:
    case 6:
      DrawStageFigure();
      Erased([] { Underline(31, 1, 1); });
      Underline(1, 21, 79);
      break;
    case 7:
      Underline(1, 22, 79);
      break;
    case 9:
      Underline(10, 9.5, 21);
      VerticalRule(12, 9, 5);
      VerticalRule(23, 9, 5);
      Underline(60, 9.5, 11);
      VerticalRule(62, 9, 5);
      Underline(1, 18, 79);
      Erased([] {
        Underline(16, 5, 1);
        Underline(21, 5, 1);
      });
      break;
    case 10:
      Underline(1, 18, 79);
      LessOrEqualSigns(29, 20, 57, 23);
      break;
    case 11:
      StageTableFrame(3, 3);
      break;
    case 15:
      StageTableFrame(1, 1);
      break;
    case 12:
    case 16:
      TransitionFigure();
      break;
    case 14:
      Underline(1, 19, 79);
      LessOrEqualSigns(32, 21, 69, 22);
      break;
    case 18:
      // The summaries of three stages (one state, then three, then three)
      // and the two solutions, in the procedure's columns.
      for (int i = 1; i <= 3; ++i) {
        int b = 25 * (i - 1) + 1;
        int rows = i == 1 ? 1 : 3;
        Underline(b, 2.5, 14);
        VerticalRule(b + 1.5, 2, rows + 2);
        VerticalRule(b + 9.5, 2, rows + 2);
      }
      Underline(1, 9, 8 * 3 + 11);
      VerticalRule(13, 9, 3);
      Underline(1, 13.5, 80);
      break;
    default:  // 2, 13 and 17 are text only
      break;
  }
}

// What of screen i stays for screen i + 1.
void PrepareNextScreen(int screen) {
  switch (screen) {
    case 3:
      ClearRows(23, 23);
      break;
    case 6:
    case 8:
      ClearRows(16, 25);
      break;
    case 11:
    case 15:
      ClearRows(17, 25);
      break;
    case 12:
    case 16:
      ClearRows(8, 14);
      ClearRows(16, 25);
      break;
    default:
      ClearScreen();
      break;
  }
}

}  // namespace

void RunDpDemo() {
  RunDemonstration({.fileName = DemoFileName,
                    .begin = [](TextFile&) { return DemoScreenCount; },
                    .draw =
                        [](TextFile& file, int screen) {
                          DrawTextLayer(file);
                          DrawDecorations(screen);
                        },
                    .next = PrepareNextScreen,
                    .stopAtFileEnd = true});
}
