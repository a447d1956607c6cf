#include "ui/panels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/cp866.h"
#include "platform/heap.h"
#include "platform/keys/keyboard.h"
#include "platform/process.h"
#include "platform/short_string.h"
#include "ui/utilities.h"

namespace {
// Rounded to the nearest integer, halves away from zero.
int RoundHalfAway(double v) { return static_cast<int>(std::round(v)); }

// The screen under a box and its shadow, kept while the box is shown.
struct SavedArea {
  std::span<std::uint8_t> block;
  bool Saved() const { return block.data() != nullptr; }
};

// Returns an empty area when the caller finds that the copy does not fit or when the allocation
// yields no block. A saved area owns its heap block until RestoreArea frees it, so each one must
// be restored once at most.
SavedArea SaveArea(const Rect& r, int shadow, bool fits) {
  if (!fits) return {};
  SavedArea area{HeapAlloc(ImageSize(r.x1, r.y1, r.x2 + shadow, r.y2 + shadow))};
  if (area.Saved()) GetImage(r.x1, r.y1, r.x2 + shadow, r.y2 + shadow, area.block);
  return area;
}

void RestoreArea(const Rect& r, SavedArea& area) {
  if (!area.Saved()) return;
  PutImage(r.x1, r.y1, area.block);
  HeapFree(area.block);
}

// The size tested against the free heap must cover the same rectangle, shadow included, that
// SaveArea allocates and copies.
std::size_t AreaSize(const Rect& r, int shadow) { return ImageSize(r.x1, r.y1, r.x2 + shadow, r.y2 + shadow); }

void DrawBrackets(const Rect& r) {
  // Each arm is a sixth of the shorter side: a box 260 by 40 pixels gets arms of 6 pixels.
  const int arm = std::min(r.x2 - r.x1, r.y2 - r.y1) / 6;
  const int left = r.x1 + 6, top = r.y1 + 4, right = r.x2 - 6, bottom = r.y2 - 4;
  Line(left, top + arm, left, top);
  Line(left, top, left + arm, top);
  Line(right - arm, top, right, top);
  Line(right, top, right, top + arm);
  Line(right, bottom - arm, right, bottom);
  Line(right, bottom, right - arm, bottom);
  Line(left + arm, bottom, left, bottom);
  Line(left, bottom, left, bottom - arm);
}

// The yes/no buttons keep the colours of the last button drawn.
PanelStyle gButtonStyle = {.fill = 0,
                           .textColour = 0,
                           .shadowWidth = 0,
                           .shadowColour = 0,
                           .font = 0,
                           .charSize = 1,
                           .textLeft = 0,
                           .marginTop = kSpreadEvenly,
                           .marginBottom = kSpreadEvenly,
                           .lineCount = 1,
                           .lineStride = 4};
constexpr ShortString<3> kButtonCaptions[2] = {"Да"_cp, "Нет"_cp};

// The button a tap answers with: the lower half of the box, "Да" left of
// its middle and "Нет" right of it, so that a finger need not hit the
// small buttons themselves; the question's half answers nothing.
std::optional<int> ButtonAt(const Rect& box, Point at) {
  if (!box.Contains(at) || at.y < box.y1 + (box.y2 - box.y1) / 2) return std::nullopt;
  return at.x <= (box.x1 + box.x2) / 2 ? 0 : 1;
}
}  // namespace

void DrawPanel(const Rect& rect, const PanelStyle& style, const FillPattern& pattern, const std::uint8_t* text) {
  const Rect r = rect;
  const PanelStyle s = style;
  const int w = s.shadowWidth;
  if (w > 0) {
    SetFillPattern(SolidPattern, s.shadowColour);
    // The shadow is two strips, one right of the box and one below it, both starting shadowWidth
    // pixels in, so that it looks like a copy of the box moved down and to the right.
    Bar(r.x2, r.y1 + w, r.x2 + w, r.y2);
    Bar(r.x1 + w, r.y2, r.x2 + w, r.y2 + w);
  }
  if (s.fill != kNoFill) {
    SetFillPattern(pattern, s.fill);
    Bar(r.x1, r.y1, r.x2, r.y2);
  }
  SetTextStyle(s.font, TextDirection::Horizontal, s.charSize);
  SetColor(s.textColour);
  // The font and colour are set before this return, so a panel without text leaves them set too.
  if (s.lineCount == 0 || text == nullptr) return;
  auto lineAt = [&](int i) { return StringAt(text + std::size_t{s.lineStride} * i); };
  double totalHeight = 0;
  for (int i = 0; i < s.lineCount; ++i) totalHeight += TextHeight(lineAt(i));
  const double boxHeight = r.y2 - r.y1 + 1;
  double y, gap = 0;
  if (s.marginTop == kSpreadEvenly && s.marginBottom == kSpreadEvenly) {
    // The free height is divided into equal gaps above, between and below the lines. A box 41
    // pixels high with one line of 8 gives (41 - 8) / 2 = 16.5 above and below.
    gap = (boxHeight - totalHeight) / (s.lineCount + 1);
    y = r.y1 + gap;
  } else {
    // With fixed margins the gap lies only between lines, so the last one ends at the bottom
    // margin. A single line has no gap and marginBottom does not affect it. If just one margin is
    // kSpreadEvenly, it counts here as 255 pixels.
    y = r.y1 + s.marginTop;
    if (s.lineCount > 1) gap = (boxHeight - s.marginTop - s.marginBottom - totalHeight) / (s.lineCount - 1);
  }
  // The position stays fractional and is rounded only for drawing, so rounding errors do not add
  // up from line to line.
  for (int i = 0; i < s.lineCount; ++i) {
    const std::string_view line = lineAt(i);
    const int x = s.textLeft > 0 ? r.x1 + s.textLeft : std::max(0, (r.x1 + r.x2 - TextWidth(line)) / 2 + 1);
    OutTextXY(x, RoundHalfAway(y), line);
    y += TextHeight(line) + gap;
  }
}

