/*
 * Paints a filled box, its shadow and a centred heading, and leaves the plain horizontal text
 * style set for what the caller writes next.
 */
#include "play/play_panel.h"

#include <string>

#include "platform/cp866.h"
#include "platform/graphics/graphics.h"

namespace {
constexpr std::uint8_t kPanelColour = 8, kShadowColour = 0;
constexpr int kShadowOffset = 10;
}  // namespace

void DrawPlayPanel(const Rect& panel, int headingTop, std::uint8_t headingColour, std::string_view headingUtf8) {
  SetFillSolid(kPanelColour);
  Bar(panel.x1, panel.y1, panel.x2, panel.y2);
  SetFillSolid(kShadowColour);
  // Two strips make the shadow: for a panel ending at x 620 the right one covers 621 to 631, and
  // the lower one meets it at the corner.
  Bar(panel.x2 + 1, panel.y1 + kShadowOffset, panel.x2 + kShadowOffset + 1, panel.y2 + kShadowOffset);
  Bar(panel.x1 + kShadowOffset, panel.y2 + 1, panel.x2 + kShadowOffset + 1, panel.y2 + kShadowOffset);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  const std::string heading = Utf8ToCp866(headingUtf8);
  SetColor(headingColour);
  OutTextXY((panel.x1 + panel.x2 - TextWidth(heading)) / 2, headingTop, heading);
}
