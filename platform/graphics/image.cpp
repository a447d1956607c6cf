// Saved images. A block for a w x h rectangle is: w - 1 and h - 1 as
// little-endian 16-bit words; then for each row from the top the four plane
// rows of (w + 7) / 8 bytes, colour bit 3 first, most significant bit
// leftmost, bits past the width 0; then two reserved bytes of 0.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/graphics/bit_spread.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/simd.h"

namespace {
constexpr std::size_t kHeader = 4, kTrailer = 2;

std::size_t BytesPerPlaneRow(std::size_t w) { return (w + 7) / 8; }

// A rectangle of pixels: rows of w pixels, pitch bytes apart.
struct PixelRows {
  std::uint8_t* first;
  std::size_t pitch;
  int w, h;
  std::uint8_t* Row(int r) const { return first + std::size_t(r) * pitch; }
};

// Bit k of a plane byte (from the left) for eight pixel bytes: gathers bit
// p of each byte of a little-endian word into one byte, first pixel on top.
std::uint32_t Gather(std::uint64_t pixels, int plane) {
  const std::uint64_t bits = (pixels >> plane) & 0x0101010101010101ULL;
  return static_cast<std::uint32_t>((bits * 0x8040201008040201ULL) >> 56);
}

// The four plane bytes of a group of eight pixels, colour bit 3 in the low
// byte, from the pixels as a little-endian word, and back.
std::uint32_t PackGroupPlain(std::uint64_t pixels) {
  return Gather(pixels, 3) | Gather(pixels, 2) << 8 | Gather(pixels, 1) << 16 | Gather(pixels, 0) << 24;
}

std::uint64_t UnpackGroupPlain(std::uint32_t planes) {
  return kSpreadBits[planes & 0xFF] << 3 | kSpreadBits[planes >> 8 & 0xFF] << 2 |
         kSpreadBits[planes >> 16 & 0xFF] << 1 | kSpreadBits[planes >> 24];
}

// The group of eight pixels from pixel x (a multiple of 8) of a row; the
// pixels past the width are 0 in the block and never written back.
std::uint64_t LoadGroup(const std::uint8_t* row, std::size_t x, int w) {
  std::uint64_t v = 0;
  if (x + 8 <= std::size_t(w)) {
    std::memcpy(&v, row + x, 8);
    return v;
  }
  for (std::size_t i = x; i < std::size_t(w); ++i) v |= std::uint64_t{row[i]} << (8 * (i - x));
  return v;
}

void StoreGroup(std::uint64_t v, std::size_t x, int w, std::uint8_t* row) {
  if (x + 8 <= std::size_t(w)) {
    std::memcpy(row + x, &v, 8);
    return;
  }
  for (std::size_t i = x; i < std::size_t(w); ++i) row[i] = std::uint8_t(v >> (8 * (i - x)));
}

// The groups of a row from pixel `from` on, one group step at a time.
template <typename Pack>
void PackGroups(const std::uint8_t* row, int w, std::size_t bpr, std::size_t from, std::uint8_t* out, Pack pack) {
  for (std::size_t x = from; x < std::size_t(w); x += 8) {
    const std::uint32_t planes = pack(LoadGroup(row, x, w));
    for (std::size_t p = 0; p < 4; ++p) out[p * bpr + x / 8] = std::uint8_t(planes >> (8 * p));
  }
}

template <typename Unpack>
void UnpackGroups(const std::uint8_t* in, int w, std::size_t bpr, std::size_t from, std::uint8_t* row,
                  Unpack unpack) {
  for (std::size_t x = from; x < std::size_t(w); x += 8) {
    const std::size_t g = x / 8;
    StoreGroup(unpack(std::uint32_t{in[g]} | std::uint32_t{in[bpr + g]} << 8 | std::uint32_t{in[2 * bpr + g]} << 16 |
                      std::uint32_t{in[3 * bpr + g]} << 24),
               x, w, row);
  }
}

void PackRowsPlain(const PixelRows& rows, std::size_t bpr, std::uint8_t* out) {
  for (int r = 0; r < rows.h; ++r, out += 4 * bpr) PackGroups(rows.Row(r), rows.w, bpr, 0, out, PackGroupPlain);
}

void UnpackRowsPlain(const std::uint8_t* in, std::size_t bpr, const PixelRows& rows) {
  for (int r = 0; r < rows.h; ++r, in += 4 * bpr) UnpackGroups(in, rows.w, bpr, 0, rows.Row(r), UnpackGroupPlain);
}

#ifdef MACROGAME_X86_VECTORS
// With GFNI one affine transformation turns the 8 x 8 bit matrix of a
// group of eight pixels (a byte each, in a 64-bit lane) into its plane
// bytes and back: result byte j takes, as its bit i, bit j' of matrix byte
// 7 - i, where the constant byte j selects j'.
// Packing: the pixels are the matrix, byte j selects colour bit 3 - j.
constexpr long long kSelectColourBits = 0x0000000001020408LL;
// Unpacking: planes 3 to 0 are matrix bytes 4 to 7, byte k (pixel k)
// selects bit 7 - k.
constexpr long long kSelectPixelBits = 0x0102040810204080LL;

struct PackGroupAffine {
  __attribute__((target("gfni"))) std::uint32_t operator()(std::uint64_t pixels) const {
    const __m128i planes =
        _mm_gf2p8affine_epi64_epi8(_mm_set1_epi64x(kSelectColourBits), _mm_cvtsi64_si128(std::int64_t(pixels)), 0);
    return std::uint32_t(_mm_cvtsi128_si32(planes));
  }
};

struct UnpackGroupAffine {
  __attribute__((target("gfni"))) std::uint64_t operator()(std::uint32_t planes) const {
    const __m128i matrix = _mm_cvtsi64_si128(std::int64_t(std::uint64_t{planes} << 32));
    return std::uint64_t(_mm_cvtsi128_si64(_mm_gf2p8affine_epi64_epi8(_mm_set1_epi64x(kSelectPixelBits), matrix, 0)));
  }
};

// The plane words of 32 pixels (four groups): planes 3 to 0, four bytes
// each, and back.
__attribute__((target("avx2,gfni"), always_inline)) inline __m128i PlaneWords(const std::uint8_t* pixels) {
  const __m256i pairs = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, -1, -1, -1, -1, -1, -1, -1, -1, 0, 8, 1, 9, 2, 10,
                                         3, 11, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i groups = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
  const __m256i planes =
      _mm256_shuffle_epi8(_mm256_gf2p8affine_epi64_epi8(_mm256_set1_epi64x(kSelectColourBits), groups, 0), pairs);
  return _mm_unpacklo_epi16(_mm256_castsi256_si128(planes), _mm256_extracti128_si256(planes, 1));
}

__attribute__((target("avx2,gfni"), always_inline)) inline void StorePixels(__m128i words, std::uint8_t* pixels) {
  const __m256i lanes = _mm256_setr_epi8(-1, -1, -1, -1, 0, 4, 8, 12, -1, -1, -1, -1, 1, 5, 9, 13, -1, -1, -1, -1, 2,
                                         6, 10, 14, -1, -1, -1, -1, 3, 7, 11, 15);
  const __m256i matrix = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(words), lanes);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels),
                      _mm256_gf2p8affine_epi64_epi8(_mm256_set1_epi64x(kSelectPixelBits), matrix, 0));
}

