// Pattern fills: bars, three-dimensional bars and the spans under every
// filled shape.
#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/raster.h"

namespace {
// The eight pattern rows of the current fill, each spelled out for a whole
// screen row plus one tile, so that a span is one copy. Rebuilt only when
// the fill changes.
struct PatternRows {
  FillPattern pattern{};
  std::uint8_t colour = 0xFF;
  std::uint8_t rows[8][kScreenWidth + 8];
};
PatternRows gRows;

const std::uint8_t* PatternRow(int y) {
  const GraphicsState& g = Gfx();
  if (gRows.colour != g.fillColour || gRows.pattern != g.fillPattern) {
    gRows.pattern = g.fillPattern;
    gRows.colour = g.fillColour;
    for (int r = 0; r < 8; ++r)
      for (int x = 0; x < kScreenWidth + 8; ++x)
        gRows.rows[r][x] = (g.fillPattern[r] >> (7 - (x & 7))) & 1 ? g.fillColour : 0;
  }
  return gRows.rows[y & 7];
}
}  // namespace

void FillSpan(int y, int x1, int x2) {
  if (y < 0 || y > kMaxY) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kMaxX);
  if (x1 > x2) return;
  Screen& s = TheScreen();
  std::memcpy(&s.pixels[y * kScreenWidth + x1], PatternRow(y) + x1, static_cast<std::size_t>(x2 - x1 + 1));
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
