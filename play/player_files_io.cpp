#include "play/player_files_io.h"

#include "platform/files/files.h"

namespace {
// No file of a game is near this long (a history of 900 cycles).
constexpr std::size_t kMostFileBytes = std::size_t{1} << 20;

std::string In(std::string_view dir, std::string_view name) { return std::string(dir).append(name); }

const struct {
  const char* name;
  Bytes PlayerFiles::*bytes;
} kPlayerFiles[] = {{.name = "Faza.dat", .bytes = &PlayerFiles::phase},
                    {.name = "Reports.prz", .bytes = &PlayerFiles::reports},
                    {.name = "Graphs.prz", .bytes = &PlayerFiles::graphs},
                    {.name = "PlHis.prz", .bytes = &PlayerFiles::history},
                    {.name = "Model.dat", .bytes = &PlayerFiles::state},
                    {.name = "News.txt", .bytes = &PlayerFiles::news}};
}  // namespace

std::optional<Bytes> ReadWholeFile(std::string_view name) {
  DosFile file;
  if (OpenForReading(file, name, 1) != dos_error::kNone) return Bytes{};
  // mend: a file of gigabytes was read whole and ended the program.
  // mend: one read only to its first mebibyte was then rewritten whole
  // from it, which cut a record of the registry; it is not read at all.
  const std::size_t size = FileSizeInRecords(file);
  std::optional<Bytes> bytes;
  if (size <= kMostFileBytes) {
    bytes.emplace(size);
    ReadRecords(file, *bytes, size);
  }
  CloseFile(file);
  return bytes;
}

std::optional<PlayerFiles> ReadPlayerFiles(std::string_view dir) {
  PlayerFiles files;
  for (const auto& [name, bytes] : kPlayerFiles) {
    std::optional<Bytes> read = ReadWholeFile(In(dir, name));
    if (!read) return std::nullopt;
    files.*bytes = std::move(*read);
  }
  return files;
}

CommitResult CommitStep(const HeldLock& world, std::string_view dir, const PlayerFiles& before, const GameStep& step,
                        const Bytes& registry) {
  std::vector<FileReplacement> files;
  for (const auto& f : kPlayerFiles)
    if (step.files.*f.bytes != before.*f.bytes) files.push_back({In(dir, f.name), step.files.*f.bytes, before.*f.bytes});
  for (const KeptFile& k : step.kept) files.push_back({In(dir, k.name), k.bytes});
  files.push_back({std::string(kRegistryName), registry});
  return CommitFiles(world, files);
}
