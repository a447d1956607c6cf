// Bresenham lines, thin and thick, and the current-position operations.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace {
// Steps i = 0..major along the major axis; the minor coordinate of step i
// is minor0 + s * floor((2 i |dminor| + major) / (2 major)). Written this
// way the steps that fall off the screen can be skipped without walking
// them, and the pixels are the same whichever part is visible.
void StepLine(int major0, int minor0, int major, int dminor, int majorStep, int majorLimit, bool xMajor, std::uint8_t colour) {
  const std::int64_t twoMajor = 2 * std::int64_t{major};
  const std::int64_t twoMinor = 2 * std::int64_t{std::abs(dminor)};
  const int s = dminor < 0 ? -1 : 1;
  // The first and last steps whose major coordinate lies on the screen.
  std::int64_t first = 0, last = major;
  if (majorStep > 0) {
    first = std::max<std::int64_t>(first, -std::int64_t{major0});
    last = std::min<std::int64_t>(last, std::int64_t{majorLimit} - major0);
  } else {
    first = std::max<std::int64_t>(first, std::int64_t{major0} - majorLimit);
    last = std::min<std::int64_t>(last, major0);
  }
  if (first > last) return;
  const std::int64_t num = first * twoMinor + major;
  std::int64_t err = major == 0 ? 0 : num % twoMajor;
  std::int64_t minor = minor0 + s * (major == 0 ? 0 : num / twoMajor);
  std::int64_t at = major0 + majorStep * first;
  for (std::int64_t i = first; i <= last; ++i) {
    if (xMajor) Plot(static_cast<int>(at), static_cast<int>(minor), colour);
    else Plot(static_cast<int>(minor), static_cast<int>(at), colour);
    at += majorStep;
    err += twoMinor;
    if (err >= twoMajor) {
      err -= twoMajor;
      minor += s;
    }
  }
}

void DrawLine(int x1, int y1, int x2, int y2) {
  const GraphicsState& g = Gfx();
  const int dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::abs(dx) > std::abs(dy);
  const int shifts = g.lineThickness == 3 ? 1 : 0;
  for (int k = -shifts; k <= shifts; ++k) {
    if (xMajor) ThinLine(x1, y1 + k, x2, y2 + k, g.colour);
    else ThinLine(x1 + k, y1, x2 + k, y2, g.colour);
  }
}
}  // namespace

void ThinLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > kMaxX && x2 > kMaxX) || (y1 > kMaxY && y2 > kMaxY))
    return;
  // Rows and columns, the grids and axes of the charts, are written at once.
  if (y1 == y2 || x1 == x2) {
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kMaxX);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kMaxY);
    Screen& s = TheScreen();
    std::uint8_t* p = &s.pixels[static_cast<std::size_t>(top * kScreenWidth + left)];
    if (top == bottom) std::memset(p, colour, static_cast<std::size_t>(right - left + 1));
    else for (int y = top; y <= bottom; ++y, p += kScreenWidth) *p = colour;
    s.changed = true;
    return;
  }
  const int dx = x2 - x1, dy = y2 - y1;
  if (std::abs(dx) > std::abs(dy))
    StepLine(x1, y1, std::abs(dx), dy, dx < 0 ? -1 : 1, kMaxX, true, colour);
  else
    StepLine(y1, x1, std::abs(dy), dx, dy < 0 ? -1 : 1, kMaxY, false, colour);
}

void Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2); }

void MoveTo(int x, int y) { Gfx().position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

void LineTo(int x, int y) {
  DrawLine(Gfx().position.x, Gfx().position.y, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) { LineTo(Gfx().position.x + dx, Gfx().position.y + dy); }

void DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}
