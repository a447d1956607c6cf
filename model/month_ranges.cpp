/*
 * Decides whether a computed or stored month is one the model can go on from, by holding each of
 * its doubles against fixed limits. Three tables pair pointers to members with ranges: one for the
 * policy inside the month, one for its single values, one for its yearly series. The check walks
 * them in turn and stops at the first value outside. The size asserts tie the tables to the
 * structs, so a new field does not compile until the tables are extended. The limits are wide:
 * they catch damage and runaway arithmetic, not an unlikely economy.
 */
#include "model/month_ranges.h"

#include <array>

namespace {
// Both ends belong to the range, so a tax of exactly 0 or 1 passes as a share.
struct Range {
  double least, most;
};

// Far beyond any economy the model makes, and far inside what a double
// holds: billions of dollars a month, dollars an hour, people in millions.
constexpr double kLargestAmount = 1e12;
// Balances and flows may be zero or negative, as a deficit or net exports can be. A denormal
// passes here but fails kLevel, whose least value is 1e-6.
constexpr Range kAmount = {.least = -kLargestAmount, .most = kLargestAmount};
// A level the month divides by.
constexpr Range kLevel = {.least = 1e-6, .most = kLargestAmount};
// A rate of a month, from a fall to nothing to ten times over.
constexpr Range kRate = {.least = -1, .most = 10};
// A fraction of one, not a percentage: 20 % is 0.2, and 20 is refused.
constexpr Range kShare = {.least = 0, .most = 1};
// Money's growth in a month: the most the central bank issues (five times
// base money with what banks borrow) times the largest change of the
// multiplier (a reserve requirement from 100 % to 0) is about 45.
constexpr Range kMoneyGrowth = {.least = -1, .most = 100};
// Symmetric about zero, so the emission instrument may be negative, unlike the other instruments,
// whose least value is 0.
constexpr Range kEmission = {.least = -kMostEmission, .most = kMostEmission};
// The upper ends of this range and of kEmission are constants from outside this file, so changing
// them also changes which stored states are accepted.
constexpr Range kDiscount = {.least = 0, .most = kMostDiscountRate};
// In percent, unlike the rates and shares, which are fractions.
constexpr Range kRating = {.least = 0, .most = 100};
// A range for the month's own cycleMonths value, stored as a double; 48 itself is allowed.
constexpr Range kCycleMonths = {.least = 0, .most = 48};

// The pointer to member names a field without an object, so one table serves every month checked;
// the policy is applied as month.policy.*value.
struct PolicyRange {
  double Policy::*value;
  Range range;
};

// The same pairing for values that lie directly in the month. Policy fields need the other type,
// since a pointer to a member of Policy cannot be applied to an EconomyMonth.
struct MonthRange {
  double EconomyMonth::*value;
  Range range;
};

// The array's size is written out and must equal the rows: a missing row would be filled with a
// null member pointer, which the check would then apply.
constexpr std::array<PolicyRange, 9> kPolicyRanges = {{
    {.value = &Policy::turnoverTax, .range = kShare},
    {.value = &Policy::corporateTax, .range = kShare},
    {.value = &Policy::bankTax, .range = kShare},
    {.value = &Policy::incomeTax, .range = kShare},
    {.value = &Policy::purchasesShare, .range = kShare},
    {.value = &Policy::transfersShare, .range = kShare},
    {.value = &Policy::emissionShare, .range = kEmission},
    {.value = &Policy::reserveRequirement, .range = kShare},
    {.value = &Policy::discountRate, .range = kDiscount},
}};

// The range follows how a value is used rather than what is plausible: unemployment has the
// general rate range, -1 to 10, while gnp, deposits and money must be at least 1e-6 where most
// other sums may be zero. Tightening a range also makes stored months outside it unreadable, since
// decoding a state runs the same check. The 90 must match the number of rows.
constexpr std::array<MonthRange, 90> kMonthRanges = {{
    {.value = &EconomyMonth::priceIndex, .range = kLevel},
    {.value = &EconomyMonth::inflation, .range = kRate},
    {.value = &EconomyMonth::expectedInflation, .range = kRate},
    {.value = &EconomyMonth::smoothedMoneyGrowth, .range = kMoneyGrowth},
    {.value = &EconomyMonth::potentialOutput, .range = kLevel},
    {.value = &EconomyMonth::productivity, .range = kLevel},
    {.value = &EconomyMonth::worldPrices, .range = kLevel},
    {.value = &EconomyMonth::exportBase, .range = kLevel},
    {.value = &EconomyMonth::projectedGnp, .range = kAmount},
    {.value = &EconomyMonth::expectedGrowth, .range = kRate},
    {.value = &EconomyMonth::realGrowth, .range = kRate},
    {.value = &EconomyMonth::moneyGrowth, .range = kMoneyGrowth},
    {.value = &EconomyMonth::coreInflation, .range = kRate},
    {.value = &EconomyMonth::demandGap, .range = kRate},
    {.value = &EconomyMonth::exchangeRate, .range = kLevel},
    {.value = &EconomyMonth::exchangeRateGrowth, .range = kRate},
    {.value = &EconomyMonth::worldRate, .range = kRate},

    {.value = &EconomyMonth::consumption, .range = kAmount},
    {.value = &EconomyMonth::fixedInvestment, .range = kAmount},
    {.value = &EconomyMonth::inventoryInvestment, .range = kAmount},
    {.value = &EconomyMonth::investment, .range = kAmount},
    {.value = &EconomyMonth::purchases, .range = kAmount},
    {.value = &EconomyMonth::exports, .range = kAmount},
    {.value = &EconomyMonth::imports, .range = kAmount},
    {.value = &EconomyMonth::netExports, .range = kAmount},
    {.value = &EconomyMonth::gnp, .range = kLevel},
    {.value = &EconomyMonth::realConsumption, .range = kAmount},
    {.value = &EconomyMonth::capital, .range = kLevel},
    {.value = &EconomyMonth::inventories, .range = kAmount},

    {.value = &EconomyMonth::laborForce, .range = kLevel},
    {.value = &EconomyMonth::employment, .range = kLevel},
    {.value = &EconomyMonth::unemployment, .range = kRate},
    {.value = &EconomyMonth::wageRate, .range = kAmount},
    {.value = &EconomyMonth::wages, .range = kAmount},

    {.value = &EconomyMonth::marketRate, .range = kRate},
    {.value = &EconomyMonth::riskPremium, .range = kRate},
    {.value = &EconomyMonth::bondRate, .range = kRate},
    {.value = &EconomyMonth::loanRate, .range = kRate},
    {.value = &EconomyMonth::depositRate, .range = kRate},

    {.value = &EconomyMonth::depreciation, .range = kAmount},
    {.value = &EconomyMonth::firmInterest, .range = kAmount},
    {.value = &EconomyMonth::turnoverTaxRevenue, .range = kAmount},
    {.value = &EconomyMonth::profit, .range = kAmount},
    {.value = &EconomyMonth::corporateTaxRevenue, .range = kAmount},
    {.value = &EconomyMonth::netProfit, .range = kAmount},
    {.value = &EconomyMonth::dividends, .range = kAmount},
    {.value = &EconomyMonth::retainedProfit, .range = kAmount},
    {.value = &EconomyMonth::firmCash, .range = kAmount},
    {.value = &EconomyMonth::loans, .range = kAmount},
    {.value = &EconomyMonth::firmEquity, .range = kAmount},

    {.value = &EconomyMonth::bankInterestIncome, .range = kAmount},
    {.value = &EconomyMonth::bankInterestPaid, .range = kAmount},
    {.value = &EconomyMonth::bankProfit, .range = kAmount},
    {.value = &EconomyMonth::bankTaxRevenue, .range = kAmount},
    {.value = &EconomyMonth::bankNetProfit, .range = kAmount},
    {.value = &EconomyMonth::bankDividends, .range = kAmount},
    {.value = &EconomyMonth::bankEquity, .range = kAmount},
    {.value = &EconomyMonth::requiredReserves, .range = kAmount},
    {.value = &EconomyMonth::excessReserves, .range = kAmount},
    {.value = &EconomyMonth::bankBonds, .range = kAmount},
    {.value = &EconomyMonth::discountLoans, .range = kAmount},

    {.value = &EconomyMonth::baseMoney, .range = kAmount},
    {.value = &EconomyMonth::deposits, .range = kLevel},
    {.value = &EconomyMonth::currency, .range = kAmount},
    {.value = &EconomyMonth::money, .range = kLevel},
    {.value = &EconomyMonth::householdDeposits, .range = kAmount},
    {.value = &EconomyMonth::centralBankIncome, .range = kAmount},

    {.value = &EconomyMonth::householdInterest, .range = kAmount},
    {.value = &EconomyMonth::householdDividends, .range = kAmount},
    {.value = &EconomyMonth::transfers, .range = kAmount},
    {.value = &EconomyMonth::personalIncome, .range = kAmount},
    {.value = &EconomyMonth::incomeTaxRevenue, .range = kAmount},
    {.value = &EconomyMonth::disposableIncome, .range = kAmount},
    {.value = &EconomyMonth::saving, .range = kAmount},
    {.value = &EconomyMonth::householdBonds, .range = kAmount},
    {.value = &EconomyMonth::foreignAssets, .range = kAmount},

    {.value = &EconomyMonth::taxRevenue, .range = kAmount},
    {.value = &EconomyMonth::debtInterest, .range = kAmount},
    {.value = &EconomyMonth::debtRepayment, .range = kAmount},
    {.value = &EconomyMonth::debtService, .range = kAmount},
    {.value = &EconomyMonth::spending, .range = kAmount},
    {.value = &EconomyMonth::deficit, .range = kAmount},
    {.value = &EconomyMonth::emission, .range = kAmount},
    {.value = &EconomyMonth::debt, .range = kAmount},
    {.value = &EconomyMonth::nextDebtService, .range = kAmount},
    {.value = &EconomyMonth::withdrawalLimit, .range = kRate},
    {.value = &EconomyMonth::forcedEmission, .range = kAmount},

    {.value = &EconomyMonth::approval, .range = kRating},
    {.value = &EconomyMonth::cycleMonths, .range = kCycleMonths},
    {.value = &EconomyMonth::rating, .range = kRating},
}};

// A whole series under one range: the pointer leads to a YearBefore, and each double in it is
// tested.
struct YearRange {
  YearBefore EconomyMonth::*series;
  Range range;
};

// Prices, output and GNP of the months before must stay positive; the deficits may have either
// sign, as a surplus is a negative deficit.
constexpr std::array<YearRange, 4> kYearRanges = {{
    {.series = &EconomyMonth::pricesBefore, .range = kLevel},
    {.series = &EconomyMonth::outputBefore, .range = kLevel},
    {.series = &EconomyMonth::deficitsBefore, .range = kAmount},
    {.series = &EconomyMonth::gnpBefore, .range = kLevel},
}};

// A new value of the month needs its range here.
static_assert(sizeof(Policy) == kPolicyRanges.size() * sizeof(double));
// In doubles: 9 for the policy, 90 single values and 4 series of 12 make 9 + 90 + 48 = 147, the
// count the state file is built on. Only sizes are compared, so each row must name a different
// member.
static_assert(sizeof(EconomyMonth) ==
              sizeof(Policy) + kMonthRanges.size() * sizeof(double) + kYearRanges.size() * sizeof(YearBefore));

// Not a NaN either: every comparison with one is false.
bool Within(double value, const Range& range) { return value >= range.least && value <= range.most; }
}  // namespace

// Has no side effects and does not say which value failed; callers drop the whole month. EndMonth
// then tries its next candidate state, and DecodeModelState returns nothing.
bool MonthInRanges(const EconomyMonth& month) {
  for (const PolicyRange& r : kPolicyRanges)
    if (!Within(month.policy.*r.value, r.range)) return false;
  // An infinity fails as well, being above or below every finite limit, so an overflow in the
  // month's arithmetic is caught here.
  for (const MonthRange& r : kMonthRanges)
    if (!Within(month.*r.value, r.range)) return false;
  // One bad month in a series refuses the whole state, even when the current month's own values
  // are in range.
  for (const YearRange& r : kYearRanges)
    for (const double value : month.*r.series)
      if (!Within(value, r.range)) return false;
  // Reached only when all 147 values have passed.
  return true;
}
