// The model as an economy: each instrument changed from the neutral policy
// of 1992 moves the economy the way a textbook says, over the twelve months
// after the change, against the same months without it; 48 months of the
// neutral policy stay plausible, and 48 months with the instruments at the
// editors' limits stay finite and keep the accounts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "model/economy_model.h"
#include "model/month_ranges.h"
#include "model/month_records.h"
#include "model/president_rating.h"
#include "policy/budget.h"

namespace {
// A double reaches far beyond this, so a month can be finite here and still not fit the six-byte
// field of a file; the tests check both.
constexpr double kLargestReal = 1.7e38;  // of the six-byte real

// The starting economy itself is not in the list: months[0] is already the first month after it,
// so month n after a change is at index n - 1. The assignment inside push_back stores the month
// and also keeps it as the input of the next step.
std::vector<EconomyMonth> Months(const Policy& policy, int count) {
  std::vector<EconomyMonth> months;
  EconomyMonth month = StartingEconomy();
  for (int k = 0; k < count; ++k) months.push_back(month = NextMonth(month, policy));
  return months;
}

// Returned by value, so a test may alter its copy without touching the next one.
Policy Neutral() { return StartingEconomy().policy; }

// Divided by the price index, so that a rise in prices alone does not count as more output.
double RealGnp(const EconomyMonth& m) { return m.gnp / m.priceIndex; }

// The sign must hold in every month of the window, not just on average. The window has to stay
// within 1 to 12, because the tests simulate twelve months and index them with it.
struct Expectation {
  const char* what;
  double (*value)(const EconomyMonth&);
  int sign;            // +1 up, -1 down against the months without the change
  int from = 1, to = 12;  // months after the change, 1-based
};

// The pointer to member lets one loop alter whichever field of Policy a row names. The step is
// added in the field's own unit: 0.05 on a tax rate of 0.20 would give 0.25.
struct Change {
  const char* name;
  double Policy::*instrument;
  double by;
  std::vector<Expectation> expectations;
};

const Expectation kRevenueUp = {"revenue", [](const EconomyMonth& m) { return m.taxRevenue; }, +1};
const Expectation kDeficitDown = {"deficit", [](const EconomyMonth& m) { return m.deficit; }, -1};
const Expectation kDeficitUp = {"deficit", [](const EconomyMonth& m) { return m.deficit; }, +1};
const Expectation kRealGnpUpAtFirst = {"real GNP", RealGnp, +1, 2, 4};
const Expectation kMoneyUp = {"money", [](const EconomyMonth& m) { return m.money; }, +1};
const Expectation kMoneyDown = {"money", [](const EconomyMonth& m) { return m.money; }, -1};
const Expectation kInflationUpThen = {"inflation", [](const EconomyMonth& m) { return m.inflation; }, +1, 2, 12};
const Expectation kInflationDownThen = {"inflation", [](const EconomyMonth& m) { return m.inflation; }, -1, 2, 12};
const Expectation kUnemploymentUpThen = {"unemployment", [](const EconomyMonth& m) { return m.unemployment; }, +1, 2, 12};
const Expectation kRealConsumptionDownThen = {"real consumption", [](const EconomyMonth& m) { return m.realConsumption; },
                                              -1, 2, 12};
// Dearer money at once; in the months after, less inflation makes every
// rate lower again.
const Expectation kBondRateUp = {"state bond rate", [](const EconomyMonth& m) { return m.bondRate; }, +1, 1, 3};
const Expectation kLoanRateUp = {"loan rate", [](const EconomyMonth& m) { return m.loanRate; }, +1, 1, 3};
const Expectation kDepositRateUp = {"deposit rate", [](const EconomyMonth& m) { return m.depositRate; }, +1, 1, 3};

// One percentage point a year as a monthly fraction, about 0.00083; the discount rate's change of
// three points is thus 0.0025 a month.
constexpr double kYearlyPoints = 0.01 / 12;

const Change kChanges[] = {
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05,
     {kRevenueUp, kDeficitDown, kRealConsumptionDownThen, kUnemploymentUpThen}},
    {"corporate tax +5 points", &Policy::corporateTax, 0.05, {kRevenueUp, kDeficitDown}},
    {"bank tax +5 points", &Policy::bankTax, 0.05, {kRevenueUp, kDeficitDown}},
    {"income tax +5 points", &Policy::incomeTax, 0.05,
     {kRevenueUp, kDeficitDown, kUnemploymentUpThen}},
    {"purchases +3 points of GNP", &Policy::purchasesShare, 0.03, {kDeficitUp, kRealGnpUpAtFirst}},
    {"transfers +3 points of GNP", &Policy::transfersShare, 0.03, {kDeficitUp, kRealGnpUpAtFirst}},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, {kMoneyUp, kInflationUpThen}},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, {kMoneyDown}},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints,
     {kBondRateUp, kLoanRateUp, kDepositRateUp, kInflationDownThen}},
};

