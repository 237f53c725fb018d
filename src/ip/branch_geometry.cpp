// The picture of a branch-and-bound tree's current node for a model of two
// variables (G on the tree screens): the model's constraints as lines, the
// node's subproblem shaded (the model's region with the bounds its branches
// add, which the node's path draws as the cuts they are), the integer points
// of the model, the line of the objective through the node's LP optimum, and
// the incumbent. Reads the trees, ipWork.workingModel and the incumbent.
#include "ip/branch_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/geometry_screen.h"
#include "toolkit/geometry.h"

namespace {

// The colours of the picture's pieces.
constexpr int ConstraintColour = 15;
constexpr int RegionColour = 3;
constexpr int CutColour = 14;
constexpr int ObjectiveColour = 10;
constexpr int IntegerColour = 13;
constexpr int OptimumColour = 15;
constexpr int IncumbentColour = 14;
// Pages of INTEGER.HLP on the picture, in the sections of the two procedures.
constexpr int16_t BinaryPictureSection = 1;
constexpr int16_t MixedPictureSection = 2;
constexpr int16_t BinaryPicturePage = 3;
constexpr int16_t MixedPicturePage = 5;
// A region with no end is drawn this many times as far as its farthest
// vertex or point.
constexpr double OpenRegionReach = 1.5;
// Whole values are marked only while at most this many of them stand along
// each axis of the window: closer, the marks would run together (and a
// model of large numbers would have millions of them).
constexpr double MostWholeValues = 30;

GeoRelation RelationOf(uint8_t relation) {
  return relation == RelationEqual ? GeoRelation::Equal
                                   : relation == RelationGreaterEqual ? GeoRelation::Greater : GeoRelation::Less;
}

std::string RelationText(GeoRelation r) { return r == GeoRelation::Less ? " <= " : r == GeoRelation::Equal ? " = " : " >= "; }

// The model's region: its rows, X >= 0 and, in a binary model, X <= 1.
std::vector<GeoHalfPlane> ModelPlanes(TreeKind kind) {
  std::vector<GeoHalfPlane> planes;
  for (int16_t i = 1; i <= std::clamp<int16_t>(ipWork.workingModel.constraintCount, 0, MaxModelRows); ++i)
    planes.push_back({ipWork.workingModel.coef[i][1], ipWork.workingModel.coef[i][2], ipWork.workingModel.rhs[i],
                      RelationOf(ipWork.workingModel.relation[i])});
  planes.push_back({-1, 0, 0, GeoRelation::Less});
  planes.push_back({0, -1, 0, GeoRelation::Less});
  if (kind == TreeKind::Binary) {
    planes.push_back({1, 0, 1, GeoRelation::Less});
    planes.push_back({0, 1, 1, GeoRelation::Less});
  }
  return planes;
}

struct Cut {
  int16_t variable;
  GeoRelation relation;
  double bound;
};

// The bounds the node's branches add, from the root down.
std::vector<Cut> CutsOf(TreeKind kind, const BranchNode& node) {
  std::vector<Cut> cuts;
  for (const BranchNode* n = &node; n->parent; n = n->parent) {
    const BranchNode& parent = *n->parent;
    const bool up = parent.upChild.get() == n;
    const int16_t j = parent.branchVariable;
    if (kind == TreeKind::Binary)
      cuts.push_back({j, GeoRelation::Equal, up ? 1.0 : 0.0});
    else
      cuts.push_back({j, up ? GeoRelation::Greater : GeoRelation::Less, up ? parent.greaterBound : parent.lessBound});
  }
  std::reverse(cuts.begin(), cuts.end());
  return cuts;
}

GeoHalfPlane PlaneOf(const Cut& c) {
  return {c.variable == 1 ? 1.0 : 0.0, c.variable == 2 ? 1.0 : 0.0, c.bound, c.relation};
}

bool Satisfies(const std::vector<GeoHalfPlane>& planes, double x, double y) {
  for (const GeoHalfPlane& h : planes) {
    const double v = h.a1 * x + h.a2 * y - h.b;
    const double tol = 1e-9 * std::max({std::fabs(h.a1), std::fabs(h.a2), std::fabs(h.b), 1.0});
    if ((h.relation == GeoRelation::Less && v > tol) || (h.relation == GeoRelation::Greater && v < -tol) ||
        (h.relation == GeoRelation::Equal && std::fabs(v) > tol))
      return false;
  }
  return true;
}

// What the window must hold: the model's region (as far as it goes, or a
// reach past its vertices when it has no end), the node's optimum and the
// incumbent.
std::vector<std::pair<double, double>> WindowPoints(TreeKind kind, const BranchNode& node) {
  std::vector<std::pair<double, double>> points;
  double reach = 1;
  for (int16_t i = 1; i <= ipWork.workingModel.constraintCount; ++i)
    for (int j = 1; j <= 2; ++j)
      if (ipWork.workingModel.coef[i][j] != 0)
        reach = std::max(reach, std::fabs(ipWork.workingModel.rhs[i] / ipWork.workingModel.coef[i][j]));
  if (node.feasible) reach = std::max({reach, std::fabs(node.solution[1]), std::fabs(node.solution[2])});
  reach *= OpenRegionReach;
  const auto region = GeometryRegion(ModelPlanes(kind), 0, reach, 0, reach);
  for (const auto& v : region) points.push_back(v);
  if (region.empty()) points.push_back({reach / OpenRegionReach, reach / OpenRegionReach});
  if (node.feasible) points.push_back({node.solution[1], node.solution[2]});
  if (ipWork.incumbentExists) points.push_back({ipWork.incumbentSolution[1], ipWork.incumbentSolution[2]});
  // The cuts of the path stand inside the frame, not on its edge.
  for (const Cut& c : CutsOf(kind, node)) points.push_back(c.variable == 1 ? std::make_pair(c.bound, 0.0) : std::make_pair(0.0, c.bound));
  return points;
}

void AddIntegerPoints(TreeKind kind, GeometryPicture& p) {
  const std::vector<GeoHalfPlane> model = ModelPlanes(kind);
  const int16_t integers = kind == TreeKind::Binary ? 2 : std::clamp<int16_t>(ipWork.integerCount, 1, 2);
  if (p.xMax - p.xMin > MostWholeValues || (integers == 2 && p.yMax - p.yMin > MostWholeValues)) {
    AddLegendNote(p, "integer solutions:");
    AddLegendNote(p, "too close to mark");
    return;
  }
  if (integers == 2) {
    for (double x = std::ceil(p.xMin); x <= p.xMax; ++x)
      for (double y = std::ceil(p.yMin); y <= p.yMax; ++y)
        if (Satisfies(model, x, y)) p.points.push_back({x, y, GeoMark::Plus, IntegerColour});
    AddLegend(p, GeoSample::Mark, IntegerColour, GeoMark::Plus, "integer solutions");
    return;
  }
  // X2 continuous: the model's points with a whole X1 are lines across it,
  // or single points where the region is a line (an equation holds): those
  // are marked, as a line of no length would be one pixel.
  bool lines = false, marked = false;
  for (double x = std::ceil(p.xMin); x <= p.xMax; ++x) {
    std::vector<GeoHalfPlane> column = model;
    column.push_back({1, 0, x, GeoRelation::Equal});
    const auto cut = GeometryRegion(column, p.xMin, p.xMax, p.yMin, p.yMax);
    if (cut.empty()) continue;
    double lo = cut.front().second, hi = lo;
    for (const auto& v : cut) lo = std::min(lo, v.second), hi = std::max(hi, v.second);
    if (hi - lo < (p.yMax - p.yMin) / 50) {
      p.points.push_back({x, (lo + hi) / 2, GeoMark::Plus, IntegerColour});
      marked = true;
    } else {
      p.segments.push_back({x, lo, x, hi, IntegerColour, false});
      lines = true;
    }
  }
  if (lines || !marked) AddLegend(p, GeoSample::Line, IntegerColour, GeoMark::Plus, "X1 whole: solutions");
  if (marked) AddLegend(p, GeoSample::Mark, IntegerColour, GeoMark::Plus, "X1 whole: solutions");
}

std::string CutText(const Cut& c) { return "X" + std::to_string(c.variable) + RelationText(c.relation) + GeoValue(c.bound, 10); }

}  // namespace

