// A procedure's steps by name. Each procedure names its steps in an enum
// class of int16_t, beside its key routine; the values are the numbers the
// model file saves in procStep (docs/model-file.md), so a step keeps its
// number while its name says what the student does at it. The shell keeps the
// number alone, since it runs every procedure.
#pragma once
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "shell/app_state.h"

template <typename Step>
concept ProcedureStep = std::is_enum_v<Step> && std::same_as<std::underlying_type_t<Step>, int16_t>;

// The number a step is saved as.
template <ProcedureStep Step>
constexpr int16_t StepNumber(Step step) {
  return static_cast<int16_t>(step);
}

// The step of the running procedure, in the names of the procedure that asks.
template <ProcedureStep Step>
Step CurrentStep() {
  return static_cast<Step>(appState.procStep);
}

template <ProcedureStep Step>
bool AtStep(Step step) {
  return appState.procStep == StepNumber(step);
}

template <ProcedureStep Step>
void GoToStep(Step step) {
  appState.procStep = StepNumber(step);
}
