// The model as an economy: each instrument changed from the neutral policy
// of 1992 moves the economy the way a textbook says, over the twelve months
// after the change, against the same months without it; 48 months of the
// neutral policy stay plausible, and 48 months with the instruments at the
// editors' limits stay finite and keep the accounts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/economy_model.h"
#include "model/month_records.h"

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

// Also the mark of a tax: NoTaxRaisesRealGnpOverTheYear picks the rows whose first expectation is
// this one.
const Expectation kRevenueUp = {"revenue", [](const EconomyMonth& m) { return m.taxRevenue; }, +1};
const Expectation kDeficitDown = {"deficit", [](const EconomyMonth& m) { return m.deficit; }, -1};
const Expectation kDeficitUp = {"deficit", [](const EconomyMonth& m) { return m.deficit; }, +1};
// Checked in months 2 to 4 only, so the rows using it promise nothing about output later in the
// year.
const Expectation kRealGnpUpAtFirst = {"real GNP", RealGnp, +1, 2, 4};
const Expectation kMoneyUp = {"money", [](const EconomyMonth& m) { return m.money; }, +1};
const Expectation kMoneyDown = {"money", [](const EconomyMonth& m) { return m.money; }, -1};
const Expectation kInflationUpThen = {"inflation", [](const EconomyMonth& m) { return m.inflation; }, +1, 2, 12};
const Expectation kInflationDownThen = {"inflation", [](const EconomyMonth& m) { return m.inflation; }, -1, 2, 12};
const Expectation kUnemploymentUpThen = {"unemployment", [](const EconomyMonth& m) { return m.unemployment; }, +1, 2, 12};
const Expectation kRatingDownThen = {"rating", [](const EconomyMonth& m) { return m.rating; }, -1, 2, 12};
const Expectation kBondRateUp = {"state bond rate", [](const EconomyMonth& m) { return m.bondRate; }, +1};
const Expectation kLoanRateUp = {"loan rate", [](const EconomyMonth& m) { return m.loanRate; }, +1};
const Expectation kDepositRateUp = {"deposit rate", [](const EconomyMonth& m) { return m.depositRate; }, +1};

// One percentage point a year as a monthly fraction, about 0.00083; the discount rate's change of
// three points is thus 0.0025 a month.
constexpr double kYearlyPoints = 0.01 / 12;

// A tax row has to list kRevenueUp first, or the test of real GNP below passes over it without a
// word.
const Change kChanges[] = {
    {"turnover tax +5 points", &Policy::turnoverTax, 0.05, {kRevenueUp, kDeficitDown}},
    {"corporate tax +5 points", &Policy::corporateTax, 0.05, {kRevenueUp, kDeficitDown}},
    {"bank tax +5 points", &Policy::bankTax, 0.05, {kRevenueUp, kDeficitDown}},
    {"income tax +5 points", &Policy::incomeTax, 0.05,
     {kRevenueUp, kDeficitDown, kUnemploymentUpThen, kRatingDownThen}},
    {"purchases +3 points of GNP", &Policy::purchasesShare, 0.03, {kDeficitUp, kRealGnpUpAtFirst}},
    {"transfers +3 points of GNP", &Policy::transfersShare, 0.03, {kDeficitUp, kRealGnpUpAtFirst}},
    {"emission +1 point of GNP", &Policy::emissionShare, 0.01, {kMoneyUp, kInflationUpThen, kRatingDownThen}},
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

// The editors let a tax rate or a share go from 0 to 100 %, the emission
// from the largest withdrawal to an amount of eight digits, the reserve
// requirement and the yearly discount rate up to 999.99 %.
TEST(ModelBehaviour, TheEditorsLimitsGiveFiniteMonthsThatKeepTheAccounts) {
  constexpr int kInstruments = 9;
  // The two arrays of limits below run in this same order, so an instrument added or moved here
  // must be added or moved there too.
  double Policy::*const instruments[kInstruments] = {
      &Policy::turnoverTax,    &Policy::corporateTax,  &Policy::bankTax,
      &Policy::incomeTax,      &Policy::purchasesShare, &Policy::transfersShare,
      &Policy::emissionShare,  &Policy::reserveRequirement, &Policy::discountRate};
  const double lowest[kInstruments] = {0, 0, 0, 0, 0, 0, -1e9, 0, 0};
  const double highest[kInstruments] = {1, 1, 1, 1, 1, 1, 99999.999 / 0.2, 999.99, 999.99 / 12};
  // The first two entries gather the limits of all nine instruments during the loop. With a lowest
  // and a highest entry for each single instrument there are 20 policies in the end.
  std::vector<std::pair<std::string, Policy>> policies = {{"all lowest", Neutral()}, {"all highest", Neutral()}};
  for (int i = 0; i < kInstruments; ++i) {
    // Reached by index each time, since emplace_back below may move the vector's elements and
    // would leave a kept reference dangling.
    policies[0].second.*instruments[i] = lowest[i];
    policies[1].second.*instruments[i] = highest[i];
    for (const bool high : {false, true}) {
      Policy one = Neutral();
      one.*instruments[i] = high ? highest[i] : lowest[i];
      policies.emplace_back("instrument " + std::to_string(i) + (high ? " highest" : " lowest"), one);
    }
  }
  for (const auto& [name, policy] : policies) {
    const std::vector<EconomyMonth> months = Months(policy, 48);
    for (std::size_t k = 0; k < months.size(); ++k) {
      const EconomyMonth& m = months[k];
      for (const double v : FileValues(m))
        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < kLargestReal) << name << " month " << k << ": " << v;
      const auto r = ReportValues(m);
      // Money outside the firms plus the state debt that the banks do not hold; its change over a
      // month is set against saving below.
      const double wealth = m.money - m.firmCash + m.debt - m.bankBonds;
      // The first month has no predecessor in the list and is measured against the starting
      // economy. If the conditional makes a temporary, binding it to this reference keeps it alive
      // to the end of the loop body.
      const EconomyMonth& before = k == 0 ? StartingEconomy() : months[k - 1];
      const double wealthBefore = before.money - before.firmCash + before.debt - before.bankBonds;
      // Each row holds one quantity reached in two ways, for instance GNP as the sum of four kinds
      // of spending and as its own entry in the report.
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
      // A broken identity does not end the test, so one run shows which of the five fail and in
      // which months.
      for (const auto& i : identities)
        EXPECT_TRUE(Agree(i.lhs, i.rhs)) << name << " month " << k << ": " << i.identity << " " << i.lhs << " against "
                                         << i.rhs;
    }
  }
}
