// The chart plotter: one time series drawn into a rectangular frame, with a
// value scale between whole multiples of a power of ten, the value axis and
// its labels, the time axis with its ticks and labels, optional grid lines,
// and the series as a line or as one of three kinds of bars.
//
// PlotChart keeps no state: everything comes through its arguments. It never
// clears or fills its frame (paint the background first). Several series
// share one chart when the first is drawn with labels (labelSize > 0) and the
// others with the same frame and the same non-zero ValueRange but labelSize
// 0, which draws the series only, on exactly the same scale.
//
// The drawing colour, line thickness, fill and text style it sets stay set
// when it returns; the Line kind changes no fill setting.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/geometry.h"

enum class ChartKind : std::uint8_t { Line = 1, Bars = 2, Bars3D = 3, Cylinders = 4 };  // other values: no series

struct AxisStyle {
  std::uint8_t axisColour;     // ticks, grid lines, axis lines and every label
  std::uint8_t axisThickness;  // of the two axis lines drawn last; 1 = no separate axis lines
  std::uint8_t minDecimals;    // least number of decimals of the value labels
  std::uint8_t valueFont;
  std::uint8_t valueCharSize;
  std::uint8_t timeFont;
  std::uint8_t timeDirection;  // 0 time labels horizontal, 1 vertical
  std::uint8_t timeCharSize;
  std::uint8_t labelEvery;     // a time tick (and label) every labelEvery slots
  std::uint8_t gridLines;      // 0 short ticks only, else ticks across the whole frame
};

struct SeriesStyle {
  ChartKind kind;
  std::uint8_t colour;     // Cylinders need 8 or more: the lid is drawn in colour - 8
  std::uint8_t thickness;  // Line: 1 normal, 3 thick, 2 a normal line doubled one pixel lower.
                           // Bars: the bar width in pixels, 0 = half the slot width
  std::uint8_t barOffset;  // bars: pixels between x1 and the first bar, and the height a growing bar starts at
  std::uint8_t animation;  // Line: a pause of animation x 10 ms after each segment (on the headless
                           // backend a virtual one). Bars: grow in steps of animation pixels. 0 = neither
};

// The range a chart's value axis must cover. Both zero: the plotter takes
// the smallest and the largest of the values it draws.
struct ValueRange {
  double min = 0;
  double max = 0;
};

// Six rows of eleven: entry [row * 11 + units - 1] is the number of value
// intervals for a frame with (y2 - y1) div 60 = row whose axis spans units
// scaled units. The column for 11 units serves the axis widened to 12.
using TickTable = std::array<std::uint8_t, 66>;
extern const TickTable kTickTable;  // the one table of the system

// The largest whole number not above x.
double FloorReal(double x);

// The value axis of a chart: a value v lies at scaled units v / scale, and
// its screen row is y2 - round((v / scale - lo) / unitsPerPixel). lo sits on
// the time axis and lo + units on the frame's top edge.
struct ValueScale {
  double scale = 1;  // a power of ten
  int shift = 0;     // how many times the span was multiplied by ten
  double lo = 0;
  int units = 1;       // 1 to 12
  int tableUnits = 1;  // the TickTable column: units, or 11 for the widened 12
  int row = 0;         // the TickTable row
  double unitsPerPixel = 0;
};

// The scale PlotChart uses for these values (the elements it draws) in this
// frame. Whatever the values and the range, the result stays inside the
// table (units 1 to 12, row 0 to 5) and is found in a bounded number of steps.
ValueScale ChooseValueScale(const Rect& frame, const ValueRange& valueRange, std::span<const double> values);

// Draws one chart.
//  frame      the chart; the value axis is x = x1, the time axis y = y2. At
//             least one pixel wide and high.
//  lastSlot   the last position of the time axis, at least 1: a Line chart
//             has lastSlot + 1 points (lastSlot intervals), a bar chart
//             lastSlot + 1 bars.
//  lastValue  the last element of series that exists; elements
//             0 .. min(lastSlot, lastValue) are drawn (never more than the
//             span holds). At least 0.
//  labelSize  bytes from one time label to the next; 0 draws the series
//             only (no ticks, labels, grid or axis lines).
//  valueRange (0, 0) to scale the series to its own values; else the range
//             every series of the chart shares.
//  series     the values, as the six-byte reals of the data files decode.
//  timeLabels length-prefixed strings (a length byte, then code page 866),
//             label i starting at byte i * labelSize. With labelSize > 0 the
//             labels 0 .. ceil(n / labelEvery) are read, n being lastSlot
//             for a Line and lastSlot + 1 for bars; a label that does not lie
//             wholly inside the span counts as empty. Empty labels are valid
//             (a run of zero bytes gives ticks and grid lines without text).
//  tickTable  kTickTable.
void PlotChart(const Rect& frame, AxisStyle axisStyle, SeriesStyle seriesStyle, std::int16_t lastSlot,
               std::int16_t lastValue, std::int16_t labelSize, const ValueRange& valueRange,
               std::span<const double> series, std::span<const std::uint8_t> timeLabels, const TickTable& tickTable);
