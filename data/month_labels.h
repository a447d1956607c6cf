// The three-letter month names of the report pages and the graphs,
// January first.
#pragma once

#include <array>

#include "platform/cp866.h"

inline constexpr std::array<ShortString<3>, 12> MonthLabels = {{
    "Янв"_cp, "Фев"_cp, "Мар"_cp, "Апр"_cp, "Май"_cp, "Июн"_cp,
    "Июл"_cp, "Авг"_cp, "Сен"_cp, "Окт"_cp, "Ноя"_cp, "Дек"_cp,
}};
