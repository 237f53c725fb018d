// What the File menu and F5 ask of the model file, the printout and the help
// viewer. Those stand above the shell (they read its state and its records),
// so the shell names none of them: files/file_commands.cpp defines the
// record, as the areas define theirs.
#pragma once
#include <cstdint>
#include <string>

struct FileCommands {
  void (*open)();   // File / Open
  void (*save)();   // File / Save
  void (*print)();  // File / Print
  void (*help)();   // F5
  // F5 on a screen of the shell's own that names its page.
  void (*helpPage)(const std::string& file, int16_t section, int16_t page);
};

extern const FileCommands fileCommands;
