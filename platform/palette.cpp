#include <array>
#include <cstring>

#include "platform/screen.h"

namespace {
// Two pixels at a time: entry (a | b << 4) is the RGB of a, then of b.
const std::array<std::uint64_t, 256> kPairs = [] {
  std::array<std::uint64_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = std::uint64_t{kEgaPalette[i & 15]} | std::uint64_t{kEgaPalette[i >> 4]} << 32;
  return t;
}();
}  // namespace

void ConvertToRgb(const Screen& screen, std::uint32_t* out) {
  const std::uint8_t* p = screen.pixels.data();
  for (std::size_t i = 0; i < screen.pixels.size(); i += 2) {
    const std::uint64_t pair = kPairs[(p[i] & 15) | (p[i + 1] & 15) << 4];
    std::memcpy(out + i, &pair, 8);
  }
}
