/*
 * Saves the screen as a colour-mapped PNG through libpng's simplified API. Pixel bytes are written
 * as palette indices without conversion, so each must be below the palette size.
 */
#include "tools/lib/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>

bool WritePng(const Screen& screen, const std::string& path) {
  std::array<png_byte, 3 * kEgaPalette.size()> colourMap{};
  for (std::size_t i = 0; i < kEgaPalette.size(); ++i) {
    // The casts keep the low byte, which drops any bits above the channel.
    colourMap[3 * i] = static_cast<png_byte>(kEgaPalette[i] >> 16);
    colourMap[3 * i + 1] = static_cast<png_byte>(kEgaPalette[i] >> 8);
    colourMap[3 * i + 2] = static_cast<png_byte>(kEgaPalette[i]);
  }
  png_image image;
  // libpng expects the structure zeroed, its opaque pointer included, before the version is set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kEgaPalette.size();
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, screen.pixels.data(), kScreenWidth,
                                         colourMap.data());
  png_image_free(&image);
  return ok != 0;
}
