/*
 * Shows a table of one month's change, a row for each reason and a total below, with the four
 * figures across. The data is playSession.reasons, which PlayStep fills; HasMonthReasons guards
 * both the hint and the table, so the empty optional is not read. DrawTable paints the panel first
 * and writes the rows over it, and ShowMonthReasons wraps it in saving and restoring the screen.
 */
#include "play/reasons_screen.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "play/play_panel.h"
#include "play/play_session.h"
#include "ui/hint_sets.h"

namespace {
constexpr Rect kPanel = {20, 60, 620, 300};
constexpr std::uint8_t kHeadingColour = 15, kCaptionColour = 11,
                       kTermColour = 7, kTotalColour = 14;
constexpr int kHeadingTop = 70, kUnitsTop = 84, kCaptionTop = 104, kFirstRow = 124, kRowStride = 18;
constexpr int kLabelLeft = 36;
constexpr std::array<int, 4> kColumnRight = {{290, 400, 500, 600}};  // values end there
constexpr int kHintLeft = 480;

constexpr std::array<const char*, kReasonCount> kReasonNames = {
    {"Ожидания", "Деньги", "Разрыв выпуска", "Налоги и расходы", "Мировые цены", "Валютный курс", "Шоки"}};
constexpr std::array<const char*, 4> kCaptions = {{"Инфляция", "Безработица", "Рост", "Рейтинг"}};

void Write(int x, int y, std::uint8_t colour, std::string_view utf8) {
  SetColor(colour);
  OutTextXY(x, y, Utf8ToCp866(utf8));
}

// Converts before measuring: a Cyrillic letter takes two bytes in UTF-8 and one in CP866, and the
// width must be that of the text drawn.
void WriteRight(int right, int y, std::uint8_t colour, std::string_view utf8) {
  const std::string text = Utf8ToCp866(utf8);
  SetColor(colour);
  OutTextXY(right - TextWidth(text), y, text);
}

// Points of percent for the rates, points of the rating.
std::array<double, 4> PointsOf(const Indicators& i) {
  // The rates are fractions, so an inflation change of 0.012 becomes 1.2 points; the rating is in
  // points already and is not scaled.
  return {{100 * i.inflation, 100 * i.unemployment, 100 * i.realGrowth, i.rating}};
}

void WriteRow(int y, std::uint8_t colour, std::string_view label, const Indicators& values) {
  Write(kLabelLeft, y, colour, label);
  const std::array<double, 4> points = PointsOf(values);
  for (std::size_t c = 0; c < points.size(); ++c) {
    char text[24];
    // Less than the last digit shown is no change, of neither sign.
    std::snprintf(text, sizeof text, "%+.2f", std::fabs(points[c]) < 0.005 ? 0.0 : points[c]);
    WriteRight(kColumnRight[c], y, colour, text);
  }
}

void DrawTable(const MonthReasons& reasons) {
  DrawPlayPanel(kPanel, kHeadingTop, kHeadingColour, "ПОЧЕМУ ИЗМЕНИЛОСЬ ЗА МЕСЯЦ");
  Write(kLabelLeft, kUnitsTop, kCaptionColour, "пункты: инфляция за месяц, безработица, рост за месяц, рейтинг");
  for (std::size_t c = 0; c < kCaptions.size(); ++c) WriteRight(kColumnRight[c], kCaptionTop, kCaptionColour, kCaptions[c]);
  for (int r = 0; r < kReasonCount; ++r)
    WriteRow(kFirstRow + r * kRowStride, kTermColour, kReasonNames[static_cast<std::size_t>(r)],
             reasons.terms[static_cast<std::size_t>(r)]);
  // With seven reasons the total stands at 124 + 7 * 18 + 4 = 254, the extra 4 pixels setting it
  // apart. It is the change the model gave, not a sum made here.
  WriteRow(kFirstRow + kReasonCount * kRowStride + 4, kTotalColour, "Итого", reasons.change);
  DrawKeyHints(hint_sets::kReasons);
}
}  // namespace

bool HasMonthReasons() { return playSession.on && playSession.reasons.has_value(); }

void DrawReasonsHint() {
  if (!HasMonthReasons()) return;
  const HintSet& bar = hint_sets::kMainMenu;
  SetTextStyle(0, TextDirection::Horizontal, 1);
  const std::string key = "F9";
  SetColor(bar.keyColour);
  OutTextXY(kHintLeft, GetMaxY() - 9, key);
  SetColor(bar.actionColour);
  OutTextXY(kHintLeft + TextWidth(key), GetMaxY() - 9, Utf8ToCp866(" Почему"));
}

void ShowMonthReasons() {
  if (!HasMonthReasons()) return;
  const Screen under = TheScreen();
  DrawTable(*playSession.reasons);
  while (ReadKey() != key::kEsc) {
  }
  TheScreen() = under;
  // The copy also put back the flag saved with the picture, so it is set after the assignment and
  // not before.
  TheScreen().changed = true;
}