// Every value any file gets from a month.
std::vector<double> FileValues(const EconomyMonth& m) {
  // A value that stands in several of the files is simply listed again, which does no harm as the
  // callers only check the size of each.
  std::vector<double> values;
  for (const double v : ReportValues(m)) values.push_back(v);
  for (const double v : GraphValues(m)) values.push_back(v);
  for (const double v : HistoryValues(m)) values.push_back(v);
  for (const double v : PhaseValues(m)) values.push_back(v);
  return values;
}

// The tolerance is relative for large amounts and absolute below 1: two sums near 2,000,000 may
// differ by 0.002, two near zero by 1e-9. A NaN on either side compares false and so counts as a
// disagreement.
bool Agree(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }
}  // namespace

TEST(ModelBehaviour, EachInstrumentMovesTheEconomyAsItShould) {
  const std::vector<EconomyMonth> without = Months(Neutral(), 12);
  for (const Change& change : kChanges) {
    Policy policy = Neutral();
    // Applied to a fresh neutral policy on each pass, so the changes do not add up from row to
    // row.
    policy.*change.instrument += change.by;
    const std::vector<EconomyMonth> with = Months(policy, 12);
    for (const Expectation& e : change.expectations)
      for (int month = e.from; month <= e.to; ++month) {
        // Both runs start from the same economy and differ in one instrument, so the gap in the
        // same month is the effect of that instrument.
        const double difference = e.value(with[month - 1]) - e.value(without[month - 1]);
        // The sign turns an expected fall into a positive number: a deficit 3 lower gives -1 * -3
        // = 3. An effect of exactly zero fails as well.
        EXPECT_GT(e.sign * difference, 0) << change.name << ": " << e.what << " in month " << month;
      }
  }
}

