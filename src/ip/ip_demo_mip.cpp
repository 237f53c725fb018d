// The mixed branch-and-bound demonstration: sixteen screens of MIP.DMO with
// the graphs of the subproblems, a sliding objective line and the tree. The
// root is solved from the file's model; the branches carry the values that
// model's subproblems give. Three more screens solve the same constraints
// with X2 continuous (the file's second model and its count of integer
// variables), every node solved by the simplex method as the procedure
// solves it: the continuous variable stays fractional at the optimum.
#include <utility>

#include "ip/branch_tree.h"
#include "ip/ip_demo.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "shell/demo_runner.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

namespace {

// The two graphs side by side (left and right subproblem); read again from
// the file each time they are shown.
struct MipDemoPlots {
  // RunMipDemo keeps both records for the whole run, because later screens slide over graphs read
  // earlier: screens 6 and 7 use those of screen 4, screen 12 those of 11, and screen 15 those of
  // 14.
  PlotRecord a;
  PlotRecord b;
};

constexpr uint8_t L = 0;  // "<=" glyph
constexpr uint8_t G = 2;  // ">=" glyph

struct Glyph {
  uint8_t kind;
  int16_t col;
  int16_t row;
};

template <size_t N>
void DrawGlyphs(const Glyph (&glyphs)[N]) {
  for (const Glyph& g : glyphs) DrawRelation(g.kind, g.col, g.row);
}

// The file is read in sequence, left graph first, so the two reads cannot change places. The
// records stay filled after drawing for the slides that follow.
void ReadAndDrawBoth(TextFile& file, MipDemoPlots& plots) {
  ReadPlot(file, plots.a);
  DrawPlot(plots.a);
  ReadPlot(file, plots.b);
  DrawPlot(plots.b);
}

// The objective line Z = constant starts at (2, 4)-(4, 0.05) on every graph.
void SlideObjective(double toX1, double toY1, double toX2, double toY2) {
  // The node values in AfterMipDemoScreen fit Z = 2 x1 + x2, which gives these lines their slope
  // of about -2. At height 4 the line for Z therefore passes x1 = (Z - 4) / 2: Z = 7.5 gives 1.75
  // on screen 7, and Z = 7.33 gives about 1.667 on screen 12.
  SlideDottedLine(2, 4, 4, 0.05, toX1, toY1, toX2, toY2);
}

// The second model: the same constraints with the last variables
// continuous; its root solved as the procedure solves it.
void BeginMixedPart(TextFile& file) {
  ReadLinearModel(file, ipWork.workingModel);
  const long integers = file.ReadInt();
  const long most = ipWork.workingModel.variableCount;
  ipWork.integerCount = static_cast<int16_t>(integers < 1 ? 1 : (integers > most ? most : integers));
  if (!StartMipTree()) ipWork.mipTree.root.reset();
}

void DrawMipDemoScreen(int screen, TextFile& file, MipDemoPlots& plots) {
  switch (screen) {
    case 1:
      ShowFilePlot(file);
      DrawTextLayer(file);
      DrawGlyphs({Glyph{L, 21, 7}, {L, 21, 8}, {L, 21, 9}, {G, 14, 11}, {G, 22, 11}});
      break;
    case 2:
      SlideObjective(2, 3.75, 3.875, 0.05);
      DrawTextLayer(file);
      break;
    case 3:
      DrawTextLayer(file);
      DrawGlyphs({Glyph{L, 4, 24}, {G, 66, 23}});
      break;
    case 4:
      DrawTextLayer(file);
      ReadAndDrawBoth(file, plots);
      DrawGlyphs({Glyph{L, 20, 5}, {L, 20, 6}, {L, 20, 7}, {L, 20, 8}, {G, 13, 10}, {G, 21, 10}, {L, 60, 5},
                  {L, 60, 6}, {L, 60, 7}, {G, 60, 8}, {G, 53, 10}, {G, 61, 10}});
      break;
    case 6:
      currentPlot = plots.a;
      SlideObjective(1, 4, 3, 0.05);
      DrawTextLayer(file);
      break;
    case 7:
      currentPlot = plots.b;
      SlideObjective(1.75, 4, 3.75, 0.05);
      DrawTextLayer(file);
      break;
    case 8:
      DrawMipTree(false);
      DrawTextLayer(file);
      DrawGlyphs({Glyph{L, 4, 24}, {G, 22, 24}});
      break;
    case 9:
      DrawTextLayer(file);
      DrawMipTree(false);  // the text writes "Z <= Z*" as the method pages do
      break;
    case 10:
      DrawTextLayer(file);
      DrawMipTree(true);
      DrawGlyphs({Glyph{G, 41, 11}, {L, 17, 17}, {G, 28, 17}, {L, 4, 24}, {G, 22, 24}});
      break;
    case 11:
      DrawTextLayer(file);
      ReadAndDrawBoth(file, plots);
      DrawGlyphs({Glyph{L, 20, 5}, {L, 20, 6}, {L, 20, 7}, {G, 20, 8}, {L, 20, 9}, {G, 13, 11}, {G, 21, 11},
                  {L, 60, 5}, {L, 60, 6}, {L, 60, 7}, {G, 60, 8}, {G, 60, 9}, {G, 53, 11}, {G, 61, 11}});
      break;
    case 12:
      currentPlot = plots.a;
      SlideObjective(1.667, 4, 3.667, 0.05);
      DrawTextLayer(file);
      break;
    case 13:
      DrawMipTree(false);
      DrawTextLayer(file);
      DrawGlyphs({Glyph{G, 36, 12}, {G, 44, 12}, {G, 48, 13}, {L, 56, 13}, {L, 28, 18}, {G, 39, 18}, {L, 4, 24},
                  {G, 22, 24}});
      break;
    case 14:
      DrawTextLayer(file);
      ReadAndDrawBoth(file, plots);
      DrawGlyphs({Glyph{L, 20, 5}, {L, 20, 6}, {L, 20, 7}, {G, 20, 8}, {L, 20, 9}, {L, 20, 10}, {G, 13, 12},
                  {G, 21, 12}, {L, 60, 5}, {L, 60, 6}, {L, 60, 7}, {G, 60, 8}, {L, 60, 9}, {G, 60, 10},
                  {G, 53, 12}, {G, 61, 12}});
      break;
    case 15:
      currentPlot = plots.a;
      SlideObjective(1.5, 4, 3.5, 0.05);
      ClearRows(1, 14);
      DrawTextLayer(file);
      break;
    case 16:
      DrawTextLayer(file);
      DrawMipTree(false);
      break;
    case 17:
      BeginMixedPart(file);
      ShowFilePlot(file);
      DrawTextLayer(file);
      break;
    case 18:
      ReadAndDrawBoth(file, plots);
      DrawTextLayer(file);
      break;
    case 19:
      DrawMipTree(false);
      DrawTextLayer(file);
      break;
    default:  // screen 5: the text only
      DrawTextLayer(file);
      break;
  }
}

void SetValues(BranchNode& node, double x1, double x2, double lpValue, bool feasible, bool fathomed) {
  SetDemoNode(node, x1, x2, 0, lpValue, feasible, fathomed);
}

// Branches the current node on x_j <= less / x_j >= greater.
void BranchDemoNode(int16_t j, double less, double greater) {
  BranchNode* node = ipWork.mipTree.current;
  node->branchVariable = j;
  node->lessBound = less;
  node->greaterBound = greater;
  AddChildren(ipWork.mipTree);
}

// The root branched on X1 <= 2 / X1 >= 3, both subproblems solved; each
// has X1 whole, so each is fathomed as an incumbent, the better last.
void BranchMixedRoot() {
  BranchNode* root = ipWork.mipTree.root.get();
  if (!root) return;
  ipWork.mipTree.current = root;
  BranchDemoNode(1, 2, 3);
  int16_t order = 0;
  for (BranchNode* child : {root->downChild.get(), root->upChild.get()}) {
    SolveBranchNode(TreeKind::Mixed, *child);
    child->fathomed = 1;
    if (SolutionIntegral(*child, ipWork.integerCount) && (order == 0 || child->lpValue > ipWork.incumbentValue)) {
      child->incumbentOrder = ++order;
      RecomputeIncumbent(TreeKind::Mixed);
    }
  }
  ipWork.mipTree.current = root->upChild.get();
}

void AfterMipDemoScreen(int screen) {
  BranchNode*& current = ipWork.mipTree.current;
  BranchNode* root = ipWork.mipTree.root.get();
  switch (screen) {
    case 1:
      ClearRows(15, 25.2);
      break;
    case 2:
      ClearRows(19.5, 25.2);
      break;
    case 3:
    case 10:
    case 13:
      ClearScreen();
      break;
    case 4:
    case 5:
      ClearRows(1, 13);
      break;
    case 6:
      ClearRows(6, 13);
      break;
    case 7:
      ClearScreen();
      BranchDemoNode(1, 2, 3);
      SetValues(*current->downChild, 2, 2, 6, true, false);
      SetValues(*current->upChild, 3, 1.5, 7.5, true, false);
      break;
    case 8:
      ClearRows(11, 25.2);
      current = root->downChild.get();
      current->fathomed = 1;
      break;
    case 9:
      ClearRows(11, 25.2);
      current = root->upChild.get();
      break;
    case 12:
      ClearScreen();
      BranchDemoNode(2, 1, 2);
      SetValues(*current->downChild, 3.167, 1, 7.33, true, false);
      SetValues(*current->upChild, 0, 0, 0, false, true);
      current = current->downChild.get();
      break;
    case 14:
      ClearRows(14, 14);
      break;
    case 15:
      ClearScreen();
      current = root->upChild->downChild.get();
      BranchDemoNode(1, 3, 4);
      SetValues(*current->downChild, 3, 1, 7, true, true);
      SetValues(*current->upChild, 0, 0, 0, false, true);
      current = current->downChild.get();
      break;
    case 16:
    case 17:
      ClearScreen();
      break;
    case 18:
      ClearScreen();
      BranchMixedRoot();
      break;
    default:  // screen 11 leaves its graphs for the next
      break;
  }
}

}  // namespace

