// Keys as the DOS keyboard delivers them: a plain key is its code page 866
// code, an extended key a 0 followed by its scan code.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

class KeyQueue {
 public:
  bool Empty() const { return bytes_.empty(); }
  void Push(std::uint8_t code) { bytes_.push_back(code); }
  void PushExtended(std::uint8_t scanCode) {
    bytes_.push_back(0);
    bytes_.push_back(scanCode);
  }
  std::uint8_t Pop() {
    const std::uint8_t b = bytes_.front();
    bytes_.pop_front();
    return b;
  }
  void Clear() { bytes_.clear(); }

 private:
  std::deque<std::uint8_t> bytes_;
};

// Scan codes the screens compare.
namespace scan {
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace scan

namespace key {
inline constexpr std::uint8_t kExtended = 0;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
}  // namespace key