namespace {
// Each instrument against the neutral policy: how far it moves a figure
// after 12 and 48 months, in the textbook's ranges.
struct Measure {
  const char* what;
  double (*difference)(const EconomyMonth& with, const EconomyMonth& without);
};

double PercentOf(double with, double without) { return 100 * (with / without - 1); }

const Measure kOutputPercent = {"real GNP, percent", [](const EconomyMonth& a, const EconomyMonth& b) {
                                  return PercentOf(RealGnp(a), RealGnp(b));
                                }};
const Measure kConsumptionPercent = {"real consumption, percent", [](const EconomyMonth& a, const EconomyMonth& b) {
                                       return PercentOf(a.realConsumption, b.realConsumption);
                                     }};
const Measure kUnemployment = {"unemployment, points", [](const EconomyMonth& a, const EconomyMonth& b) {
                                 return 100 * (a.unemployment - b.unemployment);
                               }};
const Measure kOkun = {"points of unemployment per percent of output", [](const EconomyMonth& a, const EconomyMonth& b) {
                         return -100 * (a.unemployment - b.unemployment) / PercentOf(RealGnp(a), RealGnp(b));
                       }};
const Measure kYearInflation = {"yearly inflation, points", [](const EconomyMonth& a, const EconomyMonth& b) {
                                  return YearFiguresOf(a).inflation - YearFiguresOf(b).inflation;
                                }};
const Measure kYearDeficit = {"deficit of the year, points of GNP", [](const EconomyMonth& a, const EconomyMonth& b) {
                                return YearFiguresOf(a).deficit - YearFiguresOf(b).deficit;
                              }};
const Measure kMoneyPercent = {"money, percent", [](const EconomyMonth& a, const EconomyMonth& b) {
                                 return PercentOf(a.money, b.money);
                               }};
const Measure kBondRate = {"state bond rate, points a year", [](const EconomyMonth& a, const EconomyMonth& b) {
                             return 1200 * (a.bondRate - b.bondRate);
                           }};
const Measure kBankEquity = {"bank equity, percent", [](const EconomyMonth& a, const EconomyMonth& b) {
                               return PercentOf(a.bankEquity, b.bankEquity);
                             }};
const Measure kRating = {"rating, points", [](const EconomyMonth& a, const EconomyMonth& b) { return a.rating - b.rating; }};

const struct Row {
  const char* change;
  double Policy::*instrument;
  double by;
  Measure measure;
  int month;
  double low, high;
} kTable[] = {
    {"purchases +1 point of GNP", &Policy::purchasesShare, 0.01, kOutputPercent, 12, 0.5, 2},
    {"purchases +1 point of GNP", &Policy::purchasesShare, 0.01, kOutputPercent, 48, 0, 2},
    {"purchases +1 point of GNP", &Policy::purchasesShare, 0.01, kOkun, 12, 0.3, 0.5},
    {"purchases +1 point of GNP", &Policy::purchasesShare, 0.01, kOkun, 48, 0.3, 0.5},
    {"transfers +1 point of GNP", &Policy::transfersShare, 0.01, kOutputPercent, 12, 0.1, 1},
    {"transfers +1 point of GNP", &Policy::transfersShare, 0.01, kOutputPercent, 48, 0.1, 1},
    {"transfers +1 point of GNP", &Policy::transfersShare, 0.01, kYearDeficit, 12, 0.5, 3},
    {"transfers +1 point of GNP", &Policy::transfersShare, 0.01, kYearDeficit, 48, 0.5, 3},
    {"income tax +5 points", &Policy::incomeTax, 0.05, kOutputPercent, 12, -3, -0.3},
    {"income tax +5 points", &Policy::incomeTax, 0.05, kOutputPercent, 48, -3, -0.3},
    {"income tax +5 points", &Policy::incomeTax, 0.05, kYearDeficit, 12, -6, -2},
    {"income tax +5 points", &Policy::incomeTax, 0.05, kYearDeficit, 48, -8, -2},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kYearInflation, 12, 0.5, 3},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kOutputPercent, 12, -3, -0.2},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kOutputPercent, 48, -3, -0.2},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kYearDeficit, 48, -5, -1},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kConsumptionPercent, 12, -5, -1},
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, kUnemployment, 12, 0.2, 2},
    // Consumer prices rise with 1 + tt: a tax as high as the price
    // shrinks what households buy, and its own base with it.
    {"turnover tax +50 points", &Policy::turnoverTax, 0.50, kConsumptionPercent, 12, -40, -10},
    {"turnover tax +50 points", &Policy::turnoverTax, 0.50, kOutputPercent, 12, -25, -5},
    {"turnover tax +50 points", &Policy::turnoverTax, 0.50, kUnemployment, 12, 2, 10},
    {"turnover tax +50 points", &Policy::turnoverTax, 0.50, kYearDeficit, 48, -25, -5},
    {"turnover tax +90 points", &Policy::turnoverTax, 0.90, kConsumptionPercent, 48, -60, -20},
    {"turnover tax +90 points", &Policy::turnoverTax, 0.90, kUnemployment, 48, 5, 20},
    {"corporate tax +5 points", &Policy::corporateTax, 0.05, kYearDeficit, 12, -2, -0.2},
    {"corporate tax +5 points", &Policy::corporateTax, 0.05, kYearDeficit, 48, -2, -0.2},
    {"bank tax +20 points", &Policy::bankTax, 0.20, kBankEquity, 12, -10, -1},
    {"bank tax +20 points", &Policy::bankTax, 0.20, kBankEquity, 48, -20, -3},
    {"bank tax +20 points", &Policy::bankTax, 0.20, kYearDeficit, 12, -1, -0.1},
    {"bank tax +20 points", &Policy::bankTax, 0.20, kYearDeficit, 48, -1.5, -0.1},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, kMoneyPercent, 12, 3, 20},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, kMoneyPercent, 48, 20, 200},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, kYearInflation, 12, 0.5, 10},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, kYearInflation, 48, 5, 100},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, kRating, 48, -60, -5},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, kBondRate, 1, 0.5, 30},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, kMoneyPercent, 12, -30, -5},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, kMoneyPercent, 48, -40, -5},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, kYearInflation, 12, -10, -1},
    {"reserve requirement +5 points", &Policy::reserveRequirement, 0.05, kYearInflation, 48, -15, -1},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints, kBondRate, 1, 0.3, 3},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints, kBondRate, 12, 0, 3},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints, kOutputPercent, 12, -3, -0.3},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints, kYearInflation, 12, -3, -0.2},
    {"discount rate +3 points a year", &Policy::discountRate, 3 * kYearlyPoints, kYearInflation, 48, -4, -0.2},
};
}  // namespace

