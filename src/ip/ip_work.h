// What the shell, the model file, the help viewer and the printer ask of the
// integer-programming area: start routines, procedures, demonstrations, the
// working linear model and tableau chain (common file blocks), the area-5 tail
// and the pieces of the area-5 printouts.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "ip/branch_tree.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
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

// The area's work: everything ResetWork resets, the file keeps and Open puts
// aside and replaces, in one record. Its demonstrations swap its models and
// trees out and back.
struct IpWork {
  // The model being entered, displayed or solved; replaced while a
  // demonstration runs and put back after it. Integer programming and
  // Frank-Wolfe both work in it, and each area keeps its own: asideModel is
  // the other area's, and workingModelArea the area whose model workingModel
  // holds, 0 when it belongs to none yet (after a reset, or read from a file
  // whose area uses none): the next area that uses it takes it
  // (UseWorkingModelOfArea).
  LinearModel workingModel;
  LinearModel asideModel;
  int16_t workingModelArea = 0;
  // The binary and the mixed model as last entered (area-5 files).
  LinearModel bipModel;
  LinearModel mipModel;
  // The first integerCount variables of the mixed model are
  // integer-restricted. Set to 1 by every ResetLinearModel.
  int16_t integerCount = 1;
  // A model has been entered (they enable the algorithms in the Procedure
  // menu).
  bool bipEntered = false;
  bool mipEntered = false;
  // The simplex tableau chain (first: the canonical starting tableau,
  // current: the one iterated on), emptied by ClearTableaus and filled by
  // StartSimplex and ReadTableauChain; the flag says it holds records.
  std::list<SimplexTableau> tableauChain;
  SimplexTableau* currentRecord = nullptr;
  uint8_t tableauChainExists = 0;
  // bipCurrent, bipRoot, bipListHead/Tail and bipTreeExists are the fields of
  // bipTree, and the same for mipTree. Both are freed by the start of either
  // branch-and-bound procedure.
  BranchTree bipTree;
  BranchTree mipTree;
  // The incumbent, shared by both procedures; reset by StartBipTree and
  // StartMipTree too.
  bool incumbentExists = false;
  double incumbentSolution[MaxIpVariables + 1] = {};  // [1..5]
  double incumbentValue = 0;
};
extern IpWork ipWork;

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
// Exchanges ipWork with aside (AreaWork::exchange).
void ExchangeIpWork(std::shared_ptr<void>& aside);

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
