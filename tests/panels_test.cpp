/*
 * Draws panels with DrawPanel and compares the screen, pixel by pixel, with what the panel should
 * have painted. For the table of cases the expected picture is built on the same background from
 * plain bars and text at fixed coordinates, so the arithmetic of the layout is checked against
 * numbers worked out by hand. Two further tests look at single pixels of the shadow and at the
 * text colour left behind.
 */
#include "ui/panels.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/headless_fixture.h"

namespace {
// Length-prefixed lines, each stride bytes after the previous one.
std::vector<std::uint8_t> LineBuffer(const std::vector<std::string>& lines, int stride) {
  // The last line starts one stride before the end of the product, and a length byte with its 255
  // characters takes 256 bytes, so the extra room holds it even with a stride of 0. Without lines
  // the buffer is still there and reads as an empty line.
  std::vector<std::uint8_t> buffer(lines.size() * stride + 256);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // One byte holds the length, so a line may have 255 characters at most. With several lines the
    // stride must exceed the length of each, or the next one overwrites its end.
    buffer[i * stride] = static_cast<std::uint8_t>(lines[i].size());
    std::copy(lines[i].begin(), lines[i].end(), buffer.begin() + i * stride + 1);
  }
  return buffer;
}

// The source holds two bytes for each Cyrillic letter, the code page one, so that the length of
// the result is the number of characters drawn: 5 for "Текст".
std::string Cp(std::string_view utf8) { return Utf8ToCp866(utf8); }

// Both corners belong to the rectangle, as with Bar.
struct ExpectedFill {
  Rect rect;
  std::uint8_t colour;
  FillPattern pattern = SolidPattern;
};

// The text expected comes from the list of corners, not from the lines: a case with lines but no
// corners says that nothing may be written. There must not be more corners than lines.
struct PanelCase {
  const char* name;
  Rect rect;
  PanelStyle style;
  std::vector<std::string> lines = {};  // code page 866
  // What the panel must look like: these fills in order, then the first
  // lines at these top-left corners in the text colour.
  std::vector<ExpectedFill> fills = {};
  std::vector<Point> at = {};
  // What DrawPanel is given; the pattern expected on the screen stands in each fill, as the shadow
  // stays solid.
  FillPattern pattern = SolidPattern;
};

// Spreads the lines only when both margins have it. Alone it is a plain margin of 255, which puts
// the line of a panel starting at 20 at 275.
constexpr std::uint8_t kEven = kSpreadEvenly;

