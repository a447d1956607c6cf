#include "model/phase_rebuild.h"

#include <algorithm>
#include <cmath>

#include "data/game_state.h"
#include "data/real48.h"
#include "model/month_ranges.h"
#include "model/player_files.h"
#include "model/portable_math.h"

namespace {
constexpr double kThousand = 1000;  // billions per phase amount unit
// Values of a graph record.
constexpr int kGraphOutput = 0, kGraphPrices = 7, kGraphMoney = 15, kGraphDeficitShare = 19, kGraphGnp = 22;

// Element i starts at byte 6 * i, so element 2 is at byte 12. There is no bounds check here: the
// caller has to compare the file's size first.
double Element(std::span<const std::uint8_t> phase, int i) { return DecodeReal48At(&phase[6 * static_cast<std::size_t>(i)]); }

// Far from any economy the model makes: a damaged file, not a month.
constexpr double kLargestValue = 1e12, kSmallestPositive = 1e-6;

// Written so that a NaN fails too, as every comparison with it is false. The sign does not matter
// here.
bool Usable(double v) { return std::fabs(v) < kLargestValue; }
bool Positive(double v) { return Usable(v) && v > kSmallestPositive; }
// A rate of a month, from a fall to nothing to ten times over.
bool IsRate(double v) { return v > -1 && v < 10; }

// Money growth of the month and its smoothed value, from the money of every
// month of the graph file up to month k; from the growth of nominal GNP
// when the file does not hold them all.
void SetMoneyGrowth(EconomyMonth& e, int k, std::span<const std::uint8_t> graphs) {
  if (graphs.size() < static_cast<std::size_t>(k + 1) * kGraphRecordBytes) {
    e.moneyGrowth = e.smoothedMoneyGrowth = e.expectedGrowth;
    return;
  }
  double lastMoney = StartingEconomy().money, lastGrowth = StartingEconomy().moneyGrowth;
  double smoothed = StartingEconomy().smoothedMoneyGrowth;
  for (int month = 0; month <= k; ++month) {
    const double money = DecodeReal48At(&graphs[static_cast<std::size_t>(month) * kGraphRecordBytes + 6 * kGraphMoney]);
    smoothed = 0.85 * smoothed + 0.15 * lastGrowth;
    const double growth = money / lastMoney - 1;
    lastGrowth = Positive(money) && Positive(lastMoney) && IsRate(growth) ? growth : e.expectedGrowth;
    lastMoney = money;
  }
  e.moneyGrowth = lastGrowth;
  e.smoothedMoneyGrowth = smoothed;
}

// A phase file of the model before the open economy holds none of its
// state: the exchange rate at its long-run value, the market rate under
// the bond rate, and the rest as the month's own figures say.
void SetOpenEconomyOfAnEarlierModel(EconomyMonth& e) {
  e.exchangeRate = e.priceIndex / e.worldPrices;
  e.exchangeRateGrowth = e.inflation;
  e.marketRate = e.bondRate;
  e.riskPremium = 0;
  e.demandGap = e.gnp / e.priceIndex / e.potentialOutput - 1;
  e.forcedEmission = 0;
  e.approval = e.rating;
  e.coreInflation = e.inflation;
}

// The twelve months before month k for the yearly figures: from the graph
// file within the cycle, from the starting economy before it; a file that
// does not hold them gives the month's own values at its own rates.
void SetYearBefore(EconomyMonth& e, int k, std::span<const std::uint8_t> graphs) {
  const EconomyMonth& start = StartingEconomy();
  const bool whole = graphs.size() >= static_cast<std::size_t>(k + 1) * kGraphRecordBytes;
  const auto graph = [&](int month, int value) {
    return DecodeReal48At(&graphs[static_cast<std::size_t>(month) * kGraphRecordBytes + 6 * value]);
  };
  for (int j = 0; j < 12; ++j) {
    const int month = k - 12 + j, back = 12 - j;
    if (!whole) {
      e.pricesBefore[j] = e.priceIndex / PortablePow(1 + e.inflation, back);
      e.outputBefore[j] = e.gnp / e.priceIndex;
      e.deficitsBefore[j] = e.deficit;
      e.gnpBefore[j] = e.gnp;
    } else if (month >= 0) {
      e.pricesBefore[j] = graph(month, kGraphPrices);
      e.outputBefore[j] = graph(month, kGraphOutput);
      e.gnpBefore[j] = graph(month, kGraphGnp);
      e.deficitsBefore[j] = graph(month, kGraphDeficitShare) * e.gnpBefore[j] / 100;
    } else {
      // December 1992 is the starting economy itself, the months before it
      // its own year before.
      const auto before = [&](const YearBefore& series, double value) {
        return month == -1 ? value : series[static_cast<std::size_t>(12 + month + 1)];
      };
      e.pricesBefore[j] = before(start.pricesBefore, start.priceIndex);
      e.outputBefore[j] = before(start.outputBefore, start.gnp / start.priceIndex);
      e.deficitsBefore[j] = before(start.deficitsBefore, start.deficit);
      e.gnpBefore[j] = before(start.gnpBefore, start.gnp);
    }
  }
}

bool UsableYear(const EconomyMonth& e) {
  for (const YearBefore* series : {&e.pricesBefore, &e.outputBefore, &e.gnpBefore})
    for (const double v : *series)
      if (!Positive(v)) return false;
  for (const double v : e.deficitsBefore)
    if (!Usable(v)) return false;
  return true;
}
}  // namespace

