// Where each piece of a branch-and-bound tree stands on the cell grid: the
// nodes, their values, "F" marks and branch labels. Reads a tree and the
// cell geometry; draws nothing and changes nothing. branch_draw.cpp draws
// what it places; the tests check that nothing it places covers anything else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ip/branch_tree.h"

enum class TreeTextStyle : uint8_t { Plain, Subscript, LessGlyph, GreaterGlyph };

// One text of the tree, drawn at its own length.
struct TreeText {
  std::string text;
  int16_t col = 1;
  int16_t row = 1;
  TreeTextStyle style = TreeTextStyle::Plain;
  int16_t group = 0;  // 1 opens a label, 2 continues it: a label moves as one
  int16_t Width() const { return style == TreeTextStyle::Plain || style == TreeTextStyle::Subscript ? static_cast<int16_t>(text.size()) : 1; }
};

// A node at its cell, with its parent's cell (the same at the root).
struct TreeNodePlace {
  const BranchNode* node = nullptr;
  int16_t c = 40;
  int16_t r = 2;
  int16_t parentC = 40;
  int16_t parentR = 2;
  int16_t labelRow = 0;  // mixed tree: the row of the branch label above the node
  int16_t markCol = 0;   // a leaf's "F" cell on row r + 2 (under the node but in a crowded tree)
};

struct TreeLayout {
  // Children before their parent, the up subtree before the down subtree.
  std::vector<TreeNodePlace> nodes;
  std::vector<TreeText> texts;
  // Cells erased before anything is drawn: where a branched node showed its
  // value and its "F" while it was a leaf. Each leaf keeps the cell below its
  // value for "F" whether or not it is fathomed, so fathoming moves nothing.
  std::vector<TreeText> clears;
  bool fits = true;        // false when even the compact layout leaves the screen
  bool textsOnly = false;  // only texts could be kept apart (rings may touch them)
};

// Pixel radii of the rings: 12 and 10 across, and as many screen lines down
// as keep them round on the adapter's pixels (fewer on CGA, EGA, Hercules).
constexpr int OuterRingRadius = 12;
constexpr int InnerRingRadius = 10;
int RingYRadius(int radius);

// Last row a tree may use: row 18 holds the LP-relaxation line.
constexpr int16_t TreeLastRow = 17;

TreeLayout LayOutTree(TreeKind kind, const BranchNode& root);