// Characters are 8 pixels square at size 1. Centred text starts at (x1 + x2 - width) div 2 + 1,
// but not below 0: 40 pixels between 100 and 300 start at 181. An even spread divides the free
// height by the lines plus one: two lines from 100 to 140 leave 41 - 16 = 25, a gap of 8.33, so
// they stand at 108.33 and 124.67, drawn at 108 and 125.
const PanelCase kPanelCases[] = {
    {.name = "StandardMessageBox",  // gap 16.5: the line at 166.5, rounded up
     .rect = kStandardMessageRect,
     .style = kStandardMessageStyle,
     .lines = {Cp("Нехватка памяти!")},
     .fills = {{kStandardMessageRect, 4}},
     .at = {{257, 167}}},
    {.name = "NoFillDrawsOnlyShadowAndText",
     .rect = {100, 100, 300, 140},
     .style = {kNoFill, 14, 4, 1, 0, 1, 0, kEven, kEven, 1, 0},
     .lines = {Cp("Текст")},
     .fills = {{{300, 104, 304, 140}, 1}, {{104, 140, 304, 144}, 1}},
     .at = {{181, 117}}},
    {.name = "NoLinesDrawsOnlyShadowAndFill",
     .rect = {100, 100, 300, 140},
     .style = {3, 14, 5, 8, 0, 1, 0, kEven, kEven, 0, 0},
     .lines = {Cp("Текст")},
     .fills = {{{300, 105, 305, 140}, 8}, {{105, 140, 305, 145}, 8}, {{100, 100, 300, 140}, 3}}},
    {.name = "FillsWithThePatternGiven",
     .rect = {101, 99, 207, 141},
     .style = {5, 14, 0, 0, 0, 1, 0, kEven, kEven, 0, 0},
     .fills = {{{101, 99, 207, 141}, 5, HalftonePattern}},
     .pattern = HalftonePattern},
    {.name = "MarginTopPlacesASingleLine",
     .rect = {100, 100, 300, 160},
     .style = {1, 15, 0, 0, 0, 1, 0, 7, 3, 1, 0},
     .lines = {Cp("Текст")},
     .fills = {{{100, 100, 300, 160}, 1}},
     .at = {{181, 107}}},
    {.name = "OneMarginOf255DoesNotSpread",
     .rect = {100, 20, 300, 60},
     .style = {1, 15, 0, 0, 0, 1, 0, kEven, 3, 1, 0},
     .lines = {Cp("Текст")},
     .fills = {{{100, 20, 300, 60}, 1}},
     .at = {{181, 275}}},
    {.name = "EvenSpreadOfTwoLines",  // gap 25 / 3
     .rect = {100, 100, 300, 140},
     .style = {1, 15, 0, 0, 0, 1, 0, kEven, kEven, 2, 21},
     .lines = {Cp("Первая"), Cp("Вторая строка")},
     .fills = {{{100, 100, 300, 140}, 1}},
     .at = {{177, 108}, {149, 125}}},
    {.name = "MarginsGiveTheGapBetweenTwoLines",  // the last line ends 6 above the bottom
     .rect = {100, 100, 300, 150},
     .style = {1, 15, 0, 0, 0, 1, 0, 5, 6, 2, 21},
     .lines = {Cp("Первая"), Cp("Вторая строка")},
     .fills = {{{100, 100, 300, 150}, 1}},
     .at = {{177, 105}, {149, 137}}},
    {.name = "EachLineIsRoundedFromItsExactPosition",  // gap 4.5: 104, 116.5, 129
     .rect = {100, 100, 300, 140},
     .style = {1, 15, 0, 0, 0, 1, 0, 4, 4, 3, 30},
     .lines = {Cp("Один"), Cp("Два"), Cp("Три")},
     .fills = {{{100, 100, 300, 140}, 1}},
     .at = {{185, 104}, {189, 117}, {189, 129}}},
    {.name = "TextLeftStartsEveryLineThere",
     .rect = {100, 100, 300, 140},
     .style = {1, 15, 0, 0, 0, 1, 5, kEven, kEven, 2, 21},
     .lines = {Cp("Первая"), Cp("Вторая строка")},
     .fills = {{{100, 100, 300, 140}, 1}},
     .at = {{105, 108}, {105, 125}}},
    {.name = "DoubleSizeText",  // 16 pixels high: gap 12.5
     .rect = {100, 100, 300, 140},
     .style = {1, 15, 0, 0, 0, 2, 0, kEven, kEven, 1, 0},
     .lines = {Cp("Да")},
     .fills = {{{100, 100, 300, 140}, 1}},
     .at = {{185, 113}}},
    {.name = "LineOfWidthX1PlusX2Plus2StartsAt0",
     .rect = {3, 200, 43, 230},
     .style = {1, 15, 0, 0, 0, 1, 0, kEven, kEven, 1, 0},
     .lines = {"ABCDEF"},
     .fills = {{{3, 200, 43, 230}, 1}},
     .at = {{0, 212}}},
    {.name = "LineOfWidthX1PlusX2Plus1StartsAt1",  // (-1) div 2 is 0
     .rect = {3, 200, 36, 230},
     .style = {1, 15, 0, 0, 0, 1, 0, kEven, kEven, 1, 0},
     .lines = {"ABCDE"},
     .fills = {{{3, 200, 36, 230}, 1}},
     .at = {{1, 212}}},
    {.name = "AMuchWiderLineStartsAt0",
     .rect = {3, 200, 20, 230},
     .style = {1, 15, 0, 0, 0, 1, 0, kEven, kEven, 1, 0},
     .lines = {"ABCDEF"},
     .fills = {{{3, 200, 20, 230}, 1}},
     .at = {{0, 212}}},
};
}  // namespace

