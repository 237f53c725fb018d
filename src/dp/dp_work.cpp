#include "dp/dp_work.h"

#include "dp/dp_model.h"
#include "toolkit/bytes.h"

uint8_t dpStarted = 0;

void ResetDpWork() {
  dpStarted = 0;
  dpModel = DpModel{};  // as at start-up, so New leaves no earlier model behind
}

bool WriteDpTail(ByteWriter& out) {
  WriteDpModel(out, dpModel);
  out.Byte(dpStarted);
  return true;
}

bool ReadDpTail(ByteReader& in) {
  DpModel model;
  if (!ReadDpModel(in, model)) return false;
  uint8_t started = in.Byte();
  if (in.failed() || started > 1) return false;
  dpModel = model;
  dpStarted = started;
  return true;
}
