// Reading texts off the screen: whether a text shows exactly at a place, in
// a style, as the text operations draw it.
#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "tests/headless_fixture.h"

struct TextLook {
  std::uint8_t colour;
  std::uint8_t background;  // of every other pixel of the text's box
  std::uint8_t charSize = 1;
  TextDirection direction = TextDirection::Horizontal;
};

// True when the pixels show text with its box's top-left corner at (x, y):
// glyph pixels in the look's colour, the rest of the box in its background
// (the part of the box off the screen is not compared).
inline bool ShowsText(const Pixels& pixels, int x, int y, std::string_view text, const TextLook& look) {
  const Screen keptScreen = TheScreen();
  const GraphicsState keptState = Gfx();
  TheScreen().pixels.fill(0xFF);
  SetColor(look.colour);
  SetTextStyle(0, look.direction, look.charSize);
  OutTextXY(x, y, text);
  const int along = 8 * look.charSize * static_cast<int>(text.size()), across = 8 * look.charSize;
  const bool horizontal = look.direction == TextDirection::Horizontal;
  const int w = horizontal ? along : across, h = horizontal ? across : along;
  bool same = true;
  for (int py = std::max(y, 0); py < std::min(y + h, kScreenHeight); ++py)
    for (int px = std::max(x, 0); px < std::min(x + w, kScreenWidth); ++px) {
      const std::size_t at = static_cast<std::size_t>(py * kScreenWidth + px);
      const std::uint8_t expected = TheScreen().pixels[at] == look.colour ? look.colour : look.background;
      same = same && pixels[at] == expected;
    }
  TheScreen() = keptScreen;
  Gfx() = keptState;
  return same;
}

inline bool ShowsText(int x, int y, std::string_view text, const TextLook& look) {
  const Pixels shown = TheScreen().pixels;
  return ShowsText(shown, x, y, text, look);
}
