#include "platform/files/file_syscalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/files/file_faults.h"
#include "platform/internal.h"

namespace {
struct Injected {
  int nth = 0;
  int error = 0;
  int made = 0;
};
std::array<Injected, 4> gFaults{};
std::string gInTheWay;

// Counts an operation of the kind; the errno it must fail with, or 0.
int Count(FileOperation kind) {
  Injected& f = gFaults[static_cast<std::size_t>(kind)];
  ++f.made;
  if (f.nth == 0 || f.made < f.nth) return 0;
  if (f.error == kKilledAtOperation) ::raise(SIGKILL);
  return f.error;
}

int InTheWay(std::string path) {
  gInTheWay = std::move(path);
  return kEntryInTheWay;
}

// A descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes it, the close's errno or 0.
  int Close() { return ::close(release()) == 0 ? 0 : errno; }

 private:
  int fd_;
};

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// A directory of the world ("" for its own), opened a part at a time from
// the world's directory, each part a directory and never a link.
// mend: a journal naming a file in a directory that had become a link to
// one outside the world had the recovery write or rename that file there.
int OpenDirectory(const std::string& path, Descriptor& dir) {
  dir = Descriptor(::open(CurrentHostDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return errno;
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return ENOENT;
    Descriptor next(::openat(dir.get(), part.c_str(), kDirectoryFlags));
    if (next.get() < 0) return errno == ELOOP || errno == ENOTDIR ? InTheWay(path.substr(0, end)) : errno;
    dir = std::move(next);
    start = end + 1;
  }
  return 0;
}

// An entry's directory, opened as above, and the entry's own name in it.
struct Parent {
  Descriptor dir;
  std::string name;
};

int OpenParent(const std::string& path, Parent& parent) {
  const auto slash = path.rfind('/');
  parent.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (parent.name.empty() || parent.name == "." || parent.name == "..") return ENOENT;
  return OpenDirectory(slash == std::string::npos ? "" : path.substr(0, slash), parent.dir);
}

bool IsDirectoryAt(int dir, const std::string& name) {
  struct stat st {};
  return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Removes the entry, an empty directory too; 0 when none is there now.
int Clear(const Parent& at, const std::string& path) {
  const int flags = IsDirectoryAt(at.dir.get(), at.name) ? AT_REMOVEDIR : 0;
  if (::unlinkat(at.dir.get(), at.name.c_str(), flags) == 0 || errno == ENOENT) return 0;
  return errno == ENOTEMPTY || errno == EEXIST ? InTheWay(path) : errno;
}

// A file made new at the name, after whatever stood there is taken away.
// Never follows a link, and never waits (a named pipe of the name).
// mend: a named pipe at a temporary name hung the step for ever; a link or
// a directory there refused every step with no word of why.
int CreateNew(const Parent& at, const std::string& path, Descriptor& file) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int attempt = 0; attempt < 2; ++attempt) {
    file = Descriptor(::openat(at.dir.get(), at.name.c_str(), kFlags, 0644));
    if (file.get() >= 0) return 0;
    if (errno != EEXIST) return errno;
    if (const int error = Clear(at, path)) return error;
  }
  return InTheWay(path);  // made again by another meanwhile
}

// An existing regular file opened for writing; anything else of the name
// (a link, a named pipe, a directory) is in the way.
int OpenRegularForWriting(const std::string& path, Descriptor& file) {
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  file = Descriptor(::openat(at.dir.get(), at.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return errno == ELOOP || errno == ENXIO || errno == EISDIR ? InTheWay(path) : errno;
  struct stat st {};
  if (fstat(file.get(), &st) != 0) return errno;
  return S_ISREG(st.st_mode) ? 0 : InTheWay(path);
}

int SyncDescriptor(int fd) {
  if (const int injected = Count(FileOperation::kSync)) return injected;
  return ::fsync(fd) == 0 ? 0 : errno;
}
}  // namespace

void InjectFileFailure(FileOperation kind, int nth, int error) {
  ResetFileFailures();
  gFaults[static_cast<std::size_t>(kind)] = {.nth = nth, .error = error, .made = 0};
}

void ResetFileFailures() { gFaults = {}; }

int FileOperationsMade(FileOperation kind) { return gFaults[static_cast<std::size_t>(kind)].made; }

const std::string& EntryInTheWay() { return gInTheWay; }

void ForgetEntryInTheWay() { gInTheWay.clear(); }

int WriteAndSyncFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  Parent at;
  Descriptor file;
  if (const int error = OpenParent(path, at)) return error;
  if (const int error = CreateNew(at, path, file)) return error;
  // An injected failure leaves half the bytes written, as a disk that fills.
  const int injected = Count(FileOperation::kWrite);
  const std::size_t want = injected != 0 ? bytes.size() / 2 : bytes.size();
  std::size_t done = 0;
  int error = 0;
  while (done < want && error == 0) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, want - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0) error = injected;
  if (error == 0) error = SyncDescriptor(file.get());
  const int closed = file.Close();
  return error != 0 ? error : closed;
}

