/*
 * Maps a browser's key press to DOS codes: the keypad first, then the named keys, then a single
 * typed character. Unlike the SDL window's keys, text comes with the press itself, so one call
 * gives either kind. BrowserKeyId supplies the number by which KeyRepeat tells keys apart.
 */
#include "platform/keys/web_keys.h"

namespace {

struct BrowserKeyName {
  std::string_view code;
  DosKey key;
};

constexpr BrowserKeyName kBrowserKeys[] = {
    {"Enter", DosKey::kEnter},         {"NumpadEnter", DosKey::kEnter}, {"Escape", DosKey::kEsc},
    {"Backspace", DosKey::kBackspace}, {"Tab", DosKey::kTab},
    {"ArrowUp", DosKey::kUp},          {"ArrowDown", DosKey::kDown},    {"ArrowLeft", DosKey::kLeft},
    {"ArrowRight", DosKey::kRight},    {"PageUp", DosKey::kPgUp},       {"PageDown", DosKey::kPgDn},
    {"Home", DosKey::kHome},           {"End", DosKey::kEnd},           {"Insert", DosKey::kInsert},
    {"Delete", DosKey::kDelete},
    {"F1", DosKey::kF1},   {"F2", DosKey::kF2},   {"F3", DosKey::kF3},   {"F4", DosKey::kF4},
    {"F5", DosKey::kF5},   {"F6", DosKey::kF6},   {"F7", DosKey::kF7},   {"F8", DosKey::kF8},
    {"F9", DosKey::kF9},   {"F10", DosKey::kF10}, {"F11", DosKey::kF11}, {"F12", DosKey::kF12},
};

struct BrowserKeypadKey {
  std::string_view code;
  char label;
};

constexpr BrowserKeypadKey kBrowserKeypad[] = {
    {"Numpad0", '0'}, {"Numpad1", '1'}, {"Numpad2", '2'}, {"Numpad3", '3'}, {"Numpad4", '4'}, {"Numpad5", '5'},
    {"Numpad6", '6'}, {"Numpad7", '7'}, {"Numpad8", '8'}, {"Numpad9", '9'}, {"NumpadDecimal", '.'},
};

// Whether key is one character (one UTF-8 sequence), not a key's name.
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte gives the length of the sequence: "Я" starts with 0xD0, so 2 bytes are expected
  // and found, while "Shift" expects 1 and has 5.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return key.size() == length;
}

}  // namespace

KeyCodes BrowserKeyCodes(const BrowserKey& press) {
  for (const BrowserKeypadKey& keypad : kBrowserKeypad) {
    // Numpad8 with key "8" means NumLock is on: it is skipped here and typed as text below. With
    // key "ArrowUp" it becomes kUp.
    if (keypad.code != press.code || IsOneCharacter(press.key)) continue;
    const std::optional<DosKey> navigation = KeypadKeyWithoutNumLock(keypad.label);
    return navigation ? DosKeyCodes(*navigation) : KeyCodes{};
  }
  for (const BrowserKeyName& entry : kBrowserKeys)
    if (entry.code == press.code) return DosKeyCodes(entry.key);
  // Tested after the named keys, so Ctrl with an arrow still gives the arrow's codes.
  if (press.ctrl || press.alt || press.meta || !IsOneCharacter(press.key)) return {};
  return TypedTextCodes(press.key);
}

std::uint32_t BrowserKeyId(std::string_view code) {
  // FNV-1a, with 0 moved out of the way.
  std::uint32_t hash = 2166136261u;
  for (const char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // KeyRepeat takes 0 for no key, and a key with that number would not repeat.
  return hash == 0 ? 1 : hash;
}
