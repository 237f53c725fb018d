// Hit-testing the trees. The positions follow the layout that DrawBipTree and
// DrawMipTree draw: the root at column 40 of row 2, its children at columns 60
// (up) and 20 (down), each deeper pair half as far apart, two rows lower in
// the binary tree and three in the mixed one.
#include "ip/branch_pointer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/keyboard.h"

namespace {

// A node's circle covers its centre cell and reaches about two cells left
// and right and one row up and down; a tap anywhere on it counts.
constexpr int HitColumns = 2;
constexpr int HitRows = 1;

struct Hit {
  const BranchNode* node = nullptr;
  int distance = 0;
};

void FindNode(const BranchNode& node, int16_t c, int16_t r, int16_t parentC, int rowStep, int16_t column,
              int16_t row, Hit& best) {
  int dc = std::abs(column - c);
  int dr = std::abs(row - r);
  if (dc <= HitColumns && dr <= HitRows && (!best.node || dc + dr < best.distance)) best = {&node, dc + dr};
  if (!node.upChild || !node.downChild) return;
  int16_t upC, downC;
  if (!node.parent) {
    upC = 60;
    downC = 20;
  } else {
    int16_t w = static_cast<int16_t>(std::abs(parentC - c) / 2);
    upC = static_cast<int16_t>(c + w);
    downC = static_cast<int16_t>(c - w);
  }
  int16_t childR = static_cast<int16_t>(r + rowStep);
  FindNode(*node.upChild, upC, childR, c, rowStep, column, row, best);
  FindNode(*node.downChild, downC, childR, c, rowStep, column, row, best);
}

int Depth(const BranchNode* node) {
  int depth = 0;
  for (; node && node->parent; node = node->parent) ++depth;
  return depth;
}

}  // namespace

const BranchNode* TreeNodeAt(TreeKind kind, int16_t column, int16_t row) {
  const BranchTree& tree = TreeOf(kind);
  if (!tree.root) return nullptr;
  Hit best;
  FindNode(*tree.root, 40, 2, 40, kind == TreeKind::Binary ? 2 : 3, column, row, best);
  return best.node;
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
