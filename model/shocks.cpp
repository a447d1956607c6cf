#include "model/shocks.h"

#include <array>
#include <cstdint>

namespace {
constexpr int kKinds = 5;  // the kinds a seed draws; the supply's come with a scenario

// How often a month brings a shock and how large it is, by level.
struct Level {
  double chance, scale;
};
constexpr std::array<Level, kDifficultyCount> kLevels = {{
    {.chance = 0.06, .scale = 0.6},
    {.chance = 0.12, .scale = 1},
    {.chance = 0.2, .scale = 1.5},
}};

// Each scenario's odds of the kinds, in the order of ShockKind.
constexpr std::array<std::array<double, kKinds>, kScenarioCount> kOdds = {{
    {2, 2, 1, 1, 1},
    {1, 2, 3, 2, 1},
    {4, 3, 1, 1, 1},
    {1, 1, 3, 2, 3},
}};

// A shock at full scale: the least and the most of its size.
struct Span {
  double least, most;
};
constexpr std::array<Span, kKinds> kSpans = {{
    {.least = 0.1, .most = 0.3},       // world prices of raw materials, up
    {.least = -0.02, .most = 0.03},    // a harvest's push to prices: good or bad
    {.least = 0.05, .most = 0.15},     // the currency's fall as capital flees
    {.least = 0.03, .most = 0.08},     // a share of the loans lost
    {.least = 0.001, .most = 0.003},   // the world's rate up, per month
}};

// SplitMix64: a fixed mix, the same on every machine.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class MonthDraws {
 public:
  MonthDraws(std::uint64_t seed, EconomyScenario scenario, int monthIndex)
      : state_(Mix(seed ^ Mix(static_cast<std::uint64_t>(scenario) << 8 | static_cast<std::uint64_t>(monthIndex)))) {}
  double Uniform() { return static_cast<double>((state_ = Mix(state_)) >> 11) * 0x1p-53; }

 private:
  std::uint64_t state_;
};

ShockKind DrawKind(const std::array<double, kKinds>& odds, double u) {
  double total = 0;
  for (const double o : odds) total += o;
  double at = u * total;
  for (int kind = 0; kind < kKinds; ++kind) {
    at -= odds[static_cast<std::size_t>(kind)];
    if (at < 0) return static_cast<ShockKind>(kind);
  }
  return static_cast<ShockKind>(kKinds - 1);
}

// What the scenario brings whatever the seed: the transition's loss of
// output through 1993 as the old trade and industries go, the stagflation's
// dearer raw materials in its first month.
void AddScenarioShocks(EconomyScenario scenario, int monthIndex, std::vector<ShockNews>& news) {
  if (scenario == EconomyScenario::kTransition1993 && monthIndex < 12) news.push_back({.kind = ShockKind::kSupply, .size = 0.015});
  if (scenario == EconomyScenario::kStagflation && monthIndex == 0) news.push_back({.kind = ShockKind::kRawMaterials, .size = 0.4});
}
}  // namespace

std::vector<ShockNews> ShocksOfMonth(const CycleSetup& setup, int monthIndex) {
  std::vector<ShockNews> news;
  AddScenarioShocks(setup.scenario, monthIndex, news);
  if (monthIndex == 0 || !setup.seed) return news;  // the first month is as the cycle was set up
  MonthDraws draws(*setup.seed, setup.scenario, monthIndex);
  const Level& level = kLevels[static_cast<std::size_t>(setup.difficulty)];
  if (draws.Uniform() >= level.chance) return news;
  const ShockKind kind = DrawKind(kOdds[static_cast<std::size_t>(setup.scenario)], draws.Uniform());
  const Span& span = kSpans[static_cast<std::size_t>(kind)];
  news.push_back({.kind = kind, .size = level.scale * (span.least + (span.most - span.least) * draws.Uniform())});
  return news;
}

MonthShock CombinedShock(const std::vector<ShockNews>& news) {
  MonthShock shock;
  for (const ShockNews& n : news) {
    switch (n.kind) {
      case ShockKind::kRawMaterials: shock.worldPrices += n.size; break;
      case ShockKind::kHarvest: shock.harvest += n.size; break;
      case ShockKind::kCapitalFlight: shock.capitalFlight += n.size; break;
      case ShockKind::kBankFailure: shock.bankLosses += n.size; break;
      case ShockKind::kWorldRates: shock.worldRate += n.size; break;
      case ShockKind::kSupply: shock.supply += n.size; break;
    }
  }
  return shock;
}

MonthConditions ConditionsOf(const CycleSetup& setup, const std::vector<ShockNews>& news) {
  return {.shock = CombinedShock(news), .targets = TargetsOf(setup.difficulty)};
}
