#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/internal.h"
#include "platform/process.h"

namespace {
std::string gRoot = ".";

// A host name as DOS compares names: code page 866, letters in upper case.
// False for a name with characters code page 866 lacks, which the program
// cannot name.
bool DosKey(std::string_view utf8, std::string& key) {
  key = Utf8ToCp866(utf8);
  if (Cp866ToUtf8(key) != utf8) return false;
  for (char& ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
    else if (c >= 160 && c <= 175) ch = static_cast<char>(c - 32);  // а..п
    else if (c >= 224 && c <= 239) ch = static_cast<char>(c - 80);  // р..я
    else if (c == 241) ch = static_cast<char>(240);                 // ё
  }
  return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
  std::string ka, kb;
  return DosKey(a, ka) && DosKey(b, kb) && ka == kb;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string_view n = e->d_name;
      if (n != "." && n != "..") names.emplace_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> SplitDosName(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : name) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(Cp866ToUtf8(part));
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(Cp866ToUtf8(part));
  return parts;
}

// The host directory of a DOS name's directory part, and its last part.
struct Resolved {
  int error = dos_error::kNone;
  std::string dir;
  std::string last;
};

// Whether the directories of a name may be symbolic links: reading goes
// through them, creating does not.
enum class Links { kFollow, kRefuse };

bool IsDirectory(const std::string& path, Links links) {
  struct stat st {};
  const int result = links == Links::kFollow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  return result == 0 && S_ISDIR(st.st_mode);
}

Resolved ResolveParent(std::string_view name, Links links) {
  std::vector<std::string> parts = SplitDosName(name);
  Resolved r{dos_error::kNone, gRoot, parts.back()};
  parts.pop_back();
  for (const std::string& part : parts) {
    const auto names = Entries(r.dir);
    const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameLetters(n, part); });
    if (it == names.end() || !IsDirectory(r.dir + "/" + *it, links)) return {dos_error::kPathNotFound, "", ""};
    r.dir += "/" + *it;
  }
  return r;
}

// The host path of an existing entry, or of a new one named as written.
std::string HostPath(const Resolved& r) {
  for (const std::string& n : Entries(r.dir))
    if (SameLetters(n, r.last)) return r.dir + "/" + n;
  return r.dir + "/" + r.last;
}

int DosErrorOf(int err) {
  switch (err) {
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR: return dos_error::kPathNotFound;
    default: return dos_error::kAccessDenied;
  }
}

// The host path of a file's name, or the DOS error of resolving it.
struct FilePath {
  int error = dos_error::kNone;
  std::string path;
};

// Closes the file and names it for the open or create that follows.
FilePath Prepare(DosFile& file, std::string_view name, std::size_t recordSize, Links links) {
  CloseFile(file);
  file.name = std::string(name);
  file.recordSize = recordSize == 0 ? 1 : recordSize;
  const Resolved r = ResolveParent(name, links);
  if (r.error != dos_error::kNone) return {r.error, ""};
  if (r.last.empty()) return {dos_error::kFileNotFound, ""};
  return {dos_error::kNone, HostPath(r)};
}

// One field of a name, as DOS matches it: "*" takes the rest of the field,
// "?" any one character or none past the field's end.
bool FieldMatches(std::string_view pattern, std::string_view field) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] != '?' && (i >= field.size() || pattern[i] != field[i])) return false;
  }
  return field.size() <= pattern.size();
}

// not-bug: the name and the extension (after the last point) are matched
// apart, so "E*" finds only names without an extension.
bool Wildcard(std::string_view pattern, std::string_view name) {
  std::string p, n;
  if (!DosKey(pattern, p) || !DosKey(name, n)) return false;
  const auto split = [](std::string_view s) {
    const auto dot = s.rfind('.');
    return dot == std::string_view::npos ? std::pair{s, std::string_view{}} : std::pair{s.substr(0, dot), s.substr(dot + 1)};
  };
  const auto [pName, pExt] = split(p);
  const auto [nName, nExt] = split(n);
  return FieldMatches(pName, nName) && FieldMatches(pExt, nExt);
}

std::uint8_t AttributesOf(const std::string& name, const struct stat& st) {
  std::uint8_t a = S_ISDIR(st.st_mode) ? attr::kDirectory : attr::kArchive;
  if (name[0] == '.') a |= attr::kHidden;
  if (!(st.st_mode & S_IWUSR)) a |= attr::kReadOnly;
  return a;
}
}  // namespace

void SetCurrentDirectory(std::string hostPath) { gRoot = std::move(hostPath); }
const std::string& CurrentDirectory() { return gRoot; }

const std::string& CurrentHostDirectory() { return gRoot; }

HostName ResolveForWriting(std::string_view name) {
  const Resolved r = ResolveParent(name, Links::kRefuse);
  if (r.error != dos_error::kNone) return {r.error, "", ""};
  if (r.last.empty()) return {dos_error::kFileNotFound, "", ""};
  const std::string path = HostPath(r);
  return {dos_error::kNone, r.dir, path.substr(r.dir.size() + 1)};
}

