// The table of areas and the look-ups over their procedure records.
#include "shell/procedures.h"

#include "shell/app_state.h"

namespace {

// The order of the Area menu; each area's code is its place plus 3.
const AreaRecord* const areaTable[] = {&dpAreaRecord, &ipAreaRecord, &nlpAreaRecord};

}  // namespace

std::span<const AreaRecord* const> AllAreas() { return areaTable; }

const AreaRecord* FindArea(int16_t area) {
  for (const AreaRecord* a : areaTable)
    if (a->area == area) return a;
  return nullptr;
}

const Procedure* FindProcedure(int16_t area, int16_t number) {
  const AreaRecord* a = FindArea(area);
  if (!a) return nullptr;
  for (const Procedure& p : a->procedures)
    if (p.number == number) return &p;
  return nullptr;
}

const Procedure* CurrentProcedure() { return FindProcedure(appState.area, appState.procedure); }

void ResetProcedureSaved() {
  for (const AreaRecord* a : areaTable)
    for (const Procedure& p : a->procedures)
      if (p.saved) p.saved->reset();
}

void EnterArea(int16_t area) {
  const AreaRecord* a = FindArea(area);
  if (a && a->work && a->work->enter) a->work->enter();
}
