// What the shell, the model file, the help viewer and the printer ask of the
// integer-programming area: start routines, procedures, demonstrations, the
// working linear model and tableau chain (common file blocks), the area-5 tail
// and the pieces of the area-5 printouts.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "shell/steps.h"

class ByteWriter;
class ByteReader;

// The binary branch-and-bound's steps (procedure 2).
enum class BipSolveStep : int16_t {
  MoveToNode = 1,          // moving over the tree to the node to investigate: f, i, ENTER
  BranchingVariable = 2,   // "Specify the branching variable by entering its subscript"
  SolvingSubproblems = 3,  // "Solving new subproblems...", while the children are solved
};

// The mixed branch-and-bound's steps (procedure 4).
enum class MipSolveStep : int16_t {
  MoveToNode = 1,         // moving over the tree to the node to investigate: f, i, ENTER
  BranchingVariable = 2,  // the subscript of the integer variable on which to branch
  LessThanSide = 3,       // the right-hand side of the new less-than-constraint
  GreaterThanSide = 4,    // the right-hand side of the new greater-than-constraint
};

void StartBipEntry();
void StartMipEntry();
void StartBipSolve();
void StartMipSolve();
void IpEntryOnKey(KeyEvent key);
void IpEntryRedraw();
void BipSolveOnKey(KeyEvent key);
void BipSolveRedraw();
void MipSolveOnKey(KeyEvent key);
void MipSolveRedraw();
// The letters the current step of the tree walk takes (Procedure::stepKeys).
const char* BipSolveStepKeys();
const char* MipSolveStepKeys();
void RunBipDemo();
void RunMipDemo();
// The coach's hint at the current step of the algorithms.
std::string BipSolveHint();
std::string MipSolveHint();

// A model has been entered (they enable the algorithms in the Procedure menu).
// Reset by ResetWork; restored by Open.
extern bool bipEntered;
extern bool mipEntered;
// The simplex tableau chain holds records. Reset by ResetWork; restored by Open.
extern uint8_t tableauChainExists;

// The area's part of ResetWork: the three linear models, the entry flags, the
// tableau chain, then ResetIpTreeWork.
void ResetIpWork();
// Both branch-and-bound trees and the incumbent.
void ResetIpTreeWork();

// Integer programming and Frank-Wolfe both work in workingModel, and each area
// keeps its own: a model typed in one area is never the model the other
// area's algorithm solves, prints or offers for revision. The shell calls this
// whenever the area in use may have changed (the Area menu, ResetWork, Open);
// the model of the area left is put aside and the one of the area arrived in
// comes back. Area 4 uses none and changes nothing.
void UseWorkingModelOfArea(int16_t area);
// Exchanges the other area's working model and the area workingModel belongs
// to (0 for none) with model and owner: Open puts the whole work aside while
// it reads a file (files/work_aside.h).
struct LinearModel;
void ExchangeAsideWorkingModel(LinearModel& model, int16_t& owner);

// Common blocks of every model file: workingModel (offset 191) and the tableau
// chain (after the header). The writers return false when they cannot write.
bool WriteWorkingModel(ByteWriter& out);
void ReadWorkingModel(ByteReader& in);
bool WriteTableauChain(ByteWriter& out);
// Every record of the chain fits the file record (an empty chain does). The
// chain is written only then, and an empty chain with its flag 0 otherwise.
bool TableauChainFitsRecord();
void ReadTableauChain(ByteReader& in);
int16_t WorkingModelVariableCount();
int16_t WorkingModelConstraintCount();

// The area-5 tail.
bool WriteIpTail(ByteWriter& out);
bool ReadIpTail(ByteReader& in);
// The area's share of the header and common blocks (AreaWork): the working
// model and the chain's flag after the step, the chain after the header.
enum class HeaderShare : uint8_t;
bool WriteIpHeaderShare(ByteWriter& out, HeaderShare place);
bool ReadIpHeaderShare(ByteReader& in, HeaderShare place);

// Printout pieces. The linear model's objective line is its own Z unless
// objectiveLine prints another (and its line end).
void PrintLinearModel(void (*objectiveLine)() = nullptr);
void PrintBipTree();
void PrintMipTree();
bool CurrentTableauUnbounded();  // currentTableau exists and has unbounded set
bool CurrentTableauUnsolved();   // currentTableau exists and its simplex stopped short
bool MipCurrentIsRoot();
