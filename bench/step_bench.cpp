// A whole month's end in play mode with its files written, in a copy of the
// demo world in a temporary directory: the world's lock, the registry and
// the player's files read, the model's step, and the crash-safe commit of
// every file with the registry. Held to the plain writing of the same bytes
// to the same files with as many syncs, in the same run: at most 3 times.
// Each row reports the syncs it makes per step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/registry.h"
#include "platform/files/file_faults.h"
#include "platform/files/file_syscalls.h"
#include "platform/files/files.h"
#include "play/game_steps.h"
#include "play/player_files_io.h"
#include "tests/expected_step.h"
#include "world/world_writer.h"

namespace {
namespace fs = std::filesystem;

// The demo world in a temporary directory, the current one while it lives,
// with the first player's files as they are before the step.
struct BenchWorld {
  fs::path dir = fs::temp_directory_path() / ("macrogame-step-bench-" + std::to_string(::getpid()));
  std::vector<std::pair<std::string, Bytes>> before;  // DOS name, bytes

  BenchWorld() {
    fs::remove_all(dir);
    WriteWorld(dir);
    SetCurrentDirectory(dir.string());
    for (const char* name : {"Pl.dat", "PRS1\\Faza.dat", "PRS1\\Reports.prz", "PRS1\\Graphs.prz", "PRS1\\PlHis.prz"})
      before.emplace_back(name, *ReadWholeFile(name));
  }
  ~BenchWorld() {
    SetCurrentDirectory(".");
    fs::remove_all(dir);
  }
  void Restore() const {
    for (const auto& [name, bytes] : before) WriteAndSyncFile(WorldPath(name), bytes);
    fs::remove(dir / "PRS1" / "Model.dat");
  }
  // As the commit names it, relative to the world's directory.
  static std::string WorldPath(const std::string& dosName) {
    std::string path = dosName;
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
};

PlayerSlot FirstPlayer() {
  LoadRegistry();
  CloseRegistry();
  return {.index = 0, .record = registry.players[0], .lock = {}, .pending = {}};
}

void WholeMonthsEnd(benchmark::State& state) {
  const BenchWorld world;
  const PhaseBlock phase = PhaseOf(world.before[1].second);
  int syncs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Restore();
    PlayerSlot slot = FirstPlayer();
    ResetFileFailures();
    state.ResumeTiming();
    if (TakeStep(StepKind::kEndMonth, slot, phase).status != StepStatus::kDone) state.SkipWithError("the step failed");
    syncs = FileOperationsMade(FileOperation::kSync);
  }
  state.counters["syncs"] = syncs;
}
BENCHMARK(WholeMonthsEnd)->Name("whole month's end, files committed")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The step's own files, its registry and as many syncs: each file written
// whole and synced, the rest of the syncs on the directories.
void PlainWrites(benchmark::State& state) {
  const BenchWorld world;
  PlayerSlot slot = FirstPlayer();
  ResetFileFailures();
  TakeStep(StepKind::kEndMonth, slot, PhaseOf(world.before[1].second));
  const int stepSyncs = FileOperationsMade(FileOperation::kSync);
  std::vector<std::pair<std::string, Bytes>> after;
  for (const char* name :
       {"Pl.dat", "PRS1\\Faza.dat", "PRS1\\Reports.prz", "PRS1\\Graphs.prz", "PRS1\\PlHis.prz", "PRS1\\Model.dat"})
    after.emplace_back(BenchWorld::WorldPath(name), *ReadWholeFile(name));
  const std::string dirs[] = {"", "PRS1"};
  for (auto _ : state) {
    state.PauseTiming();  // the same files put back as for the step
    world.Restore();
    state.ResumeTiming();
    for (const auto& [path, bytes] : after) WriteAndSyncFile(path, bytes);
    for (int i = static_cast<int>(after.size()); i < stepSyncs; ++i) SyncDirectory(dirs[i % 2]);
  }
  state.counters["syncs"] = stepSyncs;
}
BENCHMARK(PlainWrites)->Name("plain writes of the same bytes, as many syncs")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
