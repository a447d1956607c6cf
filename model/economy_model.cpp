/*
 * Moves a model economy forward one month at a time under a given policy. NextMonth bounds the
 * policy, then fills a new EconomyMonth in a chain of steps: prices, rates, spending, labour,
 * firms, banks, households, state, money and rating. The steps read stocks and rates from the
 * month before and flows that earlier steps have just written, so their order matters. Nothing is
 * kept between calls except the starting economy, which is computed once by letting a rough guess
 * settle under a fixed policy.
 */
#include "model/economy_model.h"

#include <algorithm>
#include <cmath>

namespace {
// Potential growth matches the next two rates compounded: 1.0015 * 1.0006 - 1 is about 0.0021.
// Change one of the three alone and the jobs needed at potential output drift away from the labour
// force, month after month.
constexpr double kPotentialGrowth = 0.0021;
constexpr double kProductivityGrowth = 0.0015;
constexpr double kLaborForceGrowth = 0.0006;
constexpr double kWorldInflation = 0.0035;
constexpr double kDepreciationRate = 0.005;
// Months of potential output that firms want as capital: 20.9 * 201 is about 4200, the capital
// RoughEconomy starts with.
constexpr double kCapitalOutput = 20.9;
constexpr double kInventoryOutput = 0.8;
constexpr double kImportShare = 0.1325;
constexpr double kConsumptionShare = 0.945;
constexpr double kIncomeShare = 0.72;  // disposable income in GNP, in the long run
constexpr double kHoursPerMonth = 160;
constexpr double kNaturalUnemployment = 0.06;
constexpr double kCurrencyRatio = 0.12;
constexpr double kExcessReserveRatio = 0.01;
constexpr double kPayout = 0.75;
// One part in 120 of the debt falls due each month, whatever its age, so 960 of debt means a
// repayment of 8.
constexpr double kDebtMaturityMonths = 120;
constexpr double kBankBondShare = 0.75;  // the most of the state debt the banks hold
constexpr double kEasyEmployment = 0.96;  // of the labour force
constexpr double kMostOutput = 1.08;       // of potential output

Policy PolicyOf1992() {
  return {.turnoverTax = 0.10,
          .corporateTax = 0.30,
          .bankTax = 0.30,
          .incomeTax = 0.20,
          .purchasesShare = 0.17,
          .transfersShare = 0.10,
          .emissionShare = 0.009,
          .reserveRequirement = 0.10,
          .discountRate = 0.005};
}

// A rough economy of about 200 billion dollars a month, everything nominal
// at the price level p; only what NextMonth reads of the month before.
EconomyMonth RoughEconomy(double p) {
  EconomyMonth e;
  e.policy = PolicyOf1992();
  e.priceIndex = p;
  // World prices must start at p too. Exports are valued at them, so a fixed value here would make
  // the real economy depend on the price level.
  e.worldPrices = p;
  e.inflation = e.expectedInflation = 0.004;
  e.smoothedMoneyGrowth = e.moneyGrowth = e.expectedGrowth = 0.0061;
  e.realGrowth = kPotentialGrowth;
  e.potentialOutput = 201;
  e.productivity = 3.2;
  e.exportBase = 22;
  e.realConsumption = 136;
  e.capital = 4200;
  e.inventories = 160;
  e.gnp = 200 * p;
  e.laborForce = 66.5;
  e.employment = 62.5;
  e.unemployment = 1 - e.employment / e.laborForce;
  e.wageRate = 12.8 * p;
  e.bondRate = 0.0058;
  e.loanRate = 0.0083;
  e.depositRate = 0.0043;
  e.disposableIncome = 144 * p;
  e.baseMoney = 247 * p;
  // The same multiplier as in SetMoney: with p = 1, 247 / (0.12 + 0.10 + 0.01) gives deposits of
  // about 1074.
  e.deposits = e.baseMoney / (kCurrencyRatio + e.policy.reserveRequirement + kExcessReserveRatio);
  e.money = (1 + kCurrencyRatio) * e.deposits;
  e.firmCash = kCashPerSales * e.gnp;
  e.householdDeposits = e.deposits - e.firmCash;
  e.loans = 800 * p;
  e.discountLoans = 0.01 * e.deposits;
  e.bankEquity = 100 * p;
  // Bonds close the banks' balance sheet: what deposits, discount loans and equity leave after
  // reserves and loans. With p = 1 that is about 266, and households hold the other 694 or so of
  // the debt.
  e.bankBonds =
      e.deposits * (1 - e.policy.reserveRequirement - kExcessReserveRatio) + e.discountLoans + e.bankEquity - e.loans;
  e.debt = 960 * p;
  e.householdBonds = e.debt - e.bankBonds;
  e.rating = 60;
  return e;
}

// Runs 36 months under the fixed policy so that the guesses of RoughEconomy, which do not quite
// fit together, work themselves out. The price level drifts meanwhile, which StartingEconomy
// corrects.
EconomyMonth SettledEconomy(double p) {
  EconomyMonth e = RoughEconomy(p);
  for (int month = 0; month < 36; ++month) e = NextMonth(e, PolicyOf1992());
  return e;
}

// A NaN comes out as lo, because std::max keeps its first argument when the comparison fails.
// BoundedPolicy therefore tests for NaN before it gets here.
double Clamp(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

// The part of the economy no policy touches. SetPrices calls it for an ordinary month and
// ExogenousPath calls it alone, so both follow the same path.
void SetExogenous(EconomyMonth& e, const EconomyMonth& last) {
  e.worldPrices = last.worldPrices * (1 + kWorldInflation);
  e.potentialOutput = last.potentialOutput * (1 + kPotentialGrowth);
  e.productivity = last.productivity * (1 + kProductivityGrowth);
  e.laborForce = last.laborForce * (1 + kLaborForceGrowth);
  e.exportBase = last.exportBase * (1 + kPotentialGrowth);
}

void SetPrices(EconomyMonth& e, const EconomyMonth& last) {
  const Policy& p = e.policy;
  // not-bug: expectations follow the one-off jump of prices a rise of the
  // turnover tax brings, so the rise eases real rates for a few months.
  e.expectedInflation = 0.9 * last.expectedInflation + 0.1 * last.inflation;
  // Smoothing lets a burst of money reach prices gradually: 15 % of last month's growth counts
  // now, and the rest of its effect fades by 0.85 a month.
  e.smoothedMoneyGrowth = 0.85 * last.smoothedMoneyGrowth + 0.15 * last.moneyGrowth;
  const double gap = last.gnp / last.priceIndex / last.potentialOutput - 1;
  // From the rough start: 0.55 * 0.004 + 0.35 * (0.0061 - 0.0021) + 0.0003, less about 0.0002 for
  // output just under potential, is about 0.0037. The tax term compares two months, so a rise from
  // 0.10 to 0.20 adds 0.03 once and nothing directly afterwards.
  e.inflation = 0.55 * e.expectedInflation + 0.35 * (e.smoothedMoneyGrowth - kPotentialGrowth) + 0.0003 + 0.05 * gap +
                0.3 * (p.turnoverTax - last.policy.turnoverTax);
  e.priceIndex = last.priceIndex * (1 + e.inflation);
  SetExogenous(e, last);
}

void SetRates(EconomyMonth& e, const EconomyMonth& last) {
  // Lenders ask for half of the inflation they expect beyond the usual.
  const double wanted = std::max(0.0, e.policy.discountRate + 0.0008 + 0.5 * (e.expectedInflation - 0.0025));
  // The bond rate closes 35 % of the gap each month, so a change of the discount rate takes
  // several months to pass through.
  e.bondRate = last.bondRate + 0.35 * (wanted - last.bondRate);
  // Loans cost more once the banks' bonds fall below a fifth of deposits: the surcharge is 0.004
  // when they hold none, and at most 0.02 if the figure goes negative.
  e.loanRate = e.bondRate + 0.0025 + 0.02 * Clamp(0.2 - last.bankBonds / last.deposits, 0, 1);
  e.depositRate = std::max(0.0005, e.bondRate - 0.0015);
}

void SetExpenditure(EconomyMonth& e, const EconomyMonth& last) {
  const Policy& p = e.policy;
  const double lastOutput = last.gnp / last.priceIndex;
  const double expectedOutput = lastOutput * (1 + kPotentialGrowth);
  const double realDepositRate = last.depositRate - e.expectedInflation;
  const double realLoanRate = last.loanRate - e.expectedInflation;

  // Policy shares apply to a forecast, since this month's GNP itself depends on purchases.
  // SetMoney uses the same forecast for withdrawalLimit.
  e.projectedGnp = last.gnp * (1 + last.expectedGrowth);
  e.purchases = p.purchasesShare * e.projectedGnp;
  e.transfers = p.transfersShare * e.projectedGnp;
  e.emission = p.emissionShare * e.projectedGnp;

  // Households spend out of an income that leans toward what the economy
  // can earn at its potential; firms build capital toward what potential
  // output needs. Both pull the economy back to its potential.
  const double lastRealIncome = last.disposableIncome / last.priceIndex;
  const double permanentIncome = 0.4 * lastRealIncome + 0.6 * kIncomeShare * last.potentialOutput;
  // Dear deposits put spending off, cheap ones bring it forward, within
  // half of what is wanted either way.
  const double wantedConsumption =
      kConsumptionShare * permanentIncome * Clamp(1 - 5 * (realDepositRate - 0.0015), 0.5, 1.5);
  // Consumption moves 30 % of the way to what is wanted, so a shock to income or rates is spread
  // over months.
  e.realConsumption = last.realConsumption + 0.3 * (wantedConsumption - last.realConsumption);
  // Machines bought are never sold back: gross investment is not negative.
  const double fixed = std::max(0.0, (kDepreciationRate + kPotentialGrowth) * last.capital +
                                         0.01 * (kCapitalOutput * e.potentialOutput - last.capital) -
                                         4 * (realLoanRate - 0.004) * lastOutput);
  e.inventories = last.inventories + 0.1 * (kInventoryOutput * expectedOutput - last.inventories);
  const double stockBuilding = e.inventories - last.inventories;

  // Demand beyond what the economy can make is bought abroad.
  const double homeDemand = (1 - kImportShare) * (e.realConsumption + fixed + stockBuilding) +
                            (e.purchases + e.exportBase * e.worldPrices) / e.priceIndex;
  // The excess is added to imports below, so it drops out of GNP again: real GNP ends as the
  // smaller of homeDemand and 1.08 times potential, for example at most 217 when potential is 201.
  const double excessDemand = std::max(0.0, homeDemand - kMostOutput * e.potentialOutput);
  e.capital = (1 - kDepreciationRate) * last.capital + fixed;

  const double P = e.priceIndex;
  e.consumption = P * e.realConsumption;
  e.fixedInvestment = P * fixed;
  e.inventoryInvestment = P * stockBuilding;
  e.investment = e.fixedInvestment + e.inventoryInvestment;
  // The price level cancels: exports earn exportBase * worldPrices in money. Home inflation above
  // world inflation therefore shrinks their real value in GNP.
  e.exports = P * e.exportBase * (e.worldPrices / P);
  e.imports = P * kImportShare * (e.realConsumption + fixed + stockBuilding);
  if (excessDemand > 0) e.imports += P * excessDemand;
  e.netExports = e.exports - e.imports;
  e.gnp = e.consumption + e.investment + e.purchases + e.netExports;
  e.expectedGrowth = (1 + e.expectedInflation) * (1 + kPotentialGrowth) - 1;
  e.realGrowth = e.gnp / P / lastOutput - 1;
}

// The jobs that output needs; beyond 96 % of the labour force they are ever
// harder to fill, and never all of it.
double WantedEmployment(double needed, double laborForce) {
  // The two branches meet with the same slope, so employment has no jump at 96 %. With a labour
  // force of 66.5, easy is 63.84 and rest 2.66; a need of 66.5 jobs gives 66.5 - 2.66 / e, about
  // 65.5.
  const double easy = kEasyEmployment * laborForce;
  if (needed <= easy) return needed;
  const double rest = laborForce - easy;
  return laborForce - rest * std::exp(-(needed - easy) / rest);
}

void SetLabour(EconomyMonth& e, const EconomyMonth& last) {
  // Half the gap is closed each month. Both the old level and the target lie below the labour
  // force, so unemployment stays above zero.
  e.employment = last.employment + 0.5 * (WantedEmployment(e.gnp / e.priceIndex / e.productivity, e.laborForce) -
                                          last.employment);
  e.unemployment = 1 - e.employment / e.laborForce;
  e.wageRate =
      last.wageRate * (1 + last.inflation + kProductivityGrowth - 0.03 * (last.unemployment - kNaturalUnemployment));
  // The division by 1000 brings wages to the scale of GNP: 160 * 12.8 * 62.5 / 1000 = 128 against
  // a GNP of 200 at the rough start.
  e.wages = kHoursPerMonth * e.wageRate * e.employment / 1000;
}

void SetFirms(EconomyMonth& e, const EconomyMonth& last) {
  e.depreciation = kDepreciationRate * e.priceIndex * last.capital;
  // Interest is last month's rate on last month's stock, here and wherever it is paid or received.
  // Payer and receiver thus book the same amount, as SetBankProfit does for these loans.
  e.firmInterest = last.loanRate * last.loans;
  e.turnoverTaxRevenue = e.policy.turnoverTax * e.consumption;
  e.profit = e.gnp - e.wages - e.depreciation - e.firmInterest - e.turnoverTaxRevenue;
  // A loss brings no refund, and no dividends are paid out of one; it passes whole into
  // retainedProfit and so raises the loans below.
  e.corporateTaxRevenue = std::max(0.0, EffectiveProfitTax(e.policy.corporateTax) * e.profit);
  e.netProfit = e.profit - e.corporateTaxRevenue;
  e.dividends = std::max(0.0, kPayout * e.netProfit);
  e.retainedProfit = e.netProfit - e.dividends;
  e.firmCash = kCashPerSales * e.gnp;
  // Borrowing closes the firms' accounts: investment and extra cash that retained profit and
  // depreciation do not cover become new loans. These feed the banks' balance sheet in SetMoney.
  e.loans = last.loans + e.investment + (e.firmCash - last.firmCash) - e.retainedProfit - e.depreciation;
  e.firmEquity = e.priceIndex * (e.capital + e.inventories) + e.firmCash - e.loans;
}

void SetBankProfit(EconomyMonth& e, const EconomyMonth& last) {
  e.bankInterestIncome = last.loanRate * last.loans + last.bondRate * last.bankBonds;
  e.bankInterestPaid = last.depositRate * last.householdDeposits + last.policy.discountRate * last.discountLoans;
  e.bankProfit = e.bankInterestIncome - e.bankInterestPaid;
  e.bankTaxRevenue = std::max(0.0, EffectiveProfitTax(e.policy.bankTax) * e.bankProfit);
  e.bankNetProfit = e.bankProfit - e.bankTaxRevenue;
  e.bankDividends = std::max(0.0, kPayout * e.bankNetProfit);
  // Three quarters of a net profit is paid out and the rest builds equity, while a loss reduces
  // equity in full.
  e.bankEquity = last.bankEquity + e.bankNetProfit - e.bankDividends;
}

void SetHouseholds(EconomyMonth& e, const EconomyMonth& last) {
  e.householdInterest = last.depositRate * last.householdDeposits + last.bondRate * last.householdBonds;
  e.householdDividends = e.dividends + e.bankDividends;
  e.personalIncome = e.wages + e.householdInterest + e.householdDividends + e.transfers;
  // Transfers are left out of the taxed income. Dividends come from both earlier steps, so
  // SetFirms and SetBankProfit must have run.
  e.incomeTaxRevenue = e.policy.incomeTax * (e.wages + e.householdInterest + e.householdDividends);
  e.disposableIncome = e.personalIncome - e.incomeTaxRevenue;
  e.saving = e.disposableIncome - e.consumption;
  e.foreignAssets = last.foreignAssets + e.netExports;
}

void SetState(EconomyMonth& e, const EconomyMonth& last) {
  e.taxRevenue = e.turnoverTaxRevenue + e.corporateTaxRevenue + e.bankTaxRevenue + e.incomeTaxRevenue;
  e.debtInterest = last.bondRate * last.debt;
  e.debtRepayment = last.debt / kDebtMaturityMonths;
  e.debtService = e.debtInterest + e.debtRepayment;
  e.spending = e.purchases + e.transfers + e.debtService;
  e.deficit = e.spending - e.taxRevenue;
  // The repayment is already inside the deficit, so it cancels: debt grows by purchases, transfers
  // and interest, less taxes and emission.
  e.debt = last.debt - e.debtRepayment + (e.deficit - e.emission);
  // Next month's SetState works out debtService from these same two figures, so this forecast is
  // exact.
  e.nextDebtService = e.bondRate * e.debt + e.debt / kDebtMaturityMonths;
}

void SetMoney(EconomyMonth& e, const EconomyMonth& last) {
  const Policy& p = e.policy;
  // Banks borrow 1 % of deposits when the bond rate is 0.0008 above the discount rate; a wider
  // margin raises that to 3 % at most, a narrower one cuts it to nothing.
  e.discountLoans = 0.01 * last.deposits * Clamp(1 + 300 * (e.bondRate - p.discountRate - 0.0008), 0, 3);
  e.centralBankIncome = last.policy.discountRate * last.discountLoans;
  e.baseMoney = last.baseMoney + e.emission + (e.discountLoans - last.discountLoans) - e.centralBankIncome;
  // The two fixed ratios keep the divisor at 0.13 or more, even with a reserve requirement of
  // zero.
  e.deposits = e.baseMoney / (kCurrencyRatio + p.reserveRequirement + kExcessReserveRatio);
  e.excessReserves = kExcessReserveRatio * e.deposits;
  e.bankBonds =
      e.deposits * (1 - p.reserveRequirement - kExcessReserveRatio) + e.discountLoans + e.bankEquity - e.loans;
  const double bondLimit = kBankBondShare * std::max(0.0, e.debt);
  if (e.bankBonds > bondLimit) {
    // What the banks can neither lend nor put into bonds stays with the
    // central bank, and the deposits it would have made are not made.
    e.bankBonds = bondLimit;
    // Solves the balance sheet for deposits with bonds held at the limit: reserves are base money
    // less currency, and currency is 0.12 of deposits, hence the divisor 1.12. The amounts derived
    // from deposits must come after this.
    e.deposits = (e.baseMoney - e.discountLoans - e.bankEquity + e.loans + bondLimit) / (1 + kCurrencyRatio);
    e.excessReserves = e.baseMoney - (kCurrencyRatio + p.reserveRequirement) * e.deposits;
  }
  e.requiredReserves = p.reserveRequirement * e.deposits;
  e.currency = kCurrencyRatio * e.deposits;
  e.money = e.currency + e.deposits;
  e.moneyGrowth = e.money / last.money - 1;
  e.householdDeposits = e.deposits - e.firmCash;
  e.householdBonds = e.debt - e.bankBonds;
  // BoundedPolicy takes this as the lowest emission share next month. Multiplied by next month's
  // projectedGnp, which is the same product as the divisor, it withdraws exactly 5 % of base
  // money, 12.35 out of 247.
  e.withdrawalLimit = 0.05 * e.baseMoney / (e.gnp * (1 + e.expectedGrowth));
}

void SetRating(EconomyMonth& e, const EconomyMonth& last) {
  // Falling prices, a boom and a surplus please the voters only so far.
  const double inflation = std::max(-5.0, YearlyPercent(e.inflation));
  const double growth = Clamp(YearlyPercent(e.realGrowth), -20, 20);
  const double deficit = Clamp(100 * e.deficit / e.gnp, -5, 20);
  // With unemployment 6, inflation 4, growth 2.5, taxes 27 and deficit 5, all in percent, the
  // target is 68. A rating of 60 then moves to 0.85 * 60 + 0.15 * 68 = 61.2.
  const double target = 68 - 4 * (100 * e.unemployment - 6) - 1.5 * (inflation - 4) + 1.5 * (growth - 2.5) -
                        0.8 * (100 * e.taxRevenue / e.gnp - 27) - 0.3 * (deficit - 5);
  e.rating = 0.85 * last.rating + 0.15 * Clamp(target, 5, 95);
}
}  // namespace

Policy BoundedPolicy(const Policy& wanted, const EconomyMonth& last) {
  const auto bound = [](double value, double fallback, double lo, double hi) {
    // A NaN falls back on last month's value, still clamped because limits such as the withdrawal
    // limit change from month to month.
    return std::isnan(value) ? Clamp(fallback, lo, hi) : Clamp(value, lo, hi);
  };
  const Policy& was = last.policy;
  return {.turnoverTax = bound(wanted.turnoverTax, was.turnoverTax, 0, 1),
          .corporateTax = bound(wanted.corporateTax, was.corporateTax, 0, 1),
          .bankTax = bound(wanted.bankTax, was.bankTax, 0, 1),
          .incomeTax = bound(wanted.incomeTax, was.incomeTax, 0, 1),
          .purchasesShare = bound(wanted.purchasesShare, was.purchasesShare, 0, 1),
          .transfersShare = bound(wanted.transfersShare, was.transfersShare, 0, 1),
          .emissionShare = bound(wanted.emissionShare, was.emissionShare, -last.withdrawalLimit, kMostEmission),
          .reserveRequirement = bound(wanted.reserveRequirement, was.reserveRequirement, 0, 1),
          .discountRate = bound(wanted.discountRate, was.discountRate, 0, kMostDiscountRate)};
}

// The yield peaks at a rate of one half and then falls: 0.7 collects as much as 0.3, and a rate of
// 1 collects nothing.
double EffectiveProfitTax(double rate) { return rate > 0.5 ? 1 - rate : rate; }

// Compounds twelve months: 0.004 a month is about 4.91 % a year, not 4.8.
double YearlyPercent(double monthlyRate) { return 100 * (std::pow(1 + monthlyRate, 12) - 1); }

const EconomyMonth& StartingEconomy() {
  // The model has no money illusion: started at 1 / P, it settles at 1.
  static const EconomyMonth start = SettledEconomy(1 / SettledEconomy(1).priceIndex);
  return start;
}

// The five exogenous fields advance and the others keep their starting values, so read no more
// than those five from the result. Zero months gives the start itself.
EconomyMonth ExogenousPath(int months) {
  EconomyMonth e = StartingEconomy();
  for (int month = 0; month < months; ++month) {
    const EconomyMonth last = e;
    SetExogenous(e, last);
  }
  return e;
}

// The result is built in a separate object, so a caller may assign it back to the month passed as
// last. Moving a step up makes it read fields not yet filled: SetMoney, for one, needs the loans
// of SetFirms, the equity of SetBankProfit and the debt of SetState.
EconomyMonth NextMonth(const EconomyMonth& last, const Policy& policy) {
  EconomyMonth e;
  e.policy = BoundedPolicy(policy, last);
  SetPrices(e, last);
  SetRates(e, last);
  SetExpenditure(e, last);
  SetLabour(e, last);
  SetFirms(e, last);
  SetBankProfit(e, last);
  SetHouseholds(e, last);
  SetState(e, last);
  SetMoney(e, last);
  SetRating(e, last);
  return e;
}
