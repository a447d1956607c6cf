// The keyboard of the web page: a browser's key press (its KeyboardEvent's
// code, the physical key, and key, what it types or names) turned into the
// codes the DOS keyboard delivers, through the same table as the window's.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keys/dos_keys.h"

struct BrowserKey {
  std::string_view code;  // "ArrowUp", "Numpad8", "KeyA"...
  std::string_view key;   // "ArrowUp", "8", "a", "Я", "Shift"...
  bool ctrl = false, alt = false, meta = false;
};

// The codes of a key that types no text, or of the one character a key
// types (none with Ctrl, Alt or Meta held, as a DOS program gets none of
// the browser's shortcuts); the keypad follows NumLock as the browser
// reports it in key: a digit with NumLock on, the key's name with it off.
KeyCodes BrowserKeyCodes(const BrowserKey& press);

// A number for the physical key, never 0, for the typematic repeat.
std::uint32_t BrowserKeyId(std::string_view code);
