// What every demonstration shares: its .DMO file opened (or the message that
// it is missing), its screens shown one by one with a wait for ENTER or ESC
// between them, and the screen handed back to the procedure's repaint at the
// end. Each demonstration gives its own steps; the work it sets aside while
// it runs is its own to keep and put back, around RunDemonstration.
#pragma once
#include <functional>
#include <string>

class TextFile;

// How a missing demonstration file is reported: "Can't find NAME on disk."
// with a wait for ENTER, or the input/output error of the integer area, which
// ENTER or ESC ends.
enum class MissingDemoFile { CantFind, InputOutputError };

struct DemoSteps {
  const char* fileName = "";
  MissingDemoFile whenMissing = MissingDemoFile::CantFind;
  // Reads what the file holds before its first screen (a model, polynomials,
  // iterations) and returns the number of screens to show; 0 ends the
  // demonstration at once, after the message begin has shown.
  std::function<int(TextFile& file)> begin;
  // Draws screen 1, 2, ... over what the screen before it left.
  std::function<void(TextFile& file, int screen)> draw;
  // What of the screen stays for the next one, and the demonstration's state
  // moved on to it; not called after the last screen shown. May be empty.
  std::function<void(int screen)> next;
  // A file that ends before its last screen ends the demonstration with the
  // screen it could still show; otherwise the later screens show what the
  // steps draw without it.
  bool stopAtFileEnd = false;
};

// Runs one demonstration: clears the screen, opens the file, and shows the
// screens until ESC or ENTER on the last one. Afterwards the screen is clear
// and marked for a full repaint.
void RunDemonstration(const DemoSteps& steps);
