// The area-5 tail of the model file: the entry flags, the binary and mixed
// models, I, both trees with their lists and the incumbent; and the area's
// share of the header and common blocks every file has (the working model,
// the tableau chain and its flag), which the model file unit places.
#include "files/model_file.h"
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "shell/procedures.h"
#include "toolkit/bytes.h"

bool WriteIpTail(ByteWriter& out) {
  out.Flag(ipWork.bipEntered);
  out.Flag(ipWork.mipEntered);
  WriteLinearModelRecord(out, ipWork.bipModel);
  WriteLinearModelRecord(out, ipWork.mipModel);
  out.Int16(ipWork.integerCount);
  out.Flag(ipWork.bipTree.exists);
  out.Flag(ipWork.mipTree.exists);
  WriteTreeBlock(out, ipWork.bipTree);
  WriteTreeBlock(out, ipWork.mipTree);
  out.Flag(ipWork.incumbentExists);
  for (int j = 1; j <= MaxIpVariables; ++j) out.Real(ipWork.incumbentSolution[j]);
  out.Real(ipWork.incumbentValue);
  return true;
}

bool ReadIpTail(ByteReader& in) {
  ipWork.bipEntered = in.Flag();
  ipWork.mipEntered = in.Flag();
  ReadLinearModelRecord(in, ipWork.bipModel);
  ReadLinearModelRecord(in, ipWork.mipModel);
  int16_t count = in.Int16();
  if (count < 1 || count > MaxIpVariables) in.Fail();
  if (in.failed()) return false;
  ipWork.integerCount = count;
  // The flags are implied by the blocks: a tree exists when its block holds a
  // root.
  in.Flag();
  in.Flag();
  if (!ReadTreeBlock(in, ipWork.bipTree, TreeKind::Binary)) return false;
  if (!ReadTreeBlock(in, ipWork.mipTree, TreeKind::Mixed)) return false;
  ipWork.incumbentExists = in.Flag();
  for (int j = 1; j <= MaxIpVariables; ++j) ipWork.incumbentSolution[j] = in.Real();
  ipWork.incumbentValue = in.Real();
  return !in.failed();
}

static_assert(LinearModelSize == HeaderWorkingModelBytes, "the header's linear model is the LinearModel record");

bool WriteIpHeaderShare(ByteWriter& out, HeaderShare place) {
  switch (place) {
    case HeaderShare::AfterStep:
      if (!WriteWorkingModel(out)) return false;
      // A chain too wide for the record is not stored (WriteTableauChain).
      out.Byte(TableauChainFitsRecord() ? ipWork.tableauChainExists : 0);
      return true;
    case HeaderShare::AfterReservedBytes: return true;
    case HeaderShare::AfterHeader: return WriteTableauChain(out);
  }
  return true;
}

bool ReadIpHeaderShare(ByteReader& in, HeaderShare place) {
  switch (place) {
    case HeaderShare::AfterStep:
      ReadWorkingModel(in);
      ipWork.tableauChainExists = in.Byte();
      break;
    case HeaderShare::AfterReservedBytes: break;
    case HeaderShare::AfterHeader: ReadTableauChain(in); break;
  }
  return true;
}
