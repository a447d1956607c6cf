// Drawing steps the demo pictures are made of, built on the program's own
// graphics operations. Each sets the colours and text style it needs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/geometry.h"

constexpr Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
constexpr Rect R(int x1, int y1, int x2, int y2) {
  return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2)};
}

void FillBox(const Rect& box, std::uint8_t colour);
// A polygon in one colour, its outline included.
void FillShape(std::span<const Point> points, std::uint8_t colour);
// An ellipse (vertical radius shortened by the aspect) with its outline.
void Oval(int x, int y, int xRadius, int yRadius, std::uint8_t fill, std::uint8_t outline);
// A checkerboard of two colours, for shades the palette lacks.
void FillDithered(const Rect& box, std::uint8_t even, std::uint8_t odd);
// A box lit from the top left: a light edge above and left, a dark edge
// below and right, each one pixel wide.
void FillBevelled(const Rect& box, std::uint8_t fill, std::uint8_t light, std::uint8_t dark);
void Outline(const Rect& box, std::uint8_t colour);

// A white, blue and red tricolour hanging from a pole at its left edge:
// each column shifts along a wave that grows away from the pole, and the
// folds turned away are darker.
void DrawWavingFlag(int left, int top, int width, int stripeHeight, double amplitude);

// Horizontal text of the 8x8 font magnified by size.
void Text(int x, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour);
// The same with its centre on x.
void TextCentred(int centreX, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour);
// Centred text over a copy of itself one pixel down and right.
void TextShadowed(int centreX, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour,
                  std::uint8_t shadow);
