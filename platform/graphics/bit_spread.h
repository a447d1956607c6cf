// Eight pixels of one byte of bits (a pattern row, a plane row) as one
// little-endian 64-bit word: the leftmost bit becomes pixel byte 0.
#pragma once

#include <array>
#include <cstdint>

// Entry b has bit 0 of byte k set when bit 7 - k of b is set; times a
// colour, it is the eight pixels of b in that colour.
inline constexpr std::array<std::uint64_t, 256> kSpreadBits = [] {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k)
      if (b & (0x80 >> k)) t[b] |= std::uint64_t{1} << (8 * k);
  return t;
}();