// Eight groups a step (two halves, eight bytes of each plane row), then
// four, then the rest of a row group by group.
__attribute__((target("avx2,gfni"))) void PackRowsAffine(const PixelRows& rows, std::size_t bpr, std::uint8_t* out) {
  const std::size_t w = std::size_t(rows.w);
  for (int r = 0; r < rows.h; ++r, out += 4 * bpr) {
    const std::uint8_t* row = rows.Row(r);
    std::size_t x = 0;
    for (; x + 64 <= w; x += 64) {
      const __m128i left = PlaneWords(row + x), right = PlaneWords(row + x + 32);
      const __m128i high = _mm_unpacklo_epi32(left, right), low = _mm_unpackhi_epi32(left, right);
      std::uint8_t* at = out + x / 8;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at), high);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + bpr), _mm_unpackhi_epi64(high, high));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 2 * bpr), low);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 3 * bpr), _mm_unpackhi_epi64(low, low));
    }
    for (; x + 32 <= w; x += 32) {
      const __m128i words = PlaneWords(row + x);
      const std::uint32_t word[4] = {std::uint32_t(_mm_extract_epi32(words, 0)),
                                     std::uint32_t(_mm_extract_epi32(words, 1)),
                                     std::uint32_t(_mm_extract_epi32(words, 2)),
                                     std::uint32_t(_mm_extract_epi32(words, 3))};
      for (std::size_t p = 0; p < 4; ++p) std::memcpy(out + p * bpr + x / 8, &word[p], 4);
    }
    PackGroups(row, rows.w, bpr, x, out, PackGroupAffine{});
  }
}

