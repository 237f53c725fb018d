// The two-dimensional plot: mapping data coordinates to pixels and cells,
// drawing a PlotRecord, reading one from a demonstration file, saving it in
// the model file; and the text screens of the demonstration files.
// Readers here face files typed by hand: every count is bounded by the room of
// the record (or of the screen), every loop stops at the end of the file.
#include "toolkit/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/graphics.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/geometry.h"
#include "toolkit/grid.h"

PlotRecord currentPlot;

namespace {

// Mapped pixels and cells are kept in this range, so that a point far outside
// the window (or a window of no width) still gives an int16 that arithmetic
// on it cannot overflow; the graphics layer clips what lies off the screen.
constexpr double MappedLimit = 30000.0;
// Longest line a demonstration text layer draws.
constexpr size_t TextLayerLineLength = 80;
// A text layer never holds more elements per group than there are cells.
constexpr long MaxTextLayerItems = GridColumns * GridRows;
// Longest line a number line of a demonstration file is read to.
constexpr size_t NumberLineLength = 200;

constexpr int ArrowLength = 12;  // x-axis arrow head: 12 back, 4 to each side
constexpr int ArrowSpread = 4;
constexpr int YArrowLength = 8;  // y-axis arrow head: 8 down, 5 to each side
constexpr int YArrowSpread = 5;
constexpr int TickHalf = 3;

// The window's extent, or 1 when it has none: a window without width or
// height is drawn as a minimal one instead of dividing by zero.
double Span(double low, double high) {
  double span = high - low;
  if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
  return span;
}

// Nearest integer (halves to even) of a mapped offset, kept within range.
int16_t MappedNearest(double v) {
  if (std::isnan(v)) return 0;
  if (v > MappedLimit) v = MappedLimit;
  if (v < -MappedLimit) v = -MappedLimit;
  return Nearest(v);
}

int16_t Limited(int v) {
  if (v > MappedLimit) return static_cast<int16_t>(MappedLimit);
  if (v < -MappedLimit) return static_cast<int16_t>(-MappedLimit);
  return static_cast<int16_t>(v);
}

int BoundedCount(int16_t count, int room) {
  if (count < 0) return 0;
  return count > room ? room : count;
}

void PlotLine(const PlotRecord& plot, const PlotSegment& s) {
  Line(PlotX(plot, s.x1), PlotY(plot, s.y1), PlotX(plot, s.x2), PlotY(plot, s.y2));
}

// Pixel-placed text (the tick labels) also counts in the screen text, in the
// cell where its first glyph mostly lies.
void DrawPixelText(int x, int y, const std::string& text) {
  OutTextXY(x, y, text);
  if (rowHeight <= 0) return;
  double col = (x - 1) / 8.0 + 1.0;
  double row = (y - CellY(1)) / static_cast<double>(rowHeight) + 1.0;
  int c = static_cast<int>(std::lround(col));
  int r = static_cast<int>(std::lround(row));
  if (c >= 1 && c <= GridColumns && r >= 1 && r <= GridRows) RecordCellText(static_cast<int16_t>(c), static_cast<int16_t>(r), text, x, y);
}

// ---- Reading numbers from a demonstration file ----

// The numbers of a demonstration file are read line by line. A line may hold
// several numbers separated by blanks; values are taken from it in order and
// the next line is read when it runs out. A line that does not begin with a
// number gives one 0 and marks the reader failed, so each line read yields at
// least one value and the reading always moves on.
class NumberReader {
 public:
  explicit NumberReader(TextFile& file) : file_(file) {}

  // False when the file has ended (the value is then 0).
  bool Next(double& value) {
    value = 0.0;
    SkipBlanks();
    if (pos_ >= line_.size()) {
      if (file_.eof()) return false;
      line_ = file_.ReadLine(NumberLineLength);
      pos_ = 0;
      if (file_.eof() && line_.empty()) return false;
      SkipBlanks();
      if (!ScanNumber(value)) {
        failed_ = true;
        pos_ = line_.size();
      }
      return true;
    }
    if (!ScanNumber(value)) {
      // Text after the numbers of a line ends that line.
      pos_ = line_.size();
      return Next(value);
    }
    return true;
  }

