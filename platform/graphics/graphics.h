// The BGI-style graphics library: the drawing operations every screen uses.
// All of them clip to the 640x350 screen (nothing is ever written outside
// it, whatever the coordinates) and draw with the state held in
// GraphicsState: drawing colour, fill, line thickness, text style and the
// current position. The state stays as the last call set it; callers set
// what they need before drawing.
//
// The door of platform/graphics/: code outside platform/ includes this
// header alone, which brings the screen (platform/graphics/screen.h) and
// the EGA display memory (platform/graphics/ega.h) with it. The raster
// primitives and the font are the room's own; the backends, inside
// platform/, also read the screen and share the SIMD helpers.
// Callers guarantee that the graphics mode is open (InitGraph) before they
// draw, and that a backend is in use (UseBackend, platform/backend.h)
// before a frame is presented.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/geometry.h"
#include "platform/graphics/ega.h"
#include "platform/graphics/screen.h"

// Eight rows of an 8x8 tile, most significant bit leftmost. A set bit takes
// the fill colour, a clear bit colour 0. Tiles are aligned to the screen:
// pixel (x, y) uses bit 7 - x mod 8 of row y mod 8.
using FillPattern = std::array<std::uint8_t, 8>;

enum class TextDirection : std::uint8_t { Horizontal, Vertical };

struct GraphicsState {
  std::uint8_t colour = 15;
  std::uint8_t backgroundColour = 0;
  FillPattern fillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint8_t fillColour = 15;
  std::uint8_t lineThickness = 1;  // 1 normal, 3 thick
  std::uint8_t font = 0;           // only the 8x8 bitmap font exists
  TextDirection textDirection = TextDirection::Horizontal;
  std::uint8_t charSize = 1;       // magnification
  Point position{};                // current position of MoveTo/LineTo
};

GraphicsState& Gfx();

// Opening asks the backend for the display and clears the screen; closing
// gives the display back to the text console. Neither reports a result.
void InitGraph();
void CloseGraph();
inline constexpr int GetMaxX() { return kMaxX; }
inline constexpr int GetMaxY() { return kMaxY; }

void SetColor(std::uint8_t colour);
void SetBkColor(std::uint8_t colour);
// Thickness 3 draws thick lines; above 3 is rejected and the previous one
// stays; anything else draws normal lines.
void SetLineStyle(std::uint8_t thickness);
void SetFillPattern(const FillPattern& pattern, std::uint8_t colour);
void SetFillSolid(std::uint8_t colour);
void SetTextStyle(std::uint8_t font, TextDirection direction, std::uint8_t charSize);

void PutPixel(int x, int y, std::uint8_t colour);
void ClearDevice();

// Lines in the drawing colour and thickness, both end points drawn.
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void DrawRectangle(int x1, int y1, int x2, int y2);

// Fills with the fill pattern and colour, no outline. Corners in any order.
void Bar(int x1, int y1, int x2, int y2);
// Bar plus its outline and a right side face of the given depth in the
// drawing colour; the top face only when top is true.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);

// Angles in degrees, counter-clockwise from east; every vertical radius is
// shortened by kAspect. Filled shapes are outlined in the drawing colour.
inline constexpr double kAspect = 0.75;
void Arc(int x, int y, int startAngle, int endAngle, int radius);
void FillEllipse(int x, int y, int xRadius, int yRadius);
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
void FillPoly(std::span<const Point> points);

// Text of code page 866 bytes, top-left corner at (x, y), glyph pixels only.
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Saved images: 6 + 4 * ((w + 7) / 8) * h bytes for a w x h rectangle; the
// layout is described in image.cpp. GetImage writes ImageSize bytes into
// block (pixels off the screen are saved as 0); PutImage copies the block
// back at (x, y), clipped, reading only inside block.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block);
void PutImage(int x, int y, std::span<const std::uint8_t> block);
