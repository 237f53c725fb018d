// The pictures of the nonlinear procedures' models of two variables (G):
// Frank-Wolfe's graph with the level curves of f under its path, SUMT's
// constraints and level curves under its trial solutions, and the modified
// simplex method's region, level curves, the basic solution of its last
// tableau and, at the end, X*. Reads the models and the iterations.
#include "nlp/nlp_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/frank_wolfe.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "shell/geometry_screen.h"
#include "toolkit/exact.h"
#include "toolkit/geometry.h"

namespace {

constexpr int ConstraintColour = 15;
constexpr int RegionColour = 8;  // grey, under the cyan level curves
constexpr int LevelColour = 11;
constexpr int LastLevelColour = 14;
constexpr int PathColour = 15;
constexpr int LpColour = 13;
constexpr int EndColour = 14;
// Level curves: this many between the least and the greatest value of f
// over the window, and the one through the last point.
constexpr int LevelCount = 7;
constexpr int SampleGrid = 40;
// The help pages on the picture: the last page of each procedure's section
// (the modified simplex method's help is the second section of SUMT.HLP).
constexpr int16_t FrankWolfePictureSection = 2;
constexpr int16_t FrankWolfePicturePage = 10;
constexpr int16_t QpPictureSection = 2;
constexpr int16_t QpPicturePage = 5;
constexpr int16_t SumtPictureSection = 1;
constexpr int16_t SumtPicturePage = 10;

double F(const Polynomial& f, double x1, double x2) {
  PointVector x;
  x[1] = x1;
  x[2] = x2;
  return EvaluatePolynomial(f, x);
}

// A function's values over the window's grid (called directly, as a
// template: the page's program takes no call through a pointer here).
template <typename Function>
GeoGrid Sample(const GeometryPicture& p, Function f) {
  GeoGrid g{GeoGridColumns, GeoGridRows, {}};
  g.values.resize(static_cast<size_t>(g.columns) * g.rows);
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i)
      g.values[static_cast<size_t>(j) * g.columns + i] =
          f(p.xMin + (p.xMax - p.xMin) * i / (g.columns - 1), p.yMin + (p.yMax - p.yMin) * j / (g.rows - 1));
  return g;
}

GeoGrid SampleF(const GeometryPicture& p, const Polynomial& f) {
  return Sample(p, [&f](double x1, double x2) { return F(f, x1, x2); });
}

// Levels spread over the values f takes in the window, and the level of f
// at the last point (in a colour of its own) when there is one.
void AddLevelCurves(GeometryPicture& p, const Polynomial& f, const double* last,
                    const char* where = "   at the last point") {
  GeoGrid grid = SampleF(p, f);
  double lo = INFINITY, hi = -INFINITY;
  for (double v : grid.values)
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  const bool lastShown = last && std::isfinite(F(f, last[0], last[1]));
  const double lastLevel = lastShown ? F(f, last[0], last[1]) : 0;
  GeoLevels spread{grid, GeoSpreadLevels(lo, hi, LevelCount, lastShown ? &lastLevel : nullptr), LevelColour};
  p.curves.push_back(spread);
  AddLegend(p, GeoSample::Line, LevelColour, GeoMark::Ring, "level curves of f");
  if (lastShown) {
    p.curves.push_back({std::move(grid), {lastLevel}, LastLevelColour});
    AddLegend(p, GeoSample::Line, LastLevelColour, GeoMark::Ring, "f = " + GeoValue(lastLevel, 10));
    AddLegend(p, GeoSample::None, 15, GeoMark::Ring, where);
  }
}

// The constraints a1 X1 + a2 X2 <= b of a linear model and X >= 0.
void AddLinearRegion(GeometryPicture& p, const std::vector<GeoHalfPlane>& rows) {
  p.region = rows;
  p.region.push_back({-1, 0, 0, GeoRelation::Less});
  p.region.push_back({0, -1, 0, GeoRelation::Less});
  p.regionColour = RegionColour;
  for (const GeoHalfPlane& h : rows) p.lines.push_back({h.a1, h.a2, h.b, ConstraintColour, false});
  AddLegend(p, GeoSample::Line, ConstraintColour, GeoMark::Ring, "constraints");
  AddLegend(p, GeoSample::Hatch, RegionColour, GeoMark::Ring, "feasible region");
}