TEST(ModelBehaviour, EachInstrumentMovesItsFiguresWithinTheTextbooksRanges) {
  const std::vector<EconomyMonth> without = Months(Neutral(), 48);
  for (const Row& row : kTable) {
    Policy policy = Neutral();
    policy.*row.instrument += row.by;
    const std::vector<EconomyMonth> with = Months(policy, 48);
    const double value = row.measure.difference(with[row.month - 1], without[row.month - 1]);
    EXPECT_TRUE(value >= row.low && value <= row.high)
        << row.change << ": " << row.measure.what << " after " << row.month << " months: " << value;
  }
}

// Over twenty years, each point of money growth becomes a point of
// inflation: the slope across steady emissions is about one.
TEST(ModelBehaviour, MoneyGrowthPassesIntoInflationOneForOne) {
  std::vector<double> growth, inflation;
  for (const double emission : {0.005, 0.01, 0.015, 0.02, 0.03}) {
    Policy policy = Neutral();
    policy.emissionShare = emission;
    const EconomyMonth end = Months(policy, 240).back();
    growth.push_back(std::pow(end.money / StartingEconomy().money, 1.0 / 240));
    inflation.push_back(std::pow(end.priceIndex / StartingEconomy().priceIndex, 1.0 / 240));
  }
  const double n = static_cast<double>(growth.size());
  double mx = 0, my = 0, sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < growth.size(); ++i) mx += growth[i] / n, my += inflation[i] / n;
  for (std::size_t i = 0; i < growth.size(); ++i)
    sxy += (growth[i] - mx) * (inflation[i] - my), sxx += (growth[i] - mx) * (growth[i] - mx);
  EXPECT_NEAR(sxy / sxx, 1, 0.2);
}

// A debt beyond what is safe costs a premium; beyond the limit the bond
// market takes no more and the central bank pays the deficit.
TEST(ModelBehaviour, ADebtAboveAYearsGnpRaisesTheRateAndPastTheLimitIsMonetised) {
  const EconomyMonth& start = StartingEconomy();
  const auto withDebt = [&](double yearsOfGnp) {
    EconomyMonth indebted = start;
    indebted.debt = yearsOfGnp * 12 * start.gnp;
    indebted.householdBonds = indebted.debt - indebted.bankBonds;
    return NextMonth(indebted, start.policy);
  };
  const EconomyMonth calm = withDebt(0.4), heavy = withDebt(1.1), beyond = withDebt(1.5);
  EXPECT_GT(heavy.bondRate, calm.bondRate + 0.5 * kYearlyPoints);
  EXPECT_GT(beyond.riskPremium, heavy.riskPremium);
  EXPECT_EQ(calm.forcedEmission, 0);
  EXPECT_GT(beyond.forcedEmission, 0);
  EXPECT_LE(beyond.debt, 1.5 * 12 * start.gnp);
  EXPECT_GT(beyond.moneyGrowth, calm.moneyGrowth);
}

