// Screen coordinates: pixels of the 640x350 display, origin top left.
#pragma once

#include <cstdint>

struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Inclusive on all four sides, as the data records store it: (x1, y1) is
// the top-left pixel, (x2, y2) the bottom-right one.
struct Rect {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;

  constexpr int Width() const { return x2 - x1 + 1; }
  constexpr int Height() const { return y2 - y1 + 1; }
  constexpr bool Contains(Point p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
};
