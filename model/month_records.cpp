#include "model/month_records.h"

#include <algorithm>
#include <utility>

namespace {
// A GNP of 500 billion becomes 0.5 in the phase block.
constexpr double kThousand = 1000;  // billions per phase amount unit

// The costs taken off before corporate profit is taxed, so the corporate tax itself is not among
// them.
double CorporateCosts(const EconomyMonth& m) {
  return m.wages + m.depreciation + m.firmInterest + m.turnoverTaxRevenue;
}
}  // namespace

// The order is the layout of the report record. A value left out would still compile: those after
// it would move up one place and the last would become 0. The discount rate is multiplied by 1200,
// twelve months times 100, without compounding, so 0.005 a month shows as 6.
std::array<double, kMonthValues> ReportValues(const EconomyMonth& m) {
  const Policy& p = m.policy;
  // Divides nominal values to get 1992 prices, and so must not be zero. Capital and inventories
  // are held real and are multiplied by it instead: at an index of 1.25, nominal 500 is real 400,
  // while real capital of 800 stands in the balance as 1000.
  const double P = m.priceIndex;
  const double firmAssets = P * (m.capital + m.inventories) + m.firmCash;
  // Summed from the asset side alone; the total of the liabilities is summed separately at the end
  // of the list, and nothing here forces the two to agree.
  const double bankAssets = m.requiredReserves + m.excessReserves + m.loans + m.bankBonds;
  // With a GNP of 500, depreciation of 50 and turnover tax of 20, the net product is 450 and the
  // national income 430.
  const double nnp = m.gnp - m.depreciation;
  return {
      // 0: decisions
      100 * p.turnoverTax, 100 * p.corporateTax, 100 * p.bankTax, 100 * p.incomeTax, 100 * p.purchasesShare,
      100 * p.transfersShare, 100 * p.emissionShare, 100 * p.reserveRequirement, 1200 * p.discountRate,
      // 9: GNP by expenditure; 15: the same at 1992 prices
      m.consumption, m.investment, m.purchases, m.netExports, m.gnp, P,
      m.consumption / P, m.investment / P, m.purchases / P, m.netExports / P, m.gnp / P, P,
      // 21: GNP by income; 29: the same at 1992 prices
      m.wages, m.firmInterest, m.corporateTaxRevenue, m.dividends, m.retainedProfit, m.depreciation,
      m.turnoverTaxRevenue, m.gnp,
      m.wages / P, m.firmInterest / P, m.corporateTaxRevenue / P, m.dividends / P, m.retainedProfit / P,
      m.depreciation / P, m.turnoverTaxRevenue / P, m.gnp / P,
      // 37: net national product and national income
      m.gnp, m.depreciation, nnp, m.turnoverTaxRevenue, nnp - m.turnoverTaxRevenue,
      // 42: personal incomes and expenses
      m.wages, m.householdInterest, m.householdDividends, m.transfers, m.personalIncome, m.incomeTaxRevenue,
      m.disposableIncome, m.consumption, m.saving, m.wageRate, m.wageRate / P,
      // 53: the state budget
      m.turnoverTaxRevenue, m.corporateTaxRevenue, m.bankTaxRevenue, m.incomeTaxRevenue, m.taxRevenue,
      m.purchases, m.transfers, m.debtService, m.spending, m.deficit, 100 * m.deficit / m.gnp,
      // 64: corporate profit
      m.gnp, CorporateCosts(m), m.profit, m.corporateTaxRevenue, m.netProfit, m.dividends, m.retainedProfit,
      // 71: corporate assets and liabilities
      P * m.capital, P * m.inventories, m.firmCash, firmAssets, m.loans, m.firmEquity, m.loans + m.firmEquity,
      // 78: bank profit
      m.bankInterestIncome, m.bankInterestPaid, m.bankProfit, m.bankTaxRevenue, m.bankNetProfit, m.bankDividends,
      // 84: bank assets and liabilities
      m.requiredReserves, m.excessReserves, m.loans, m.bankBonds, bankAssets, m.deposits, m.discountLoans,
      m.bankEquity, m.deposits + m.discountLoans + m.bankEquity,
  };
}

