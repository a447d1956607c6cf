// The keyboard of the window: SDL key presses turned into the codes the
// DOS keyboard delivers; typed text and the repeat of a key held down are
// the DOS keyboard's own (platform/keys/dos_keys.h).
#pragma once

#include <SDL_keyboard.h>

#include "platform/keys/dos_keys.h"

// The codes of a key that types no text (Enter, Esc, the arrows, the
// function keys, the keypad's navigation keys with NumLock off...). Any
// other key gives none: its character, if it has one, arrives as text.
KeyCodes KeyPressCodes(const SDL_Keysym& key);
