// The screen as the window's pixels: each colour index turned into a 32-bit
// pixel of the window's own format and the picture scaled, nearest
// neighbour, into the part of the window it fills.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/graphics/screen.h"

// The sixteen colours as 32-bit pixels of one format, with each byte of
// them as a table of its own for converting sixteen pixels at a time.
struct PixelPalette {
  std::array<std::uint32_t, 16> colours{};
  std::array<std::array<std::uint8_t, 16>, 4> bytes{};  // bytes[b][i]: byte b of colours[i]
};
PixelPalette MakePixelPalette(const std::array<std::uint32_t, 16>& colours);
// The EGA colours as 0xAARRGGBB.
const PixelPalette& ArgbPalette();

// Where the picture lies in a window: the largest whole multiple of
// 640x350 that fits, or the largest 640:350 picture when not even 1x fits,
// centred between black bars.
struct PicturePlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
};
PicturePlace PlacePicture(int windowWidth, int windowHeight);
// Where the picture lies on a page, whose area may be any size: the
// largest 640:350 picture that fits, unless a whole multiple is at least
// nine tenths as wide; then that multiple, every pixel of one size.
PicturePlace FitPicture(int areaWidth, int areaHeight);
// The screen's pixel under a point of the window, in the window's pixels;
// none off the picture.
std::optional<Point> ScreenPixelAt(const PicturePlace& place, double x, double y);

// Writes the screen scaled to width x height pixels into out, a picture of
// pitch bytes per row. Whole multiples of the screen size take a fast path.
void ScaleScreen(const Screen& screen, const PixelPalette& palette, int width, int height, std::uint32_t* out,
                 int pitch);
