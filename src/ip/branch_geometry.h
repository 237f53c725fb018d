// The picture of a tree's current node for a model of two variables: what
// the G key of the tree screens shows (branch_geometry.cpp).
#pragma once
#include <cstdint>

#include "ip/branch_tree.h"
#include "toolkit/geometry.h"

// The picture exists: a tree, its current node and a model of two variables.
bool TreeGeometryShown(TreeKind kind);
// The picture of the current node (empty when there is none).
GeometryPicture TreeGeometryPicture(TreeKind kind);
// Shows it until ENTER or ESC, then the screen as it was.
void ShowTreeGeometry(TreeKind kind);
// Where the tree screens say the key: after the prompt of row 22.
constexpr int16_t TreeHintColumn = 63;
