/*
 * Turns a cycle's setup and its shocks into Russian text. Enum values index constant tables for
 * names, while a switch words each shock around its formatted size. The heading and the file line
 * wrap SetupText and NewsLine and end in a newline, which those two leave out.
 */
#include "model/news_text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {
// Entries are found by the enum's numeric value, so their order must follow EconomyScenario.
constexpr std::array<ScenarioText, kScenarioCount> kScenarioTexts = {{
    {.name = "Стабильная экономика", .description = "Спокойный 1992 год: умеренная инфляция, рост, бюджет почти в равновесии."},
    {.name = "Переходная экономика 1993",
     .description = "Январь 1993: цены +20 % в месяц, дефицит покрывает эмиссия, спад."},
    {.name = "Стагфляция", .description = "Сырьё дорожает, спрос упал: высоки и инфляция, и безработица."},
    {.name = "Долговой кризис", .description = "Долг у предела, который примет рынок, и премия за риск растёт."},
}};
constexpr std::array<std::string_view, kDifficultyCount> kDifficultyNames = {"лёгкий", "обычный", "трудный"};
constexpr std::array<std::string_view, 12> kMonthNames = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                                          "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

// Drops the sign, since the caller's wording gives the direction: 0.18 and -0.18 both give "18".
std::string Percent(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", std::fabs(100 * fraction));
  return text;
}

std::string Tenths(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", std::fabs(100 * fraction));
  return text;
}
}  // namespace

ScenarioText TextOf(EconomyScenario scenario) { return kScenarioTexts[static_cast<std::size_t>(scenario)]; }
std::string_view NameOf(Difficulty difficulty) { return kDifficultyNames[static_cast<std::size_t>(difficulty)]; }

std::string NewsLine(const ShockNews& n) {
  std::string text = "НОВОСТИ: ";
  switch (n.kind) {
    case ShockKind::kRawMaterials:
      return text + "мировые цены на сырьё выросли на " + Percent(n.size) + " %.";
    case ShockKind::kHarvest:
      // The one shock whose sign picks the wording; a size of 0 reads as a good harvest.
      return text + (n.size > 0 ? "неурожай поднял цены на " : "богатый урожай снизил цены на ") + Tenths(n.size) + " %.";
    case ShockKind::kCapitalFlight:
      return text + "бегство капитала: курс упал на " + Percent(n.size) + " %.";
    case ShockKind::kBankFailure:
      return text + "крах банков: потеряно " + Percent(n.size) + " % кредитов.";
    case ShockKind::kWorldRates:
      // The size is a monthly rate, shown as a simple yearly one: 0.0025 gives "3.0".
      return text + "мировые ставки выросли на " + Tenths(12 * n.size) + " % годовых.";
    case ShockKind::kSupply:
      return text + "закрыты заводы, выпуск упал на " + Tenths(n.size) + " %.";
  }
  return text;
}

std::string SetupText(const CycleSetup& setup) {
  std::string text = std::string(TextOf(setup.scenario).name) + ", уровень " + std::string(NameOf(setup.difficulty));
  // Tests whether a seed is present, not its value, so a seed of 0 is still printed.
  if (setup.seed) text += ", зерно " + std::to_string(*setup.seed);
  return text;
}

std::string CycleHeading(const CycleSetup& setup, int cycle) {
  return "Цикл " + std::to_string(cycle) + ": " + SetupText(setup) + "\n";
}

std::string NewsFileLine(int monthIndex, const ShockNews& news) {
  // The index must not be negative, or the remainder would miss the table. Index 14 gives 14 % 12
  // = 2, "март", and 1993 + 1 = 1994.
  return "  " + std::string(kMonthNames[static_cast<std::size_t>(monthIndex % 12)]) + " " +
         std::to_string(1993 + monthIndex / 12) + ": " + NewsLine(news) + "\n";
}
