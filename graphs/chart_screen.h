// The chart screen of the graphs: one to four indicators of the graph file
// as charts, in the layout for their number, with titles, unit lines or the
// legends of a pair, and the years under the time axis.
#pragma once

#include <cstdint>
#include <span>

#include "graphs/graph_file.h"
#include "graphs/plot_chart.h"

// The styles of every chart: a thick blue line pausing 10 ms after each
// segment (the second series of a pair in light red), grid lines, labels
// horizontal; DrawCharts sets the direction and spacing of the time labels.
inline constexpr AxisStyle kChartAxisStyle = {.axisColour = 0,
                                              .axisThickness = 3,
                                              .minDecimals = 0,
                                              .valueFont = 0,
                                              .valueCharSize = 1,
                                              .timeFont = 0,
                                              .timeDirection = 1,
                                              .timeCharSize = 1,
                                              .labelEvery = 1,
                                              .gridLines = 1};
inline constexpr SeriesStyle kChartSeriesStyle = {.kind = ChartKind::Line,
                                                  .colour = 9,
                                                  .thickness = 3,
                                                  .barOffset = 10,
                                                  .animation = 1};
inline constexpr std::uint8_t kSecondSeriesColour = 12;

inline constexpr int kMaxCharts = 4;

// Paints the whole screen and draws the charts of chosen (indicator numbers
// 1..22 in the order chosen; numbers outside are skipped, and only the first
// four count) over the months of graph. A graph without months gives the
// titles, legends and empty frames. axis keeps the time-label spacing set
// here for later passes, as the screen does; series gives the kind and the
// pause (kChartSeriesStyle on the screen, no pause for measuring).
void DrawCharts(std::span<const std::uint8_t> chosen, const GraphFile& graph, AxisStyle& axis,
                const SeriesStyle& series);
