// The arithmetic of the policy editors: the instruments of the month copied
// from the game state into a working table in the player's units, the
// figures derived from them, the checks, and the writing back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/game_state.h"

namespace policy_mode {
inline constexpr std::uint8_t kFiscal = 0;
inline constexpr std::uint8_t kMonetary = 1;
}  // namespace policy_mode

inline constexpr int kFiscalRows = 7;
inline constexpr int kMonetaryRows = 3;

// Rows and bases are numbered from 1; element 0 is unused.
struct PolicyGrid {
  std::uint8_t mode = policy_mode::kFiscal;
  std::array<double, kFiscalRows + 1> rate{};    // column 1: a rate or share, as a fraction
  std::array<double, kFiscalRows + 1> amount{};  // column 2: thousands of billions of dollars
  std::array<double, 6> base{};                  // the four tax bases and the GNP, grown
};

struct BudgetFigures {
  double revenueAmount = 0;
  double spendingShare = 0;
  double spendingAmount = 0;
  double deficitAmount = 0;
  double deficitShare = 0;
};

PolicyGrid LoadPolicyGrid(std::uint8_t mode);
// The rate a tax's base is multiplied by: a profit tax (rows 2 and 3) above
// one half yields as much as its complement.
double EffectiveTaxRate(int row, double rate);
// Stores the typed number (in shown units) and recomputes the row's other
// column.
void ApplyEdit(PolicyGrid& grid, int row, int column, double typed);
bool RowIsValid(const PolicyGrid& grid, int row);
BudgetFigures ComputeBudgetFigures(const PolicyGrid& grid);
void StorePolicyGrid(const PolicyGrid& grid);
// The same into another phase block.
void StorePolicyGridInto(const PolicyGrid& grid, PhaseBlock& phase);

// The decimals a cell shows a rate (× 100) or an amount (× 1000) with.
int RateCellDecimals(double rate);
int AmountCellDecimals(double amount);
// The texts of the cells and totals, at most 8 characters.
std::string FormatRateCell(double rate);
std::string FormatAmountCell(double amount);
std::string FormatTotalShare(double share);
std::string FormatTotalAmount(double amount);