std::array<double, kGraphValues> GraphValues(const EconomyMonth& m) {
  const double P = m.priceIndex;
  return {
      m.gnp / P,                                  // 1 output, in billions of 1992 dollars
      m.wageRate, m.wageRate / P,                 // 2 wage rate, nominal and real
      YearlyPercent(m.realGrowth),                // 3 growth of output
      m.personalIncome, m.consumption + m.incomeTaxRevenue,  // 4 personal incomes and expenses
      100 * m.unemployment,                       // 5
      P,                                          // 6 price index
      100 * m.profit / m.gnp,                     // 7 gross profit per dollar of sales
      YearlyPercent(m.inflation),                 // 8
      m.investment,                               // 9
      1200 * m.depositRate,                       // 10
      100 * m.netProfit / m.gnp,                  // 11
      1200 * m.loanRate,                          // 12
      m.firmEquity,                               // 13
      m.money,                                    // 14
      m.bankEquity,                               // 15
      YearlyPercent(m.moneyGrowth),               // 16
      m.purchases,                                // 17
      100 * m.deficit / m.gnp,                    // 18
      m.transfers,                                // 19
      m.debt,                                     // 20
      m.gnp, m.gnp / P,                           // 21 GNP, nominal and real
      m.debtInterest,                             // 22 interest on the state debt
  };
}

// OutcomeOf reads the series of a cycle by these positions, 0 to 3, so the order must match there.
std::array<double, kCycleSeries> HistoryValues(const EconomyMonth& m) {
  return {m.rating, m.gnp / m.priceIndex, YearlyPercent(m.inflation), 100 * m.unemployment};
}

PhaseBlock PhaseValues(const EconomyMonth& m) {
  const Policy& p = m.policy;
  const double growth = 1 + m.expectedGrowth;  // element 34 as a factor
  const double gnp = m.gnp / kThousand;
  const double turnoverBase = TurnoverTaxBase(m.consumption, p.turnoverTax) / kThousand;
  const double corporateBase = m.profit / kThousand;
  const double bankBase = m.bankProfit / kThousand;
  const double wageBase = m.wages / kThousand, interestBase = m.householdInterest / kThousand;
  const double dividendBase = m.householdDividends / kThousand;
  const auto revenue = [&](double rate, double base) { return std::max(0.0, rate * base * growth); };
  const std::pair<int, double> elements[] = {
      // the instruments and what the editor derives from them
      {0, p.turnoverTax},
      {1, revenue(p.turnoverTax, turnoverBase)},
      {2, p.corporateTax},
      {3, revenue(EffectiveProfitTax(p.corporateTax), corporateBase)},
      {4, p.bankTax},
      {5, revenue(EffectiveProfitTax(p.bankTax), bankBase)},
      {6, p.incomeTax},
      {7, revenue(p.incomeTax, wageBase + interestBase + dividendBase)},
      {8, p.purchasesShare},
      {9, p.purchasesShare * gnp * growth},
      {10, p.transfersShare},
      {11, p.transfersShare * gnp * growth},
      {12, p.emissionShare},
      {13, p.emissionShare * gnp * growth},
      {14, p.reserveRequirement},
      {15, p.discountRate},
      // the model's state
      {16, m.priceIndex},
      {17, m.inflation},
      {18, m.expectedInflation},
      {19, m.unemployment},
      {20, m.employment},  // millions
      {21, m.laborForce},
      {22, m.wageRate},  // dollars per hour
      {23, m.wages / kThousand},
      {24, m.consumption / kThousand},
      {25, m.investment / kThousand},
      {26, m.netExports / kThousand},
      {27, m.gnp / m.priceIndex / kThousand},
      {28, m.potentialOutput / kThousand},
      {29, m.money / kThousand},
      {30, m.baseMoney / kThousand},
      {31, m.deposits / kThousand},
      {32, m.currency / kThousand},
      {33, m.loans / kThousand},
      {34, 100 * m.expectedGrowth},  // percent: the growth of every base into next month
      {35, m.bankBonds / kThousand},
      {36, m.bankEquity / kThousand},
      {37, m.discountLoans / kThousand},
      {38, m.bondRate},
      {39, m.loanRate},
      {40, m.depositRate},
      {41, m.debt / kThousand},
      {42, m.deficit / kThousand},
      {43, m.taxRevenue / kThousand},
      {44, m.spending / kThousand},
      {45, m.firmEquity / kThousand},
      {46, m.capital / kThousand},  // at 1992 prices
      {47, m.inventories / kThousand},
      {48, m.disposableIncome / kThousand},
      // the open economy, the money market and the rating's month
      {49, m.exchangeRate},
      {50, m.exchangeRateGrowth},
      {51, m.marketRate},
      {52, m.riskPremium},
      {53, m.demandGap},
      {54, m.forcedEmission / kThousand},
      {55, m.approval / 100},
      {56, m.coreInflation},
      // the bases of the four taxes and of the shares
      {63, turnoverBase},
      {71, corporateBase},
      {105, gnp},
      {118, dividendBase},
      {119, bankBase},
      {142, wageBase},
      {143, interestBase},
      // next month's interest and repayment on the debt as it stands
      {155, m.nextDebtService / kThousand},
      {164, m.withdrawalLimit},
      {kRatingElement, m.rating / 100},
  };
  PhaseBlock phase{};
  for (const auto& [index, value] : elements) phase[static_cast<std::size_t>(index)] = value;
  return phase;
}