  bool NextInt(int16_t& value) {
    double v;
    bool ok = Next(v);
    if (!(v > -32768.0)) v = -32768.0;  // also NaN, which never comes from the scanner
    if (v > 32767.0) v = 32767.0;
    value = static_cast<int16_t>(v);
    return ok;
  }

  // The next number line starts on a fresh line: what is left of the current
  // one is dropped. Text lines are read through the file itself after this.
  void EndLine() {
    line_.clear();
    pos_ = 0;
  }
  bool failed() const { return failed_; }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }
  bool ScanNumber(double& value) {
    size_t start = pos_;
    size_t end = start;
    while (end < line_.size() && line_[end] != ' ' && line_[end] != '\t') ++end;
    std::string token = line_.substr(start, end - start);
    if (token.empty()) return false;
    // A token is a number when it begins with a digit, or with a sign or
    // point followed by a digit; ParseReal reads its decimal prefix.
    size_t k = 0;
    if (k < token.size() && (token[k] == '+' || token[k] == '-')) ++k;
    if (k < token.size() && token[k] == '.') ++k;
    if (k >= token.size() || token[k] < '0' || token[k] > '9') return false;
    value = ParseReal(token);
    pos_ = end;
    return true;
  }

  TextFile& file_;
  std::string line_;
  size_t pos_ = 0;
  bool failed_ = false;
};

bool ReadSegment(NumberReader& in, PlotSegment& s) {
  return in.Next(s.x1) && in.Next(s.y1) && in.Next(s.x2) && in.Next(s.y2);
}

// Reads a count and then that many segments into lines[1..]. A count beyond
// the room stops the reading (false); so does the end of the file.
bool ReadSegments(NumberReader& in, int16_t& count, PlotSegment* lines) {
  int16_t n;
  if (!in.NextInt(n)) return false;
  if (n > MaxPlotLines) return false;
  for (int i = 1; i <= n; ++i) {
    if (!ReadSegment(in, lines[i])) return false;
    count = static_cast<int16_t>(i);
  }
  return true;
}

bool ReadValues(NumberReader& in, int16_t& count, double* values, int room) {
  int16_t n;
  if (!in.NextInt(n)) return false;
  if (n > room) return false;
  for (int i = 1; i <= n; ++i) {
    if (!in.Next(values[i])) return false;
    count = static_cast<int16_t>(i);
  }
  return true;
}

bool ReadPlotBody(NumberReader& in, PlotRecord& plot) {
  if (!(in.Next(plot.xMin) && in.Next(plot.xMax) && in.Next(plot.yMin) && in.Next(plot.yMax))) return false;
  in.EndLine();
  int16_t frame[4] = {0, 0, 0, 0};
  for (int16_t& v : frame) {
    if (!in.NextInt(v)) return false;
  }
  plot.leftColumn = frame[0];
  plot.topRow = frame[1];
  plot.rightColumn = frame[2];
  plot.bottomRow = frame[3];
  in.EndLine();

  int16_t regions;
  if (!in.NextInt(regions)) return false;
  if (regions > 1) return false;  // room for one region only
  if (regions == 1) {
    plot.polygonCount = 1;
    int16_t n;
    if (!in.NextInt(n)) return false;
    if (n > MaxPlotVertices) return false;
    for (int i = 1; i <= n; ++i) {
      if (!(in.Next(plot.vertexX[i]) && in.Next(plot.vertexY[i]))) return false;
      plot.vertexCount = static_cast<int16_t>(i);
    }
  }
  if (!ReadSegments(in, plot.solidCount, plot.solidLines)) return false;
  if (!ReadSegments(in, plot.dottedCount, plot.dottedLines)) return false;
  if (!ReadSegments(in, plot.blackCount, plot.blackLines)) return false;
  if (!ReadValues(in, plot.xTickCount, plot.xTicks, MaxPlotTicks)) return false;
  if (!ReadValues(in, plot.yTickCount, plot.yTicks, MaxPlotTicks)) return false;
  int16_t n;
  if (!in.NextInt(n)) return false;
  if (n > MaxPlotPoints) return false;
  for (int i = 1; i <= n; ++i) {
    if (!(in.Next(plot.pointX[i]) && in.Next(plot.pointY[i]))) return false;
    plot.pointCount = static_cast<int16_t>(i);
  }
  return true;
}

