// File / Print: the confirmation screen, the titles and the choice of printout
// by area and procedure, and the page convention of every printout.
#include "files/print.h"

#include "dp/dp_work.h"
#include "ip/ip_work.h"
#include "nlp/nlp_work.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "shell/app_state.h"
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

// ---- Titles and dispatch ----

namespace {

// A title and one line end (T1), or a title and three (T3).
void TitleOne(const std::string& title) { PrintLine(title); }
void TitleThree(const std::string& title) {
  PrintLine(title);
  PrintBlankLines(2);
}

void PrintLinearModelBlock() {
  printModelKind = 0;
  PrintLinearModel();
  PrintBlankLines(2);
}

void PrintIntegerWork() {
  switch (appState.procedure) {
    case 0:
      PrintLineEnd();
      PrintLinearModelBlock();
      break;
    case 1:
      TitleOne("Binary Integer Programming Model:");
      PrintLineEnd();
      PrintLinearModelBlock();
      break;
    case 2:
      TitleOne("Binary Integer Programming Branch and Bound Algorithm");
      PrintLineEnd();
      PrintLinearModelBlock();
      TitleThree("Solution Tree:");
      PrintBipTree();
      break;
    case 3:
      TitleOne("Mixed Integer Programming Model:");
      PrintLineEnd();
      PrintLinearModelBlock();
      break;
    case 4:
      TitleOne("Mixed Integer Programming Branch and Bound Algorithm");
      PrintLineEnd();
      PrintLinearModelBlock();
      TitleOne("Solution Tree:");
      PrintLineEnd();
      if (CurrentTableauUnbounded() && MipCurrentIsRoot())
        PrintLine("The linear programming model is unbounded.");
      else
        PrintMipTree();
      break;
    default:
      break;
  }
}

void PrintNonlinearWork() {
  switch (appState.procedure) {
    case 1:
      TitleOne("Interactive One-Dimensional Search Procedure");
      PrintLineEnd();
      PrintOneDimInteractive();
      break;
    case 2:
      TitleOne("Automatic One-Dimensional Search Procedure");
      PrintLineEnd();
      PrintOneDimAutomatic();
      break;
    case 3:
      TitleThree("Interactive Gradient Search Procedure");
      PrintGradientInteractive();
      break;
    case 4:
      TitleThree("Automatic Gradient Search Procedure");
      PrintGradientAutomatic();
      break;
    case 5:
      TitleThree("Dogrusalolmayan programlama");
      printModelKind = 1;
      PrintLinearModel();
      break;
    case 6:
      TitleThree("Dogrusalolmayan programlama");
      printModelKind = 1;
      PrintLinearModel();
      appState.printLine = static_cast<int16_t>(2 * WorkingModelConstraintCount() + 17);
      PrintBlankLines(2);
      TitleThree("Frank-Wolfe Algoritmasi       ");
      if (FwOnlyFirstIteration()) {
        if (CurrentTableauUnsolved())
          PrintLine("The resulting linear programming model could not be solved.");
        else if (CurrentTableauUnbounded())
          PrintLine("The resulting linear programming model was unbounded.");
        else if (FwFirstLpSolutionFeasible())
          PrintFrankWolfe();
        else
          PrintLine("There is no feasible region.");
      } else {
        PrintFrankWolfe();
      }
      break;
    case 7:
      TitleThree("Sequential Unconstrained Minimization Technique Model");
      PrintSumt();
      break;
    case 8:
      TitleThree("Quadratic Programming by the Modified Simplex Method");
      PrintModifiedSimplex();
      break;
    default:
      break;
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
  do {
    key = ReadModalKey();
  } while (key != KeyEsc && key != KeyEnter);
  if (key == KeyEnter) {
    ClearScreen();
    DrawText("Currently printing...", 10, 10, 22, 0);
    std::string reason;
    if (!OpenPrinter(reason)) {
      ShowPrinterFailure("The printer cannot be used.", reason);
    } else {
      switch (appState.area) {
        case AreaDynamic:
          if (appState.procedure == 2) PrintDpWork();
          break;
        case AreaInteger: PrintIntegerWork(); break;
        case AreaNonlinear: PrintNonlinearWork(); break;
        default: break;
      }
      if (appState.area == AreaInteger || appState.area == AreaNonlinear) {
        PrintFormFeed();
        PrintLineEnd();
      }
      if (!ClosePrinter(reason))
        ShowPrinterFailure("The printout could not be written.", reason);
      else
        ShowPrintoutDestination();
    }
  }
  MarkDirty(1, 25);
}
