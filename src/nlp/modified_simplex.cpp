// Procedure 8 of the nonlinear area: one screen of instructions for the
// modified simplex method, which is done in the separate linear-programming
// program. It has no keys of its own; the printed version is the print
// framework's.
#include "nlp/nlp_work.h"
#include "shell/app_state.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

static constexpr uint8_t LessEqual = 0;
static constexpr uint8_t GreaterEqual = 2;

void StartModifiedSimplex() {
  if (editField.active) EndField();
  ClearScreen();
  appState.procedure = 8;
  MarkDirty(1, 25);
}

void ModifiedSimplexRedraw() {
  DrawText("Instructions for Modified Simplex Method on Vantrel", 1, 1, 51);
  Underline(1, 1, 51);
  DrawText("To solve a quadratic programming problem interactively by the modified", 5, 2, 75);
  DrawText("simplex method presented in Sec. 14.7, you will need to switch to the Vantrel", 1, 3, 80);
  DrawText("program and do the following (expressed in the matrix notation of Sec. 14.7):", 1, 4, 80);
  DrawText("1. Choose \"General Linear Programming\" under the Area menu.", 3, 5, 80);
  DrawText("2. Choose \"Enter/Revise a Linear Programming Model\" under the Procedure menu.", 3, 6, 80);
  DrawText("Then enter a model with a vacuous objective function (all zero", 6, 7, 74);
  DrawText("coefficients) and with the following constraints:", 6, 8, 74);

  // Qx + A'u >= c', Ax <= b,
  DrawTextBold("Qx", 57, 8, 2);
  DrawText("+", 60, 8, 1);
  DrawTextBold("A", 62, 8, 1);
  DrawSuperscriptText("T", 63, 8, 1);
  DrawTextBold("u", 64, 8, 1);
  DrawRelation(GreaterEqual, 66, 8);
  DrawTextBold("c", 68, 8, 1);
  DrawSuperscriptText("T", 69, 8, 1);
  DrawText(",", 70, 8, 1);
  DrawTextBold("Ax", 72, 8, 2);
  DrawRelation(LessEqual, 75, 8);
  DrawTextBold("b", 77, 8, 1);
  DrawText(",", 78, 8, 1);

  // x >= 0, u >= 0
  DrawTextBold("x", 6, 9, 1);
  DrawRelation(GreaterEqual, 8, 9);
  DrawTextBold("0", 10, 9, 1);
  DrawText(",", 11, 9, 1);
  DrawTextBold("u", 13, 9, 1);
  DrawRelation(GreaterEqual, 15, 9);
  DrawTextBold("0", 17, 9, 1);
  DrawText("(except denote the u  variables as additional x  variables).", 19, 9, 61);
  DrawSubscriptText("i", 39, 9, 1);
  DrawSubscriptText("j", 66, 9, 1);

  DrawText("3. Choose \"Set Up for the Simplex Method\" under the Procedure menu.  Then", 3, 10, 77);
  DrawText("introduce surplus variables (corresponding to  ), slack variables", 6, 11, 75);
  DrawTextBold("y", 52, 11, 1);
  DrawText("(corresponding to  ), and artificial variables (corresponding to the z )", 6, 12, 75);
  DrawTextBold("v", 24, 12, 1);
  DrawSubscriptText("i", 76, 12, 1);
  DrawText("as needed.  (A maximum of six functional constraints and ten variables", 6, 13, 75);
  DrawText("are allowed at this point.)  Choose the two-phase method for dealing", 6, 14, 75);
  DrawText("with artificial variables.", 6, 15, 75);
  DrawText("4. After setting up for Phase 1, ignore the instruction to choose \"Solve", 3, 16, 77);
  DrawText("Interactively by the Simplex Method\" and instead choose \"Solve", 6, 17, 75);
  DrawText("Interactively by the Modified Simplex Method\" under the Procedure menu.", 6, 18, 75);
  DrawText("When you finish applying this routine to the Phase 1 problem, you are", 6, 19, 75);
  DrawText("done.  If all z  = 0 in the Phase 1 solution,   (without  ,  , z ) is the", 6, 20, 80);
  DrawSubscriptText("i", 21, 20, 1);
  DrawTextBold("x", 52, 20, 1);
  DrawTextBold("u", 63, 20, 1);
  DrawTextBold("v", 66, 20, 1);
  DrawSubscriptText("i", 70, 20, 1);
  DrawText("desired optimal solution for the quadratic programming problem.", 6, 21, 80);
  DrawText("Now choose Print under the File menu to print out these instructions.", 1, 22, 80);
}
