// The picture of a model of two variables: a frame in data coordinates with
// ticks and their values, a shaded region, lines, level curves, a path and
// marked points, and a legend beside it that names each. The areas fill a
// GeometryPicture from their work; this draws it and changes nothing. Every
// text stands outside the frame and everything else inside it, so no line or
// curve ever crosses a character.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class GeoRelation : uint8_t { Less, Equal, Greater };

// a1 X1 + a2 X2 (<=, =, >=) b.
struct GeoHalfPlane {
  double a1 = 0, a2 = 0, b = 0;
  GeoRelation relation = GeoRelation::Less;
};

// The line a1 X1 + a2 X2 = b across the frame.
struct GeoLine {
  double a1 = 0, a2 = 0, b = 0;
  int colour = 15;
  bool dotted = false;
};

struct GeoSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 15;
  bool dotted = false;
};

enum class GeoMark : uint8_t { Ring, Square, Cross, Plus, Star };

struct GeoPoint {
  double x = 0, y = 0;
  GeoMark mark = GeoMark::Ring;
  int colour = 15;
};

// A function's values at the points of a grid over the window: value
// (i + j * columns) at X1 = xMin + i * (xMax - xMin) / (columns - 1) and
// X2 = yMin + j * (yMax - yMin) / (rows - 1). The areas take them (a picture
// holds values, not functions: the page's program would have to be ready to
// wait inside every call through a pointer).
struct GeoGrid {
  int columns = 0, rows = 0;
  std::vector<double> values;
};
constexpr int GeoGridColumns = 161;
constexpr int GeoGridRows = 109;

// Curves where the function of the grid takes each of the levels.
struct GeoLevels {
  GeoGrid grid;
  std::vector<double> levels;
  int colour = 11;
};

// One line of the legend: a sample of what it names (none for a plain
// line of text) and the words.
enum class GeoSample : uint8_t { None, Line, Dotted, Hatch, Mark, Dots };
struct GeoLegendItem {
  GeoSample sample = GeoSample::None;
  int colour = 15;
  GeoMark mark = GeoMark::Ring;
  std::string text;
};

struct GeometryPicture;
// One more line of a picture's legend.
void AddLegend(GeometryPicture& p, GeoSample sample, int colour, GeoMark mark, const std::string& text);
// A line of words alone, indented under the line before.
void AddLegendNote(GeometryPicture& p, const std::string& text);

struct GeometryPicture {
  std::string title;  // row 1
  // The data window; FitGeometryWindow sets it with round ticks.
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  int xTicks = 2, yTicks = 2;  // steps between ticks
  // The shaded region: the points that satisfy every half-plane (hatched),
  // or, for a region that is not linear, the grid's points with a value of
  // at least 0 (dots).
  std::vector<GeoHalfPlane> region;
  int regionColour = 3;
  GeoGrid regionGrid;
  // A wider region, dotted under the shaded one (the model's region about
  // the region of a node's subproblem).
  std::vector<GeoHalfPlane> widerRegion;
  int widerColour = 7;
  std::vector<GeoLevels> curves;
  std::vector<GeoLine> lines;
  std::vector<GeoSegment> segments;
  std::vector<GeoPoint> points;
  std::vector<GeoLegendItem> legend;
};

// The frame's place on the screen: columns 6..54 and rows 3..21 (ticks fall
// on the middle of a cell), the legend from column 59.
constexpr int16_t GeoLeftColumn = 6;
constexpr int16_t GeoRightColumn = 54;
constexpr int16_t GeoTopRow = 3;
constexpr int16_t GeoBottomRow = 21;
constexpr int16_t GeoLegendColumn = 59;
constexpr int16_t GeoLegendLastRow = 20;
constexpr size_t GeoLegendWidth = 19;  // characters after the sample

// The window holding every point given (and the origin), widened a little,
// with round steps between the ticks.
void FitGeometryWindow(GeometryPicture& p, const std::vector<std::pair<double, double>>& points);
// The vertices of the region the half-planes leave of the window (none when
// nothing is left).
std::vector<std::pair<double, double>> GeometryRegion(const std::vector<GeoHalfPlane>& planes, double xMin,
                                                      double xMax, double yMin, double yMax);
void DrawGeometry(const GeometryPicture& p);
// The part of the segment from (ax, ay) to (ax + dx, ay + dy) inside the box
// x0..x1, y0..y1, as the parameters t0..t1 (within 0..1) of its ends; false
// when none of it is (Liang and Barsky's clipping).
bool SegmentInBox(double ax, double ay, double dx, double dy, double x0, double x1, double y0, double y1, double& t0,
                  double& t1);
// count levels evenly between lo and hi (none unless lo < hi), leaving out
// any close to *through (a third of their spacing), the level drawn in a
// colour of its own: two curves side by side would read as one thick line.
std::vector<double> GeoSpreadLevels(double lo, double hi, int count, const double* through);
// A number as the picture writes it: five characters at most, no blanks.
std::string GeoNumber(double v);
// A value of the legend, in at most maxWidth characters: a whole number
// with every digit while they fit, else as the screens write it in five,
// never reading as a whole number when it is not one.
std::string GeoValue(double v, int16_t maxWidth);
// "(x1, x2)" for the legend, each in GeoPairWidth characters at most.
constexpr int16_t GeoPairWidth = 7;
std::string GeoPair(double x1, double x2);
