// The drawing operations, pixel by pixel: pattern alignment, lines, text,
// and clipping of every operation at the screen edges.
#include <array>
#include <functional>

#include "platform/graphics/font.h"
#include "tests/headless_fixture.h"

namespace {
// Draws on the emulated screen and checks the result pixel by pixel, in one of two ways. Simple
// shapes are compared with values worked out in the test from the pattern, the font or a list of
// points. Thick lines and clipping are compared with a second drawing: it is copied with Snapshot
// before ClearDevice wipes the screen for the next one. Colour, fill and line style stay set
// between calls, so the order of the setters matters.
Pixels Snapshot() { return TheScreen().pixels; }

// Pixels are stored row by row. There is no range check, so callers must test x and y first.
std::uint8_t At(const Pixels& p, int x, int y) { return p[y * kScreenWidth + x]; }
}  // namespace

class DrawingTest : public HeadlessTest {};

TEST_F(DrawingTest, PatternIsAlignedToTheScreenAndClearBitsPaintColourZero) {
  // The background is 9, not 0, so that a clear pattern bit painted as 0 can be told from a pixel
  // left untouched.
  SetFillSolid(9);
  Bar(0, 0, 100, 100);
  const FillPattern pattern = {0x80, 0x41, 0x22, 0x14, 0x08, 0xFF, 0x00, 0xC3};
  SetFillPattern(pattern, 12);
  Bar(30, 21, 3, 45);  // corners in either order
  for (int y = 0; y <= 100; ++y)
    for (int x = 0; x <= 100; ++x) {
      const bool inside = x >= 3 && x <= 30 && y >= 21 && y <= 45;
      // The row comes from y and the bit from x on the screen, not from the bar's corner; bit 7 is
      // the leftmost. At (9, 25) row 1 is 0x41, shifted right by 6 gives a set bit, so colour 12;
      // at (8, 25) the bit is clear, so 0.
      const bool set = (pattern[y % 8] >> (7 - x % 8)) & 1;
      ASSERT_EQ(Pixel(x, y), inside ? (set ? 12 : 0) : 9) << x << "," << y;
    }
}

// Charts change the fill before every shape; each span, whatever its start
// and length in the tiles, takes the pattern and colour set last.
TEST_F(DrawingTest, EachFillTakesThePatternAndColourSetLast) {
  struct Fill {
    FillPattern pattern;
    std::uint8_t colour;
    int x1, x2;
  };
  const Fill fills[] = {
      {{0x80, 0x41, 0x22, 0x14, 0x08, 0xFF, 0x00, 0xC3}, 12, 3, 30},
      {{0x80, 0x41, 0x22, 0x14, 0x08, 0xFF, 0x00, 0xC3}, 5, 8, 15},  // same pattern, other colour
      {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 5, 5, 6},   // same colour, other pattern
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 9, 17, 17},
      {{0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0}, 14, 0, kMaxX},
  };
  for (const Fill& f : fills) {
    SetFillPattern(f.pattern, f.colour);
    // Rows 40 to 47 start on a multiple of 8, so each pattern row is used once. The fills overlap
    // on the same rows, so a pattern or colour kept from the fill before would show.
    Bar(f.x1, 40, f.x2, 47);
    for (int y = 40; y <= 47; ++y)
      for (int x = f.x1; x <= f.x2; ++x)
        ASSERT_EQ(Pixel(x, y), (f.pattern[y % 8] >> (7 - x % 8)) & 1 ? f.colour : 0) << x << "," << y;
  }
}

// Spans of every start within a tile and every short width: the pattern
// inside, nothing painted beside them.
TEST_F(DrawingTest, SpansOfEveryStartAndWidthStayInside) {
  const FillPattern pattern = {0x80, 0x41, 0x22, 0x14, 0x08, 0xFF, 0x00, 0xC3};
  for (int x1 = 0; x1 < 8; ++x1)
    for (int width = 1; width <= 20; ++width) {
      // The background is repainted for each span, since the one before has left its pixels
      // behind.
      SetFillSolid(9);
      Bar(0, 0, 40, 7);
      SetFillPattern(pattern, 12);
      // Starting one tile in leaves at least eight columns on the left to show spilled pixels. The
      // furthest end is 7 + 8 + 20 - 1 = 34, which leaves room on the right up to 40.
      const int x2 = x1 + 8 + width - 1;
      Bar(x1 + 8, 0, x2, 7);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x <= 40; ++x) {
          const bool inside = x >= x1 + 8 && x <= x2;
          ASSERT_EQ(Pixel(x, y), inside ? ((pattern[y] >> (7 - x % 8)) & 1 ? 12 : 0) : 9)
              << "span " << x1 + 8 << ".." << x2 << " at " << x << "," << y;
        }
    }
}

