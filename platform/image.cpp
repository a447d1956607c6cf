// Saved images. A block for a w x h rectangle is: w - 1 and h - 1 as
// little-endian 16-bit words; then for each row from the top the four plane
// rows of (w + 7) / 8 bytes, colour bit 3 first, most significant bit
// leftmost, bits past the width 0; then two reserved bytes of 0.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/graphics.h"
#include "platform/raster.h"

namespace {
constexpr std::size_t kHeader = 4, kTrailer = 2;

std::size_t BytesPerPlaneRow(std::size_t w) { return (w + 7) / 8; }

// Bit k of a plane byte (from the left) for eight pixel bytes: gathers bit
// p of each byte of a little-endian word into one byte, first pixel on top.
std::uint8_t Gather(std::uint64_t pixels, int plane) {
  const std::uint64_t bits = (pixels >> plane) & 0x0101010101010101ULL;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ULL) >> 56);
}

// The reverse: each bit of a plane byte spread to bit 0 of its pixel byte.
constexpr std::array<std::uint64_t, 256> kSpread = [] {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k)
      if (b & (0x80 >> k)) t[b] |= std::uint64_t{1} << (8 * k);
  return t;
}();

// One row of the rectangle, x .. x + 8 * groups - 1, with the pixels off
// the screen and past the width as 0.
void ReadRow(int x, int y, int w, std::size_t groups, std::uint8_t* line) {
  std::memset(line, 0, 8 * groups);
  if (y < 0 || y > kMaxY) return;
  const int from = std::max(x, 0), to = std::min(x + w - 1, kMaxX);
  if (from <= to) std::memcpy(line + (from - x), &TheScreen().pixels[y * kScreenWidth + from], std::size_t(to - from + 1));
}

// Writes the visible part of a row of w pixels starting at x.
void WriteRow(int x, int y, int w, const std::uint8_t* line) {
  if (y < 0 || y > kMaxY) return;
  const int from = std::max(x, 0), to = std::min(x + w - 1, kMaxX);
  if (from <= to) std::memcpy(&TheScreen().pixels[y * kScreenWidth + from], line + (from - x), std::size_t(to - from + 1));
}
}  // namespace

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  const std::size_t w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return kHeader + 4 * BytesPerPlaneRow(w) * h + kTrailer;
}

void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (block.size() < ImageSize(x1, y1, x2, y2)) throw std::logic_error("GetImage: block smaller than the image");
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const std::size_t bpr = BytesPerPlaneRow(static_cast<std::size_t>(w));
  block[0] = static_cast<std::uint8_t>(w - 1);
  block[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  block[2] = static_cast<std::uint8_t>(h - 1);
  block[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::vector<std::uint8_t> line(8 * bpr);
  std::uint8_t* out = block.data() + kHeader;
  for (int row = 0; row < h; ++row, out += 4 * bpr) {
    ReadRow(x1, y1 + row, w, bpr, line.data());
    for (std::size_t b = 0; b < bpr; ++b) {
      std::uint64_t v;
      std::memcpy(&v, &line[8 * b], 8);
      for (int p = 0; p < 4; ++p) out[p * bpr + b] = Gather(v, 3 - p);
    }
  }
  out[0] = out[1] = 0;
}

void PutImage(int x, int y, std::span<const std::uint8_t> block) {
  if (block.size() < kHeader) return;
  const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
  const std::size_t bpr = BytesPerPlaneRow(static_cast<std::size_t>(w));
  // A block cut short puts back only its complete rows.
  const int rows = static_cast<int>(std::min<std::size_t>(h, (block.size() - kHeader) / (4 * bpr)));
  std::vector<std::uint8_t> line(8 * bpr);
  const std::uint8_t* in = block.data() + kHeader;
  for (int row = 0; row < rows; ++row, in += 4 * bpr) {
    if (y + row < 0 || y + row > kMaxY) continue;
    for (std::size_t b = 0; b < bpr; ++b) {
      const std::uint64_t v = kSpread[in[b]] << 3 | kSpread[in[bpr + b]] << 2 | kSpread[in[2 * bpr + b]] << 1 |
                              kSpread[in[3 * bpr + b]];
      std::memcpy(&line[8 * b], &v, 8);
    }
    WriteRow(x, y + row, w, line.data());
  }
  TheScreen().changed = true;
}
