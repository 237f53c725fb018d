// The start-up screen (welcome banner and the first page of README.MTH) and
// the pieces every procedure's introduction is built from, with the "Sorry"
// message for a wrong answer.
#pragma once
#include <cstdint>
#include <string>

void ShowReadme(int16_t step);
bool ShowIntroQuestion(int16_t row);
void ShowProcedureIntro(const std::string& name, const std::string& capacity,
                        const std::string& continuation);
void ShowRevisionHint(int16_t row);
void WaitForBegin(int16_t row);
void ShowSorry();
// A message at (10, 10) and "Press ENTER to continue." at (10, 12), then a
// wait for ENTER: the way a failed command reports.
void ShowMessageAndWait(const std::string& message);
