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
    {"Совокупный объем производства"_cp, 0, 1, 0},
    {"Средняя ставка заработной платы"_cp, 1, 3, 1},
    {"Темп изменения объема производства"_cp, 3, 4, 0},
    {"Личные доходы и расходы"_cp, 4, 2, 2},
    {"Уровень безработицы"_cp, 6, 4, 0},
    {"Индекс цен"_cp, 7, 0, 0},
    {"Норма валовой прибыли"_cp, 8, 4, 0},
    {"Темп инфляции"_cp, 9, 4, 0},
    {"Валовые инвестиции"_cp, 10, 2, 0},
    {"Ставка процента по вкладам"_cp, 11, 0, 0},
    {"Норма чистой прибыли"_cp, 12, 4, 0},
    {"Ставка ссудного процента"_cp, 13, 0, 0},
    {"Собственный капитал корпораций"_cp, 14, 2, 0},
    {"Масса денег в обращении"_cp, 15, 2, 0},
    {"Собственный капитал банков"_cp, 16, 2, 0},
    {"Темп изменения денежной массы"_cp, 17, 4, 0},
    {"Государственные закупки"_cp, 18, 2, 0},
    {"Дефицит гос.бюджета"_cp, 19, 5, 0},
    {"Трансфертные платежи"_cp, 20, 2, 0},
    {"Государственный долг"_cp, 21, 2, 0},
    {"Валовый национальный продукт"_cp, 22, 2, 3},
    {"Процент по гос.долгу"_cp, 24, 2, 0},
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
    {" ( $ )"_cp, " номинальная"_cp, " реальная"_cp},
    {" (млрд $)"_cp, " доходы"_cp, " расходы"_cp},
    {" (млрд $)"_cp, " номинальный"_cp, " реальный"_cp},
}};

// Indicator n (1..22).
constexpr const GraphIndicator& Indicator(int n) { return GraphIndicators[static_cast<std::size_t>(n - 1)]; }
constexpr bool IsPaired(int n) { return Indicator(n).pair != 0; }
constexpr const PairLegend& LegendOf(int n) { return PairLegends[static_cast<std::size_t>(Indicator(n).pair - 1)]; }