DosFile::DosFile(DosFile&& other) noexcept
    : handle(std::exchange(other.handle, -1)), recordSize(other.recordSize), name(std::move(other.name)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    CloseFile(*this);
    handle = std::exchange(other.handle, -1);
    recordSize = other.recordSize;
    name = std::move(other.name);
  }
  return *this;
}

DosFile::~DosFile() { CloseFile(*this); }

int OpenForReading(DosFile& file, std::string_view name, std::size_t recordSize) {
  const FilePath f = Prepare(file, name, recordSize, Links::kFollow);
  if (f.error != dos_error::kNone) return f.error;
  // Only a regular file is opened at all: opening a device may act on it,
  // opening a named pipe waits for a writer.
  struct stat st {};
  if (stat(f.path.c_str(), &st) != 0) return DosErrorOf(errno);
  if (!S_ISREG(st.st_mode)) return dos_error::kAccessDenied;
  // Without waiting, should the entry have been replaced since.
  const int fd = ::open(f.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DosErrorOf(errno);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos_error::kAccessDenied;
  }
  file.handle = fd;
  return dos_error::kNone;
}

int CreateEmpty(DosFile& file, std::string_view name, std::size_t recordSize) {
  const FilePath f = Prepare(file, name, recordSize, Links::kRefuse);
  if (f.error != dos_error::kNone) return f.error;
  // An existing entry, a symbolic link included, makes this fail (EEXIST).
  const int fd = ::open(f.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return DosErrorOf(errno);
  file.handle = fd;
  return dos_error::kNone;
}

void OpenOrFail(DosFile& file, std::string_view name, std::size_t recordSize) {
  if (const int error = OpenForReading(file, name, recordSize)) RunError(error, name);
}

void CreateOrFail(DosFile& file, std::string_view name, std::size_t recordSize) {
  if (const int error = CreateEmpty(file, name, recordSize)) RunError(error, name);
}

void ReadRecords(DosFile& file, std::span<std::uint8_t> dest, std::size_t count) {
  if (file.handle < 0) RunError(dos_error::kFileNotOpen, file.name);
  const std::size_t want = count * file.recordSize;
  if (count > dest.size() / file.recordSize || dest.size() < want) throw std::logic_error("ReadRecords: destination smaller than the records");
  std::size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(file.handle, dest.data() + got, want - got);
    if (n <= 0) RunError(dos_error::kReadPastEnd, file.name);
    got += static_cast<std::size_t>(n);
  }
}

void SeekRecord(DosFile& file, std::size_t record) {
  if (file.handle < 0) RunError(dos_error::kFileNotOpen, file.name);
  if (::lseek(file.handle, static_cast<off_t>(record * file.recordSize), SEEK_SET) < 0)
    RunError(dos_error::kReadPastEnd, file.name);
}

namespace {
std::size_t FileSizeInBytes(DosFile& file) {
  if (file.handle < 0) RunError(dos_error::kFileNotOpen, file.name);
  struct stat st {};
  if (fstat(file.handle, &st) != 0) RunError(dos_error::kAccessDenied, file.name);
  return static_cast<std::size_t>(st.st_size);
}
}  // namespace

std::size_t FileSizeInRecords(DosFile& file) { return FileSizeInBytes(file) / file.recordSize; }

bool EndsInsideRecord(DosFile& file) { return FileSizeInBytes(file) % file.recordSize != 0; }

void CloseFile(DosFile& file) {
  if (file.handle >= 0) ::close(file.handle);
  file.handle = -1;
}

int FindFirst(std::string_view pattern, std::uint8_t attributeMask, SearchRecord& found) {
  const Resolved r = ResolveParent(pattern, Links::kFollow);
  if (r.error != dos_error::kNone) return r.error;
  constexpr std::uint8_t kSpecial = attr::kHidden | attr::kSystem | attr::kDirectory;
  for (const std::string& n : Entries(r.dir)) {
    struct stat st {};
    if (!Wildcard(r.last, n) || stat((r.dir + "/" + n).c_str(), &st) != 0) continue;
    const std::uint8_t a = AttributesOf(n, st);
    if (a & kSpecial & ~attributeMask) continue;
    found = {Utf8ToCp866(n), a, static_cast<std::uint64_t>(st.st_size)};
    return dos_error::kNone;
  }
  return dos_error::kNoMoreFiles;
}

int MakeDirectory(std::string_view name) {
  const Resolved r = ResolveParent(name, Links::kRefuse);
  if (r.error != dos_error::kNone) return r.error;
  if (r.last.empty()) return dos_error::kAccessDenied;
  for (const std::string& n : Entries(r.dir))
    if (SameLetters(n, r.last)) return dos_error::kAccessDenied;
  return ::mkdir((r.dir + "/" + r.last).c_str(), 0755) == 0 ? dos_error::kNone : DosErrorOf(errno);
}

bool IsLink(std::string_view name) {
  const Resolved r = ResolveParent(name, Links::kRefuse);
  struct stat st {};
  return r.error == dos_error::kNone && !r.last.empty() && lstat(HostPath(r).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
