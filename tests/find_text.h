// Whether a frame shows a text somewhere, at size 1 in a colour: for boxes
// whose lines are centred by the panel's own arithmetic.
#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/headless_fixture.h"

inline bool ShowsTextAnywhere(const Screen& frame, std::string_view text, std::uint8_t colour) {
  const Screen kept = TheScreen();
  const GraphicsState state = Gfx();
  TheScreen().pixels.fill(0);
  SetColor(1);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  OutTextXY(0, 0, text);
  const int w = 8 * static_cast<int>(text.size()), h = 8;
  std::vector<bool> glyph(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) glyph[static_cast<std::size_t>(y * w + x)] = TheScreen().pixels[y * kScreenWidth + x] == 1;
  TheScreen() = kept;
  Gfx() = state;
  for (int top = 0; top + h <= kScreenHeight; ++top)
    for (int left = 0; left + w <= kScreenWidth; ++left) {
      bool same = true;
      for (int y = 0; same && y < h; ++y)
        for (int x = 0; same && x < w; ++x)
          same = (frame.pixels[(top + y) * kScreenWidth + left + x] == colour) == glyph[static_cast<std::size_t>(y * w + x)];
      if (same) return true;
    }
  return false;
}
