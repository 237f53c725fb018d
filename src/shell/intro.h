// The start-up screen (welcome banner and the first page of README.MTH) and
// the pieces every procedure's introduction is built from.
#pragma once
#include <cstdint>
#include <string>

void ShowReadme(int16_t step);
bool ShowIntroQuestion(int16_t row);
// The introduction of the area's procedure of that number (the start
// routines call it before they set appState.procedure).
void ShowProcedureIntro(int16_t procedure, const std::string& name, const std::string& capacity,
                        const std::string& continuation);
void ShowRevisionHint(int16_t row);
void WaitForBegin(int16_t row);
