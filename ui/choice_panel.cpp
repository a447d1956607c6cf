#include "ui/choice_panel.h"

#include "platform/graphics/graphics.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
constexpr std::uint8_t kBackground = 7, kPanelFill = 7, kOutline = 0, kShadow = 8, kTitleColour = 1;

// A corner bracket at (x, y): a leg of 10 pixels towards the corner from dy
// inside it, then one of 13 pixels inwards by dx.
void CornerMark(int x, int y, int dx, int dy) {
  Line(x, y + 10 * dy, x, y);
  Line(x, y, x + 13 * dx, y);
}
}  // namespace

void DrawChoicePanel(const Rect& f, std::string_view title, const HintSet& hints) {
  SetBkColor(0);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  SetFillPattern(HalftonePattern, kBackground);
  Bar(0, 0, GetMaxX(), GetMaxY() - 12);
  SetFillSolid(kPanelFill);
  Bar(f.x1, f.y1, f.x2, f.y2);
  DrawFrame(f.x1, f.y1, f.x2, f.y2, kOutline, 1);
  SetFillSolid(kShadow);
  Bar(f.x2 + 1, f.y1 + 10, f.x2 + 10, f.y2 + 8);
  Bar(f.x1 + 10, f.y2 + 1, f.x2, f.y2 + 8);
  const int left = f.x1 + 4, top = f.y1 + 3, right = f.x2 - 4, bottom = f.y2 - 3;
  CornerMark(left, top, 1, 1);
  CornerMark(right, top, -1, 1);
  CornerMark(left, bottom, 1, -1);
  CornerMark(right, bottom, -1, -1);
  SetColor(kTitleColour);
  OutTextXY((GetMaxX() - TextWidth(title)) / 2, top + 12, title);
  DrawKeyHints(hints);
}
