/*
 * Turns boxes, ovals, bevels, a flag and text into calls on the shared graphics state. The helpers
 * set the fill, colour, line or text style they use just before drawing and do not restore it, so
 * a caller must not count on earlier settings surviving a call.
 */
#include "world/picture_drawing.h"

#include <cmath>

#include "platform/graphics/graphics.h"

void FillBox(const Rect& box, std::uint8_t colour) {
  SetFillSolid(colour);
  Bar(box.x1, box.y1, box.x2, box.y2);
}

void FillShape(std::span<const Point> points, std::uint8_t colour) {
  SetFillSolid(colour);
  // FillPoly draws the border in the current colour, so it is set to match the fill.
  SetColor(colour);
  FillPoly(points);
}

void Oval(int x, int y, int xRadius, int yRadius, std::uint8_t fill, std::uint8_t outline) {
  SetFillSolid(fill);
  SetColor(outline);
  FillEllipse(x, y, xRadius, yRadius);
}

void FillDithered(const Rect& box, std::uint8_t even, std::uint8_t odd) {
  // The pattern follows screen coordinates, not the box corner, so dithered boxes that touch
  // continue one checkerboard.
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) PutPixel(x, y, (x + y) % 2 == 0 ? even : odd);
}

void FillBevelled(const Rect& box, std::uint8_t fill, std::uint8_t light, std::uint8_t dark) {
  FillBox(box, fill);
  SetLineStyle(1);
  SetColor(light);
  Line(box.x1, box.y1, box.x2, box.y1);
  Line(box.x1, box.y1, box.x1, box.y2);
  SetColor(dark);
  // The dark edges start one pixel in, which leaves the top right and bottom left corners light.
  Line(box.x1 + 1, box.y2, box.x2, box.y2);
  Line(box.x2, box.y1 + 1, box.x2, box.y2);
}

void Outline(const Rect& box, std::uint8_t colour) {
  SetLineStyle(1);
  SetColor(colour);
  DrawRectangle(box.x1, box.y1, box.x2, box.y2);
}

void DrawWavingFlag(int left, int top, int width, int stripeHeight, double amplitude) {
  constexpr std::uint8_t kLit[3] = {15, 9, 12}, kShaded[3] = {7, 1, 4};
  SetLineStyle(1);
  for (int dx = 0; dx < width; ++dx) {
    const double phase = dx / 12.0;
    // With amplitude 4 and width 100, column 57 has phase 4.75 and sine about -1, so it shifts by
    // 4 * -1 * 0.57, rounded to -2. Column 0 never moves.
    const int shift = static_cast<int>(std::lround(amplitude * std::sin(phase) * dx / width));
    // In the first wave this shades columns 30 to 45, around phase pi.
    const std::uint8_t* colours = std::cos(phase) < -0.8 ? kShaded : kLit;
    for (int s = 0; s < 3; ++s) {
      SetColor(colours[s]);
      const int y = top + shift + s * stripeHeight;
      Line(left + dx, y, left + dx, y + stripeHeight - 1);
    }
  }
}

void Text(int x, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour) {
  SetTextStyle(0, TextDirection::Horizontal, size);
  SetColor(colour);
  OutTextXY(x, y, cp866);
}

void TextCentred(int centreX, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour) {
  // TextWidth measures in the current style, so the size must be set before centring.
  SetTextStyle(0, TextDirection::Horizontal, size);
  Text(centreX - TextWidth(cp866) / 2, y, cp866, size, colour);
}

void TextShadowed(int centreX, int y, std::string_view cp866, std::uint8_t size, std::uint8_t colour,
                  std::uint8_t shadow) {
  // The shadow goes first so that the text covers it where they overlap.
  TextCentred(centreX + 1, y + 1, cp866, size, shadow);
  TextCentred(centreX, y, cp866, size, colour);
}
