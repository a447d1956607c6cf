/*
 * Carries out the commit's file operations and counts them by kind in one table, which the fault
 * functions set and read. Each operation consults the table through Count, and a nonzero answer
 * stands in for a failed system call, so callers meet both in the same way. The two file writers
 * go on after short writes, then sync, and keep the first error they meet. SyncDescriptor is the
 * one route to fsync, for files and directories alike.
 */
#include "platform/file_syscalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/file_faults.h"

namespace {
struct Injected {
  int nth = 0;
  int error = 0;
  int made = 0;
};
std::array<Injected, 4> gFaults{};

// Counts an operation of the kind; the errno it must fail with, or 0.
int Count(FileOperation kind) {
  Injected& f = gFaults[static_cast<std::size_t>(kind)];
  ++f.made;
  // With nth 3 and ENOSPC, operations one and two give 0, and the third and every later one give
  // ENOSPC.
  return f.nth != 0 && f.made >= f.nth ? f.error : 0;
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

int WriteAndSyncFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  // An injected failure leaves half the bytes written, as a disk that fills.
  const int injected = Count(FileOperation::kWrite);
  // An injected failure of a 10-byte write aims for 5 bytes; the error itself is taken up only
  // after the loop.
  const std::size_t want = injected != 0 ? bytes.size() / 2 : bytes.size();
  std::size_t done = 0;
  int error = 0;
  while (done < want && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, want - done);
    // An interrupted write leaves both error and done unchanged, so the loop tries the same bytes
    // again.
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0) error = injected;
  if (error == 0) error = SyncDescriptor(fd);
  // A failed close counts only when nothing failed earlier, so the caller sees the first cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int SyncDirectory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = SyncDescriptor(fd);
  ::close(fd);
  return error;
}

int RenameEntry(const std::string& from, const std::string& to) {
  if (const int injected = Count(FileOperation::kRename)) return injected;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MakeDirectoryEntry(const std::string& path) {
  if (const int injected = Count(FileOperation::kWrite)) return injected;
  return ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
}

int PatchAndSyncFile(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> tail,
                     std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int injected = Count(FileOperation::kWrite);
  const std::size_t want = injected != 0 ? tail.size() / 2 : tail.size();
  std::size_t done = 0;
  int error = 0;
  while (done < want && error == 0) {
    const ssize_t n = ::pwrite(fd, tail.data() + done, want - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0) error = injected;
  // The size is set only after the whole tail is in. Running the patch again with the same
  // arguments ends in the same tail and size, which lets a journal be replayed.
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0) error = SyncDescriptor(fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReserveSpace(const std::string& path, std::uint64_t size) {
  if (const int injected = Count(FileOperation::kWrite)) return injected;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

int ReadSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps the open from waiting for a writer when the entry is a FIFO; the fstat check
  // then turns it away as no regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP || errno == ENXIO ? EFBIG : errno;
  struct stat st {};
  int error = Count(FileOperation::kRead);
  if (error == 0 && fstat(fd, &st) != 0) error = errno;
  // The size is checked before the resize, so limit also bounds the memory taken.
  if (error == 0 && (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > limit)) error = EFBIG;
  if (error == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (error == 0 && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno != EINTR) error = errno;
    if (n == 0) error = EIO;  // shorter than it was a moment ago
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A failed read hands back no partly filled buffer.
  if (error != 0) bytes.clear();
  return error;
}
