// Why a month moved, on the model alone: over whole cycles of every
// scenario under policies from calm to wild, with the shocks each seed
// brings, the seven terms add up to the month's change of each indicator.
#include <gtest/gtest.h>

#include <cmath>

#include "model/game_step.h"
#include "model/month_reasons.h"

namespace {
struct ReasonsCase {
  const char* name;
  CycleSetup setup;
  Policy policy;  // the held start's where a field is not a number
};

constexpr double kNaN = NAN;
constexpr Policy kHeld = {.turnoverTax = kNaN, .corporateTax = kNaN, .bankTax = kNaN, .incomeTax = kNaN,
                          .purchasesShare = kNaN, .transfersShare = kNaN, .emissionShare = kNaN,
                          .reserveRequirement = kNaN, .discountRate = kNaN};

Policy With(Policy p, double Policy::*field, double value) {
  p.*field = value;
  return p;
}

const ReasonsCase kCases[] = {
    {.name = "calm, held", .setup = {}, .policy = kHeld},
    {.name = "calm, taxes up", .setup = {}, .policy = With(With(kHeld, &Policy::turnoverTax, 0.3), &Policy::incomeTax, 0.4)},
    {.name = "calm, emission", .setup = {.seed = 7}, .policy = With(kHeld, &Policy::emissionShare, 0.2)},
    {.name = "transition, held, shocks", .setup = {.scenario = EconomyScenario::kTransition1993, .seed = 11},
     .policy = kHeld},
    {.name = "transition, stabilised, hard",
     .setup = {.scenario = EconomyScenario::kTransition1993, .difficulty = Difficulty::kHard, .seed = 3},
     .policy = With(With(kHeld, &Policy::emissionShare, 0), &Policy::discountRate, 0.1)},
    {.name = "stagflation, spending", .setup = {.scenario = EconomyScenario::kStagflation, .seed = 5},
     .policy = With(kHeld, &Policy::purchasesShare, 0.3)},
    {.name = "debt crisis, reserves", .setup = {.scenario = EconomyScenario::kDebtCrisis, .seed = 9},
     .policy = With(With(kHeld, &Policy::reserveRequirement, 0.5), &Policy::transfersShare, 0)},
};

double Sum(const MonthReasons& r, double Indicators::*field) {
  double sum = 0;
  for (const Indicators& term : r.terms) sum += term.*field;
  return sum;
}

TEST(MonthReasons, TheTermsAddUpToTheChangeEveryMonth) {
  for (const ReasonsCase& c : kCases) {
    EconomyMonth month = ScenarioStart(c.setup.scenario);
    int shocked = 0;
    for (int k = 1; k < kCycleMonths; ++k) {
      const std::vector<ShockNews> news = ShocksOfMonth(c.setup, k);
      shocked += !news.empty();
      const MonthConditions conditions = ConditionsOf(c.setup, news);
      const EconomyMonth next = NextMonth(month, c.policy, conditions);
      const MonthReasons r = ReasonsOfMonth(month, c.policy, conditions);
      for (const auto field : {&Indicators::inflation, &Indicators::unemployment, &Indicators::realGrowth,
                               &Indicators::rating}) {
        EXPECT_NEAR(Sum(r, field), r.change.*field, 1e-9) << c.name << " month " << k;
      }
      EXPECT_EQ(r.change.inflation, next.inflation - month.inflation) << c.name << " month " << k;
      EXPECT_EQ(r.change.rating, next.rating - month.rating) << c.name << " month " << k;
      month = next;
    }
    if (c.setup.scenario != EconomyScenario::kStable) {
      EXPECT_GT(shocked, 0) << c.name;
    }
  }
}

// Each factor moves what it should: a higher turnover tax raises prices
// through the taxes' term alone, and a shock only through its own.
TEST(MonthReasons, EachFactorLandsInItsOwnTerm) {
  const EconomyMonth& start = StartingEconomy();
  const MonthReasons taxed = ReasonsOfMonth(start, With(start.policy, &Policy::turnoverTax, 0.3), {});
  EXPECT_GT(taxed.terms[static_cast<int>(Reason::kTaxes)].inflation, 0.05);
  EXPECT_EQ(taxed.terms[static_cast<int>(Reason::kShocks)].inflation, 0);
  const MonthReasons harvest = ReasonsOfMonth(start, start.policy, {.shock = {.harvest = 0.02}});
  EXPECT_NEAR(harvest.terms[static_cast<int>(Reason::kShocks)].inflation, 0.02, 1e-12);
  EXPECT_EQ(harvest.terms[static_cast<int>(Reason::kTaxes)].inflation, 0);
}
}  // namespace
