// The picture of a tree's current node (G), for random models of two
// variables solved through to the end, at every node of their trees: the
// shaded region is the node's subproblem (its LP optimum in it, every cut of
// its path drawn and listed), the objective's line passes through that
// optimum, the marked integer points satisfy the model, the window holds the
// optimum and the incumbent, and drawn on every adapter no character of it
// is cut and nothing but lines stands in the frame.
#include "ip/branch_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "toolkit/geometry.h"
#include "toolkit/glyph_check.h"

using namespace branch_test;

namespace {

class BranchGeometry : public BranchSession {};

bool Inside(const std::vector<GeoHalfPlane>& planes, double x, double y) {
  for (const GeoHalfPlane& h : planes) {
    const double v = h.a1 * x + h.a2 * y - h.b;
    const double tol = 1e-6 * std::max({std::fabs(h.a1), std::fabs(h.a2), std::fabs(h.b), 1.0});
    if ((h.relation != GeoRelation::Greater && v > tol) || (h.relation != GeoRelation::Less && v < -tol)) return false;
  }
  return true;
}

bool InWindow(const GeometryPicture& p, double x, double y) {
  return x >= p.xMin - 1e-9 && x <= p.xMax + 1e-9 && y >= p.yMin - 1e-9 && y <= p.yMax + 1e-9;
}

void CheckPicture(TreeKind kind, const BranchNode& node, const std::string& where) {
  SCOPED_TRACE(where);
  const GeometryPicture p = TreeGeometryPicture(kind);
  ASSERT_FALSE(p.title.empty());
  int depth = 0;
  for (const BranchNode* n = &node; n->parent; n = n->parent) ++depth;
  // Each cut of the path is a line of the picture and a line of the legend.
  size_t listed = 0;
  for (const GeoLegendItem& item : p.legend)
    if (item.text.rfind("   X", 0) == 0 && item.sample == GeoSample::None) ++listed;
  EXPECT_EQ(listed, static_cast<size_t>(depth));
  EXPECT_EQ(p.region.size(),
            static_cast<size_t>(ipWork.workingModel.constraintCount + (kind == TreeKind::Binary ? 4 : 2) + depth));
  if (node.feasible) {
    EXPECT_TRUE(Inside(p.region, node.solution[1], node.solution[2]))
        << "(" << node.solution[1] << ", " << node.solution[2] << ")";
    EXPECT_TRUE(InWindow(p, node.solution[1], node.solution[2]));
    // The objective's line through the optimum.
    const double z =
        ipWork.workingModel.objective[1] * node.solution[1] + ipWork.workingModel.objective[2] * node.solution[2];
    bool through = false;
    for (const GeoLine& l : p.lines)
      if (l.dotted && std::fabs(l.a1 * node.solution[1] + l.a2 * node.solution[2] - l.b) < 1e-9 * (1 + std::fabs(z)))
        through = true;
    EXPECT_TRUE(through);
  }
  if (ipWork.incumbentExists) {
    EXPECT_TRUE(InWindow(p, ipWork.incumbentSolution[1], ipWork.incumbentSolution[2]));
  }
  // The integer points marked satisfy the model (with X2 continuous, X1
  // alone is whole).
  std::vector<GeoHalfPlane> model(p.region.begin(), p.region.begin() + (p.region.size() - depth));
  for (const GeoPoint& q : p.points)
    if (q.mark == GeoMark::Plus) {
      EXPECT_TRUE(Inside(model, q.x, q.y)) << q.x << ", " << q.y;
      EXPECT_EQ(q.x, std::nearbyint(q.x));
      if (kind == TreeKind::Binary || ipWork.integerCount == 2) {
        EXPECT_EQ(q.y, std::nearbyint(q.y));
      }
    }
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga}) {
    CloseGraph();
    ASSERT_EQ(InitGraph(adapter), GrOk);
    SetCellGeometry(GetMaxY());
    ResetScreenText();
    ClearScreen();
    DrawGeometry(p);
    EXPECT_EQ(BrokenGlyphs(), std::vector<std::string>{});
    for (int row = GeoTopRow; row <= GeoBottomRow; ++row)
      for (int col = GeoLeftColumn + 1; col < GeoRightColumn; ++col) EXPECT_EQ(ScreenCharAt(col, row), ' ');
    // The values under the frame keep a blank from one another and from X1.
    const std::string values = ScreenTextLine(GeoBottomRow + 1);
    EXPECT_EQ(values.find("X1"), values.find(" X1") + 1) << values;
  }
  CloseGraph();
  ASSERT_EQ(InitGraph(Adapter::Vga), GrOk);
  SetCellGeometry(GetMaxY());
}

