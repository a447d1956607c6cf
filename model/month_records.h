// What the data files hold of one month of the model, element by element:
// the phase block, the report record, the graph record and the history
// values. Reports, graphs and history hold the values as their screens show
// them (billions of dollars, percent, dollars per hour); the phase block
// holds amounts in thousands of billions and rates and shares as fractions.
#pragma once

#include <array>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "reports/report_tables.h"
#include "model/economy_model.h"

inline constexpr int kGraphValues = 25;

// Where each report's values start in the month's record, by report.
namespace report {
inline constexpr int kDecisions = ValueOffsets[0];
inline constexpr int kExpenditure = ValueOffsets[1];
inline constexpr int kRealExpenditure = ValueOffsets[2];
inline constexpr int kIncome = ValueOffsets[3];
inline constexpr int kRealIncome = ValueOffsets[4];
inline constexpr int kNationalIncome = ValueOffsets[5];
inline constexpr int kPersonal = ValueOffsets[6];
inline constexpr int kBudget = ValueOffsets[7];
inline constexpr int kCorporateProfit = ValueOffsets[8];
inline constexpr int kCorporateBalance = ValueOffsets[9];
inline constexpr int kBankProfit = ValueOffsets[10];
inline constexpr int kBankBalance = ValueOffsets[11];
}  // namespace report

// The values of the twelve reports, each report's in the order of its
// columns.
std::array<double, kMonthValues> ReportValues(const EconomyMonth& month);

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
