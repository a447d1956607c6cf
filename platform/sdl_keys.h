// The keyboard of the window: SDL key presses and typed text turned into
// the codes the DOS keyboard delivers.
#pragma once

#include <SDL_keycode.h>

#include <string_view>

#include "platform/key_queue.h"

// Appends the codes of a key that types no text (Enter, Esc, the arrows,
// the function keys...). Any other key adds nothing: its character, if it
// has one, arrives as typed text.
void QueueKeyPress(SDL_Keycode key, KeyQueue& keys);

// Appends typed UTF-8 text in code page 866, dropping the characters that
// code page 866 lacks.
void QueueTypedText(std::string_view utf8, KeyQueue& keys);
