// Saved images. A block for a w x h rectangle is: w - 1 and h - 1 as
// little-endian 16-bit words; then for each row from the top the four plane
// rows of (w + 7) / 8 bytes, colour bit 3 first, most significant bit
// leftmost, bits past the width 0; then two reserved bytes of 0.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/bit_spread.h"
#include "platform/graphics.h"
#include "platform/raster.h"
#include "platform/simd.h"

namespace {
constexpr std::size_t kHeader = 4, kTrailer = 2;

std::size_t BytesPerPlaneRow(std::size_t w) { return (w + 7) / 8; }

// Bit k of a plane byte (from the left) for eight pixel bytes: gathers bit
// p of each byte of a little-endian word into one byte, first pixel on top.
std::uint8_t Gather(std::uint64_t pixels, int plane) {
  const std::uint64_t bits = (pixels >> plane) & 0x0101010101010101ULL;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ULL) >> 56);
}

// Eight pixels at a time from pixel `from` (a multiple of 8) on; pixels
// past the width are 0 in the block and not written back.
void PackGroups(const std::uint8_t* pixels, int w, std::size_t bpr, std::size_t from, std::uint8_t* out) {
  for (std::size_t x = from; x < std::size_t(w); x += 8) {
    std::uint64_t v = 0;
    if (x + 8 <= std::size_t(w))
      std::memcpy(&v, pixels + x, 8);
    else
      for (std::size_t i = x; i < std::size_t(w); ++i) v |= std::uint64_t{pixels[i]} << (8 * (i - x));
    for (std::size_t p = 0; p < 4; ++p) out[p * bpr + x / 8] = Gather(v, 3 - int(p));
  }
}

void UnpackGroups(const std::uint8_t* in, int w, std::size_t bpr, std::size_t from, std::uint8_t* pixels) {
  for (std::size_t x = from; x < std::size_t(w); x += 8) {
    const std::size_t g = x / 8;
    const std::uint64_t v = kSpreadBits[in[g]] << 3 | kSpreadBits[in[bpr + g]] << 2 |
                            kSpreadBits[in[2 * bpr + g]] << 1 | kSpreadBits[in[3 * bpr + g]];
    if (x + 8 <= std::size_t(w))
      std::memcpy(pixels + x, &v, 8);
    else
      for (std::size_t i = x; i < std::size_t(w); ++i) pixels[i] = std::uint8_t(v >> (8 * (i - x)));
  }
}

#ifdef MACROGAME_X86_VECTORS
// Thirty-two pixels a step; the rest of a row is left to the groups of
// eight. Packing: with each group of eight reversed, shifting bit p of
// every pixel to its top bit makes the byte mask the four plane bytes.
// Unpacking: each plane byte copied to its eight pixels, each pixel keeps
// its own bit, and the set bits become the plane's colour bit.
__attribute__((target("avx2"))) std::size_t PackWide(const std::uint8_t* pixels, int w, std::size_t bpr,
                                                     std::uint8_t* out) {
  const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                                           1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  std::size_t x = 0;
  for (; x + 32 <= std::size_t(w); x += 32) {
    const __m256i v = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x)), reverse);
    const std::uint32_t planes[4] = {std::uint32_t(_mm256_movemask_epi8(_mm256_slli_epi16(v, 4))),
                                     std::uint32_t(_mm256_movemask_epi8(_mm256_slli_epi16(v, 5))),
                                     std::uint32_t(_mm256_movemask_epi8(_mm256_slli_epi16(v, 6))),
                                     std::uint32_t(_mm256_movemask_epi8(_mm256_slli_epi16(v, 7)))};
    for (std::size_t p = 0; p < 4; ++p) std::memcpy(out + p * bpr + x / 8, &planes[p], 4);
  }
  return x;
}

// All ones in the pixels whose bit is set in the four plane bytes.
__attribute__((target("avx2"), always_inline)) inline __m256i SetPixels(const std::uint8_t* bytes) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                          3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(0x0102040810204080LL);
  std::uint32_t four;
  std::memcpy(&four, bytes, 4);
  const __m256i each = _mm256_shuffle_epi8(_mm256_set1_epi32(int(four)), spread);
  return _mm256_cmpeq_epi8(_mm256_and_si256(each, bit), bit);
}

