// A saved screen read back: a 640x350 PNG file's pixels as EGA colour
// indices, -1 for a colour that is none of them; empty when the file cannot
// be read or has another size.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/graphics/screen.h"

inline std::vector<int> ReadPngColours(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  const bool sized = image.width == kScreenWidth && image.height == kScreenHeight;
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) || !sized) return {};
  std::vector<int> colours;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    const std::uint32_t argb = 0xFF000000u | rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2];
    const auto found = std::find(kEgaPalette.begin(), kEgaPalette.end(), argb);
    colours.push_back(found == kEgaPalette.end() ? -1 : int(found - kEgaPalette.begin()));
  }
  return colours;
}
