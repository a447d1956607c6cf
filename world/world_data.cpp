/*
 * Builds the registry, the report captions and the per-player files from one fixed table of
 * players. Each listed cycle is replayed from its seed: all of them go into the history, while
 * only the last supplies the phase, graph and report files. The registry takes its month from the
 * same table without running the model, so the two agree as long as RunCycle returns exactly the
 * months asked for.
 */
#include "world/world_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/registry.h"
#include "model/player_files.h"
#include "platform/cp866.h"
#include "world/picture_writer.h"
#include "world/policy_course.h"
#include "world/report_headers.h"

namespace {
using Cycle = std::vector<EconomyMonth>;

struct CyclePlayed {
  std::uint64_t seed = 0;  // of the President's decisions
  int months = 0;
};

struct DemoPlayer {
  ShortString<20> name;
  std::uint8_t dirCode = 0;
  int cycleCount = 0;  // the last one is the current game
  std::array<CyclePlayed, 4> cycles{};
};

// A nonzero dirCode must come with at least one cycle of at least one month, since the directory
// writer uses the last month of the last cycle. Changing a seed or a length changes the files made
// from it.
const DemoPlayer kPlayers[] = {
    {.name = "Иванов Сергей"_cp,
     .dirCode = 0x11,
     .cycleCount = 4,
     .cycles = {{{.seed = 15, .months = 48},
                 {.seed = 41, .months = 1},
                 {.seed = 13, .months = 17},
                 {.seed = 38, .months = 30}}}},
    {.name = "Петрова Анна"_cp,
     .dirCode = 0x02,
     .cycleCount = 2,
     .cycles = {{{.seed = 5, .months = 1},
                 {.seed = 17, .months = 48}}}},
    {.name = "Кузнецов Олег"_cp,
     .dirCode = 0x00,
     .cycleCount = 0,
     .cycles = {}},
    {.name = "Смирнова Елена"_cp,
     .dirCode = 0x23,
     .cycleCount = 2,
     .cycles = {{{.seed = 33, .months = 48},
                 {.seed = 23, .months = 7}}}},
    {.name = "Волков Дмитрий"_cp,
     .dirCode = 0x00,
     .cycleCount = 0,
     .cycles = {}},
};

Bytes RegistryFile() {
  Bytes file;
  for (const DemoPlayer& player : kPlayers) {
    PlayerRecord record;
    record.name = player.name;
    record.dirCode = player.dirCode;
    // Without cycles there is no last entry to index, so one month stands in and gives month index
    // 0. The first player's last cycle has 30 months and gives 29.
    const int months = player.cycleCount == 0 ? 1 : player.cycles[player.cycleCount - 1].months;
    record.monthIndex = static_cast<std::uint8_t>(months - 1);
    const Bytes bytes = PlayerRecordBytes(record);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

// Graph and report files share this loop and differ only in the encoder passed in; records follow
// month order.
Bytes MonthlyFile(const Cycle& game, Bytes (*record)(const EconomyMonth&)) {
  Bytes file;
  for (const EconomyMonth& month : game) {
    const Bytes bytes = record(month);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

void WritePlayerDirectory(const std::filesystem::path& dir, const DemoPlayer& player) {
  // This record serves only to derive the directory name, so the name and month stay at their
  // defaults.
  PlayerRecord record;
  record.dirCode = player.dirCode;
  const std::filesystem::path playerDir = dir / std::string(PlayerDirName(record).view());
  std::filesystem::create_directories(playerDir);
  Bytes history;
  Cycle game;
  for (int c = 0; c < player.cycleCount; ++c) {
    // Each pass overwrites game, so after the loop it holds the last cycle, while history has
    // gathered a record of every one.
    game = RunCycle(player.cycles[c].seed, player.cycles[c].months);
    const Bytes cycleRecord = CycleRecordBytes(game);
    history.insert(history.end(), cycleRecord.begin(), cycleRecord.end());
  }
  WriteHostFile((playerDir / "PlHis.prz").string(), history);
  const int monthIndex = static_cast<int>(game.size()) - 1;
  // back() needs a non-empty game, which the player table guarantees for players with a directory.
  WriteHostFile((playerDir / "Faza.dat").string(), PhaseFileBytes(game.back(), monthIndex, player.cycleCount));
  WriteHostFile((playerDir / "Graphs.prz").string(), MonthlyFile(game, GraphRecordBytes));
  WriteHostFile((playerDir / "Reports.prz").string(), MonthlyFile(game, ReportRecordBytes));
}
}  // namespace

void WriteGameData(const std::filesystem::path& dir) {
  WriteHostFile((dir / "Pl.dat").string(), RegistryFile());
  WriteHostFile((dir / "Headers.Rep").string(), HeaderFile());
  for (const DemoPlayer& player : kPlayers)
    if (player.dirCode != 0) WritePlayerDirectory(dir, player);
}
