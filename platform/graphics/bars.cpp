// Pattern fills: bars, three-dimensional bars and the spans under every
// filled shape.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/graphics/bit_spread.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

void FillSpan(int y, int x1, int x2) {
  if (y < 0 || y > kMaxY) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kMaxX);
  if (x1 > x2) return;
  const GraphicsState& g = Gfx();
  // The pattern row's eight pixels; screen rows start at multiples of 8,
  // so pixel x takes byte x mod 8 and whole tiles are one store each.
  const std::uint64_t tile = kSpreadBits[g.fillPattern[y & 7]] * g.fillColour;
  const auto tilePixel = [tile](int x) { return static_cast<std::uint8_t>(tile >> (8 * (x & 7))); };
  Screen& s = TheScreen();
  std::uint8_t* row = &s.pixels[std::size_t(y) * kScreenWidth];
  if (x2 - x1 < 7) {
    for (int x = x1; x <= x2; ++x) row[x] = tilePixel(x);
  } else {
    // A store of eight pixels at x holds the tile turned by x mod 8 pixels;
    // the last store ends at x2, overlapping the one before.
    const std::uint64_t turned = std::rotr(tile, 8 * (x1 & 7));
    int x = x1;
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, &turned, 8);
    const std::uint64_t last = std::rotr(tile, 8 * ((x2 - 7) & 7));
    if (x <= x2) std::memcpy(row + x2 - 7, &last, 8);
  }
  s.changed = true;
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int top = std::max(y1, 0), bottom = std::min(y2, kMaxY);
  for (int y = top; y <= bottom; ++y) FillSpan(y, x1, x2);
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int dy = depth * 3 / 4;  // the side recedes at the display's aspect
  Bar(x1, y1, x2, y2);
  DrawRectangle(x1, y1, x2, y2);
  Line(x2, y2, x2 + depth, y2 - dy);
  Line(x2 + depth, y2 - dy, x2 + depth, y1 - dy);
  if (!top) return;
  Line(x1, y1, x1 + depth, y1 - dy);
  Line(x1 + depth, y1 - dy, x2 + depth, y1 - dy);
  Line(x2, y1, x2 + depth, y1 - dy);
}
