/*
 * Encodes the screen's palette indices as a colour-mapped PNG with libpng's simplified API. The
 * two entry points differ only in how they open the file; WriteOpened then closes it and removes
 * what a failed write left.
 */
#include "platform/backends/png_writer.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace {
bool WritePngStream(const Screen& screen, std::FILE* file) {
  std::array<png_byte, 3 * kEgaPalette.size()> colourMap{};
  // Each palette entry is 0xRRGGBB and the cast keeps the low byte: 0xAA5500 gives AA, 55, 00.
  for (std::size_t i = 0; i < kEgaPalette.size(); ++i) {
    colourMap[3 * i] = static_cast<png_byte>(kEgaPalette[i] >> 16);
    colourMap[3 * i + 1] = static_cast<png_byte>(kEgaPalette[i] >> 8);
    colourMap[3 * i + 2] = static_cast<png_byte>(kEgaPalette[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kEgaPalette.size();
  const int ok =
      png_image_write_to_stdio(&image, file, 0, screen.pixels.data(), kScreenWidth, colourMap.data());
  png_image_free(&image);
  return ok != 0;
}

bool WriteOpened(const Screen& screen, std::FILE* file, const std::string& path) {
  // Returning before the remove below matters: when WriteNewPng finds the name taken, the file
  // already there must survive.
  if (file == nullptr) return false;
  const bool written = WritePngStream(screen, file);
  // Closing comes first in the test, so the file is closed even after a failed write; buffered
  // bytes may also fail only here.
  if (std::fclose(file) == 0 && written) return true;
  std::remove(path.c_str());
  return false;
}
}  // namespace

bool WritePng(const Screen& screen, const std::string& path) {
  return WriteOpened(screen, std::fopen(path.c_str(), "wb"), path);
}

// "x": created exclusively, never through a link.
bool WriteNewPng(const Screen& screen, const std::string& path) {
  return WriteOpened(screen, std::fopen(path.c_str(), "wbx"), path);
}
