// The economic model: one country, month by month, driven by
// the President's nine policy instruments. The data files of a player are
// written from its months, so every figure of every file comes from here.
//
// Units: flows are billions of dollars per month, stocks billions of
// dollars at the end of the month, real values billions of dollars at the
// prices of December 1992 (price index 1). Rates of interest, inflation and
// growth are fractions per month; tax rates, shares and the reserve
// requirement are fractions. Employment and the labour force are millions
// of people, the wage rate dollars per hour, the rating percent.
//
// A month t is computed from the month before and the policy of month t.
// docs/model.md states every equation with its units and the value of the
// files each one lands in; a change here changes it there.
#pragma once

#include <algorithm>
#include <array>

inline constexpr double kFirmShareOfDeposits = 0.075;  // the firms' cash among the deposits

// The nine instruments of a month.
struct Policy {
  double turnoverTax = 0;     // on consumer spending
  double corporateTax = 0;    // on corporate profit
  double bankTax = 0;         // on bank profit
  double incomeTax = 0;       // on wages, interest and dividends
  double purchasesShare = 0;  // of the projected GNP
  double transfersShare = 0;
  double emissionShare = 0;  // money given to the state budget; may be negative
  double reserveRequirement = 0;
  double discountRate = 0;  // per month
};

// A series over the twelve months before a month, the oldest first.
using YearBefore = std::array<double, 12>;

// One month: the flows of the month and the stocks at its end.
struct EconomyMonth {
  Policy policy;

  // Prices and production.
  double priceIndex = 0, inflation = 0, expectedInflation = 0, smoothedMoneyGrowth = 0;
  double coreInflation = 0;  // without the one-off rise of prices a change of the turnover tax brings
  double potentialOutput = 0, productivity = 0, worldPrices = 0, exportBase = 0;
  double projectedGnp = 0;                 // the base of this month's shares
  double expectedGrowth = 0;               // of nominal GNP into the next month
  double realGrowth = 0, moneyGrowth = 0;  // against the month before
  double demandGap = 0;                    // demand over potential output, less 1

  // The open economy: dollars per unit of foreign money (1 in December
  // 1992) and its growth against the month before.
  double exchangeRate = 0, exchangeRateGrowth = 0;
  double worldRate = 0;  // the world's interest rate, per month

  // Expenditure, nominal.
  double consumption = 0, fixedInvestment = 0, inventoryInvestment = 0, investment = 0;
  double purchases = 0, exports = 0, imports = 0, netExports = 0, gnp = 0;
  double realConsumption = 0, capital = 0, inventories = 0;  // real

  // Labour.
  double laborForce = 0, employment = 0, unemployment = 0, wageRate = 0, wages = 0;

  // Rates of interest, per month: the money market's, the state's premium
  // for its debt, and the bonds', loans' and deposits' rates.
  double marketRate = 0, riskPremium = 0, bondRate = 0, loanRate = 0, depositRate = 0;

  // Firms.
  double depreciation = 0, firmInterest = 0, turnoverTaxRevenue = 0, profit = 0;
  double corporateTaxRevenue = 0, netProfit = 0, dividends = 0, retainedProfit = 0;
  double firmCash = 0, loans = 0, firmEquity = 0;  // cash: deposits and, beyond them, state bonds

  // Banks.
  double bankInterestIncome = 0, bankInterestPaid = 0, bankProfit = 0, bankTaxRevenue = 0;
  double bankNetProfit = 0, bankDividends = 0, bankEquity = 0;
  double requiredReserves = 0, excessReserves = 0, bankBonds = 0, discountLoans = 0;

  // Money.
  double baseMoney = 0, deposits = 0, currency = 0, money = 0, householdDeposits = 0;
  double centralBankIncome = 0;

  // Households.
  double householdInterest = 0, householdDividends = 0, transfers = 0, personalIncome = 0;
  double incomeTaxRevenue = 0, disposableIncome = 0, saving = 0, householdBonds = 0;
  double foreignAssets = 0;  // lent abroad

  // State.
  double taxRevenue = 0, debtInterest = 0, debtRepayment = 0, debtService = 0;
  double spending = 0, deficit = 0, emission = 0, debt = 0;
  double forcedEmission = 0;   // the part of the emission the bond market left to the central bank
  double nextDebtService = 0;  // what the debt as it stands costs next month
  double withdrawalLimit = 0;  // the most money the central bank may take back next month, a share of GNP

  // The President's rating: this month's approval, the months of the
  // cycle it is the mean of (0 before January 1993), and the rating.
  double approval = 0, cycleMonths = 0, rating = 0;

  // The twelve months before this one, for the yearly figures.
  YearBefore pricesBefore{}, outputBefore{}, deficitsBefore{}, gnpBefore{};
};

// The firms hold their cash as deposits up to their share of them, and
// what they have beyond it as state bonds.
inline double FirmDeposits(const EconomyMonth& m) { return std::min(m.firmCash, kFirmShareOfDeposits * m.deposits); }
inline double FirmBonds(const EconomyMonth& m) { return m.firmCash - FirmDeposits(m); }

// The instruments as the model takes them: tax rates, shares and the
// reserve requirement from 0 to 1, the emission from the most the central
// bank may take back to a month's GNP, the discount rate from 0 to 10 % a
// month; a value that is not a number stays as it was last month.
inline constexpr double kMostEmission = 1;
inline constexpr double kMostDiscountRate = 0.1;
Policy BoundedPolicy(const Policy& wanted, const EconomyMonth& last);

// Consumer spending at producer prices, on which the turnover tax is
// levied: buyers pay producer prices times 1 + tt, sellers get the
// producer prices, and the state the rest.
inline double TurnoverTaxBase(double consumption, double turnoverTax) { return consumption / (1 + turnoverTax); }

// The rate by which a profit tax takes its base: above one half the same
// as its complement.
double EffectiveProfitTax(double rate);

// The last month of 1992, from which every cycle starts: the economy after
// three years under the policy of that time, with the price index 1.
const EconomyMonth& StartingEconomy();

// What no policy changes: potential output, productivity, the labour
// force, world prices and the export base after `months` months from the
// starting economy, the rest of the month as in it.
EconomyMonth ExogenousPath(int months);

// What the world does to a month beyond what no policy changes: a jump of
// the world's prices of raw materials, a harvest's push to home prices
// (a fraction of the price level; negative for a good one), capital's flight
// (the fall of the currency's real value, in logarithms), loans the banks
// lose (a fraction of them), a rise of the world's interest rate per
// month, which fades by a twentieth a month, and a fall of potential output
// (a fraction of it: trade and industries lost).
struct MonthShock {
  double worldPrices = 0, harvest = 0, capitalFlight = 0, bankLosses = 0, worldRate = 0, supply = 0;
};

// The voters' targets the month is rated against (model/president_rating.h).
struct RatingTargets {
  double inflationHigh = 3;  // the top of the band of yearly inflation, percent
  double deficit = 3;        // prudent yearly deficit, percent of GNP
};

struct MonthConditions {
  MonthShock shock{};
  RatingTargets targets{};
};

EconomyMonth NextMonth(const EconomyMonth& last, const Policy& policy, const MonthConditions& conditions = {});

// A monthly rate as the yearly rate it compounds to, in percent.
double YearlyPercent(double monthlyRate);
