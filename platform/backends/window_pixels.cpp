/*
 * Turns a screen of colour indices into 32-bit window pixels and works out where the picture sits.
 * A caller first gets a PicturePlace from PlacePicture or FitPicture, then hands its width and
 * height to ScaleScreen with a palette made once by MakePixelPalette. ScreenPixelAt goes the other
 * way, from a window point back to a screen pixel, using the same place. Nothing is kept between
 * calls but the shared EGA palette.
 */
#include "platform/backends/window_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/simd.h"

namespace {

// The pitch counts bytes, not pixels, so the step is taken on a byte pointer; rows may be longer
// than the picture is wide.
std::uint32_t* Row(std::uint32_t* out, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + std::ptrdiff_t{y} * pitch);
}

#ifdef MACROGAME_X86_VECTORS
// Sixteen pixels a step: each byte of the sixteen results is one byte
// shuffle of its table by the colour indices, and the four byte rows are
// interleaved into pixels, which at scale 2 are doubled in the registers
// and stored into both window rows.
template <int kScale>
__attribute__((target("ssse3"))) void ConvertRowShuffled(const std::uint8_t* src, const PixelPalette& palette,
                                                         std::uint32_t* out, int pitch) {
  const auto table = [&](int b) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(palette.bytes[b].data())); };
  const __m128i t0 = table(0), t1 = table(1), t2 = table(2), t3 = table(3);
  // The byte shuffle writes zero wherever an index has its top bit set, so the mask keeps indices
  // at 0 to 15, matching the & 15 of the plain paths.
  const __m128i low = _mm_set1_epi8(15);
  __m128i* first = reinterpret_cast<__m128i*>(out);
  __m128i* second = reinterpret_cast<__m128i*>(kScale == 2 ? Row(out, pitch, 1) : out);
  // Needs a screen width divisible by 16: 640 takes 40 steps, and a remainder would read and write
  // past the row.
  for (int i = 0; i < kScreenWidth; i += 16) {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), low);
    const __m128i b0 = _mm_shuffle_epi8(t0, index), b1 = _mm_shuffle_epi8(t1, index);
    const __m128i b2 = _mm_shuffle_epi8(t2, index), b3 = _mm_shuffle_epi8(t3, index);
    const __m128i low01 = _mm_unpacklo_epi8(b0, b1), high01 = _mm_unpackhi_epi8(b0, b1);
    const __m128i low23 = _mm_unpacklo_epi8(b2, b3), high23 = _mm_unpackhi_epi8(b2, b3);
    const __m128i pixels[4] = {_mm_unpacklo_epi16(low01, low23), _mm_unpackhi_epi16(low01, low23),
                               _mm_unpacklo_epi16(high01, high23), _mm_unpackhi_epi16(high01, high23)};
    for (const __m128i four : pixels) {
      if constexpr (kScale == 1) {
        _mm_storeu_si128(first++, four);
      } else {
        // Pixels A B C D become A A B B and C C D D.
        const __m128i left = _mm_unpacklo_epi32(four, four), right = _mm_unpackhi_epi32(four, four);
        _mm_storeu_si128(first++, left);
        _mm_storeu_si128(first++, right);
        _mm_storeu_si128(second++, left);
        _mm_storeu_si128(second++, right);
      }
    }
  }
}
#endif

// Screen row src as the scale window rows from out on.
void ConvertRow(const std::uint8_t* src, const PixelPalette& palette, int scale, std::uint32_t* out, int pitch) {
#ifdef MACROGAME_X86_VECTORS
  // The shuffled version is compiled for SSSE3, so it may run only after this check of the
  // processor.
  if (CanShuffleBytes() && scale == 1) return ConvertRowShuffled<1>(src, palette, out, pitch);
  if (CanShuffleBytes() && scale == 2) return ConvertRowShuffled<2>(src, palette, out, pitch);
#endif
  std::array<std::uint32_t, kScreenWidth> line;
  for (int x = 0; x < kScreenWidth; ++x) line[std::size_t(x)] = palette.colours[src[x] & 15];
  for (int x = 0; x < kScreenWidth; ++x) std::fill_n(out + x * scale, scale, line[std::size_t(x)]);
  for (int r = 1; r < scale; ++r)
    std::memcpy(Row(out, pitch, r), out, std::size_t(scale) * kScreenWidth * sizeof(std::uint32_t));
}

