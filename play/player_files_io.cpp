#include "play/player_files_io.h"

#include <algorithm>

#include "platform/files.h"

namespace {
// No file of a game is near this long (a history of 900 cycles); a damaged
// one of gigabytes is read only this far.
constexpr std::size_t kMostFileBytes = std::size_t{1} << 20;

std::string In(std::string_view dir, std::string_view name) { return std::string(dir).append(name); }
}  // namespace

Bytes ReadWholeFile(std::string_view name) {
  DosFile file;
  if (OpenForReading(file, name, 1) != dos_error::kNone) return {};
  // mend: a file of gigabytes was read whole and ended the program.
  Bytes bytes(std::min(FileSizeInRecords(file), kMostFileBytes));
  ReadRecords(file, bytes, bytes.size());
  CloseFile(file);
  return bytes;
}

PlayerFiles ReadPlayerFiles(std::string_view dir) {
  return {.phase = ReadWholeFile(In(dir, "Faza.dat")),
          .reports = ReadWholeFile(In(dir, "Reports.prz")),
          .graphs = ReadWholeFile(In(dir, "Graphs.prz")),
          .history = ReadWholeFile(In(dir, "PlHis.prz")),
          .state = ReadWholeFile(In(dir, "Model.dat"))};
}

CommitResult CommitStep(const HeldLock& world, std::string_view dir, const PlayerFiles& before, const GameStep& step,
                        const Bytes& registry) {
  const struct {
    const char* name;
    const Bytes PlayerFiles::*bytes;
  } kFiles[] = {{"Faza.dat", &PlayerFiles::phase},
                {"Reports.prz", &PlayerFiles::reports},
                {"Graphs.prz", &PlayerFiles::graphs},
                {"PlHis.prz", &PlayerFiles::history},
                {"Model.dat", &PlayerFiles::state}};
  std::vector<FileReplacement> files;
  for (const auto& f : kFiles)
    if (step.files.*f.bytes != before.*f.bytes) files.push_back({In(dir, f.name), step.files.*f.bytes, before.*f.bytes});
  for (const KeptFile& k : step.kept) files.push_back({In(dir, k.name), k.bytes});
  files.push_back({std::string(kRegistryName), registry});
  return CommitFiles(world, files);
}
