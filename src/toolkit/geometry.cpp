// The picture of a model of two variables (geometry.h).
//
// The frame maps the window so that its ticks fall on the middle of a cell:
// the x ticks on columns 6, 6 + 48/n, ..., 54 and the y ticks on rows 21,
// 21 - 18/n, ..., 3, so their values stand in whole cells beside the frame,
// level with their marks. What lies in the frame is cut to it.
#include "toolkit/geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

namespace {

// The numbers of steps between ticks that divide the frame's 48 columns and
// its 18 rows.
constexpr int XStepCounts[] = {2, 3, 4, 6, 8};
constexpr int YStepCounts[] = {2, 3, 6, 9};
// Spans are counted from first tick to last, 48 columns and 18 rows. The tick loops divide them as
// integers, so a step count that divides its span puts each tick on a whole cell.
constexpr int ColumnSpan = GeoRightColumn - GeoLeftColumn;
constexpr int RowSpan = GeoBottomRow - GeoTopRow;
constexpr int TickLength = 3;

// Maps between data and pixels for one picture. It keeps a reference, so the picture must outlive
// it, and the window must have xMin different from xMax and yMin from yMax, since both differences
// are divided by. DataX and DataY undo X and Y.
struct Frame {
  const GeometryPicture& p;
  int left() const { return CellX(GeoLeftColumn) + 3; }
  int right() const { return CellX(GeoRightColumn) + 3; }
  int top() const { return CellY(GeoTopRow) + 3; }
  int bottom() const { return CellY(GeoBottomRow) + 3; }
  double X(double x) const { return left() + (x - p.xMin) / (p.xMax - p.xMin) * (right() - left()); }
  // Pixel rows grow downward, so yMin lands on the bottom edge and larger values are subtracted
  // from it.
  double Y(double y) const { return bottom() - (y - p.yMin) / (p.yMax - p.yMin) * (bottom() - top()); }
  double DataX(double px) const { return p.xMin + (px - left()) / (right() - left()) * (p.xMax - p.xMin); }
  double DataY(double py) const { return p.yMin + (bottom() - py) / (bottom() - top()) * (p.yMax - p.yMin); }
};

// The part of a line (pixels) inside the frame; false when none.
bool ClipToFrame(const Frame& f, double& ax, double& ay, double& bx, double& by) {
  double t0, t1;
  const double dx = bx - ax, dy = by - ay;
  // On false the four coordinates are left as they came in; on true they are replaced by the ends
  // of the visible part.
  if (!SegmentInBox(ax, ay, dx, dy, f.left(), f.right(), f.top(), f.bottom(), t0, t1)) return false;
  // The start is copied because ax and ay are overwritten before the far end is worked out from
  // the same origin.
  const double x0 = ax, y0 = ay;
  ax = x0 + t0 * dx;
  ay = y0 + t0 * dy;
  bx = x0 + t1 * dx;
  by = y0 + t1 * dy;
  return true;
}

// Takes pixel coordinates as doubles. Clipping comes before rounding, so an end far outside the
// window is cut back to the frame before it is turned into an int. The line style is put back to
// solid for whatever is drawn next.
void FrameLine(const Frame& f, double ax, double ay, double bx, double by, int colour, bool dotted) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  if (!ClipToFrame(f, ax, ay, bx, by)) return;
  SetColor(colour);
  SetLineStyle(dotted ? DottedLine : SolidLine);
  Line(static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)), static_cast<int>(std::lround(bx)),
       static_cast<int>(std::lround(by)));
  SetLineStyle(SolidLine);
}

// The line a1 x + a2 y = b as a segment across the window.
void DrawDataLine(const Frame& f, const GeoLine& l) {
  const GeometryPicture& p = f.p;
  // Far enough past the window on both sides that FrameLine does the cutting. For a window 0..4 by
  // 0..3 this is 4 * 7 + 1 = 29, so x runs from -29 to 33.
  const double big = 4 * (std::fabs(p.xMax - p.xMin) + std::fabs(p.yMax - p.yMin)) + 1;
  double x1, y1, x2, y2;
  // Solves for the variable with the larger coefficient, so the division is by the larger of the
  // two and a vertical line (a2 = 0) goes through the other branch.
  if (std::fabs(l.a2) >= std::fabs(l.a1)) {
    // Here a1 is 0 as well, so the equation describes no line.
    if (l.a2 == 0) return;
    x1 = p.xMin - big;
    x2 = p.xMax + big;
    y1 = (l.b - l.a1 * x1) / l.a2;
    y2 = (l.b - l.a1 * x2) / l.a2;
  } else {
    y1 = p.yMin - big;
    y2 = p.yMax + big;
    x1 = (l.b - l.a2 * y1) / l.a1;
    x2 = (l.b - l.a2 * y2) / l.a1;
  }
  FrameLine(f, f.X(x1), f.Y(y1), f.X(x2), f.Y(y2), l.colour, l.dotted);
}

