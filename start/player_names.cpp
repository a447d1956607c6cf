#include "start/player_names.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

// mend: a name of the registry with NUL or control bytes, or other signs,
// came through a rename as it was; only what the entry accepts is kept.
NameText TidyName(std::string_view typed) {
  std::string kept;
  for (const char c : typed)
    if (IsNameCharacter(static_cast<std::uint8_t>(c)) && !(kept.empty() && c == ' ')) kept.push_back(c);
  kept.resize(std::min(kept.size(), NameText::capacity));
  kept.erase(kept.find_last_not_of(' ') + 1);  // all of it when nothing but blanks is left
  return NameText(kept);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Capital(static_cast<std::uint8_t>(x)) == Capital(static_cast<std::uint8_t>(y));
  });
}
