#include "data/registry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files/files.h"
#include "platform/process.h"

Registry registry;

namespace {
DosFile gRegistryFile;
}  // namespace

PlayerRecord DecodePlayerRecord(const std::uint8_t* bytes) {
  PlayerRecord player;
  std::memcpy(&player, bytes, kPlayerRecordSize);
  player.name.len = std::min<std::uint8_t>(player.name.len, kMaxNameLength);
  return player;
}

std::vector<PlayerRecord> ReadPlayerRecords(DosFile& file) {
  // mend: a registry of gigabytes was read whole into memory and ended the
  // program; only its first records are read.
  const std::size_t count = std::min(FileSizeInRecords(file), kMostRegistryRecords);
  std::vector<PlayerRecord> records;
  records.reserve(count);
  std::array<std::uint8_t, kPlayerRecordSize * kMaxPlayers> bytes{};
  for (std::size_t first = 0; first < count; first += kMaxPlayers) {
    const std::size_t chunk = std::min<std::size_t>(count - first, kMaxPlayers);
    ReadRecords(file, bytes, chunk);
    for (std::size_t i = 0; i < chunk; ++i) records.push_back(DecodePlayerRecord(&bytes[kPlayerRecordSize * i]));
  }
  return records;
}

int ListPlayers(std::span<const PlayerRecord> records) {
  registry = Registry{};
  registry.records = records.size();
  // not-bug: a registry of more than nine players shows the first nine.
  const int rows = static_cast<int>(std::min<std::size_t>(records.size(), kMaxPlayers));
  std::copy_n(records.begin(), rows, registry.players.begin());
  // mend: every record's directory is in use, listed or not, so a new
  // player is never given the directory of a player past the ninth.
  for (const PlayerRecord& p : records)
    if (p.dirCode != 0) registry.usedDirs.set(p.dirCode % 16);
  return std::max(rows, 1);
}

int LoadRegistry() {
  // Only a missing registry is created: one that exists but cannot be read
  // is never replaced.
  const int error = OpenForReading(gRegistryFile, kRegistryName, kPlayerRecordSize);
  if (error == dos_error::kFileNotFound) CreateOrFail(gRegistryFile, kRegistryName, kPlayerRecordSize);
  else if (error != dos_error::kNone) RunError(error, kRegistryName);
  return ListPlayers(ReadPlayerRecords(gRegistryFile));
}

RegistryRead ReadRegistryAgain(std::vector<PlayerRecord>& records) {
  DosFile file;
  records.clear();
  const int error = OpenForReading(file, kRegistryName, kPlayerRecordSize);
  if (error == dos_error::kFileNotFound) return RegistryRead::kRead;
  if (error != dos_error::kNone) return RegistryRead::kFailed;
  // mend: a registry of more records than are read was rewritten from
  // those read, and the rest were cut.
  if (FileSizeInRecords(file) > kMostRegistryRecords) return RegistryRead::kTooLong;
  records = ReadPlayerRecords(file);
  return RegistryRead::kRead;
}

std::vector<std::uint8_t> EncodeRegistry(std::span<const PlayerRecord> records) {
  std::vector<std::uint8_t> bytes(records.size() * kPlayerRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) std::memcpy(&bytes[i * kPlayerRecordSize], &records[i], kPlayerRecordSize);
  return bytes;
}

void CloseRegistry() { CloseFile(gRegistryFile); }

void ChooseDirNumber(PlayerRecord& player) {
  // not-bug: with all fifteen numbers in use this gives 16 ("PRS0").
  do ++player.dirCode;
  while (player.dirCode < 16 && registry.usedDirs.test(player.dirCode));
}

ShortString<13> PlayerDirName(const PlayerRecord& player) {
  std::string name = "PRS";
  name.push_back(static_cast<char>('0' + player.dirCode % 16));
  return ShortString<13>(name);
}
