// The 22 indicators of the graph screen as constant data: their captions,
// where their series lie in a record of "Graphs.prz", their units, and the
// three paired indicators that stand for two series with a legend.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cp866.h"

inline constexpr int kIndicatorCount = 22;
inline constexpr int kGraphSeries = 25;  // six-byte reals in a month's record
inline constexpr int kGraphRecordSize = 6 * kGraphSeries;
inline constexpr int kMaxGraphMonths = 48;
inline constexpr int kPairCount = 3;

struct GraphIndicator {
  ShortString<34> caption;
  std::uint8_t position;  // of its (first) series in the record
  std::uint8_t unit;      // index into UnitCaptions, 0 = no unit line; unused for a pair
  std::uint8_t pair;      // 1..3 into PairLegends, 0 = a single series
};

// Numbered 1..22 in menu order, row by row: odd numbers in the left column.
// A paired indicator's second series lies at the next position.
inline constexpr std::array<GraphIndicator, kIndicatorCount> GraphIndicators = {{
    {.caption = "Совокупный объем производства"_cp, .position = 0, .unit = 1, .pair = 0},
    {.caption = "Средняя ставка заработной платы"_cp, .position = 1, .unit = 3, .pair = 1},
    {.caption = "Темп изменения объема производства"_cp, .position = 3, .unit = 4, .pair = 0},
    {.caption = "Личные доходы и расходы"_cp, .position = 4, .unit = 2, .pair = 2},
    {.caption = "Уровень безработицы"_cp, .position = 6, .unit = 4, .pair = 0},
    {.caption = "Индекс цен"_cp, .position = 7, .unit = 0, .pair = 0},
    {.caption = "Норма валовой прибыли"_cp, .position = 8, .unit = 4, .pair = 0},
    {.caption = "Темп инфляции"_cp, .position = 9, .unit = 4, .pair = 0},
    {.caption = "Валовые инвестиции"_cp, .position = 10, .unit = 2, .pair = 0},
    {.caption = "Ставка процента по вкладам"_cp, .position = 11, .unit = 0, .pair = 0},
    {.caption = "Норма чистой прибыли"_cp, .position = 12, .unit = 4, .pair = 0},
    {.caption = "Ставка ссудного процента"_cp, .position = 13, .unit = 0, .pair = 0},
    {.caption = "Собственный капитал корпораций"_cp, .position = 14, .unit = 2, .pair = 0},
    {.caption = "Масса денег в обращении"_cp, .position = 15, .unit = 2, .pair = 0},
    {.caption = "Собственный капитал банков"_cp, .position = 16, .unit = 2, .pair = 0},
    {.caption = "Темп изменения денежной массы"_cp, .position = 17, .unit = 4, .pair = 0},
    {.caption = "Государственные закупки"_cp, .position = 18, .unit = 2, .pair = 0},
    {.caption = "Дефицит гос.бюджета"_cp, .position = 19, .unit = 5, .pair = 0},
    {.caption = "Трансфертные платежи"_cp, .position = 20, .unit = 2, .pair = 0},
    {.caption = "Государственный долг"_cp, .position = 21, .unit = 2, .pair = 0},
    {.caption = "Валовый национальный продукт"_cp, .position = 22, .unit = 2, .pair = 3},
    {.caption = "Процент по гос.долгу"_cp, .position = 24, .unit = 2, .pair = 0},
}};

inline constexpr std::array<ShortString<20>, 6> UnitCaptions = {{
    ""_cp,
    "( условные единицы )"_cp,
    "( млрд $ )"_cp,
    "( $ )"_cp,
    "( проценты )"_cp,
    "( % от ВНП )"_cp,
}};

struct PairLegend {
  ShortString<11> unitLabel;  // written after the title
  ShortString<15> first;      // the legend of the first series
  ShortString<15> second;
};

// Pair p (1..3) at p - 1.
inline constexpr std::array<PairLegend, kPairCount> PairLegends = {{
    {.unitLabel = " ( $ )"_cp, .first = " номинальная"_cp, .second = " реальная"_cp},
    {.unitLabel = " (млрд $)"_cp, .first = " доходы"_cp, .second = " расходы"_cp},
    {.unitLabel = " (млрд $)"_cp, .first = " номинальный"_cp, .second = " реальный"_cp},
}};

// Indicator n (1..22).
constexpr const GraphIndicator& Indicator(int n) { return GraphIndicators[static_cast<std::size_t>(n - 1)]; }
constexpr bool IsPaired(int n) { return Indicator(n).pair != 0; }
constexpr const PairLegend& LegendOf(int n) { return PairLegends[static_cast<std::size_t>(Indicator(n).pair - 1)]; }
