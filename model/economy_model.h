// The demo world's economic model: one country, month by month, driven by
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
// A month t is computed from the month before (written ₋) and the policy
// of month t. Constants: potential output Yp grows 0.21 % a month, labour
// productivity A 0.15 %, the labour force LF 0.06 %, world prices Pw 0.35 %.
//
// Policy amounts: the shares apply to the GNP projected for the month,
//   Ĝ = GNP₋ (1 + g₋) with the expected growth g = (1 + πe)(1.0021) − 1:
//   G = gs Ĝ,  TR = ts Ĝ,  Em = es Ĝ.
// Prices. πe = 0.9 πe₋ + 0.1 π₋;  μ = 0.85 μ₋ + 0.15 (M₋ / M₋₋ − 1);
//   π = 0.55 πe + 0.35 (μ − 0.0021) + 0.0003 + 0.05 (Y₋ / Yp₋ − 1)
//       + 0.3 (tt − tt₋);  P = P₋ (1 + π).
// Rates. State bonds iB = iB₋ + 0.35 (id + 0.0008 + 0.5 (πe − 0.0025) − iB₋);
//   loans iL = iB + 0.0025 + 0.02 max(0, 0.2 − Bb₋ / Dep₋) (dearer when
//   the banks run short of bonds to sell); deposits iD = max(0.0005, iB − 0.0015).
// Real demand.
//   c = c₋ + 0.3 (c* − c₋),
//     c* = 0.945 (0.4 DI₋ / P₋ + 0.6 · 0.72 Yp₋) (1 − 5 (iD₋ − πe − 0.0015));
//   if = (δ + 0.0021) K₋ + 0.01 (20.9 Yp − K₋) − 4 (iL₋ − πe − 0.004) Y₋;
//   inventories H = H₋ + 0.1 (0.8 · 1.0021 Y₋ − H₋), ih = H − H₋;
//   g = G / P;  x = xb Pw / P with xb growing like Yp;  m = 0.1325 (c + if + ih).
// Expenditure. C = P c, I = P (if + ih), X = P x, M = P m, NX = X − M,
//   GNP = C + I + G + NX; real GNP Y = GNP / P.
// Capital. K = (1 − δ) K₋ + if, δ = 0.005; depreciation Dep = δ P K₋.
// Labour. N = N₋ + 0.5 (Y / A − N₋); unemployment u = 1 − N / LF;
//   wage rate w = w₋ (1 + π₋ + 0.0015 − 0.03 (u₋ − 0.06));
//   wages W = 160 w N / 1000 (160 hours a month).
// Interest is paid on last month's stocks at last month's rates: firms
//   INTf = iL₋ L₋; the state INT = iB₋ D₋ (to the banks iB₋ Bb₋, to the
//   households iB₋ Bh₋); banks to households iD₋ Dh₋, to the central bank
//   id₋ CBL₋.
// Firms. Turnover tax TT = tt C; profit Π = GNP − W − Dep − INTf − TT;
//   profit tax CT = max(0, e(ct) Π) with e(t) = 1 − t above one half, else
//   t; net profit NP = Π − CT, dividends DIV = max(0, 0.75 NP), retained
//   RE = NP − DIV. Cash Df = 0.4 GNP; loans L = L₋ + I + (Df − Df₋) − RE − Dep.
//   Balance sheet: assets P K + P H + Df = loans L + equity Ef, Ef being
//   what the assets leave after the loans (past retained profit and
//   revaluation).
// Banks. Profit Πb = iL₋ L₋ + iB₋ Bb₋ − iD₋ Dh₋ − id₋ CBL₋; tax
//   BT = max(0, e(bt) Πb); dividends 0.75 of the net profit when positive;
//   equity Eb = Eb₋ + retained profit. Discount loans
//   CBL = 0.01 Dep₋ clamp(1 + 300 (iB − id − 0.0008), 0, 3).
// Money. Base money B = B₋ + Em + (CBL − CBL₋) − id₋ CBL₋ (the central bank
//   keeps its interest); deposits Dep = B / (0.12 + rr + 0.01), currency
//   Cu = 0.12 Dep, money M = Cu + Dep, household deposits Dh = Dep − Df.
//   Bank balance sheet: reserves RR = rr Dep and ER = 0.01 Dep, loans L,
//   bonds Bb = Dep + CBL + Eb − RR − ER − L = liabilities Dep + CBL plus
//   equity Eb. Banks hold at most 0.75 D in bonds; beyond that the rest
//   stays in excess reserves and deposits are Dep = (B − CBL − Eb + L
//   + 0.75 D) / 1.12.
// Households. Personal income PI = W + INTh + DIVh + TR with
//   INTh = iD₋ Dh₋ + iB₋ Bh₋ and DIVh = DIV + bank dividends; income tax
//   IT = it (W + INTh + DIVh); DI = PI − IT; saving S = DI − C. They hold
//   the bonds the banks do not, Bh = D − Bb, and lend abroad what the
//   country exports net, F = F₋ + NX: S = Δ(Cu + Dh + Bh + F) follows from
//   the accounts of the others.
// State. Taxes T = TT + CT + BT + IT; debt service DS = INT + REP with the
//   repayment REP = D₋ / 120; spending = G + TR + DS; deficit = spending − T;
//   the deficit less the emission is borrowed: D = D₋ − REP + (deficit − Em).
//   Next month's debt service iB D + D / 120 is known at the month's end.
//   The central bank takes back at most a twentieth of the base money a
//   month: a share 0.05 B / (GNP (1 + g)) of next month's GNP.
// Rating. ρ = 0.85 ρ₋ + 0.15 clamp(68 − 4 (100 u − 6) − 1.5 (inflation − 4)
//   + 1.5 (growth − 2.5) − 0.8 (100 T / GNP − 27) − 0.3 (100 deficit / GNP − 5),
//   5, 95), inflation and growth of real GNP in percent a year.
#pragma once

