/*
 * Loads files whole into memory through the DOS-style file layer, and takes the players from the
 * global registry.
 */
#include "tools/data_tool/world_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

bool EnterWorld(const std::string& hostPath) {
  std::error_code ec;
  if (!std::filesystem::is_directory(hostPath, ec)) return false;
  // Opening an iterator tests that the directory can be listed, which is_directory alone does not.
  std::filesystem::directory_iterator it(hostPath, ec);
  if (ec) return false;
  SetCurrentDirectory(hostPath);
  return true;
}

WorldFile ReadWorldFile(std::string_view name) {
  WorldFile result;
  DosFile file;
  result.error = OpenForReading(file, name, 1);
  if (result.error != dos_error::kNone) return result;
  // Opened with records of 1 byte, so this count is the size in bytes.
  result.bytes.resize(FileSizeInRecords(file));
  ReadRecords(file, result.bytes, result.bytes.size());
  CloseFile(file);
  return result;
}

std::string PlayerPrefix(const PlayerRecord& player) { return std::string(PlayerDirName(player).view()) + "\\"; }

std::vector<PlayerRecord> LoadWorldRegistry(const WorldFile& file) {
  const int rows = LoadRegistry();
  CloseRegistry();
  // The division drops an incomplete last record; the smaller of both counts wins.
  const std::size_t count = std::min<std::size_t>(file.bytes.size() / kPlayerRecordSize, rows);
  return {registry.players.begin(), registry.players.begin() + static_cast<std::ptrdiff_t>(count)};
}
