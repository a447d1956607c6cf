// Advisory locks that keep two programs on one world apart (a classroom
// folder shared between machines). They bind only programs that take them:
// every program of this project that writes a world does.
//
// Locks are flock(2) locks on directories, whose inodes stay while the files
// in them are replaced by renames: the current directory stands for Pl.dat
// and the world's commit journal, a player directory for its player. The
// system drops a lock when its holder ends, however it ends.
#pragma once

#include <string_view>

// An exclusive lock, held until the object goes.
struct HeldLock {
  int fd = -1;

  HeldLock() = default;
  HeldLock(HeldLock&& other) noexcept;
  HeldLock& operator=(HeldLock&& other) noexcept;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock();
  bool held() const { return fd >= 0; }
};

enum class LockResult { kHeld, kBusy, kFailed };

// The world's lock, held while a change of Pl.dat or of any player's files
// is prepared and committed. Another program's change takes milliseconds,
// so this waits for it, up to a few seconds, before it reports kBusy.
LockResult LockWorld(HeldLock& lock);

// A player directory's lock ("PRS1"), held for as long as the player is
// played; kBusy at once when another program holds it.
LockResult LockPlayerDirectory(std::string_view dosDir, HeldLock& lock);