// Reads "column row" (on one line or two) and keeps it when it names a cell
// of the grid.
bool ReadCell(NumberReader& in, int16_t& column, int16_t& row) {
  in.EndLine();
  bool ok = in.NextInt(column) && in.NextInt(row);
  in.EndLine();
  return ok;
}

// Reads one group count; false for the end of the file or an absurd count.
bool ReadGroupCount(NumberReader& in, long& count) {
  in.EndLine();
  double v;
  if (!in.Next(v)) return false;
  in.EndLine();
  if (v > MaxTextLayerItems) return false;
  count = v < 0 ? 0 : static_cast<long>(v);
  return true;
}

}  // namespace

// ---- Mappings ----

int16_t PlotX(const PlotRecord& plot, double x) {
  int left = CellX(plot.leftColumn);
  int right = CellX(plot.rightColumn + 1.0);
  double offset = (x - plot.xMin) / Span(plot.xMin, plot.xMax) * (right - left);
  return Limited(left + MappedNearest(offset));
}

int16_t PlotY(const PlotRecord& plot, double y) {
  int bottom = CellY(plot.bottomRow + 1.0);
  int top = CellY(plot.topRow);
  double offset = (y - plot.yMin) / Span(plot.yMin, plot.yMax) * (bottom - top);
  return Limited(bottom - MappedNearest(offset));
}

int16_t PlotColumn(const PlotRecord& plot, double x) {
  double offset = (plot.rightColumn - plot.leftColumn + 1.0) * (x - plot.xMin) / Span(plot.xMin, plot.xMax);
  return Limited(plot.leftColumn + MappedNearest(offset));
}

int16_t PlotRow(const PlotRecord& plot, double y) {
  double offset = (plot.bottomRow - plot.topRow + 1.0) * (y - plot.yMin) / Span(plot.yMin, plot.yMax);
  return Limited(plot.bottomRow - MappedNearest(offset));
}

int16_t CurrentPlotX(double x) { return PlotX(currentPlot, x); }
int16_t CurrentPlotY(double y) { return PlotY(currentPlot, y); }

// ---- Drawing ----