// The rating: inflation far from the band in either direction costs, and
// deflation of 10 % costs more than inflation of 2 %.
TEST(ModelBehaviour, TheRatingPunishesDeflationAndInflationAlike) {
  const auto approval = [](double inflation) {
    return Approval({.inflation = inflation, .growth = 2.5, .deficit = 2, .debt = 40}, 6);
  };
  EXPECT_LT(approval(-10), approval(2));
  EXPECT_LT(approval(-2), approval(2));
  EXPECT_LT(approval(10), approval(2));
  EXPECT_LT(approval(100), approval(10));
}

// The fiscal editor's budget expects a profit tax above one half to yield
// as its complement does; the month it previews yields the same, so the
// preview and the month agree at every rate, and the bank tax is the
// corporate tax's twin in this.
TEST(ModelBehaviour, ProfitTaxesYieldWhatTheFiscalEditorsBudgetExpects) {
  const EconomyMonth& start = StartingEconomy();
  const struct {
    const char* tax;
    double Policy::*instrument;
    int row, phaseElement;
    double EconomyMonth::*revenue;
  } taxes[] = {{"corporate tax", &Policy::corporateTax, 2, 2, &EconomyMonth::corporateTaxRevenue},
               {"bank tax", &Policy::bankTax, 3, 4, &EconomyMonth::bankTaxRevenue}};
  for (const auto& tax : taxes) {
    double monthPerPreview = 0;
    for (const double rate : {0.1, 0.3, 0.5, 0.6, 0.7, 0.9, 1.0}) {
      EXPECT_EQ(EffectiveProfitTax(rate), EffectiveTaxRate(tax.row, rate)) << tax.tax << " at " << rate;
      gameState = {};
      gameState.phase = PhaseValues(start);
      gameState.phase[static_cast<std::size_t>(tax.phaseElement)] = rate;
      const double preview = 1000 * LoadPolicyGrid(policy_mode::kFiscal).amount[tax.row];
      const auto revenueAt = [&](double taxRate) {
        Policy policy = start.policy;
        policy.*tax.instrument = taxRate;
        return NextMonth(start, policy).*tax.revenue;
      };
      const double month = revenueAt(rate);
      EXPECT_DOUBLE_EQ(month, revenueAt(1 - rate)) << tax.tax << " at " << rate;
      if (rate == 1.0) {
        EXPECT_EQ(preview, 0) << tax.tax;
        EXPECT_EQ(month, 0) << tax.tax;
        continue;
      }
      // The month's base differs from the grown base the preview takes
      // alike at every rate.
      if (monthPerPreview == 0) monthPerPreview = month / preview;
      EXPECT_NEAR(month / preview, monthPerPreview, 1e-12) << tax.tax << " at " << rate;
      EXPECT_NEAR(monthPerPreview, 1, 0.05) << tax.tax;
    }
  }
  gameState = {};
}

// The bank tax matters: over its range it moves the cycle's rating by
// points, through the deficit and the banks' capital that prices loans.
TEST(ModelBehaviour, TheBankTaxMovesTheRatingOverItsRange) {
  double least = 100, most = 0;
  for (const double rate : {0.0, 0.25, 0.5}) {
    Policy policy = Neutral();
    policy.bankTax = rate;
    const double rating = Months(policy, 48).back().rating;
    least = std::min(least, rating), most = std::max(most, rating);
  }
  EXPECT_GE(most - least, 2);
}

