// The chart plotter: the value scale of the worked examples, the value and
// time labels where they must stand, the time slots, every kind of series,
// and scales that stay inside the tick table whatever the data.
#include "graphs/plot_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "tests/headless_fixture.h"
#include "tests/screen_text.h"
#include "ui/panels.h"

namespace {
constexpr std::uint8_t kBackground = 5, kFrameFill = 7, kAxisColour = 0;
constexpr Rect k60 = {80, 30, 320, 90};  // 60 pixels high: tick table row 1
// Horizontal time labels at every slot, grid lines, thick axis lines.
constexpr AxisStyle kAxis = {kAxisColour, 3, 0, 0, 1, 0, 0, 1, 1, 1};
// Colour 9 is neither the background, the frame fill nor the axis colour, so the tests can find
// the series by colour alone.
constexpr SeriesStyle kThinLine = {ChartKind::Line, 9, 1, 10, 0};
// One length byte and room for four characters; the three-letter months leave the last byte zero.
constexpr int kLabelSize = 5;

// Length-prefixed labels, stride bytes apart.
std::vector<std::uint8_t> Labels(std::initializer_list<std::string_view> texts, int stride = kLabelSize) {
  // All bytes start as zero, so an empty text is a label of length 0. Each text must fit in stride
  // - 1 bytes, or it would run into the next label and, for the last one, past the end of the
  // vector.
  std::vector<std::uint8_t> bytes(texts.size() * static_cast<std::size_t>(stride));
  std::size_t at = 0;
  for (const std::string_view t : texts) {
    bytes[at] = static_cast<std::uint8_t>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) bytes[at + 1 + i] = static_cast<std::uint8_t>(t[i]);
    at += static_cast<std::size_t>(stride);
  }
  return bytes;
}

const std::vector<std::uint8_t> kMonths = Labels({"Янв"_cp, "Фев"_cp, "Мар"_cp, "Апр"_cp, "Май"_cp, "Июн"_cp,
                                                  "Июл"_cp, "Авг"_cp, "Сен"_cp, "Окт"_cp, "Ноя"_cp, "Дек"_cp});
// Read with a label size of 1, every byte is an empty label of its own: the axes are drawn without
// any text. The 64 bytes are enough for the 48 slots of the test that uses them.
const std::vector<std::uint8_t> kNoLabels(64, 0);

// The left edge of time slot i for a frame's width and slot count.
int SlotX(const Rect& f, int nSlots, int i) {
  // The slot width is rounded to whole pixels and the remainder is given out one pixel at a time
  // from the left. 240 pixels in 11 slots: width 22, remainder -2, so the first two slots are 21
  // wide. For i equal to nSlots the result is exactly f.x2.
  const int width = f.x2 - f.x1;
  const int slot = static_cast<int>(std::lround(static_cast<double>(width) / nSlots));
  const int rem = width - nSlots * slot;
  return f.x1 + i * slot + (rem > 0 ? 1 : rem < 0 ? -1 : 0) * std::min(i, std::abs(rem));
}

// A test paints the frame, plots into it and then reads the pixels back. PaintFrame covers the
// whole screen, so one test can plot several pictures without traces of the one before.
class PlotChartTest : public HeadlessTest {
 protected:
  // The background, then the frame filled as the screens fill it.
  static void PaintFrame(const Rect& f) {
    PaintScreen(kBackground);
    SetFillSolid(kFrameFill);
    Bar(f.x1, f.y1, f.x2, f.y2);
  }

  // The defaults plot the whole series with month labels and axes. A labelSize of 0 leaves out the
  // axes and their labels, which lets a test look at the series alone.
  static void Plot(const Rect& f, const std::vector<double>& values, ValueRange range = {},
                   std::int16_t labelSize = kLabelSize, SeriesStyle series = kThinLine, AxisStyle axis = kAxis,
                   int lastSlot = -1, int lastValue = -1, const std::vector<std::uint8_t>& labels = kMonths) {
    const int count = static_cast<int>(values.size());
    // Without explicit bounds three values give last slot 2 and last value 2. A single value still
    // gets last slot 1, so that a line has at least one interval to divide the width by.
    PlotChart(f, axis, series, static_cast<std::int16_t>(lastSlot < 0 ? std::max(count - 1, 1) : lastSlot),
              static_cast<std::int16_t>(lastValue < 0 ? count - 1 : lastValue), labelSize, range, values, labels,
              kTickTable);
  }

