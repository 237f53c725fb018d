// The program's texts that many tests look for, each written here once, and
// the menus' prompts and Cancel lines counted from the procedure records: a
// procedure or a demonstration added to an area moves its menu's last line
// and prompt, and the tests that read them follow.
#pragma once
#include <set>
#include <string>

#include "shell/procedures.h"

namespace texts {

inline const std::string Sorry = "Sorry.  That is incorrect.  Please try again.";
inline const std::string PressEnter = "Press ENTER to continue.";
// The key line of a procedure's help page (every procedure has method pages).
inline const std::string HelpKeys = "Press ENTER to continue.  Press M for the method behind this procedure.";

// A text as its screen row shows it when it is drawn from the column on.
inline std::string AtColumn(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }
// The file and printer messages stand at column 10.
inline std::string Message(const std::string& text) { return AtColumn(10, text); }

// "Choose a procedure (1,3,5):" for a menu of five lines of which 2 and 4 may
// not be chosen: the lines that may, three or more in a row as a range.
inline std::string ChoicePrompt(const std::string& noun, int lines, const std::set<int>& disabled = {}) {
  std::string choices;
  for (int k = 1; k <= lines; ++k) {
    if (disabled.count(k)) continue;
    int last = k;
    while (last + 1 <= lines && !disabled.count(last + 1)) ++last;
    if (!choices.empty()) choices += ",";
    if (last - k >= 2) {
      choices += std::to_string(k) + "-" + std::to_string(last);
      k = last;
    } else {
      choices += std::to_string(k);
    }
  }
  const bool vowel = !noun.empty() && (noun[0] == 'a' || noun[0] == 'o');
  return std::string(vowel ? "Choose an " : "Choose a ") + noun + " (" + choices + "):";
}

// The lines of the area's Procedure menu and of its Demo menu, Cancel last.
inline int ProcedureMenuLines(int area) {
  int lines = 1;
  if (const AreaRecord* a = FindArea(static_cast<int16_t>(area)))
    for (const Procedure& p : a->procedures) lines += p.menuLine.text ? 1 : 0;
  return lines;
}
inline int DemoMenuLines(int area) {
  int lines = 1;
  if (const AreaRecord* a = FindArea(static_cast<int16_t>(area)))
    for (const Procedure& p : a->procedures) lines += p.demo ? 1 : 0;
  return lines;
}
// A menu's prompt stands two rows below its last line, which is on row lines + 4.
inline int PromptRow(int lines) { return lines + 8; }

// The F3 menu's Cancel: the keys that open it and take its last line.
inline std::string ProcedureMenuCancel(int area) { return "{F3}" + std::to_string(ProcedureMenuLines(area)); }
// The prompt of the area's Procedure menu with the procedures of these
// numbers disabled (each procedure with a menu line has the line of its number).
inline std::string ProcedurePrompt(int area, const std::set<int>& disabled = {}) {
  return ChoicePrompt("procedure", ProcedureMenuLines(area), disabled);
}
inline std::string DemoPrompt(int area) { return ChoicePrompt("demo", DemoMenuLines(area)); }

}  // namespace texts
