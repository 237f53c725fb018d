// Where each piece of a branch-and-bound tree stands on the cell grid: the
// nodes, their values, "F" marks and branch labels, and the edges between
// them. Reads a tree and the cell geometry; draws nothing and changes
// nothing. branch_draw.cpp draws what it places; the tests check that
// nothing it places covers anything else, on every adapter.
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
  int16_t markCol = 0;     // a leaf's "F" cell on row r + 2
  bool shown = true;       // its rings lie in the part of the tree on the screen
  bool markShown = true;   // and so does its "F" cell
};

// A line of the tree in pixels, already cut to the part on the screen.
struct TreeEdge {
  int x1, y1, x2, y2;
};

struct TreeLayout {
  // Children before their parent, the up subtree before the down subtree.
  std::vector<TreeNodePlace> nodes;
  std::vector<TreeText> texts;  // the ones on the screen
  std::vector<TreeEdge> edges;
  // Cells erased before anything is drawn: where a branched node showed its
  // value and its "F" while it was a leaf. Each leaf keeps the cell below its
  // value for "F" whether or not it is fathomed, so fathoming moves nothing.
  std::vector<TreeText> clears;
  // A tree wider than the screen shows the columns about its current node
  // in columns 3..78 of the screen, with "<" in column 1 and ">" in column
  // 80 of row 10 where it goes on.
  bool windowed = false;
  bool moreLeft = false;
  bool moreRight = false;
};

// Pixel radii of the rings: 12 and 10 across, and as many screen lines down
// as keep them round on the adapter's pixels (fewer on CGA, EGA, Hercules).
constexpr int OuterRingRadius = 12;
constexpr int InnerRingRadius = 10;
int RingYRadius(int radius);

// Last row a tree may use: row 18 holds the LP-relaxation line.
constexpr int16_t TreeLastRow = 17;
// The row of the "<" and ">" of a windowed tree.
constexpr int16_t TreeMoreRow = 10;

// The tree placed on the screen; a tree too wide for it is windowed about
// `current` (the root when none is given).
TreeLayout LayOutTree(TreeKind kind, const BranchNode& root, const BranchNode* current = nullptr);