class DrawPanelTest : public HeadlessTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Painted after the base has set up the screen, so that the panel is drawn over a picture and
    // not over one plain colour.
    TheScreen().pixels = StripedScreen();
  }
};

// The panel is compared with the same picture drawn by hand: the fills as
// listed, then each line with its top-left corner where it belongs.
TEST_P(DrawPanelTest, DrawsTheExpectedPicture) {
  const PanelCase& c = GetParam();
  // Copied before the panel is drawn, since the expected picture is built on the same screen
  // afterwards.
  const Pixels background = TheScreen().pixels;
  const std::vector<std::uint8_t> text = LineBuffer(c.lines, c.style.lineStride);
  // A state the panel must not depend on.
  SetTextStyle(0, TextDirection::Vertical, 2);
  SetColor(9);
  SetFillPattern(HalftonePattern, 13);
  DrawPanel(c.rect, c.style, c.pattern, text.data());
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = background;
  // The order counts: a later fill covers an earlier one, as the panel covers part of its shadow.
  for (const ExpectedFill& f : c.fills) {
    SetFillPattern(f.pattern, f.colour);
    Bar(f.rect.x1, f.rect.y1, f.rect.x2, f.rect.y2);
  }
  // Also undoes the vertical double-size style set above, which would otherwise spoil the expected
  // picture if the panel left it in place.
  SetTextStyle(0, TextDirection::Horizontal, c.style.charSize);
  SetColor(c.style.textColour);
  for (std::size_t i = 0; i < c.at.size(); ++i) OutTextXY(c.at[i].x, c.at[i].y, c.lines[i]);
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawPanelTest, ::testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PanelShadowTest = HeadlessTest;

// The shadow lies right of and below the rectangle, shifted by its width;
// the fill covers its overlap with the rectangle.
TEST_F(PanelShadowTest, FillCoversTheShadowsOverlapWithTheRectangle) {
  // A colour that neither the panel nor its shadow uses, so a 2 below means a pixel left alone.
  SetFillSolid(2);
  Bar(0, 0, kMaxX, kMaxY);
  const PanelStyle style = {3, 15, 4, 8, 0, 1, 0, kEven, kEven, 0, 0};
  // The style asks for no lines, so there is no text to pass.
  DrawPanel({100, 100, 300, 140}, style, SolidPattern, nullptr);
  // With a width of 4 the shadow shows at x 301 to 304 from y 104 on, and at y 141 to 144 from x
  // 104 on. The points at (300, 104) and (104, 140) lie in both rectangles and must have the
  // fill's colour.
  const struct {
    int x, y;
    std::uint8_t colour;
  } pixels[] = {
      {300, 104, 3}, {301, 104, 8}, {304, 104, 8}, {305, 104, 2}, {301, 103, 2}, {304, 140, 8},
      {104, 140, 3}, {104, 141, 8}, {103, 141, 2}, {304, 144, 8}, {304, 145, 2}, {305, 144, 2},
  };
  for (const auto& p : pixels) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

TEST_F(HeadlessTest, APanelWithoutTextStillLeavesItsTextColourSet) {
  // Differs from the style's text colour, so the 12 found afterwards can only come from the panel.
  SetColor(5);
  const PanelStyle style = {3, 12, 0, 0, 0, 1, 0, kSpreadEvenly, kSpreadEvenly, 0, 0};
  DrawPanel({10, 10, 50, 30}, style, SolidPattern, nullptr);
  EXPECT_EQ(Gfx().colour, 12);
  // Both edges count, so 10 to 50 is 41 columns and 10 to 30 is 21 rows.
  EXPECT_EQ(CountColour(10, 10, 50, 30, 3), 41 * 21);
}
