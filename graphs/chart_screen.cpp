#include "graphs/chart_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "data/game_state.h"
#include "data/month_labels.h"
#include "platform/graphics/graphics.h"
#include "ui/utilities.h"

namespace {
// Chart i of n chosen takes frame i of layout n: one column of wide frames
// for one or two charts, two columns of narrow ones for three or four.
constexpr std::array<std::array<Rect, kMaxCharts>, kMaxCharts> ChartLayouts = {{
    {{{80, 50, 620, 290}}},
    {{{80, 30, 600, 125}, {80, 205, 600, 300}}},
    {{{60, 30, 300, 140}, {385, 30, 625, 140}, {60, 210, 300, 320}}},
    {{{60, 30, 300, 140}, {385, 30, 625, 140}, {60, 210, 300, 320}, {385, 210, 625, 320}}},
}};

inline constexpr std::array<ShortString<3>, 12> MonthInitials = {{
    "Я"_cp, "Ф"_cp, "М"_cp, "А"_cp, "М"_cp, "И"_cp, "И"_cp, "А"_cp, "С"_cp, "О"_cp, "Н"_cp, "Д"_cp,
}};

constexpr std::uint8_t kScreenColour = 5, kFrameFill = 7, kTextColour = 0;
constexpr int kLabelSize = 5;
constexpr int kMaxTimeLabels = kMaxGraphMonths / 3 + 2;
using TimeLabels = std::array<std::uint8_t, kLabelSize * kMaxTimeLabels>;

struct Layout {
  int count;    // charts on the screen
  int columns;  // of charts
  bool Single() const { return count == 1; }
};

void PutLabel(TimeLabels& labels, int i, std::string_view text) {
  std::uint8_t* at = &labels[static_cast<std::size_t>(i * kLabelSize)];
  at[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), at + 1);
}

// Month names at every month of a file of up to a year (initials in narrow
// frames); for longer files a tick every three months, January and July
// named, and no name on a last tick that falls between them. Returns the
// row of the years.
int PrepareTimeLabels(TimeLabels& labels, const Rect& f, int lastMonth, const Layout& layout, AxisStyle& axis) {
  if (lastMonth < 12) {
    const auto& names = layout.columns == 1 ? MonthLabels : MonthInitials;
    for (int i = 0; i < 12; ++i) PutLabel(labels, i, names[static_cast<std::size_t>(i)]);
    return f.y2 + 20 + 18 * (2 - layout.columns);
  }
  axis.timeDirection = 0;
  axis.labelEvery = 3;
  const int last = lastMonth / 3 + 1;
  for (int q = 0; q <= last; ++q)
    PutLabel(labels, q, q % 4 == 0 ? MonthLabels[0].view() : q % 4 == 2 ? MonthLabels[6].view() : std::string_view{});
  if (lastMonth % 6 != 0) PutLabel(labels, last, "");
  return f.y2 + 20;
}

// The unit label after the title, and a short line in each series' colour
// before its legend text.
void DrawLegend(const Rect& f, const PairLegend& legend, int titleWidth, const Layout& layout) {
  const int pairWidth = TextWidth(legend.unitLabel);
  const bool wide = layout.count <= 2;
  const int lineLength = wide ? 70 : 20, gap = wide ? 30 : 0;
  OutTextXY(std::min(GetMaxX() - pairWidth, (f.x1 + f.x2 + titleWidth - pairWidth) / 2),
            f.y1 - (layout.Single() ? 28 : 20), legend.unitLabel);
  const int firstWidth = TextWidth(legend.first) + 15;
  OutTextXY(f.x1 + lineLength + gap, f.y1 - 10, legend.first);
  OutTextXY(f.x1 + 2 * lineLength + 2 * gap + firstWidth, f.y1 - 10, legend.second);
  SetLineStyle(3);
  SetColor(kChartSeriesStyle.colour);
  Line(f.x1 + gap, f.y1 - 6, f.x1 + gap + lineLength, f.y1 - 6);
  SetColor(kSecondSeriesColour);
  Line(f.x1 + firstWidth + 2 * gap + lineLength, f.y1 - 6, f.x1 + firstWidth + 2 * gap + 2 * lineLength, f.y1 - 6);
}

