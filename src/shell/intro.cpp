// The start-up screen and the shared pieces of every procedure's introduction.
#include "shell/intro.h"

#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/coach.h"
#include "shell/procedures.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/wrap.h"

// ---- Start-up screen ----

void ShowReadme(int16_t step) {
  TextFile file;
  if (!file.OpenData("README.MTH")) {
    // The counter stays, so the next refresh tries again; meanwhile the
    // student learns where the start-up text was looked for.
    if (appState.stepCounter < 8) {
      DrawText("README.MTH, the start-up text, was not found.  Meridan looked in:", 1, 8, 80, 0);
      int16_t row = 9;
      for (const std::string& folder : DataFolders())
        for (const std::string& line : WrapText(folder, 78))
          if (row <= 22) DrawText(line, 3, row++, 78, 0);
    }
    return;
  }
  if (step == 1) {
    SetTextStyle(SansSerifFont, 4);
    DrawText("Welcome to MERIDAN", 13, 1, 24, 0);
    DrawText("*", 70, 1, 1, 0);
    SetTextStyle(DefaultFont, 1);
  }
  if (step <= 1) {
    // The first page runs up to the first line that begins with "*". Rows far
    // below the screen show nothing, so reading stops there.
    constexpr int16_t LastReadmeRow = 30;
    int16_t row = 8;
    while (!file.eof() && row <= LastReadmeRow) {
      std::string line = file.ReadLine(85);
      if (file.eof() && line.empty()) break;
      // An empty line, like a line of one blank, leaves its row empty.
      if (!line.empty() && line[0] == '*') break;
      if (!line.empty() && line != " ") DrawText(line, 1, row, 80, 0);
      ++row;
    }
  }
  appState.stepCounter = 10;
  file.Close();
}

// ---- Introductions ----

bool ShowIntroQuestion(int16_t row) {
  DrawText("Press F5 to obtain information about the procedure.", 1, row, 80, 0);
  DrawText("Press ENTER to begin the procedure.", 1, row + 2, 80, 0);
  DrawCoachOffer(static_cast<int16_t>(row + 4));
  // A tap begins, as ENTER does; C turns the coach on or off.
  static constexpr char coachKeys[] = {static_cast<char>(CoachLetter), '\0'};
  ModalWait wait(true, coachKeys);
  uint8_t key;
  while (true) {
    key = ReadModalKey();  // F5 arrives as 0 then 63, which is "?"
    if (key == '?' || key == KeyEnter) break;
    if (IsCoachKey(key)) {
      // The first screen is where the coach is turned on (or off); the key
      // bar shows it once the procedure's screen is drawn.
      SetCoach(!coachOn);
      DrawCoachOffer(static_cast<int16_t>(row + 4));
    }
  }
  ClearRows(row, row + 4);
  return key == '?';
}

void ShowProcedureIntro(int16_t procedure, const std::string& name, const std::string& capacity,
                        const std::string& continuation) {
  int16_t c = continuation.size() > 2 ? 1 : 0;
  // A procedure without a demonstration does not offer one; its lines move up.
  const Procedure* record = FindProcedure(appState.area, procedure);
  int16_t z = (record && !record->demo) ? 4 : 0;
  if (name.size() > 24)
    DrawText("This routine enables you to execute the " + name, 5, 3, 80, 0);
  else
    DrawText("This routine enables you to interactively execute the " + name, 5, 3, 80, 0);
  DrawText("as explained in the help (F5).  Your role is to apply the logic of the", 1, 4, 80, 0);
  DrawText("algorithm, and the computer will do the number crunching.  The computer also", 1, 5, 80, 0);
  DrawText("will inform you if you make a mistake on the first iteration.", 1, 6, 79, 0);
  if (appState.area == AreaDynamic) {
    // The tableau judges nothing, so the sentence about mistakes goes.
    ClearCellBlock(60, 5, 80, 5);
    ClearCellBlock(1, 6, 80, 6);
  }
  DrawText("This routine can handle up to " + capacity + (c == 0 ? "," : ""), 5, 7, 75, 0);
  if (c == 1) DrawText(continuation + ",", 1, 8, 80, 0);
  if (appState.area == AreaDynamic)
    DrawText("which you open with F1 Open under the names DP1 to DP6.", 1, 8 + c, 80, 0);
  else
    DrawText("which covers every exercise that comes with Meridan (F1 Open).", 1, 8 + c, 80, 0);
  DrawText("When you finish a problem, you can print out all your work by pressing F1", 5, 9 + c, 75, 0);
  DrawText("(File) and choosing Print.  If you are interrupted before you finish, you can", 1, 10 + c, 80, 0);
  DrawText("save your work (choose Save in the File menu) and return later (choose Open).", 1, 11 + c, 80, 0);
  if (z != 4) {
    DrawText("A demonstration example is available (F6) to help guide you through this", 5, 12 + c, 75, 0);
    DrawText("routine.  You should view it before beginning the routine.  After beginning,", 1, 13 + c, 80, 0);
    DrawText("you may refer back to the demo at any time (F6) and then press ESC to return", 1, 14 + c, 80, 0);
    DrawText("to where you were.", 1, 15 + c, 75, 0);
  }
  DrawText("At any step, detailed computer instructions are available (F5).  To undo", 5, 16 + c - z, 75, 0);
  DrawText("a mistake, backtrack by pressing ESC.", 1, 17 + c - z, 80, 0);
  WaitForBegin(21 + c - z);
}

void ShowRevisionHint(int16_t row) {
  DrawText("If you simply wish to revise the model you entered last (or one you", 5, row, 75, 0);
  DrawText("saved and just recalled with the Save and Open commands under the File menu),", 1, row + 1, 80, 0);
  DrawText("you do not need to reenter the entire model.  Instead, just use the arrow keys", 1, row + 2, 80, 0);
  DrawText("to move the selection rectangle to each number that has changed and reenter", 1, row + 3, 80, 0);
  DrawText("the new number.", 1, row + 4, 80, 0);
}

void WaitForBegin(int16_t row) {
  if (row > 0) DrawText("Press ENTER to begin the procedure.", 1, row, 80, 0);
  WaitForEnter();
}
