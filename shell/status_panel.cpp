/*
 * Draws the date and the rating over the main-menu picture. Each draw first fills a box wide
 * enough for the longest text, so that a shorter text leaves nothing of the one before it.
 */
#include "shell/status_panel.h"

#include <string>

#include "data/game_state.h"
#include "data/real48.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "ui/panels.h"
#include "ui/utilities.h"

const std::array<ShortString<8>, 12> MonthNames = {
    "ЯНВАРЬ"_cp, "ФЕВРАЛЬ"_cp, "МАРТ"_cp,     "АПРЕЛЬ"_cp,  "МАЙ"_cp,    "ИЮНЬ"_cp,
    "ИЮЛЬ"_cp,   "АВГУСТ"_cp,  "СЕНТЯБРЬ"_cp, "ОКТЯБРЬ"_cp, "НОЯБРЬ"_cp, "ДЕКАБРЬ"_cp};

namespace {
// Text colour, then its shadow one pixel right and below.
constexpr std::uint8_t kDateColours[2] = {14, 7};
constexpr int kDateTop = 10, kMonthLeft = 45, kYearLeft = 140;
constexpr int kRatingCentre = 110, kRatingTop = 78;

void ShadowedText(int x, int y, std::string_view text) {
  SetColor(kDateColours[1]);
  OutTextXY(x + 1, y + 1, text);
  SetColor(kDateColours[0]);
  OutTextXY(x, y, text);
}

std::string YearText(int year) {
  std::string text = std::to_string(year);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}
}  // namespace

void DrawDate(bool always) {
  SetTextStyle(0, TextDirection::Horizontal, 1);
  // Measured after SetTextStyle, on which the sizes depend. Index 8 is the longest month name,
  // with 8 letters, and half its width holds a year's 4 digits; the extra pixel is for the shadow.
  // At 8 pixels a character the month's bar runs from 45 to 110, the year's from 140 to 173.
  const int w = TextWidth(MonthNames[8]), h = TextHeight("0");
  SetFillPattern(SolidPattern, 1);
  if (always || gameState.month == 1) {
    Bar(kYearLeft, kDateTop, kYearLeft + w / 2 + 1, kDateTop + h + 1);
    ShadowedText(kYearLeft, kDateTop, YearText(gameState.year));
  }
  // A month of 0 shows as January.
  const int month = gameState.month == 0 ? 1 : gameState.month > 12 ? 12 : gameState.month;
  Bar(kMonthLeft, kDateTop, kMonthLeft + w + 1, kDateTop + h + 1);
  ShadowedText(kMonthLeft, kDateTop, MonthNames[month - 1]);
}

void DrawRating(double rating) {
  const std::string formatted = FormatReal(rating * 100, 3, 0, 3);
  const std::string_view text = TrimSpaces(formatted, 0);
  SetFillPattern(SolidPattern, 0);
  SetTextStyle(0, TextDirection::Horizontal, 2);
  // The bar is always as wide as "100", while the trimmed text is centred by its own width. At 16
  // pixels a character the bar runs from 86 to 134 and a two-digit rating starts at 94.
  const int r = TextWidth("100");
  Bar(kRatingCentre - r / 2, kRatingTop, kRatingCentre + r / 2, kRatingTop + TextHeight(text));
  SetColor(12);
  OutTextXY(kRatingCentre - TextWidth(text) / 2, kRatingTop, text);
}
