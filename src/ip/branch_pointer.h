// Finding a node of a branch-and-bound tree by the cell a student clicked, and
// the arrow keys that walk the current node there. Reads the trees only.
#pragma once
#include <cstdint>
#include <vector>

#include "ip/branch_tree.h"

// The node drawn at the cell (column, row), 1-based; nullptr when none is.
const BranchNode* TreeNodeAt(TreeKind kind, int16_t column, int16_t row);
// The cell of the current node's centre; false when it is not on the screen.
bool CurrentTreeNodeCell(TreeKind kind, int16_t& column, int16_t& row);
// The scan codes (Up to the parent, Left to the down child, Right to the up
// child) that make the node at the cell the current one. False when no node
// is there or it is the current one already.
bool TreeKeysToNodeAt(TreeKind kind, int16_t column, int16_t row, std::vector<uint8_t>& scans);
