/*
 * Resamples a screen region by area averaging: each icon pixel maps back to a rectangle of screen
 * pixels, whose palette colours are summed per channel by covered area and divided by the total
 * weight. The region must lie inside the screen with positive width and height.
 */
#include "tools/lib/icon_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// How much of source cell [cell, cell + 1) lies within [from, to).
double Overlap(int cell, double from, double to) {
  return std::max(0.0, std::min<double>(cell + 1, to) - std::max<double>(cell, from));
}

std::uint32_t Channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }
}  // namespace

IconPixels ResampleIcon(const Screen& screen, IconRegion region, int size) {
  IconPixels icon{.size = size, .argb = std::vector<std::uint32_t>(std::size_t(size) * size)};
  const double stepX = double(region.width) / size, stepY = double(region.height) / size;
  for (int y = 0; y < size; ++y) {
    const double top = region.top + y * stepY, bottom = top + stepY;
    for (int x = 0; x < size; ++x) {
      const double left = region.left + x * stepX, right = left + stepX;
      std::array<double, 3> sum{};
      double weight = 0;
      for (int sy = int(std::floor(top)); sy < int(std::ceil(bottom)); ++sy) {
        const double wy = Overlap(sy, top, bottom);
        // With width 92 and size 32 a step is 2.875, so icon column 1 spans 2.875 to 5.75 from the
        // region's left: source columns 2 to 5 weigh 0.125, 1, 1 and 0.75.
        for (int sx = int(std::floor(left)); sx < int(std::ceil(right)); ++sx) {
          const double w = wy * Overlap(sx, left, right);
          const std::uint32_t colour = kEgaPalette[screen.pixels[std::size_t(sy) * kScreenWidth + sx] & 15];
          for (int c = 0; c < 3; ++c) sum[c] += w * Channel(colour, 16 - 8 * c);
          weight += w;
        }
      }
      std::uint32_t argb = 0xFF000000;
      for (int c = 0; c < 3; ++c) argb |= std::uint32_t(std::lround(sum[c] / weight)) << (16 - 8 * c);
      icon.argb[std::size_t(y) * size + x] = argb;
    }
  }
  return icon;
}
