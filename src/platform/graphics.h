// The BGI-like graphics layer: one framebuffer of EGA palette indices and the
// drawing operations the program uses. Owns the framebuffer, the colours and
// the styles; knows nothing of cells, windows or files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class Adapter : uint8_t { Cga, Ega, Vga, Herc };

// Result codes as the classic graphics interface reports them.
constexpr int GrOk = 0;
constexpr int GrNotDetected = -2;
constexpr int GrInitFailed = -3;

enum FillPattern : uint8_t { EmptyFill = 0, CrossHatchFill = 1 };
enum LinePattern : uint8_t { SolidLine = 0, DottedLine = 1 };
enum TextFont : uint8_t { DefaultFont = 0, SansSerifFont = 1 };

struct GraphPoint {
  int x;
  int y;
};

// The adapter the command line asked for; StartGraphics starts it.
void SetRequestedAdapter(Adapter adapter);
Adapter RequestedAdapter();

// Starts graphics on the given adapter (the backend's window or the in-memory
// screen). Returns GrOk or an error code; GraphErrorMessage gives its text.
int InitGraph(Adapter adapter);
int GraphResult();
std::string GraphErrorMessage(int code);
void CloseGraph();
bool GraphActive();
Adapter CurrentAdapter();  // the detected driver; Cga keeps the black background

int GetMaxX();
int GetMaxY();
int GetMaxColor();  // 15
int ScreenWidth();
int ScreenHeight();

void SetColor(int color);
int GetColor();
void SetBkColor(int color);  // colour index 0 shows as this palette entry
int GetBkColor();
void SetFillStyle(FillPattern pattern, int color);
void SetLineStyle(LinePattern pattern);
void SetTextStyle(TextFont font, int magnification);
TextFont GetTextFont();

void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);  // filled with the fill style, no outline
void Circle(int x, int y, int radius);
void Ellipse(int x, int y, int xRadius, int yRadius);
void FillPoly(const std::vector<GraphPoint>& points);  // fill, then outline in the current colour
void OutTextXY(int x, int y, const std::string& text);  // top-left justified, current font
int TextWidth(const std::string& text);
// Row 0..7 of the 8x8 glyph of ch, the leftmost pixel in bit 7 (0 for a
// character the font lacks): what the text checks of the tests compare with.
uint8_t FontGlyphRow(unsigned char ch, int row);

// The framebuffer: palette indices, row-major, ScreenWidth() * ScreenHeight().
const std::vector<uint8_t>& Framebuffer();
// The picture and the drawing state (colours, styles), to put back exactly
// after drawing that must leave no trace (the tests' repaint check).
struct GraphicsSnapshot {
  std::vector<uint8_t> framebuffer;
  int drawColor, backgroundColor, fillColor, textMagnification;
  FillPattern fillPattern;
  LinePattern linePattern;
  TextFont textFont;
};
// Into a snapshot kept by the caller, whose buffer is reused.
void TakeGraphicsSnapshot(GraphicsSnapshot& snapshot);
void RestoreGraphicsSnapshot(const GraphicsSnapshot& snapshot);
// RGB of a palette index as shown (index 0 shows the background colour).
uint32_t ShownRgb(uint8_t index);
uint32_t PaletteRgb(int index);  // the plain EGA palette entry