  // The pixels of one colour inside the rectangle, as (x, y) pairs.
  static std::vector<std::pair<int, int>> PixelsOf(std::uint8_t colour, const Rect& r = {0, 0, kMaxX, kMaxY}) {
    std::vector<std::pair<int, int>> found;
    // Row by row, left to right: BarsStandOnTheTimeAxis builds its expected list in the same order
    // and compares the two as they are.
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        if (Pixel(x, y) == colour) found.emplace_back(x, y);
    return found;
  }
};

// -2.3 tells a floor from cutting off the decimals, which would give -2. 1e20 is past the range of
// a 64-bit integer, so the result may not pass through one.
TEST(FloorRealTest, TakesTheWholeNumberAtOrBelow) {
  EXPECT_EQ(FloorReal(2.7), 2);
  EXPECT_EQ(FloorReal(-2.3), -3);
  EXPECT_EQ(FloorReal(-2), -2);
  EXPECT_EQ(FloorReal(0), 0);
  EXPECT_EQ(FloorReal(1e20), 1e20);
}

// The worked examples of the value axis in a 60-pixel frame: the scale, and
// the labels from the bottom to the top.
struct ScaleCase {
  const char* name;
  std::vector<double> values;
  ValueRange range;
  // The value of one unit; lo and units are counted in it. In "Hundreds" the axis starts at 15 *
  // 10 = 150 and ends 8 units higher, at 230.
  double scale;
  // The decimal places of the scale: 4 for 1e-4, 1 for 0.1, and 0 for 1 and above.
  int shift;
  double lo;
  // The units on the axis, and the count before widening. They differ where the labels need an
  // even division: 0.5 to 10.4 takes units 0 to 11, and the axis is widened to 12 for labels two
  // apart.
  int units, tableUnits;
  std::vector<std::string> labels;
};

const ScaleCase kScaleCases[] = {
    {"Zeros", {0, 0, 0}, {}, 1e-4, 4, -1, 2, 2, {"-0.00010", "-0.00005", "0.00000", "0.00005", "0.00010"}},
    {"EqualValues", {0.5, 0.5}, {}, 1e-4, 4, 4999, 2, 2, {"0.49990", "0.49995", "0.50000", "0.50005", "0.50010"}},
    {"Hundreds", {150, 190, 230}, {}, 10, 0, 15, 8, 8, {"150", "170", "190", "210", "230"}},
    {"Tenths", {0.35, 0.5, 0.62}, {}, 0.1, 1, 3, 4, 4, {"0.3", "0.4", "0.5", "0.6", "0.7"}},
    {"ElevenUnitsWidenedToTwelve", {0.5, 10.4}, {}, 1, 0, 0, 12, 11, {"0", "2", "4", "6", "8", "10", "12"}},
    {"RangeGivenWinsOverTheValues", {1000, 2000}, {-3.2, 7.5}, 10, 0, -1, 2, 2, {"-10", "-5", "0", "5", "10"}},
};

class PlotChartScaleTest : public PlotChartTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PlotChartScaleTest, ChoosesTheScaleAndLabelsTheAxis) {
  const ScaleCase& c = GetParam();
  // The scale is checked as numbers first and then through the drawn axis, so a failure shows
  // whether the choice or the drawing went wrong.
  const ValueScale s = ChooseValueScale(k60, c.range, c.values);
  EXPECT_DOUBLE_EQ(s.scale, c.scale);
  EXPECT_EQ(s.shift, c.shift);
  EXPECT_EQ(s.lo, c.lo);
  EXPECT_EQ(s.units, c.units);
  EXPECT_EQ(s.tableUnits, c.tableUnits);
  EXPECT_EQ(s.row, 1);

