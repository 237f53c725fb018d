// What the shell, the model file and the printer ask of the dynamic-programming
// area: its start routine, its two procedures, demonstration, printout, reset
// and the area-4 tail of the model file.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

class ByteWriter;
class ByteReader;
struct EntryForm;

void StartDpProcedure();
void DpEntryOnKey(KeyEvent key);
void DpEntryRedraw();
// The fields a click may move the selection to in the model entry's current
// step (false when the step has none to move among).
bool DpEntryPointerForm(EntryForm& form);
void DpSolveOnKey(KeyEvent key);
void DpSolveRedraw();
// The letters of the tableau: i marks an entry infeasible (typed in the
// next-state table of step 4, pressed on the f table of step 6), Y or N
// answers "another solution?" in step 8. The record's stepKeys offers them.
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

// 1 once the procedure has been started from the Procedure menu; saved after
// the record. Reset by ResetWork and at start-up; restored by Open.
extern uint8_t dpStarted;

// The area's part of ResetWork.
void ResetDpWork();
// The area-4 tail. The writer returns false when the work cannot be saved.
bool WriteDpTail(ByteWriter& out);
bool ReadDpTail(ByteReader& in);
