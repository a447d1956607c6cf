#include "platform/sdl_keys.h"

#include <algorithm>

#include "platform/cp866.h"

namespace {

struct KeyEntry {
  int key;                // an SDL key code, or a keypad scan code
  std::uint8_t code;      // the plain code, or 0 for an extended key
  std::uint8_t scanCode;  // the scan code after the 0 of an extended key
};

// Every key that types no text and that the program knows.
constexpr KeyEntry kKeyTable[] = {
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

// With NumLock off the keypad's digits and point are the keys printed
// under them, as on a DOS keyboard; keypad 5 then types nothing.
constexpr KeyEntry kKeypadTable[] = {
    {SDL_SCANCODE_KP_8, key::kExtended, scan::kUp},       {SDL_SCANCODE_KP_2, key::kExtended, scan::kDown},
    {SDL_SCANCODE_KP_4, key::kExtended, scan::kLeft},     {SDL_SCANCODE_KP_6, key::kExtended, scan::kRight},
    {SDL_SCANCODE_KP_9, key::kExtended, scan::kPgUp},     {SDL_SCANCODE_KP_3, key::kExtended, scan::kPgDn},
    {SDL_SCANCODE_KP_7, key::kExtended, scan::kHome},     {SDL_SCANCODE_KP_1, key::kExtended, scan::kEnd},
    {SDL_SCANCODE_KP_0, key::kExtended, scan::kInsert},   {SDL_SCANCODE_KP_PERIOD, key::kExtended, scan::kDelete},
};

template <std::size_t N>
KeyCodes Lookup(const KeyEntry (&table)[N], int key) {
  for (const KeyEntry& entry : table)
    if (entry.key == key) return entry.code == key::kExtended ? KeyCodes{0, entry.scanCode} : KeyCodes{entry.code};
  return {};
}

}  // namespace

KeyCodes KeyPressCodes(const SDL_Keysym& key) {
  if ((key.mod & KMOD_NUM) == 0) {
    KeyCodes keypad = Lookup(kKeypadTable, key.scancode);
    if (!keypad.empty()) return keypad;
  }
  return Lookup(kKeyTable, key.sym);
}

KeyCodes TypedTextCodes(std::string_view utf8) {
  const std::string text = Utf8ToCp866(utf8);
  return KeyCodes(text.begin(), text.end());
}

void KeyRepeat::Press(SDL_Scancode key, const KeyCodes& codes, std::uint64_t now) {
  key_ = key;
  codes_ = codes;
  due_ = now + kDelayMs;
}

void KeyRepeat::AddCodes(const KeyCodes& codes) {
  if (key_ != SDL_SCANCODE_UNKNOWN) codes_.insert(codes_.end(), codes.begin(), codes.end());
}

void KeyRepeat::Release(SDL_Scancode key) {
  if (key == key_) Stop();
}

void KeyRepeat::Stop() {
  key_ = SDL_SCANCODE_UNKNOWN;
  codes_.clear();
}

void KeyRepeat::Deliver(std::uint64_t now, KeyQueue& keys) {
  if (!NextDue() || now < due_) return;
  const std::uint64_t due = (now - due_) / kIntervalMs + 1;
  for (std::uint64_t i = 0; i < std::min(due, kMostQueued); ++i)
    for (const std::uint8_t code : codes_) keys.Push(code);
  due_ += due * kIntervalMs;
}

std::optional<std::uint64_t> KeyRepeat::NextDue() const {
  if (key_ == SDL_SCANCODE_UNKNOWN || codes_.empty()) return std::nullopt;
  return due_;
}
