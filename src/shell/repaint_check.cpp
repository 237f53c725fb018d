// The repaint check (see repaint_check.h).
#include "shell/repaint_check.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

namespace {

constexpr size_t MaxRepaintFindings = 50;
// The rows of a finding whose texts are quoted: enough to see what differs.
constexpr int MaxQuotedRows = 3;

std::vector<std::string> findings;
// The screen as the student saw it, put back after the check's repaint; kept
// between waits so that its buffer is made once.
GraphicsSnapshot shown;
// Waits of the main loop for a key since the check was turned on.
int waits = 0;

// The cell row (1..25) of a pixel row; the few pixel rows above row 1 (its
// raised digits) and below row 25 count with those rows.
int RowOfPixel(int y) {
  const int offset = y - CellY(1);
  const int row = (offset < 0 ? -1 : offset / rowHeight) + 1;
  return std::clamp(row, 1, static_cast<int>(GridRows));
}

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void Note(const std::vector<uint8_t>& shown, const std::string& shownText) {
  const std::vector<uint8_t>& repainted = Framebuffer();
  const int width = ScreenWidth();
  std::vector<bool> rows(GridRows + 1, false);
  size_t pixels = 0;
  for (size_t i = 0; i < shown.size() && i < repainted.size(); ++i) {
    if (shown[i] == repainted[i]) continue;
    ++pixels;
    rows[RowOfPixel(static_cast<int>(i / width))] = true;
  }
  if (pixels == 0 || findings.size() >= MaxRepaintFindings) return;
  std::string line = "after " + std::to_string(KeysRead()) + " keys, " + std::to_string(pixels) +
                     " pixels differ from a full repaint in rows";
  for (int r = 1; r <= GridRows; ++r)
    if (rows[r]) line += " " + std::to_string(r);
  const std::string repaintedText = ScreenText();
  int quoted = 0;
  for (int r = 1; r <= GridRows && quoted < MaxQuotedRows; ++r) {
    if (!rows[r]) continue;
    ++quoted;
    const std::string was = Trimmed(shownText.substr((r - 1) * (GridColumns + 1), GridColumns));
    const std::string now = Trimmed(repaintedText.substr((r - 1) * (GridColumns + 1), GridColumns));
    line += "\n    row " + std::to_string(r) + (r < 10 ? " " : "") + " \"" + was + "\"";
    if (now != was) line += "\n    repainted \"" + now + "\"";
  }
  findings.push_back(line);
}

}  // namespace

void CheckRepaint() {
  ++waits;
  // Until the first key the start-up page shows; a repaint replaces it by
  // the area hint, as F4 does (the page is shown once, at start-up).
  if (waits == 1) return;
  TakeGraphicsSnapshot(shown);
  const std::string shownText = ScreenText();
  const CellMarks shownMarks = TakeCellMarks();
  const AppState state = appState;
  const EditField field = editField;
  PauseOverdrawCheck(true);
  // F4 without its one effect on the work, the end of the start-up.
  ClearScreen();
  appState.screenDrawn = false;
  MarkDirty(1, 25);
  RefreshScreen();
  if (shown.framebuffer != Framebuffer()) Note(shown.framebuffer, shownText);
  PauseOverdrawCheck(false);
  RestoreGraphicsSnapshot(shown);
  RestoreScreenText(shownText);
  RestoreCellMarks(shownMarks);
  appState = state;
  editField = field;
}

void SetRepaintCheck(bool on) {
  findings.clear();
  waits = 0;
  SetKeyWaitHook(on ? CheckRepaint : nullptr);
}

const std::vector<std::string>& RepaintFindings() { return findings; }
