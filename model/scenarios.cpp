#include "model/scenarios.h"

#include <cmath>

#include "model/portable_math.h"

namespace {
// 1992's emission to pay the deficit (5 % of a month's GNP) at a discount
// rate of 2 % a month (27 % a year) while prices rose by about a fifth a
// month: the published course that docs/model.md cites.
constexpr double kTransitionEmission = 0.05, kTransitionDiscount = 0.02, kTransitionInflation = 0.2;
constexpr int kTransitionSettling = 12;

template <typename Key, std::size_t N>
std::optional<Key> Named(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (std::size_t i = 0; i < N; ++i)
    if (keys[i] == key) return static_cast<Key>(i);
  return std::nullopt;
}

// The twelve months before December 1992 at a steady monthly rate.
void SetYearAtInflation(EconomyMonth& e, double inflation) {
  for (int j = 0; j < 12; ++j) {
    const double back = PortablePow(1 + inflation, -(12 - j));
    e.pricesBefore[j] = e.priceIndex * back;
    e.gnpBefore[j] = e.gnp * back;
    e.deficitsBefore[j] = e.deficit * back;
  }
}

void SetInflation(EconomyMonth& e, double inflation, double moneyGrowth) {
  e.inflation = e.coreInflation = e.expectedInflation = inflation;
  e.moneyGrowth = e.smoothedMoneyGrowth = moneyGrowth;
  e.expectedGrowth = (1 + inflation) * 1.0021 - 1;
  SetYearAtInflation(e, inflation);
}

// The calm economy after a year of prices freed and a deficit paid by the
// central bank, as 1992 was: the months of that year settle it.
EconomyMonth Transition1993() {
  EconomyMonth e = StartingEconomy();
  e.policy.emissionShare = kTransitionEmission;
  e.policy.discountRate = kTransitionDiscount;
  SetInflation(e, kTransitionInflation, kTransitionInflation);
  for (int month = 0; month < kTransitionSettling; ++month) e = NextMonth(e, e.policy);
  e.cycleMonths = 0;
  return e;
}

// A year after dearer oil: prices rising by 1.5 % a month and expected to,
// households spending 15 % less, 12 % of the labour force idle; the
// cycle's first month brings dearer raw materials again.
EconomyMonth Stagflation() {
  EconomyMonth e = StartingEconomy();
  e.unemployment = 0.12;
  e.employment = e.laborForce * (1 - e.unemployment);
  e.realConsumption *= 0.85;
  e.demandGap = -0.06;
  SetInflation(e, 0.015, 0.015);
  return e;
}

EconomyMonth DebtCrisis() {
  EconomyMonth e = StartingEconomy();
  const double added = 1.1 * 12 * e.gnp - e.debt;
  e.debt += added;
  e.householdBonds += added;
  e.riskPremium = 0.005;
  e.bondRate += e.riskPremium;
  e.nextDebtService = e.bondRate * e.debt + e.debt / 240;
  return e;
}
}  // namespace

std::optional<EconomyScenario> ScenarioNamed(std::string_view key) { return Named<EconomyScenario>(kScenarioKeys, key); }
std::optional<Difficulty> DifficultyNamed(std::string_view key) { return Named<Difficulty>(kDifficultyKeys, key); }

const EconomyMonth& ScenarioStart(EconomyScenario scenario) {
  static const std::array<EconomyMonth, kScenarioCount> starts = {StartingEconomy(), Transition1993(), Stagflation(),
                                                                  DebtCrisis()};
  return starts[static_cast<std::size_t>(scenario)];
}

RatingTargets TargetsOf(Difficulty difficulty) {
  constexpr std::array<RatingTargets, kDifficultyCount> targets = {{
      {.inflationHigh = 4, .deficit = 3},
      {.inflationHigh = 3, .deficit = 3},
      {.inflationHigh = 2, .deficit = 2.5},
  }};
  return targets[static_cast<std::size_t>(difficulty)];
}
