// The integer-programming printouts beyond the seam: the 32-line tree layout
// (nodes by position in a complete tree of depth 5, root at position 32), its
// one-node-a-line form for trees too wide for it, and the text of one node.
// Reads the trees and ipWork.workingModel only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ip/branch_tree.h"

// "X1=1,X=(1,0.62,0),Z=6.12" and the like.
std::string BranchNodeText(const BranchNode& node, TreeKind kind, int16_t n);
// The lines of the printed tree, without line ends: the 32 of the sideways
// layout, or one a node when those would run past the paper's 80 columns.
std::vector<std::string> BranchTreeLines(const BranchNode* root, TreeKind kind);
void PrintBranchTree(const BranchNode* root, TreeKind kind);
