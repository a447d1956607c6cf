#include "data/registry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/process.h"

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
  const std::size_t count = FileSizeInRecords(gRegistryFile);
  const int rows = static_cast<int>(std::min<std::size_t>(count, kMaxPlayers));
  if (rows == 0) return 1;
  // mend: every record's directory is in use, listed or not, so a new
  // player is never given the directory of a player past the ninth.
  std::array<std::uint8_t, kPlayerRecordSize * kMaxPlayers> bytes{};
  for (std::size_t first = 0; first < count; first += kMaxPlayers) {
    const std::size_t chunk = std::min<std::size_t>(count - first, kMaxPlayers);
    ReadRecords(gRegistryFile, bytes, chunk);
    for (std::size_t i = 0; i < chunk; ++i) {
      const PlayerRecord p = DecodePlayerRecord(&bytes[kPlayerRecordSize * i]);
      if (p.dirCode != 0) registry.usedDirs.set(p.dirCode % 16);
      if (first == 0) registry.players[i] = p;
    }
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
