// The news of a cycle as the player reads it, in UTF-8: the line that
// heads a cycle in the player's "News.txt" and each shock's announcement.
#pragma once

#include <string>
#include <string_view>

#include "model/scenarios.h"
#include "model/shocks.h"

struct ScenarioText {
  std::string_view name, description;
};
ScenarioText TextOf(EconomyScenario scenario);
std::string_view NameOf(Difficulty difficulty);

// "НОВОСТИ: мировые цены на сырьё выросли на 18 %."
std::string NewsLine(const ShockNews& news);

// "Переходная экономика 1993, уровень обычный, зерно 1993"
std::string SetupText(const CycleSetup& setup);

// "Цикл 2: " and its SetupText, a line of its own.
std::string CycleHeading(const CycleSetup& setup, int cycle);

// The line of News.txt for one piece of news of month k (0 = January 1993).
std::string NewsFileLine(int monthIndex, const ShockNews& news);