// Draws centred on the pixel and does not clip: a Star reaches 4 pixels each way, so a mark
// centred on the frame's edge sticks out of it.
void DrawMark(int x, int y, GeoMark mark, int colour) {
  SetColor(colour);
  SetLineStyle(SolidLine);
  switch (mark) {
    case GeoMark::Ring:
      Circle(x, y, 3);
      Circle(x, y, 2);
      break;
    case GeoMark::Square:
      Rectangle(x - 3, y - 3, x + 3, y + 3);
      Rectangle(x - 2, y - 2, x + 2, y + 2);
      break;
    case GeoMark::Cross:
      Line(x - 3, y - 3, x + 3, y + 3);
      Line(x - 3, y + 3, x + 3, y - 3);
      break;
    case GeoMark::Plus:
      Line(x - 2, y, x + 2, y);
      Line(x, y - 2, x, y + 2);
      break;
    case GeoMark::Star:
      Line(x - 4, y, x + 4, y);
      Line(x, y - 4, x, y + 4);
      Line(x - 3, y - 3, x + 3, y + 3);
      Line(x - 3, y + 3, x + 3, y - 3);
      break;
  }
}

// True for an empty list, and points on a boundary count as inside. There is no tolerance here,
// unlike in GeometryRegion.
bool InsidePlanes(const std::vector<GeoHalfPlane>& planes, double x, double y) {
  for (const GeoHalfPlane& h : planes) {
    const double v = h.a1 * x + h.a2 * y - h.b;
    // A relation that is neither Less nor Greater fails on both sides, so it holds just where v is
    // exactly 0.
    if ((h.relation != GeoRelation::Greater && v > 0) || (h.relation != GeoRelation::Less && v < 0)) return false;
  }
  return true;
}

// The pixel of a grid's point.
double GridX(const Frame& f, const GeoGrid& g, double i) { return f.left() + i * (f.right() - f.left()) / (g.columns - 1); }
// Row 0 of the grid lies on the bottom edge and the last row on the top one. j may be fractional,
// which DrawLevelCurves uses for crossings between two grid points.
double GridY(const Frame& f, const GeoGrid& g, double j) { return f.bottom() - j * (f.bottom() - f.top()) / (g.rows - 1); }

// Two columns and two rows keep the divisors in GridX and GridY from being 0, and the size check
// keeps the row-by-row index j * columns + i inside values.
bool UsableGrid(const GeoGrid& g) {
  return g.columns >= 2 && g.rows >= 2 && g.values.size() == static_cast<size_t>(g.columns) * g.rows;
}

void DrawRegion(const Frame& f) {
  const GeometryPicture& p = f.p;
  // Dots every fourth pixel.
  if (!p.widerRegion.empty())
    for (int y = f.top() + 2; y < f.bottom(); y += 4)
      for (int x = f.left() + 2; x < f.right(); x += 4)
        if (InsidePlanes(p.widerRegion, f.DataX(x), f.DataY(y))) PutPixel(x, y, p.widerColour);
  if (!p.region.empty()) {
    // The polygon starts as the window itself, so an unbounded region comes back closed along the
    // window's edges. It is empty when the half-planes leave nothing, and then no fill is drawn.
    const auto vertices = GeometryRegion(p.region, p.xMin, p.xMax, p.yMin, p.yMax);
    std::vector<GraphPoint> poly;
    for (const auto& [x, y] : vertices)
      poly.push_back({static_cast<int>(std::lround(f.X(x))), static_cast<int>(std::lround(f.Y(y)))});
    if (!poly.empty()) {
      SetColor(p.regionColour);
      SetFillStyle(CrossHatchFill, p.regionColour);
      FillPoly(poly);
      // A region of no area (an equation holds) is its outline, drawn thick.
      for (size_t i = 0; i + 1 < poly.size(); ++i) Line(poly[i].x, poly[i].y + 1, poly[i + 1].x, poly[i + 1].y + 1);
      SetFillStyle(EmptyFill, 0);
    }
  }
  // The grid marks a region by sign: points with a value of 0 or more get a dot. Every second
  // point is tested, starting one in from the edge, so 7 columns give i = 1, 3 and 5.
  const GeoGrid& g = p.regionGrid;
  if (UsableGrid(g))
    for (int j = 1; j + 1 < g.rows; j += 2)
      for (int i = 1; i + 1 < g.columns; i += 2)
        if (g.values[static_cast<size_t>(j) * g.columns + i] >= 0)
          PutPixel(static_cast<int>(std::lround(GridX(f, g, i))), static_cast<int>(std::lround(GridY(f, g, j))),
                   p.regionColour);
}

