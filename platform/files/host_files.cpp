/*
 * Works on the host's own paths rather than DOS names: it identifies directories by device and
 * inode, walks up or down from them, creates them, and saves or reads whole files. Saving writes
 * and syncs a temporary file in the target directory, then renames it into place, so a reader of
 * the name finds the old content or the new, not a half-written mix. The functions that return a
 * problem as text use an empty string for success and otherwise take the text from errno, which
 * has to be read before another call changes it.
 */
#include "platform/files/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace {
// An inode number is unique only within its device, so both are kept. Callers fill st with stat,
// so a link and its target give the same id.
HostDirectoryId IdOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string Reason() { return std::strerror(errno); }

// Sixteen hexadecimal digits from the kernel's random source.
std::string RandomTag() {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) return {};
  // Sixteen digits and the terminator; %016llx pads with zeros, so 0x2a gives 000000000000002a.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// An open descriptor, closed at the end of its scope.
struct Descriptor {
  int fd;
  explicit Descriptor(int d) : fd(d) {}
  // A copy would close the same descriptor number a second time, perhaps after another open had
  // reused it.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying without progress could loop forever. A short
    // write goes on: 4 of 10 bytes taken leaves 6 for the next round.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// mend: the data tool's temporary file had a predictable name and was opened
// following links and truncating, so a link of that name made it overwrite
// any file. It is created new now, under a name nobody can guess.
// Creates a new file in dirFd whose name begins with prefix; its name goes
// to `temporary`.
int CreateTemporary(int dirFd, const std::string& prefix, std::string& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = prefix + RandomTag() + ".part";
    const int fd = ::openat(dirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    // Only a name already taken is worth another tag; any other failure returns at once with errno
    // intact for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Renames the finished temporary to name, which may only be a regular file
// or nothing.
std::string PutInPlace(int dirFd, const std::string& temporary, const std::string& name) {
  struct stat st {};
  if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode)) return "something other than a regular file has that name";
    return ::renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) == 0 ? "" : Reason();
  }
  if (errno != ENOENT) return Reason();
  // With nothing at the name, the rename refuses to replace, so an entry that appeared since the
  // fstatat gives an error and is kept.
  return ::renameat2(dirFd, temporary.c_str(), dirFd, name.c_str(), RENAME_NOREPLACE) == 0 ? "" : Reason();
}
}  // namespace

bool CanListAndEnter(const std::string& path) {
  struct stat st {};
  // AT_EACCESS checks with the effective ids, as a real open would; R_OK is for listing, X_OK for
  // entering.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::faccessat(AT_FDCWD, path.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}

std::vector<HostDirectoryId> DirectoryAndAncestors(const std::string& path) {
  char resolved[PATH_MAX];
  // Resolving links first makes cutting at the last slash give the true parent: /a/b yields the
  // ids of /a/b, /a and /, in that order.
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  std::string at = resolved;
  std::vector<HostDirectoryId> chain;
  for (;;) {
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return chain;
    chain.push_back(IdOf(st));
    if (at == "/") return chain;
    const std::size_t slash = at.rfind('/');
    at = slash == 0 ? "/" : at.substr(0, slash);
  }
}

std::vector<HostDirectoryId> DirectoryTree(const std::string& path, std::size_t limit) {
  std::vector<HostDirectoryId> ids;
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;  // a link back up is entered once
  std::vector<std::string> pending{path};
  // A result of exactly limit ids may therefore be an incomplete tree.
  while (!pending.empty() && ids.size() < limit) {
    const std::string dir = pending.back();
    pending.pop_back();
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    const HostDirectoryId id = IdOf(st);
    // Entered in the set before listing, so a directory that cannot be opened still has its id in
    // the result.
    if (!seen.insert({id.device, id.inode}).second) continue;
    ids.push_back(id);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) continue;
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      // Files are pushed as well and dropped by the S_ISDIR test when popped.
      if (n != "." && n != "..") pending.push_back(dir + "/" + n);
    }
    ::closedir(d);
  }
  return ids;
}

std::string ExistingPart(const std::string& path) {
  std::string at = path;
  struct stat st {};
  // With only a existing, a/b/c is cut to a/b, then to a. A relative path with no existing part
  // ends as the current directory.
  while (!at.empty() && ::stat(at.c_str(), &st) != 0) {
    const std::size_t slash = at.find_last_of('/');
    if (slash == std::string::npos) return ".";
    at = slash == 0 ? "/" : at.substr(0, slash);
  }
  return at.empty() ? "." : at;
}

std::string MakeHostDirectories(const std::string& path) {
  // Searching from 1 skips a leading slash: /a/b makes /a, then the whole path once no slash is
  // left.
  for (std::size_t end = path.find('/', 1); ; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    struct stat st {};
    // EEXIST is tolerated because another process may have made the directory meanwhile; the stat
    // after the loop decides whether the path is usable.
    if (!part.empty() && ::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      return Reason();
    if (end == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Reason();
  return S_ISDIR(st.st_mode) ? "" : "not a directory";
}

std::string SaveHostFile(const std::string& dir, const std::string& name, std::string_view bytes) {
  const Descriptor directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.fd < 0) return Reason();
  std::string temporary;
  std::string problem;
  {
    const Descriptor file(CreateTemporary(directory.fd, "." + name + ".", temporary));
    if (file.fd < 0) return Reason();
    // Synced before the rename, so the name is not given to content that has yet to reach the
    // disk.
    if (!WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0) problem = Reason();
  }
  if (problem.empty()) problem = PutInPlace(directory.fd, temporary, name);
  // The reason is already stored in problem, so unlinkat may change errno.
  if (!problem.empty()) ::unlinkat(directory.fd, temporary.c_str(), 0);
  return problem;
}

std::string MakePrivateDirectory(const std::string& dir) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string path = dir + "/.macrogame-" + RandomTag();
    // mkdir fails on any existing entry, so the directory returned is new and, with 0700, open to
    // its owner only.
    if (::mkdir(path.c_str(), 0700) == 0) return path;
    if (errno != EEXIST) return {};
  }
  return {};
}

bool ReadHostFileWhole(const std::string& path, std::size_t limit, std::string& bytes) {
  // O_NONBLOCK keeps a named pipe from holding up the open until fstat rejects it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > limit)
    return false;
  bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // End of file here means the file shrank after fstat; bytes is then only partly filled. Growth
    // past the first size is not read.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

void RemoveHostDirectory(const std::string& path) {
  if (DIR* d = ::opendir(path.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      // unlink takes a link itself, not its target, and fails on a subdirectory, which then makes
      // the final rmdir fail without a report.
      if (n != "." && n != "..") ::unlink((path + "/" + n).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(path.c_str());
}
