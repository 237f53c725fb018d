// The branch-and-bound records in the model file: the 186-byte node and the
// tree block (list count, then the nodes in preorder with their list
// positions). Reading is hostile-input reading: bounded depth and counts.

#include "ip/branch_tree.h"
#include "toolkit/bytes.h"

namespace {

// A tree of depth MaxTreeDepth has 31 branched nodes; its list holds one
// entry per branching and the root's entry.
constexpr int16_t MaxListItems = 64;

int16_t ListPositionOf(const BranchTree& tree, const BranchNode* node) {
  int16_t position = 0;
  for (size_t i = 0; i < tree.list.size(); ++i)
    if (tree.list[i].node == node) position = static_cast<int16_t>(i + 1);
  return position;
}

void WriteSlot(ByteWriter& out, const BranchTree& tree, const BranchNode* node) {
  if (!node) {
    out.Byte(0);
    return;
  }
  out.Byte(1);
  out.Byte(node == tree.current ? 1 : 0);
  WriteBranchNodeRecord(out, *node);
  out.Int16(ListPositionOf(tree, node));
  WriteSlot(out, tree, node->downChild.get());
  WriteSlot(out, tree, node->upChild.get());
}

// Reads one slot at the given depth into slot. False (stream failed) on
// anything a saved tree cannot hold.
bool ReadSlot(ByteReader& in, BranchTree& tree, std::unique_ptr<BranchNode>& slot, BranchNode* parent,
              int16_t depth, int16_t maxDepth) {
  uint8_t present = in.Byte();
  if (in.failed()) return false;
  if (present == 0) return true;
  if (present != 1 || depth > maxDepth) {
    in.Fail();
    return false;
  }
  uint8_t isCurrent = in.Byte();
  auto node = std::make_unique<BranchNode>();
  ReadBranchNodeRecord(in, *node);
  int16_t position = in.Int16();
  if (in.failed() || position < 0 || position > static_cast<int16_t>(tree.list.size())) {
    in.Fail();
    return false;
  }
  node->parent = parent;
  BranchNode* raw = node.get();
  slot = std::move(node);
  if (isCurrent == 1) tree.current = raw;
  if (position > 0) tree.list[static_cast<size_t>(position - 1)].node = raw;
  if (!ReadSlot(in, tree, raw->downChild, raw, static_cast<int16_t>(depth + 1), maxDepth)) return false;
  if (!ReadSlot(in, tree, raw->upChild, raw, static_cast<int16_t>(depth + 1), maxDepth)) return false;
  // A node has both children or none.
  if (!raw->downChild != !raw->upChild) {
    in.Fail();
    return false;
  }
  return true;
}

}  // namespace

void WriteBranchNodeRecord(ByteWriter& out, const BranchNode& node) {
  out.Int16(node.incumbentOrder);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(node.solution[j]);
  out.Real(node.lpValue);
  out.Int16(node.branchVariable);
  out.Real(node.lessBound);
  out.Real(node.greaterBound);
  out.Byte(node.feasible);
  out.Byte(node.fathomed);
  out.Pointer();  // parent
  out.Pointer();  // upChild
  out.Pointer();  // downChild
}

void ReadBranchNodeRecord(ByteReader& in, BranchNode& node) {
  node.incumbentOrder = in.Int16();
  for (int j = 1; j <= MaxModelColumns; ++j) node.solution[j] = in.Real();
  node.lpValue = in.Real();
  node.branchVariable = in.Int16();
  node.lessBound = in.Real();
  node.greaterBound = in.Real();
  node.feasible = in.Byte() ? 1 : 0;
  node.fathomed = in.Byte() ? 1 : 0;
  in.Pointer();
  in.Pointer();
  in.Pointer();
  // The key handlers keep the branching variable within 1..5.
  if (node.branchVariable < 1 || node.branchVariable > MaxIpVariables) in.Fail();
}

void WriteTreeBlock(ByteWriter& out, const BranchTree& tree) {
  out.Int16(static_cast<int16_t>(tree.list.size()));
  WriteSlot(out, tree, tree.root.get());
}

bool ReadTreeBlock(ByteReader& in, BranchTree& tree, TreeKind kind) {
  tree.root.reset();
  tree.current = nullptr;
  tree.list.clear();
  tree.exists = false;
  int16_t count = in.Int16();
  if (in.failed() || count > MaxListItems) {
    in.Fail();
    return false;
  }
  if (count >= 1) tree.list.assign(static_cast<size_t>(count), BranchListItem{});
  int16_t maxDepth = kind == TreeKind::Binary ? MaxTreeDepth : MipMaxLevels;
  bool ok = ReadSlot(in, tree, tree.root, nullptr, 0, maxDepth);
  // A list without a tree, or a tree without a list, cannot have been saved.
  if (ok && (tree.root != nullptr) != !tree.list.empty()) {
    in.Fail();
    ok = false;
  }
  if (!ok) {
    tree.root.reset();
    tree.current = nullptr;
    tree.list.clear();
    return false;
  }
  if (tree.root && !tree.current) tree.current = tree.root.get();
  tree.exists = tree.root != nullptr;
  return true;
}
