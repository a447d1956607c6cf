// What the data files hold of one month of the model, element by element:
// the phase block, the report record, the graph record and the history
// values. Reports, graphs and history hold the values as their screens show
// them (billions of dollars, percent, dollars per hour); the phase block
// holds amounts in thousands of billions and rates and shares as fractions.
#pragma once

#include <array>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "tools/lib/economy_model.h"

inline constexpr int kReportValues = 93;
inline constexpr int kGraphValues = 25;

// Where each report's values start in the month's record.
namespace report {
inline constexpr int kDecisions = 0;
inline constexpr int kExpenditure = 9;
inline constexpr int kRealExpenditure = 15;
inline constexpr int kIncome = 21;
inline constexpr int kRealIncome = 29;
inline constexpr int kNationalIncome = 37;
inline constexpr int kPersonal = 42;
inline constexpr int kBudget = 53;
inline constexpr int kCorporateProfit = 64;
inline constexpr int kCorporateBalance = 71;
inline constexpr int kBankProfit = 78;
inline constexpr int kBankBalance = 84;
}  // namespace report

// The values of the twelve reports, each report's in the order of its
// columns.
std::array<double, kReportValues> ReportValues(const EconomyMonth& month);

// The 25 series of the graph screen, in the order of its file.
std::array<double, kGraphValues> GraphValues(const EconomyMonth& month);

// Rating (percent), real GNP, inflation and unemployment (percent).
std::array<double, kCycleSeries> HistoryValues(const EconomyMonth& month);

// The economy at the end of the month with the policy of that month
// proposed for the next: the instruments with the amounts and expected
// revenues the policy editor derives from them, the bases it derives them
// from and the rating; the elements no screen reads hold the model's
// state. Elements without a meaning are 0.
PhaseBlock PhaseValues(const EconomyMonth& month);
