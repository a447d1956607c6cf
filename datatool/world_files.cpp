#include "datatool/world_files.h"

#include <algorithm>

#include "platform/files/files.h"

bool EnterWorld(const std::string& hostPath) {
  // mend: a world that can be listed but not entered is unreadable, not a
  // world whose files are all missing.
  if (!CanListAndEnter(hostPath)) return false;
  SetCurrentDirectory(hostPath);
  return true;
}

// mend: whole files were read into memory, so a sparse file of a tebibyte
// ended the tool for want of memory; only what the program reads is read.
WorldFile ReadWorldFile(std::string_view name, std::uint64_t offset, std::size_t count) {
  WorldFile result;
  DosFile file;
  result.error = OpenForReading(file, name, 1);
  if (result.error != dos_error::kNone) return result;
  result.size = FileSizeInRecords(file);
  if (offset < result.size) {
    result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, result.size - offset)));
    SeekRecord(file, static_cast<std::size_t>(offset));
    ReadRecords(file, result.bytes, result.bytes.size());
  }
  CloseFile(file);
  return result;
}

std::string PlayerPrefix(const PlayerRecord& player) { return std::string(PlayerDirName(player).view()) + "\\"; }

std::vector<PlayerRecord> LoadWorldRegistry(const WorldFile& file) {
  const int rows = LoadRegistry();
  CloseRegistry();
  const std::size_t count = std::min<std::uint64_t>(file.size / kPlayerRecordSize, rows);
  return {registry.players.begin(), registry.players.begin() + static_cast<std::ptrdiff_t>(count)};
}