void EveryNode(BranchNode* node, const std::function<void(BranchNode*)>& visit) {
  if (!node) return;
  visit(node);
  EveryNode(node->upChild.get(), visit);
  EveryNode(node->downChild.get(), visit);
}

TEST_F(BranchGeometry, EveryNodeOfRandomTreesIsDrawnAsItsSubproblem) {
  std::mt19937 random(27);
  int nodes = 0, deep = 0;
  std::uniform_int_distribution<int> coefficient(1, 9);
  for (int t = 0; t < 40; ++t) {
    const bool mixed = t % 2 == 1;
    std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows;
    const int m = 1 + t % 3;
    for (int i = 0; i < m; ++i)
      rows.push_back({{double(coefficient(random)), double(coefficient(random))},
                      {Le, mixed ? coefficient(random) * 1.5 + 2 : coefficient(random) * 0.5 + 1}});
    const LinearModel model =
        MakeModel(t % 4 == 2, {double(coefficient(random)), double(coefficient(random))}, rows);
    const int16_t integers = static_cast<int16_t>(mixed ? 1 + (t / 2) % 2 : 2);
    StartOn(model, mixed ? 4 : 2, integers);
    BranchTree& tree = TreeOf(mixed ? TreeKind::Mixed : TreeKind::Binary);
    ASSERT_TRUE(tree.root);
    SolveAsStudent(tree, model, integers, mixed);
    EveryNode(tree.root.get(), [&](BranchNode* n) {
      ++nodes;
      if (n->parent && n->parent->parent) ++deep;
      tree.current = n;
      CheckPicture(mixed ? TreeKind::Mixed : TreeKind::Binary, *n, "model " + std::to_string(t));
    });
  }
  // Trees that branch, some of them deeper than one level.
  EXPECT_GE(nodes, 100);
  EXPECT_GE(deep, 10);
}

// With X2 continuous and an equation the region is a segment: the points of
// it with a whole X1 are marked one by one, as lines of no length would not
// show.
TEST_F(BranchGeometry, OnALineTheSolutionsWithAWholeX1AreMarkedPoints) {
  // Min 3X1 + 2X2 with X1 + X2 = 3.5 and 2X1 + X2 >= 4.5: X1 from 1 to 3.5.
  const LinearModel model = MakeModel(true, {3, 2}, {{{1, 1}, {Eq, 3.5}}, {{2, 1}, {Ge, 4.5}}});
  StartOn(model, 4, 1);
  ASSERT_TRUE(TreeOf(TreeKind::Mixed).root);
  const GeometryPicture p = TreeGeometryPicture(TreeKind::Mixed);
  std::vector<double> marked;
  for (const GeoPoint& q : p.points)
    if (q.mark == GeoMark::Plus) {
      EXPECT_NEAR(q.x + q.y, 3.5, 1e-9);
      marked.push_back(q.x);
    }
  EXPECT_EQ(marked, (std::vector<double>{1, 2, 3}));
  bool said = false;
  for (const GeoLegendItem& item : p.legend)
    if (item.text == "X1 whole: solutions") {
      EXPECT_EQ(item.sample, GeoSample::Mark);
      said = true;
    }
  EXPECT_TRUE(said);
  CheckPicture(TreeKind::Mixed, *TreeOf(TreeKind::Mixed).current, "the segment");
}

// A model of large numbers has millions of integer points in its window:
// they are too close to mark, and the legend says so (marking them took all
// memory); its values keep every digit the legend has room for.
TEST_F(BranchGeometry, IntegerPointsTooCloseToMarkAreSaidSoAndValuesKeepTheirDigits) {
  for (const int16_t integers : {1, 2}) {
    SCOPED_TRACE(integers);
    const LinearModel model = MakeModel(false, {7, 3}, {{{4, 5}, {Le, 450001}}, {{2, 5}, {Le, 1.75e6}}});
    StartOn(model, 4, integers);
    ASSERT_TRUE(TreeOf(TreeKind::Mixed).root);
    const GeometryPicture p = TreeGeometryPicture(TreeKind::Mixed);
    for (const GeoPoint& q : p.points) EXPECT_NE(q.mark, GeoMark::Plus);
    EXPECT_TRUE(p.segments.empty());
    std::vector<std::string> texts;
    for (const GeoLegendItem& item : p.legend) texts.push_back(item.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   too close to mark"), texts.end());
    // The LP optimum (112500.25, 0) and its Z = 787501.75, neither of them
    // reading as a whole number (in five characters they were 112e3 and
    // 788e3).
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   (1.125e5, 0)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Z there: 787501.8"), texts.end());
    CheckPicture(TreeKind::Mixed, *TreeOf(TreeKind::Mixed).current, "large numbers");
  }
}

}  // namespace