TEST_F(DrawingTest, LinesAreBresenhamWithBothEndsDrawn) {
  SetColor(14);
  Line(0, 0, 5, 2);
  // The line rises 2 over 5 columns, so y is 0.4x rounded: 0, 0.4, 0.8, 1.2, 1.6, 2 become 0, 0,
  // 1, 1, 2, 2. The count of 6 below, with these six points, rules out extra pixels in the area.
  const std::array<std::array<int, 2>, 6> expected = {{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}};
  EXPECT_EQ(CountColour(0, 0, 10, 10, 14), 6);
  for (const auto& p : expected) EXPECT_EQ(Pixel(p[0], p[1]), 14) << p[0] << "," << p[1];
  ClearDevice();
  Line(7, 7, 7, 7);
  EXPECT_EQ(CountColour(0, 0, 20, 20, 14), 1);
  EXPECT_EQ(Pixel(7, 7), 14);
}

TEST_F(DrawingTest, ThickLinesAreThreeLinesShiftedAcrossTheMajorAxis) {
  struct Case {
    int x1, y1, x2, y2;
    bool shiftInY;
  };
  // The shift goes across the longer extent: 245 columns against 160 rows shifts in y, 10 against
  // 200 in x. The exact diagonal, 80 by 80, counts as steep and shifts in x.
  const Case cases[] = {{100, 40, 345, 200, true}, {50, 300, 60, 100, false}, {10, 10, 90, 90, false}};
  for (const Case& c : cases) {
    ClearDevice();
    SetColor(15);
    SetLineStyle(1);
    // The reference is built from thin lines at offsets -1, 0 and 1, so the thick line must match
    // their union exactly.
    for (int k = -1; k <= 1; ++k)
      Line(c.x1 + (c.shiftInY ? 0 : k), c.y1 + (c.shiftInY ? k : 0), c.x2 + (c.shiftInY ? 0 : k),
           c.y2 + (c.shiftInY ? k : 0));
    const Pixels reference = Snapshot();
    ClearDevice();
    SetLineStyle(3);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Snapshot(), reference) << c.x1 << "," << c.y1;
  }
}

TEST_F(DrawingTest, ThicknessAboveThreeIsRejected) {
  SetLineStyle(3);
  // A rejected thickness leaves the earlier one in force, which is why 3 is set first.
  SetLineStyle(4);
  EXPECT_EQ(Gfx().lineThickness, 3);
}

TEST_F(DrawingTest, TextInBothDirectionsAndMagnifications) {
  for (const std::uint8_t size : {1, 2}) {
    for (const TextDirection dir : {TextDirection::Horizontal, TextDirection::Vertical}) {
      ClearDevice();
      SetColor(10);
      SetTextStyle(0, dir, size);
      const std::string text = "A\x9F";  // A and Я
      OutTextXY(100, 50, text);
      // Width is measured along the text and height across it, so both stay the same when the text
      // is turned.
      EXPECT_EQ(TextWidth(text), 16 * size);
      EXPECT_EQ(TextHeight(text), 8 * size);
      int painted = 0;
      for (int i = 0; i < 2; ++i) {
        // The cast matters where char is signed: 0x9F would otherwise be a negative index.
        const Glyph8x8& g = kFont8x8[static_cast<std::uint8_t>(text[i])];
        for (int r = 0; r < 8; ++r)
          for (int c = 0; c < 8; ++c) {
            // Vertical: turned counter-clockwise, the first glyph at the bottom.
            const int x = dir == TextDirection::Horizontal ? 100 + (8 * i + c) * size : 100 + r * size;
            // At size 1, column 0 of the first glyph lands on row 50 + 8 + 7 = 65, the lowest, and
            // column 7 of the second on row 50.
            const int y = dir == TextDirection::Horizontal ? 50 + r * size : 50 + (8 * (1 - i) + 7 - c) * size;
            const std::uint8_t want = (g[r] >> (7 - c)) & 1 ? 10 : 0;
            for (int dy = 0; dy < size; ++dy)
              for (int dx = 0; dx < size; ++dx) ASSERT_EQ(Pixel(x + dx, y + dy), want);
            // Each font pixel becomes a size by size block, so the total checked over the whole
            // screen shows that nothing was painted outside the glyphs.
            painted += want != 0;
          }
      }
      EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, 10), painted * size * size);
    }
  }
}