// What the window must hold: the region's corners (or a reach past the
// intercepts when it has no end) and the points.
std::vector<std::pair<double, double>> WindowPoints(const std::vector<GeoHalfPlane>& rows,
                                                    std::vector<std::pair<double, double>> points) {
  double reach = 1;
  for (const GeoHalfPlane& h : rows) {
    if (h.a1 != 0) reach = std::max(reach, std::fabs(h.b / h.a1));
    if (h.a2 != 0) reach = std::max(reach, std::fabs(h.b / h.a2));
  }
  for (const auto& [x, y] : points) reach = std::max({reach, std::fabs(x), std::fabs(y)});
  std::vector<GeoHalfPlane> region = rows;
  region.push_back({-1, 0, 0, GeoRelation::Less});
  region.push_back({0, -1, 0, GeoRelation::Less});
  for (const auto& v : GeometryRegion(region, 0, 1.5 * reach, 0, 1.5 * reach)) points.push_back(v);
  return points;
}

void AddPath(GeometryPicture& p, const std::vector<std::pair<double, double>>& path, const char* name) {
  for (size_t k = 0; k + 1 < path.size(); ++k)
    p.segments.push_back({path[k].first, path[k].second, path[k + 1].first, path[k + 1].second, PathColour, true});
  for (size_t k = 0; k + 1 < path.size(); ++k) p.points.push_back({path[k].first, path[k].second, GeoMark::Ring, PathColour});
  if (!path.empty()) p.points.push_back({path.back().first, path.back().second, GeoMark::Star, EndColour});
  AddLegend(p, GeoSample::Mark, PathColour, GeoMark::Ring, name);
  if (!path.empty()) {
    AddLegend(p, GeoSample::Mark, EndColour, GeoMark::Star, "the last one");
    AddLegendNote(p, GeoPair(path.back().first, path.back().second));
  }
}

std::vector<GeoHalfPlane> FwRows() {
  std::vector<GeoHalfPlane> rows;
  for (int16_t i = 1; i <= FwConstraintCount(); ++i) {
    const uint8_t r = ipWork.workingModel.relation[i];
    rows.push_back({ipWork.workingModel.coef[i][1], ipWork.workingModel.coef[i][2], ipWork.workingModel.rhs[i],
                    r == RelationEqual          ? GeoRelation::Equal
                    : r == RelationGreaterEqual ? GeoRelation::Greater
                                                : GeoRelation::Less});
  }
  return rows;
}

std::vector<GeoHalfPlane> QpRows() {
  std::vector<GeoHalfPlane> rows;
  for (int16_t i = 1; i <= std::clamp<int16_t>(nlpWork.qpModel.m, 0, QpMaxConstraints); ++i)
    rows.push_back({nlpWork.qpModel.a[i][1], nlpWork.qpModel.a[i][2], nlpWork.qpModel.b[i], GeoRelation::Less});
  return rows;
}

// The SUMT functions of the model: inequalities, then equalities, then the
// lower bounds.
const Polynomial* SumtFunction(int k) {
  const int inequalities = std::clamp<int>(nlpWork.sumtModel.inequalityCount, 0, 3);
  const int equalities = std::clamp<int>(nlpWork.sumtModel.equalityCount, 0, 3 - inequalities);
  const int bounded = std::clamp<int>(nlpWork.sumtModel.boundedCount, 0, 3);
  if (k < inequalities + equalities) return &nlpWork.sumtModel.constraintFunction[k + 1];
  if (k < inequalities + equalities + bounded)
    return &nlpWork.sumtModel.lowerBoundFunction[k - inequalities - equalities + 1];
  return nullptr;
}

}  // namespace

bool FrankWolfeGeometryShown() { return FwVariableCount() == 2 && FwFirst(); }

GeometryPicture FrankWolfeGeometryPicture() {
  GeometryPicture p;
  if (!FrankWolfeGeometryShown()) return p;
  p.title = "Frank-Wolfe: the path of the trial solutions over the level curves of f";
  std::vector<std::pair<double, double>> path, lp;
  for (const FwIteration& it : nlpWork.fwIterations) {
    path.push_back({it.trialSolution[1], it.trialSolution[2]});
    lp.push_back({it.lpSolution[1], it.lpSolution[2]});
  }
  path.push_back({FwLast()->nextSolution[1], FwLast()->nextSolution[2]});
  std::vector<std::pair<double, double>> held = path;
  held.insert(held.end(), lp.begin(), lp.end());
  FitGeometryWindow(p, WindowPoints(FwRows(), held));
  AddLinearRegion(p, FwRows());
  const double last[2] = {path.back().first, path.back().second};
  AddLevelCurves(p, nlpWork.nlpObjective, last);
  for (const auto& [x, y] : lp) p.points.push_back({x, y, GeoMark::Cross, LpColour});
  AddLegend(p, GeoSample::Mark, LpColour, GeoMark::Cross, "the LP solutions");
  AddPath(p, path, "trial solutions");
  return p;
}

