/*
 * Checks the text, number and frame helpers against tables of cases, with SCOPED_TRACE naming the
 * case that failed. Text cases for the capitals are written in UTF-8 and converted to CP866 first,
 * because the function works on single-byte codes. The frame tests draw on the headless screen and
 * read back its pixels and the drawing state, clearing the screen before each case so that no
 * earlier frame is counted.
 */
#include "ui/utilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

#include "platform/cp866.h"
#include "tests/headless_fixture.h"

namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp866(utf8); }
}  // namespace

// Latin letters stay as they are, and so does ё, which is the one small Russian letter left alone.
TEST(UpperCase866, ConvertsRussianLettersOnly) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"Реальный ВНП", "РЕАЛЬНЫЙ ВНП"},
      {"policy", "policy"},
      {"ёж", "ёЖ"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(UpperCase866(Cp(c.source)), Cp(c.expected));
  }
}

TEST(UpperCase866, EveryCodeMapsToItsCapitalOrItself) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  const std::string upper = UpperCase866(all);
  ASSERT_EQ(upper.size(), all.size());
  for (int c = 0; c < 256; ++c) {
    const char32_t u = kCp866ToUnicode[c];
    // The shift by 32 is made in Unicode because the small letters are not one run in CP866. Code
    // 0xE0 is р, U+0440; less 0x20 it is Р, U+0420, which is code 0x90. The letter ё, U+0451, lies
    // past я and is expected unchanged.
    const int expected = (u >= U'а' && u <= U'я') ? UnicodeToCp866(u - (U'а' - U'А')) : c;
    // The cast keeps codes from 128 up positive where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(upper[c]), expected) << "code " << c;
  }
}

// Mode 1 strips the front only and mode 2 the end only; the other modes tried, 0, 3, 9 and 255,
// strip both. Inner blanks stay.
TEST(TrimSpaces, RemovesBlanksByMode) {
  const struct {
    std::string_view text;
    std::uint8_t mode;
    std::string_view expected;
  } cases[] = {
      {"  12.5 ", 0, "12.5"},   {"  12.5 ", 1, "12.5 "},  {"  12.5 ", 2, "  12.5"},
      {"  12.5 ", 3, "12.5"},   {"  12.5 ", 255, "12.5"}, {"   ", 0, ""},
      {"   ", 1, ""},           {"   ", 2, ""},           {"   ", 9, ""},
      {"", 0, ""},              {"", 1, ""},              {"", 2, ""},
      {"12 5", 0, "12 5"},      {"\t12\xFF", 0, "\t12\xFF"},  // only code 32 is a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.text) + "\" mode " + std::to_string(c.mode));
    EXPECT_EQ(TrimSpaces(c.text, c.mode), c.expected);
  }
}

// Covers equal values, both orders of a pair, and the two ends of the 16-bit range, whose
// difference would not fit in 16 bits.
TEST(MaxMinInt, PickTheLargerAndTheSmaller) {
  const struct {
    std::int16_t a, b, max, min;
  } cases[] = {
      {-3, -3, -3, -3}, {-1, 0, 0, -1}, {0, -1, 0, -1}, {-32768, 32767, 32767, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(MaxInt(c.a, c.b), c.max);
    EXPECT_EQ(MinInt(c.a, c.b), c.min);
  }
}

using DrawFrameTest = HeadlessTest;

// Whatever the order of the corners, exactly the outline of the rectangle
// they span is drawn; equal x or y gives a single line.
TEST_F(DrawFrameTest, DrawsTheOutlineOfTheSpannedRectangle) {
  const struct {
    int x1, y1, x2, y2;
    Rect outline;
  } cases[] = {
      {10, 20, 60, 40, {10, 20, 60, 40}},   {60, 40, 10, 20, {10, 20, 60, 40}},
      {60, 20, 10, 40, {10, 20, 60, 40}},   {10, 40, 60, 20, {10, 20, 60, 40}},
      {100, 50, 100, 80, {100, 50, 100, 80}}, {100, 80, 100, 50, {100, 50, 100, 80}},
      {30, 70, 90, 70, {30, 70, 90, 70}},
  };
  constexpr std::uint8_t kColour = 14;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    ClearDevice();
    DrawFrame(c.x1, c.y1, c.x2, c.y2, kColour, 1);
    Pixels expected{};
    const Rect& o = c.outline;
    for (int y = o.y1; y <= o.y2; ++y)
      for (int x = o.x1; x <= o.x2; ++x)
        if (x == o.x1 || x == o.x2 || y == o.y1 || y == o.y2) expected[y * kScreenWidth + x] = kColour;
    // The whole screen is compared, so a stray pixel inside or outside the outline fails as surely
    // as a gap in it.
    EXPECT_EQ(Differences(TheScreen().pixels, expected), 0);
  }
}

// The thickness given is used and stays set, as does the colour.
TEST_F(DrawFrameTest, UsesAndKeepsTheThicknessAndColour) {
  // The thickness and colour set beforehand differ from those passed, so a call that ignored its
  // arguments would be noticed.
  const struct {
    std::uint8_t before, thickness;
    int halfWidth;
  } cases[] = {{3, 1, 0}, {1, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("thickness " + std::to_string(c.thickness));
    ClearDevice();
    SetLineStyle(c.before);
    SetColor(2);
    DrawFrame(100, 100, 200, 150, 5, c.thickness);
    EXPECT_EQ(Gfx().colour, 5);
    EXPECT_EQ(Gfx().lineThickness, c.thickness);
    // Thickness 3 covers offsets -1 to 1 around the side, so x 99 to 101 is coloured and 102 is
    // the first blank pixel inside.
    for (int d = -c.halfWidth; d <= c.halfWidth; ++d) {
      EXPECT_EQ(Pixel(100 + d, 125), 5) << "left side, offset " << d;
      EXPECT_EQ(Pixel(150, 150 + d), 5) << "bottom side, offset " << d;
    }
    EXPECT_EQ(Pixel(100 + c.halfWidth + 1, 125), 0);
    EXPECT_EQ(Pixel(150, 150 - c.halfWidth - 1), 0);
  }
}
