// The keyboard of the window: SDL key presses and typed text turned into
// the codes the DOS keyboard delivers, and the DOS keyboard's repeat of a
// key held down.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_queue.h"

using KeyCodes = std::vector<std::uint8_t>;

// The codes of a key that types no text (Enter, Esc, the arrows, the
// function keys, the keypad's navigation keys with NumLock off...). Any
// other key gives none: its character, if it has one, arrives as text.
KeyCodes KeyPressCodes(const SDL_Keysym& key);

// Typed UTF-8 text in code page 866, without the characters that code page
// 866 lacks.
KeyCodes TypedTextCodes(std::string_view utf8);

// The typematic repeat of the DOS keyboard as it starts: the key pressed
// last, while held down, types its codes again half a second after the
// press and then 10.9 times a second. Pressing another key or releasing it
// stops the repeat. Repeats that fall due while the program is busy are
// queued, at most as many as the BIOS keyboard buffer holds. Times are
// milliseconds of one clock.
class KeyRepeat {
 public:
  static constexpr std::uint64_t kDelayMs = 500;
  static constexpr std::uint64_t kIntervalMs = 92;
  static constexpr std::uint64_t kMostQueued = 15;

  void Press(SDL_Scancode key, const KeyCodes& codes, std::uint64_t now);
  // Codes typed by the key pressed last after its press (its text).
  void AddCodes(const KeyCodes& codes);
  void Release(SDL_Scancode key);
  void Stop();

  // Appends the repeats due by now.
  void Deliver(std::uint64_t now, KeyQueue& keys);
  // When the next repeat falls due, if a key repeats.
  std::optional<std::uint64_t> NextDue() const;

 private:
  SDL_Scancode key_ = SDL_SCANCODE_UNKNOWN;
  KeyCodes codes_;
  std::uint64_t due_ = 0;
};
