#include "data/registry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ui/panels.h"
#include "ui/utilities.h"

Registry registry;

namespace {
DosFile gRegistryFile;
constexpr std::string_view kRegistryName = "Pl.dat";
}  // namespace

PlayerRecord DecodePlayerRecord(const std::uint8_t* bytes) {
  PlayerRecord player;
  std::memcpy(&player, bytes, kPlayerRecordSize);
  player.name.len = std::min<std::uint8_t>(player.name.len, kMaxNameLength);
  return player;
}

int LoadRegistry() {
  // Only a missing registry is created: one that exists but cannot be read
  // is never replaced.
  const int error = OpenForReading(gRegistryFile, kRegistryName, kPlayerRecordSize);
  if (error == dos_error::kFileNotFound) CreateOrFail(gRegistryFile, kRegistryName, kPlayerRecordSize);
  else if (error != dos_error::kNone) RunError(error, kRegistryName);
  registry = Registry{};
  // not-bug: a registry of more than nine players shows the first nine.
  const int rows = static_cast<int>(std::min<std::size_t>(FileSizeInRecords(gRegistryFile), kMaxPlayers));
  if (rows == 0) return 1;
  std::array<std::uint8_t, kPlayerRecordSize * kMaxPlayers> bytes{};
  ReadRecords(gRegistryFile, bytes, static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    PlayerRecord& p = registry.players[static_cast<std::size_t>(i)];
    p = DecodePlayerRecord(&bytes[static_cast<std::size_t>(kPlayerRecordSize * i)]);
    if (p.dirCode != 0) registry.usedDirs.set(p.dirCode % 16);
  }
  return rows;
}

void CloseRegistry() { CloseFile(gRegistryFile); }

void ChooseDirNumber(PlayerRecord& player) {
  // Nine players use at most nine numbers, so one of 1 to 10 is free.
  do ++player.dirCode;
  while (player.dirCode < 16 && registry.usedDirs.test(player.dirCode));
}

ShortString<13> PlayerDirName(const PlayerRecord& player) {
  std::string name = "PRS";
  name.push_back(static_cast<char>('0' + player.dirCode % 16));
  return ShortString<13>(name);
}

// not-bug: the new number is not written to the registry, so until the
// model records it the player is new on every run, and the directory made
// on the first asks to be deleted on the next.
bool EnterPlayerDirectory(PlayerRecord& player) {
  const bool isNew = player.dirCode == 0;
  if (isNew) ChooseDirNumber(player);
  gameState.playerDir = PlayerDirName(player);
  if (isNew && MakeDirectory(gameState.playerDir) != dos_error::kNone) {
    gameState.messageText = std::string("Удалите каталог "_cp.view()).append(gameState.playerDir.view());
    ShowFatalMessage(gameState.messageText);
  }
  gameState.playerDir = std::string(gameState.playerDir.view()) + "\\";
  return isNew;
}

int AvailableModes(const PlayerRecord& player) {
  const int hasDirectory = player.dirCode != 0 ? 1 : 0;
  return MinInt(3, static_cast<std::int16_t>(hasDirectory + 1 + player.dirCode / 16));
}
