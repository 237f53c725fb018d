// Procedures 1 and 3 of the integer-programming area: entering (or revising)
// the binary and the mixed model on the linear-model form. The form itself is
// linear_model_form.cpp; this file owns the start screens and the routing.
#include <string>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"
#include "shell/intro.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

// Both entries open on the first count field with the form repainted. The
// procedure is set first: the mixed entry's first field shows I, not n.
static void BeginEntry(int16_t procedure) {
  GoToStep(LinearFormStep::VariableCount);
  appState.procSubStep = 1;
  appState.procedure = procedure;
  BeginLinearModelField();
  MarkDirty(1, 25);
}

void StartBipEntry() {
  ClearScreen();
  DrawText("Enter Binary Integer Programming Model", 1, 1, 38);
  Underline(1, 1, 38);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine enables you to quickly enter (or revise) a binary integer", 5, 3, 75);
    DrawText("programming model in preparation for solving it interactively by the branch-", 1, 4, 80);
    DrawText("and-bound algorithm for BIP available under the Procedure menu.", 1, 5, 80);
    DrawText("The maximum size is six functional constraints and five variables (all", 1, 6, 80);
    DrawText("binary).  You will enter the objective function and functional constraints.", 1, 7, 80);
    ShowRevisionHint(8);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 13, 75);
    WaitForBegin(15);
  }
  ipWork.bipEntered = true;
  ipWork.workingModel = ipWork.bipModel;
  BeginEntry(1);
}

void StartMipEntry() {
  ClearScreen();
  DrawText("Enter Mixed Integer Programming Model", 1, 1, 37);
  Underline(1, 1, 37);
  if (ShowIntroQuestion(3)) {
    DrawText("This routine enables you to quickly enter (or revise) a mixed integer", 5, 3, 75);
    DrawText("programming model in preparation for solving it interactively by the branch-", 1, 4, 80);
    DrawText("and-bound algorithm for MIP available under the Procedure menu.", 1, 5, 80);
    DrawText("The maximum size is six functional constraints and five variables.  You will", 1, 6, 80);
    DrawText("first enter the number (I) of integer-restricted variables and then the number", 1, 7, 80);
    DrawText("of continuous variables.  The first I variables will be integer-restricted", 1, 8, 80);
    DrawText("variables.", 1, 9, 80);
    ShowRevisionHint(10);
    DrawText("At any step, detailed computer instructions are available (F5).", 5, 15, 75);
    WaitForBegin(19);
  }
  ipWork.mipEntered = true;
  ipWork.workingModel = ipWork.mipModel;
  BeginEntry(3);
}

void IpEntryOnKey(KeyEvent key) { LinearModelEntryKey(key); }

void IpEntryRedraw() { DrawLinearModelForm(ipWork.workingModel, appState.dirtyFromRow, appState.dirtyToRow); }
