// The arithmetic of the policy editors: the grid loaded from the phase
// block, the conversions after an edit, the checks, the budget figures, the
// cell texts and what is written back.
#include "policy/budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/game_state.h"

namespace {
using policy_mode::kFiscal;
using policy_mode::kMonetary;

// The editors work on the one global game state, so the tests prepare their input and read their
// results through this reference.
PhaseBlock& Phase() { return gameState.phase; }

// Every element a value of its own, so that a stray write shows.
void FillPhaseWithMarks() {
  for (int i = 0; i < kPhaseElements; ++i) Phase()[static_cast<std::size_t>(i)] = 1000.0 + i;
}

// The elements the editors read, all set to one value.
void SetEveryInput(double value) {
  for (const int i : {0, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 34, 63, 71, 119, 118, 142, 143, 105, 155, 164})
    Phase()[static_cast<std::size_t>(i)] = value;
}

// The global state is cleared before and after each test, so no element set by one test reaches
// the next.
class BudgetTest : public ::testing::Test {
 protected:
  void SetUp() override { gameState = {}; }
  void TearDown() override { gameState = {}; }
};
}  // namespace

TEST_F(BudgetTest, LoadsTheBasesGrownAndTheRowsOfBothModes) {
  PhaseBlock& p = Phase();
  // Growth in percent: each base below is its element, or sum of elements, times 1.1.
  p[34] = 10;
  p[63] = 2.0, p[71] = 1.0, p[119] = 0.5, p[142] = 0.1, p[143] = 0.2, p[118] = 0.3, p[105] = 3.0;
  p[0] = 0.2, p[2] = 0.7, p[4] = 0.1, p[6] = 0.13;
  p[1] = p[3] = p[5] = p[7] = 9.0;  // stale revenues: never read
  p[8] = 0.18, p[9] = 0.54, p[10] = 0.1, p[11] = 0.3, p[155] = 0.06;
  p[12] = -0.01, p[13] = -0.03, p[14] = 0.05, p[15] = 0.01;

  const PolicyGrid f = LoadPolicyGrid(kFiscal);
  EXPECT_EQ(f.mode, kFiscal);
  // The fourth base is the sum of three elements, (0.1 + 0.2 + 0.3) * 1.1 = 0.66; the fifth is the
  // GNP, 3.0 * 1.1.
  const double bases[] = {2.2, 1.1, 0.55, 0.66, 3.3};
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(f.base[i], bases[i - 1], 1e-12) << "base " << i;
  // Rows 1 to 4 compute the amount from the rate. Row 2 has a rate above one half, so it yields (1
  // - 0.7) * 1.1 = 0.33. Rows 5 and 6 come as stored. Row 7 has only an amount stored, and its
  // share is taken of the ungrown GNP: 0.06 / 3.0 = 0.02.
  const std::pair<double, double> rows[] = {{0.2, 0.44},   {0.7, 0.33},  {0.1, 0.055}, {0.13, 0.0858},
                                            {0.18, 0.54},  {0.1, 0.3},   {0.02, 0.06}};
  for (int r = 1; r <= kFiscalRows; ++r) {
    EXPECT_NEAR(f.rate[r], rows[r - 1].first, 1e-12) << "row " << r;
    EXPECT_NEAR(f.amount[r], rows[r - 1].second, 1e-12) << "row " << r;
  }

  const PolicyGrid m = LoadPolicyGrid(kMonetary);
  EXPECT_EQ(m.mode, kMonetary);
  EXPECT_DOUBLE_EQ(m.base[5], 3.3);
  EXPECT_DOUBLE_EQ(m.rate[1], -0.01);
  EXPECT_DOUBLE_EQ(m.amount[1], -0.03);
  EXPECT_DOUBLE_EQ(m.rate[2], 0.05);
  EXPECT_DOUBLE_EQ(m.rate[3], 0.12);  // the monthly rate shown yearly
  EXPECT_EQ(FormatRateCell(m.rate[3]), "12.00");
}

