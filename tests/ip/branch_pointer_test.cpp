// Clicking a node of a branch-and-bound tree makes it the current node, by the
// same moves the arrow keys make, and only while the tree is being walked.
#include <gtest/gtest.h>

#include <string>

#include "ip/branch_pointer.h"
#include "ip/branch_session.h"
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
  BranchNode& root = *bipTree.root;
  BranchNode* up = root.upChild.get();
  BranchNode* down = root.downChild.get();
  ASSERT_TRUE(up && down && up->upChild && up->downChild);
  struct Case {
    const char* what;
    int column, row;
    const BranchNode* node;
  };
  // The up child's children stand at columns 70 and 50 of row 6.
  const Case cases[] = {
      {"root", 40, 2, &root},
      {"down child, beside its centre", 21, 4, down},
      {"grandchild across the tree", 70, 6, up->upChild.get()},
      {"the other grandchild", 49, 7, up->downChild.get()},
      {"up child", 60, 4, up},
      {"back to the down child", 20, 4, down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TreeNodeAt(TreeKind::Binary, static_cast<int16_t>(c.column), static_cast<int16_t>(c.row)), c.node);
    Keys(Click(c.column, c.row));
    EXPECT_EQ(bipTree.current, c.node);
    EXPECT_EQ(appState.procStep, 1);
  }
  // The LP line follows the current node as it does for the keys.
  EXPECT_EQ(Trim(Row(18)), "LP-Relaxation Optimal Solution: (    0,    1, 0.75), Z = 5.75.");
  // Far from every node nothing moves.
  Keys(Click(5, 12) + Click(40, 10));
  EXPECT_EQ(bipTree.current, down);
}

TEST_F(TreePointer, ClicksOnTheTreeWaitWhileTheBranchingVariableIsAsked) {
  StartOn(BinaryModel, 2);
  Keys("{ENTER}{ENTER}{RIGHT}{ENTER}");
  ASSERT_EQ(appState.procStep, 2);
  Keys(Click(20, 4));
  EXPECT_EQ(appState.procStep, 2);
  EXPECT_EQ(bipTree.current, bipTree.root->upChild.get());
  EXPECT_TRUE(editField.active);
}

TEST_F(TreePointer, ClickingAMixedNodeMakesItCurrent) {
  const LinearModel model = MakeModel(false, {2, 1}, {{{4, 1}, {Le, 11}}, {{1, 2}, {Le, 7}}});
  StartOn(model, 4, 2);
  Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}");  // branch the root on x1: x1 <= 2, x1 >= 3
  ASSERT_TRUE(mipTree.root && mipTree.root->upChild) << Row(20) << Row(22);
  ASSERT_EQ(appState.procStep, 1);
  Keys(Click(20, 5));
  EXPECT_EQ(mipTree.current, mipTree.root->downChild.get());
  Keys(Click(60, 6));
  EXPECT_EQ(mipTree.current, mipTree.root->upChild.get());
  Keys(Click(41, 2));
  EXPECT_EQ(mipTree.current, mipTree.root.get());
}

}  // namespace
