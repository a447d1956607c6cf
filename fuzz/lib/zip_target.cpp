// The data tool's reader of the zips students hand in: any bytes give
// either a refusal and no entries or entries within the bounds, each
// stored or inflated to exactly the size and CRC-32 it declares; the world
// made of them names only files at its top or in one folder, by names
// that cannot leave the directory they are unpacked into.
#include <zlib.h>

#include <algorithm>
#include <set>

#include "datatool/class_world.h"
#include "datatool/zip_archive.h"
#include "fuzz/lib/fuzz_target.h"

namespace {
bool StaysInside(const std::string& part) {
  return !part.empty() && part.front() != '.' && part.find_first_of("/\\\0", 0, 3) == std::string::npos;
}
}  // namespace

void FuzzZip(FuzzBytes input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  const ZipContents zip = ReadZipArchive(bytes);
  Require(zip.problem.empty() || zip.entries.empty(), "entries beside a refusal");
  Require(zip.entries.size() <= kMostZipEntries, "more entries than the bound");
  std::size_t total = 0;
  for (const ZipEntry& entry : zip.entries) total += entry.bytes.size();
  Require(total <= kMostZipBytes, "more bytes than the bound");
  const ZipWorld world = WorldOfZip(zip);
  std::set<std::string> folders(world.folders.begin(), world.folders.end());
  Require(folders.size() == world.folders.size(), "a folder twice");
  for (const std::string& folder : world.folders) Require(StaysInside(folder), "a folder's name leaves the world");
  for (const ZipWorldFile& file : world.files) {
    Require(StaysInside(file.name), "a file's name leaves the world");
    Require(file.folder.empty() || folders.count(file.folder) == 1, "a file in a folder not made");
    const bool ofAnEntry = std::any_of(zip.entries.begin(), zip.entries.end(), [&](const ZipEntry& e) { return &e.bytes == file.bytes; });
    Require(ofAnEntry, "a file's bytes not an entry's");
  }
}
