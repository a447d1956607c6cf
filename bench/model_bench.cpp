// The model alone: one month computed from the month before, a whole
// month's end on the bytes of a player's files (a game in its 24th month),
// and a whole cycle of 48 months on the files' bytes, with no file
// written. Targets: a month under 1 us, a cycle with its files under 1 ms.
#include <benchmark/benchmark.h>

#include "data/real48.h"
#include "model/economy_model.h"
#include "model/game_step.h"

namespace {
void OneMonthOfTheModel(benchmark::State& state) {
  const EconomyMonth& start = StartingEconomy();
  EconomyMonth month = start;
  for (auto _ : state) {
    month = NextMonth(month, start.policy);
    benchmark::DoNotOptimize(month);
  }
}
BENCHMARK(OneMonthOfTheModel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The instruments as the phase file proposes them, none edited.
PhaseBlock Unedited(const Bytes& phaseFile) {
  PhaseBlock phase{};
  for (int i = 0; i < kPhaseElements; ++i) phase[i] = DecodeReal48At(&phaseFile[6 * i]);
  return phase;
}

void OneMonthsEndOnTheFilesBytes(benchmark::State& state) {
  GameStep step = StartCycle({});
  for (int k = 1; k < 24; ++k) step = EndMonth(step.files, Unedited(step.files.phase));
  const PhaseBlock edited = Unedited(step.files.phase);
  for (auto _ : state) benchmark::DoNotOptimize(EndMonth(step.files, edited));
}
BENCHMARK(OneMonthsEndOnTheFilesBytes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void WholeCycleOnTheFilesBytes(benchmark::State& state) {
  for (auto _ : state) {
    GameStep step = StartCycle({});
    for (int k = 1; k < 48; ++k) step = EndMonth(step.files, Unedited(step.files.phase));
    benchmark::DoNotOptimize(step);
  }
}
BENCHMARK(WholeCycleOnTheFilesBytes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
