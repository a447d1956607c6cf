/*
 * Names are compared byte by byte after each is folded to its code page 866 capital, and tidied by
 * cutting the blanks at both ends; nothing is kept between calls.
 */
#include "start/player_names.h"

#include <algorithm>
#include <cstdint>

namespace {
// The capital of a code page 866 letter; anything else as it is.
std::uint8_t Capital(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  // The small Cyrillic letters lie in two runs with different offsets: 0xA1 becomes 0x81, but 0xE1
  // becomes 0x91.
  if (c >= 0xA0 && c <= 0xAF) return static_cast<std::uint8_t>(c - 0xA0 + 0x80);  // а..п
  if (c >= 0xE0 && c <= 0xEF) return static_cast<std::uint8_t>(c - 0xE0 + 0x90);  // р..я
  if (c == 0xF1) return 0xF0;                                                     // ё
  return c;
}
}  // namespace

NameText TidyName(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  // Blanks only: npos as the start would make substr throw.
  if (first == std::string_view::npos) return {};
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Capital(static_cast<std::uint8_t>(x)) == Capital(static_cast<std::uint8_t>(y));
  });
}
