// What a world must hold after a step of play mode, computed from the
// model alone: its step on the player's files as the world holds them, the
// player's new registry record, the files a finished cycle keeps.
#pragma once

#include <bitset>
#include <optional>
#include <string>

#include "data/real48.h"
#include "model/game_step.h"
#include "tests/world_tree.h"

// The demo world's first registry record: a saved game in PRS1 in June
// 1995.
inline constexpr int kSavedGamePlayer = 0;
inline constexpr int kSavedGameMonth = 29;

enum class ModelStep { kEndMonth, kResign, kStartCycle };

inline Bytes FileOf(const FileTree& tree, const std::string& name) {
  const auto it = tree.find(name);
  return it == tree.end() ? Bytes{} : it->second;
}

// The phase block as the program loads it from the player's "Faza.dat".
inline PhaseBlock PhaseOf(const Bytes& phaseFile) {
  PhaseBlock p{};
  for (int i = 0; i < kPhaseElements && 6 * (i + 1) <= static_cast<int>(phaseFile.size()); ++i)
    p[static_cast<std::size_t>(i)] = DecodeReal48At(&phaseFile[static_cast<std::size_t>(6 * i)]);
  return p;
}

// The rating of a step's month, as the status board shows it.
inline double RatingOf(const GameStep& step) { return PhaseOf(step.files.phase)[kRatingElement]; }

struct ExpectedStep {
  FileTree world;
  GameStep step;
};

// The step for the player of registry record `index` with the phase as the
// world's "Faza.dat" holds it, or as the editors left it (`edited`). A player without a
// directory gets the lowest number that no record uses and no entry of the
// world holds, and no earlier files.
inline ExpectedStep ExpectStep(FileTree world, int index, ModelStep kind,
                               const std::optional<PhaseBlock>& edited = std::nullopt) {
  Bytes& registryBytes = world["Pl.dat"];
  const std::size_t at = static_cast<std::size_t>(index) * kPlayerRecordSize;
  PlayerRecord player = DecodePlayerRecord(&registryBytes[at]);
  const bool isNew = player.dirCode % 16 == 0;
  if (isNew) {
    std::bitset<16> used;
    for (std::size_t i = 0; i + kPlayerRecordSize <= registryBytes.size(); i += kPlayerRecordSize)
      used.set(registryBytes[i + 21] % 16);
    const auto onDisk = [&](int n) {
      const std::string name = "PRS" + std::to_string(n);
      return world.contains(name) || world.contains(name + "/");
    };
    player.dirCode = 1;
    while (used.test(player.dirCode) || onDisk(player.dirCode)) ++player.dirCode;
  }
  const std::string dir = "PRS" + std::to_string(player.dirCode % 16) + "/";
  PlayerFiles before;
  if (!isNew)
    before = {.phase = FileOf(world, dir + "Faza.dat"), .reports = FileOf(world, dir + "Reports.prz"),
              .graphs = FileOf(world, dir + "Graphs.prz"), .history = FileOf(world, dir + "PlHis.prz"),
              .state = FileOf(world, dir + "Model.dat"),
              .news = FileOf(world, dir + "News.txt")};
  const GameStep step = kind == ModelStep::kEndMonth ? EndMonth(before, edited ? *edited : PhaseOf(before.phase))
                        : kind == ModelStep::kResign ? Resign(before)
                                                     : StartCycle(before);
  world[dir];
  const auto put = [&](const std::string& name, const Bytes& bytes, const Bytes& old) {
    if (bytes != old) world[dir + name] = bytes;
  };
  put("Faza.dat", step.files.phase, before.phase);
  put("Reports.prz", step.files.reports, before.reports);
  put("Graphs.prz", step.files.graphs, before.graphs);
  put("PlHis.prz", step.files.history, before.history);
  put("Model.dat", step.files.state, before.state);
  for (const KeptFile& k : step.kept) world[dir + k.name] = k.bytes;
  const Bytes record = PlayerRecordBytes(PlayerAfterStep(player, step));
  std::copy(record.begin(), record.end(), registryBytes.begin() + static_cast<std::ptrdiff_t>(at));
  return {world, step};
}
