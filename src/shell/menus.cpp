// The function-key bar and the menus. Every menu is drawn on a screen that
// HandleFunctionKey has cleared, and returns after one valid choice.
#include "shell/menus.h"

#include <vector>

#include "dp/dp_work.h"
#include "files/model_file.h"
#include "files/print.h"
#include "ip/ip_work.h"
#include "nlp/nlp_work.h"
#include "platform/graphics.h"
#include "shell/app_state.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

bool menuEnabled[MaxMenuOptions + 1];
int16_t openMenuOptions = 0;

// ---- Function-key bar ----

namespace {

struct Label {
  const char* text;
  int16_t width;
};

Label AreaLabel(int16_t area) {
  switch (area) {
    case AreaDynamic: return {"A:Dynamic Programming", 21};
    case AreaInteger: return {"A:Integer Programming", 21};
    case AreaNonlinear: return {"A:Nonlinear Programming", 23};
    default: return {"A:", 2};
  }
}

Label ProcedureLabel(int16_t area, int16_t procedure) {
  if (area == AreaDynamic) {
    if (procedure == 1) return {"P:Enter Model", 13};
    if (procedure == 2) return {"P:Solve Model", 13};
  } else if (area == AreaInteger) {
    switch (procedure) {
      case 1: return {"P:Enter BIP Model", 22};
      case 2: return {"P:Binary IP Algorithm", 33};
      case 3: return {"P:Enter MIP Model", 22};
      case 4: return {"P:Mixed IP Algorithm", 25};
      default: break;
    }
  } else if (area == AreaNonlinear) {
    switch (procedure) {
      case 1: return {"P:Interactive 1-D Search", 24};
      case 2: return {"P:Automatic 1-D Search", 22};
      case 3: return {"P:Interactive Gradient Search", 29};
      case 4: return {"P:Automatic Gradient Search", 27};
      case 5: return {"P:Enter Non-linear Model", 24};
      case 6: return {"P:Frank-Wolfe Algorithm", 25};
      case 7: return {"P:SUMT", 6};
      case 8: return {"P:Modified Simplex Method", 27};
      default: break;
    }
  }
  return {"P:", 2};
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
    Label a = AreaLabel(area);
    Label p = ProcedureLabel(area, appState.procedure);
    DrawText(a.text, 1, 25, a.width, 0);
    DrawText(p.text, 33, 25, p.width, 0);
  }
  Underline(1, 23, 80);
  SetColor(Green);
  DrawText("A:", 1, 25, 2, 0);
  DrawText("P:", 33, 25, 2, 0);
  SetColor(White);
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
  const char* text;
  int16_t width;
};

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
    case 2: OpenModelFile(); break;
    case 3: SaveModelFile(); break;
    case 4: PrintWork(); break;
    case 5: RequestQuit(); break;
    default: break;
  }
}

// ---- Area menu ----

void ShowAreaMenu() {
  int choice = RunMenu("Area Menu:", 10,
                       {{"1. Dynamic Programming", 22},
                        {"2. Integer Programming", 22},
                        {"3. Nonlinear Programming", 24},
                        {"4. Cancel", 9}},
                       "area");
  if (choice >= 1 && choice <= 3) {
    if (editField.active) EndField();
    appState.procedure = 0;
    appState.area = static_cast<int16_t>(choice + 3);
    areaChosen = true;
    UseWorkingModelOfArea(appState.area);
  }
}

// ---- Procedure menus ----

void ShowProcedureMenu() {
  switch (appState.area) {
    case AreaDynamic: ShowDpProcedureMenu(); break;
    case AreaInteger: ShowIpProcedureMenu(); break;
    case AreaNonlinear: ShowNlpProcedureMenu(); break;
    default: break;
  }
}

void ShowDpProcedureMenu() {
  int choice = RunMenu("Dynamic Programming Procedure Menu", 34,
                       {{"1. Interactive Deterministic Dynamic Programming Algorithm", 65}, {"2. Cancel", 9}},
                       "procedure");
  if (choice == 1) StartDpProcedure();
}

