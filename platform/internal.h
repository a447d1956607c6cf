// Platform-internal state shared between the platform's own files.
#pragma once

#include <cstddef>

#include "platform/key_queue.h"

KeyQueue& TheKeyQueue();

// On a terminal the first positioned text clears the screen; elsewhere each
// positioned text goes on a line of its own.
struct ConsoleState {
  bool cleared = false;
  bool atLineStart = true;
};
ConsoleState& TheConsole();
bool DisplayIsOpen();
void SetDisplayOpen(bool open);
