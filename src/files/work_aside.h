// The whole work put aside while Open reads a file, so that a damaged file
// leaves the student's work exactly as it was. Owns nothing between two
// commands: the aside record lives only inside OpenModelFile's reading.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "files/procedure_blocks.h"
#include "shell/app_state.h"
#include "toolkit/plot.h"

// Everything ResetWork resets or Open restores: the application state, the
// plot, the header's reserved bytes, and the work of every area as its record
// keeps it (the areas not in use keep their work across a change of area, so
// a failed Open must keep theirs too). The edit field is kept by Open itself.
struct WorkAside {
  AppState state;
  PlotRecord plot;
  uint8_t headerByte2 = 0, headerByte3 = 0, headerByte4 = 1;
  uint8_t printKind = 0;
  // Each area's work as its record keeps it (AreaWork::exchange), in the
  // order of the Area menu.
  std::vector<std::shared_ptr<void>> areas;
  // Each procedure's own saved values, as its block in the file.
  ProceduresAside procedureBlocks;
};

// Exchanges the work with aside: called once to put the work aside (the
// globals then hold aside's contents, which the caller resets), and once more
// to bring it back.
void ExchangeWork(WorkAside& aside);
