/*
 * Packs the screen's one-byte pixels into four bit planes per row and writes byte buffers to disk,
 * failing loudly.
 */
#include "world/picture_writer.h"

#include <fstream>
#include <stdexcept>

std::vector<std::uint8_t> EncodeScreenPicture(const Screen& screen) {
  constexpr int kBytesPerPlaneRow = kScreenWidth / 8;
  std::vector<std::uint8_t> file(kPictureFileSize, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = &screen.pixels[y * kScreenWidth];
    for (int step = 0; step < 4; ++step) {
      const int bit = 3 - step;
      // A pixel of colour 4 at x 10, y 2 has only bit 2 set: step 1, byte 9 * 80 + 1 = 721, mask
      // 0x20.
      std::uint8_t* out = &file[(4 * y + step) * kBytesPerPlaneRow];
      for (int x = 0; x < kScreenWidth; ++x)
        if ((row[x] >> bit) & 1) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return file;
}

void WriteHostFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing first lets one check catch open, write and buffered failures.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}
