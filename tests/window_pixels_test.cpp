// The screen as window pixels: where the picture lies in windows of any
// size, and every pixel of the scaled picture.
#include "platform/backends/window_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Every colour next to every other, in no regular order.
Screen MixedScreen() {
  Screen screen;
  std::uint32_t seed = 12345;
  for (std::uint8_t& pixel : screen.pixels) {
    seed = seed * 1103515245 + 12345;
    pixel = static_cast<std::uint8_t>(seed >> 24 & 15);
  }
  return screen;
}

struct PlaceCase {
  int width, height;
  PicturePlace place;
};

// Where place puts the picture in each window of the cases.
void ExpectPlaces(PicturePlace (&place)(int, int), std::initializer_list<PlaceCase> cases) {
  for (const PlaceCase& c : cases) {
    const PicturePlace p = place(c.width, c.height);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}),
              (std::vector<int>{c.place.x, c.place.y, c.place.width, c.place.height}))
        << c.width << "x" << c.height;
  }
}

TEST(WindowPixels, PictureTakesTheLargestWholeScaleThatFitsBetweenBars) {
  ExpectPlaces(PlacePicture, {
      {1280, 700, {0, 0, 1280, 700}},    // as the window opens
      {1920, 1080, {0, 15, 1920, 1050}},  // full screen: 3x, bars above and below
      {1300, 720, {10, 10, 1280, 700}},  // a little larger: still 2x, centred
      {1279, 700, {319, 175, 640, 350}}, // a little smaller: 1x
      {640, 350, {0, 0, 640, 350}},
      {639, 350, {0, 0, 639, 349}},      // below 1x: the largest 640:350 picture
      {100, 700, {0, 323, 100, 54}},
      {1, 1, {}},                        // nothing fits
      {0, 0, {}},
  });
}

// A page's area of any size: a whole scale when it is at least nine
// tenths of the largest picture that fits, else that largest picture.
TEST(WindowPixels, APagesPictureIsAsLargeAsFitsAndWholeWhereThatLosesLittle) {
  ExpectPlaces(FitPicture, {
      {1280, 668, {29, 0, 1221, 667}},    // a 1280x700 window below a bar: 2x would not fit
      {1400, 776, {60, 38, 1280, 700}},   // 2x is 91 % of the 1400 that fit
      {1422, 800, {71, 50, 1280, 700}},   // 2x is nine tenths of 1422
      {1423, 800, {0, 11, 1423, 778}},    // just beyond: the largest picture
      {844, 320, {129, 0, 585, 319}},     // a phone on its side, below a bar and above its keys
      {390, 700, {0, 243, 390, 213}},     // a phone upright
      {640, 350, {0, 0, 640, 350}},
      {1, 1, {}},
  });
}

// A tap or a click on the window is the screen pixel under it, as the
// picture is drawn there; beside the picture it is none.
TEST(WindowPixels, APointOfTheWindowIsTheScreenPixelUnderIt) {
  const PicturePlace place = {29, 10, 1221, 667};  // 1.9 window pixels a screen pixel
  struct Case {
    double x, y;
    std::optional<std::pair<int, int>> pixel;
  };
  const Case cases[] = {
      {29, 10, std::pair(0, 0)},
      {29 + 1.907, 10 + 1.905, std::pair(0, 0)},
      {29 + 1.909, 10 + 1.907, std::pair(1, 1)},
      {29 + 1220.9, 10 + 666.9, std::pair(639, 349)},
      {28.9, 100, std::nullopt},
      {100, 9.9, std::nullopt},
      {29 + 1221, 100, std::nullopt},
      {100, 10 + 667, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Point> p = ScreenPixelAt(place, c.x, c.y);
    EXPECT_EQ(p ? std::optional(std::pair<int, int>(p->x, p->y)) : std::nullopt, c.pixel) << c.x << "," << c.y;
  }
  EXPECT_FALSE(ScreenPixelAt({}, 0, 0));
}

// Each window pixel shows the screen pixel under its centre; nothing is
// written outside the picture, whatever the pitch.
TEST(WindowPixels, EveryPixelIsTheScreenPixelUnderItsCentre) {
  const Screen screen = MixedScreen();
  const PixelPalette& palette = ArgbPalette();
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{640, 350}, Case{1280, 700}, Case{1920, 1050}, Case{320, 175}, Case{500, 273}}) {
    const int pitchPixels = c.width + 3;
    constexpr std::uint32_t kUntouched = 0x12345678;
    std::vector<std::uint32_t> out(std::size_t(pitchPixels) * c.height + 1, kUntouched);
    ScaleScreen(screen, palette, c.width, c.height, out.data(), pitchPixels * 4);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < pitchPixels; ++x) {
        const std::uint32_t got = out[std::size_t(y) * pitchPixels + x];
        if (x >= c.width) {
          ASSERT_EQ(got, kUntouched) << c.width << "x" << c.height << " at " << x << "," << y;
          continue;
        }
        // The centre of window pixel x is at screen x (x + 0.5) * 640 / width.
        const int sx = (2 * x + 1) * kScreenWidth / (2 * c.width), sy = (2 * y + 1) * kScreenHeight / (2 * c.height);
        ASSERT_EQ(got, kEgaPalette[screen.pixels[sy * kScreenWidth + sx]])
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
    EXPECT_EQ(out.back(), kUntouched);
  }
}

// The window's own pixel format: each colour as that format spells it.
TEST(WindowPixels, PixelsTakeThePaletteOfTheWindowsFormat) {
  std::array<std::uint32_t, 16> abgr{};
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint32_t c = kEgaPalette[i];
    abgr[i] = (c & 0xFF00FF00) | (c & 0xFF) << 16 | (c >> 16 & 0xFF);
  }
  const PixelPalette palette = MakePixelPalette(abgr);
  const Screen screen = MixedScreen();
  std::vector<std::uint32_t> out(std::size_t(1280) * 700);
  ScaleScreen(screen, palette, 1280, 700, out.data(), 1280 * 4);
  for (int y = 0; y < 700; y += 7)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(out[std::size_t(y) * 1280 + x], abgr[screen.pixels[(y / 2) * kScreenWidth + x / 2]]) << x << "," << y;
}

}  // namespace