// The screen pixel under the centre of target pixel t of size pixels.
int Source(int t, int size, int screenSize) { return int((2 * std::int64_t{t} + 1) * screenSize / (2 * std::int64_t{size})); }

}  // namespace

PixelPalette MakePixelPalette(const std::array<std::uint32_t, 16>& colours) {
  PixelPalette palette;
  palette.colours = colours;
  // Byte 0 is the lowest: 0xFFAA5500 gives 00, 55, AA, FF for b = 0 to 3.
  for (int b = 0; b < 4; ++b)
    for (int i = 0; i < 16; ++i) palette.bytes[b][i] = static_cast<std::uint8_t>(colours[i] >> (8 * b));
  return palette;
}

const PixelPalette& ArgbPalette() {
  static const PixelPalette palette = MakePixelPalette(kEgaPalette);
  return palette;
}

namespace {
// The picture width wide, centred in the window.
PicturePlace Centred(int windowWidth, int windowHeight, int width) {
  const int height = width * kScreenHeight / kScreenWidth;
  // Rounding down can leave no height: width 1 gives 350 / 640 = 0. The empty place returned then
  // makes ScreenPixelAt find nothing.
  if (width < 1 || height < 1) return {};
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

int LargestWidth(int windowWidth, int windowHeight) {
  return std::min(windowWidth, windowHeight * kScreenWidth / kScreenHeight);
}
}  // namespace

PicturePlace PlacePicture(int windowWidth, int windowHeight) {
  // 1920x1080 gives min(3, 3) = 3, a 1920x1050 picture at (0, 15). 600x400 gives 0, so the width
  // becomes min(600, 731) = 600.
  const int scale = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
  return Centred(windowWidth, windowHeight, scale < 1 ? LargestWidth(windowWidth, windowHeight) : scale * kScreenWidth);
}

PicturePlace FitPicture(int areaWidth, int areaHeight) {
  const int largest = LargestWidth(areaWidth, areaHeight);
  const int whole = largest / kScreenWidth * kScreenWidth;
  // With largest 1400, whole is 1280 and 12800 >= 12600 picks it; with 1500, 12800 < 13500 keeps
  // 1500.
  return Centred(areaWidth, areaHeight, whole > 0 && whole * 10 >= largest * 9 ? whole : largest);
}

std::optional<Point> ScreenPixelAt(const PicturePlace& place, double x, double y) {
  // Points left of or above the picture must go before the casts, which round toward zero and
  // would turn -0.5 into pixel 0.
  if (place.width < 1 || place.height < 1 || x < place.x || y < place.y) return std::nullopt;
  const auto sx = static_cast<int>((x - place.x) * kScreenWidth / place.width);
  const auto sy = static_cast<int>((y - place.y) * kScreenHeight / place.height);
  if (sx >= kScreenWidth || sy >= kScreenHeight) return std::nullopt;
  return Point{static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy)};
}

void ScaleScreen(const Screen& screen, const PixelPalette& palette, int width, int height, std::uint32_t* out,
                 int pitch) {
  const std::size_t rowBytes = std::size_t(width) * sizeof(std::uint32_t);
  const int scale = width / kScreenWidth;
  if (scale >= 1 && width == scale * kScreenWidth && height == scale * kScreenHeight) {
    for (int y = 0; y < kScreenHeight; ++y)
      ConvertRow(&screen.pixels[std::size_t(y) * kScreenWidth], palette, scale, Row(out, pitch, y * scale), pitch);
    return;
  }
  std::vector<int> columns(std::size_t(std::max(width, 0)));
  // Worked out once for all rows. Width 960 gives columns 0, 1, 1, 2, 3, 3 and so on.
  for (int x = 0; x < width; ++x) columns[std::size_t(x)] = Source(x, width, kScreenWidth);
  int previous = -1;
  for (int y = 0; y < height; ++y) {
    const int sy = Source(y, height, kScreenHeight);
    std::uint32_t* to = Row(out, pitch, y);
    // Source never decreases with y, so equal screen rows are neighbours and the row just written
    // can be copied. Starting previous at -1 keeps y = 0 from reading a row before out.
    if (sy == previous) {
      std::memcpy(to, Row(out, pitch, y - 1), rowBytes);
      continue;
    }
    const std::uint8_t* src = &screen.pixels[std::size_t(sy) * kScreenWidth];
    for (int x = 0; x < width; ++x) to[x] = palette.colours[src[columns[std::size_t(x)]] & 15];
    previous = sy;
  }
}
