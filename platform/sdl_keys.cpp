#include "platform/sdl_keys.h"

#include <cstdint>

#include "platform/cp866.h"

namespace {

struct KeyCodes {
  SDL_Keycode key;
  std::uint8_t code;      // the plain code, or 0 for an extended key
  std::uint8_t scanCode;  // the scan code after the 0 of an extended key
};

// Every key that types no text and that the program knows.
constexpr KeyCodes kKeyTable[] = {
    {SDLK_RETURN, key::kEnter, 0},                 // Enter
    {SDLK_KP_ENTER, key::kEnter, 0},               // keypad Enter
    {SDLK_ESCAPE, key::kEsc, 0},                   // Esc
    {SDLK_BACKSPACE, key::kBackspace, 0},          // Backspace
    {SDLK_TAB, key::kTab, 0},                      // Tab
    {SDLK_UP, key::kExtended, scan::kUp},          // Up
    {SDLK_DOWN, key::kExtended, scan::kDown},      // Down
    {SDLK_LEFT, key::kExtended, scan::kLeft},      // Left
    {SDLK_RIGHT, key::kExtended, scan::kRight},    // Right
    {SDLK_PAGEUP, key::kExtended, scan::kPgUp},    // PgUp
    {SDLK_PAGEDOWN, key::kExtended, scan::kPgDn},  // PgDn
    {SDLK_HOME, key::kExtended, scan::kHome},      // Home
    {SDLK_END, key::kExtended, scan::kEnd},        // End
    {SDLK_INSERT, key::kExtended, scan::kInsert},  // Insert
    {SDLK_DELETE, key::kExtended, scan::kDelete},  // Delete
    {SDLK_F1, key::kExtended, 59},                 // F1
    {SDLK_F2, key::kExtended, 60},                 // F2
    {SDLK_F3, key::kExtended, 61},                 // F3
    {SDLK_F4, key::kExtended, 62},                 // F4
    {SDLK_F5, key::kExtended, 63},                 // F5
    {SDLK_F6, key::kExtended, 64},                 // F6
    {SDLK_F7, key::kExtended, 65},                 // F7
    {SDLK_F8, key::kExtended, 66},                 // F8
    {SDLK_F9, key::kExtended, scan::kF9},          // F9
    {SDLK_F10, key::kExtended, 68},                // F10
    {SDLK_F11, key::kExtended, 133},               // F11
    {SDLK_F12, key::kExtended, 134},               // F12
};

}  // namespace

void QueueKeyPress(SDL_Keycode key, KeyQueue& keys) {
  for (const KeyCodes& entry : kKeyTable) {
    if (entry.key != key) continue;
    if (entry.code == key::kExtended)
      keys.PushExtended(entry.scanCode);
    else
      keys.Push(entry.code);
    return;
  }
}

void QueueTypedText(std::string_view utf8, KeyQueue& keys) {
  for (const char c : Utf8ToCp866(utf8)) keys.Push(static_cast<std::uint8_t>(c));
}