void RunMipDemo() {
  LinearModel savedModel = ipWork.workingModel;
  int16_t savedIntegerCount = ipWork.integerCount;  // reading a model resets it
  // The graphs replace currentPlot, which the nonlinear procedures keep.
  PlotRecord savedPlot = currentPlot;
  BranchTree savedTree = std::move(ipWork.mipTree);
  ipWork.mipTree = BranchTree{};
  bool savedIncumbentExists = ipWork.incumbentExists;
  double savedIncumbentSolution[MaxIpVariables + 1];
  for (int j = 0; j <= MaxIpVariables; ++j) savedIncumbentSolution[j] = ipWork.incumbentSolution[j];
  double savedIncumbentValue = ipWork.incumbentValue;
  // Solving the demonstration's root replaces the tableau chain, which the
  // student's work keeps (Frank-Wolfe reads it, Save writes it).
  SavedTableauChain savedChain = TakeTableauChain();
  MipDemoPlots plots;
  RunDemonstration({.fileName = "MIP.DMO",
                    .whenMissing = MissingDemoFile::InputOutputError,
                    .begin =
                        [](TextFile& file) {
                          ReadLinearModel(file, ipWork.workingModel);
                          // A model too large for the tableau cannot be shown.
                          return StartMipTree() ? MipDemoScreenCount : 0;
                        },
                    .draw = [&plots](TextFile& file, int screen) { DrawMipDemoScreen(screen, file, plots); },
                    .next = AfterMipDemoScreen});
  ipWork.workingModel = savedModel;
  ipWork.integerCount = savedIntegerCount;
  currentPlot = savedPlot;
  ipWork.mipTree = std::move(savedTree);
  ipWork.incumbentExists = savedIncumbentExists;
  for (int j = 0; j <= MaxIpVariables; ++j) ipWork.incumbentSolution[j] = savedIncumbentSolution[j];
  ipWork.incumbentValue = savedIncumbentValue;
  RestoreTableauChain(std::move(savedChain));
}

