// Platform-internal pixel primitives shared by the drawing operations. All
// of them clip to the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/screen.h"

inline bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x <= kMaxX && y <= kMaxY; }

inline void Plot(int x, int y, std::uint8_t colour) {
  if (!OnScreen(x, y)) return;
  Screen& s = TheScreen();
  s.pixels[y * kScreenWidth + x] = colour;
  s.changed = true;
}

// Paints pixels x1..x2 of row y with the fill pattern and fill colour.
void FillSpan(int y, int x1, int x2);
// A one-pixel Bresenham line in the given colour, both ends drawn.
void ThinLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
// Fills the inside of a closed polygon (even-odd rule) with the fill.
void FillPolygonInside(const std::vector<Point>& points);
// The points of an elliptic arc from startAngle to endAngle degrees, each
// one pixel step from the last, the first and the last exact.
void ArcPoints(int x, int y, int rx, int ry, double startAngle, double endAngle, std::vector<Point>& out);