bool TreeGeometryShown(TreeKind kind) {
  const BranchTree& tree = TreeOf(kind);
  return tree.root && tree.current && ipWork.workingModel.variableCount == 2;
}

GeometryPicture TreeGeometryPicture(TreeKind kind) {
  GeometryPicture p;
  if (!TreeGeometryShown(kind)) return p;
  const BranchNode& node = *TreeOf(kind).current;
  p.title = node.parent ? "The subproblem of the current node, in the plane of X1 and X2"
                        : "The LP relaxation of the model, in the plane of X1 and X2";
  FitGeometryWindow(p, WindowPoints(kind, node));
  const std::vector<Cut> cuts = CutsOf(kind, node);
  p.region = ModelPlanes(kind);
  for (const Cut& c : cuts) p.region.push_back(PlaneOf(c));
  p.regionColour = RegionColour;
  if (!cuts.empty()) p.widerRegion = ModelPlanes(kind);
  for (int16_t i = 1; i <= ipWork.workingModel.constraintCount; ++i)
    p.lines.push_back({ipWork.workingModel.coef[i][1], ipWork.workingModel.coef[i][2], ipWork.workingModel.rhs[i],
                       ConstraintColour, false});
  AddLegend(p, GeoSample::Line, ConstraintColour, GeoMark::Ring, "constraints");
  AddLegend(p, GeoSample::Hatch, RegionColour, GeoMark::Ring, node.parent ? "this subproblem" : "the LP relaxation");
  if (!cuts.empty()) {
    AddLegend(p, GeoSample::Dots, p.widerColour, GeoMark::Ring, "the model's region");
    AddLegend(p, GeoSample::Line, CutColour, GeoMark::Ring, "the cuts of its");
    AddLegendNote(p, "branches:");
    for (const Cut& c : cuts) {
      p.lines.push_back({c.variable == 1 ? 1.0 : 0.0, c.variable == 2 ? 1.0 : 0.0, c.bound, CutColour, false});
      AddLegendNote(p, CutText(c));
    }
  }
  AddIntegerPoints(kind, p);
  if (node.feasible) {
    const double z =
        ipWork.workingModel.objective[1] * node.solution[1] + ipWork.workingModel.objective[2] * node.solution[2];
    p.lines.push_back({ipWork.workingModel.objective[1], ipWork.workingModel.objective[2], z, ObjectiveColour, true});
    p.points.push_back({node.solution[1], node.solution[2], GeoMark::Ring, OptimumColour});
    AddLegend(p, GeoSample::Mark, OptimumColour, GeoMark::Ring, "its LP optimum");
    AddLegendNote(p, GeoPair(node.solution[1], node.solution[2]));
    AddLegend(p, GeoSample::Dotted, ObjectiveColour, GeoMark::Ring, "Z there: " + GeoValue(z, 10));
  } else {
    AddLegend(p, GeoSample::None, 15, GeoMark::Ring, "No LP optimum: the");
    AddLegend(p, GeoSample::None, 15, GeoMark::Ring, "subproblem is empty.");
  }
  if (ipWork.incumbentExists) {
    p.points.push_back({ipWork.incumbentSolution[1], ipWork.incumbentSolution[2], GeoMark::Square, IncumbentColour});
    AddLegend(p, GeoSample::Mark, IncumbentColour, GeoMark::Square, "the incumbent");
    AddLegendNote(p, GeoPair(ipWork.incumbentSolution[1], ipWork.incumbentSolution[2]));
  }
  return p;
}

void ShowTreeGeometry(TreeKind kind) {
  if (!TreeGeometryShown(kind)) return;
  if (kind == TreeKind::Binary)
    ShowGeometryScreen(TreeGeometryPicture(kind), "INTEGER.HLP", BinaryPictureSection, BinaryPicturePage);
  else
    ShowGeometryScreen(TreeGeometryPicture(kind), "INTEGER.HLP", MixedPictureSection, MixedPicturePage);
}
