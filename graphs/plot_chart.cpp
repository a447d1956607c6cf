#include "graphs/plot_chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/real48.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "ui/utilities.h"

const TickTable kTickTable = {
    2, 4, 3, 4, 2,  3,  2, 4, 3, 4,  3,   // height 0-59
    5, 4, 6, 4, 5,  6,  7, 4, 3, 5,  6,   // 60-119
    5, 4, 6, 4, 5,  6,  7, 4, 9, 10, 6,   // 120-179
    5, 10, 6, 8, 5, 6,  7, 8, 9, 10, 6,   // 180-239
    10, 10, 6, 8, 10, 12, 7, 8, 9, 10, 12,  // 240-299
    10, 10, 6, 8, 10, 12, 7, 8, 9, 10, 12,  // 300-359
};

namespace {
// The six-byte real nearest to 0.001, just below it.
constexpr double kLeastSpan = 0.0009999999999994458;
// The searches for the least and greatest value start from these.
constexpr double kMinSeed = 1E38, kMaxSeed = -1E38;
// A finite span reaches 1..10 within about 310 steps of ten; the bound only
// stops what is not finite.
constexpr int kMaxScaleSteps = 400;
constexpr int kTableRows = 6, kTableColumns = 11;

// A screen coordinate from a computed one: far-off points keep their side
// of the screen within 16 bits, so that every drawing stays finite.
int ToCoord(double v) {
  if (std::isnan(v)) return INT16_MAX;
  return static_cast<int>(std::clamp(v, double{INT16_MIN}, double{INT16_MAX}));
}

struct TimeAxis {
  int nSlots;
  int slotWidth;
  int rem;
  int x1;

