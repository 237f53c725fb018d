// The ListBlock encoding of a chain of fixed-size records in the model file:
// for each record a byte 1, a byte that marks the chain's current record, the
// record's bytes; a byte 0 after the last. The owners of the chains call these.
#pragma once
#include <cstddef>
#include "toolkit/bytes.h"

// count records, index current (or -1): writeRecord(out, i) writes record i.
template <class WriteFn>
void WriteListBlock(ByteWriter& out, size_t count, long current, WriteFn writeRecord) {
  for (size_t i = 0; i < count; ++i) {
    out.Byte(1);
    out.Byte(static_cast<long>(i) == current ? 1 : 0);
    writeRecord(out, i);
  }
  out.Byte(0);
}

// readRecord(in) appends one record read from in. current becomes the index of
// the record flagged current (-1 when none was). Stops at the end of the input
// or after recordLimit records, so a hostile file cannot make it loop or grow
// without bound. False when the block was cut short.
template <class ReadFn>
bool ReadListBlock(ByteReader& in, long& current, ReadFn readRecord, size_t recordLimit = 100000) {
  current = -1;
  size_t count = 0;
  while (true) {
    uint8_t more = in.Byte();
    if (in.failed()) return false;
    if (more == 0) return true;
    if (more != 1 || count >= recordLimit) {
      in.Fail();
      return false;
    }
    uint8_t isCurrent = in.Byte();
    readRecord(in);
    if (in.failed()) return false;
    if (isCurrent == 1) current = static_cast<long>(count);
    ++count;
  }
}
