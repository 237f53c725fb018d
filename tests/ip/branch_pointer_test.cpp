// Clicking a node of a branch-and-bound tree makes it the current node, by the
// same moves the arrow keys make, and only while the tree is being walked.
#include "ip/branch_pointer.h"

#include <gtest/gtest.h>

#include <string>

#include "ip/branch_layout.h"
#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "support/e2e.h"

using namespace branch_test;

namespace {

class TreePointer : public BranchSession {};

const LinearModel BinaryModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});

std::string Click(int column, int row) {
  return "{CLICK " + std::to_string(column) + "," + std::to_string(row) + "}";
}

TEST_F(TreePointer, ClickingABinaryNodeMakesItCurrentFromAnywhereInTheTree) {
  StartOn(BinaryModel, 2);
  Keys("{ENTER}{ENTER}");           // branch the root on x1
  Keys("{RIGHT}{ENTER}2{ENTER}");   // and its up child on x2
  ASSERT_TRUE(ipWork.bipTree.root->upChild && ipWork.bipTree.root->upChild->upChild);
  // Every node where the drawing puts it, each clicked from the one before
  // (across the tree, up and down), on its centre and a cell beside it.
  const TreeLayout layout = LayOutTree(TreeKind::Binary, *ipWork.bipTree.root);
  ASSERT_EQ(layout.nodes.size(), 5u);
  for (int offset : {0, 1, -1}) {
    for (const TreeNodePlace& place : layout.nodes) {
      SCOPED_TRACE("node at " + std::to_string(place.c) + "," + std::to_string(place.r) + " clicked " +
                   std::to_string(offset) + " cells beside it");
      EXPECT_EQ(TreeNodeAt(TreeKind::Binary, static_cast<int16_t>(place.c + offset), place.r), place.node);
      Keys(Click(place.c + offset, place.r));
      EXPECT_EQ(ipWork.bipTree.current, place.node);
      EXPECT_EQ(appState.procStep, 1);
      // The current node's cell (a magnified page's view follows it) is
      // where the drawing puts it.
      int16_t column = 0;
      int16_t row = 0;
      ASSERT_TRUE(CurrentTreeNodeCell(TreeKind::Binary, column, row));
      EXPECT_EQ(column, place.c);
      EXPECT_EQ(row, place.r);
    }
  }
  // The LP line follows the current node as it does for the keys.
  const BranchNode* down = ipWork.bipTree.root->downChild.get();
  const TreeNodePlace* downPlace = nullptr;
  for (const TreeNodePlace& place : layout.nodes)
    if (place.node == down) downPlace = &place;
  ASSERT_NE(downPlace, nullptr);
  Keys(Click(downPlace->c, downPlace->r));
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (    0,    1, 0.75), Z = 5.75.");
  // Far from every node nothing moves.
  Keys(Click(5, 12) + Click(40, 10));
  EXPECT_EQ(ipWork.bipTree.current, down);
}

TEST_F(TreePointer, ClicksOnTheTreeWaitWhileTheBranchingVariableIsAsked) {
  StartOn(BinaryModel, 2);
  Keys("{ENTER}{ENTER}{RIGHT}{ENTER}");
  ASSERT_EQ(appState.procStep, 2);
  Keys(Click(20, 4));
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(ipWork.bipTree.current, ipWork.bipTree.root->upChild.get());
  EXPECT_TRUE(editField.active);
}

TEST_F(TreePointer, ClickingAMixedNodeMakesItCurrent) {
  const LinearModel model = MakeModel(false, {2, 1}, {{{4, 1}, {Le, 11}}, {{1, 2}, {Le, 7}}});
  StartOn(model, 4, 2);
  Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}");  // branch the root on x1: x1 <= 2, x1 >= 3
  ASSERT_TRUE(ipWork.mipTree.root && ipWork.mipTree.root->upChild) << Row(20) << Row(22);
  ASSERT_EQ(appState.procStep, 1);
  Keys(Click(20, 5));
  EXPECT_EQ(ipWork.mipTree.current, ipWork.mipTree.root->downChild.get());
  Keys(Click(60, 6));
  EXPECT_EQ(ipWork.mipTree.current, ipWork.mipTree.root->upChild.get());
  Keys(Click(41, 2));
  EXPECT_EQ(ipWork.mipTree.current, ipWork.mipTree.root.get());
}

}  // namespace
