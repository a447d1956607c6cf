// The President's history of five full cycles, drawn from its file without
// presenting: reading, both scales, four charts of five lines and the table.
// Target: a median under 300 us.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "model/real48_encoder.h"
#include "platform/backends/headless_backend.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "start/history_screen.h"

namespace {
// Five cycles of 48 months whose series wander over different ranges.
void WriteFiveCycles(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int cycle = 0; cycle < 5; ++cycle) {
    for (int s = 0; s < kCycleSeries; ++s)
      for (int k = 0; k < kCycleMonths; ++k) {
        const Real48 value = EncodeReal48(std::pow(10.0, s) * (5 + std::sin(0.3 * k + cycle + s)));
        out.write(reinterpret_cast<const char*>(value.data()), 6);
      }
    out.put(static_cast<char>(kCycleMonths));
  }
}

void HistoryOfFiveCycles(benchmark::State& state) {
  static HeadlessBackend backend;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("macrogame-history-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "PRS1");
  WriteFiveCycles(dir / "PRS1" / "PlHis.prz");
  UseBackend(backend);
  HeapReset();
  InitGraph();
  SetCurrentDirectory(dir.string());
  gameState.playerDir = "PRS1\\";
  for (auto _ : state) {
    DrawHistory();
    benchmark::DoNotOptimize(TheScreen().pixels.data());
    benchmark::ClobberMemory();
  }
  SetCurrentDirectory(".");
  std::filesystem::remove_all(dir);
}
BENCHMARK(HistoryOfFiveCycles)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
