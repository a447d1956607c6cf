// Reading texts off the screen: whether a text shows exactly at a place, in
// a style, as the text operations draw it; and pixels, areas and the
// key-hint line of a presented frame.
#pragma once

#include <string_view>

#include "platform/graphics/graphics.h"
#include "tests/headless_fixture.h"
#include "ui/hint_sets.h"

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

inline bool ShowsText(const Screen& frame, int x, int y, std::string_view text, std::uint8_t colour,
                      std::uint8_t background) {
  return ShowsText(frame.pixels, x, y, text, TextLook{colour, background});
}

inline std::uint8_t FramePixel(const Screen& frame, int x, int y) { return frame.pixels[y * kScreenWidth + x]; }

inline bool SameArea(const Screen& a, const Screen& b, const Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (FramePixel(a, x, y) != FramePixel(b, x, y)) return false;
  return true;
}

// The key-hint line as the hint set draws it.
inline constexpr int kHintTop = 337;
inline bool ShowsHints(const Screen& frame, const HintSet& hints) {
  const Screen kept = TheScreen();
  const GraphicsState state = Gfx();
  DrawKeyHints(hints);
  const bool same = SameArea(frame, TheScreen(), {0, kHintTop, kMaxX, kMaxY});
  TheScreen() = kept;
  Gfx() = state;
  return same;
}