inline constexpr double kCashPerSales = 0.4;  // the firms' cash per dollar of GNP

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

// One month: the flows of the month and the stocks at its end.
struct EconomyMonth {
  Policy policy;

  // Prices and production.
  double priceIndex = 0, inflation = 0, expectedInflation = 0, smoothedMoneyGrowth = 0;
  double potentialOutput = 0, productivity = 0, worldPrices = 0, exportBase = 0;
  double projectedGnp = 0;                 // the base of this month's shares
  double expectedGrowth = 0;               // of nominal GNP into the next month
  double realGrowth = 0, moneyGrowth = 0;  // against the month before

  // Expenditure, nominal.
  double consumption = 0, fixedInvestment = 0, inventoryInvestment = 0, investment = 0;
  double purchases = 0, exports = 0, imports = 0, netExports = 0, gnp = 0;
  double realConsumption = 0, capital = 0, inventories = 0;  // real

  // Labour.
  double laborForce = 0, employment = 0, unemployment = 0, wageRate = 0, wages = 0;

  // Rates of interest, per month.
  double bondRate = 0, loanRate = 0, depositRate = 0;

  // Firms.
  double depreciation = 0, firmInterest = 0, turnoverTaxRevenue = 0, profit = 0;
  double corporateTaxRevenue = 0, netProfit = 0, dividends = 0, retainedProfit = 0;
  double firmCash = 0, loans = 0, firmEquity = 0;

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
  double nextDebtService = 0;  // what the debt as it stands costs next month
  double withdrawalLimit = 0;  // the most money the central bank may take back next month, a share of GNP

  double rating = 0;
};

// The instruments as the model takes them: tax rates, shares and the
// reserve requirement from 0 to 1, the emission from the most the central
// bank may take back to a month's GNP, the discount rate from 0 to 10 % a
// month; a value that is not a number stays as it was last month.
inline constexpr double kMostEmission = 1;
inline constexpr double kMostDiscountRate = 0.1;
Policy BoundedPolicy(const Policy& wanted, const EconomyMonth& last);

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

EconomyMonth NextMonth(const EconomyMonth& last, const Policy& policy);

// A monthly rate as the yearly rate it compounds to, in percent.
double YearlyPercent(double monthlyRate);
