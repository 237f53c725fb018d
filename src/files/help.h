// The help viewer behind F5: the help file, section and page of the current
// procedure and step (from its record), and their drawing.
#pragma once
#include <cstdint>
#include <string>

void ShowHelp();
// The help screen of a page of a help file's section (as F5 shows it).
void ShowHelpPage(const std::string& file, int16_t section, int16_t page);
std::string HelpFileFor(int16_t area, int16_t procedure);
int16_t HelpSectionFor(int16_t area);
int16_t HelpPageFor(int16_t area);