  // The left edge of slot i; the first |rem| slots are one pixel wider
  // (narrower when rem is negative), so the last position is x2.
  int Position(int i) const {
    const int sign = rem > 0 ? 1 : rem < 0 ? -1 : 0;
    return x1 + i * slotWidth + sign * std::min(i, std::abs(rem));
  }
};

TimeAxis MakeTimeAxis(const Rect& frame, ChartKind kind, int lastSlot) {
  const int nSlots = std::max(1, kind == ChartKind::Line ? lastSlot : lastSlot + 1);
  const int width = frame.x2 - frame.x1;
  const int slotWidth = static_cast<int>(std::round(static_cast<double>(width) / nSlots));
  return {nSlots, slotWidth, width - nSlots * slotWidth, frame.x1};
}

bool IsBarKind(ChartKind kind) {
  return kind == ChartKind::Bars || kind == ChartKind::Bars3D || kind == ChartKind::Cylinders;
}

int ScreenRow(const Rect& frame, const ValueScale& s, double v) {
  return ToCoord(frame.y2 - std::round((v / s.scale - s.lo) / s.unitsPerPixel));
}

// Label i of a run of labelSize-byte strings, empty when it is not wholly
// in the span.
std::string_view LabelAt(std::span<const std::uint8_t> labels, int labelSize, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(labelSize);
  if (at >= labels.size() || labels[at] > labels.size() - at - 1) return {};
  return {reinterpret_cast<const char*>(labels.data() + at + 1), labels[at]};
}

void DrawValueAxis(const Rect& frame, const AxisStyle& axis, const ValueScale& s, const TickTable& table) {
  SetColor(axis.axisColour);
  SetLineStyle(1);
  SetTextStyle(axis.valueFont, TextDirection::Horizontal, axis.valueCharSize);
  const int ticks = table[static_cast<std::size_t>(s.row * kTableColumns + s.tableUnits - 1)];
  const double step = static_cast<double>(s.units) / ticks;
  const double tickValue = s.scale * step * std::pow(10.0, s.shift);
  int decimals = s.shift + (tickValue > -1 && tickValue < 1 ? 1 : 0);
  decimals = std::max<int>(decimals, axis.minDecimals);
  int halfHeight = 0;
  for (int i = 0; i <= ticks; ++i) {
    const std::string formatted = FormatReal((i * step + s.lo) * s.scale, 12, decimals, 12);
    const std::string_view text = TrimSpaces(formatted, 1);
    if (i == 0) halfHeight = TextHeight(text) / 2 - 1;
    const int y = ToCoord(frame.y2 - std::round(i * step / s.unitsPerPixel));
    Line(std::max(0, frame.x1 - 6), y, axis.gridLines != 0 ? frame.x2 : frame.x1, y);
    OutTextXY(std::max(0, frame.x1 - TextWidth(text) - 10), std::max(0, y - halfHeight), text);
  }
}

void DrawTimeAxis(const Rect& frame, const AxisStyle& axis, ChartKind kind, const TimeAxis& t,
                  std::span<const std::uint8_t> labels, int labelSize) {
  const bool vertical = axis.timeDirection != 0;
  SetTextStyle(axis.timeFont, vertical ? TextDirection::Vertical : TextDirection::Horizontal, axis.timeCharSize);
  const int every = std::max<int>(1, axis.labelEvery);
  const int lastTick = (t.nSlots + every - 1) / every;
  int offset = 0;
  for (int i = 0; i <= lastTick; ++i) {
    const int slot = i * every;
    const std::string_view label = slot < t.nSlots || kind == ChartKind::Line ? LabelAt(labels, labelSize, i)
                                                                              : std::string_view{};
    const int x = slot <= t.nSlots ? t.Position(slot) : frame.x2;
    const int tickEnd = std::min(label.empty() ? int{frame.y2} : frame.y2 + 6, GetMaxY());
    Line(x, axis.gridLines != 0 ? frame.y1 : frame.y2, x, tickEnd);
    if (i == 0) {
      if (kind == ChartKind::Line) offset = vertical ? TextHeight(label) / 2 : -(TextWidth(label) / 2);
      else offset = vertical ? TextHeight(label) : 0;
    }
    OutTextXY(x + offset, std::min(tickEnd + 4, GetMaxY()), label);
  }
}

void DrawAxisLines(const Rect& frame, const AxisStyle& axis) {
  if (axis.axisThickness == 1) return;
  SetLineStyle(axis.axisThickness);
  Line(frame.x1, std::max<int>(frame.y1, 0), frame.x1, frame.y2);
  Line(frame.x1, frame.y2, std::min<int>(frame.x2, GetMaxX()), frame.y2);
}

// One bar kind's bar with its top at the given row; lid is the last step.
void DrawBar(const Rect& frame, const SeriesStyle& style, int x, int top, int barWidth, bool lastStep) {
  switch (style.kind) {
    case ChartKind::Bars:
      Bar(x, top, x + barWidth, frame.y2);
      break;
    case ChartKind::Bars3D:
      Bar3D(x, top, x + barWidth, frame.y2, barWidth / 2, lastStep);
      break;
    case ChartKind::Cylinders: {
      const int base = frame.y2 - barWidth / 4 - style.barOffset;
      SetFillSolid(style.colour);
      FillEllipse(x + barWidth / 2, base, barWidth / 2, barWidth / 4);
      Bar(x - 1, top, x + barWidth + 1, base);
      SetFillSolid(static_cast<std::uint8_t>(style.colour - 8));
      FillEllipse(x + barWidth / 2, top, barWidth / 2, barWidth / 4);
      break;
    }
    default:
      break;
  }
}

// A bar growing from the bottom in steps of animation pixels, or drawn at
// once. The steps whose top lies above the screen leave the same pixels as
// the last one, so they are drawn once, as the last.
// not-bug: a growing bar ends h mod animation pixels short of its value.
void DrawGrowingBar(const Rect& frame, const SeriesStyle& style, const TimeAxis& t, int x, int y, int barWidth) {
  int h = 0;
  if (style.animation != 0) {
    h = frame.y2 - y - style.barOffset;
    if (style.kind == ChartKind::Cylinders) h -= t.slotWidth / 8;
  }
  const int stepSize = std::max<int>(style.animation, 1);
  const int hidden = -(barWidth + 2);  // a top above this shows nothing of the bar's top
  for (int k = h / stepSize; k >= 0; --k) {
    int top = y + h % stepSize + stepSize * k;
    if (k > 0 && top < hidden) k = 0, top = y + h % stepSize;
    DrawBar(frame, style, x, top, barWidth, k == 0);
  }
}

void DrawSeries(const Rect& frame, const SeriesStyle& style, const TimeAxis& t, const ValueScale& s,
                std::span<const double> values) {
  SetColor(style.colour);
  const bool bars = IsBarKind(style.kind);
  if (style.kind == ChartKind::Line) SetLineStyle(style.thickness == 3 ? 3 : 1);
  else if (style.kind == ChartKind::Cylinders) SetLineStyle(1);
  else if (bars) SetFillSolid(style.colour);
  const int barWidth = style.thickness != 0 ? style.thickness : t.slotWidth / 2;
  int px = 0, py = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int x = t.Position(static_cast<int>(i)) + (bars ? style.barOffset : 0);
    const int y = ScreenRow(frame, s, values[i]);
    if (i == 0) px = x, py = y;
    if (style.kind == ChartKind::Line) {
      Line(px, py, x, y);
      if (style.thickness == 2) Line(px, py + 1, x, y + 1);
      if (style.animation != 0) Delay(style.animation * 10);
    } else if (bars) {
      DrawGrowingBar(frame, style, t, x, y, barWidth);
    }
    px = x, py = y;
  }
}
}  // namespace

