// The binary branch-and-bound demonstration: thirteen screens of BIP.DMO over
// a tree whose node values are those the demonstration model's relaxations
// give (the model itself is read from the file and shown by its texts).
#include "ip/branch_tree.h"
#include "ip/ip_demo.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/disk.h"
#include "shell/demo_runner.h"
#include "toolkit/bytes.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

// Steps a prepared binary branch-and-bound tree through the demonstration's screens; no subproblem
// is solved, the node values being constants in the code. The student's model, integer count and
// tree are set aside first and put back last. In between, one hook sets up the root, one draws
// each screen, and one changes the tree after a screen so that the next drawing shows the new
// state. The screens must run in order, since each step moves on from the current node the
// previous one left.
static int BeginBipDemo(TextFile& file);
static void DrawBipDemoExtras(int screen);
static void AfterBipDemoScreen(int screen);

void RunBipDemo() {
  // The student's work, put back when the demonstration ends.
  LinearModel savedModel = ipWork.workingModel;
  int16_t savedIntegerCount = ipWork.integerCount;  // reading a model resets it
  BranchTree savedTree = std::move(ipWork.bipTree);
  // Moving out empties the root pointer but leaves `current` and `exists` as they were, so a fresh
  // tree is assigned to clear them.
  ipWork.bipTree = BranchTree{};
  RunDemonstration({.fileName = "BIP.DMO",
                    .whenMissing = MissingDemoFile::InputOutputError,
                    .begin = BeginBipDemo,
                    .draw =
                        [](TextFile& file, int screen) {
                          DrawTextLayer(file);
                          DrawBipDemoExtras(screen);
                        },
                    .next = AfterBipDemoScreen});
  ipWork.workingModel = savedModel;
  ipWork.integerCount = savedIntegerCount;
  // The nodes stayed at their heap addresses throughout, so the saved `current` and list pointers
  // still fit; the demonstration's own nodes are freed here.
  ipWork.bipTree = std::move(savedTree);
}

// The file's model, and the root with the values its relaxation gives.
static int BeginBipDemo(TextFile& file) {
  ReadLinearModel(file, ipWork.workingModel);
  ipWork.bipTree.root = std::make_unique<BranchNode>();
  SetDemoNode(*ipWork.bipTree.root, 0.5, 1, 0, 6.5, true, false);
  ipWork.bipTree.current = ipWork.bipTree.root.get();
  // The root is built by hand, so its list entry, `current` and `exists` must be set here before
  // any branching.
  ipWork.bipTree.list.push_back(BranchListItem{ipWork.bipTree.current});
  ipWork.bipTree.exists = true;
  return BipDemoScreenCount;
}

// ---- Screens ----

static void DrawBipDemoExtras(int screen) {
  switch (screen) {
    case 1:
      DrawRelation(0, 43, 7);
      break;
    case 2:
      DrawBipTree(false);
      DrawRelation(0, 76, 2);
      Underline(1, 16.5, 80);
      break;
    case 3:
    case 6:
    case 11:
    case 12:
      DrawBipTree(false);
      break;
    case 9:
      DrawBipTree(false);
      DrawRelation(0, 48, 20);
      break;
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
      // Before each of these screens only the current node moved; screens 3, 6, 9 and 11 follow a
      // branching and need the whole tree.
      DrawBipTree(true);
      break;
    default:
      break;
  }
}

// Branches the current node on x_j with the children the table gives.
static void BranchDemoNode(int16_t j, const BranchNode& up, const BranchNode& down) {
  BranchNode* node = ipWork.bipTree.current;
  node->branchVariable = j;
  AddChildren(ipWork.bipTree);
  // Copies values only: a node owns its children and cannot be copied whole, and the new child's
  // links must stay.
  auto copyValues = [](BranchNode& to, const BranchNode& from) {
    for (int k = 0; k <= MaxModelColumns; ++k) to.solution[k] = from.solution[k];
    to.lpValue = from.lpValue;
    to.feasible = from.feasible;
    to.fathomed = from.fathomed;
  };
  copyValues(*node->upChild, up);
  copyValues(*node->downChild, down);
}

static BranchNode DemoValues(double x1, double x2, double x3, double lpValue, bool feasible, bool fathomed) {
  BranchNode node;
  SetDemoNode(node, x1, x2, x3, lpValue, feasible, fathomed);
  return node;
}

static void AfterBipDemoScreen(int screen) {
  // A reference, so assigning to it moves the tree's own current node, which BranchDemoNode then
  // branches.
  BranchNode*& current = ipWork.bipTree.current;
  switch (screen) {
    case 1:
      ClearScreen();
      break;
    case 2:
      ClearRows(18, 25);
      BranchDemoNode(1, DemoValues(1, 0.62, 0, 6.12, true, false), DemoValues(0, 1, 0.75, 5.75, true, false));
      break;
    case 3:
      ClearRows(18, 25);
      current = current->upChild.get();
      break;
    case 4:
      ClearRows(18, 25);
      current = current->parent->downChild.get();
      break;
    case 5:
      ClearRows(18, 25);
      current = current->parent->upChild.get();
      BranchDemoNode(2, DemoValues(0, 0, 0, 0, false, true), DemoValues(1, 0, 1, 4.0, true, false));
      break;
    case 6:
      ClearRows(12, 12);
      ClearRows(18, 25);
      current = current->downChild.get();
      break;
    case 7:
      ClearRows(14, 16);
      Underline(1, 16.5, 80);
      ClearRows(18, 25);
      // From x1 = 1, x2 = 0 up two levels to the root, then down to x1 = 0.
      current = current->parent->parent->downChild.get();
      break;
    case 8:
      ClearRows(18, 25);
      // The x2 = 1 child repeats its parent's values, 5.75 at (0, 1, 0.75), because x2 was already
      // 1 there.
      BranchDemoNode(2, DemoValues(0, 1, 0.75, 5.75, true, false), DemoValues(0, 0, 1, 1.0, true, true));
      break;
    case 9:
      ClearRows(14, 16);
      Underline(1, 16.5, 80);
      ClearRows(18, 25);
      current = current->upChild.get();
      break;
    case 10:
      ClearRows(18, 25);
      BranchDemoNode(3, DemoValues(0, 0, 0, 0, false, true), DemoValues(0, 1, 0, 5.0, true, false));
      break;
    case 11:
      current = current->downChild.get();
      // Created open with Z = 5.0 after screen 10, so screen 11 shows it unfathomed and screen 12
      // fathomed.
      current->fathomed = 1;
      ClearRows(18, 25);
      ClearRows(12, 12);
      break;
    case 12:
      ClearRows(18, 25);
      break;
    default:
      break;
  }
}