// Marching squares: each square of the grid whose corners lie on both sides
// of the level gets the segment between the crossings of its sides.
void DrawLevelCurves(const Frame& f, const GeoLevels& curves) {
  const GeoGrid& g = curves.grid;
  if (!UsableGrid(g)) return;
  for (double level : curves.levels) {
    if (!std::isfinite(level)) continue;
    for (int j = 0; j + 1 < g.rows; ++j)
      for (int i = 0; i + 1 < g.columns; ++i) {
        // The corners go round the square, so corner k and corner (k + 1) % 4 share a side.
        const int ci[4] = {0, 1, 1, 0}, cj[4] = {0, 0, 1, 1};
        double v[4];
        bool finite = true;
        for (int k = 0; k < 4; ++k) {
          v[k] = g.values[static_cast<size_t>(j + cj[k]) * g.columns + i + ci[k]];
          finite = finite && std::isfinite(v[k]);
        }
        // One corner without a finite value drops the whole square, which leaves a gap in the
        // curve there.
        if (!finite) continue;
        double px[4], py[4];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
          const int m = (k + 1) % 4;
          // A corner exactly at the level counts with the higher ones. Ends that pass this test
          // have different values, so the division below is not by 0.
          if ((v[k] < level) == (v[m] < level)) continue;
          // Linear interpolation along the side: level 2 between corner values 1 and 5 gives t =
          // 0.25, a quarter of the way from k to m.
          const double t = (level - v[k]) / (v[m] - v[k]);
          px[n] = GridX(f, g, i + ci[k] + t * (ci[m] - ci[k]));
          py[n] = GridY(f, g, j + cj[k] + t * (cj[m] - cj[k]));
          ++n;
        }
        // Going once round the square changes sides an even number of times, so n is 0, 2 or 4.
        // With 4 (opposite corners alike) the crossings are joined in the order they were found,
        // giving two segments.
        for (int k = 0; k + 1 < n; k += 2) FrameLine(f, px[k], py[k], px[k + 1], py[k + 1], curves.colour, false);
      }
  }
}

