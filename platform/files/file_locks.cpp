/*
 * Takes exclusive flock locks on directories through one shared try loop and hands the open
 * descriptor to a HeldLock, whose destruction or reassignment closes it.
 */
#include "platform/files/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/internal.h"

namespace {
constexpr int kWorldWaitSteps = 100;         // tries before the world counts as busy
constexpr useconds_t kWorldWaitStep = 50000;  // 50 ms between them

void Release(HeldLock& lock) {
  if (lock.fd >= 0) ::close(lock.fd);  // closing drops the flock
  lock.fd = -1;
}

// Lets go of the old lock first: flock belongs to the open file description, so a second open of
// the same directory would find it busy. After a failure the caller therefore holds nothing.
LockResult Lock(const std::string& hostDir, HeldLock& lock, int tries) {
  Release(lock);
  const int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LockResult::kFailed;
  for (int i = 0; i < tries; ++i) {
    // No sleep before the first try: 100 tries sleep 99 times, about 4.95 s, and a single try not
    // at all.
    if (i > 0) ::usleep(kWorldWaitStep);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.fd = fd;
      return LockResult::kHeld;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
  }
  // Read before close, which may overwrite errno.
  const bool busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy ? LockResult::kBusy : LockResult::kFailed;
}
}  // namespace

HeldLock::HeldLock(HeldLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
  if (this != &other) {
    Release(*this);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

HeldLock::~HeldLock() { Release(*this); }

LockResult LockWorld(HeldLock& lock) { return Lock(CurrentHostDirectory(), lock, kWorldWaitSteps); }

LockResult LockPlayerDirectory(std::string_view dosDir, HeldLock& lock) {
  const HostName where = ResolveForWriting(dosDir);
  if (where.error != 0) return LockResult::kFailed;
  return Lock(where.dir + "/" + where.entry, lock, 1);
}