  PaintFrame(k60);
  Plot(k60, c.values, c.range);
  const int intervals = static_cast<int>(c.labels.size()) - 1;
  for (int i = 0; i <= intervals; ++i) {
    const std::string& text = c.labels[static_cast<std::size_t>(i)];
    // The labels divide the 60 pixels evenly, counted up from the bottom edge: five labels stand
    // 15 rows apart, seven stand 10 apart.
    const int y = k60.y2 - static_cast<int>(std::lround(60.0 * i / intervals));
    // Labels are right-aligned, 8 pixels a character, ending 10 pixels left of the axis: "150"
    // starts at 80 - 24 - 10 = 46.
    const int x = k60.x1 - 8 * static_cast<int>(text.size()) - 10;
    EXPECT_TRUE(ShowsText(x, y - 3, text, {kAxisColour, kBackground})) << text;
    EXPECT_EQ(Pixel(k60.x1 - 6, y), kAxisColour) << "tick of " << text;
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PlotChartScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nine units are cut into 3 intervals up to a frame 119 pixels high (table
// row 1) and into 9 from 120 pixels (row 2).
TEST_F(PlotChartTest, TheTickTableRowComesFromTheFrameHeight) {
  for (const int height : {119, 120}) {
    const Rect f = {80, 30, 320, static_cast<std::int16_t>(30 + height)};
    const int step = height < 120 ? 3 : 1;
    PaintFrame(f);
    Plot(f, {0, 9}, {0, 9});
    int ticks = 0;
    // The column six pixels left of the frame crosses the ticks but not the labels, which end
    // further left, so each axis-coloured pixel in it is one tick.
    for (int y = f.y1; y <= f.y2; ++y) ticks += Pixel(f.x1 - 6, y) == kAxisColour;
    EXPECT_EQ(ticks, 9 / step + 1) << height;
    for (int v = 0; v <= 9; v += step) {
      const int y = f.y2 - static_cast<int>(std::lround(v * height / 9.0));
      EXPECT_TRUE(ShowsText(f.x1 - 18, y - 3, std::to_string(v), {kAxisColour, kBackground})) << height << ": " << v;
    }
  }
}

TEST_F(PlotChartTest, EqualValuesRunAcrossTheMiddleOfTheFrame) {
  PaintFrame(k60);
  // 0.5 is 5000 units on an axis from 4999 to 5001, half of the 60 pixels above row 90, which is
  // row 60.
  Plot(k60, {0.5, 0.5, 0.5}, {}, 0);
  // The same count over the whole screen and in row 60 proves that no pixel of the line lies
  // elsewhere. Both edges belong to the frame, hence the + 1.
  EXPECT_EQ(PixelsOf(9).size(), static_cast<std::size_t>(k60.x2 - k60.x1 + 1));
  EXPECT_EQ(CountColour(k60.x1, 60, k60.x2, 60, 9), k60.x2 - k60.x1 + 1);
}

TEST_F(PlotChartTest, AWholeMaximumLiesOnTheTopEdgeAndAnyOtherBelowIt) {
  PaintFrame(k60);
  Plot(k60, {150, 230}, {}, 0);
  EXPECT_EQ(Pixel(k60.x2, k60.y1), 9);
  PaintFrame(k60);
  // 229 is 7.9 of the 8 units above 150, or 59.25 pixels, rounded to 59: one row below the top
  // edge.
  Plot(k60, {150, 229}, {}, 0);
  EXPECT_NE(Pixel(k60.x2, k60.y1), 9);
  EXPECT_EQ(Pixel(k60.x2, k60.y1 + 1), 9);
  EXPECT_EQ(Pixel(k60.x1, k60.y2), 9);
}

TEST_F(PlotChartTest, TheLineStopsAtTheLastValueWhileTheAxisCoversEverySlot) {
  const Rect f = {80, 50, 620, 240};
  PaintFrame(f);
  // Last slot 11 with last value 4: twelve labelled positions, but data for the first five.
  Plot(f, {1, 2, 3, 4, 5}, {0, 10}, kLabelSize, kThinLine, kAxis, 11, 4);
  const int lastX = SlotX(f, 11, 4);
  for (const auto& [x, y] : PixelsOf(9)) ASSERT_LE(x, lastX) << x << "," << y;
  // The loop above would also pass for a line that ended too early; this makes sure it reaches the
  // fifth position.
  EXPECT_FALSE(PixelsOf(9, {static_cast<std::int16_t>(lastX), f.y1, static_cast<std::int16_t>(lastX), f.y2}).empty());
  for (int i = 0; i <= 11; ++i) {
    const int x = SlotX(f, 11, i);
    EXPECT_EQ(Pixel(x, f.y2 + 6), kAxisColour) << "tick " << i;
    EXPECT_EQ(Pixel(x, f.y1), kAxisColour) << "grid line " << i;
  }
  EXPECT_TRUE(ShowsText(SlotX(f, 11, 11) - 12, f.y2 + 10, "Дек"_cp, {kAxisColour, kBackground}));
}

TEST_F(PlotChartTest, OneValueIsADotAtTheLeftEdge) {
  PaintFrame(k60);
  Plot(k60, {42}, {}, 0, kThinLine, kAxis, 11, 0);
  const auto dots = PixelsOf(9);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].first, k60.x1);
}

TEST_F(PlotChartTest, ASeriesWithoutLabelsLiesOnTheScaleOfTheFirst) {
  const ValueRange range = {-12.5, 71};
  const std::vector<double> second = {3, 70, -12, 44, 20, 0, 9};
  const SeriesStyle red = {ChartKind::Line, 12, 3, 10, 0};
  PaintFrame(k60);
  Plot(k60, {0, 10, 20, 30, 40, 50, 60}, range);
  // Both calls must get the same range, because each call chooses its scale anew and the values
  // alone would give two different ones.
  Plot(k60, second, range, 0, red);
  const auto overAxes = PixelsOf(12);

  PaintFrame(k60);
  Plot(k60, second, range, 0, red);
  // Equal pixels show two things: the second series used the same scale with and without the
  // first, and nothing of the axes or the first line covers it.
  EXPECT_EQ(PixelsOf(12), overAxes);
  EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, kAxisColour), 0) << "no axis without labels";
}

