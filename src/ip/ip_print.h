// The integer-programming printouts beyond the seam: the 32-line tree layout
// (nodes by position in a complete tree of depth 5, root at position 32) and
// the text of one node. Reads the trees and workingModel only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ip/branch_tree.h"

// "X1=1,X=(1,0.62,0),Z=6.12" and the like.
std::string BranchNodeText(const BranchNode& node, TreeKind kind, int16_t n);
// The 32 lines of the printed tree, without line ends.
std::vector<std::string> BranchTreeLines(const BranchNode* root, TreeKind kind);
void PrintBranchTree(const BranchNode* root, TreeKind kind);