// ---- Shared by both demonstrations ----

void SlideDottedLine(double x1, double y1, double x2, double y2, double toX1, double toY1, double toX2,
                     double toY2) {
  SetLineStyle(DottedLine);
  double px1 = x1, py1 = y1, px2 = x2, py2 = y2;
  for (int i = 1; i <= SlideSteps; ++i) {
    SetColor(Black);
    Line(CurrentPlotX(px1), CurrentPlotY(py1), CurrentPlotX(px2), CurrentPlotY(py2));
    double t = static_cast<double>(i) / SlideSteps;
    px1 = x1 + t * (toX1 - x1);
    py1 = y1 + t * (toY1 - y1);
    px2 = x2 + t * (toX2 - x2);
    py2 = y2 + t * (toY2 - y2);
    SetColor(White);
    Line(CurrentPlotX(px1), CurrentPlotY(py1), CurrentPlotX(px2), CurrentPlotY(py2));
    AnimationDelay(SlideStepDelay);
  }
  SetLineStyle(SolidLine);
}

void SetDemoNode(BranchNode& node, double x1, double x2, double x3, double lpValue, bool feasible, bool fathomed) {
  // Clears every entry first, so variables beyond the third cannot keep earlier values.
  for (double& v : node.solution) v = 0;
  node.solution[1] = x1;
  node.solution[2] = x2;
  node.solution[3] = x3;
  node.lpValue = lpValue;
  node.feasible = feasible ? 1 : 0;
  node.fathomed = fathomed ? 1 : 0;
}
