// What Emscripten's C library declares but lacks, for the web build only.
#include <fcntl.h>

#include <cerrno>

// Space reserved ahead of a write (FALLOC_FL_KEEP_SIZE): the in-memory file
// system has no disk to reserve on, and a write it cannot hold reports so
// itself. Anything else is not supported.
extern "C" int fallocate(int, int mode, off_t, off_t) {
  if (mode == FALLOC_FL_KEEP_SIZE) return 0;
  errno = EOPNOTSUPP;
  return -1;
}