int SyncDirectory(const std::string& path) {
  Descriptor dir;
  if (const int error = OpenDirectory(path, dir)) return error;
  return SyncDescriptor(dir.get());
}

int RenameEntry(const std::string& from, const std::string& to) {
  if (const int injected = Count(FileOperation::kRename)) return injected;
  Parent source, target;
  if (const int error = OpenParent(from, source)) return error;
  if (const int error = OpenParent(to, target)) return error;
  if (::renameat(source.dir.get(), source.name.c_str(), target.dir.get(), target.name.c_str()) == 0) return 0;
  return errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST ? InTheWay(to) : errno;
}

int MoveDirectoryEntry(const std::string& from, const std::string& to) {
  if (const int injected = Count(FileOperation::kRename)) return injected;
  Parent source, target;
  if (const int error = OpenParent(from, source)) return error;
  if (const int error = OpenParent(to, target)) return error;
#ifdef RENAME_NOREPLACE
  const int moved = ::renameat2(source.dir.get(), source.name.c_str(), target.dir.get(), target.name.c_str(), RENAME_NOREPLACE);
#else
  // Without renameat2 (the web page's file system), checked first: the
  // world's lock keeps every other writer out meanwhile.
  struct stat st {};
  if (fstatat(target.dir.get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return InTheWay(to);
  const int moved = ::renameat(source.dir.get(), source.name.c_str(), target.dir.get(), target.name.c_str());
#endif
  if (moved == 0) return 0;
  return errno == EEXIST || errno == ENOTEMPTY ? InTheWay(to) : errno;
}

int DirectoryAt(const std::string& path) {
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  struct stat st {};
  if (fstatat(at.dir.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : InTheWay(path);
}

int NoDirectoryAt(const std::string& path) {
  Parent at;
  if (const int error = OpenParent(path, at)) return error == ENOENT ? 0 : error;
  return IsDirectoryAt(at.dir.get(), at.name) ? InTheWay(path) : 0;
}

int ClearEntry(const std::string& path) {
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  return Clear(at, path);
}

int MakeDirectoryEntry(const std::string& path) {
  if (const int injected = Count(FileOperation::kWrite)) return injected;
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  if (::mkdirat(at.dir.get(), at.name.c_str(), 0755) == 0) return 0;
  return errno == EEXIST ? InTheWay(path) : errno;
}

int PatchAndSyncFile(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> tail,
                     std::uint64_t size) {
  Descriptor file;
  if (const int error = OpenRegularForWriting(path, file)) return error;
  const int injected = Count(FileOperation::kWrite);
  const std::size_t want = injected != 0 ? tail.size() / 2 : tail.size();
  std::size_t done = 0;
  int error = 0;
  while (done < want && error == 0) {
    const ssize_t n = ::pwrite(file.get(), tail.data() + done, want - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0) error = injected;
  if (error == 0 && ::ftruncate(file.get(), static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0) error = SyncDescriptor(file.get());
  const int closed = file.Close();
  return error != 0 ? error : closed;
}

int ReserveSpace(const std::string& path, std::uint64_t size) {
  if (const int injected = Count(FileOperation::kWrite)) return injected;
  Descriptor file;
  if (const int error = OpenRegularForWriting(path, file)) return error;
  // mend: a file that another name shares (a hard link from outside the
  // world) was written in place, and with it the file outside.
  struct stat st {};
  if (fstat(file.get(), &st) != 0) return errno;
  if (st.st_nlink > 1) return EMLINK;
  return ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int RegularFileSize(const std::string& path, std::uint64_t& size) {
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  struct stat st {};
  if (fstatat(at.dir.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EFBIG;
  if (st.st_nlink > 1) return EMLINK;
  size = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

int ReadSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  Parent at;
  if (const int error = OpenParent(path, at)) return error;
  const Descriptor file(::openat(at.dir.get(), at.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return errno == ELOOP || errno == ENXIO ? EFBIG : errno;
  struct stat st {};
  int error = Count(FileOperation::kRead);
  if (error == 0 && fstat(file.get(), &st) != 0) error = errno;
  if (error == 0 && (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > limit)) error = EFBIG;
  if (error == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (error == 0 && got < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno != EINTR) error = errno;
    if (n == 0) error = EIO;  // shorter than it was a moment ago
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  if (error != 0) bytes.clear();
  return error;
}

std::vector<ListedEntry> ListDirectory(const std::string& path) {
  std::vector<ListedEntry> entries;
  Descriptor dir;
  if (OpenDirectory(path, dir) != 0) return entries;
  DIR* d = fdopendir(dir.get());
  if (d == nullptr) return entries;
  dir.release();  // closedir closes it
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({.path = path.empty() ? name : path + "/" + name, .directory = IsDirectoryAt(dirfd(d), name)});
  }
  closedir(d);
  return entries;
}
