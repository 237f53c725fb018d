// The function-key bar in rows 24 and 25 and the full-screen menus behind F1,
// F2, F3 and F6: their layout, the choice prompt and the File menu's actions.
// The lines of the Area, Procedure and Demo menus, their enabling rules and
// what they start come from the area and procedure records.
#pragma once
#include <cstdint>
#include <string>

constexpr int MaxMenuOptions = 20;
// Option k of the menu on the screen can be chosen (1-based). None at
// start-up; kept until the next menu sets it (ResetWork, chosen from the File
// menu, leaves it), cleared by the tests' reset.
extern bool menuEnabled[MaxMenuOptions + 1];
// How many options the menu waiting for its choice has; 0 while none waits.
// A click on one of its lines chooses it.
extern int16_t openMenuOptions;

void DrawFunctionKeyBar(int16_t area);
void SetMenuOptions(int16_t n);
void MarkDisabledOptions(int16_t n);
std::string ChoicePromptText(const std::string& noun, int16_t n);
void DrawChoicePrompt(const std::string& noun, int16_t n);

void ShowFileMenu();
void ShowAreaMenu();
// The Procedure and Demo menus of the area in use, built from its records.
void ShowProcedureMenu();
void ShowDemoMenu();
