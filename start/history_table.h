// The texts and number formats of the President's history screen: the
// captions of its table and charts, and how each indicator's values show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/cycle_record.h"
#include "platform/cp866.h"

inline constexpr std::array<ShortString<17>, 13> kHistoryHeaderTexts = {
    "Цикл"_cp,          "Кол-во"_cp, "сыгранных"_cp,     "месяцев"_cp, "РЕЙТИНГ"_cp, "РЕАЛЬНЫЙ ВНП"_cp, "(млрд $)"_cp,
    "ТЕМП ИНФЛЯЦИИ"_cp, "(%)"_cp,    "УРОВЕНЬ"_cp,       "БЕЗРАБОТИЦЫ (%)"_cp, "начало"_cp, "конец"_cp};
// The first header line of each of the fourteen cells, and an end mark:
// the cycle, the months played, the four indicators, and "начало" and
// "конец" under each.
inline constexpr std::array<std::uint8_t, 15> kHistoryHeaderStarts = {0, 1, 4, 5, 7, 9, 11, 12, 11, 12, 11, 12, 11, 12, 13};

struct HistoryValueFormat {
  int width, decimals;
};
inline constexpr std::array<HistoryValueFormat, kCycleSeries> kHistoryValueFormats = {{
    {.width = 3, .decimals = 0},
    {.width = 6, .decimals = 0},
    {.width = 5, .decimals = 2},
    {.width = 6, .decimals = 2},
}};

// "РЕЙТИНГ", or an indicator's two header lines joined by a blank.
inline std::string HistoryChartCaption(int series) {
  const std::size_t first = kHistoryHeaderStarts[static_cast<std::size_t>(series + 2)];
  std::string caption(kHistoryHeaderTexts[first].view());
  if (series > 0) caption.append(" ").append(kHistoryHeaderTexts[first + 1].view());
  return caption;
}
