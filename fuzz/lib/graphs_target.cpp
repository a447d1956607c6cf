// The graph file and the charts: any "Graphs.prz" gives its whole records,
// at most 48, exactly as stored; one to four charts of any indicators (and
// numbers that name none) are drawn in their layout from it without ending
// the program or keeping heap.
#include <array>

#include "data/real48.h"
#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_world.h"
#include "graphs/chart_screen.h"
#include "graphs/graph_file.h"
#include "platform/heap.h"

// The input: the number of charts (1 + byte mod 4), four indicator numbers
// (byte mod 24: 0 and 23 name no indicator), then the graph file.
void FuzzGraphs(FuzzBytes input) {
  FuzzInput in(input);
  const int charts = 1 + in.Byte() % kMaxCharts;
  std::array<std::uint8_t, kMaxCharts> numbers{};
  for (std::uint8_t& n : numbers) n = in.Byte() % (kIndicatorCount + 2);
  const std::span<const std::uint8_t> chosen(numbers.data(), static_cast<std::size_t>(charts));
  const Bytes file = ToBytes(in.Rest());
  GraphFile graph;
  int error = -1;
  const WorldRun run = RunOnScreen({{"PRS1/Graphs.prz", file}}, {}, kDefaultHeapSize, [&] {
    error = ReadGraphFile("PRS1\\Graphs.prz", graph);
    AxisStyle axis = kChartAxisStyle;
    DrawCharts(chosen, graph, axis, kChartSeriesStyle);
  });
  Require(run.returned && error == 0, "the charts did not come back");
  Require(graph.months == static_cast<int>(std::min<std::size_t>(file.size() / kGraphRecordSize, kMaxGraphMonths)),
          "the months of the graph file");
  for (int m = 0; m < graph.months; ++m)
    for (int p = 0; p < kGraphSeries; ++p)
      Require(graph.series[static_cast<std::size_t>(p)][static_cast<std::size_t>(m)] ==
                  DecodeReal48At(&file[static_cast<std::size_t>(kGraphRecordSize * m + 6 * p)]),
              "a value of the graph file");
  RequireHeapFree(kDefaultHeapSize);
}
