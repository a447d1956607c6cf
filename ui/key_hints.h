// The key-hint bar on the bottom 13 rows: key names followed by what the
// keys do, from two fixed tables, so a hint set is a list of indices.
#pragma once

#include <array>
#include <cstdint>

#include "platform/short_string.h"

inline constexpr int kMaxHints = 5;
inline constexpr int kHintNames = 9;

namespace hint_key {
inline constexpr std::uint8_t kEnter = 0, kSpace = 1, kIns = 2, kDel = 3, kEsc = 4, kF9 = 5, kBackspace = 6,
                              kPages = 7, kNone = 8;
}
namespace hint_action {
inline constexpr std::uint8_t kChoose = 0, kEditor = 1, kInsert = 2, kDelete = 3, kExit = 4, kShow = 5,
                              kClear = 6, kEnd = 7, kView = 8;
}

extern const std::array<ShortString<15>, kHintNames> KeyNames;
extern const std::array<ShortString<15>, kHintNames> ActionNames;

// The count (only its low byte counts), then the left edge of each hint.
struct HintPositions {
  std::uint16_t count;
  std::array<std::int16_t, kMaxHints> x;
};

struct HintPair {
  std::uint8_t action;  // index into ActionNames
  std::uint8_t key;     // index into KeyNames
};
using HintPairs = std::array<HintPair, kMaxHints>;

// Fills the bar, writes every key name, then every action name right
// after its key.
void DrawKeyHints(const HintPositions& positions, const HintPairs& pairs, std::uint8_t barColour,
                  std::uint8_t keyColour, std::uint8_t actionColour);