__attribute__((target("avx2,gfni"))) void UnpackRowsAffine(const std::uint8_t* in, std::size_t bpr,
                                                          const PixelRows& rows) {
  const std::size_t w = std::size_t(rows.w);
  for (int r = 0; r < rows.h; ++r, in += 4 * bpr) {
    std::uint8_t* row = rows.Row(r);
    std::size_t x = 0;
    for (; x + 64 <= w; x += 64) {
      const std::uint8_t* at = in + x / 8;
      const auto plane = [&](std::size_t p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + p * bpr)); };
      const __m128i high = _mm_unpacklo_epi32(plane(0), plane(1)), low = _mm_unpacklo_epi32(plane(2), plane(3));
      StorePixels(_mm_unpacklo_epi64(high, low), row + x);
      StorePixels(_mm_unpackhi_epi64(high, low), row + x + 32);
    }
    for (; x + 32 <= w; x += 32) {
      std::uint32_t words[4];
      for (std::size_t p = 0; p < 4; ++p) std::memcpy(&words[p], in + p * bpr + x / 8, 4);
      StorePixels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), row + x);
    }
    UnpackGroups(in, rows.w, bpr, x, row, UnpackGroupAffine{});
  }
}
#endif

// The four plane rows of each row, one row after the other, and back.
void PackRows(const PixelRows& rows, std::size_t bpr, std::uint8_t* out) {
#ifdef MACROGAME_X86_VECTORS
  if (CanUseGfni()) return PackRowsAffine(rows, bpr, out);
#endif
  PackRowsPlain(rows, bpr, out);
}

void UnpackRows(const std::uint8_t* in, std::size_t bpr, const PixelRows& rows) {
#ifdef MACROGAME_X86_VECTORS
  if (CanUseGfni()) return UnpackRowsAffine(in, bpr, rows);
#endif
  UnpackRowsPlain(in, bpr, rows);
}

bool ColumnsOnScreen(int x, int w) { return x >= 0 && std::int64_t{x} + w - 1 <= kMaxX; }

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
  const int from = std::max(x, 0), to = std::min(x + w - 1, kMaxX);
  if (from <= to) std::memcpy(ScreenAt(from, y), line + (from - x), std::size_t(to - from + 1));
}
}  // namespace

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  const std::size_t w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return kHeader + 4 * BytesPerPlaneRow(w) * h + kTrailer;
}

// A rectangle wholly on the screen goes straight between the screen and
// the block; the rows of any other through a line of their visible pixels.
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
  std::uint8_t* out = block.data() + kHeader;
  out[4 * bpr * std::size_t(h)] = out[4 * bpr * std::size_t(h) + 1] = 0;
  if (ColumnsOnScreen(x1, w) && y1 >= 0 && y2 <= kMaxY)
    return PackRows({ScreenAt(x1, y1), kScreenWidth, w, h}, bpr, out);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(w));
  for (int y = y1; y <= y2; ++y, out += 4 * bpr) {
    ReadRow(x1, y, w, line.data());
    PackRows({line.data(), 0, w, 1}, bpr, out);
  }
}

void PutImage(int x, int y, std::span<const std::uint8_t> block) {
  if (block.size() < kHeader) return;
  const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
  const std::size_t bpr = BytesPerPlaneRow(static_cast<std::size_t>(w));
  // A block cut short puts back only its complete rows; rows off the screen
  // are skipped.
  const int rows = static_cast<int>(std::min<std::size_t>(h, (block.size() - kHeader) / (4 * bpr)));
  const int first = int(std::max<std::int64_t>(0, -std::int64_t{y}));
  const int last = int(std::min<std::int64_t>(rows - 1, kMaxY - std::int64_t{y}));
  TheScreen().changed = true;
  if (first > last) return;
  const std::uint8_t* in = block.data() + kHeader + 4 * bpr * std::size_t(first);
  if (ColumnsOnScreen(x, w)) return UnpackRows(in, bpr, {ScreenAt(x, y + first), kScreenWidth, w, last - first + 1});
  std::vector<std::uint8_t> line(static_cast<std::size_t>(w));
  for (int row = first; row <= last; ++row, in += 4 * bpr) {
    UnpackRows(in, bpr, {line.data(), 0, w, 1});
    WriteRow(x, y + row, w, line.data());
  }
}
