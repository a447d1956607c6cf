#include "model/economy_model.h"

#include <algorithm>
#include <cmath>

#include "model/portable_math.h"
#include "model/president_rating.h"

namespace {
// What no policy changes, per month.
constexpr double kPotentialGrowth = 0.0021;
constexpr double kProductivityGrowth = 0.0015;
constexpr double kLaborForceGrowth = 0.0006;
constexpr double kWorldInflation = 0.0025;
constexpr double kWorldRate = 0.0042;  // the world's interest rate

// Production and demand.
constexpr double kDepreciationRate = 0.005;
constexpr double kCapitalOutput = 20.9;
constexpr double kInventoryOutput = 0.8;
constexpr double kImportShare = 0.1325;
constexpr double kConsumptionShare = 0.945;
constexpr double kIncomeShare = 0.74;  // disposable income in potential output at factor cost, in the long run
constexpr double kMostOutput = 1.12;   // of potential output; demand beyond it is bought abroad
constexpr double kExportElasticity = 0.8, kImportElasticity = 0.6;
constexpr double kMostDemandGap = 3;  // as the Phillips curve counts it: inflation is at its bound long before

// Prices and labour.
constexpr double kPhillipsSlope = 0.01;       // inflation per unit of the demand gap
constexpr double kExcessDemandPressure = 0.5;  // on the square of the demand above potential
constexpr double kImportPassThrough = 0.1;
constexpr double kTurnoverPassThrough = 0.3;
constexpr double kMostInflation = 0.5, kLeastInflation = -0.05;  // a month
constexpr double kOkun = 0.4;  // points of unemployment per point of output
constexpr double kNaturalUnemployment = 0.06;
constexpr double kLeastUnemployment = 0.01, kMostUnemployment = 0.30;
constexpr double kHoursPerMonth = 160;
constexpr double kWageShare = 0.6825;  // of GNP at factor cost, which wages return to

// Money and banks.
constexpr double kCurrencyRatio = 0.12;
constexpr double kExcessReserveRatio = 0.01;
constexpr double kMoneyPerGnp = 5.5;        // money demanded per month's GNP at the reference rate
constexpr double kReferenceRate = 0.005;
constexpr double kMoneyRateSemiElasticity = 6;  // per unit of the monthly rate
// Discount loans per unit of last month's base money: what banks borrow at
// the discount rate, more as the market rate rises above it, up to the
// most the window lends.
constexpr double kBorrowingAtDiscountRate = 0.04, kBorrowingSlope = 10, kMostBorrowing = 0.2;
constexpr double kLeastMarketRate = 0.0002, kMostMarketRate = 1;
// Beyond this real rate a month lenders ration credit instead of asking more.
constexpr double kMostRealMarketRate = 0.03;
constexpr double kBankCapitalRatio = 0.18;  // of loans; below it loans cost more
constexpr double kPayout = 0.75;

// The state's debt.
constexpr double kDebtMaturityMonths = 240;
constexpr double kSafeDebt = 0.6, kDebtLimit = 1.2;  // of a year's GNP
constexpr double kMostRiskPremium = 0.05;
// The most new money the central bank issues in a month, in last month's
// base money: the emission asked and what it pays of a deficit the bond
// market refuses together; beyond it the state borrows at any price.
constexpr double kMostMonetisation = 4;

// The exchange rate: how fast it is expected to return to its long-run
// value, and the most it strays from it, in logarithms.
constexpr double kExchangeReturn = 0.05, kMostRealDeviation = 0.4, kExchangeAdjustment = 0.5;

Policy PolicyOf1992() {
  return {.turnoverTax = 0.10,
          .corporateTax = 0.30,
          .bankTax = 0.30,
          .incomeTax = 0.20,
          .purchasesShare = 0.17,
          .transfersShare = 0.11,
          .emissionShare = 0.009,
          .reserveRequirement = 0.10,
          .discountRate = 0.005};
}

// A NaN comes out as lo, because std::max keeps its first argument when the comparison fails.
// BoundedPolicy therefore tests for NaN before it gets here.
double Clamp(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

// What firms earn of GNP: the turnover tax is a wedge between what buyers
// pay and what sellers get.
double FactorCostShare(const EconomyMonth& m) { return 1 - m.turnoverTaxRevenue / m.gnp; }

double MoneyMultiplier(double reserveRequirement) {
  return (1 + kCurrencyRatio) / (kCurrencyRatio + reserveRequirement + kExcessReserveRatio);
}

constexpr int kSettlingMonths = 360;

// A rough economy that grows into one of about 200 billion dollars a month
// in the months it settles, everything nominal at the price level p; only
// what NextMonth reads of the month before.
EconomyMonth RoughEconomy(double p) {
  const double output = PortablePow(1 + kPotentialGrowth, -kSettlingMonths);
  const double labour = PortablePow(1 + kLaborForceGrowth, -kSettlingMonths);
  const double perWorker = PortablePow(1 + kProductivityGrowth, -kSettlingMonths);
  const double nominal = p * output;
  EconomyMonth e;
  e.policy = PolicyOf1992();
  e.priceIndex = p;
  e.worldPrices = p;
  e.exchangeRate = 1;
  e.worldRate = kWorldRate;
  e.inflation = e.coreInflation = e.expectedInflation = 0.004;
  e.smoothedMoneyGrowth = e.moneyGrowth = e.expectedGrowth = 0.0061;
  e.realGrowth = kPotentialGrowth;
  e.potentialOutput = 201 * output;
  e.productivity = 3.2 * perWorker;
  e.exportBase = 22 * output;
  e.realConsumption = 136 * output;
  e.capital = 4200 * output;
  e.inventories = 160 * output;
  e.gnp = 200 * nominal;
  e.laborForce = 66.5 * labour;
  e.employment = 62.5 * labour;
  e.unemployment = 1 - e.employment / e.laborForce;
  e.wageRate = 12.8 * p * perWorker;
  e.marketRate = 0.0055;
  e.bondRate = 0.0058;
  e.loanRate = 0.0083;
  e.depositRate = 0.0043;
  e.disposableIncome = 144 * nominal;
  e.baseMoney = 230 * nominal;
  e.deposits = e.baseMoney / (kCurrencyRatio + e.policy.reserveRequirement + kExcessReserveRatio);
  e.money = (1 + kCurrencyRatio) * e.deposits;
  e.firmCash = kFirmShareOfDeposits * e.deposits;
  e.householdDeposits = e.deposits - e.firmCash;
  e.loans = 800 * nominal;
  e.discountLoans = 0.04 * e.baseMoney;
  e.bankEquity = 100 * nominal;
  e.bankBonds =
      e.deposits * (1 - e.policy.reserveRequirement - kExcessReserveRatio) + e.discountLoans + e.bankEquity - e.loans;
  e.debt = 1100 * nominal;
  e.householdBonds = e.debt - e.bankBonds;
  e.consumption = e.realConsumption * p;
  e.turnoverTaxRevenue = e.policy.turnoverTax * TurnoverTaxBase(e.consumption, e.policy.turnoverTax);
  e.wages = kWageShare * e.gnp * FactorCostShare(e);
  e.pricesBefore.fill(p);
  e.outputBefore.fill(e.gnp / p);
  e.gnpBefore.fill(e.gnp);
  e.deficitsBefore.fill(0.05 * e.gnp);
  return e;
}

EconomyMonth SettledEconomy(double p) {
  EconomyMonth e = RoughEconomy(p);
  for (int month = 0; month < kSettlingMonths; ++month) e = NextMonth(e, PolicyOf1992());
  return e;
}

void SetExogenous(EconomyMonth& e, const EconomyMonth& last, const MonthShock& shock) {
  e.worldPrices = last.worldPrices * (1 + kWorldInflation) * (1 + shock.worldPrices);
  e.worldRate = kWorldRate + 0.95 * (last.worldRate - kWorldRate) + shock.worldRate;
  e.potentialOutput = last.potentialOutput * (1 + kPotentialGrowth) * (1 - shock.supply);
  e.productivity = last.productivity * (1 + kProductivityGrowth);
  e.laborForce = last.laborForce * (1 + kLaborForceGrowth);
  e.exportBase = last.exportBase * (1 + kPotentialGrowth);
}

// Expectations learn from last month's inflation and from the growth of
// money beyond what output needs; prices rise beyond them with excess
// demand, with the dearer imports a fall of the currency brings, and once
// with a higher turnover tax. The weights on expected inflation sum to
// one: in the long run no inflation buys output.
// Cagan's finding: the higher inflation, the faster expectations adapt to
// the money behind it; below 2 % a month as slowly as ever.
double HighInflationLearning(double expectedInflation) {
  const double beyond = std::fabs(expectedInflation) - 0.02;
  if (beyond <= 0) return 1;
  return 1 + 7 * std::min(1.0, beyond / 0.08);
}

// A shock's push to prices: a harvest's at once, the share of dearer raw
// materials that imports pass on.
double ShockPush(const MonthShock& shock) { return shock.harvest + kImportPassThrough * shock.worldPrices; }

void SetPrices(EconomyMonth& e, const EconomyMonth& last, const MonthShock& shock) {
  const Policy& p = e.policy;
  // Expectations learn from inflation without the one-off jump of prices a
  // change of the turnover tax brings.
  // Where prices rise by more than a few percent a month everyone watches
  // the money: expectations learn from it up to eight times faster.
  const double speed = HighInflationLearning(last.expectedInflation);
  e.expectedInflation = last.expectedInflation + 0.12 * (last.coreInflation - last.expectedInflation) +
                        speed * 0.03 * (last.smoothedMoneyGrowth - kPotentialGrowth - last.expectedInflation);
  e.expectedInflation = Clamp(e.expectedInflation, kLeastInflation, kMostInflation);
  e.smoothedMoneyGrowth = 0.85 * last.smoothedMoneyGrowth + 0.15 * last.moneyGrowth;
  const double gap = last.demandGap, excess = std::max(0.0, gap);
  const double imported = kImportPassThrough * (last.exchangeRateGrowth + kWorldInflation - e.expectedInflation);
  e.coreInflation = Clamp(e.expectedInflation + kPhillipsSlope * gap + kExcessDemandPressure * excess * excess + imported +
                              ShockPush(shock),
                          kLeastInflation, kMostInflation);
  e.inflation = Clamp(e.coreInflation + kTurnoverPassThrough * (p.turnoverTax - last.policy.turnoverTax),
                      kLeastInflation, kMostInflation);
  e.priceIndex = last.priceIndex * (1 + e.inflation);
  SetExogenous(e, last, shock);
}

void SetExpenditure(EconomyMonth& e, const EconomyMonth& last) {
  const Policy& p = e.policy;
  const double lastOutput = last.gnp / last.priceIndex;
  const double expectedOutput = lastOutput * (1 + kPotentialGrowth);
  const double realDepositRate = last.depositRate - e.expectedInflation;
  const double realLoanRate = last.loanRate - e.expectedInflation;

  e.projectedGnp = last.gnp * (1 + last.expectedGrowth);
  e.purchases = p.purchasesShare * e.projectedGnp;
  e.transfers = p.transfersShare * e.projectedGnp;

  // Households spend out of an income that leans toward what the economy
  // can earn at its potential, less the turnover tax's wedge: firms and
  // their workers earn GNP at factor cost. Firms build capital toward what
  // potential output needs. Both pull the economy back to its potential.
  const double lastRealIncome = last.disposableIncome / last.priceIndex;
  const double permanentIncome =
      0.4 * lastRealIncome + 0.6 * kIncomeShare * FactorCostShare(last) * last.potentialOutput;
  // Dear deposits put spending off, cheap ones bring it forward, within
  // half of what is wanted either way.
  const double wantedConsumption =
      kConsumptionShare * permanentIncome * Clamp(1 - 5 * (realDepositRate - 0.0015), 0.5, 1.5);
  e.realConsumption = last.realConsumption + 0.3 * (wantedConsumption - last.realConsumption);
  // Machines bought are never sold back: gross investment is not negative.
  const double fixed = std::max(0.0, (kDepreciationRate + kPotentialGrowth) * last.capital +
                                         0.01 * (kCapitalOutput * e.potentialOutput - last.capital) -
                                         4 * Clamp(realLoanRate - 0.004, -0.05, 0.05) * lastOutput);
  e.inventories = last.inventories + 0.1 * (kInventoryOutput * expectedOutput - last.inventories);
  const double stockBuilding = e.inventories - last.inventories;

  // Trade at last month's exchange rate against this month's prices, with
  // finite elasticities; demand beyond what the economy can make is
  // bought abroad.
  const double P = e.priceIndex;
  const double realExchangeRate = Clamp(last.exchangeRate * e.worldPrices / P, 0.2, 5);
  const double privateDemand = e.realConsumption + fixed + stockBuilding;
  const double realExports = e.exportBase * PortablePow(realExchangeRate, kExportElasticity);
  const double realImports = kImportShare * privateDemand * PortablePow(realExchangeRate, -kImportElasticity);
  const double demand = privateDemand - realImports + e.purchases / P + realExports;
  e.demandGap = std::min(kMostDemandGap, demand / e.potentialOutput - 1);
  const double excessDemand = std::max(0.0, demand - kMostOutput * e.potentialOutput);
  e.capital = (1 - kDepreciationRate) * last.capital + fixed;

  e.consumption = P * e.realConsumption;
  e.fixedInvestment = P * fixed;
  e.inventoryInvestment = P * stockBuilding;
  e.investment = e.fixedInvestment + e.inventoryInvestment;
  e.exports = P * realExports;
  e.imports = P * (realImports + excessDemand);
  e.netExports = e.exports - e.imports;
  e.gnp = e.consumption + e.investment + e.purchases + e.netExports;
  e.expectedGrowth = (1 + e.expectedInflation) * (1 + kPotentialGrowth) - 1;
  e.realGrowth = e.gnp / P / lastOutput - 1;
}

// Okun's law: unemployment moves toward its natural rate less a share of
// the output gap, never below or above what a labour market allows. The
// wage rate follows prices and productivity, and returns toward its share
// of what firms earn: a higher turnover tax lowers the real wage.
void SetLabour(EconomyMonth& e, const EconomyMonth& last) {
  const double gap = e.gnp / e.priceIndex / e.potentialOutput - 1;
  const double wanted = Clamp(kNaturalUnemployment - kOkun * gap, kLeastUnemployment, kMostUnemployment);
  e.unemployment = last.unemployment + 0.5 * (wanted - last.unemployment);
  e.employment = e.laborForce * (1 - e.unemployment);
  const double lastShare = last.wages / (last.gnp * FactorCostShare(last));
  const double pressure =
      Clamp(0.05 * PortableLog(kWageShare / lastShare) - 0.02 * (last.unemployment - kNaturalUnemployment), -0.2, 0.2);
  e.wageRate = last.wageRate * (1 + e.inflation) * (1 + kProductivityGrowth) * PortableExp(pressure);
  e.wages = kHoursPerMonth * e.wageRate * e.employment / 1000;
}

void SetFirms(EconomyMonth& e, const EconomyMonth& last) {
  e.depreciation = kDepreciationRate * e.priceIndex * last.capital;
  e.firmInterest = last.loanRate * last.loans - last.bondRate * FirmBonds(last);
  // mend: the tax was tt of the spending itself and left households' income
  // whole, so a turnover tax toward 100 % paid for a boom and the state's
  // surpluses; it is a wedge now, and wages and expected income bear it.
  e.turnoverTaxRevenue = e.policy.turnoverTax * TurnoverTaxBase(e.consumption, e.policy.turnoverTax);
  e.profit = e.gnp - e.wages - e.depreciation - e.firmInterest - e.turnoverTaxRevenue;
  e.corporateTaxRevenue = std::max(0.0, EffectiveProfitTax(e.policy.corporateTax) * e.profit);
  e.netProfit = e.profit - e.corporateTaxRevenue;
  e.dividends = std::max(0.0, kPayout * e.netProfit);
  e.retainedProfit = e.netProfit - e.dividends;
}

// The firms' cash is a share of the deposits the money market settles at,
// so the loans that finance the rest follow the money. Firms that earn
// more than they spend repay their loans and lend the rest to the state:
// a loan is never negative (the banks would pay the loan rate on it).
// Loans the banks lose are written off their equity, never past most of
// it, and the firms owe them no more.
void SetFirmBalance(EconomyMonth& e, const EconomyMonth& last, const MonthShock& shock) {
  const double netDebt = last.loans - last.firmCash + e.investment + kFirmShareOfDeposits * e.deposits -
                         e.retainedProfit - e.depreciation;
  e.loans = std::max(0.0, netDebt);
  e.firmCash = e.loans - netDebt + kFirmShareOfDeposits * e.deposits;
  if (shock.bankLosses > 0) {
    const double lost = std::min(shock.bankLosses * std::max(0.0, e.loans), 0.8 * std::max(0.0, e.bankEquity));
    e.loans -= lost;
    e.bankEquity -= lost;
  }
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

// The deficit less the emission is borrowed; past the debt limit the bond
// market takes no more, and the central bank pays the rest. An emission
// beyond the most the central bank issues, which a share of GNP asks once
// inflation has made base money small beside GNP, is borrowed as well.
void SetState(EconomyMonth& e, const EconomyMonth& last) {
  e.taxRevenue = e.turnoverTaxRevenue + e.corporateTaxRevenue + e.bankTaxRevenue + e.incomeTaxRevenue;
  e.debtInterest = last.bondRate * last.debt;
  e.debtRepayment = last.debt / kDebtMaturityMonths;
  e.debtService = e.debtInterest + e.debtRepayment;
  e.spending = e.purchases + e.transfers + e.debtService;
  e.deficit = e.spending - e.taxRevenue;
  // mend: an emission asked as a share of GNP after a hyperinflation could
  // be many times the money there was, beyond the month's ranges; the game
  // refused the month.
  const double mostIssue = kMostMonetisation * std::max(0.0, last.baseMoney);
  const double issued = std::min(e.policy.emissionShare * e.projectedGnp, mostIssue);
  const double wantedDebt = last.debt - e.debtRepayment + (e.deficit - issued);
  const double debtLimit = kDebtLimit * 12 * std::max(0.0, e.gnp);
  e.forcedEmission = std::min(std::max(0.0, wantedDebt - std::max(debtLimit, last.debt)),
                              mostIssue - std::max(0.0, issued));
  e.emission = issued + e.forcedEmission;
  e.debt = wantedDebt - e.forcedEmission;
}

// The borrowed reserves banks take at the discount window, more the higher
// the market rate is against the discount rate, and never more than the
// window lends: beyond it the central bank's own money rules.
double BorrowingShare(double rate, double discountRate) {
  return Clamp(kBorrowingAtDiscountRate + kBorrowingSlope * (rate - discountRate), 0, kMostBorrowing);
}

double DiscountBorrowing(double rate, double discountRate, double lastBase) {
  return lastBase * BorrowingShare(rate, discountRate);
}

// The money market: the rate at which the money the banks make of the
// central bank's money, its own and what they borrow, is the money the
// economy wants to hold at that rate. How far the money supplied falls
// short of the money wanted, in logarithms, rises with the rate.
double MarketRate(double ownBase, double multiplier, double wanted, double discountRate, double lastBase) {
  const auto shortfall = [&](double rate) {
    const double supplied = multiplier * (ownBase + DiscountBorrowing(rate, discountRate, lastBase));
    return PortableLog(supplied / wanted) + kMoneyRateSemiElasticity * (rate - kReferenceRate);
  };
  // Without own base money the banks must borrow some before any rate.
  double lo = kLeastMarketRate, hi = kMostMarketRate;
  if (ownBase <= 0)
    lo = std::max(lo, discountRate + (-ownBase / lastBase - kBorrowingAtDiscountRate) / kBorrowingSlope + 1e-12);
  if (!(lo < hi) || shortfall(lo) >= 0) return std::min(lo, hi);
  if (shortfall(hi) <= 0) return hi;
  // Newton's steps within the bracket, halving it where a step leaves it.
  double rate = std::clamp(discountRate, lo, hi);
  for (int step = 0; step < 40; ++step) {
    const double f = shortfall(rate);
    (f < 0 ? lo : hi) = rate;
    const double share = BorrowingShare(rate, discountRate);
    const double borrowing = share > 0 && share < kMostBorrowing ? kBorrowingSlope * lastBase : 0;
    const double slope =
        borrowing / (ownBase + DiscountBorrowing(rate, discountRate, lastBase)) + kMoneyRateSemiElasticity;
    double next = rate - f / slope;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - rate) < 1e-13) return next;
    rate = next;
  }
  return rate;
}

void SetMoney(EconomyMonth& e, const EconomyMonth& last) {
  const Policy& p = e.policy;
  e.centralBankIncome = last.policy.discountRate * last.discountLoans;
  const double ownBase = last.baseMoney - last.discountLoans + e.emission - e.centralBankIncome;
  const double multiplier = MoneyMultiplier(p.reserveRequirement);
  const double wanted = kMoneyPerGnp * std::max(e.gnp, 1e-9 * last.gnp);
  const double mostRate = std::clamp(std::max(0.0, e.expectedInflation) + kMostRealMarketRate, kLeastMarketRate, kMostMarketRate);
  e.marketRate = std::min(mostRate, MarketRate(ownBase, multiplier, wanted, p.discountRate, last.baseMoney));
  e.discountLoans = DiscountBorrowing(e.marketRate, p.discountRate, last.baseMoney);
  e.baseMoney = ownBase + e.discountLoans;
  e.deposits = e.baseMoney / (kCurrencyRatio + p.reserveRequirement + kExcessReserveRatio);
  e.excessReserves = kExcessReserveRatio * e.deposits;
  e.requiredReserves = p.reserveRequirement * e.deposits;
  e.currency = kCurrencyRatio * e.deposits;
  e.money = e.currency + e.deposits;
  e.moneyGrowth = e.money / last.money - 1;
  e.withdrawalLimit = 0.05 * e.baseMoney / (e.gnp * (1 + e.expectedGrowth));
}

void SetBankBalance(EconomyMonth& e) {
  const Policy& p = e.policy;
  e.bankBonds =
      e.deposits * (1 - p.reserveRequirement - kExcessReserveRatio) + e.discountLoans + e.bankEquity - e.loans;
  e.householdDeposits = e.deposits - FirmDeposits(e);
  e.householdBonds = e.debt - e.bankBonds - FirmBonds(e);
}

// The state pays a premium for debt beyond what is safe; loans cost more
// than bonds, and more when banks lack bonds to sell or capital; deposits
// earn the market rate on what the reserves leave to lend.
void SetRates(EconomyMonth& e) {
  const Policy& p = e.policy;
  const double debtRatio = e.debt / (12 * std::max(e.gnp, 1e-300));
  const double beyond = std::max(0.0, debtRatio - kSafeDebt);
  e.riskPremium = std::min(kMostRiskPremium, 0.002 * beyond + 0.01 * beyond * beyond);
  e.bondRate = e.marketRate + 0.0003 + e.riskPremium;
  const double liquidity = 0.02 * Clamp(0.2 - e.bankBonds / e.deposits, 0, 1);
  const double capital = 0.1 * Clamp(kBankCapitalRatio - e.bankEquity / std::max(e.loans, 1e-9 * e.deposits), 0, 1);
  e.loanRate = e.bondRate + 0.0025 + liquidity + capital;
  e.depositRate = std::max(0.0, (1 - p.reserveRequirement - kExcessReserveRatio) * e.marketRate - 0.0012);
  e.nextDebtService = e.bondRate * e.debt + e.debt / kDebtMaturityMonths;
}

// A floating exchange rate: capital moves until the real return at home
// equals the world's plus the real fall of the currency expected as it
// returns to its long-run value (the premium of the state's debt left out).
void SetExchangeRate(EconomyMonth& e, const EconomyMonth& last, const MonthShock& shock) {
  const double realRateGap = (e.marketRate - e.expectedInflation) - (e.worldRate - kWorldInflation);
  const double wanted = Clamp(-realRateGap / kExchangeReturn, -kMostRealDeviation, kMostRealDeviation);
  const double lastReal = PortableLog(last.exchangeRate * last.worldPrices / last.priceIndex);
  const double real = lastReal + kExchangeAdjustment * (wanted - lastReal) + shock.capitalFlight;
  e.exchangeRate = PortableExp(real) * e.priceIndex / e.worldPrices;
  e.exchangeRateGrowth = e.exchangeRate / last.exchangeRate - 1;
}

template <typename Series>
void ShiftYear(Series& series, const Series& last, double lastValue) {
  std::copy(last.begin() + 1, last.end(), series.begin());
  series.back() = lastValue;
}

void SetYearBefore(EconomyMonth& e, const EconomyMonth& last) {
  ShiftYear(e.pricesBefore, last.pricesBefore, last.priceIndex);
  ShiftYear(e.outputBefore, last.outputBefore, last.gnp / last.priceIndex);
  ShiftYear(e.deficitsBefore, last.deficitsBefore, last.deficit);
  ShiftYear(e.gnpBefore, last.gnpBefore, last.gnp);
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

double YearlyPercent(double monthlyRate) { return 100 * (PortablePow(1 + monthlyRate, 12) - 1); }

const EconomyMonth& StartingEconomy() {
  // The model has no money illusion: started at 1 / P, it settles at 1.
  static const EconomyMonth start = [] {
    EconomyMonth settled = SettledEconomy(1 / SettledEconomy(1).priceIndex);
    settled.cycleMonths = 0;  // the cycle's rating starts with January 1993
    return settled;
  }();
  return start;
}

EconomyMonth ExogenousPath(int months) {
  EconomyMonth e = StartingEconomy();
  for (int month = 0; month < months; ++month) {
    const EconomyMonth last = e;
    SetExogenous(e, last, {});
  }
  return e;
}

EconomyMonth NextMonth(const EconomyMonth& last, const Policy& policy, const MonthConditions& conditions) {
  const MonthShock& shock = conditions.shock;
  EconomyMonth e;
  e.policy = BoundedPolicy(policy, last);
  SetPrices(e, last, shock);
  SetExpenditure(e, last);
  SetLabour(e, last);
  SetFirms(e, last);
  SetBankProfit(e, last);
  SetHouseholds(e, last);
  SetState(e, last);
  SetMoney(e, last);
  SetFirmBalance(e, last, shock);
  SetBankBalance(e);
  SetRates(e);
  SetExchangeRate(e, last, shock);
  SetYearBefore(e, last);
  RateMonth(e, last, conditions.targets);
  return e;
}