// Needs xTicks and yTicks of at least 1, as FitGeometryWindow sets them, because both are divisors
// below.
void DrawFrameAndTicks(const Frame& f) {
  const GeometryPicture& p = f.p;
  SetColor(15);
  SetLineStyle(SolidLine);
  Rectangle(f.left(), f.top(), f.right(), f.bottom());
  // The axes where the window holds them.
  if (p.xMin < 0 && p.xMax > 0) FrameLine(f, f.X(0), f.top(), f.X(0), f.bottom(), 7, false);
  // The comparisons are strict: where 0 is the window's own edge, the frame already stands there.
  if (p.yMin < 0 && p.yMax > 0) FrameLine(f, f.left(), f.Y(0), f.right(), f.Y(0), 7, false);
  SetColor(15);
  for (int k = 0; k <= p.xTicks; ++k) {
    // Multiplying before dividing keeps the column exact: with 6 steps, k = 1 gives 6 + 48 / 6 =
    // 14.
    const int16_t col = static_cast<int16_t>(GeoLeftColumn + k * ColumnSpan / p.xTicks);
    const int x = CellX(col) + 3;
    Line(x, f.bottom(), x, f.bottom() + TickLength);
    const std::string label = GeoNumber(p.xMin + k * (p.xMax - p.xMin) / p.xTicks);
    // Centres the label on its tick: five characters at column 30 start at 28. An even length
    // leans right, so two characters start at 30 itself.
    const int16_t start = static_cast<int16_t>(std::clamp<int>(col - (static_cast<int>(label.size()) - 1) / 2, 1, 80));
    DrawText(label, start, GeoBottomRow + 1, static_cast<int16_t>(label.size()));
  }
  for (int k = 0; k <= p.yTicks; ++k) {
    const int16_t row = static_cast<int16_t>(GeoBottomRow - k * RowSpan / p.yTicks);
    const int y = CellY(row) + 3;
    Line(f.left() - TickLength, y, f.left(), y);
    const std::string label = GeoNumber(p.yMin + k * (p.yMax - p.yMin) / p.yTicks);
    // Right-aligned, so that the last character stands in the column just left of the frame's; a
    // label of five characters starts in column 1.
    DrawText(label, static_cast<int16_t>(GeoLeftColumn - label.size()), row, static_cast<int16_t>(label.size()));
  }
  // X1 a blank beyond the last value (which may reach two columns past its
  // tick), under the legend's last row.
  DrawText("X", GeoRightColumn + 4, GeoBottomRow + 1, 1);
  DrawSubscript(1, GeoRightColumn + 5, GeoBottomRow + 1, 1);
  DrawText("X", GeoLeftColumn - 1, GeoTopRow - 1, 1);
  DrawSubscript(2, GeoLeftColumn, GeoTopRow - 1, 1);
}

void DrawLegend(const GeometryPicture& p) {
  int16_t row = GeoTopRow;
  for (const GeoLegendItem& item : p.legend) {
    // Items past the last legend row are dropped without notice, so the order in which they were
    // added decides which ones show.
    if (row > GeoLegendLastRow) break;
    const int x0 = CellX(GeoLegendColumn), x1 = CellX(GeoLegendColumn + 2) - 2, y = CellY(row) + 3;
    SetColor(item.colour);
    switch (item.sample) {
      case GeoSample::None:
        break;
      case GeoSample::Line:
        Line(x0, y, x1, y);
        break;
      case GeoSample::Dotted:
        SetLineStyle(DottedLine);
        Line(x0, y, x1, y);
        SetLineStyle(SolidLine);
        break;
      case GeoSample::Hatch:
        SetFillStyle(CrossHatchFill, item.colour);
        FillPoly({{x0, y - 3}, {x1, y - 3}, {x1, y + 3}, {x0, y + 3}});
        SetFillStyle(EmptyFill, 0);
        break;
      case GeoSample::Mark:
        DrawMark((x0 + x1) / 2, y, item.mark, item.colour);
        break;
      case GeoSample::Dots:
        for (int x = x0; x <= x1; x += 4) PutPixel(x, y, item.colour), PutPixel(x + 2, y - 2, item.colour);
        break;
    }
    SetColor(15);
    const int16_t textCol = item.sample == GeoSample::None ? GeoLegendColumn : static_cast<int16_t>(GeoLegendColumn + 3);
    // The width runs from the text's first column up to and including column 80.
    DrawText(item.text, textCol, row, static_cast<int16_t>(81 - textCol));
    ++row;
  }
}

// A round step: 1, 2, 2.5 or 5 times a power of ten.
double RoundStep(double atLeast) {
  // Written as a negation so that NaN is caught along with 0 and negative values; the loops below
  // need a positive finite number to end properly.
  if (!(atLeast > 0) || !std::isfinite(atLeast)) return 1;
  // The power of ten at most atLeast, by steps (lighter in the page than
  // pow and log10, which nothing else there needs).
  double power = 1;
  while (power * 10 <= atLeast) power *= 10;
  while (power > atLeast) power /= 10;
  // The small tolerance absorbs rounding left in power by the repeated steps. For 0.3, power is
  // 0.1 and the first multiple that reaches it is 5, giving 0.5.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= atLeast * (1 - 1e-12)) return m * power;
  return 10 * power;
}

