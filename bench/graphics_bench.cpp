// Time per call of the drawing operations the screens lean on, each drawn on
// a cleared screen with the headless backend. Every row states the median it
// should stay under; run with the default options and read the _median lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/screen.h"

namespace {
HeadlessBackend gBackend;

// A fresh platform with an open display and a cleared screen.
void StartOnClearedScreen() {
  UseBackend(gBackend);
  HeapReset();
  InitGraph();
  ClearDevice();
}

// Registers a row: prepare sets the state once, draw is what is timed.
template <typename Prepare, typename Draw>
void Row(const char* name, Prepare prepare, Draw draw) {
  benchmark::RegisterBenchmark(name, [prepare, draw](benchmark::State& state) {
    StartOnClearedScreen();
    auto drawState = prepare();
    for (auto _ : state) {
      draw(drawState);
      benchmark::DoNotOptimize(TheScreen().pixels.data());
      benchmark::ClobberMemory();
    }
  })
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

// A row whose state lives wholly in the graphics state.
template <typename Setup, typename Draw>
void StateRow(const char* name, Setup setup, Draw draw) {
  Row(name, [setup] { setup(); return 0; }, [draw](int) { draw(); });
}

// GetImage of a rectangle into a block taken from the heap, then PutImage.
void CopyRow(const char* name, Rect from, Point to) {
  Row(
      name, [from] { return HeapAlloc(ImageSize(from.x1, from.y1, from.x2, from.y2)); },
      [from, to](std::span<std::uint8_t> block) {
        GetImage(from.x1, from.y1, from.x2, from.y2, block);
        PutImage(to.x, to.y, block);
      });
}

constexpr std::string_view kSample = "Quick brown fox 0123";

void RegisterRows() {
  // Target: 20 us.
  StateRow(
      "bar full screen, pattern AA55", [] { SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 1); },
      [] { Bar(0, 0, 639, 349); });
  // Target: 1 us.
  StateRow("bar 200x11 solid", [] { SetFillSolid(7); }, [] { Bar(100, 100, 299, 110); });
  // Target: 1 us.
  StateRow(
      "text 20 chars size 1", [] { SetTextStyle(0, TextDirection::Horizontal, 1); },
      [] { OutTextXY(10, 200, kSample); });
  // Target: 3 us.
  StateRow(
      "text 20 chars size 2", [] { SetTextStyle(0, TextDirection::Horizontal, 2); },
      [] { OutTextXY(10, 250, kSample); });
  // Target: 0.5 us.
  StateRow(
      "text 3 chars vertical", [] { SetTextStyle(0, TextDirection::Vertical, 1); },
      [] { OutTextXY(600, 300, "ABC"); });
  // Target: 0.5 us.
  StateRow("line thickness 1", [] { SetLineStyle(1); }, [] { Line(100, 40, 345, 200); });
  // Target: 1.5 us.
  StateRow("line thickness 3", [] { SetLineStyle(3); }, [] { Line(100, 40, 345, 200); });
  // Target: 2 us.
  CopyRow("get+put image 96x36", {10, 10, 105, 45}, {300, 200});
  // Target: 20 us.
  CopyRow("get+put image 232x196", {0, 0, 231, 195}, {400, 150});
  // Target: 2 us.
  StateRow("fill ellipse 20x10", [] {}, [] { FillEllipse(320, 175, 20, 10); });
  // Target: 3 us.
  StateRow("pie slice 0-45 r41", [] {}, [] { PieSlice(200, 200, 0, 45, 41); });
  // Target: 3 us.
  StateRow("fill poly 5 points", [] {}, [] {
    static constexpr std::array<Point, 5> kPentagon{{{335, 100}, {370, 125}, {355, 160}, {315, 160}, {300, 125}}};
    FillPoly(kPentagon);
  });
  // Target: 1 us.
  StateRow("arc 0-90 r41", [] {}, [] { Arc(500, 100, 0, 90, 41); });
  // Target: 2 us.
  StateRow("bar3d 20x100 depth 10 top", [] {}, [] { Bar3D(400, 150, 419, 249, 10, true); });
  // Target: 60 us.
  Row(
      "screen to window pixels", [] { return std::vector<std::uint32_t>(kScreenWidth * kScreenHeight); },
      [](std::vector<std::uint32_t>& rgb) {
        ConvertToRgb(TheScreen(), rgb.data());
        benchmark::DoNotOptimize(rgb.data());
      });
}
}  // namespace

int main(int argc, char** argv) {
  RegisterRows();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
