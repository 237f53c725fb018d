// The help viewer's reader on any help file: the first four bytes choose the
// area, the procedure, the step and the sub-step (which pick the file, its
// section and its page); the rest is the file. The viewer must stop reading
// at the end of the file or at an absurd count and show what it read.
#include <cstdint>
#include <string>

#include "files/help.h"
#include "shell/app_state.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 200000) return 0;
  StartFreshProgram(0);
  appState.stepCounter = 10;
  appState.area = static_cast<int16_t>(AreaDynamic + data[0] % 3);
  appState.procedure = static_cast<int16_t>(data[1] % 9);
  appState.procStep = static_cast<int16_t>(static_cast<int8_t>(data[2]));
  appState.procSubStep = static_cast<int16_t>(static_cast<int8_t>(data[3]));
  std::string name = HelpFileFor(appState.area, appState.procedure);
  if (name.empty()) name = "GRADIENT.HLP";
  WriteWorkFile(name, data + 4, size - 4);
  // The help text is drawn as the file has it, so there is no number to check:
  // what matters is that the reader stops and stays inside the screen.
  RunWithKeys({13}, ShowHelp);
  return 0;
}