// Steps and window for one axis: the fewest round ticks that hold lo..hi.
void FitAxis(double lo, double hi, const int* counts, int countCount, double& wMin, double& wMax, int& steps) {
  // An empty or reversed range is widened to length 1, so the first step is positive.
  if (!(hi > lo)) hi = lo + 1;
  // Starts from the smallest step that could span the range with the most ticks. The factor 1.0001
  // pushes past the current round step, so RoundStep returns the next larger one.
  for (double step = RoundStep((hi - lo) / counts[countCount - 1]);; step = RoundStep(step * 1.0001)) {
    // The tolerance keeps a lo that is a hair below a multiple of the step from moving the start
    // down by a whole step.
    const double start = std::floor(lo / step + 1e-9) * step;
    for (int k = 0; k < countCount; ++k) {
      // The counts must be in ascending order for the first fit to have the fewest ticks. For
      // -0.2..4.2 on the x axis the step is 1 and the start -1; counts 2, 3 and 4 end short, and 6
      // gives the window -1..5.
      if (start + counts[k] * step >= hi - 1e-9 * step) {
        wMin = start;
        wMax = start + counts[k] * step;
        steps = counts[k];
        return;
      }
    }
    // Ends the search for huge ranges: the window is then the range itself, with ticks that need
    // not be round.
    if (step > 1e12) {
      wMin = lo;
      wMax = hi;
      steps = counts[0];
      return;
    }
  }
}

}  // namespace

