// The program's icon: the globe of the demo title picture, cut out of the
// screen and resampled to a square of any size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/screen.h"

// An icon as 0xAARRGGBB pixels, row by row from the top.
struct IconPixels {
  int size = 0;
  std::vector<std::uint32_t> argb;
};

// The part of the screen the icon shows, in screen pixels. Screen pixels
// are shown 4:3 taller than wide on the original display, so a region
// 4 wide for each 3 high becomes a square with the globe round.
struct IconRegion {
  int left = 0, top = 0, width = 0, height = 0;
};

// Where the title picture draws its globe, with its shadow.
inline constexpr IconRegion kTitleGlobe{.left = 526, .top = 26, .width = 92, .height = 69};

// The region of the screen averaged into size x size pixels: each icon
// pixel is the mean colour of the screen area it covers, in proportion to
// how much of each screen pixel it covers.
IconPixels ResampleIcon(const Screen& screen, IconRegion region, int size);