// The turnover tax lifts prices at once, which eases real rates for a few
// months; over the year and at its end no tax raises real output.
TEST(ModelBehaviour, NoTaxRaisesRealGnpOverTheYear) {
  const std::vector<EconomyMonth> without = Months(Neutral(), 12);
  for (const Change& change : kChanges) {
    // Compares the addresses, not the letters. It works because the rows hold copies of
    // kRevenueUp, whose pointer still leads to the same literal.
    if (change.expectations.front().what != kRevenueUp.what) continue;
    Policy policy = Neutral();
    policy.*change.instrument += change.by;
    const std::vector<EconomyMonth> with = Months(policy, 12);
    // Months with higher output are allowed as long as the others outweigh them.
    double sum = 0;
    for (int k = 0; k < 12; ++k) sum += RealGnp(with[k]) - RealGnp(without[k]);
    EXPECT_LE(sum, 0) << change.name;
    // The sum could hide an economy that ends the year above the baseline, so the twelfth month is
    // checked by itself.
    EXPECT_LE(RealGnp(with[11]), RealGnp(without[11])) << change.name;
  }
}

TEST(ModelBehaviour, FortyEightMonthsOfTheNeutralPolicyStayPlausible) {
  const std::vector<EconomyMonth> months = Months(Neutral(), 48);
  for (std::size_t k = 0; k < months.size(); ++k) {
    const EconomyMonth& m = months[k];
    // Both are brought to percent before the comparison; unemployment is kept as a fraction, so 2
    // to 15 means 0.02 to 0.15.
    const double inflation = YearlyPercent(m.inflation), unemployment = 100 * m.unemployment;
    EXPECT_TRUE(inflation >= 0 && inflation <= 30) << "month " << k << ": inflation " << inflation;
    EXPECT_TRUE(unemployment >= 2 && unemployment <= 15) << "month " << k << ": unemployment " << unemployment;
    for (const double v : FileValues(m)) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < kLargestReal) << k;
  }
}

namespace {
// The editors let a tax rate or a share go from 0 to 100 %, the emission
// from the largest withdrawal to an amount of eight digits, the reserve
// requirement and the yearly discount rate up to 999.99 %.
const struct EditorsLimits {
  double Policy::*instrument;
  double lowest, highest;
} kEditorsLimits[] = {
    {&Policy::turnoverTax, 0, 1},          {&Policy::corporateTax, 0, 1},
    {&Policy::bankTax, 0, 1},              {&Policy::incomeTax, 0, 1},
    {&Policy::purchasesShare, 0, 1},       {&Policy::transfersShare, 0, 1},
    {&Policy::emissionShare, -1e9, 99999.999 / 0.2}, {&Policy::reserveRequirement, 0, 999.99},
    {&Policy::discountRate, 0, 999.99 / 12},
};

// Every value a file gets from the month is one a six-byte real holds, and
// the month is one the game goes on from.
void ExpectAMonthToGoOnFrom(const EconomyMonth& m, const std::string& where) {
  for (const double v : FileValues(m))
    ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < kLargestReal) << where << ": " << v;
  EXPECT_TRUE(MonthInRanges(m)) << where;
}

// A month's instruments, each drawn from its editor's limits.
template <typename Draw>
Policy Drawn(Draw draw) {
  Policy policy = Neutral();
  for (const EditorsLimits& limits : kEditorsLimits) policy.*limits.instrument = draw(limits);
  return policy;
}

// GNP by expenditure and by income, both balance sheets and saving as the
// change of the households' wealth.
void ExpectTheAccounts(const EconomyMonth& m, const EconomyMonth& before, const std::string& where) {
  const auto r = ReportValues(m);
  const double wealth = m.money - m.firmCash + m.debt - m.bankBonds;
  const double wealthBefore = before.money - before.firmCash + before.debt - before.bankBonds;
  const struct {
    const char* identity;
    double lhs, rhs;
  } identities[] = {
      {"C + I + G + NX = GNP", r[report::kExpenditure] + r[report::kExpenditure + 1] +
                                   r[report::kExpenditure + 2] + r[report::kExpenditure + 3],
       r[report::kExpenditure + 4]},
      {"GNP by income", r[report::kIncome] + r[report::kIncome + 1] + r[report::kIncome + 2] +
                            r[report::kIncome + 3] + r[report::kIncome + 4] + r[report::kIncome + 5] +
                            r[report::kIncome + 6],
       r[report::kExpenditure + 4]},
      {"corporate balance", r[report::kCorporateBalance + 3], r[report::kCorporateBalance + 6]},
      {"bank balance", r[report::kBankBalance + 4], r[report::kBankBalance + 8]},
      {"household saving", m.saving, wealth - wealthBefore + m.netExports},
  };
  for (const auto& i : identities)
    EXPECT_TRUE(Agree(i.lhs, i.rhs)) << where << ": " << i.identity << " " << i.lhs << " against "
                                     << i.rhs;
}
}  // namespace

