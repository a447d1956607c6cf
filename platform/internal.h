// Platform-internal state shared between the platform's own files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/keys/key_queue.h"

KeyQueue& TheKeyQueue();
// The keys last offered to the backend (platform/keys/keyboard.h).
std::uint16_t& TheOfferedKeys();

// On a terminal the first positioned text clears the screen; elsewhere each
// positioned text goes on a line of its own.
struct ConsoleState {
  bool cleared = false;
  bool atLineStart = true;
};
ConsoleState& TheConsole();
bool DisplayIsOpen();
void SetDisplayOpen(bool open);
// No notice waiting and none to be kept (platform/notices.h).
void ResetNotices();
// Tells the backend, when one is installed, that a commit replaced files.
void NotifyFilesCommitted();

// The host directory the DOS names are relative to.
const std::string& CurrentHostDirectory();

// Where a DOS name is written: the host directory of its directory part
// (no symbolic links on the way) and the host name of its entry, the
// existing one whatever its letter case, or the name as written.
struct HostName {
  int error = 0;  // a DOS error code
  std::string dir;
  std::string entry;
};
HostName ResolveForWriting(std::string_view name);
