// F5: the help file of the current area and procedure, its section for the
// procedure and the page for the step the student is on.
#include "files/help.h"

#include "ip/ip_work.h"
#include "platform/disk.h"
#include "shell/app_state.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

constexpr size_t HelpLineLength = 80;
constexpr int16_t HelpPageTitleRow = 14;

// Counts in a help file never exceed a screen; larger ones are damage.
constexpr long MaxHelpCount = 1000;

long ReadCount(TextFile& file) {
  long n = file.ReadInt();
  if (n < 0) return 0;
  return n > MaxHelpCount ? MaxHelpCount : n;
}

void DrawHelpLine(const std::string& line, int row) {
  if (row >= 1 && row <= 25) DrawText(line, 1, static_cast<int16_t>(row), 80, 0);
}

void DrawHelpTitle(const std::string& title, int row) {
  int16_t len = static_cast<int16_t>(title.size());
  DrawText(title, 1, static_cast<int16_t>(row), len, 0);
  Underline(1, row, len);
}

}  // namespace

std::string HelpFileFor(int16_t area, int16_t procedure) {
  if (procedure == 0) return "GRADIENT.HLP";
  if (area == AreaDynamic && (procedure == 1 || procedure == 2)) return "DYNAMIC.HLP";
  if (area == AreaInteger && procedure >= 1 && procedure <= 4) return "INTEGER.HLP";
  if (area == AreaNonlinear) {
    if (procedure == 1 || procedure == 2) return "ONED.HLP";
    if (procedure == 3 || procedure == 4) return "GRADIENT.HLP";
    if (procedure == 5 || procedure == 6) return "FRNKWOLF.HLP";
    if (procedure == 7 || procedure == 8) return "SUMT.HLP";
  }
  return std::string();
}

int16_t HelpSectionFor(int16_t area) {
  int16_t procedure = appState.procedure;
  if (procedure == 0) return 3;
  switch (area) {
    case AreaDynamic: return (procedure == 1 || procedure == 2) ? procedure : 0;
    case AreaInteger:
      switch (procedure) {
        case 1: return 3;
        case 2: return 1;
        case 3: return 4;
        case 4: return 2;
        default: return 0;
      }
    case AreaNonlinear: return procedure % 2 == 1 ? 1 : 2;
    default: return 0;
  }
}

int16_t HelpPageFor(int16_t area) {
  int16_t s = appState.procStep;
  int16_t u = appState.procSubStep;
  int16_t n = WorkingModelVariableCount();
  int16_t procedure = appState.procedure;
  if (procedure == 0) return 1;
  // The model rows: the entries of the variables, then the relation, then the
  // right-hand side.
  auto modelPage = [&](int16_t first) -> int16_t {
    if (u <= n) return first;
    if (u == n + 1) return static_cast<int16_t>(first + 1);
    return static_cast<int16_t>(first + 2);
  };
  switch (area) {
    case AreaDynamic:
      if (procedure == 1) return s;
      if (procedure == 2) return (s == 3 && u < 3) ? 1 : s;
      return 0;
    case AreaInteger:
      switch (procedure) {
        case 1: return s < 5 ? s : modelPage(5);
        case 2: return ClampInt(s, 1, 2);
        case 3:
          if (s == 1) return u;
          if (s < 5) return static_cast<int16_t>(s + 1);
          return modelPage(6);
        case 4: return ClampInt(s, 1, 4);
        default: return 0;
      }
    case AreaNonlinear:
      switch (procedure) {
        case 1:
        case 2:
        case 4: return s;
        case 3:
          if ((s >= 1 && s <= 3) || s == 6) return s;
          if ((s >= 4 && s <= 5) || s == 7) return static_cast<int16_t>(s - 1);
          if (s == 8) return 5;
          if (s == 9) return 6;
          return 0;
        case 5: return s < 5 ? s : modelPage(5);
        case 6:
          if (s == 1) return 1;
          if (s >= 2 && s <= 4) return 2;
          if (s >= 5 && s <= 7) return static_cast<int16_t>(s - 2);
          if (s >= 11 && s <= 14) return static_cast<int16_t>(s - 5);
          if (s == 15) return 9;
          return 0;
        case 7:
          if (s >= 1 && s <= 5) return s;
          if (s >= 6 && s <= 29) return 6;
          if (s >= 30 && s <= 32) return static_cast<int16_t>(s - 23);
          return 0;
        case 8: return 1;
        default: return 0;
      }
    default: return 0;
  }
}

void ShowHelp() {
  if (appState.area == AreaDynamic && appState.procedure == 0 && appState.stepCounter <= 5) {
    ++appState.stepCounter;  // during the start-up sequence F5 only moves it on
    return;
  }
  TextFile file;
  std::string name = HelpFileFor(appState.area, appState.procedure);
  if (name.empty() || !file.OpenData(name)) {
    ClearScreen();
    DrawText("Can't find help file on disk.", 10, 10, 30, 0);
  } else {
    int16_t section = HelpSectionFor(appState.area);
    int16_t page = HelpPageFor(appState.area);
    for (int s = 1; s <= section && !file.eof(); ++s) {
      bool shown = s == section;
      long t = ReadCount(file);
      std::string title = file.ReadLine(HelpLineLength);
      if (shown) DrawHelpTitle(title, 1);
      for (long i = 1; i <= t && !file.eof(); ++i) {
        std::string line = file.ReadLine(HelpLineLength);
        if (shown) DrawHelpLine(line, static_cast<int>(i) + 1);
      }
      long pages = ReadCount(file);
      for (long p = 1; p <= pages && !file.eof(); ++p) {
        long lines = ReadCount(file);
        std::string pageTitle = file.ReadLine(HelpLineLength);
        bool pageShown = shown && p == page;
        if (pageShown) DrawHelpTitle(pageTitle, HelpPageTitleRow);
        for (long k = 1; k <= lines && !file.eof(); ++k) {
          std::string line = file.ReadLine(HelpLineLength);
          if (pageShown) DrawHelpLine(line, static_cast<int>(k) + HelpPageTitleRow);
        }
      }
    }
    file.Close();
  }
  DrawText("Press ENTER to continue.", 1, 25, 25, 0);
  WaitForEnter();
  appState.screenDrawn = false;
}
