// Platform-internal state shared between the platform's own files.
#pragma once

#include <cstddef>

#include "platform/key_queue.h"

KeyQueue& TheKeyQueue();
bool DisplayIsOpen();
void SetDisplayOpen(bool open);