__attribute__((target("avx2"))) std::size_t UnpackWide(const std::uint8_t* in, int w, std::size_t bpr,
                                                       std::uint8_t* pixels) {
  std::size_t x = 0;
  for (; x + 32 <= std::size_t(w); x += 32) {
    const std::uint8_t* at = in + x / 8;
    const __m256i colour =
        _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(SetPixels(at), _mm256_set1_epi8(8)),
                                        _mm256_and_si256(SetPixels(at + bpr), _mm256_set1_epi8(4))),
                        _mm256_or_si256(_mm256_and_si256(SetPixels(at + 2 * bpr), _mm256_set1_epi8(2)),
                                        _mm256_and_si256(SetPixels(at + 3 * bpr), _mm256_set1_epi8(1))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + x), colour);
  }
  return x;
}
#endif

// The four plane rows of w pixels.
void PackRow(const std::uint8_t* pixels, int w, std::size_t bpr, std::uint8_t* out) {
  std::size_t done = 0;
#ifdef MACROGAME_X86_VECTORS
  if (CanUseAvx2()) done = PackWide(pixels, w, bpr, out);
#endif
  PackGroups(pixels, w, bpr, done, out);
}

void UnpackRow(const std::uint8_t* in, int w, std::size_t bpr, std::uint8_t* pixels) {
  std::size_t done = 0;
#ifdef MACROGAME_X86_VECTORS
  if (CanUseAvx2()) done = UnpackWide(in, w, bpr, pixels);
#endif
  UnpackGroups(in, w, bpr, done, pixels);
}

bool RowOnScreen(int x, int y, int w) { return y >= 0 && y <= kMaxY && x >= 0 && x + w - 1 <= kMaxX; }

std::uint8_t* ScreenAt(int x, int y) { return &TheScreen().pixels[std::size_t(y) * kScreenWidth + std::size_t(x)]; }

// One row of the rectangle, x .. x + w - 1, with the pixels off the screen
// as 0.
void ReadRow(int x, int y, int w, std::uint8_t* line) {
  std::memset(line, 0, std::size_t(w));
  if (y < 0 || y > kMaxY) return;
  const int from = std::max(x, 0), to = std::min(x + w - 1, kMaxX);
  if (from <= to) std::memcpy(line + (from - x), ScreenAt(from, y), std::size_t(to - from + 1));
}

// Writes the visible part of a row of w pixels starting at x.
void WriteRow(int x, int y, int w, const std::uint8_t* line) {
  if (y < 0 || y > kMaxY) return;
  const int from = std::max(x, 0), to = std::min(x + w - 1, kMaxX);
  if (from <= to) std::memcpy(ScreenAt(from, y), line + (from - x), std::size_t(to - from + 1));
}
}  // namespace

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  const std::size_t w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return kHeader + 4 * BytesPerPlaneRow(w) * h + kTrailer;
}

// Rows wholly on the screen go straight between the screen and the block;
// the others through a line of their visible pixels.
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
  std::vector<std::uint8_t> line;
  std::uint8_t* out = block.data() + kHeader;
  for (int row = 0, y = y1; row < h; ++row, ++y, out += 4 * bpr) {
    if (RowOnScreen(x1, y, w)) {
      PackRow(ScreenAt(x1, y), w, bpr, out);
      continue;
    }
    line.resize(std::size_t(w));
    ReadRow(x1, y, w, line.data());
    PackRow(line.data(), w, bpr, out);
  }
  out[0] = out[1] = 0;
}

void PutImage(int x, int y, std::span<const std::uint8_t> block) {
  if (block.size() < kHeader) return;
  const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
  const std::size_t bpr = BytesPerPlaneRow(static_cast<std::size_t>(w));
  // A block cut short puts back only its complete rows.
  const int rows = static_cast<int>(std::min<std::size_t>(h, (block.size() - kHeader) / (4 * bpr)));
  std::vector<std::uint8_t> line;
  const std::uint8_t* in = block.data() + kHeader;
  for (int row = 0; row < rows; ++row, in += 4 * bpr) {
    const int ty = y + row;
    if (ty < 0 || ty > kMaxY) continue;
    if (RowOnScreen(x, ty, w)) {
      UnpackRow(in, w, bpr, ScreenAt(x, ty));
      continue;
    }
    line.resize(std::size_t(w));
    UnpackRow(in, w, bpr, line.data());
    WriteRow(x, ty, w, line.data());
  }
  TheScreen().changed = true;
}
