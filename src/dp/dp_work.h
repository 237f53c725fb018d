// What the shell, the model file and the printer ask of the dynamic-programming
// area: its start routine, its two procedures, demonstration, printout, reset
// and the area-4 tail of the model file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dp/dp_model.h"
#include "platform/keyboard.h"
#include "shell/steps.h"

class ByteWriter;
class ByteReader;
struct EntryForm;

// The model entry's steps (procedure 1), from the number of stages to the
// objective; its last step goes on to the tableau.
enum class DpEntryStep : int16_t {
  StageCount = 2,     // "Specify the number of stages"
  NextStateRule = 3,  // how to obtain the new state S(n+1): by constants or a table
  Constants = 4,      // "Now specify these constants": a, b, c(1)..c(N-1)
  Relationship = 5,   // the recursive relationship: additive or multiplicative
  Objective = 6,      // maximization or minimization
};

// The tableau's steps (procedure 2): the last stage, then each earlier stage
// down to stage 1, then the optimal solutions.
enum class DpSolveStep : int16_t {
  LastStageStates = 1,  // the last stage's feasible states
  LastStageValues = 2,  // its f* and X*
  Ranges = 3,           // an earlier stage's feasible states and decisions
  NextStateTable = 4,   // its next states, when they come from a table
  CalculateEntry = 5,   // calculating the chosen entry of its f table
  ChooseEntry = 6,      // choosing an entry of its f table to calculate
  RecordSolution = 7,   // recording an optimal solution, stage by stage
  AnotherSolution = 8,  // "Is there another optimal solution (Y/N)?"
  Finished = 9,         // every optimal solution is entered
};

void StartDpProcedure();
void DpEntryOnKey(KeyEvent key);
void DpEntryRedraw();
// The fields a click may move the selection to in the model entry's current
// step (false when the step has none to move among).
bool DpEntryPointerForm(EntryForm& form);
void DpSolveOnKey(KeyEvent key);
void DpSolveRedraw();
// The letters of the tableau: i marks an entry infeasible (typed in the
// next-state table, pressed on the f table while choosing an entry), Y or N
// answers "another solution?". The record's stepKeys offers them.
constexpr char InfeasibleKey = 'i';
constexpr char YesKey = 'Y';
constexpr char AnotherSolutionKeys[] = "Y N";
// Likewise the tableau's small forms (its tables are walked by their arrows).
bool DpSolvePointerForm(EntryForm& form);
// The coach's hint at the tableau's current step.
std::string DpSolveHint();
void RunDpDemo();
void PrintDpWork();
// The parts of the printout: one stage table, and the recorded solutions.
void PrintDpStage(int n);
void PrintDpSolutions();

// The area's part of ResetWork.
void ResetDpWork();
// The area-4 tail. The writer returns false when the work cannot be saved.
bool WriteDpTail(ByteWriter& out);
bool ReadDpTail(ByteReader& in);
// Exchanges dpWork with aside (AreaWork::exchange).
void ExchangeDpWork(std::shared_ptr<void>& aside);
