// File / Print: the confirmation screen, the printout of the procedure that
// runs (its record says what it prints), and the page convention of every
// printout.
#include "files/print.h"

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "shell/app_state.h"
#include "shell/procedures.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/wrap.h"

uint8_t printModelKind = 0;

// ---- Printer output ----

void PrintText(const std::string& text) { PrinterWrite(text); }

void PrintLine(const std::string& text) {
  PrinterWrite(text);
  PrinterLineEnd();
}

void PrintLineEnd() { PrinterLineEnd(); }

void PrintFormFeed() { PrinterFormFeed(); }

void PrintBlankLines(int16_t n) {
  for (int16_t i = 0; i < n; ++i) PrinterLineEnd();
}

void PrintPageBlock(int16_t k) {
  if (appState.printLine + k > PageLineLimit) {
    PrinterFormFeed();
    PrinterLineEnd();
    appState.printLine = 1;
  }
  appState.printLine = static_cast<int16_t>(appState.printLine + k);
}

// ---- The printout ----

namespace {

// The work of the procedure that runs, or the area's printout while none
// does; the areas' printouts end a page.
void PrintCurrentWork() {
  const AreaRecord* area = FindArea(appState.area);
  if (!area) return;
  if (const Procedure* p = CurrentProcedure()) {
    if (p->print) p->print();
  } else if (appState.procedure == 0 && area->printWithoutProcedure) {
    area->printWithoutProcedure();
  }
  if (area->printEndsWithPage) {
    PrintFormFeed();
    PrintLineEnd();
  }
}

// Messages stand at column 10 and keep within the screen's 80 columns.
constexpr size_t MessageWidth = 70;
// Long enough to read a path; keys typed meanwhile wait in the buffer.
constexpr int PrintedNoticeDelay = 2500;

// Draws the lines of text from the row on, wrapped to the message width;
// gives the row after the last.
int16_t DrawWrapped(const std::string& text, int16_t row) {
  for (const std::string& line : WrapText(text, MessageWidth))
    if (row <= 22) DrawText(line, 10, row++, static_cast<int16_t>(MessageWidth), 0);
  return row;
}

// The reason names the destination and the system's error: a path and an
// error together rarely fit one line, so they are wrapped below the heading.
void ShowPrinterFailure(const std::string& heading, const std::string& reason) {
  ClearRows(10, 22);
  DrawText(heading, 10, 10, static_cast<int16_t>(MessageWidth), 0);
  int16_t row = DrawWrapped(reason, 11);
  DrawText("Press ENTER to continue.", 10, row, 30, 0);
  WaitForEnter();
}

// Where the printout went, for a student who has no printer on the desk: the
// file's full path (started from a desktop menu, the current folder is
// rarely where one would look) or the command it was handed to.
void ShowPrintoutDestination() {
  ClearRows(10, 22);
  DrawWrapped(PrinterDestinationDescription(), 10);
  Delay(PrintedNoticeDelay);
}

}  // namespace

void PrintWork() {
  ClearScreen();
  DrawText("Please make sure that there is a printer hooked up to this machine AND that", 1, 5, 80, 0);
  DrawText("it is turned on.", 1, 6, 80, 0);
  DrawText("Press ENTER when you are ready to print, or ESC to cancel the print request.", 1, 8, 80, 0);
  uint8_t key;
  {
    ModalWait wait(true, "");  // a tap is ENTER: print
    do {
      key = ReadModalKey();
    } while (key != KeyEsc && key != KeyEnter);
  }
  if (key == KeyEnter) {
    ClearScreen();
    DrawText("Currently printing...", 10, 10, 22, 0);
    std::string reason;
    if (!OpenPrinter(reason)) {
      ShowPrinterFailure("The printer cannot be used.", reason);
    } else {
      PrintCurrentWork();
      bool unfinished = false;
      if (!ClosePrinter(reason, &unfinished))
        ShowPrinterFailure(unfinished ? "The printout could not be finished." : "The printout could not be written.",
                           reason);
      else
        ShowPrintoutDestination();
    }
  }
  MarkDirty(1, 25);
}
