// Hit-testing the trees: the nodes stand where LayOutTree places them for
// drawing, so a click finds the node the student sees.
#include "ip/branch_pointer.h"

#include <cstdlib>

#include "ip/branch_layout.h"
#include "platform/keyboard.h"

namespace {

// A node's circle covers its centre cell and reaches about two cells left
// and right and one row up and down; a tap anywhere on it counts.
constexpr int HitColumns = 2;
constexpr int HitRows = 1;

int Depth(const BranchNode* node) {
  int depth = 0;
  for (; node && node->parent; node = node->parent) ++depth;
  return depth;
}

}  // namespace

const BranchNode* TreeNodeAt(TreeKind kind, int16_t column, int16_t row) {
  const BranchTree& tree = TreeOf(kind);
  if (!tree.root) return nullptr;
  const BranchNode* best = nullptr;
  int bestDistance = 0;
  for (const TreeNodePlace& place : LayOutTree(kind, *tree.root, tree.current).nodes) {
    if (!place.shown) continue;
    int dc = std::abs(column - place.c);
    int dr = std::abs(row - place.r);
    if (dc > HitColumns || dr > HitRows) continue;
    if (!best || dc + dr < bestDistance) {
      best = place.node;
      bestDistance = dc + dr;
    }
  }
  return best;
}

bool CurrentTreeNodeCell(TreeKind kind, int16_t& column, int16_t& row) {
  const BranchTree& tree = TreeOf(kind);
  if (!tree.root || !tree.current) return false;
  for (const TreeNodePlace& place : LayOutTree(kind, *tree.root, tree.current).nodes) {
    if (place.node != tree.current || !place.shown) continue;
    column = place.c;
    row = place.r;
    return true;
  }
  return false;
}

bool TreeKeysToNodeAt(TreeKind kind, int16_t column, int16_t row, std::vector<uint8_t>& scans) {
  scans.clear();
  const BranchTree& tree = TreeOf(kind);
  const BranchNode* target = TreeNodeAt(kind, column, row);
  const BranchNode* from = tree.current;
  if (!target || !from || target == from) return false;
  // Up from the current node to the lowest node both paths share, then down
  // to the target, which records its way down backwards.
  const BranchNode* a = from;
  const BranchNode* b = target;
  std::vector<uint8_t> down;
  int da = Depth(a);
  int db = Depth(b);
  auto stepDown = [&down](const BranchNode* child) {
    down.push_back(child->parent->downChild.get() == child ? ScanLeft : ScanRight);
  };
  while (da > db) {
    scans.push_back(ScanUp);
    a = a->parent;
    --da;
  }
  while (db > da) {
    stepDown(b);
    b = b->parent;
    --db;
  }
  while (a != b) {
    scans.push_back(ScanUp);
    a = a->parent;
    stepDown(b);
    b = b->parent;
  }
  scans.insert(scans.end(), down.rbegin(), down.rend());
  return true;
}
