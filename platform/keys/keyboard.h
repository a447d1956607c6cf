// Keyboard and time, as the screens use them.
//
// The door of platform/keys/: code outside platform/ includes this header
// alone, which brings the key codes (platform/keys/key_queue.h) with it.
// The translation of SDL's and the browser's keys to DOS codes is for the
// backends that receive those keys, inside platform/. Callers guarantee
// that a backend is in use (platform/backend.h) before they read a key or
// wait.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/keys/key_queue.h"

// True when a key code is waiting to be read.
bool KeyPressed();
// Reads one code without echo, waiting for it if none is queued. The screen
// as drawn so far is presented before waiting, and the notices waiting are
// shown (platform/notices.h).
std::uint8_t ReadKey();
// Waits the given milliseconds; the keys typed meanwhile stay queued. The
// screen is presented first.
void Delay(int milliseconds);

// Whether taps and clicks on the screen reach the screens, as the extended
// key scan::kTap (play mode); off, they are dropped.
void TakeTaps(bool take);
// The screen's pixel of the last scan::kTap read.
Point LastTap();

// The keys beyond the arrows, Enter and Esc that the screen showing now
// answers to, for a backend that shows keys to tap (a touch device's page).
namespace screen_keys {
inline constexpr std::uint16_t kSpace = 1 << 0, kInsert = 1 << 1, kDelete = 1 << 2, kF9 = 1 << 3, kPages = 1 << 4,
                               kNumber = 1 << 5,  // digits, the decimal point and Backspace
                               kText = 1 << 6;    // letters too: the device's own keyboard
}  // namespace screen_keys
void OfferKeys(std::uint16_t keys);
std::uint16_t OfferedKeys();
