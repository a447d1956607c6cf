// Time per chart: PlotChart of one 48-month line in the single-chart frame
// with axes, grid lines and labels, and the whole four-chart screen, both
// without the pauses of the screen's lines. Targets: 30 us and 150 us.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphs/chart_screen.h"
#include "graphs/graph_file.h"
#include "graphs/plot_chart.h"
#include "platform/backends/headless_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"

namespace {
HeadlessBackend gChartBackend;
constexpr SeriesStyle kNoPause = {ChartKind::Line, 9, 3, 10, 0};

void StartCharts() {
  UseBackend(gChartBackend);
  HeapReset();
  InitGraph();
  ClearDevice();
}

// A cycle of 48 months whose every series moves.
GraphFile Cycle() {
  GraphFile graph;
  graph.months = kMaxGraphMonths;
  for (int p = 0; p < kGraphSeries; ++p)
    for (int m = 0; m < kMaxGraphMonths; ++m)
      graph.series[static_cast<std::size_t>(p)][static_cast<std::size_t>(m)] =
          100 + 10 * p + 3 * m + 8 * std::sin(m * 0.7 + p);
  return graph;
}

// Labels every three months, as the screen prepares them for 48 months.
std::vector<std::uint8_t> QuarterLabels() {
  std::vector<std::uint8_t> labels(5 * 17, 0);
  for (int q = 0; q < 16; q += 2) {
    const char* name = q % 4 == 0 ? "\x9f\xad\xa2" : "\x88\xee\xab";  // Янв, Июл
    labels[static_cast<std::size_t>(5 * q)] = 3;
    for (int i = 0; i < 3; ++i) labels[static_cast<std::size_t>(5 * q + 1 + i)] = static_cast<std::uint8_t>(name[i]);
  }
  return labels;
}

void PlotOneLine(benchmark::State& state) {
  StartCharts();
  const GraphFile graph = Cycle();
  const std::vector<std::uint8_t> labels = QuarterLabels();
  AxisStyle axis = kChartAxisStyle;
  axis.timeDirection = 0;
  axis.labelEvery = 3;
  const Rect frame = {80, 50, 620, 290};
  for (auto _ : state) {
    PlotChart(frame, axis, kNoPause, 47, 47, 5, {}, graph.Series(0), labels, kTickTable);
    benchmark::DoNotOptimize(TheScreen().pixels.data());
    benchmark::ClobberMemory();
  }
}

void FourCharts(benchmark::State& state, std::array<std::uint8_t, 4> chosen) {
  StartCharts();
  const GraphFile graph = Cycle();
  AxisStyle axis = kChartAxisStyle;
  for (auto _ : state) {
    DrawCharts(chosen, graph, axis, kNoPause);
    benchmark::DoNotOptimize(TheScreen().pixels.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(PlotOneLine)->Name("chart: 48-month line, single frame")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(FourCharts, singles, std::array<std::uint8_t, 4>{1, 3, 5, 8})
    ->Name("chart: four-chart screen, four single series")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(FourCharts, pairs, std::array<std::uint8_t, 4>{2, 4, 21, 1})
    ->Name("chart: four-chart screen, three pairs and a single")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
