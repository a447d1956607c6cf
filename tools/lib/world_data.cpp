/*
 * Generates the files of a demo world from a fixed table of players. Registry and headers go to
 * the root; each player with a directory gets history, phase, graph and report files there. Their
 * numbers come from the same RunCycle results, so the files agree with one another: the history
 * takes all cycles, the others only the last.
 */
#include "tools/lib/world_data.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "data/registry.h"
#include "platform/cp866.h"
#include "tools/lib/month_records.h"
#include "tools/lib/picture_writer.h"
#include "tools/lib/policy_course.h"
#include "tools/lib/real48_encoder.h"
#include "tools/lib/report_headers.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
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

// A non-zero dirCode needs at least one cycle with a month in it, as PhaseFile reads the last
// month of the game.
const DemoPlayer kPlayers[] = {
    {"Иванов Сергей"_cp, 0x11, 4, {{{15, 48}, {41, 1}, {13, 17}, {38, 30}}}},
    {"Петрова Анна"_cp, 0x02, 2, {{{5, 1}, {17, 48}}}},
    {"Кузнецов Олег"_cp, 0x00, 0, {}},
    {"Смирнова Елена"_cp, 0x23, 2, {{{33, 48}, {23, 7}}}},
    {"Волков Дмитрий"_cp, 0x00, 0, {}},
};

void AppendReals(Bytes& out, std::span<const double> values) {
  for (const double value : values) {
    const Real48 real = EncodeReal48(value);
    out.insert(out.end(), real.begin(), real.end());
  }
}

Bytes RegistryFile() {
  Bytes file;
  for (const DemoPlayer& player : kPlayers) {
    PlayerRecord record;
    record.name = player.name;
    record.dirCode = player.dirCode;
    // A player without cycles counts as being in the first month, index 0; a current game of 30
    // months gives 29.
    const int months = player.cycleCount == 0 ? 1 : player.cycles[player.cycleCount - 1].months;
    record.monthIndex = static_cast<std::uint8_t>(months - 1);
    // Copies the record's memory as it stands, so its layout is the file's.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    file.insert(file.end(), bytes, bytes + kPlayerRecordSize);
  }
  return file;
}

Bytes PhaseFile(const Cycle& game, int cycleNumber) {
  Bytes file;
  AppendReals(file, PhaseValues(game.back()));
  const double months = static_cast<double>(game.size());
  // The tail: the month index of the phase, the cycle and its months played.
  const PhaseTail tail = {months - 1, static_cast<double>(cycleNumber), months};
  // For a fourth cycle of 30 months the tail is 29, 4, 30.
  AppendReals(file, tail);
  return file;
}

void AppendCycleRecord(Bytes& file, const Cycle& cycle) {
  // Zeroed at full length, so a cycle of 7 months still fills kCycleMonths places per series;
  // cycle must not be longer than that.
  std::array<std::array<double, kCycleMonths>, kCycleSeries> series{};
  for (std::size_t k = 0; k < cycle.size(); ++k) {
    const auto values = HistoryValues(cycle[k]);
    // The model gives all series of one month, the file holds all months of one series, hence the
    // swapped indices.
    for (int s = 0; s < kCycleSeries; ++s) series[s][k] = values[s];
  }
  for (const auto& values : series) AppendReals(file, values);
  file.push_back(static_cast<std::uint8_t>(cycle.size()));
}

template <typename Record>
Bytes MonthlyFile(const Cycle& game, Record (*values)(const EconomyMonth&)) {
  Bytes file;
  for (const EconomyMonth& month : game) AppendReals(file, values(month));
  return file;
}

void WritePlayerDirectory(const std::filesystem::path& dir, const DemoPlayer& player) {
  PlayerRecord record;
  record.dirCode = player.dirCode;
  const std::filesystem::path playerDir = dir / std::string(PlayerDirName(record).view());
  std::filesystem::create_directories(playerDir);
  Bytes history;
  Cycle game;
  for (int c = 0; c < player.cycleCount; ++c) {
    // Overwritten each time round, so after the loop game is the last cycle, which the phase,
    // graph and report files describe.
    game = RunCycle(player.cycles[c].seed, player.cycles[c].months);
    AppendCycleRecord(history, game);
  }
  WriteHostFile((playerDir / "PlHis.prz").string(), history);
  WriteHostFile((playerDir / "Faza.dat").string(), PhaseFile(game, player.cycleCount));
  WriteHostFile((playerDir / "Graphs.prz").string(), MonthlyFile(game, GraphValues));
  WriteHostFile((playerDir / "Reports.prz").string(), MonthlyFile(game, ReportValues));
}
}  // namespace

void WriteGameData(const std::filesystem::path& dir) {
  WriteHostFile((dir / "Pl.dat").string(), RegistryFile());
  WriteHostFile((dir / "Headers.Rep").string(), HeaderFile());
  // Code 0 means no directory: such a player appears in the registry alone.
  for (const DemoPlayer& player : kPlayers)
    if (player.dirCode != 0) WritePlayerDirectory(dir, player);
}