// Finds the part t0..t1 of the points a + t * d, with t from 0 to 1, that lies in the box.
// Touching an edge counts as inside. When it returns false, t0 and t1 hold no usable result.
bool SegmentInBox(double ax, double ay, double dx, double dy, double x0, double x1, double y0, double y1, double& t0,
                  double& t1) {
  t0 = 0;
  t1 = 1;
  // Each index is one edge, written as p * t <= q. For ax = 0, dx = 10 and a box from 2 to 5, the
  // left edge raises t0 to 0.2 and the right edge lowers t1 to 0.5.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is wholly outside it, or the edge sets no limit
    // on t.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

void AddLegend(GeometryPicture& p, GeoSample sample, int colour, GeoMark mark, const std::string& text) {
  p.legend.push_back({sample, colour, mark, text});
}

// The three blanks line the note up with the other items' text, since DrawLegend starts an item
// without a sample three columns further left.
void AddLegendNote(GeometryPicture& p, const std::string& text) { AddLegend(p, GeoSample::None, 15, GeoMark::Ring, "   " + text); }

std::string GeoNumber(double v) {
  if (std::fabs(v) < 1e-9) v = 0;
  std::string s = FormatReal(v, 5);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Gives evenly spaced levels strictly between the ends: 0..10 with count 4 gives 2, 4, 6 and 8. A
// non-null through leaves out a level closer to it than a third of the spacing, so 4.5 removes the
// 4.
std::vector<double> GeoSpreadLevels(double lo, double hi, int count, const double* through) {
  std::vector<double> levels;
  if (!(lo < hi) || count < 1) return levels;
  const double spacing = (hi - lo) / (count + 1);
  for (int k = 1; k <= count; ++k) {
    const double level = lo + spacing * k;
    if (!through || !(std::fabs(level - *through) < spacing / 3)) levels.push_back(level);
  }
  return levels;
}

std::string GeoValue(double v, int16_t maxWidth) {
  // Turns rounding residue, and a negative zero, into a plain 0; otherwise 1e-10 would be written
  // out in scientific form.
  if (std::fabs(v) < 1e-9) v = 0;
  const bool whole = std::isfinite(v) && v == std::nearbyint(v);
  // Below 1e15 the value fits a long long and is held exactly, so the conversion gives its true
  // digits. Digits too long for maxWidth fall through to FormatReadable.
  if (whole && std::fabs(v) < 1e15) {
    const std::string digits = std::to_string(static_cast<long long>(v));
    if (static_cast<int16_t>(digits.size()) <= maxWidth) return digits;
  }
  // A fraction is first tried in five characters, so 1/3 reads 0.333; the rest of maxWidth comes
  // into use when that text would read as a whole number.
  std::string s = whole ? FormatReadable(v, maxWidth) : FormatNotWhole(v, 5, maxWidth);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string GeoPair(double x1, double x2) {
  return "(" + GeoValue(x1, GeoPairWidth) + ", " + GeoValue(x2, GeoPairWidth) + ")";
}

void FitGeometryWindow(GeometryPicture& p, const std::vector<std::pair<double, double>>& points) {
  // The ranges start at 0 rather than at the first point, so the window holds the origin even when
  // the points all lie away from it.
  double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  for (const auto& [x, y] : points) {
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    xLo = std::min(xLo, x), xHi = std::max(xHi, x);
    yLo = std::min(yLo, y), yHi = std::max(yHi, y);
  }
  // A little room beyond the points on every side, so that nothing lies on
  // the frame's edge (a binary model's points, a region along an axis).
  const double xRoom = 0.05 * std::max(xHi - xLo, 1e-9), yRoom = 0.05 * std::max(yHi - yLo, 1e-9);
  FitAxis(xLo - xRoom, xHi + xRoom, XStepCounts, 5, p.xMin, p.xMax, p.xTicks);
  // Points with y from 0 to 10 become -0.5..10.5 with the room; step 2 starts at -2, six steps end
  // at 10, just short, so nine steps give -2..16.
  FitAxis(yLo - yRoom, yHi + yRoom, YStepCounts, 4, p.yMin, p.yMax, p.yTicks);
}

std::vector<std::pair<double, double>> GeometryRegion(const std::vector<GeoHalfPlane>& planes, double xMin,
                                                      double xMax, double yMin, double yMax) {
  // Starts from the window's corners in order round it and cuts that polygon by one half-plane
  // after another, so the result keeps its order and can be filled directly.
  std::vector<std::pair<double, double>> poly = {{xMin, yMin}, {xMax, yMin}, {xMax, yMax}, {xMin, yMax}};
  auto clip = [&](double a1, double a2, double b) {  // keep a1 x + a2 y <= b
    std::vector<std::pair<double, double>> out;
    // The tolerance grows with the largest coefficient, so that corners lying on a boundary
    // survive rounding.
    const double scale = std::max({std::fabs(a1), std::fabs(a2), std::fabs(b), 1.0});
    auto inside = [&](const std::pair<double, double>& q) { return a1 * q.first + a2 * q.second <= b + 1e-9 * scale; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& s = poly[i];
      const auto& e = poly[(i + 1) % poly.size()];
      const bool si = inside(s), ei = inside(e);
      // The crossing goes in before the end corner, which keeps the corners in order. For x <= 3
      // on an edge from 0 to 4, ds = -3 and de = 1, so t = 0.75 and the crossing is at 3.
      if (si != ei) {
        const double ds = a1 * s.first + a2 * s.second - b, de = a1 * e.first + a2 * e.second - b;
        const double t = ds / (ds - de);
        out.push_back({s.first + t * (e.first - s.first), s.second + t * (e.second - s.second)});
      }
      if (ei) out.push_back(e);
    }
    // Replaced after the loop, because s and e refer to elements of poly while it runs.
    poly = out;
  };
  for (const GeoHalfPlane& h : planes) {
    if (poly.empty()) break;
    // A relation that is neither Less nor Greater is cut from both sides, which leaves a segment
    // or a point. Greater is turned into the <= form by negating all three numbers.
    if (h.relation != GeoRelation::Greater) clip(h.a1, h.a2, h.b);
    if (h.relation != GeoRelation::Less && !poly.empty()) clip(-h.a1, -h.a2, -h.b);
  }
  return poly;
}

void DrawGeometry(const GeometryPicture& p) {
  const Frame f{p};
  DrawText(p.title, 1, 1, 80);
  // Later drawing covers earlier: the region goes first, then curves, lines and segments, then the
  // frame, with the marks on top of them.
  DrawRegion(f);
  for (const GeoLevels& c : p.curves) DrawLevelCurves(f, c);
  for (const GeoLine& l : p.lines) DrawDataLine(f, l);
  for (const GeoSegment& s : p.segments) FrameLine(f, f.X(s.x1), f.Y(s.y1), f.X(s.x2), f.Y(s.y2), s.colour, s.dotted);
  DrawFrameAndTicks(f);
  for (const GeoPoint& q : p.points) {
    const double x = f.X(q.x), y = f.Y(q.y);
    // DrawMark does not clip, so a point outside the frame is skipped here; one exactly on the
    // edge is kept.
    if (!std::isfinite(x) || !std::isfinite(y) || x < f.left() || x > f.right() || y < f.top() || y > f.bottom())
      continue;
    DrawMark(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), q.mark, q.colour);
  }
  DrawLegend(p);
  SetColor(15);
}
