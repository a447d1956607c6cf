/*
 * Paints the bottom bar and writes each hint as a key name with its action name right behind it.
 * The hints carry only table indices and left edges, so the place of an action follows from the
 * measured width of its key name.
 */
#include "ui/key_hints.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "ui/panels.h"

// Key 0 is the Enter-key symbol: a left triangle and a lower-right corner.
const std::array<ShortString<15>, kHintNames> KeyNames = {
    "◄┘"_cp, "Пробел"_cp, "Ins"_cp, "Del"_cp, "Esc"_cp, "F9"_cp, "BackSpace"_cp, "PageUp,PageDown"_cp, ShortString<15>{}};

// The order must match the hint_action constants. The leading blank is the only gap between key
// and action.
const std::array<ShortString<15>, kHintNames> ActionNames = {
    " Выбор"_cp, " Редактор"_cp, " Вставка"_cp, " Удаление"_cp, " Выход"_cp,
    " Показ"_cp, " Очистка"_cp,  " Конец"_cp,   " Просмотр"_cp};

namespace {
// An index past the tables gives empty text, which draws nothing.
std::string_view Name(const std::array<ShortString<15>, kHintNames>& names, std::uint8_t index) {
  return index < kHintNames ? names[index].view() : std::string_view{};
}
}  // namespace

void DrawKeyHints(const HintPositions& positions, const HintPairs& pairs, std::uint8_t barColour,
                  std::uint8_t keyColour, std::uint8_t actionColour) {
  SetFillPattern(SolidPattern, barColour);
  Bar(0, GetMaxY() - 12, GetMaxX(), GetMaxY());
  SetTextStyle(0, TextDirection::Horizontal, 1);
  // A count of 0x0102 gives 2 hints, and one of 9 is cut to 5.
  const int n = std::min<int>(positions.count & 0xFF, kMaxHints);
  const int y = GetMaxY() - 9;
  for (int k = 0; k < n; ++k) {
    SetColor(keyColour);
    OutTextXY(positions.x[k], y, Name(KeyNames, pairs[k].key));
  }
  for (int k = 0; k < n; ++k) {
    SetColor(actionColour);
    const std::string_view key = Name(KeyNames, pairs[k].key);
    OutTextXY(positions.x[k] + TextWidth(key), y, Name(ActionNames, pairs[k].action));
  }
}