namespace {

// ---- Where the tick labels go ----
// A tick label stands where the plot puts it (centred under its x tick,
// ending 5 pixels left of the y axis at its y tick) unless something of the
// plot would cross it there: an axis or its arrow head, a tick mark, a line,
// a point, the hatched region, an axis name, or a label placed before it.
// Then it moves a little (along the axis, to the other side of the y axis,
// or a line lower), and where no place near its tick is free it is left out.

struct PixelBox {
  int x1, y1, x2, y2;
  bool Meets(const PixelBox& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

bool SegmentMeetsBox(double ax, double ay, double bx, double by, const PixelBox& b) {
  double t0, t1;
  return SegmentInBox(ax, ay, bx - ax, by - ay, b.x1, b.x2, b.y1, b.y2, t0, t1);
}

bool InsidePolygon(const std::vector<GraphPoint>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const GraphPoint& a = poly[i];
    const GraphPoint& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// What the plot draws besides its labels, in pixels.
struct PlotInk {
  std::vector<std::array<int, 4>> segments;
  std::vector<PixelBox> boxes;  // points, axis names
  std::vector<GraphPoint> region;
  bool Meets(const PixelBox& b) const {
    for (const auto& s : segments)
      if (SegmentMeetsBox(s[0], s[1], s[2], s[3], b)) return true;
    for (const PixelBox& o : boxes)
      if (o.Meets(b)) return true;
    if (region.size() >= 3) {
      for (size_t i = 0; i < region.size(); ++i) {
        const GraphPoint& a = region[i];
        const GraphPoint& c = region[(i + 1) % region.size()];
        if (SegmentMeetsBox(a.x, a.y, c.x, c.y, b)) return true;
      }
      if (InsidePolygon(region, b.x1, b.y1)) return true;
    }
    return false;
  }
};

int AxisNameRow(const PlotRecord& plot) { return std::clamp(PlotRow(plot, 0.0) + 2, 1, GridRows); }
int AxisNameColumn(const PlotRecord& plot) { return std::clamp(PlotColumn(plot, plot.xMax) - 2, 1, GridColumns - 1); }
int YNameColumn(const PlotRecord& plot) { return std::clamp(PlotColumn(plot, 0.0) - 4, 1, GridColumns - 1); }
int YNameRow(const PlotRecord& plot) { return std::clamp(PlotRow(plot, plot.yMax) + 1, 1, GridRows); }

PixelBox CellsBox(int col, int row, int width) {
  return {CellX(col), CellY(row), CellX(col + width) - 1, CellY(row) + 9};
}

PlotInk InkOf(const PlotRecord& plot) {
  PlotInk ink;
  const int x0 = PlotX(plot, 0.0), y0 = PlotY(plot, 0.0);
  const int xLeft = PlotX(plot, plot.xMin), xRight = PlotX(plot, plot.xMax);
  const int yBottom = PlotY(plot, plot.yMin), yTop = PlotY(plot, plot.yMax);
  ink.segments.push_back({xLeft, y0, xRight, y0});
  ink.segments.push_back({xRight, y0, xRight - ArrowLength, y0 - ArrowSpread});
  ink.segments.push_back({xRight, y0, xRight - ArrowLength, y0 + ArrowSpread});
  ink.segments.push_back({x0, yBottom, x0, yTop});
  ink.segments.push_back({x0, yTop, x0 - YArrowSpread, yTop + YArrowLength});
  ink.segments.push_back({x0, yTop, x0 + YArrowSpread, yTop + YArrowLength});
  for (int i = 1; i <= BoundedCount(plot.xTickCount, MaxPlotTicks); ++i) {
    const int x = PlotX(plot, plot.xTicks[i]);
    ink.segments.push_back({x, y0 - TickHalf, x, y0 + TickHalf});
  }
  for (int i = 1; i <= BoundedCount(plot.yTickCount, MaxPlotTicks); ++i) {
    const int y = PlotY(plot, plot.yTicks[i]);
    ink.segments.push_back({x0 - TickHalf, y, x0 + TickHalf, y});
  }
  auto lines = [&](int16_t count, const PlotSegment* list) {
    for (int i = 1; i <= BoundedCount(count, MaxPlotLines); ++i)
      ink.segments.push_back({PlotX(plot, list[i].x1), PlotY(plot, list[i].y1), PlotX(plot, list[i].x2), PlotY(plot, list[i].y2)});
  };
  lines(plot.solidCount, plot.solidLines);
  lines(plot.dottedCount, plot.dottedLines);
  lines(plot.blackCount, plot.blackLines);
  for (int i = 1; i <= BoundedCount(plot.pointCount, MaxPlotPoints); ++i) {
    const int x = PlotX(plot, plot.pointX[i]), y = PlotY(plot, plot.pointY[i]);
    ink.boxes.push_back({x - 3, y - 3, x + 3, y + 3});
  }
  if (BoundedCount(plot.polygonCount, 1) == 1)
    for (int i = 1; i <= BoundedCount(plot.vertexCount, MaxPlotVertices); ++i)
      ink.region.push_back({PlotX(plot, plot.vertexX[i]), PlotY(plot, plot.vertexY[i])});
  ink.boxes.push_back(CellsBox(AxisNameColumn(plot), AxisNameRow(plot), 2));
  ink.boxes.push_back(CellsBox(YNameColumn(plot), YNameRow(plot), 2));
  return ink;
}

struct PlacedLabel {
  std::string text;
  int x, y;
};

// A label's box with a pixel of margin, on the screen or not at all.
bool Free(const PlotInk& ink, const std::vector<PlacedLabel>& placed, int x, int y, size_t length) {
  const PixelBox box{x - 1, y - 1, x + 8 * static_cast<int>(length), y + 8};
  if (box.x1 < 0 || box.y1 < 0 || box.x2 >= ScreenWidth() || box.y2 >= ScreenHeight()) return false;
  if (ink.Meets(box)) return false;
  for (const PlacedLabel& p : placed) {
    // A blank cell's width between two labels of one line.
    const PixelBox other{p.x - 8, p.y - 1, p.x + 8 * static_cast<int>(p.text.size()) + 7, p.y + 8};
    if (other.Meets(box)) return false;
  }
  return true;
}

// The label's places in the order they are tried: where the plot puts it,
// then along its axis by a few pixels at a time, no farther than keeps the
// tick under (or level with) the label, then the other side or a line lower.
std::vector<std::pair<int, int>> XLabelPlaces(int x, int y, int length) {
  std::vector<std::pair<int, int>> places;
  const int half = 4 * length;
  for (int lower : {0, 10})
    for (int d = 0; d <= half + 4; d += 2)
      for (int sign : {1, -1}) {
        places.push_back({x - half + 1 + sign * d, y + lower});
        if (d == 0) break;
      }
  return places;
}

std::vector<std::pair<int, int>> YLabelPlaces(int x0, int y, int length) {
  std::vector<std::pair<int, int>> places;
  for (int right : {0, 1})
    for (int d = 0; d <= 6; d += 2)
      for (int sign : {-1, 1}) {
        places.push_back({right ? x0 + 5 : x0 - 8 * length - 5, y - 3 + sign * d});
        if (d == 0) break;
      }
  return places;
}

std::vector<PlacedLabel> PlaceTickLabels(const PlotRecord& plot) {
  const PlotInk ink = InkOf(plot);
  const int x0 = PlotX(plot, 0.0), y0 = PlotY(plot, 0.0);
  std::vector<PlacedLabel> placed;
  auto place = [&](const std::string& label, const std::vector<std::pair<int, int>>& places) {
    for (const auto& [x, y] : places)
      if (Free(ink, placed, x, y, label.size())) {
        placed.push_back({label, x, y});
        return;
      }
  };
  for (int i = 1; i <= BoundedCount(plot.xTickCount, MaxPlotTicks); ++i) {
    const std::string label = FormatReal(plot.xTicks[i], 5);
    place(label, XLabelPlaces(PlotX(plot, plot.xTicks[i]), y0 + 6, static_cast<int>(label.size())));
  }
  for (int i = 1; i <= BoundedCount(plot.yTickCount, MaxPlotTicks); ++i) {
    const std::string label = FormatReal(plot.yTicks[i], 5);
    place(label, YLabelPlaces(x0, PlotY(plot, plot.yTicks[i]), static_cast<int>(label.size())));
  }
  return placed;
}

}  // namespace

void DrawPlot(const PlotRecord& plot) {
  const int x0 = PlotX(plot, 0.0);
  const int y0 = PlotY(plot, 0.0);
  SetColor(White);
  SetLineStyle(SolidLine);

  // Tick labels, each where nothing else of the plot crosses it, and the
  // tick marks.
  for (const PlacedLabel& label : PlaceTickLabels(plot)) DrawPixelText(label.x, label.y, label.text);
  for (int i = 1; i <= BoundedCount(plot.xTickCount, MaxPlotTicks); ++i) {
    const int x = PlotX(plot, plot.xTicks[i]);
    Line(x, y0 - TickHalf, x, y0 + TickHalf);
  }
  for (int i = 1; i <= BoundedCount(plot.yTickCount, MaxPlotTicks); ++i) {
    const int y = PlotY(plot, plot.yTicks[i]);
    Line(x0 - TickHalf, y, x0 + TickHalf, y);
  }

  // Axis names: X with index 1 under the right end of the x axis, X with
  // index 2 left of the top of the y axis.
  // A window whose axes lie off the screen (a damaged demonstration file)
  // still keeps the names on it.
  const int axisRow = AxisNameRow(plot);
  const int endColumn = AxisNameColumn(plot);
  DrawText("X", Limited(endColumn), Limited(axisRow), 1, 0);
  DrawSubscript(1, Limited(endColumn + 1), Limited(axisRow), 1);
  const int axisColumn = YNameColumn(plot);
  const int topRow = YNameRow(plot);
  DrawText("X", Limited(axisColumn), Limited(topRow), 1, 0);
  DrawSubscript(2, Limited(axisColumn + 1), Limited(topRow), 1);

  // Axes with arrow heads.
  SetLineStyle(SolidLine);
  SetColor(White);
  const int xLeft = PlotX(plot, plot.xMin);
  const int xRight = PlotX(plot, plot.xMax);
  Line(xLeft, y0, xRight, y0);
  Line(xRight, y0, xRight - ArrowLength, y0 - ArrowSpread);
  Line(xRight, y0, xRight - ArrowLength, y0 + ArrowSpread);
  const int yBottom = PlotY(plot, plot.yMin);
  const int yTop = PlotY(plot, plot.yMax);
  Line(x0, yBottom, x0, yTop);
  Line(x0, yTop, x0 - YArrowSpread, yTop + YArrowLength);
  Line(x0, yTop, x0 + YArrowSpread, yTop + YArrowLength);

  // The hatched region; its outline comes with the fill.
  SetFillStyle(CrossHatchFill, GetMaxColor());
  if (BoundedCount(plot.polygonCount, 1) == 1) {
    std::vector<GraphPoint> vertices;
    for (int i = 1; i <= BoundedCount(plot.vertexCount, MaxPlotVertices); ++i) {
      vertices.push_back({PlotX(plot, plot.vertexX[i]), PlotY(plot, plot.vertexY[i])});
    }
    if (!vertices.empty()) FillPoly(vertices);
  }

  // Solid lines, then the black ones cutting through them and the hatching,
  // then the dotted lines and the points on top.
  SetLineStyle(SolidLine);
  for (int i = 1; i <= BoundedCount(plot.solidCount, MaxPlotLines); ++i) PlotLine(plot, plot.solidLines[i]);
  SetColor(Black);
  for (int i = 1; i <= BoundedCount(plot.blackCount, MaxPlotLines); ++i) PlotLine(plot, plot.blackLines[i]);
  SetColor(White);
  SetLineStyle(DottedLine);
  for (int i = 1; i <= BoundedCount(plot.dottedCount, MaxPlotLines); ++i) PlotLine(plot, plot.dottedLines[i]);
  SetLineStyle(SolidLine);
  for (int i = 1; i <= BoundedCount(plot.pointCount, MaxPlotPoints); ++i) {
    const int x = PlotX(plot, plot.pointX[i]);
    const int y = PlotY(plot, plot.pointY[i]);
    for (int radius = 1; radius <= 3; ++radius) Circle(x, y, radius);
  }
}

// ---- Demonstration files ----

void ReadPlot(TextFile& file, PlotRecord& plot) {
  // The counts are set as their items arrive, so a plot cut short by the end
  // of the file or by a count beyond the record's room keeps only what was
  // read, and the slots past the counts are never written.
  plot.polygonCount = 0;
  plot.vertexCount = 0;
  plot.solidCount = 0;
  plot.dottedCount = 0;
  plot.blackCount = 0;
  plot.xTickCount = 0;
  plot.yTickCount = 0;
  plot.pointCount = 0;
  NumberReader in(file);
  ReadPlotBody(in, plot);
}

void ShowFilePlot(TextFile& file) {
  ReadPlot(file, currentPlot);
  DrawPlot(currentPlot);
}

void DrawTextLayer(TextFile& file) {
  NumberReader in(file);
  long count = 0;

  // Plain texts; a column above 100 asks for bold.
  if (!ReadGroupCount(in, count)) return;
  for (long i = 0; i < count; ++i) {
    int16_t c, r;
    if (!ReadCell(in, c, r)) return;
    std::string text = file.ReadLine(TextLayerLineLength);
    const int16_t length = static_cast<int16_t>(text.size());
    if (c <= 100) {
      DrawText(text, c, r, length, 0);
    } else {
      DrawTextBold(text, static_cast<int16_t>(c - 100), r, length, 0);
    }
    if (file.eof()) return;
  }

  // Underlined texts.
  if (!ReadGroupCount(in, count)) return;
  for (long i = 0; i < count; ++i) {
    int16_t c, r;
    if (!ReadCell(in, c, r)) return;
    std::string text = file.ReadLine(TextLayerLineLength);
    const int16_t length = static_cast<int16_t>(text.size());
    DrawText(text, c, r, length, 0);
    Underline(c, r, length);
    if (file.eof()) return;
  }

  // Indices: above 200 a lowered text, above 100 a raised text, otherwise a
  // lowered one-digit number.
  if (!ReadGroupCount(in, count)) return;
  for (long i = 0; i < count; ++i) {
    int16_t c, r;
    if (!ReadCell(in, c, r)) return;
    if (c > 200) {
      std::string text = file.ReadLine(TextLayerLineLength);
      DrawSubscriptText(text, static_cast<int16_t>(c - 200), r, static_cast<int16_t>(text.size()));
    } else if (c > 100) {
      std::string text = file.ReadLine(TextLayerLineLength);
      DrawSuperscriptText(text, static_cast<int16_t>(c - 100), r, static_cast<int16_t>(text.size()));
    } else {
      int16_t number;
      bool ok = in.NextInt(number);
      in.EndLine();
      if (!ok) return;
      DrawSubscript(number, c, r, 1);
    }
    if (file.eof()) return;
  }
}

// ---- Model file record ----

namespace {

void WriteSegment(ByteWriter& out, const PlotSegment& s) {
  out.Real(s.x1);
  out.Real(s.y1);
  out.Real(s.x2);
  out.Real(s.y2);
}

void ReadSegment(ByteReader& in, PlotSegment& s) {
  s.x1 = in.Real();
  s.y1 = in.Real();
  s.x2 = in.Real();
  s.y2 = in.Real();
}

// Counts read from a model file are kept within the record's room, so no
// later append or loop can index past a list.
int16_t ReadCount(ByteReader& in, int room) { return static_cast<int16_t>(BoundedCount(in.Int16(), room)); }

}  // namespace

void WritePlotRecord(ByteWriter& out, const PlotRecord& plot) {
  out.Real(plot.xMin);
  out.Real(plot.xMax);
  out.Real(plot.yMin);
  out.Real(plot.yMax);
  out.Int16(plot.leftColumn);
  out.Int16(plot.topRow);
  out.Int16(plot.bottomRow);
  out.Int16(plot.rightColumn);
  out.Int16(plot.polygonCount);
  out.Int16(plot.vertexCount);
  for (int i = 1; i <= MaxPlotVertices; ++i) out.Real(plot.vertexX[i]);
  for (int i = 1; i <= MaxPlotVertices; ++i) out.Real(plot.vertexY[i]);
  out.Int16(plot.solidCount);
  for (int i = 1; i <= MaxPlotLines; ++i) WriteSegment(out, plot.solidLines[i]);
  out.Int16(plot.dottedCount);
  for (int i = 1; i <= MaxPlotLines; ++i) WriteSegment(out, plot.dottedLines[i]);
  out.Int16(plot.blackCount);
  for (int i = 1; i <= MaxPlotLines; ++i) WriteSegment(out, plot.blackLines[i]);
  out.Int16(plot.xTickCount);
  out.Int16(plot.yTickCount);
  for (int i = 1; i <= MaxPlotTicks; ++i) out.Real(plot.xTicks[i]);
  for (int i = 1; i <= MaxPlotTicks; ++i) out.Real(plot.yTicks[i]);
  out.Int16(plot.pointCount);
  for (int i = 1; i <= MaxPlotPoints; ++i) {
    out.Real(plot.pointX[i]);
    out.Real(plot.pointY[i]);
  }
}

void ReadPlotRecord(ByteReader& in, PlotRecord& plot) {
  plot.xMin = in.Real();
  plot.xMax = in.Real();
  plot.yMin = in.Real();
  plot.yMax = in.Real();
  plot.leftColumn = in.Int16();
  plot.topRow = in.Int16();
  plot.bottomRow = in.Int16();
  plot.rightColumn = in.Int16();
  plot.polygonCount = ReadCount(in, 1);
  plot.vertexCount = ReadCount(in, MaxPlotVertices);
  for (int i = 1; i <= MaxPlotVertices; ++i) plot.vertexX[i] = in.Real();
  for (int i = 1; i <= MaxPlotVertices; ++i) plot.vertexY[i] = in.Real();
  plot.solidCount = ReadCount(in, MaxPlotLines);
  for (int i = 1; i <= MaxPlotLines; ++i) ReadSegment(in, plot.solidLines[i]);
  plot.dottedCount = ReadCount(in, MaxPlotLines);
  for (int i = 1; i <= MaxPlotLines; ++i) ReadSegment(in, plot.dottedLines[i]);
  plot.blackCount = ReadCount(in, MaxPlotLines);
  for (int i = 1; i <= MaxPlotLines; ++i) ReadSegment(in, plot.blackLines[i]);
  plot.xTickCount = ReadCount(in, MaxPlotTicks);
  plot.yTickCount = ReadCount(in, MaxPlotTicks);
  for (int i = 1; i <= MaxPlotTicks; ++i) plot.xTicks[i] = in.Real();
  for (int i = 1; i <= MaxPlotTicks; ++i) plot.yTicks[i] = in.Real();
  plot.pointCount = ReadCount(in, MaxPlotPoints);
  for (int i = 1; i <= MaxPlotPoints; ++i) {
    plot.pointX[i] = in.Real();
    plot.pointY[i] = in.Real();
  }
}
