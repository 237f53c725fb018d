// The clicks of procedure 2 of area 4: which fields the tableau's current
// small form holds and where the arrows lead among them.
#include <array>
#include <initializer_list>

#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "shell/app_state.h"
#include "toolkit/entry_form.h"

static int16_t I16(int v) { return static_cast<int16_t>(v); }

// The small forms of the tableau: the last stage's states, a stage's
// ranges, the two values of an entry being calculated and a solution row.
// Past their ends the arrows go to another step of the tableau (or give up
// the solution row), which a click never does. The tables themselves are
// walked by their own arrows (DpTableContains).
bool DpSolvePointerForm(EntryForm& form) {
  const DpModel& m = dpWork.dpModel;
  const int16_t sub = appState.procSubStep;
  // The step's fields, each as its sub-step, column, row and width.
  auto chain = [&form, sub](DpSolveStep step, std::initializer_list<std::array<int16_t, 4>> fields) {
    int16_t previous = NoSlot;
    for (const auto& [subStep, column, row, width] : fields) {
      const int16_t slot = form.Add(FormSlot{StepNumber(step), subStep, column, row, width});
      form.Link(previous, slot);
      if (subStep == sub) form.current = slot;
      previous = slot;
    }
  };
  switch (CurrentStep<DpSolveStep>()) {
    using enum DpSolveStep;
    case LastStageStates: chain(LastStageStates, {{1, 16, 5, 2}, {2, 22, 5, 2}}); break;
    case Ranges: chain(Ranges, {{1, 45, 3, 2}, {2, 51, 3, 2}, {3, 14, 6, 2}, {4, 20, 6, 2}}); break;
    case CalculateEntry: chain(CalculateEntry, {{1, 58, 22, 5}, {2, 66, 22, 5}}); break;
    case RecordSolution: {
      const int16_t cs = I16(m.currentSolution < 1 ? 1 : (m.currentSolution > MaxStoredSolutions ? MaxStoredSolutions
                                                                                                : m.currentSolution));
      int16_t previous = NoSlot;
      for (int16_t k = 1; k <= m.stageCount && k <= MaxStages; ++k) {
        const int16_t slot = form.Add(FormSlot{StepNumber(RecordSolution), k, I16(8 * k + 8), I16(cs + 18), 2});
        form.Link(previous, slot);
        if (k == StageIndex(sub)) form.current = slot;
        previous = slot;
      }
      break;
    }
    default: return false;
  }
  return form.current != NoSlot;
}
