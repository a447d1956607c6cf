// Why a month moved: the change of inflation, unemployment, real growth and
// the rating from the month before, split into seven terms by a chain of
// counterfactual months (docs/model.md, "Why it moved"). The terms add up
// to the change exactly but for rounding.
#pragma once

#include <array>

#include "model/economy_model.h"

enum class Reason { kExpectations, kMoney, kOutputGap, kTaxes, kWorldPrices, kExchangeRate, kShocks };
inline constexpr int kReasonCount = 7;

struct Indicators {  // fractions a month, the rating in percent
  double inflation = 0, unemployment = 0, realGrowth = 0, rating = 0;
};

struct MonthReasons {
  Indicators change;  // the month's less the month before's
  std::array<Indicators, kReasonCount> terms{};
};

// The month NextMonth(last, policy, conditions) computes, taken apart.
MonthReasons ReasonsOfMonth(const EconomyMonth& last, const Policy& policy, const MonthConditions& conditions);
