// Text in the 8x8 font: horizontal, or turned 90 degrees counter-clockwise
// and reading from bottom to top; each font pixel an m x m block.
#include <bit>
#include <cstring>

#include "platform/graphics/bit_spread.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace {
// One font pixel as an m x m block; inside marks a glyph cell that lies on
// the screen entirely, whose pixels need no clipping.
void Block(int x, int y, int m, std::uint8_t colour, bool inside) {
  if (!inside) {
    for (int dy = 0; dy < m; ++dy)
      for (int dx = 0; dx < m; ++dx) Plot(x + dx, y + dy, colour);
    return;
  }
  std::uint8_t* p = &TheScreen().pixels[y * kScreenWidth + x];
  if (m == 1) {
    *p = colour;
    return;
  }
  for (int dy = 0; dy < m; ++dy, p += kScreenWidth)
    for (int dx = 0; dx < m; ++dx) p[dx] = colour;
}

// A glyph of size 1 that lies on the screen entirely: each row is one
// eight-byte word.
void SmallGlyph(const Glyph8x8& glyph, int x, int y, std::uint8_t colour) {
  std::uint8_t* p = &TheScreen().pixels[y * kScreenWidth + x];
  for (int row = 0; row < 8; ++row, p += kScreenWidth) {
    const std::uint64_t bits = kSpreadBits[glyph[row]];
    if (bits == 0) continue;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    word = (word & ~(bits * 0xFF)) | bits * colour;
    std::memcpy(p, &word, sizeof word);
  }
}

bool CellOnScreen(int x, int y, int size) { return x >= 0 && y >= 0 && x + size - 1 <= kMaxX && y + size - 1 <= kMaxY; }

// Paints the set bits of one glyph row; column c of the glyph maps to the
// screen through the caller's placement.
template <typename Place>
void GlyphRows(const Glyph8x8& glyph, Place place) {
  for (int row = 0; row < 8; ++row) {
    unsigned bits = glyph[row];
    while (bits) {
      const int column = std::countl_zero(static_cast<std::uint8_t>(bits));
      bits &= ~(0x80u >> column);
      place(column, row);
    }
  }
}
}  // namespace

void OutTextXY(int x, int y, std::string_view text) {
  TheScreen().changed = true;
  const GraphicsState& g = Gfx();
  const int m = g.charSize, cell = 8 * m;
  const int n = static_cast<int>(text.size());
  const std::uint8_t colour = g.colour;
  for (int i = 0; i < n; ++i) {
    const Glyph8x8& glyph = kFont8x8[static_cast<std::uint8_t>(text[i])];
    if (g.textDirection == TextDirection::Horizontal) {
      const int left = x + i * cell;
      if (left > kMaxX || left + cell <= 0 || y > kMaxY || y + cell <= 0) continue;
      const bool inside = CellOnScreen(left, y, cell);
      if (inside && m == 1) SmallGlyph(glyph, left, y, colour);
      else GlyphRows(glyph, [&](int c, int r) { Block(left + c * m, y + r * m, m, colour, inside); });
    } else {
      const int top = y + (n - 1 - i) * cell;
      if (top > kMaxY || top + cell <= 0 || x > kMaxX || x + cell <= 0) continue;
      const bool inside = CellOnScreen(x, top, cell);
      GlyphRows(glyph, [&](int c, int r) { Block(x + r * m, top + (7 - c) * m, m, colour, inside); });
    }
  }
}

int TextWidth(std::string_view text) { return 8 * Gfx().charSize * static_cast<int>(text.size()); }
int TextHeight(std::string_view) { return 8 * Gfx().charSize; }