// Each shape drawn with an offset; clipped at an edge it must show exactly
// the visible part of the unclipped drawing, and write nothing else.
TEST_F(DrawingTest, EveryOperationClipsAtTheScreenEdges) {
  std::vector<std::uint8_t> image(ImageSize(0, 0, 59, 39));
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xF0, 0x0F, 0xCC, 0x33}, 11);
  SetColor(13);
  Bar(300, 150, 359, 189);
  Line(300, 150, 359, 189);
  // The image must be taken before the loop below clears the screen; the last shape holds it by
  // reference.
  GetImage(300, 150, 359, 189, image);
  struct Shape {
    const char* name;
    std::function<void(int, int)> draw;
  };
  // Unshifted, a shape must lie wholly on the screen. A part cut off in the reference would be
  // expected as 0 and fail once a shift brought it into view. A shape that changes the line style
  // must put it back, as the thick line does, or later shapes are drawn with it.
  const Shape shapes[] = {
      {"bar", [](int x, int y) { Bar(x + 250, y + 100, x + 390, y + 250); }},
      {"bar3d", [](int x, int y) { Bar3D(x + 260, y + 120, x + 380, y + 240, 15, true); }},
      {"line", [](int x, int y) { Line(x + 200, y + 60, x + 440, y + 290); }},
      {"thick line", [](int x, int y) { SetLineStyle(3); Line(x + 440, y + 70, x + 210, y + 280); SetLineStyle(1); }},
      {"ellipse", [](int x, int y) { FillEllipse(x + 320, y + 175, 110, 100); }},
      {"sector", [](int x, int y) { PieSlice(x + 320, y + 175, 30, 300, 100); }},
      {"arc", [](int x, int y) { Arc(x + 320, y + 175, 0, 360, 110); }},
      {"polygon",
       [](int x, int y) {
         const Point pts[] = {{Point{static_cast<std::int16_t>(x + 200), static_cast<std::int16_t>(y + 60)}},
                              {static_cast<std::int16_t>(x + 450), static_cast<std::int16_t>(y + 100)},
                              {static_cast<std::int16_t>(x + 330), static_cast<std::int16_t>(y + 290)}};
         FillPoly(pts);
       }},
      {"text", [](int x, int y) { SetTextStyle(0, TextDirection::Horizontal, 2); OutTextXY(x + 200, y + 160, "Clip me 12345"); }},
      {"vertical text", [](int x, int y) { SetTextStyle(0, TextDirection::Vertical, 2); OutTextXY(x + 310, y + 60, "Vertical!!"); }},
      {"image", [&](int x, int y) { PutImage(x + 290, y + 160, image); }},
  };
  // The shifts must be multiples of 8 in both directions. Fill patterns are aligned to the screen,
  // so by any other amount the pattern would move against the shape and the comparison would fail.
  const int shifts[][2] = {{-320, 0}, {320, 0}, {0, -176}, {0, 176}, {-400, -200}, {400, 200}};
  for (const Shape& shape : shapes) {
    ClearDevice();
    shape.draw(0, 0);
    const Pixels full = Snapshot();
    for (const auto& s : shifts) {
      ClearDevice();
      shape.draw(s[0], s[1]);
      for (int y = 0; y <= kMaxY; ++y)
        for (int x = 0; x <= kMaxX; ++x) {
          // Each screen pixel is traced back to its place in the unshifted drawing; when that
          // place is off the screen, the pixel must be 0.
          const int sx = x - s[0], sy = y - s[1];
          const bool source = sx >= 0 && sx <= kMaxX && sy >= 0 && sy <= kMaxY;
          ASSERT_EQ(Pixel(x, y), source ? At(full, sx, sy) : 0)
              << shape.name << " shifted " << s[0] << "," << s[1] << " at " << x << "," << y;
        }
    }
  }
}

TEST_F(DrawingTest, FarCoordinatesDrawOnlyWhatCrossesTheScreen) {
  SetColor(15);
  Line(-32000, -32000, 32000, 32000);
  EXPECT_EQ(Pixel(100, 100), 15);
  // The line is y = x, so it crosses each row once and leaves through the bottom edge before it
  // reaches the right one.
  EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, 15), kScreenHeight);
  ClearDevice();
  SetFillSolid(2);
  Bar(-32768, -32768, 32767, 32767);
  EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, 2), kScreenWidth * kScreenHeight);
  ClearDevice();
  // From here on no pixels are compared; the calls only have to return with coordinates and radii
  // this large.
  FillEllipse(0, 0, 30000, 30000);
  PieSlice(kMaxX, kMaxY, 0, 360, 20000);
  Arc(-5000, 175, 0, 90, 30000);
  OutTextXY(-32000, 100, "far away");
  SUCCEED();
}

TEST_F(DrawingTest, CurvesShortenTheVerticalRadius) {
  // Outline and fill share a colour, so the edge checks hold whichever of the two paints the last
  // pixel.
  SetColor(15);
  SetFillSolid(15);
  FillEllipse(320, 175, 40, 40);
  // A radius of 40 becomes 30 rows above and below the centre.
  EXPECT_EQ(Pixel(320, 145), 15);
  EXPECT_EQ(Pixel(320, 144), 0);
  EXPECT_EQ(Pixel(360, 175), 15);
  EXPECT_EQ(Pixel(361, 175), 0);
  ClearDevice();
  // Three quarters of 41 is 30.75, rounded to 31 rows, so the top is at 100 - 31 = 69. The point
  // at 100 - 41 = 59 lies opposite the start and must stay empty in a quarter arc.
  Arc(100, 100, 0, 90, 41);  // from (141, 100) to (100, 69)
  EXPECT_EQ(Pixel(141, 100), 15);
  EXPECT_EQ(Pixel(100, 69), 15);
  EXPECT_EQ(Pixel(59, 100), 0);
}
