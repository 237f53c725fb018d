// Putting the whole work aside and bringing it back (Open of a file that may
// turn out to be damaged). Lists and trees change hands without being copied.
#include "files/work_aside.h"

#include <utility>

#include "files/print.h"
#include "shell/procedures.h"

void ExchangeWork(WorkAside& aside) {
  using std::swap;
  swap(appState, aside.state);
  swap(currentPlot, aside.plot);
  swap(reservedHeaderByte2, aside.headerByte2);
  swap(reservedHeaderByte3, aside.headerByte3);
  swap(reservedHeaderByte4, aside.headerByte4);
  swap(printModelKind, aside.printKind);

  const auto areas = AllAreas();
  aside.areas.resize(areas.size());
  for (size_t i = 0; i < areas.size(); ++i) areas[i]->work->exchange(aside.areas[i]);
  for (const AreaRecord* area : AllAreas()) ExchangeProcedureSaved(area->procedures, aside.procedureBlocks);
}
