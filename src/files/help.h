// The help viewer behind F5: the help file, section and page of the current
// procedure and step (from its record), and their drawing.
#pragma once
#include <cstdint>
#include <string>

void ShowHelp();
std::string HelpFileFor(int16_t area, int16_t procedure);
int16_t HelpSectionFor(int16_t area);
int16_t HelpPageFor(int16_t area);
