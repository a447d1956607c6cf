/*
 * Gives a world, named by a directory or a zip file, as a directory that can be read. A plain
 * directory is used where it is; a zip goes through WorldOfZip, which picks and checks the entries
 * in memory, and then through Unpack, which writes them into a private directory under outDir.
 * ClassWorld owns that directory and removes it in its destructor, so directory() is of use only
 * while the object lives. A failure is kept as a text in problem_ and directory_ stays empty.
 */
#include "datatool/class_world.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "datatool/zip_archive.h"
#include "platform/files/files.h"

namespace {
constexpr std::size_t kMostPartLength = 64;

bool EndsWithZip(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".zip";
}

}  // namespace

// The last part of the path without ".zip": "a/ivanov.ZIP/" gives "ivanov". Paths that leave no
// usable name, such as "/", ".." or "a/.zip", give "world".
std::string WorldName(const std::string& hostPath) {
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (EndsWithZip(base)) base.resize(base.size() - 4);
  return base.empty() || base == "." || base == ".." ? "world" : base;
}

namespace {

// Refusing a leading dot keeps out "." and "..", and refusing empty parts keeps out names that
// begin with a slash, so a joined path cannot climb out of the unpacking directory.
bool IsNamePart(const std::string& part) {
  return !part.empty() && part.size() <= kMostPartLength && part[0] != '.' &&
         std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

std::vector<std::string> Parts(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  std::vector<std::string> parts;
  // Runs while at <= size, so a closing slash yields a last empty part and an empty name yields
  // one empty part. The result therefore has at least one part, which IsMetadata relies on for
  // front() and back().
  for (std::size_t at = 0; at <= name.size();) {
    const std::size_t slash = std::min(name.find('/', at), name.size());
    parts.push_back(name.substr(at, slash - at));
    at = slash + 1;
  }
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // a directory's "name/"
  return parts;
}

bool IsMetadata(const std::vector<std::string>& parts) { return parts.front() == "__MACOSX" || parts.back() == ".DS_Store"; }

// The folder that holds every entry, when there is one.
bool InOneFolder(const std::vector<std::vector<std::string>>& names) {
  return !names.empty() && std::all_of(names.begin(), names.end(), [&](const std::vector<std::string>& p) {
    return p.size() > 1 && p.front() == names.front().front();
  });
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}
}  // namespace

ZipWorld WorldOfZip(const ZipContents& zip) {
  std::vector<std::vector<std::string>> names;
  std::vector<const ZipEntry*> entries;
  for (const ZipEntry& entry : zip.entries) {
    std::vector<std::string> parts = Parts(entry.name);
    // Dropped before InOneFolder looks at the names, since a "__MACOSX" folder beside the world's
    // own would make it seem that there are two.
    if (IsMetadata(parts)) continue;
    names.push_back(std::move(parts));
    // Kept in step with names: index i means the same entry in both.
    entries.push_back(&entry);
  }
  // When the kept names all lie below the same first part, that part is dropped:
  // "ivanov/PRS1/a.dat" becomes "PRS1/a.dat", and a depth of two is then enough.
  const bool strip = InOneFolder(names);
  ZipWorld world;
  std::set<std::string> taken;  // as DOS names them: any letter case
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::string> parts(names[i].begin() + (strip ? 1 : 0), names[i].end());
    const std::string& name = entries[i]->name;
    const bool directory = !name.empty() && (name.back() == '/' || name.back() == '\\');
    // Entries that do not fit a world's layout of files at the top or one folder down are passed
    // over without a message; they do not make the zip fail.
    if (parts.empty() || directory || parts.size() > 2 || !std::all_of(parts.begin(), parts.end(), IsNamePart)) continue;
    const std::string folder = parts.size() == 2 ? parts[0] : "";
    // The key joins folder and file in capitals, so "PRS1/a.dat" and "prs1/A.DAT" clash, while a
    // file at the top has the key "/A.DAT" and clashes with neither.
    if (!taken.insert(Upper(folder + "/" + parts.back())).second) return {"\"" + name + "\": twice in the zip file", {}, {}};
    if (!folder.empty() && std::find(world.folders.begin(), world.folders.end(), folder) == world.folders.end()) {
      const auto same = [&](const std::string& f) { return Upper(f) == Upper(folder); };
      // Folders that differ only in letter case are refused even when their files do not clash,
      // because a host that tells case apart would make two directories of them.
      if (const auto had = std::find_if(world.folders.begin(), world.folders.end(), same); had != world.folders.end())
        return {"\"" + *had + "\" and \"" + folder + "\": one name in DOS", {}, {}};
      world.folders.push_back(folder);
    }
    // Points at the entry's bytes without copying them, so the ZipContents has to outlive the
    // ZipWorld.
    world.files.push_back({folder, parts.back(), &entries[i]->bytes});
  }
  return world;
}

ClassWorld::ClassWorld(const std::string& path, const std::string& outDir) : name_(WorldName(path)) {
  if (!EndsWithZip(path)) {
    directory_ = path;
    return;
  }
  problem_ = Unpack(path, outDir);
  if (problem_.empty()) directory_ = room_;
}

ClassWorld::~ClassWorld() {
  // room_ is set only by Unpack, so a directory the user named is left alone. After a failure
  // halfway room_ is set as well, and what was made up to then is removed.
  if (room_.empty()) return;
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveHostDirectory(room_ + "/" + *folder);
  RemoveHostDirectory(room_);
}

std::string ClassWorld::Unpack(const std::string& zipPath, const std::string& outDir) {
  std::string bytes;
  if (!ReadHostFileWhole(zipPath, kMostZipBytes, bytes))
    return "cannot be read: not a regular file of at most " + std::to_string(kMostZipBytes >> 20) + " MiB";
  const ZipContents zip = ReadZipArchive(bytes);
  if (!zip.problem.empty()) return zip.problem;
  const ZipWorld world = WorldOfZip(zip);
  if (!world.problem.empty()) return world.problem;
  // Made only after the archive has been read and its names accepted, so a refused zip leaves
  // nothing to remove.
  room_ = MakePrivateDirectory(outDir);
  if (room_.empty()) return "no private directory can be made in " + outDir + " to unpack it";
  for (const std::string& folder : world.folders) {
    if (const std::string problem = MakeHostDirectories(room_ + "/" + folder); !problem.empty()) return folder + ": " + problem;
    // Noted only once the folder exists, as this is the list the destructor works from. The files
    // come after all the folders because they are saved into them.
    folders_.push_back(folder);
  }
  for (const ZipWorldFile& file : world.files) {
    const std::string dir = file.folder.empty() ? room_ : room_ + "/" + file.folder;
    if (const std::string problem = SaveHostFile(dir, file.name, *file.bytes); !problem.empty()) return file.name + ": " + problem;
  }
  return {};
}
