// The two-dimensional plot of the two-variable procedures and demonstrations,
// and the text screens of the demonstration files. Owns currentPlot.
#pragma once
#include <cstdint>

#include "toolkit/saved_layout.h"

class TextFile;
class ByteWriter;
class ByteReader;

struct PlotSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr int MaxPlotVertices = 10;
constexpr int MaxPlotLines = 20;
constexpr int MaxPlotTicks = 10;
constexpr int MaxPlotPoints = 10;
constexpr int PlotRecordSize = 2456;

// Arrays are 1-based like the record they are saved as; index 0 is unused.
struct PlotRecord {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int16_t leftColumn = 0, topRow = 0, bottomRow = 0, rightColumn = 0;
  int16_t polygonCount = 0;
  int16_t vertexCount = 0;
  double vertexX[MaxPlotVertices + 1] = {};
  double vertexY[MaxPlotVertices + 1] = {};
  int16_t solidCount = 0;
  PlotSegment solidLines[MaxPlotLines + 1];
  int16_t dottedCount = 0;
  PlotSegment dottedLines[MaxPlotLines + 1];
  int16_t blackCount = 0;
  PlotSegment blackLines[MaxPlotLines + 1];
  int16_t xTickCount = 0;
  int16_t yTickCount = 0;
  double xTicks[MaxPlotTicks + 1] = {};
  double yTicks[MaxPlotTicks + 1] = {};
  int16_t pointCount = 0;
  double pointX[MaxPlotPoints + 1] = {};
  double pointY[MaxPlotPoints + 1] = {};
};

// The record in the file: the arrays from index 1; a line is its x1, y1, x2,
// y2; the points stand as pairs (pointX[i], pointY[i]).
constexpr size_t PlotSegmentBytes = 4 * RealBytes;
inline constexpr SavedField PlotRecordLayout[] = {
    {"xMin", RealBytes},
    {"xMax", RealBytes},
    {"yMin", RealBytes},
    {"yMax", RealBytes},
    {"leftColumn", Int16Bytes},
    {"topRow", Int16Bytes},
    {"bottomRow", Int16Bytes},
    {"rightColumn", Int16Bytes},
    {"polygonCount", Int16Bytes},
    {"vertexCount", Int16Bytes},
    {"vertexX", MaxPlotVertices * RealBytes},
    {"vertexY", MaxPlotVertices * RealBytes},
    {"solidCount", Int16Bytes},
    {"solidLines", MaxPlotLines * PlotSegmentBytes},
    {"dottedCount", Int16Bytes},
    {"dottedLines", MaxPlotLines * PlotSegmentBytes},
    {"blackCount", Int16Bytes},
    {"blackLines", MaxPlotLines * PlotSegmentBytes},
    {"xTickCount", Int16Bytes},
    {"yTickCount", Int16Bytes},
    {"xTicks", MaxPlotTicks * RealBytes},
    {"yTicks", MaxPlotTicks * RealBytes},
    {"pointCount", Int16Bytes},
    {"points", MaxPlotPoints * 2 * RealBytes},
};
static_assert(LayoutBytes(PlotRecordLayout) == PlotRecordSize, "PlotRecord's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void PlotRecordFieldsAreLaidOut(PlotRecord& p, PlotSegment& s) {
  [[maybe_unused]] auto& [xMin, xMax, yMin, yMax, leftColumn, topRow, bottomRow, rightColumn, polygonCount,
                          vertexCount, vertexX, vertexY, solidCount, solidLines, dottedCount, dottedLines, blackCount,
                          blackLines, xTickCount, yTickCount, xTicks, yTicks, pointCount, pointX, pointY] = p;
  [[maybe_unused]] auto& [x1, y1, x2, y2] = s;
}

// Saved in every model file; filled by the gradient search, Frank-Wolfe and
// the demonstrations. Empty at start-up and after ResetWork; restored by Open.
extern PlotRecord currentPlot;

int16_t PlotX(const PlotRecord& plot, double x);
int16_t PlotY(const PlotRecord& plot, double y);
int16_t PlotColumn(const PlotRecord& plot, double x);
int16_t PlotRow(const PlotRecord& plot, double y);
int16_t CurrentPlotX(double x);
int16_t CurrentPlotY(double y);

void DrawPlot(const PlotRecord& plot);
void ReadPlot(TextFile& file, PlotRecord& plot);
void ShowFilePlot(TextFile& file);
void DrawTextLayer(TextFile& file);

void WritePlotRecord(ByteWriter& out, const PlotRecord& plot);
void ReadPlotRecord(ByteReader& in, PlotRecord& plot);