void DrawHeading(const Rect& f, int n, const Layout& layout) {
  const GraphIndicator& ind = Indicator(n);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  const int pairWidth = IsPaired(n) ? TextWidth(LegendOf(n).unitLabel) : 0;
  SetColor(kTextColour);
  SetTextStyle(0, TextDirection::Horizontal, layout.Single() ? 2 : 1);
  const std::string title = layout.Single() ? std::string(ind.caption.view()) : UpperCase866(ind.caption);
  const int titleWidth = TextWidth(title);
  OutTextXY(std::min(GetMaxX() - titleWidth - pairWidth, (f.x1 + f.x2 - titleWidth - pairWidth) / 2),
            f.y1 - (layout.Single() ? 35 : 20), title);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  if (IsPaired(n)) DrawLegend(f, LegendOf(n), titleWidth, layout);
  SetColor(kTextColour);
  const std::string_view unit = UnitCaptions[ind.unit];
  if (!IsPaired(n) && !unit.empty())
    OutTextXY((f.x1 + f.x2 - TextWidth(unit)) / 2, f.y1 - (layout.Single() ? 15 : 10), unit);
}

// The year of every January, under the time axis.
void DrawYears(const Rect& f, int lastMonth, int yearY) {
  const int yearStep = 12 * static_cast<int>(std::round(static_cast<double>(f.x2 - f.x1) / std::max(12, lastMonth)));
  for (int q = 0; q <= lastMonth / 12; ++q) {
    const std::string year = std::to_string(gameState.baseYear + q);
    OutTextXY(std::min(GetMaxX() - TextWidth(year), f.x1 + q * yearStep), yearY, year);
  }
}

// Both series of a pair on one scale: the range over all their months.
ValueRange PairRange(const GraphFile& graph, int position) {
  ValueRange range = {1E38, -1E38};
  for (const int p : {position, position + 1})
    for (const double v : graph.Series(p)) range.min = std::min(range.min, v), range.max = std::max(range.max, v);
  return range;
}

void DrawChart(const Rect& f, int n, const Layout& layout, const GraphFile& graph, AxisStyle& axis,
               SeriesStyle series) {
  const int lastMonth = graph.months - 1;
  TimeLabels labels{};
  const int yearY = PrepareTimeLabels(labels, f, lastMonth, layout, axis);
  DrawHeading(f, n, layout);
  if (graph.months > 0) DrawYears(f, lastMonth, yearY);
  SetFillSolid(kFrameFill);
  Bar(f.x1, f.y1, f.x2, f.y2);
  if (graph.months == 0) return;  // no time axis to draw
  const int position = Indicator(n).position;
  const ValueRange range = IsPaired(n) ? PairRange(graph, position) : ValueRange{};
  const auto lastSlot = static_cast<std::int16_t>(std::max(lastMonth, 11));
  const auto lastValue = static_cast<std::int16_t>(lastMonth);
  PlotChart(f, axis, series, lastSlot, lastValue, kLabelSize, range, graph.Series(position), labels, kTickTable);
  if (!IsPaired(n)) return;
  series.colour = kSecondSeriesColour;
  PlotChart(f, axis, series, lastSlot, lastValue, 0, range, graph.Series(position + 1), labels, kTickTable);
}
}  // namespace

void DrawCharts(std::span<const std::uint8_t> chosen, const GraphFile& graph, AxisStyle& axis,
                const SeriesStyle& series) {
  std::array<std::uint8_t, kMaxCharts> charts{};
  int count = 0;
  for (const std::uint8_t n : chosen)
    if (n >= 1 && n <= kIndicatorCount && count < kMaxCharts) charts[static_cast<std::size_t>(count++)] = n;
  SetFillSolid(kScreenColour);
  Bar(0, 0, GetMaxX(), GetMaxY());
  if (count == 0) return;
  const Layout layout = {.count = count, .columns = std::min(2, (count + 1) / 2)};
  axis.timeDirection = static_cast<std::uint8_t>(2 - layout.columns);
  for (int i = 0; i < count; ++i)
    DrawChart(ChartLayouts[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(i)],
              charts[static_cast<std::size_t>(i)], layout, graph, axis, series);
}
