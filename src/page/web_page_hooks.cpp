// What the page asks the program between keys: the cell under a pixel of a
// click and the menu line it would choose (a touch screen marks a line before
// choosing it), where the selection stands (a magnified screen follows it),
// what kind of text the open field takes (so a phone shows the number
// keyboard for numbers), the letters the screen takes (its own keys on
// a touch screen), and a digest of the work (so leaving a page with work not
// saved can warn). None of them changes anything.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/model_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/pointer.h"
#include "shell/procedures.h"
#include "ip/branch_pointer.h"
#include "ip/branch_tree.h"
#include "ip/ip_print.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "toolkit/field.h"
#include "toolkit/format.h"

namespace {

// Holds the last text answer until the page has copied it.
std::string lastAnswer;

bool LooksLikeNumber(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != '-' && c != '+' && c != '/' && c != 'e' && c != 'E' && c != ' ') return false;
  }
  return digit;
}

// The tree being walked now, when a branch-and-bound procedure runs.
bool WalkedTree(TreeKind& kind) {
  const Procedure* p = CurrentProcedure();
  if (!p || (p->onKey != BipSolveOnKey && p->onKey != MipSolveOnKey)) return false;
  kind = p->onKey == BipSolveOnKey ? TreeKind::Binary : TreeKind::Mixed;
  return true;
}

}  // namespace

// column * 256 + row of the cell under framebuffer pixel (x, y); 0 off the grid.
extern "C" EMSCRIPTEN_KEEPALIVE int meridan_cell_at(int x, int y) {
  PointerCell cell;
  if (!CellAtPixel(x, y, GetMaxX() + 1, GetMaxY() + 1, cell)) return 0;
  return cell.column * 256 + cell.row;
}

// The number of the menu line a click on the cell (column, row) chooses; 0 none.
extern "C" EMSCRIPTEN_KEEPALIVE int meridan_menu_line_at(int column, int row) {
  return MenuLineAt({static_cast<int16_t>(column), static_cast<int16_t>(row)});
}

// Where the selection stands, as column * 65536 + row * 256 + width in
// cells: the open field, the box over a table's entries, or the current node
// of a branch-and-bound tree (one cell); 0 for none.
extern "C" EMSCRIPTEN_KEEPALIVE int meridan_selection() {
  int16_t column = 0;
  int16_t row = 0;
  int16_t width = 1;
  TreeKind kind = TreeKind::Binary;
  if (!SelectionCells(column, row, width)) {
    if (!WalkedTree(kind) || !CurrentTreeNodeCell(kind, column, row)) return 0;
    width = 1;
  }
  return ClampInt(column, 1, 80) * 65536 + ClampInt(row, 1, 25) * 256 + ClampInt(width, 1, 80);
}

// The letters and words the screen takes now, separated by blanks ("f i").
extern "C" EMSCRIPTEN_KEEPALIVE const char* meridan_step_keys() {
  lastAnswer = KeysTakenNow();
  return lastAnswer.c_str();
}

// While a branch-and-bound tree is walked, its nodes as the printout writes
// them (branching, solution, value, F for fathomed, * for the incumbent),
// one a line, then the current one; "" elsewhere. Screen readers get it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* meridan_tree_text() {
  lastAnswer.clear();
  TreeKind kind = TreeKind::Binary;
  if (!WalkedTree(kind)) return "";
  const BranchTree& tree = TreeOf(kind);
  if (!tree.root || !tree.current) return "";
  lastAnswer = "Branch-and-bound tree:\n";
  for (const std::string& line : BranchTreeLines(tree.root.get(), kind)) lastAnswer += line + "\n";
  lastAnswer += "Current node: " + BranchNodeText(*tree.current, kind, ClampInt(ipWork.workingModel.variableCount, 1, MaxModelColumns));
  return lastAnswer.c_str();
}

// 0 no field is open, 1 a field for text, 2 a field that holds a number.
extern "C" EMSCRIPTEN_KEEPALIVE int meridan_field_kind() {
  if (!editField.active) return 0;
  return LooksLikeNumber(editField.showingPrevious || editField.text.empty() ? editField.previousText
                                                                            : editField.text)
             ? 2
             : 1;
}

// FNV-1a of the work as Save would write it; 0 when it cannot be saved. Where
// the student stands is no work of theirs: going through the start-up
// screens, choosing an area or a procedure, or moving from step to step
// changes nothing a Save would keep that leaving could lose, so the counter,
// the area, the procedure and the step are left out.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t meridan_work_digest() {
  std::vector<uint8_t> bytes;
  std::string refusal;
  const AppState kept = appState;
  appState.stepCounter = 0;
  appState.area = AreaDynamic;
  appState.procedure = 0;
  appState.procStep = 0;
  appState.procSubStep = 0;
  const EditField field = editField;
  editField = EditField();
  bool saved = SerializeWork(bytes, refusal);
  appState = kept;
  editField = field;
  if (!saved) return 0;
  uint32_t hash = 2166136261u;
  for (uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash == 0 ? 1 : hash;
}