double FloorReal(double x) {
  const double whole = std::trunc(x);
  return whole > x ? whole - 1 : whole;
}

ValueScale ChooseValueScale(const Rect& frame, const ValueRange& valueRange, std::span<const double> values) {
  double lo0 = valueRange.min, hi0 = valueRange.max;
  if (lo0 == 0 && hi0 == 0) {
    lo0 = kMinSeed, hi0 = kMaxSeed;
    for (const double v : values) lo0 = std::min(lo0, v), hi0 = std::max(hi0, v);
  }
  ValueScale s;
  double span = hi0 - lo0;
  if (span < 0.001) span = kLeastSpan;
  const double factor = span > 1 ? 0.1 : 10;
  for (int i = 0; i < kMaxScaleSteps && (span < 1 || span >= 10); ++i) {
    if (factor == 10) ++s.shift;
    span *= factor, lo0 *= factor, hi0 *= factor;
    s.scale /= factor;
  }
  double lo = FloorReal(lo0), hi = FloorReal(hi0);
  if (hi0 != hi || hi == lo) hi += 1;
  if (hi0 - lo0 < 0.1) lo -= 1;
  // 1 to 11 for any range a double holds exactly. A range whose min is above
  // its max, or values whose scaled units are beyond a double's precision,
  // get the nearest of those, so the table is never indexed outside.
  const double units = std::round(hi - lo);
  s.units = units >= 1 ? static_cast<int>(std::min(units, 11.0)) : 1;
  s.lo = std::isfinite(lo) ? lo : 0;
  s.tableUnits = s.units;
  if (s.units == 11) s.units = 12;
  const int height = frame.y2 - frame.y1;
  s.row = std::clamp(height / 60, 0, kTableRows - 1);
  s.unitsPerPixel = static_cast<double>(s.units) / std::max(height, 1);
  return s;
}

void PlotChart(const Rect& frame, AxisStyle axisStyle, SeriesStyle seriesStyle, std::int16_t lastSlot,
               std::int16_t lastValue, std::int16_t labelSize, const ValueRange& valueRange,
               std::span<const double> series, std::span<const std::uint8_t> timeLabels, const TickTable& tickTable) {
  const int last = std::min<int>({lastSlot, lastValue, static_cast<int>(series.size()) - 1});
  const std::span<const double> values = series.first(static_cast<std::size_t>(std::max(last + 1, 0)));
  const ValueScale scale = ChooseValueScale(frame, valueRange, values);
  const TimeAxis time = MakeTimeAxis(frame, seriesStyle.kind, lastSlot);
  if (labelSize > 0) {
    DrawValueAxis(frame, axisStyle, scale, tickTable);
    DrawTimeAxis(frame, axisStyle, seriesStyle.kind, time, timeLabels, labelSize);
    DrawAxisLines(frame, axisStyle);
  }
  DrawSeries(frame, seriesStyle, time, scale, values);
}