void ShowMessage(std::uint8_t flags, std::uint8_t frameColour, const Rect& rect, const PanelStyle& style,
                 const std::uint8_t* text) {
  const Rect r = rect;
  const int w = style.shadowWidth;
  SavedArea area = SaveArea(r, w, (flags & message_flag::kSaveUnder) && AreaSize(r, w) < MaxAvail());
  DrawPanel(r, style, SolidPattern, text);
  // DrawBrackets sets no colour itself, so the frame colour has to be current even when no frame
  // is drawn.
  SetColor(frameColour);
  if (flags & message_flag::kInnerFrame) DrawFrame(r.x1 + 6, r.y1 + 4, r.x2 - 6, r.y2 - 4, frameColour, 1);
  if (flags & message_flag::kBrackets) DrawBrackets(r);
  if (flags & message_flag::kOuterFrame) DrawFrame(r.x1 + 3, r.y1 + 2, r.x2 - 3, r.y2 - 2, frameColour, 1);
  // An extended key gives only its leading zero here; the scan code stays
  // queued for the next reader.
  if (flags & message_flag::kWaitForKey) ReadKey();
  else Delay(2000);
  // Ending the program comes before the restore, so with this flag the box is not removed from the
  // screen.
  if (flags & message_flag::kEndProgram) Halt(kFatalExitCode);
  if (!(flags & message_flag::kSaveUnder)) return;
  if (area.Saved()) {
    RestoreArea(r, area);
  } else {
    // not-bug: the notice stands at half the box's height from the top of
    // the screen, not from the box.
    OutTextXY(r.x1, (r.y2 - r.y1) / 2, "Недостаточно памяти!"_cp.view());
  }
}

std::string FileNotFoundText(std::string_view name) {
  std::string text(std::string_view("Файл "_cp));
  return text.append(name).append(std::string_view(" не найден"_cp));
}

void ShowFatalMessage(std::string_view text) {
  const ShortString<80> line(text);
  // The flags 54 are 2 + 4 + 16 + 32: both frames, a wait for a key and the end of the program.
  // Without flag 1 no heap is needed for a copy of the screen.
  ShowMessage(kStandardMessageFlags, kStandardFrameColour, kStandardMessageRect, kStandardMessageStyle,
              LineAddress(line));
  Halt(kFatalExitCode);  // the flags end the program already
}

std::uint8_t AskConfirm(const Rect& rect, const PanelStyle& style, const std::uint8_t (&buttonColours)[4],
                        const std::uint8_t* question) {
  const Rect r = rect;
  const int w = style.shadowWidth, bw = r.x2 - r.x1, bh = r.y2 - r.y1;
  SavedArea area = SaveArea(r, w, MaxAvail() >= AreaSize(r, w));
  PanelStyle own = style;
  own.marginTop = static_cast<std::uint8_t>(bh / 4);
  own.marginBottom = static_cast<std::uint8_t>(bh / 2);
  DrawPanel(r, own, SolidPattern, question);
  Rect buttons[2];
  for (int i = 0; i < 2; ++i) {
    const int left = r.x1 + RoundHalfAway(bw * (4.0 * i + 3) / 12);
    const int top = r.y1 + 3 * bh / 5;
    buttons[i] = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                  static_cast<std::int16_t>(left + RoundHalfAway(2.0 * bw / 12)),
                  static_cast<std::int16_t>(top + 8 * gButtonStyle.charSize + 3)};
  }
  int selected = 1;
  std::uint8_t code = scan::kLeft;
  do {
    if (code == scan::kLeft || code == scan::kRight) {
      selected = 1 - selected;
      for (int i = 0; i < 2; ++i) {
        const int c = i == selected ? 0 : 2;
        gButtonStyle.fill = buttonColours[c];
        gButtonStyle.textColour = buttonColours[c + 1];
        DrawPanel(buttons[i], gButtonStyle, SolidPattern, LineAddress(kButtonCaptions[i]));
      }
    }
    // not-bug: zero prefix bytes are skipped, so the plain letters K and M
    // toggle the buttons like Left and Right.
    bool extended = false;
    while ((code = ReadKey()) == key::kExtended) extended = true;
    // A tap (play mode only) answers at once with the button it touched.
    const std::optional<int> tapped = extended && code == scan::kTap ? ButtonAt(r, LastTap()) : std::nullopt;
    if (tapped) {
      selected = *tapped;
      code = key::kEnter;
    }
  } while (code != key::kEnter && code != key::kEsc);
  RestoreArea(r, area);
  if (code == key::kEsc) return confirm_result::kCancelled;
  return selected == 0 ? confirm_result::kYes : confirm_result::kNo;
}
