#include "model/president_rating.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// The voters' wishes: a low and steady rise of prices, jobs, growth at
// least at its trend, and a state that lives within its means.
constexpr double kInflationBandLow = 1;  // percent a year; the top is the targets'
constexpr double kNaturalUnemploymentPercent = 6;
constexpr double kTrendGrowth = 2.5;     // percent a year
constexpr double kPrudentDebt = 60;      // percent of a year's GNP
constexpr double kBestApproval = 87;     // of a month with nothing to blame

// Points lost per point beyond each wish.
constexpr double kInflationCost = 4, kUnemploymentCost = 4, kGrowthCost = 1.5, kDeficitCost = 2.5, kDebtCost = 0.3;

double Sum(const YearBefore& series, std::size_t from) { return std::accumulate(series.begin() + from, series.end(), 0.0); }
}  // namespace

YearFigures YearFiguresOf(const EconomyMonth& m) {
  const double output = m.gnp / m.priceIndex;
  // The year up to the month: the month and the eleven before it.
  const double yearGnp = m.gnp + Sum(m.gnpBefore, 1);
  return {.inflation = 100 * (m.priceIndex / m.pricesBefore[0] - 1),
          .growth = 100 * (output / m.outputBefore[0] - 1),
          .deficit = 100 * (m.deficit + Sum(m.deficitsBefore, 1)) / yearGnp,
          .debt = 100 * m.debt / yearGnp};
}

double Approval(const YearFigures& year, double unemploymentPercent, const RatingTargets& targets) {
  const double inflationMiss =
      std::max(0.0, year.inflation - targets.inflationHigh) + std::max(0.0, kInflationBandLow - year.inflation);
  const double blame = kInflationCost * inflationMiss +
                       kUnemploymentCost * std::max(0.0, unemploymentPercent - kNaturalUnemploymentPercent) +
                       kGrowthCost * std::max(0.0, kTrendGrowth - year.growth) +
                       kDeficitCost * std::max(0.0, year.deficit - targets.deficit) +
                       kDebtCost * std::max(0.0, year.debt - kPrudentDebt);
  // A figure beyond any economy (a year's GNP of 0) earns nothing.
  return std::isfinite(blame) ? std::clamp(kBestApproval - blame, 0.0, 100.0) : 0;
}

void RateMonth(EconomyMonth& e, const EconomyMonth& last, const RatingTargets& targets) {
  e.approval = Approval(YearFiguresOf(e), 100 * e.unemployment, targets);
  e.cycleMonths = last.cycleMonths + 1;
  // Month n of the cycle weighs n: the last year counts for 43 % of the
  // 48 months, as voters remember the recent months better.
  e.rating = last.rating + 2 * (e.approval - last.rating) / (e.cycleMonths + 1);
}
