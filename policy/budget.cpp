/*
 * Moves the policy instruments between the phase block and a PolicyGrid, and does the sums on the
 * grid. LoadPolicyGrid scales the bases by the growth percentage and fills the rows of one mode;
 * ApplyEdit then changes a row and its derived column, RowIsValid judges the result, and
 * ComputeBudgetFigures adds up the fiscal rows. Edits stay in the grid until StorePolicyGrid
 * writes them back. The format functions turn the grid's units into the shown ones.
 */
#include "policy/budget.h"

#include <algorithm>
#include <cmath>

#include "data/game_state.h"
#include "data/real48.h"

namespace {
// Elements of the phase block.
constexpr int kGrowthPercent = 34;
constexpr int kTurnoverBase = 63, kCorporateBase = 71, kBankBase = 119;
constexpr int kIncomeBaseParts[3] = {142, 143, 118};
constexpr int kGnp = 105, kDebtRepaid = 155, kLargestWithdrawal = 164;
constexpr int kCellCapacity = 8;

const PhaseBlock& Phase() { return gameState.phase; }

// A share of an amount in the GNP. With a GNP of 0 the quotient has no
// value; the share is then 0, so that every number field can be left.
double ShareOf(double amount, double gnp) {
  const double share = amount / gnp;
  return std::isfinite(share) ? share : 0.0;
}

double ExpectedRevenue(const PolicyGrid& grid, int row) {
  // A profit tax of 0.6 brings in 0.4 of its base; a negative product counts as no revenue.
  return std::max(0.0, EffectiveTaxRate(row, grid.rate[row]) * grid.base[row]);
}

// Rows where either column may be typed and the other follows from it through the grown GNP in
// base[5].
bool ConvertsBetweenColumns(const PolicyGrid& grid, int row) {
  return grid.mode == policy_mode::kFiscal ? row == 5 || row == 6 : row == 1;
}
}  // namespace

double EffectiveTaxRate(int row, double rate) {
  return (row == 2 || row == 3) && rate > 0.5 ? 1 - rate : rate;
}

PolicyGrid LoadPolicyGrid(std::uint8_t mode) {
  const PhaseBlock& p = Phase();
  PolicyGrid grid;
  grid.mode = mode;
  const double g = 1 + p[kGrowthPercent] / 100;
  grid.base[1] = p[kTurnoverBase] * g;
  grid.base[2] = p[kCorporateBase] * g;
  grid.base[3] = p[kBankBase] * g;
  grid.base[4] = (p[kIncomeBaseParts[0]] + p[kIncomeBaseParts[1]] + p[kIncomeBaseParts[2]]) * g;
  grid.base[5] = p[kGnp] * g;
  if (mode == policy_mode::kFiscal) {
    for (int row = 1; row <= 4; ++row) {
      grid.rate[row] = p[2 * (row - 1)];
      // The stored amounts of the taxes are not read: they are worked out again from the rate and
      // the grown base, which must both be set by now.
      grid.amount[row] = ExpectedRevenue(grid, row);
    }
    grid.rate[5] = p[8];
    grid.amount[5] = p[9];
    grid.rate[6] = p[10];
    grid.amount[6] = p[11];
    grid.rate[7] = ShareOf(p[kDebtRepaid], p[kGnp]);
    grid.amount[7] = p[kDebtRepaid];
  } else {
    grid.rate[1] = p[12];
    grid.amount[1] = p[13];
    grid.rate[2] = p[14];
    grid.rate[3] = p[15] * 12;  // shown as a yearly rate
  }
  return grid;
}

void ApplyEdit(PolicyGrid& grid, int row, int column, double typed) {
  // Typed 25 in the first column becomes 0.25; typed 150 in the second becomes 0.15.
  if (column == 1) grid.rate[row] = typed / 100;
  else grid.amount[row] = typed / 1000;
  if (grid.mode == policy_mode::kMonetary && row > 1) return;
  if (ConvertsBetweenColumns(grid, row)) {
    if (column == 1) grid.amount[row] = grid.rate[row] * grid.base[5];
    else grid.rate[row] = ShareOf(grid.amount[row], grid.base[5]);
  } else if (grid.mode == policy_mode::kFiscal && row <= 4) {
    grid.amount[row] = ExpectedRevenue(grid, row);
  }
}

bool RowIsValid(const PolicyGrid& grid, int row) {
  // ApplyEdit has already turned a typed amount into its share, so this also refuses a spending
  // amount above the grown GNP.
  if (grid.mode == policy_mode::kFiscal) return grid.rate[row] <= 1.0;
  return row != 1 || grid.rate[1] >= -Phase()[kLargestWithdrawal];
}

BudgetFigures ComputeBudgetFigures(const PolicyGrid& grid) {
  BudgetFigures f;
  f.revenueAmount = grid.amount[1] + grid.amount[2] + grid.amount[3] + grid.amount[4];
  f.spendingShare = grid.rate[5] + grid.rate[6] + grid.rate[7];
  f.spendingAmount = grid.amount[5] + grid.amount[6] + grid.amount[7];
  f.deficitAmount = f.spendingAmount - f.revenueAmount;
  // not-bug: the deficit share is of the GNP itself, the shares of the rows
  // of the grown GNP, so with growth the two do not add up.
  f.deficitShare = ShareOf(f.deficitAmount, Phase()[kGnp]);
  return f;
}

void StorePolicyGrid(const PolicyGrid& grid) { StorePolicyGridInto(grid, gameState.phase); }

void StorePolicyGridInto(const PolicyGrid& grid, PhaseBlock& p) {
  if (grid.mode == policy_mode::kFiscal) {
    // Row 7 is left out, as LoadPolicyGrid derives it from the debt repaid; the monetary elements
    // are not touched.
    for (int row = 1; row <= 6; ++row) {
      p[2 * (row - 1)] = grid.rate[row];
      p[2 * (row - 1) + 1] = grid.amount[row];
    }
  } else {
    p[12] = grid.rate[1];
    p[13] = grid.amount[1];
    p[14] = grid.rate[2];
    // Undoes the factor of 12 that LoadPolicyGrid applied.
    p[15] = grid.rate[3] / 12;
  }
}

// Drops a digit to stay in five characters: -12.34 would take six, -12.3 takes five.
int RateCellDecimals(double rate) { return rate <= -0.1 ? 1 : 2; }
int AmountCellDecimals(double amount) { return amount <= -0.1 ? 2 : 3; }

std::string FormatRateCell(double rate) { return FormatReal(rate * 100, 5, RateCellDecimals(rate), kCellCapacity); }
std::string FormatAmountCell(double amount) {
  return FormatReal(amount * 1000, 8, AmountCellDecimals(amount), kCellCapacity);
}
std::string FormatTotalShare(double share) { return FormatReal(share * 100, 5, share >= 1.0 ? 1 : 2, kCellCapacity); }
std::string FormatTotalAmount(double amount) { return FormatReal(amount * 1000, 8, 3, kCellCapacity); }
