// The area-4 work record: its reset, its tail of the model file and its put-aside.
#include "dp/dp_work.h"

#include <utility>

#include "dp/dp_model.h"
#include "toolkit/bytes.h"

DpWork dpWork;

void ResetDpWork() {
  dpWork.dpStarted = 0;
  dpWork.dpModel = DpModel{};  // as at start-up, so New leaves no earlier model behind
}

bool WriteDpTail(ByteWriter& out) {
  WriteDpModel(out, dpWork.dpModel);
  out.Byte(dpWork.dpStarted);
  return true;
}

bool ReadDpTail(ByteReader& in) {
  DpModel model;
  if (!ReadDpModel(in, model)) return false;
  uint8_t started = in.Byte();
  if (in.failed() || started > 1) return false;
  dpWork.dpModel = model;
  dpWork.dpStarted = started;
  return true;
}

void ExchangeDpWork(std::shared_ptr<void>& aside) {
  if (!aside) aside = std::make_shared<DpWork>();
  std::swap(dpWork, *static_cast<DpWork*>(aside.get()));
}
