// Keyboard and time, as the screens use them.
#pragma once

#include <cstdint>

#include "platform/key_queue.h"

// True when a key code is waiting to be read.
bool KeyPressed();
// Reads one code without echo, waiting for it if none is queued. The screen
// as drawn so far is presented before waiting, and the notices waiting are
// shown (platform/notices.h).
std::uint8_t ReadKey();
// Waits the given milliseconds; the keys typed meanwhile stay queued. The
// screen is presented first.
void Delay(int milliseconds);