void ShowFrankWolfeGeometry() {
  if (FrankWolfeGeometryShown())
    ShowGeometryScreen(FrankWolfeGeometryPicture(), "FRNKWOLF.HLP", FrankWolfePictureSection, FrankWolfePicturePage);
}

bool QpGeometryShown() { return nlpWork.qpModelReady && nlpWork.qpModel.n == 2; }

GeometryPicture QpGeometryPicture(bool atTheEnd) {
  GeometryPicture p;
  if (!QpGeometryShown()) return p;
  p.title = "The quadratic program: the region and the level curves of f";
  std::vector<std::pair<double, double>> held;
  double x[3] = {0, 0, 0};
  bool haveBasic = false, optimal = false;
  if (!nlpWork.qpTableaus.empty()) {
    const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
    Rational rx[QpMaxVariables + 1], ru[QpMaxConstraints + 1];
    QpSolution(nlpWork.qpTableaus.back(), layout, nlpWork.qpModel, rx, ru);
    x[1] = NearestDouble(rx[1]);
    x[2] = NearestDouble(rx[2]);
    haveBasic = true;
    optimal = atTheEnd && QpPhaseOutcome(nlpWork.qpTableaus.back(), layout, nlpWork.qpModel) == QpOutcome::Optimal;
    held.push_back({x[1], x[2]});
  }
  FitGeometryWindow(p, WindowPoints(QpRows(), held));
  AddLinearRegion(p, QpRows());
  const double last[2] = {x[1], x[2]};
  AddLevelCurves(p, nlpWork.qpModel.objective, optimal ? last : nullptr, "   through X*");
  if (optimal) {
    p.points.push_back({x[1], x[2], GeoMark::Star, EndColour});
    AddLegend(p, GeoSample::Mark, EndColour, GeoMark::Star, "X*, the optimum");
    AddLegendNote(p, GeoPair(x[1], x[2]));
  } else if (haveBasic) {
    p.points.push_back({x[1], x[2], GeoMark::Ring, PathColour});
    AddLegend(p, GeoSample::Mark, PathColour, GeoMark::Ring, "X of the last");
    AddLegendNote(p, "tableau's basic");
    AddLegendNote(p, "solution " + GeoPair(x[1], x[2]));
  }
  return p;
}

void ShowQpGeometry(bool atTheEnd) {
  if (QpGeometryShown()) ShowGeometryScreen(QpGeometryPicture(atTheEnd), "SUMT.HLP", QpPictureSection, QpPicturePage);
}

bool SumtGeometryShown() { return nlpWork.sumtModel.sumtVariableCount == 2 && SumtFirst(); }

GeometryPicture SumtGeometryPicture() {
  GeometryPicture p;
  if (!SumtGeometryShown()) return p;
  p.title = "SUMT: the trial solutions over the constraints and level curves of f";
  std::vector<std::pair<double, double>> path;
  for (const SumtIteration& it : nlpWork.sumtIterations) path.push_back({it.startPoint[1], it.startPoint[2]});
  FitGeometryWindow(p, path);
  // The feasible region: every inequality and lower-bound function >= 0
  // (an equation's points are its curve): the least of their values.
  const SumtModel& model = nlpWork.sumtModel;
  const int inequalities = std::clamp<int>(model.inequalityCount, 0, 3);
  const int bounded = std::clamp<int>(model.boundedCount, 0, 3);
  p.regionGrid = Sample(p, [&](double x1, double x2) {
    double least = INFINITY;
    for (int i = 1; i <= inequalities; ++i) least = std::min(least, F(model.constraintFunction[i], x1, x2));
    for (int j = 1; j <= bounded; ++j) least = std::min(least, F(model.lowerBoundFunction[j], x1, x2));
    return std::isfinite(least) ? least : 0.0;
  });
  p.regionColour = RegionColour;
  // Each constraint's boundary, where its function is 0.
  for (int k = 0; const Polynomial* g = SumtFunction(k); ++k) p.curves.push_back({SampleF(p, *g), {0.0}, ConstraintColour});
  AddLegend(p, GeoSample::Line, ConstraintColour, GeoMark::Ring, "B(X) = 0, L(X) = 0");
  AddLegend(p, GeoSample::Dots, RegionColour, GeoMark::Ring, "feasible region");
  const double last[2] = {path.back().first, path.back().second};
  AddLevelCurves(p, model.sumtObjective, last);
  AddPath(p, path, "trial solutions");
  return p;
}

void ShowSumtGeometry() {
  if (SumtGeometryShown()) ShowGeometryScreen(SumtGeometryPicture(), "SUMT.HLP", SumtPictureSection, SumtPicturePage);
}
