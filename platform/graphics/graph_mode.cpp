// Opening and closing graphics, the state setters and clearing.
#include <cstring>

#include "platform/backend.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"
#include "platform/internal.h"

// The state is reset before ClearDevice, which fills with the background colour and would
// otherwise use the previous one.
void InitGraph() {
  Gfx() = GraphicsState{};
  TheBackend().OpenDisplay();
  SetDisplayOpen(true);
  ClearDevice();
}

// A call while the display is not open returns before it reaches the backend.
void CloseGraph() {
  if (!DisplayIsOpen()) return;
  SetDisplayOpen(false);
  TheBackend().CloseDisplay();
}

// Pixels are one byte each, so a memset fills the screen; the current position goes back to (0,
// 0), the rest of the state stays.
void ClearDevice() {
  Screen& s = TheScreen();
  std::memset(s.pixels.data(), Gfx().backgroundColour & 15, s.pixels.size());
  s.changed = true;
  Gfx().position = {};
}

void SetColor(std::uint8_t colour) { Gfx().colour = colour & 15; }
void SetBkColor(std::uint8_t colour) { Gfx().backgroundColour = colour & 15; }

void SetLineStyle(std::uint8_t thickness) {
  if (thickness > 3) return;
  // Thickness 0 and 2 are both stored as 1, so the state holds only 1 or 3 from here.
  Gfx().lineThickness = thickness == 3 ? 3 : 1;
}

void SetFillPattern(const FillPattern& pattern, std::uint8_t colour) {
  Gfx().fillPattern = pattern;
  Gfx().fillColour = colour & 15;
}

void SetFillSolid(std::uint8_t colour) { SetFillPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, colour); }

void SetTextStyle(std::uint8_t font, TextDirection direction, std::uint8_t charSize) {
  Gfx().font = font;
  Gfx().textDirection = direction;
  Gfx().charSize = charSize == 0 ? 1 : charSize;
}

void PutPixel(int x, int y, std::uint8_t colour) { Plot(x, y, colour & 15); }
