// The procedures' blocks after the area's tail (see procedure_blocks.h).
#include "files/procedure_blocks.h"

#include <set>

#include "toolkit/bytes.h"

namespace {

const Procedure* ProcedureNumbered(std::span<const Procedure> procedures, int16_t number) {
  for (const Procedure& p : procedures)
    if (p.number == number) return &p;
  return nullptr;
}

}  // namespace

void WriteProcedureBlocks(ByteWriter& out, std::span<const Procedure> procedures) {
  for (const Procedure& p : procedures) {
    if (!p.saved) continue;
    // Gathered in a buffer of its own because the length goes out before the bytes: six bytes of
    // values take twelve in the file, 2 + 4 + 6.
    ByteWriter block;
    p.saved->write(block);
    if (block.size() == 0) continue;
    out.Int16(p.number);
    out.Count32(static_cast<uint32_t>(block.size()));
    out.Append(block.bytes());
  }
}

bool ReadProcedureBlocks(ByteReader& in, std::span<const Procedure> procedures) {
  std::set<int16_t> seen;
  while (!in.failed() && !in.AtEnd()) {
    const int16_t number = in.Int16();
    const uint32_t length = in.Count32();
    ByteReader block = in.Block(length);
    // The number is noted before it is looked up, so a repeat fails even when no procedure of the
    // list has it.
    if (in.failed() || !seen.insert(number).second) {
      in.Fail();
      return false;
    }
    const Procedure* p = ProcedureNumbered(procedures, number);
    if (!p || !p->saved) continue;  // a later Meridan's, or no longer kept: passed over
    if (!p->saved->read(block) || block.failed()) {
      in.Fail();
      return false;
    }
  }
  return !in.failed();
}

void ExchangeProcedureSaved(std::span<const Procedure> procedures, ProceduresAside& aside) {
  for (const Procedure& p : procedures) {
    if (!p.saved) continue;
    // On the first exchange this makes an empty entry, so the procedure stays as reset leaves it.
    std::vector<uint8_t>& kept = aside[{p.area, p.number}];
    ByteWriter current;
    p.saved->write(current);
    p.saved->reset();
    if (!kept.empty()) {
      ByteReader back(kept);
      p.saved->read(back);
    }
    // Overwritten last, since the old bytes had to be read back first; a second call then restores
    // what the first put aside.
    kept = current.bytes();
  }
}
