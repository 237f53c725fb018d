// The area-5 tail of the model file: the entry flags, the binary and mixed
// models, I, both trees with their lists and the incumbent; and the area's
// share of the header and common blocks every file has (the working model,
// the tableau chain and its flag), which the model file unit places.
#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "shell/procedures.h"
#include "toolkit/bytes.h"

bool WriteIpTail(ByteWriter& out) {
  out.Flag(bipEntered);
  out.Flag(mipEntered);
  WriteLinearModelRecord(out, bipModel);
  WriteLinearModelRecord(out, mipModel);
  out.Int16(integerCount);
  out.Flag(bipTree.exists);
  out.Flag(mipTree.exists);
  WriteTreeBlock(out, bipTree);
  WriteTreeBlock(out, mipTree);
  out.Flag(incumbentExists);
  for (int j = 1; j <= MaxIpVariables; ++j) out.Real(incumbentSolution[j]);
  out.Real(incumbentValue);
  return true;
}

bool ReadIpTail(ByteReader& in) {
  bipEntered = in.Flag();
  mipEntered = in.Flag();
  ReadLinearModelRecord(in, bipModel);
  ReadLinearModelRecord(in, mipModel);
  int16_t count = in.Int16();
  if (count < 1 || count > MaxIpVariables) in.Fail();
  if (in.failed()) return false;
  integerCount = count;
  // The flags are implied by the blocks: a tree exists when its block holds a
  // root.
  in.Flag();
  in.Flag();
  if (!ReadTreeBlock(in, bipTree, TreeKind::Binary)) return false;
  if (!ReadTreeBlock(in, mipTree, TreeKind::Mixed)) return false;
  incumbentExists = in.Flag();
  for (int j = 1; j <= MaxIpVariables; ++j) incumbentSolution[j] = in.Real();
  incumbentValue = in.Real();
  return !in.failed();
}

bool WriteIpHeaderShare(ByteWriter& out, HeaderShare place) {
  switch (place) {
    case HeaderShare::AfterStep:
      if (!WriteWorkingModel(out)) return false;
      // A chain too wide for the record is not stored (WriteTableauChain).
      out.Byte(TableauChainFitsRecord() ? tableauChainExists : 0);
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
      tableauChainExists = in.Byte();
      break;
    case HeaderShare::AfterReservedBytes: break;
    case HeaderShare::AfterHeader: ReadTableauChain(in); break;
  }
  return true;
}