TEST(ModelBehaviour, TheEditorsLimitsGiveFiniteMonthsThatKeepTheAccounts) {
  std::vector<std::pair<std::string, Policy>> policies = {{"all lowest", Neutral()}, {"all highest", Neutral()}};
  for (const EditorsLimits& limits : kEditorsLimits) {
    policies[0].second.*limits.instrument = limits.lowest;
    policies[1].second.*limits.instrument = limits.highest;
    for (const bool high : {false, true}) {
      Policy one = Neutral();
      one.*limits.instrument = high ? limits.highest : limits.lowest;
      policies.emplace_back("instrument " + std::to_string(&limits - kEditorsLimits) + (high ? " highest" : " lowest"),
                            one);
    }
  }
  for (const auto& [name, policy] : policies) {
    const std::vector<EconomyMonth> months = Months(policy, 48);
    for (std::size_t k = 0; k < months.size(); ++k) {
      const EconomyMonth& m = months[k];
      ExpectAMonthToGoOnFrom(m, name + " month " + std::to_string(k));
      EXPECT_TRUE(m.unemployment >= 0.01 && m.unemployment <= 0.3) << name << " month " << k;
      EXPECT_GE(m.bankEquity, 0) << name << " month " << k;
      ExpectTheAccounts(m, k == 0 ? StartingEconomy() : months[k - 1], name + " month " + std::to_string(k));
    }
  }
}

// A player who throws the instruments from one limit to the other from
// month to month: a hyperinflation leaves base money small beside GNP, so
// that an emission of a whole GNP asked more than ten times the money
// there was, and a reserve requirement from 100 % to 0 multiplies money by
// nine; every such month is still one the game goes on from.
TEST(ModelBehaviour, InstrumentsThrownBetweenTheEditorsLimitsKeepTheGameGoing) {
  std::mt19937_64 draws(19930101);
  for (int game = 0; game < 200; ++game) {
    EconomyMonth month = StartingEconomy();
    for (int k = 0; k < 48; ++k) {
      const Policy policy =
          Drawn([&](const EditorsLimits& limits) { return draws() % 2 == 0 ? limits.lowest : limits.highest; });
      month = NextMonth(month, policy);
      ExpectAMonthToGoOnFrom(month, "game " + std::to_string(game) + " month " + std::to_string(k));
      if (HasFailure()) return;
    }
  }
}

// Instruments drawn anywhere between the editors' limits every month: firms
// that earn more than they spend once ran negative loans on which the banks
// paid the loan rate, until the banks' equity was negative. Loans, the
// banks' equity and the households' deposits stay at 0 or above, and the
// accounts stay exact.
TEST(ModelBehaviour, InstrumentsDrawnBetweenTheEditorsLimitsLeaveNoNegativeBalance) {
  std::mt19937_64 draws(19930315);
  for (int game = 0; game < 1000; ++game) {
    EconomyMonth month = StartingEconomy();
    for (int k = 0; k < 48; ++k) {
      const Policy policy = Drawn([&](const EditorsLimits& limits) {
        return std::uniform_real_distribution<double>(limits.lowest, limits.highest)(draws);
      });
      const EconomyMonth before = month;
      month = NextMonth(month, policy);
      const std::string where = "game " + std::to_string(game) + " month " + std::to_string(k);
      EXPECT_GE(month.loans, 0) << where;
      EXPECT_GE(month.bankEquity, 0) << where;
      EXPECT_GE(month.householdDeposits, 0) << where;
      ExpectTheAccounts(month, before, where);
      if (HasFailure()) return;
    }
  }
}