void ShowIpProcedureMenu() {
  std::vector<int> disabled;
  if (!bipEntered) disabled.push_back(2);
  if (!mipEntered) disabled.push_back(4);
  int choice = RunMenu("Integer Programming Procedure Menu", 34,
                       {{"1. Enter Binary Integer Programming Model", 67},
                        {"2. Interactive Binary Integer Programming Algorithm (must do 1 1st)", 70},
                        {"3. Enter Mixed Integer Programming Model", 70},
                        {"4. Interactive Mixed Integer Programming Algorithm", 70},
                        {"5. Cancel", 9}},
                       "procedure", disabled);
  switch (choice) {
    case 1: StartBipEntry(); break;
    case 2: StartBipSolve(); break;
    case 3: StartMipEntry(); break;
    case 4: StartMipSolve(); break;
    default: break;
  }
}

void ShowNlpProcedureMenu() {
  std::vector<int> disabled;
  if (!nlpModelEntered) disabled.push_back(6);
  if (!nlpModelEntered) disabled.push_back(8);
  int choice = RunMenu("Nonlinear Programming Procedure Menu", 36,
                       {{"1. Interactive One-Dimensional Search Procedure", 47},
                        {"2. Automatic One-Dimensional Search Procedure", 45},
                        {"3. Interactive Gradient Search Procedure", 40},
                        {"4. Automatic Gradient Search Procedure", 38},
                        {"5. Enter Nonlinear Programming Model For Frank-Wolfe Algorithm", 70},
                        {"6. Frank-Wolfe Algorithm (must do 5 first)", 70},
                        {"7. Sequential Unconstrained Minimization Technique (SUMT)", 70},
                        {"8. Modified Simplex Method (must do 5 first)", 70},
                        {"9. Cancel", 9}},
                       "procedure", disabled);
  switch (choice) {
    case 1: StartOneDimInteractive(); break;
    case 2: StartOneDimAutomatic(); break;
    case 3: StartGradientInteractive(); break;
    case 4: StartGradientAutomatic(); break;
    case 5: StartNlpEntry(); break;
    case 6: StartFrankWolfe(); break;
    case 7: StartSumt(); break;
    case 8: StartModifiedSimplex(); break;
    default: break;
  }
}

// ---- Demo menus ----

void ShowDemoMenu() {
  switch (appState.area) {
    case AreaDynamic: ShowDpDemoMenu(); break;
    case AreaInteger: ShowIpDemoMenu(); break;
    case AreaNonlinear: ShowNlpDemoMenu(); break;
    default: break;
  }
}

void ShowDpDemoMenu() {
  int choice = RunMenu("Demo Menu:", 10, {{"1. Deterministic Dynamic Programming", 40}, {"2. Cancel", 9}}, "demo");
  if (choice == 1) RunDpDemo();
}

void ShowIpDemoMenu() {
  int choice = RunMenu("Demo Menu:", 10,
                       {{"1. The Binary Integer Programming Branch-and-Bound Algorithm", 70},
                        {"2. The Mixed Integer Programming Branch-and-Bound Algorithm", 70},
                        {"3. Cancel", 9}},
                       "demo");
  if (choice == 1) RunBipDemo();
  if (choice == 2) RunMipDemo();
}

void ShowNlpDemoMenu() {
  int choice = RunMenu("Demo Menu:", 10,
                       {{"1. Gradient Search Procedure", 28},
                        {"2. Frank Wolfe Algorithm", 24},
                        {"3. SUMT", 7},
                        {"4. Modified Simplex Method", 26},
                        {"5. Cancel", 9}},
                       "demo");
  if (choice == 1) RunGradientDemo();
  if (choice == 2) RunFrankWolfeDemo();
  if (choice == 3) RunSumtDemo();
  if (choice == 4) RunQpDemo();
}
