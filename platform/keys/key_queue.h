// Keys as the DOS keyboard delivers them: a plain key is its code page 866
// code, an extended key a 0 followed by its scan code. A tap or a click on
// the screen comes as the extended key scan::kTap, with its point kept
// beside it: reading that key makes the point the last tap. A queue takes
// taps only once told to (play mode); otherwise they are dropped, and the
// screens see keys alone.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "platform/geometry.h"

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
inline constexpr std::uint8_t kTap = 254;  // no key of the keyboard has it
}  // namespace scan

class KeyQueue {
 public:
  bool Empty() const { return bytes_.empty(); }
  void Push(std::uint8_t code) { bytes_.push_back(code); }
  void PushExtended(std::uint8_t scanCode) {
    bytes_.push_back(0);
    bytes_.push_back(scanCode);
  }
  // A tap on the screen's pixel at; nothing when taps are not taken.
  void PushTap(Point at) {
    if (!tapsTaken) return;
    bytes_.push_back(0);
    bytes_.push_back(kTapMark | scan::kTap);
    taps_.push_back(at);
  }
  std::uint8_t Pop() {
    const std::uint16_t b = bytes_.front();
    bytes_.pop_front();
    if ((b & kTapMark) != 0) {
      lastTap_ = taps_.front();
      taps_.pop_front();
    }
    return static_cast<std::uint8_t>(b);
  }
  // Everything queued here goes to the end of the other queue, in order.
  void MoveTo(KeyQueue& other) {
    while (!Empty()) {
      const bool tap = bytes_.size() >= 2 && bytes_[0] == 0 && (bytes_[1] & kTapMark) != 0;
      if (!tap) {
        other.Push(Pop());
        continue;
      }
      Pop();
      Pop();
      other.PushTap(lastTap_);
    }
  }
  void Clear() {
    bytes_.clear();
    taps_.clear();
  }
  // The point of the last scan::kTap read.
  Point LastTap() const { return lastTap_; }

  bool tapsTaken = false;

 private:
  static constexpr std::uint16_t kTapMark = 0x100;
  std::deque<std::uint16_t> bytes_;
  std::deque<Point> taps_;
  Point lastTap_{};
};

namespace key {
inline constexpr std::uint8_t kExtended = 0;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
}  // namespace key