TEST_F(PlotChartTest, SlotsSpreadTheRemainderOverTheFirstOnes) {
  const Rect f = {60, 55, 305, 115};  // 245 wide, 47 intervals: slot width 5, remainder 10
  PaintFrame(f);
  AxisStyle axis = kAxis;
  // Thicker axis lines would add columns beside the first grid line and upset the count below.
  axis.axisThickness = 1;
  Plot(f, std::vector<double>(48, 1), {}, 1, kThinLine, axis, 47, 47, kNoLabels);
  std::vector<int> gridX;
  // Read one row below the top edge, since a horizontal grid line on the edge itself would colour
  // every column.
  for (int x = f.x1; x <= f.x2; ++x)
    if (Pixel(x, f.y1 + 1) == kAxisColour) gridX.push_back(x);
  ASSERT_EQ(gridX.size(), 48u);
  // Ten intervals of 6 and 37 of 5 make up the 245 pixels.
  for (std::size_t i = 1; i < gridX.size(); ++i) EXPECT_EQ(gridX[i] - gridX[i - 1], i <= 10 ? 6 : 5) << i;
  EXPECT_EQ(gridX.back(), f.x2);
}

// Where the first and a later time label stand, by kind and direction.
struct TimeLabelCase {
  const char* name;
  ChartKind kind;
  TextDirection direction;
  int offset;  // from the tick
};

const TimeLabelCase kTimeLabelCases[] = {
    {"LineHorizontalCentred", ChartKind::Line, TextDirection::Horizontal, -12},
    {"LineVertical", ChartKind::Line, TextDirection::Vertical, 4},
    {"BarsHorizontalAtTheSlotsLeftEdge", ChartKind::Bars, TextDirection::Horizontal, 0},
    {"BarsVertical", ChartKind::Bars, TextDirection::Vertical, 8},
};

class PlotChartTimeLabelTest : public PlotChartTest, public ::testing::WithParamInterface<TimeLabelCase> {};

