// The report pages on the demo world's 30-month report file: the first
// drawing of the widest report, a page change, and the number formatting
// that most of a page's time goes into. Timed without presenting.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/headless_platform.h"
#include "data/real48.h"
#include "platform/files/files.h"
#include "reports/report_page.h"
#include "world/world_writer.h"

namespace {
constexpr std::uint8_t kWidestReport = 6;  // 11 columns

// The demo world in a temporary directory, made once; its first player's
// report file holds 30 months.
struct DemoReports {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("macrogame-bench-" + std::to_string(::getpid()));
  ReportFile report;

  DemoReports() {
    WriteWorld(dir);
    SetCurrentDirectory(dir.string());
    OpenReportFile(report, "PRS1\\Reports.prz");
  }
  ~DemoReports() {
    CloseReportFile(report);
    std::filesystem::remove_all(dir);
  }
};

DemoReports& Demo() {
  static DemoReports demo;
  return demo;
}

// Target: 200 us. Reads the header records afresh, 24 months of 11 values.
void FirstDrawing(benchmark::State& state) {
  DemoReports& demo = Demo();
  StartOnClearedScreen();
  const ReportSource source{"", demo.report};
  for (auto _ : state) {
    ReportView view{kWidestReport};
    ShowFirstPage(view, source);
    benchmark::DoNotOptimize(TheScreen().pixels.data());
  }
}

// Target: 100 us. From page 2 (6 months) back to page 1 (24 months), the
// way with more to draw.
void PageChange(benchmark::State& state) {
  DemoReports& demo = Demo();
  StartOnClearedScreen();
  ReportView view{kWidestReport};
  ShowFirstPage(view, {"", demo.report});
  for (auto _ : state) {
    state.PauseTiming();
    TurnPage(view, demo.report);
    state.ResumeTiming();
    TurnPage(view, demo.report);
    benchmark::DoNotOptimize(TheScreen().pixels.data());
  }
}

// Target: 0.25 us. Values of the size the reports show.
void FormatReportValue(benchmark::State& state) {
  static constexpr std::array<double, 8> kValues = {1234.5678, 0.04321, 98765.4321, -12.75, 3.0, 456.1, -0.3, 20.05};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatReal(kValues[i], 6, 1, 16));
    i = (i + 1) % kValues.size();
  }
  state.SetLabel("FormatReal(value, 6, 1, 16)");
}
}  // namespace

BENCHMARK(FirstDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PageChange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FormatReportValue)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
