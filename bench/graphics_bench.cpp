// Time per call of the drawing operations the screens lean on, each drawn on
// a cleared screen with the headless backend, and of presenting a frame
// through the SDL backend with SDL's dummy video driver (the software
// renderer). Every row states the median it should stay under; the rows
// that are held to a memory copy measured in the same run end the output
// with their ratios. Run with the default options.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/headless_platform.h"
#include "platform/backends/sdl_backend.h"
#include "platform/backends/window_pixels.h"
#include "platform/graphics/screen.h"

namespace {

// Every row: five repetitions, their aggregates in microseconds.
template <typename Body>
void Register(const char* name, Body body) {
  benchmark::RegisterBenchmark(name, body)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

// Registers a row: prepare sets the state once, draw is what is timed.
template <typename Prepare, typename Draw>
void Row(const char* name, Prepare prepare, Draw draw) {
  Register(name, [prepare, draw](benchmark::State& state) {
    StartOnClearedScreen();
    auto drawState = prepare();
    for (auto _ : state) {
      draw(drawState);
      benchmark::DoNotOptimize(TheScreen().pixels.data());
      benchmark::ClobberMemory();
    }
  });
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

// One SDL backend presenting a striped screen in a window of the given size.
void PresentRow(const char* name, WindowSize size) {
  Register(name, [size](benchmark::State& state) {
    const std::unique_ptr<Backend> backend = MakeSdlBackend({.size = size});
    backend->OpenDisplay();
    Screen screen;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) screen.pixels[i] = std::uint8_t(i / 7 % 16);
    for (auto _ : state) backend->Present(screen);
    backend->CloseDisplay();
  });
}

// The baselines: a plain copy of so many bytes.
void MemcpyRow(const char* name, std::size_t bytes) {
  Register(name, [bytes](benchmark::State& state) {
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  });
}

constexpr std::string_view kSample = "Quick brown fox 0123";
// A hatching of the charts.
constexpr FillPattern kChartPattern{0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};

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
  // Target: 1.5 x "memcpy 640x350 32-bit frame".
  Row(
      "screen to window pixels 640x350", [] { return std::vector<std::uint32_t>(kScreenWidth * kScreenHeight); },
      [](std::vector<std::uint32_t>& rgb) {
        ScaleScreen(TheScreen(), ArgbPalette(), kScreenWidth, kScreenHeight, rgb.data(), kScreenWidth * 4);
        benchmark::DoNotOptimize(rgb.data());
      });
  // Target: 1.5 x "pie slice 0-300 r60, one fill colour".
  StateRow("pie slice 0-300 r60, one fill colour", [] {}, [] {
    SetFillPattern(kChartPattern, 4);
    PieSlice(320, 175, 0, 300, 60);
  });
  StateRow("pie slice 0-300 r60, fill colour alternating", [] {}, [] {
    static int calls = 0;
    SetFillPattern(kChartPattern, ++calls % 2 == 0 ? 4 : 9);
    PieSlice(320, 175, 0, 300, 60);
  });
  // Target: 3 x "memcpy 1280x700 32-bit frame".
  PresentRow("present 1280x700, dummy video driver", kWindowSize);
  PresentRow("present 640x350, dummy video driver", {kScreenWidth, kScreenHeight});
  MemcpyRow("memcpy 1280x700 32-bit frame", std::size_t{4} * kWindowSize.width * kWindowSize.height);
  MemcpyRow("memcpy 640x350 32-bit frame", std::size_t{4} * kScreenWidth * kScreenHeight);
  MemcpyRow("memcpy 22736-byte block", 22736);
}

// The rows held to a baseline of the same run: name, baseline, target ratio.
struct Ratio {
  const char* row;
  const char* baseline;
  double target;
};
constexpr Ratio kRatios[] = {
    {"present 1280x700, dummy video driver", "memcpy 1280x700 32-bit frame", 3},
    {"screen to window pixels 640x350", "memcpy 640x350 32-bit frame", 1.5},
    {"get+put image 232x196", "memcpy 22736-byte block", 10},
    {"pie slice 0-300 r60, fill colour alternating", "pie slice 0-300 r60, one fill colour", 1.5},
    {"whole month's end, files committed", "plain writes of the same bytes, as many syncs", 3},
};

// The console output, and at the end the ratios of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::cout << "\nRatios of medians in this run:\n";
    for (const Ratio& ratio : kRatios) {
      if (!medians_.contains(ratio.row) || !medians_.contains(ratio.baseline)) continue;
      const double value = medians_[ratio.row] / medians_[ratio.baseline];
      std::cout << "  " << ratio.row << " / " << ratio.baseline << " = " << value << " (target <= " << ratio.target
                << (value <= ratio.target ? ", met)\n" : ", MISSED)\n");
    }
  }

 private:
  std::map<std::string, double> medians_;
};
}  // namespace

int main(int argc, char** argv) {
  // The software renderer, with no window shown and no display needed.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RegisterRows();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
