// The 8x8 bitmap font (font 0), one glyph per code page 866 code: eight
// rows, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>

using Glyph8x8 = std::array<std::uint8_t, 8>;
extern const std::array<Glyph8x8, 256> kFont8x8;
