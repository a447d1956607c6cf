#include "data/registry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "ui/panels.h"

Registry registry;

namespace {
DosFile gRegistryFile;
DosFile gHistoryFile;
}  // namespace

int LoadRegistry() {
  if (OpenForReading(gRegistryFile, "Pl.dat", kPlayerRecordSize) != dos_error::kNone)
    CreateOrFail(gRegistryFile, "Pl.dat", kPlayerRecordSize);
  const auto count = static_cast<std::uint8_t>(FileSizeInRecords(gRegistryFile));
  registry = Registry{};
  if (count == 0) return 1;
  // not-bug: a registry of more than nine players shows the first nine.
  const int rows = std::min<int>(count, kMaxPlayers);
  std::array<std::uint8_t, kPlayerRecordSize * kMaxPlayers> bytes{};
  ReadRecords(gRegistryFile, bytes, static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    PlayerRecord& p = registry.players[i];
    std::memcpy(&p, &bytes[kPlayerRecordSize * i], kPlayerRecordSize);
    p.name.len = std::min<std::uint8_t>(p.name.len, 20);
    if (p.dirCode != 0) registry.usedDirs.set(p.dirCode % 16);
  }
  return rows;
}

void CloseRegistry() { CloseFile(gRegistryFile); }

void ChooseDirNumber(PlayerRecord& player) {
  do ++player.dirCode;
  while (player.dirCode < 16 && registry.usedDirs.test(player.dirCode));
}

ShortString<13> PlayerDirName(const PlayerRecord& player) {
  std::string name = "PRS";
  name.push_back(static_cast<char>('0' + player.dirCode % 16));
  return ShortString<13>(name);
}

void OpenHistory(bool isNew) {
  const std::string name = std::string(gameState.playerDir.view()) + "PlHis.prz";
  if (isNew) {
    CreateOrFail(gHistoryFile, name, kCycleRecordSize);
  } else if (OpenForReading(gHistoryFile, name, kCycleRecordSize) != dos_error::kNone) {
    gameState.messageText = FileNotFoundText("PlHis.prz");
    ShowFatalMessage(gameState.messageText);
  }
}

void ReadLastCycle() {
  // An empty history has no last record: seeking before it, the read fails.
  const std::size_t count = FileSizeInRecords(gHistoryFile);
  SeekRecord(gHistoryFile, count == 0 ? 0 : count - 1);
  std::array<std::uint8_t, kCycleRecordSize> bytes{};
  ReadRecords(gHistoryFile, bytes, 1);
  gameState.currentCycle = DecodeCycleRecord(bytes.data());
}

void CloseHistory() { CloseFile(gHistoryFile); }
