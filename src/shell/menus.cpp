// The function-key bar and the menus. Every menu is drawn on a screen that
// HandleFunctionKey has cleared, and returns after one valid choice.
#include "shell/menus.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "shell/file_commands.h"
#include "shell/procedures.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

bool menuEnabled[MaxMenuOptions + 1];
int16_t openMenuOptions = 0;

// ---- Function-key bar ----

namespace {

// The labels of the area and of the procedure in row 25: their records' own,
// or the bare prefix when there is none.
MenuText AreaLabel(int16_t area) {
  const AreaRecord* a = FindArea(area);
  return a ? a->barLabel : MenuText{"A:", 2};
}

MenuText ProcedureLabel(int16_t area, int16_t procedure) {
  const Procedure* p = FindProcedure(area, procedure);
  return p ? p->barLabel : MenuText{"P:", 2};
}

}  // namespace

void DrawFunctionKeyBar(int16_t area) {
  SetColor(White);
  DrawText("F1-File", 1, 24, 7, 0);
  DrawText("F2-Area", 17, 24, 7, 0);
  DrawText("F3-Procedure", 33, 24, 12, 0);
  DrawText("F5-Help", 57, 24, 7, 0);
  DrawText("F6-Demo", 73, 24, 7, 0);
  SetColor(Yellow);
  DrawText("F1", 1, 24, 2, 0);
  DrawText("F2", 17, 24, 2, 0);
  DrawText("F3", 33, 24, 2, 0);
  DrawText("F5", 57, 24, 2, 0);
  DrawText("F6", 73, 24, 2, 0);
  SetColor(White);
  DrawText(std::string(77, ' '), 1, 25, 80, 0);
  // During the start-up screens only the green prefixes stand in row 25.
  if (area != AreaDynamic || appState.stepCounter > 6) {
    MenuText a = AreaLabel(area);
    MenuText p = ProcedureLabel(area, appState.procedure);
    DrawText(a.text, 1, 25, a.width, 0);
    DrawText(p.text, 33, 25, p.width, 0);
  }
  Underline(1, 23, 80);
  SetColor(Green);
  DrawText("A:", 1, 25, 2, 0);
  DrawText("P:", 33, 25, 2, 0);
  SetColor(White);
  DrawCoachMark();
}

// ---- Common menu layout and choice ----

void SetMenuOptions(int16_t n) {
  for (int k = 1; k <= MaxMenuOptions; ++k) menuEnabled[k] = k <= n;
}

void MarkDisabledOptions(int16_t n) {
  for (int k = 1; k <= n && k <= MaxMenuOptions; ++k)
    if (!menuEnabled[k]) DrawText("  ", 10, k + 4, 2, 0);
}

static bool EnabledAt(int k) { return k >= 1 && k <= MaxMenuOptions && menuEnabled[k]; }

std::string ChoicePromptText(const std::string& noun, int16_t n) {
  constexpr size_t PromptLimit = 35;
  std::string s = (!noun.empty() && (noun[0] == 'o' || noun[0] == 'a')) ? "Choose an " : "Choose a ";
  auto append = [&s](const std::string& t) {
    s += t;
    if (s.size() > PromptLimit) s.resize(PromptLimit);
  };
  append(noun + " (");
  for (int k = 1; k <= n && k <= MaxMenuOptions; ++k) {
    if (!menuEnabled[k]) continue;
    append(std::to_string(k));
    if (EnabledAt(k + 1) && EnabledAt(k + 2)) {
      append("-");
      while (EnabledAt(k + 2)) ++k;
    } else {
      bool later = false;
      for (int j = k + 1; j <= MaxMenuOptions; ++j) later = later || menuEnabled[j];
      if (later) append(",");
    }
  }
  append("):");
  return s;
}

void DrawChoicePrompt(const std::string& noun, int16_t n) { DrawText(ChoicePromptText(noun, n), 10, n + 8, 40, 0); }