TEST_P(PlotChartTimeLabelTest, StandsAtItsTickWithTheOffset) {
  const TimeLabelCase& c = GetParam();
  const Rect f = {80, 50, 620, 240};
  AxisStyle axis = kAxis;
  axis.timeDirection = c.direction == TextDirection::Vertical ? 1 : 0;
  PaintFrame(f);
  Plot(f, std::vector<double>(12, 3), {}, kLabelSize, {c.kind, 9, 0, 10, 0}, axis, 11);
  // A line joins its points, so 12 values span 11 intervals; each bar needs a slot of its own, so
  // 12 values take 12.
  const int nSlots = c.kind == ChartKind::Line ? 11 : 12;
  const TextLook look = {kAxisColour, kBackground, 1, c.direction};
  EXPECT_TRUE(ShowsText(SlotX(f, nSlots, 0) + c.offset, f.y2 + 10, "Янв"_cp, look));
  EXPECT_TRUE(ShowsText(SlotX(f, nSlots, 5) + c.offset, f.y2 + 10, "Июн"_cp, look));
  // A line's last point has its label; the tick after the last bar has none.
  const bool lastLabelled = c.kind == ChartKind::Line;
  EXPECT_EQ(Pixel(f.x2, f.y2 + 6) == kAxisColour, lastLabelled);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlotChartTimeLabelTest, ::testing::ValuesIn(kTimeLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotChartTest, EveryThirdSlotWithTheLastTickOnTheRightEdge) {
  const Rect f = {60, 30, 300, 140};
  AxisStyle axis = kAxis;
  axis.labelEvery = 3;
  axis.axisThickness = 1;
  PaintFrame(f);
  // Label i belongs to slot 3 * i, not to slot i: the third text, "Июл", stands at slot 6. Eleven
  // labels serve slots 0 to 27 and the right edge.
  Plot(f, std::vector<double>(30, 1), {}, kLabelSize, kThinLine, axis, 29, 29,
       Labels({"Янв"_cp, "", "Июл"_cp, "", "Янв"_cp, "", "Июл"_cp, "", "Янв"_cp, "", ""}));
  std::vector<int> ticks;
  for (int x = f.x1; x <= f.x2; ++x)
    if (Pixel(x, f.y1 + 1) == kAxisColour) ticks.push_back(x);
  std::vector<int> expected;
  for (int i = 0; i * 3 <= 29; ++i) expected.push_back(SlotX(f, 29, 3 * i));
  // Slot 29 is not a multiple of 3, so the loop stops at 27 and the closing tick is added by
  // itself.
  expected.push_back(f.x2);
  EXPECT_EQ(ticks, expected);
  EXPECT_TRUE(ShowsText(SlotX(f, 29, 6) - 12, f.y2 + 10, "Июл"_cp, {kAxisColour, kBackground}));
  EXPECT_EQ(Pixel(SlotX(f, 29, 3), f.y2 + 3), kBackground) << "an empty label has no tick below the axis";
}

// A frame in the screen's corner: value labels wider than the room left of
// the axis start at x = 0, the top one no higher than y = 0, and time
// labels below the last line are moved up to it.
TEST_F(PlotChartTest, LabelsAtTheScreensEdgesStayOnIt) {
  const Rect f = {30, 2, 270, 345};  // 343 high: tick table row 5, eight intervals of 10
  PaintFrame(f);
  Plot(f, {150, 190, 230}, {}, kLabelSize, kThinLine, kAxis, 11);
  const TextLook look = {kAxisColour, kBackground};
  // Unclamped, the text would start at x = 30 - 24 - 10 = -4 and y = 2 - 3 = -1.
  EXPECT_TRUE(ShowsText(0, 0, "230", look));
  EXPECT_TRUE(ShowsText(0, f.y2 - 43 - 3, "160", look));  // 343 / 8 = 42.875 pixels up
  const int june = SlotX(f, 11, 5);
  EXPECT_EQ(Pixel(june, kMaxY), kAxisColour) << "tick";
  // The tick's own column is left out on purpose: its pixel has the axis colour as well and would
  // pass for part of the label.
  EXPECT_GT(CountColour(june - 12, kMaxY, june - 1, kMaxY, kAxisColour) +
                CountColour(june + 1, kMaxY, june + 11, kMaxY, kAxisColour),
            0)
      << "the first row of the label on the last line";
}

// Without grid lines the ticks are six pixels outside the frame; with axis
// thickness 1 no axis line is drawn; the least decimals widen the labels.
TEST_F(PlotChartTest, ShortTicksNoAxisLinesAndTheLeastDecimals) {
  AxisStyle axis = kAxis;
  axis.gridLines = 0;
  axis.axisThickness = 1;
  axis.minDecimals = 2;
  PaintFrame(k60);
  // All values equal the lower end of the range, so the series runs along the bottom row, where an
  // axis line would otherwise be.
  Plot(k60, {150, 150, 150}, {150, 230}, kLabelSize, {ChartKind::Line, 9, 1, 10, 0}, axis, 11);
  for (int i = 0; i <= 4; ++i) {
    const int y = k60.y2 - 15 * i;
    const std::string text = std::to_string(150 + 20 * i) + ".00";
    EXPECT_TRUE(ShowsText(k60.x1 - 48 - 10, y - 3, text, {kAxisColour, kBackground})) << text;
    EXPECT_EQ(CountColour(k60.x1 - 6, y, k60.x1 - 1, y, kAxisColour), 6) << text;
  }
  EXPECT_EQ(CountColour(k60.x1 + 1, k60.y1, k60.x2, k60.y2 - 1, kAxisColour), 0) << "no grid inside the frame";
  // Five rows below the top tick and ten above the next, so the pixel could only be coloured by an
  // axis line.
  EXPECT_EQ(Pixel(k60.x1, k60.y1 + 5), kFrameFill) << "no value axis line";
  EXPECT_EQ(Pixel(k60.x1 + 10, k60.y2), 9) << "the series on the time axis, which has no line of its own";
  EXPECT_EQ(Pixel(k60.x1 + 10, k60.y2 + 1), kBackground);
  const int june = SlotX(k60, 11, 5);
  EXPECT_EQ(CountColour(june, k60.y2 + 1, june, k60.y2 + 6, kAxisColour), 6) << "a tick below the axis";
}

TEST_F(PlotChartTest, AxisLinesAreThickAndTheSeriesLiesOverThem) {
  PaintFrame(k60);
  Plot(k60, {5, 5}, {}, kLabelSize, {ChartKind::Line, 9, 3, 10, 0});
  // Row 40 and column 200 are crossed away from the series, which covers rows 59 to 61.
  for (const int x : {79, 80, 81}) EXPECT_EQ(Pixel(x, 40), kAxisColour) << x;
  for (const int y : {89, 90, 91}) EXPECT_EQ(Pixel(200, y), kAxisColour) << y;
  // Both points lie within the value axis line too; the series colour there shows that the axes
  // are drawn first.
  EXPECT_EQ(Pixel(k60.x1, 60), 9);
  EXPECT_EQ(Pixel(k60.x1 + 1, 61), 9);
}

// A flat line, in each thickness: the rows it covers.
struct ThicknessCase {
  std::uint8_t thickness;
  std::vector<int> rows;  // relative to the value's row
};

TEST_F(PlotChartTest, LineThicknessesCoverTheirRows) {
  const ThicknessCase cases[] = {{1, {0}}, {2, {0, 1}}, {3, {-1, 0, 1}}};
  for (const ThicknessCase& c : cases) {
    PaintFrame(k60);
    Plot(k60, {5, 5, 5}, {0, 10}, 0, {ChartKind::Line, 9, c.thickness, 10, 0});
    std::vector<int> rows;
    // The scan goes two rows beyond the frame and counts a row if the line fills its full width.
    // The value 5 of 0 to 10 lies at row 60, and thickness 2 adds the row below it.
    for (int y = k60.y1 - 2; y <= k60.y2 + 2; ++y)
      if (CountColour(k60.x1, y, k60.x2, y, 9) == k60.x2 - k60.x1 + 1) rows.push_back(y - 60);
    EXPECT_EQ(rows, c.rows) << int{c.thickness};
    // The total rules out stray pixels in rows that are not filled completely.
    EXPECT_EQ(PixelsOf(9, k60).size(), c.rows.size() * static_cast<std::size_t>(k60.x2 - k60.x1 + 1));
  }
}

TEST_F(PlotChartTest, ALineWaitsAfterEverySegmentAndLeavesTheFillAlone) {
  SetFillSolid(13);
  Plot(k60, {1, 2, 3, 4, 5}, {}, kLabelSize, {ChartKind::Line, 9, 3, 10, 2}, kAxis, 11);
  // Five values give five pauses, one more than there are segments between them; the style's last
  // number, 2, becomes a pause of 20.
  EXPECT_EQ(backend.pauses, std::vector<int>(5, 20));
  EXPECT_EQ(Gfx().fillColour, 13);
  EXPECT_EQ(Gfx().fillPattern, SolidPattern);
  backend.pauses.clear();
  // For bars the same last number is the step by which they grow, as the next tests show, and not
  // a delay.
  Plot(k60, {1, 2, 3}, {}, kLabelSize, {ChartKind::Bars, 9, 0, 10, 2}, kAxis, 11);
  EXPECT_TRUE(backend.pauses.empty()) << "bars grow without pauses";
}

// Four bars of half the slot width, one per slot, barOffset to the right.
TEST_F(PlotChartTest, BarsStandOnTheTimeAxis) {
  const Rect f = {80, 30, 320, 90};  // 240 wide, 4 slots of 60: bars 30 wide
  PaintFrame(f);
  Plot(f, {5, 10, 2.5, 0}, {0, 10}, 0, {ChartKind::Bars, 9, 0, 10, 0}, kAxis, 3);
  // Rows for 5, 10, 2.5 and 0 at 6 pixels a unit. The bar for 0 still covers the bottom row.
  const int tops[] = {60, 30, 75, 90};
  std::vector<std::pair<int, int>> expected;
  for (int y = 0; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x)
      for (int i = 0; i < 4; ++i) {
        // A bar width of 0 in the style stands for half the slot, 30 pixels here; with both edges
        // included a bar covers 31 columns.
        const int left = f.x1 + 60 * i + 10;
        if (x >= left && x <= left + 30 && y >= tops[i] && y <= f.y2) expected.emplace_back(x, y);
      }
  EXPECT_EQ(PixelsOf(9), expected);
}

TEST_F(PlotChartTest, AGrowingBarEndsShortOfItsValueByTheRemainderOfItsSteps) {
  // Value row 60, barOffset 10: it grows 20 pixels in steps of 7, the last top at 60 + 20 mod 7.
  PaintFrame(k60);
  // The bar is 30 rows high and grows through 30 - 10 = 20 of them. Two steps of 7 leave 6 over,
  // so the top stops at row 66 and not at 60.
  Plot(k60, {5, 5}, {0, 10}, 0, {ChartKind::Bars, 9, 8, 10, 7}, kAxis, 1);
  const int x = k60.x1 + 10;
  EXPECT_EQ(Pixel(x, 66), 9);
  EXPECT_EQ(Pixel(x, 65), kFrameFill);
  EXPECT_EQ(Pixel(x, k60.y2), 9);
}

TEST_F(PlotChartTest, AGrowingThreeDimensionalBarGetsItsTopFaceOnlyAtTheEnd) {
  const Rect f = {80, 30, 320, 150};
  const SeriesStyle style = {ChartKind::Bars3D, 10, 20, 10, 5};
  PaintFrame(f);
  Plot(f, {7, 7}, {0, 10}, 0, style, kAxis, 1);
  // Taken before PaintFrame clears the screen for the picture it is compared with.
  const Pixels grown = TheScreen().pixels;

  // The same bar drawn at once, at the top where the growth ends.
  const ValueScale s = ChooseValueScale(f, {0, 10}, std::vector<double>{7, 7});
  // The value is turned into units, counted from the lower end and divided by the units per pixel:
  // 7 of 10 on 120 pixels is 84 rows up, row 66.
  const int y = f.y2 - static_cast<int>(std::lround((7 / s.scale - s.lo) / s.unitsPerPixel));
  const int h = f.y2 - y - 10;
  PaintFrame(f);
  SetColor(10);
  SetFillSolid(10);
  // With h = 150 - 66 - 10 = 74 the steps of 5 leave 4 over, so the finished top is at row 70. A
  // top face left behind by an earlier step of the growth would show up as a difference.
  for (const int x : {SlotX(f, 2, 0) + 10, SlotX(f, 2, 1) + 10}) Bar3D(x, y + h % 5, x + 20, f.y2, 10, true);
  EXPECT_EQ(Differences(grown, TheScreen().pixels), 0);
}

TEST_F(PlotChartTest, CylindersHaveALidInTheDarkerColour) {
  const Rect f = {80, 30, 320, 150};
  PaintFrame(f);
  Plot(f, {7, 7}, {0, 10}, 0, {ChartKind::Cylinders, 12, 24, 10, 3}, kAxis, 1);
  // 7 lies at row 66; the growth of 59 pixels in steps of 3 ends 2 rows lower.
  const int centre = f.x1 + 10 + 12;
  EXPECT_EQ(Pixel(centre, 68), 4) << "lid";
  EXPECT_EQ(Pixel(centre, 100), 12) << "body";
  EXPECT_EQ(Pixel(centre - 13, 100), 12) << "a pixel wider than the lid on each side";
  EXPECT_EQ(Pixel(centre + 13, 100), 12);
  EXPECT_EQ(Pixel(centre + 14, 100), kFrameFill);
  EXPECT_EQ(Pixel(centre, 50), kFrameFill);
}

// Data at the extremes of the six-byte real, and ranges no scale can hold
// exactly: the scale stays inside the table and every kind draws and returns.
struct ExtremeCase {
  const char* name;
  std::vector<double> values;
  ValueRange range;
};

// Beyond the largest and smallest magnitudes, the cases aim at widening equal values: at 1e16
// neighbouring doubles are 2 apart, so adding 1 gives the same number back and the range would
// stay empty.
const ExtremeCase kExtremeCases[] = {
    {"LargestMagnitudes", {1.7e38, -1.7e38, 1.7e38}, {}},
    {"EqualLargest", {1.7e38, 1.7e38}, {}},
    {"EqualMostNegative", {-1.7e38, -1.7e38}, {}},
    {"NearTheSmallest", {1e-38, 3e-39, 2e-38}, {}},
    {"EqualSmallest", {2.9e-39, 2.9e-39}, {}},
    {"EqualLarge", {123456789012.0, 123456789012.0}, {}},
    {"EqualBeyondADoublesPrecision", {1e16, 1e16}, {}},
    {"EqualNearTheSeed", {9e37, 9e37}, {}},
    {"MinAboveMax", {5, 4}, {5, 3}},
    {"UnwidenedSeeds", {1, 2}, {1e38, -1e38}},
    {"RangeOfExtremes", {0, 1}, {-1.7e38, 1.7e38}},
};

class PlotChartExtremeTest : public PlotChartTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(PlotChartExtremeTest, DrawsAndReturns) {
  const ExtremeCase& c = GetParam();
  const ValueScale s = ChooseValueScale(k60, c.range, c.values);
  // These bounds keep the tick table lookup within its entries. unitsPerPixel must be above zero
  // because values are divided by it to find their rows.
  EXPECT_GE(s.tableUnits, 1);
  EXPECT_LE(s.tableUnits, 11);
  EXPECT_TRUE(std::isfinite(s.lo));
  EXPECT_GT(s.unitsPerPixel, 0);
  // No pixels are checked here: the test passes if every kind comes back from drawing. A growth
  // step of 1 is the finest, so the bars take the longest way to their tops.
  for (const ChartKind kind : {ChartKind::Line, ChartKind::Bars, ChartKind::Bars3D, ChartKind::Cylinders}) {
    PaintFrame(k60);
    Plot(k60, c.values, c.range, kLabelSize, {kind, 12, 0, 10, 1});
  }
}

INSTANTIATE_TEST_SUITE_P(Values, PlotChartExtremeTest, ::testing::ValuesIn(kExtremeCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
