// The two-dimensional plot of the two-variable procedures and demonstrations,
// and the text screens of the demonstration files. Owns currentPlot.
#pragma once
#include <cstdint>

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