TEST_F(BudgetTest, TaxRevenuesFollowTheEffectiveRateAndAreNeverNegative) {
  struct Case {
    int row;
    double base, typed, revenue;
  };
  const Case cases[] = {
      {1, 2.0, 20, 0.4}, {2, 1.0, 70, 0.3},  {2, 1.0, 30, 0.3}, {2, 1.0, 50, 0.5},  {3, 1.0, 80, 0.2},
      {3, 1.0, 100, 0},  {4, 1.0, 70, 0.7},  {1, 1.0, 100, 1.0},
      {1, -1.0, 20, 0},  {2, -1.0, 70, 0},  // negative bases
  };
  // Indexed by row, so entry 0 is a filler. Row 4 sums three elements; setting one is enough, as
  // the others are 0 after the reset.
  const int baseElement[] = {0, 63, 71, 119, 142};
  for (const Case& c : cases) {
    gameState = {};
    Phase()[static_cast<std::size_t>(baseElement[c.row])] = c.base;
    PolicyGrid grid = LoadPolicyGrid(kFiscal);
    ApplyEdit(grid, c.row, 1, c.typed);
    EXPECT_DOUBLE_EQ(grid.rate[c.row], c.typed / 100) << "row " << c.row << " typed " << c.typed;
    EXPECT_NEAR(grid.amount[c.row], c.revenue, 1e-12) << "row " << c.row << " typed " << c.typed;
  }
  // One half itself is not folded; the first rate beyond it, 0.51, already counts as 0.49.
  EXPECT_EQ(EffectiveTaxRate(2, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(EffectiveTaxRate(3, 0.51), 0.49);
  EXPECT_EQ(EffectiveTaxRate(1, 0.7), 0.7);
  EXPECT_EQ(EffectiveTaxRate(4, 0.7), 0.7);

  // A negative rate as stored gives no revenue either.
  for (int row = 1; row <= 4; ++row) {
    gameState = {};
    Phase()[63] = Phase()[71] = Phase()[119] = Phase()[142] = 1.0;
    // The rates of rows 1 to 4 lie at the even elements 0, 2, 4 and 6, each followed by its
    // revenue.
    Phase()[static_cast<std::size_t>(2 * (row - 1))] = -0.3;
    EXPECT_EQ(LoadPolicyGrid(kFiscal).amount[row], 0.0) << "row " << row;
  }
}

// A turnover of 2.0 grown by 10 percent is 2.2, and 20 percent of it is 0.44. The amount cell
// shows a thousand times the stored value, the rate cell a hundred times.
TEST_F(BudgetTest, TheWorkedTurnoverExample) {
  Phase()[34] = 10;
  Phase()[63] = 2.0;
  PolicyGrid grid = LoadPolicyGrid(kFiscal);
  ApplyEdit(grid, 1, 1, 20);
  EXPECT_DOUBLE_EQ(grid.rate[1], 0.2);
  EXPECT_DOUBLE_EQ(grid.amount[1], 0.44);
  EXPECT_EQ(FormatAmountCell(grid.amount[1]), " 440.000");
  EXPECT_EQ(FormatRateCell(grid.rate[1]), "20.00");
}

// Column 1 is typed in percent and column 2 in thousandths of the stored unit; an edit of either
// recomputes the other. Typing 150 in row 6 stores 0.15, a share of 0.15 / 1.5 = 0.1. An invalid
// value is still stored in the grid, and RowIsValid only reports it, so the expected rate and
// amount are checked for refused rows too.
TEST_F(BudgetTest, EditsConvertBetweenShareAndAmountAndAreChecked) {
  struct Case {
    std::uint8_t mode;
    int row, column;
    double typed, rate, amount;
    bool valid;
  };
  // GNP 1.5, no growth; the largest withdrawal 5 % of the GNP.
  const Case cases[] = {
      {kFiscal, 5, 2, 2000, 2.0 / 1.5, 2.0, false},  // purchases above the GNP
      {kFiscal, 5, 2, 1500, 1.0, 1.5, true},
      {kFiscal, 5, 1, 20, 0.2, 0.3, true},
      {kFiscal, 6, 2, 150, 0.1, 0.15, true},
      {kFiscal, 6, 1, 100.1, 1.001, 1.5015, false},
      {kFiscal, 1, 1, 100, 1.0, 0, true},
      {kFiscal, 1, 1, 100.1, 1.001, 0, false},
      {kFiscal, 4, 1, 100.1, 1.001, 0, false},
      {kMonetary, 1, 1, -4.9, -0.049, -0.0735, true},
      {kMonetary, 1, 1, -5.1, -0.051, -0.0765, false},
      {kMonetary, 1, 1, 0, 0, 0, true},
      {kMonetary, 1, 1, 300, 3.0, 4.5, true},  // no upper limit
      {kMonetary, 1, 2, -74, -0.074 / 1.5, -0.074, true},
      {kMonetary, 1, 2, -76.5, -0.051, -0.0765, false},
      {kMonetary, 2, 1, 500, 5.0, 0, true},
      {kMonetary, 3, 1, 999, 9.99, 0, true},
  };
  for (const Case& c : cases) {
    gameState = {};
    Phase()[105] = 1.5;
    Phase()[164] = 0.05;
    PolicyGrid grid = LoadPolicyGrid(c.mode);
    ApplyEdit(grid, c.row, c.column, c.typed);
    const std::string name = "mode " + std::to_string(c.mode) + " row " + std::to_string(c.row) + " column " +
                             std::to_string(c.column) + " typed " + std::to_string(c.typed);
    EXPECT_NEAR(grid.rate[c.row], c.rate, 1e-12) << name;
    EXPECT_NEAR(grid.amount[c.row], c.amount, 1e-12) << name;
    EXPECT_EQ(RowIsValid(grid, c.row), c.valid) << name;
  }
}

TEST_F(BudgetTest, TheMonthlyDiscountRateIsTypedYearly) {
  Phase()[15] = 0.01;
  PolicyGrid grid = LoadPolicyGrid(kMonetary);
  EXPECT_EQ(FormatRateCell(grid.rate[3]), "12.00");
  // 24 percent a year is 0.24 in the grid; storing divides it by 12, which gives 0.02 a month.
  ApplyEdit(grid, 3, 1, 24);
  StorePolicyGrid(grid);
  EXPECT_DOUBLE_EQ(Phase()[15], 0.02);
}

// The spending is 0.11 + 0.055 + 0.011 = 0.176, the last part being the repayment from element
// 155. The shares add up to 0.1 + 0.05 + 0.011 = 0.161, and the deficit is 0.176 - 0.055 = 0.121.
TEST_F(BudgetTest, BudgetFiguresAndTheDeficitShareOfTheUngrownGnp) {
  PhaseBlock& p = Phase();
  p[34] = 10, p[105] = 1.0, p[63] = 1.0, p[155] = 0.011;
  PolicyGrid grid = LoadPolicyGrid(kFiscal);
  ApplyEdit(grid, 1, 1, 5);    // revenue 0.055
  ApplyEdit(grid, 5, 1, 10);   // 0.11 of the grown GNP 1.1
  ApplyEdit(grid, 6, 2, 55);   // 0.055, a share of 0.05
  const BudgetFigures f = ComputeBudgetFigures(grid);
  EXPECT_NEAR(f.revenueAmount, 0.055, 1e-12);
  EXPECT_NEAR(f.spendingAmount, 0.176, 1e-12);
  EXPECT_NEAR(f.spendingShare, 0.161, 1e-12);
  EXPECT_NEAR(f.deficitAmount, 0.121, 1e-12);
  // The growth of 10 percent keeps the two possible divisors apart: the grown GNP would give 0.11.
  EXPECT_NEAR(f.deficitShare, 0.121, 1e-12);  // of phase[105], not of base[5] = 1.1
  EXPECT_EQ(FormatTotalShare(f.deficitShare), "12.10");
}

// A cell has a fixed room, so decimals give way to digits and signs: -9.90 keeps two, -10.0 only
// one. Long amounts are cut, not rounded: 12345.678 shows as 12345.67. For total shares the number
// of decimals is chosen before rounding, so 0.99999 shows as 100.00 but 1.0 as 100.0.
TEST_F(BudgetTest, CellAndTotalTexts) {
  struct Case {
    // The formatter is part of the case, so one table serves all four.
    std::string (*format)(double);
    double value;
    const char* text;
  };
  const Case cases[] = {
      {FormatRateCell, 0.2, "20.00"},         {FormatRateCell, 0.05, " 5.00"},
      {FormatRateCell, 0.12346, "12.35"},     {FormatRateCell, -0.099, "-9.90"},
      {FormatRateCell, -0.1, "-10.0"},        {FormatRateCell, -0.051, "-5.10"},
      {FormatRateCell, 1234.5, "123450.0"},   // cut to 8
      {FormatAmountCell, 0.44, " 440.000"},   {FormatAmountCell, -0.05, " -50.000"},
      {FormatAmountCell, -0.1, " -100.00"},   {FormatAmountCell, 12.345678, "12345.67"},
      {FormatAmountCell, 0, "   0.000"},
      {FormatTotalShare, 1.2346, "123.5"},    {FormatTotalShare, 0.5, "50.00"},
      {FormatTotalShare, 0.99999, "100.00"},  {FormatTotalShare, 1.0, "100.0"},
      {FormatTotalShare, -2.0, "-200.00"},
      {FormatTotalAmount, 0.44, " 440.000"},  {FormatTotalAmount, -0.5, "-500.000"},
      {FormatTotalAmount, -1.5, "-1500.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.format(c.value), c.text) << c.value;
  }
}

// Storing must leave alone what the grid merely read, such as the bases, the growth and the
// repayment in element 155; a stray write there would spoil data that the editors do not own.
TEST_F(BudgetTest, StoringWritesOnlyTheElementsOfItsMode) {
  for (const std::uint8_t mode : {kFiscal, kMonetary}) {
    FillPhaseWithMarks();
    Phase()[34] = 0;
    PolicyGrid grid = LoadPolicyGrid(mode);
    // The rows are filled up to kFiscalRows in both modes, so a monetary grid holds values in rows
    // it has no use for, and storing one of them outside its range would show. Rates and amounts
    // differ by a factor of ten, so a swap of the two shows as well.
    for (int r = 1; r <= kFiscalRows; ++r) grid.rate[r] = r / 10.0, grid.amount[r] = r / 100.0;
    // A copy, taken after the marks are set and before the store.
    const PhaseBlock before = Phase();
    StorePolicyGrid(grid);
    // Fiscal values fill elements 0 to 11, monetary ones 12 to 15.
    const int first = mode == kFiscal ? 0 : 12, last = mode == kFiscal ? 11 : 15;
    for (int i = 0; i < kPhaseElements; ++i) {
      if (i >= first && i <= last) continue;
      EXPECT_EQ(Phase()[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])
          << "mode " << int(mode) << " element " << i;
    }
    if (mode == kFiscal) {
      for (int r = 1; r <= 6; ++r) {
        // Each row takes a pair: row 3 has its rate in element 4 and its amount in element 5.
        EXPECT_EQ(Phase()[static_cast<std::size_t>(2 * r - 2)], r / 10.0);
        EXPECT_EQ(Phase()[static_cast<std::size_t>(2 * r - 1)], r / 100.0);
      }
    } else {
      // Of the monetary rows only the first stores an amount. The third is divided by 12, because
      // the grid holds it yearly.
      const double expected[] = {0.1, 0.01, 0.2, 0.3 / 12};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Phase()[static_cast<std::size_t>(12 + i)], expected[i]);
    }
  }
}

// A GNP of 0 leaves no share to compute: every share made from it is 0, so
// every field can be left.
TEST_F(BudgetTest, AGnpOfZeroGivesSharesOfZero) {
  // A growth of -100 percent brings the tax bases to 0 as well, not just the GNP.
  for (const double growth : {0.0, 10.0, -100.0}) {
    gameState = {};
    PhaseBlock& p = Phase();
    p[34] = growth, p[105] = 0, p[155] = 0.05, p[63] = 1.0;
    PolicyGrid grid = LoadPolicyGrid(kFiscal);
    EXPECT_EQ(grid.rate[7], 0.0);
    // The repaid amount stays as stored; only its share becomes 0.
    EXPECT_EQ(grid.amount[7], 0.05);
    for (const int row : {5, 6}) {
      // The 200 divides a real amount by 0, and the 0 after it covers 0 / 0. It also leaves both
      // spending rows empty for the deficit below.
      for (const double typed : {200.0, 0.0}) {
        ApplyEdit(grid, row, 2, typed);
        EXPECT_EQ(grid.rate[row], 0.0) << "row " << row << " typed " << typed;
        EXPECT_TRUE(RowIsValid(grid, row)) << "row " << row << " typed " << typed;
      }
    }
    ApplyEdit(grid, 1, 1, 20);
    const BudgetFigures f = ComputeBudgetFigures(grid);
    // The deficit is 0.05 less the tax revenue: about -0.15 without growth, -0.17 with 10 percent,
    // and 0.05 with -100 percent. It is never 0, so the share of 0 that follows comes from the GNP
    // and not from an even budget.
    EXPECT_NE(f.deficitAmount, 0.0);
    EXPECT_EQ(f.deficitShare, 0.0);
    EXPECT_EQ(FormatTotalShare(f.deficitShare), " 0.00");

    PolicyGrid money = LoadPolicyGrid(kMonetary);
    // Element 164 is 0 here, so no withdrawal is allowed at all; the -50 still passes, because the
    // share that is checked is 0.
    for (const double typed : {-50.0, 0.0, 50.0}) {
      ApplyEdit(money, 1, 2, typed);
      EXPECT_EQ(money.rate[1], 0.0) << "growth " << growth << " typed " << typed;
      EXPECT_TRUE(RowIsValid(money, 1));
    }
  }
  // With nothing repaid either, the share is still 0.
  gameState = {};
  EXPECT_EQ(LoadPolicyGrid(kFiscal).rate[7], 0.0);
  EXPECT_EQ(ComputeBudgetFigures(LoadPolicyGrid(kFiscal)).deficitShare, 0.0);
}

// Values at the ends of the file's range, and bases that make no sense,
// still give numbers and texts that fit their cells.
TEST_F(BudgetTest, ExtremeInputsGiveFiniteFiguresAndShortTexts) {
  // A double holds the products of such values: 1.7e38 squared is about 2.9e76. The 0.0 tries the
  // divisions, the negative values try the signs, and the largest try the width of the texts.
  const double extremes[] = {1.7e38, -1.7e38, 0.0, -1.0, 2.9e-39};
  const double typedValues[] = {0, 100, 99999, 0.001};
  for (const double value : extremes) {
    for (const std::uint8_t mode : {kFiscal, kMonetary}) {
      gameState = {};
      // The growth and the withdrawal limit take the extreme value too, not only the bases and
      // rates.
      SetEveryInput(value);
      PolicyGrid grid = LoadPolicyGrid(mode);
      const int rows = mode == kFiscal ? kFiscalRows : kMonetaryRows;
      // Edits build on one another in the same grid, and each state on the way is kept, beginning
      // with the grid as loaded, so the checks below see every step.
      std::vector<PolicyGrid> states = {grid};
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 2; ++c)
          for (const double typed : typedValues) {
            ApplyEdit(grid, r, c, c == 2 ? typed * 1000 : typed);
            // The verdict does not matter here: refused values stay in the grid and must still
            // give finite figures.
            RowIsValid(grid, r);
            states.push_back(grid);
          }
      for (const PolicyGrid& g : states) {
        // Monetary grids are put through the budget figures as well and must give finite numbers
        // there too.
        const BudgetFigures f = ComputeBudgetFigures(g);
        const std::string name = "value " + std::to_string(value) + " mode " + std::to_string(mode);
        for (const double figure :
             {f.revenueAmount, f.spendingShare, f.spendingAmount, f.deficitAmount, f.deficitShare})
          EXPECT_TRUE(std::isfinite(figure)) << name;
        for (const std::string& text : {FormatTotalAmount(f.revenueAmount), FormatTotalShare(f.spendingShare),
                                        FormatTotalAmount(f.deficitAmount), FormatTotalShare(f.deficitShare)})
          EXPECT_LE(text.size(), 8u) << name;
        for (int r = 1; r <= rows; ++r) {
          EXPECT_TRUE(std::isfinite(g.rate[r]) && std::isfinite(g.amount[r])) << name << " row " << r;
          EXPECT_LE(FormatRateCell(g.rate[r]).size(), 8u) << name << " row " << r;
          EXPECT_LE(FormatAmountCell(g.amount[r]).size(), 8u) << name << " row " << r;
        }
      }
    }
  }
}