namespace {

struct MenuOption {
  std::string text;
  int16_t width;
};

// The menu line that does nothing, after the n lines of a menu.
MenuOption CancelLine(size_t n) { return {std::to_string(n + 1) + ". Cancel", 9}; }

// Draws a menu and reads keys until an enabled option's digit; returns it.
// disabled lists the options to disable after all are enabled.
int RunMenu(const char* title, int16_t titleWidth, const std::vector<MenuOption>& options, const char* noun,
            const std::vector<int>& disabled = {}) {
  int16_t n = static_cast<int16_t>(options.size());
  SetColor(White);
  DrawText(title, 10, 3, titleWidth, 0);
  Underline(10, 3, titleWidth);
  for (int k = 1; k <= n; ++k) DrawText(options[k - 1].text, 10, k + 4, options[k - 1].width, 0);
  SetMenuOptions(n);
  for (int k : disabled) menuEnabled[k] = false;
  MarkDisabledOptions(n);
  DrawChoicePrompt(noun, n);
  openMenuOptions = n;
  ModalWait wait(false, "");  // a menu takes digits, and a tap chooses its line
  while (true) {
    uint8_t key = ReadModalKey();
    if (key >= '1' && key <= '9') {
      int choice = key - '0';
      if (choice <= n && menuEnabled[choice]) {
        openMenuOptions = 0;
        return choice;
      }
    }
  }
}

}  // namespace

// ---- File menu ----

void ShowFileMenu() {
  int choice = RunMenu("File Menu:", 10,
                       {{"1. New     (To clear the computer, and start fresh)", 60},
                        {"2. Open    (To load a previously saved file)", 60},
                        {"3. Save    (To save the current problem in a file)", 60},
                        {"4. Print   (To print out results)", 60},
                        {"5. Quit    (To quit the program)", 60},
                        {"6. Cancel  (To do nothing)", 60}},
                       "command");
  ClearScreen();
  switch (choice) {
    case 1: ResetWork(); break;
    case 2: fileCommands.open(); break;
    case 3: fileCommands.save(); break;
    case 4: fileCommands.print(); break;
    case 5: RequestQuit(); break;
    default: break;
  }
}

// ---- Area menu ----

void ShowAreaMenu() {
  std::vector<MenuOption> options;
  for (const AreaRecord* a : AllAreas()) options.push_back({a->areaMenuLine.text, a->areaMenuLine.width});
  options.push_back(CancelLine(AllAreas().size()));
  int choice = RunMenu("Area Menu:", 10, options, "area");
  if (choice >= 1 && choice <= static_cast<int>(AllAreas().size())) {
    if (editField.active) EndField();
    appState.procedure = 0;
    appState.area = AllAreas()[choice - 1]->area;
    areaChosen = true;
    EnterArea(appState.area);
  }
}

// ---- Procedure menu ----

// The area's procedures that have a line in its menu, in their order; the
// ones whose rule says not yet are disabled.
void ShowProcedureMenu() {
  const AreaRecord* area = FindArea(appState.area);
  if (!area) return;
  std::vector<const Procedure*> offered;
  std::vector<MenuOption> options;
  std::vector<int> disabled;
  for (const Procedure& p : area->procedures) {
    if (!p.menuLine.text) continue;
    offered.push_back(&p);
    options.push_back({p.menuLine.text, p.menuLine.width});
    if (p.enabled && !p.enabled()) disabled.push_back(static_cast<int>(offered.size()));
  }
  options.push_back(CancelLine(offered.size()));
  int choice = RunMenu(area->procedureMenuTitle.text, area->procedureMenuTitle.width, options, "procedure", disabled);
  if (choice >= 1 && choice <= static_cast<int>(offered.size()) && offered[choice - 1]->start)
    offered[choice - 1]->start();
}

// ---- Demo menu ----

// The demonstrations of the area's procedures, in the order of the numbers
// their lines carry: a demonstration added later takes the next number, so
// a line learned by its number stays where it was.
void ShowDemoMenu() {
  const AreaRecord* area = FindArea(appState.area);
  if (!area) return;
  std::vector<const Procedure*> offered;
  for (const Procedure& p : area->procedures)
    if (p.demo) offered.push_back(&p);
  std::stable_sort(offered.begin(), offered.end(), [](const Procedure* a, const Procedure* b) {
    return std::atoi(a->demoLine.text) < std::atoi(b->demoLine.text);
  });
  std::vector<MenuOption> options;
  for (const Procedure* p : offered) options.push_back({p->demoLine.text, p->demoLine.width});
  options.push_back(CancelLine(offered.size()));
  int choice = RunMenu("Demo Menu:", 10, options, "demo");
  if (choice >= 1 && choice <= static_cast<int>(offered.size())) offered[choice - 1]->demo();
}