std::optional<ModelState> RebuildFromPhase(std::span<const std::uint8_t> phaseFile,
                                           std::span<const std::uint8_t> graphFile) {
  if (phaseFile.size() < static_cast<std::size_t>(kPhaseFileBytes)) return std::nullopt;
  const double index = Element(phaseFile, kPhaseElements);
  if (!(index >= 0 && index < kCycleMonths && index == std::floor(index))) return std::nullopt;
  const int k = static_cast<int>(index);
  const auto x = [&](int i) { return Element(phaseFile, i); };
  const auto amount = [&](int i) { return kThousand * x(i); };

  EconomyMonth e = ExogenousPath(k + 1);
  e.policy = {.turnoverTax = x(0),
              .corporateTax = x(2),
              .bankTax = x(4),
              .incomeTax = x(6),
              .purchasesShare = x(8),
              .transfersShare = x(10),
              .emissionShare = x(12),
              .reserveRequirement = x(14),
              .discountRate = x(15)};
  e.priceIndex = x(16);
  e.inflation = x(17);
  e.expectedInflation = x(18);
  e.unemployment = x(19);
  e.employment = x(20);
  e.wageRate = x(22);
  e.wages = amount(23);
  e.consumption = amount(24);
  e.investment = amount(25);
  e.netExports = amount(26);
  e.gnp = amount(105);
  e.money = amount(29);
  e.baseMoney = amount(30);
  e.deposits = amount(31);
  e.currency = amount(32);
  e.loans = amount(33);
  e.expectedGrowth = x(34) / 100;
  e.bankBonds = amount(35);
  e.bankEquity = amount(36);
  e.discountLoans = amount(37);
  e.bondRate = x(38);
  e.loanRate = x(39);
  e.depositRate = x(40);
  e.debt = amount(41);
  e.deficit = amount(42);
  e.taxRevenue = amount(43);
  e.spending = amount(44);
  e.firmEquity = amount(45);
  e.capital = amount(46);
  e.inventories = amount(47);
  e.disposableIncome = amount(48);
  e.profit = amount(71);
  e.bankProfit = amount(119);
  e.householdInterest = amount(143);
  e.householdDividends = amount(118);
  e.withdrawalLimit = x(164);
  e.cycleMonths = k + 1;
  e.rating = 100 * x(kRatingElement);
  if (x(49) > 0) {
    e.exchangeRate = x(49);
    e.exchangeRateGrowth = x(50);
    e.marketRate = x(51);
    e.riskPremium = x(52);
    e.demandGap = x(53);
    e.forcedEmission = amount(54);
    e.approval = 100 * x(55);
    e.coreInflation = x(56);
  } else {
    SetOpenEconomyOfAnEarlierModel(e);
  }
  e.realConsumption = e.consumption / e.priceIndex;
  e.turnoverTaxRevenue = e.policy.turnoverTax * TurnoverTaxBase(e.consumption, e.policy.turnoverTax);
  // Firms without loans may hold more cash than their share of the
  // deposits: what their equity holds beyond their goods.
  e.firmCash = kFirmShareOfDeposits * e.deposits;
  if (e.loans <= 0) e.firmCash = std::max(e.firmCash, e.firmEquity - e.priceIndex * (e.capital + e.inventories));
  e.householdDeposits = e.deposits - FirmDeposits(e);
  e.householdBonds = e.debt - e.bankBonds - FirmBonds(e);

  for (const double v : {e.priceIndex, e.gnp, e.money, e.deposits, e.capital, e.employment, e.exchangeRate, e.baseMoney})
    if (!Positive(v)) return std::nullopt;
  for (const double v : {e.wageRate, e.loans, e.baseMoney, e.bankBonds, e.bankEquity, e.discountLoans, e.debt,
                         e.inventories, e.disposableIncome, e.rating, e.withdrawalLimit, e.policy.turnoverTax,
                         e.policy.discountRate, e.demandGap, e.forcedEmission, e.approval})
    if (!Usable(v)) return std::nullopt;
  for (const double v : {e.inflation, e.expectedInflation, e.unemployment, e.expectedGrowth, e.bondRate, e.loanRate,
                         e.depositRate, e.coreInflation, e.exchangeRateGrowth, e.marketRate, e.riskPremium})
    if (!IsRate(v)) return std::nullopt;
  SetMoneyGrowth(e, k, graphFile);
  SetYearBefore(e, k, graphFile);
  if (!UsableYear(e) || !MonthInRanges(e)) return std::nullopt;
  return ModelState{.month = e, .monthIndex = k, .cycleEnded = false, .phaseFingerprint = Fingerprint(phaseFile)};
}
