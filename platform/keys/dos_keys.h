// The DOS keyboard as every backend with a keyboard delivers it: the keys
// that type no text and the codes each gives, the keypad's keys with
// NumLock off, typed text in code page 866, and the typematic repeat of a
// key held down. A backend only names its own keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys/key_queue.h"

using KeyCodes = std::vector<std::uint8_t>;

// Every key that types no text and that the program knows.
enum class DosKey : std::uint8_t {
  kEnter, kEsc, kBackspace, kTab,
  kUp, kDown, kLeft, kRight, kPgUp, kPgDn, kHome, kEnd, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};

// Its code, or 0 and the scan code of an extended key.
KeyCodes DosKeyCodes(DosKey key);

// With NumLock off the keypad's digits and point ('0'..'9', '.') are the
// keys printed under them, as on a DOS keyboard; keypad 5 then is none.
std::optional<DosKey> KeypadKeyWithoutNumLock(char label);

// Typed UTF-8 text in code page 866, without the characters that code page
// 866 lacks.
KeyCodes TypedTextCodes(std::string_view utf8);

// The typematic repeat of the DOS keyboard as it starts: the key pressed
// last, while held down, types its codes again half a second after the
// press and then 10.9 times a second. Pressing another key or releasing it
// stops the repeat. Repeats that fall due while the program is busy are
// queued, at most as many as the BIOS keyboard buffer holds. Times are
// milliseconds of one clock; a key is any number a backend gives a
// physical key, 0 for none.
class KeyRepeat {
 public:
  static constexpr std::uint64_t kDelayMs = 500;
  static constexpr std::uint64_t kIntervalMs = 92;
  static constexpr std::uint64_t kMostQueued = 15;

  void Press(std::uint32_t key, const KeyCodes& codes, std::uint64_t now);
  // Codes typed by the key pressed last after its press (its text).
  void AddCodes(const KeyCodes& codes);
  void Release(std::uint32_t key);
  void Stop();

  // Appends the repeats due by now.
  void Deliver(std::uint64_t now, KeyQueue& keys);
  // When the next repeat falls due, if a key repeats.
  std::optional<std::uint64_t> NextDue() const;

 private:
  static constexpr std::uint32_t kNoKey = 0;
  std::uint32_t key_ = kNoKey;
  KeyCodes codes_;
  std::uint64_t due_ = 0;
};
