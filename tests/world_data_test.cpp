// The data files of the demo world, read back as the program reads them:
// the registry and its three player states, the sizes of each player's
// files, the report header records on their layouts, and the accounting
// identities that tie the figures of every month together.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/real48.h"
#include "data/registry.h"
#include "model/month_records.h"
#include "reports/report_tables.h"
#include "start/game_files.h"
#include "tests/headless_fixture.h"
#include "world/report_headers.h"
#include "world/world_data.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each value takes six bytes. An incomplete value at the end is dropped without a word, so the
// exact file lengths are checked separately, in EachGameFileHasTheLengthOfItsGame.
std::vector<double> ReadReals(const std::filesystem::path& path) {
  const Bytes bytes = ReadBytes(path);
  std::vector<double> values;
  for (std::size_t i = 0; i + 6 <= bytes.size(); i += 6) values.push_back(DecodeReal48At(&bytes[i]));
  return values;
}

// One player's game as the files hold it.
struct Game {
  std::string dir;  // "PRS1"
  int months = 0;   // monthIndex + 1
  std::vector<double> reports, graphs;
  // Oldest cycle first; the last one is the cycle being played and has as many months as the game.
  std::vector<CycleRecord> history;
};

// One month of a game across its files; `before` is the month before, or
// null for the first.
struct Month {
  // The pointers of a Month lead into the vectors of a Game and hold only while that Game lives
  // and its vectors keep their size.
  const double* r = nullptr;  // the 93 report values
  const double* g = nullptr;  // the 25 graph values
  const double* before = nullptr;
  const double* graphsBefore = nullptr;
  const CycleRecord* cycle = nullptr;  // the current one, the last of the history
  // Month number from 0, which is also the index into each series of the current cycle.
  int k = 0;
  // Series 0 is the rating, 1 real GNP, 2 inflation and 3 unemployment.
  double History(int series) const { return cycle->series[series][k]; }
};

// Both sides are plain function pointers, so the lambdas in the tables cannot capture anything:
// whatever an identity needs must come from the Month.
struct Identity {
  const char* name;
  double (*lhs)(const Month&);
  double (*rhs)(const Month&);
};

// Values of the files carry a 39-bit fraction, sums of them a little more
// rounding: equal to nine digits of the larger side.
bool Agree(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Adds count values starting at from. The reports often keep a total right behind its parts, so
// Sum(m.r, r::kExpenditure, 4) is compared with the value at kExpenditure + 4.
double Sum(const double* values, int from, int count) {
  double sum = 0;
  for (int i = from; i < from + count; ++i) sum += values[i];
  return sum;
}

namespace r = report;

// Positions in the graph record.
namespace g {
// Offsets from 0 within the 25 values of one month. Positions 3, 11, 13, 17 and 24 have no name
// because no check here uses them.
constexpr int kOutput = 0, kWageRate = 1, kRealWageRate = 2, kIncomes = 4, kExpenses = 5, kUnemployment = 6;
constexpr int kPriceIndex = 7, kGrossProfitRate = 8, kInflation = 9, kInvestment = 10, kNetProfitRate = 12;
constexpr int kCorporateEquity = 14, kMoney = 15, kBankEquity = 16, kPurchases = 18, kDeficitShare = 19;
constexpr int kTransfers = 20, kDebt = 21, kGnp = 22, kRealGnp = 23;
}  // namespace g

// Money, deposits and state bonds of the households: all money less the
// firms' cash, all state debt less the banks' bonds. Their saving is what
// this grows by plus what they lend abroad (net exports): the accounts of
// firms, banks, the state and the central bank leave it no other place.
double HouseholdWealth(const double* reports, const double* graphs) {
  // With money 500, firms' cash 80, state debt 300 and 100 of it held by banks, the households
  // have 500 - 80 + 300 - 100 = 620.
  return graphs[g::kMoney] - reports[r::kCorporateBalance + 2] + graphs[g::kDebt] - reports[r::kBankBalance + 3];
}
}  // namespace

// Every test gets freshly written game data in dir. Games reads it into memory, and
// ExpectEveryMonth runs a table of identities over what Games returns.
class WorldDataTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteGameData(dir);
  }

  // The players with a directory, read through the program's registry.
  std::vector<Game> Games() {
    // Loading fills the global registry, which stays readable after the close; the return value is
    // the number of rows in use.
    const int rows = LoadRegistry();
    CloseRegistry();
    std::vector<Game> games;
    for (int i = 0; i < rows; ++i) {
      const PlayerRecord& player = registry.players[static_cast<std::size_t>(i)];
      // Code 0 marks a player without a directory, who has no files to read.
      if (player.dirCode == 0) continue;
      Game game;
      game.dir = std::string(PlayerDirName(player).view());
      // monthIndex counts from 0, so a game whose index is 4 has five months in its files.
      game.months = player.monthIndex + 1;
      game.reports = ReadReals(dir / game.dir / "Reports.prz");
      game.graphs = ReadReals(dir / game.dir / "Graphs.prz");
      const Bytes history = ReadBytes(dir / game.dir / "PlHis.prz");
      // Takes whole records only; that nothing is left over at the end is checked with the file
      // lengths.
      for (std::size_t at = 0; at + kCycleRecordSize <= history.size(); at += kCycleRecordSize)
        game.history.push_back(DecodeCycleRecord(&history[at]));
      games.push_back(std::move(game));
    }
    return games;
  }

  // Checks each identity on every month of every game.
  void ExpectEveryMonth(const std::vector<Identity>& identities, bool needsMonthBefore = false) {
    const std::vector<Game> games = Games();
    // Without a game the loops below would check nothing and the test would pass.
    ASSERT_FALSE(games.empty());
    for (const Game& game : games) {
      // These lengths must hold before the pointers below are formed: they guarantee that the
      // block of every month lies inside its vector. As fatal checks they leave this helper at the
      // first mismatch.
      ASSERT_EQ(game.reports.size(), static_cast<std::size_t>(game.months * kMonthValues)) << game.dir;
      ASSERT_EQ(game.graphs.size(), static_cast<std::size_t>(game.months * kGraphValues)) << game.dir;
      ASSERT_FALSE(game.history.empty()) << game.dir;
      // Identities that read before or graphsBefore have to start at month 1, since both are null
      // in month 0.
      for (int k = needsMonthBefore ? 1 : 0; k < game.months; ++k) {
        Month m;
        // Months lie one after the other, 93 values each: month 3 starts at value 279, and its
        // month before at 186.
        m.r = &game.reports[static_cast<std::size_t>(k * kMonthValues)];
        m.g = &game.graphs[static_cast<std::size_t>(k * kGraphValues)];
        if (k > 0) {
          m.before = m.r - kMonthValues;
          m.graphsBefore = m.g - kGraphValues;
        }
        m.cycle = &game.history.back();
        m.k = k;
        // A failed identity does not stop the loop, so one run reports every month and identity
        // that disagrees.
        for (const Identity& identity : identities) {
          const double lhs = identity.lhs(m), rhs = identity.rhs(m);
          EXPECT_TRUE(Agree(lhs, rhs)) << game.dir << " month " << k << ": " << identity.name << ": " << lhs
                                       << " against " << rhs;
        }
      }
    }
  }
};

TEST_F(WorldDataTest, TheRegistryHasPlayersInAllThreeStates) {
  const int rows = LoadRegistry();
  CloseRegistry();
  ASSERT_GE(rows, 3);
  // dirCode tells the states apart: 0 is no directory, 1 to 15 a directory with history only, 16
  // and above a directory with a saved game.
  bool withoutDirectory = false, withHistoryOnly = false, withSavedGame = false;
  std::bitset<16> dirs;
  for (int i = 0; i < rows; ++i) {
    const PlayerRecord& player = registry.players[static_cast<std::size_t>(i)];
    EXPECT_FALSE(player.name.empty());
    // The cast is needed because char may be signed, and a letter from the upper half of the code
    // page would then compare as negative.
    EXPECT_GE(static_cast<std::uint8_t>(player.name.text[0]), 0x80) << "a Russian name in code page 866";
    const bool hasDir = player.dirCode != 0;
    withoutDirectory |= !hasDir;
    withHistoryOnly |= hasDir && player.dirCode < 16;
    withSavedGame |= player.dirCode >= 16;
    EXPECT_EQ(std::filesystem::is_directory(dir / std::string(PlayerDirName(player).view())), hasDir);
    if (!hasDir) continue;
    // The remainder by 16 is the directory number, with or without a saved game: codes 1 and 17
    // both mean directory 1 and would clash.
    EXPECT_FALSE(dirs.test(player.dirCode % 16)) << "two players in one directory";
    dirs.set(player.dirCode % 16);
  }
  EXPECT_TRUE(withoutDirectory);
  EXPECT_TRUE(withHistoryOnly);
  EXPECT_TRUE(withSavedGame);
}

TEST_F(WorldDataTest, EachGameFileHasTheLengthOfItsGame) {
  for (const Game& game : Games()) {
    const std::filesystem::path d = dir / game.dir;
    EXPECT_EQ(std::filesystem::file_size(d / "Faza.dat"), static_cast<std::uintmax_t>(kPhaseFileBytes)) << game.dir;
    // 93 values of six bytes a month, so a game of three months has 3 * 93 * 6 = 1674 bytes. A
    // month in the graph file is 25 values, or 150 bytes.
    EXPECT_EQ(std::filesystem::file_size(d / "Reports.prz"), static_cast<std::uintmax_t>(game.months * 93 * 6));
    EXPECT_EQ(std::filesystem::file_size(d / "Graphs.prz"), static_cast<std::uintmax_t>(game.months * 150));
    const auto historyBytes = std::filesystem::file_size(d / "PlHis.prz");
    EXPECT_EQ(historyBytes % kCycleRecordSize, 0u) << game.dir;
    // Fatal, because back() below needs at least one cycle.
    ASSERT_GE(game.history.size(), 2u) << game.dir << ": past cycles and the current one";
    for (const CycleRecord& cycle : game.history) {
      EXPECT_GE(cycle.monthCount, 1);
      EXPECT_LE(cycle.monthCount, kCycleMonths);
    }
    // ExpectEveryMonth indexes the last cycle with the month of the game, which is right only
    // while the two lengths agree.
    EXPECT_EQ(game.history.back().monthCount, game.months) << game.dir << ": the current cycle is the game";
  }
}

// So that the history screen shows several colours and both kinds of row.
TEST_F(WorldDataTest, OneHistoryHoldsCyclesOfThreeLengthsOneOfThemAMonth) {
  bool found = false;
  for (const Game& game : Games()) {
    // The set keeps each length once, so cycles of 1, 5, 5 and 12 months count as three lengths.
    // One game alone must meet both conditions; lengths are not gathered across games.
    std::set<int> lengths;
    for (const CycleRecord& cycle : game.history) lengths.insert(cycle.monthCount);
    found |= lengths.size() >= 3 && lengths.count(1) == 1;
  }
  EXPECT_TRUE(found);
}

TEST_F(WorldDataTest, APhaseFileLoadsAsTheLastMonthOfItsGame) {
  for (const Game& game : Games()) {
    // Cleared for each game, so that nothing loaded for the one before can make a check pass.
    gameState = {};
    // The directory is given with a trailing backslash, in the DOS manner, as a prefix for file
    // names.
    gameState.playerDir = game.dir + "\\";
    ASSERT_EQ(Run(LoadPhase), -1) << game.dir;
    const PhaseBlock& phase = gameState.phase;
    // The saved phase belongs to the end of the game, so it is compared with the last block of the
    // reports, at (months - 1) * 93.
    const double* last = &game.reports[static_cast<std::size_t>((game.months - 1) * kMonthValues)];
    // phase[34] is a percentage: 2 gives a factor of 1.02.
    const double growth = 1 + phase[34] / 100;  // of the bases into the next month
    // The two files use different units. Amounts in the reports are 1000 times those of the phase,
    // and rates are percentages there but fractions here, so a turnover tax of 0.2 matches 20. The
    // discount rate has a factor of 1200: 0.01 matches 12. Consumption includes the turnover tax,
    // which is divided out to get its base: 1200 at 20 % gives 1200 / 1.2 = 1000, or 1 in the
    // phase. The editor's rows stay within the phase: a share of 0.2, a GNP of 5 and growth of
    // 1.02 must give 1.02.
    const struct {
      const char* name;
      double file, phase;
    } cases[] = {
        {"rating", game.history.back().series[0][game.months - 1], 100 * phase[kRatingElement]},
        {"GNP", last[r::kExpenditure + 4], 1000 * phase[105]},
        {"turnover tax base: consumption at producer prices",
         last[r::kExpenditure + 0] / (1 + last[r::kDecisions + 0] / 100), 1000 * phase[63]},
        {"corporate tax base: profit", last[r::kCorporateProfit + 2], 1000 * phase[71]},
        {"bank tax base: bank profit", last[r::kBankProfit + 2], 1000 * phase[119]},
        {"income tax base", last[r::kPersonal + 0] + last[r::kPersonal + 1] + last[r::kPersonal + 2],
         1000 * (phase[142] + phase[143] + phase[118])},
        {"turnover tax rate", last[r::kDecisions + 0], 100 * phase[0]},
        {"income tax rate", last[r::kDecisions + 3], 100 * phase[6]},
        {"purchases share", last[r::kDecisions + 4], 100 * phase[8]},
        {"reserve requirement", last[r::kDecisions + 7], 100 * phase[14]},
        {"discount rate", last[r::kDecisions + 8], 1200 * phase[15]},
        {"purchases as the editor converts them", phase[8] * phase[105] * growth, phase[9]},
        {"transfers as the editor converts them", phase[10] * phase[105] * growth, phase[11]},
        {"emission as the editor converts it", phase[12] * phase[105] * growth, phase[13]},
        {"expected turnover tax", phase[0] * phase[63] * growth, phase[1]},
        {"expected income tax", phase[6] * (phase[142] + phase[143] + phase[118]) * growth, phase[7]},
        {"phase tail: month index", game.months - 1.0, gameState.phaseTail[0]},
    };
    for (const auto& c : cases) EXPECT_TRUE(Agree(c.file, c.phase)) << game.dir << ": " << c.name;
    EXPECT_GT(phase[155], 0) << "debt repayment";
    EXPECT_GT(phase[164], 0) << "largest withdrawal";
  }
}

TEST_F(WorldDataTest, TheFiguresStayPlausible) {
  // Both bounds are allowed values. The series numbers are those of CycleRecord::series.
  const struct {
    const char* name;
    int series;
    double low, high;
  } ranges[] = {{"rating", 0, 5, 95}, {"real GNP", 1, 150, 400}, {"inflation", 2, -5, 20}, {"unemployment", 3, 2, 14}};
  // Past cycles are checked as well as the current one, each only up to its own monthCount; what a
  // series holds after that is not looked at.
  for (const Game& game : Games())
    for (const CycleRecord& cycle : game.history)
      for (int k = 0; k < cycle.monthCount; ++k)
        for (const auto& range : ranges) {
          const double v = cycle.series[range.series][k];
          // Written as being inside the range, so that a value that is not a number fails too.
          EXPECT_TRUE(v >= range.low && v <= range.high)
              << game.dir << " month " << k << ": " << range.name << " " << v;
        }
  for (const Game& game : Games())
    for (int k = 0; k < game.months; ++k) {
      const double* m = &game.reports[static_cast<std::size_t>(k * kMonthValues)];
      // The graph file has its own stride: the debt of month 2 is value 2 * 25 + 21 = 71.
      const double debt = game.graphs[static_cast<std::size_t>(k * kGraphValues + g::kDebt)];
      EXPECT_GT(m[r::kBankBalance + 3], 0) << game.dir << " month " << k << ": bonds held by banks";
      // What the banks do not hold of the state debt belongs to the households, the same split
      // that HouseholdWealth makes, and it must stay above zero.
      EXPECT_GT(debt - m[r::kBankBalance + 3], 0) << game.dir << " month " << k << ": bonds held by households";
      EXPECT_GT(m[r::kCorporateProfit + 2], 0) << game.dir << " month " << k << ": corporate profit";
    }
}

// Ties the two ways of counting GNP together. Expenditure has four parts and income seven, each
// followed by its total, and the totals must agree. Several later rows run down a report, each
// result being the start of the next: personal income 900 less tax 100 is disposable income 800,
// and less consumption 700 that leaves saving of 100. The last rows compare figures that two
// reports both show.
TEST_F(WorldDataTest, GnpByExpenditureEqualsGnpByIncome) {
  ExpectEveryMonth({
      {"C + I + G + NX = GNP", [](const Month& m) { return Sum(m.r, r::kExpenditure, 4); },
       [](const Month& m) { return m.r[r::kExpenditure + 4]; }},
      {"real C + I + G + NX = real GNP", [](const Month& m) { return Sum(m.r, r::kRealExpenditure, 4); },
       [](const Month& m) { return m.r[r::kRealExpenditure + 4]; }},
      {"incomes add up to GNP", [](const Month& m) { return Sum(m.r, r::kIncome, 7); },
       [](const Month& m) { return m.r[r::kIncome + 7]; }},
      {"real incomes add up to real GNP", [](const Month& m) { return Sum(m.r, r::kRealIncome, 7); },
       [](const Month& m) { return m.r[r::kRealIncome + 7]; }},
      {"GNP by income is GNP by expenditure", [](const Month& m) { return m.r[r::kIncome + 7]; },
       [](const Month& m) { return m.r[r::kExpenditure + 4]; }},
      {"NNP = GNP - depreciation", [](const Month& m) { return m.r[r::kNationalIncome + 2]; },
       [](const Month& m) { return m.r[r::kNationalIncome] - m.r[r::kNationalIncome + 1]; }},
      {"national income = NNP - indirect taxes", [](const Month& m) { return m.r[r::kNationalIncome + 4]; },
       [](const Month& m) { return m.r[r::kNationalIncome + 2] - m.r[r::kNationalIncome + 3]; }},
      {"personal income", [](const Month& m) { return m.r[r::kPersonal + 4]; },
       [](const Month& m) { return Sum(m.r, r::kPersonal, 4); }},
      {"disposable income = personal income - income tax", [](const Month& m) { return m.r[r::kPersonal + 6]; },
       [](const Month& m) { return m.r[r::kPersonal + 4] - m.r[r::kPersonal + 5]; }},
      {"saving = disposable income - consumption", [](const Month& m) { return m.r[r::kPersonal + 8]; },
       [](const Month& m) { return m.r[r::kPersonal + 6] - m.r[r::kPersonal + 7]; }},
      {"household dividends come from firms and banks", [](const Month& m) { return m.r[r::kPersonal + 2]; },
       [](const Month& m) { return m.r[r::kIncome + 3] + m.r[r::kBankProfit + 5]; }},
      {"consumption in both reports", [](const Month& m) { return m.r[r::kPersonal + 7]; },
       [](const Month& m) { return m.r[r::kExpenditure]; }},
      {"wages in both reports", [](const Month& m) { return m.r[r::kPersonal]; },
       [](const Month& m) { return m.r[r::kIncome]; }},
  });
}

// The budget block holds four taxes and their sum, three kinds of spending and their sum, then the
// deficit and its share. Revenue of 300 and spending of 340 give a deficit of 40, which is 4 % of
// a GNP of 1000; a surplus would be negative. The other rows check that each tax, the purchases
// and the transfers appear with the same amount in the report of whoever pays or receives them,
// and that the graphs repeat the budget's figures.
TEST_F(WorldDataTest, TheBudgetDeficitIsSpendingLessRevenue) {
  ExpectEveryMonth({
      {"revenue = the four taxes", [](const Month& m) { return Sum(m.r, r::kBudget, 4); },
       [](const Month& m) { return m.r[r::kBudget + 4]; }},
      {"spending = purchases + transfers + debt service", [](const Month& m) { return Sum(m.r, r::kBudget + 5, 3); },
       [](const Month& m) { return m.r[r::kBudget + 8]; }},
      {"deficit = spending - revenue", [](const Month& m) { return m.r[r::kBudget + 8] - m.r[r::kBudget + 4]; },
       [](const Month& m) { return m.r[r::kBudget + 9]; }},
      {"deficit share of GNP", [](const Month& m) { return 100 * m.r[r::kBudget + 9] / m.r[r::kExpenditure + 4]; },
       [](const Month& m) { return m.r[r::kBudget + 10]; }},
      {"turnover tax is the indirect tax", [](const Month& m) { return m.r[r::kBudget]; },
       [](const Month& m) { return m.r[r::kIncome + 6]; }},
      {"corporate tax in the profit report", [](const Month& m) { return m.r[r::kBudget + 1]; },
       [](const Month& m) { return m.r[r::kCorporateProfit + 3]; }},
      {"bank tax in the bank report", [](const Month& m) { return m.r[r::kBudget + 2]; },
       [](const Month& m) { return m.r[r::kBankProfit + 3]; }},
      {"income tax in the personal report", [](const Month& m) { return m.r[r::kBudget + 3]; },
       [](const Month& m) { return m.r[r::kPersonal + 5]; }},
      {"purchases in GNP", [](const Month& m) { return m.r[r::kBudget + 5]; },
       [](const Month& m) { return m.r[r::kExpenditure + 2]; }},
      {"transfers in personal income", [](const Month& m) { return m.r[r::kBudget + 6]; },
       [](const Month& m) { return m.r[r::kPersonal + 3]; }},
      {"graph: purchases", [](const Month& m) { return m.g[g::kPurchases]; },
       [](const Month& m) { return m.r[r::kBudget + 5]; }},
      {"graph: transfers", [](const Month& m) { return m.g[g::kTransfers]; },
       [](const Month& m) { return m.r[r::kBudget + 6]; }},
      {"graph: deficit share", [](const Month& m) { return m.g[g::kDeficitShare]; },
       [](const Month& m) { return m.r[r::kBudget + 10]; }},
  });
}

// Each side of a balance sheet is first added up against its own printed total, and then the two
// totals are compared, so a failure tells whether a part or the balance is wrong. Loans link the
// two sheets: what the banks lend is what the firms owe. The profit rows go down step by step,
// from sales less costs to profit, less tax to net profit, less dividends to what is retained. The
// graph rows compare the equity of both sheets.
TEST_F(WorldDataTest, BalanceSheetsBalanceAndProfitsAddUp) {
  ExpectEveryMonth({
      {"corporate assets", [](const Month& m) { return Sum(m.r, r::kCorporateBalance, 3); },
       [](const Month& m) { return m.r[r::kCorporateBalance + 3]; }},
      {"corporate liabilities and equity", [](const Month& m) { return Sum(m.r, r::kCorporateBalance + 4, 2); },
       [](const Month& m) { return m.r[r::kCorporateBalance + 6]; }},
      {"corporate assets = liabilities + equity", [](const Month& m) { return m.r[r::kCorporateBalance + 3]; },
       [](const Month& m) { return m.r[r::kCorporateBalance + 6]; }},
      {"bank assets", [](const Month& m) { return Sum(m.r, r::kBankBalance, 4); },
       [](const Month& m) { return m.r[r::kBankBalance + 4]; }},
      {"bank liabilities and equity", [](const Month& m) { return Sum(m.r, r::kBankBalance + 5, 3); },
       [](const Month& m) { return m.r[r::kBankBalance + 8]; }},
      {"bank assets = liabilities + equity", [](const Month& m) { return m.r[r::kBankBalance + 4]; },
       [](const Month& m) { return m.r[r::kBankBalance + 8]; }},
      {"bank loans are corporate loans", [](const Month& m) { return m.r[r::kBankBalance + 2]; },
       [](const Month& m) { return m.r[r::kCorporateBalance + 4]; }},
      {"corporate profit = sales - costs",
       [](const Month& m) { return m.r[r::kCorporateProfit] - m.r[r::kCorporateProfit + 1]; },
       [](const Month& m) { return m.r[r::kCorporateProfit + 2]; }},
      {"sales are GNP", [](const Month& m) { return m.r[r::kCorporateProfit]; },
       [](const Month& m) { return m.r[r::kExpenditure + 4]; }},
      {"net profit = profit - tax",
       [](const Month& m) { return m.r[r::kCorporateProfit + 2] - m.r[r::kCorporateProfit + 3]; },
       [](const Month& m) { return m.r[r::kCorporateProfit + 4]; }},
      {"retained = net profit - dividends",
       [](const Month& m) { return m.r[r::kCorporateProfit + 4] - m.r[r::kCorporateProfit + 5]; },
       [](const Month& m) { return m.r[r::kCorporateProfit + 6]; }},
      {"bank profit = interest earned - interest paid",
       [](const Month& m) { return m.r[r::kBankProfit] - m.r[r::kBankProfit + 1]; },
       [](const Month& m) { return m.r[r::kBankProfit + 2]; }},
      {"bank net profit = profit - tax",
       [](const Month& m) { return m.r[r::kBankProfit + 2] - m.r[r::kBankProfit + 3]; },
       [](const Month& m) { return m.r[r::kBankProfit + 4]; }},
      {"graph: corporate equity", [](const Month& m) { return m.g[g::kCorporateEquity]; },
       [](const Month& m) { return m.r[r::kCorporateBalance + 5]; }},
      {"graph: bank equity", [](const Month& m) { return m.g[g::kBankEquity]; },
       [](const Month& m) { return m.r[r::kBankBalance + 7]; }},
  });
}

// A change needs two months, so this is the one test that asks for the month before and leaves out
// the first month. Saving is a flow of the personal report while wealth comes from the balance
// sheets and graphs, so this ties together figures that no single report connects.
TEST_F(WorldDataTest, HouseholdSavingIsTheGrowthOfTheirWealth) {
  ExpectEveryMonth({{"saving = growth of money, deposits and bonds + net exports",
                     [](const Month& m) { return m.r[r::kPersonal + 8]; },
                     [](const Month& m) {
                       // If wealth goes from 620 to 650 and net exports are 5, saving must be 30 +
                       // 5 = 35.
                       return HouseholdWealth(m.r, m.g) - HouseholdWealth(m.before, m.graphsBefore) +
                              m.r[r::kExpenditure + 3];
                     }}},
                   true);
}

// The price index is a ratio and not a percentage: a nominal 1200 at an index of 1.2 is a real
// 1000. Real net exports have no row here, but they follow: the other parts and the total are
// checked here, and the sum of the real parts in GnpByExpenditureEqualsGnpByIncome. The graph rows
// repeat the division with the graphs' own index, which an earlier row ties to that of the
// reports.
TEST_F(WorldDataTest, RealValuesAreNominalOverThePriceIndex) {
  ExpectEveryMonth({
      {"real consumption", [](const Month& m) { return m.r[r::kRealExpenditure]; },
       [](const Month& m) { return m.r[r::kExpenditure] / m.r[r::kExpenditure + 5]; }},
      {"real investment", [](const Month& m) { return m.r[r::kRealExpenditure + 1]; },
       [](const Month& m) { return m.r[r::kExpenditure + 1] / m.r[r::kExpenditure + 5]; }},
      {"real purchases", [](const Month& m) { return m.r[r::kRealExpenditure + 2]; },
       [](const Month& m) { return m.r[r::kExpenditure + 2] / m.r[r::kExpenditure + 5]; }},
      {"real GNP", [](const Month& m) { return m.r[r::kRealExpenditure + 4]; },
       [](const Month& m) { return m.r[r::kExpenditure + 4] / m.r[r::kExpenditure + 5]; }},
      {"the same deflator", [](const Month& m) { return m.r[r::kRealExpenditure + 5]; },
       [](const Month& m) { return m.r[r::kExpenditure + 5]; }},
      {"real wages", [](const Month& m) { return m.r[r::kRealIncome]; },
       [](const Month& m) { return m.r[r::kIncome] / m.r[r::kExpenditure + 5]; }},
      {"real depreciation", [](const Month& m) { return m.r[r::kRealIncome + 5]; },
       [](const Month& m) { return m.r[r::kIncome + 5] / m.r[r::kExpenditure + 5]; }},
      {"real wage rate", [](const Month& m) { return m.r[r::kPersonal + 10]; },
       [](const Month& m) { return m.r[r::kPersonal + 9] / m.r[r::kExpenditure + 5]; }},
      {"graph: price index", [](const Month& m) { return m.g[g::kPriceIndex]; },
       [](const Month& m) { return m.r[r::kExpenditure + 5]; }},
      {"graph: real wage rate", [](const Month& m) { return m.g[g::kRealWageRate]; },
       [](const Month& m) { return m.g[g::kWageRate] / m.g[g::kPriceIndex]; }},
      {"graph: real GNP", [](const Month& m) { return m.g[g::kRealGnp]; },
       [](const Month& m) { return m.g[g::kGnp] / m.g[g::kPriceIndex]; }},
  });
}

// The same figure is stored in up to three files, and the screens would contradict each other if
// the copies differed. Expenses are consumption plus income tax. The profit rates are percentages
// of sales: a profit of 150 on sales of 1000 is 15. The rating is missing from the history rows
// because APhaseFileLoadsAsTheLastMonthOfItsGame compares it with the phase.
TEST_F(WorldDataTest, GraphsAndHistoryShowTheReportsFigures) {
  ExpectEveryMonth({
      {"output", [](const Month& m) { return m.g[g::kOutput]; },
       [](const Month& m) { return m.r[r::kRealExpenditure + 4]; }},
      {"wage rate", [](const Month& m) { return m.g[g::kWageRate]; },
       [](const Month& m) { return m.r[r::kPersonal + 9]; }},
      {"personal income", [](const Month& m) { return m.g[g::kIncomes]; },
       [](const Month& m) { return m.r[r::kPersonal + 4]; }},
      {"personal expenses", [](const Month& m) { return m.g[g::kExpenses]; },
       [](const Month& m) { return m.r[r::kPersonal + 7] + m.r[r::kPersonal + 5]; }},
      {"gross profit rate", [](const Month& m) { return m.g[g::kGrossProfitRate]; },
       [](const Month& m) { return 100 * m.r[r::kCorporateProfit + 2] / m.r[r::kCorporateProfit]; }},
      {"investment", [](const Month& m) { return m.g[g::kInvestment]; },
       [](const Month& m) { return m.r[r::kExpenditure + 1]; }},
      {"net profit rate", [](const Month& m) { return m.g[g::kNetProfitRate]; },
       [](const Month& m) { return 100 * m.r[r::kCorporateProfit + 4] / m.r[r::kCorporateProfit]; }},
      {"GNP", [](const Month& m) { return m.g[g::kGnp]; }, [](const Month& m) { return m.r[r::kExpenditure + 4]; }},
      {"history: real GNP", [](const Month& m) { return m.History(1); },
       [](const Month& m) { return m.r[r::kRealExpenditure + 4]; }},
      {"history: inflation", [](const Month& m) { return m.History(2); },
       [](const Month& m) { return m.g[g::kInflation]; }},
      {"history: unemployment", [](const Month& m) { return m.History(3); },
       [](const Month& m) { return m.g[g::kUnemployment]; }},
  });
}

TEST_F(WorldDataTest, HeaderRecordsTileTheHeaderOfEachLayout) {
  const Bytes file = ReadBytes(dir / "Headers.Rep");
  // 96 records of 51 bytes: a length byte, two bytes for the place and up to 48 of caption.
  ASSERT_EQ(file.size(), static_cast<std::size_t>(96 * 51));
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    const ReportLayout& frame = ReportLayouts[static_cast<std::size_t>(layout)];
    // n boundaries enclose n - 1 columns or bands. One band more is taken off because the last one
    // lies below the header.
    const int columns = frame.columnBoundaries - 1, bands = frame.bandBoundaries - 2;  // of the header
    // How many records cover each cell; the cell of column c and band b is at c * bands + b.
    std::vector<int> covered(static_cast<std::size_t>(columns * bands), 0);
    const auto lineAt = [&](int y, int from, int to) {  // an extra horizontal line covering from..to
      for (int e = 0; e < frame.extraLines; ++e) {
        // One line must span the whole stretch by itself; two that only meet in the middle do not
        // count.
        const HeaderLine& line = frame.extra[static_cast<std::size_t>(e)];
        if (line.y == y && line.from <= from && line.to >= to) return true;
      }
      return false;
    };
    // The records of a layout run from its own entry up to, but not including, the next one's, so
    // the table needs one entry more than there are layouts.
    for (int rec = HeaderRanges[layout]; rec < HeaderRanges[layout + 1]; ++rec) {
      const std::uint8_t* record = &file[static_cast<std::size_t>(rec * 51)];
      const std::string where = "layout " + std::to_string(layout) + " record " + std::to_string(rec);
      // The length byte counts the two place bytes as well, so 2 would be an empty caption and 50
      // is the full 48 characters.
      ASSERT_GT(record[0], 2) << where << ": every cell is named";
      ASSERT_LE(record[0], 50) << where;
      // Each byte packs two boundary numbers, the first in the high four bits: 0x13 means from
      // boundary 1 to 3, which are columns 1 and 2.
      const int left = record[1] >> 4, right = record[1] & 15, top = record[2] >> 4, bottom = record[2] & 15;
      // Fatal, because these numbers index covered and the boundary tables below.
      ASSERT_TRUE(left < right && right <= columns && top < bottom && bottom <= bands) << where;
      for (int c = left; c < right; ++c)
        for (int b = top; b < bottom; ++b) ++covered[static_cast<std::size_t>(c * bands + b)];
      // Its sides are drawn lines, and none runs through it.
      for (int s = left; s <= right; ++s) {
        // The outermost boundaries belong to the frame itself and are not looked up in lineStart.
        if (s == 0 || s == columns) continue;
        const int start = frame.lineStart[static_cast<std::size_t>(s)];
        const bool side = s == left || s == right;
        EXPECT_TRUE(side ? start <= top : start >= bottom) << where << ": line " << s;
      }
      EXPECT_TRUE(top == 0 || lineAt(top, left, right)) << where << ": top";
      EXPECT_TRUE(bottom == bands || lineAt(bottom, left, right)) << where << ": bottom";
      for (int y = top + 1; y < bottom; ++y)
        for (int e = 0; e < frame.extraLines; ++e) {
          const HeaderLine& line = frame.extra[static_cast<std::size_t>(e)];
          // The comparisons are strict, so a line that ends exactly at the cell's edge does not
          // cross it.
          EXPECT_FALSE(line.y == y && line.from < right && line.to > left) << where << ": a line crosses it";
        }
      // Each line of the caption fits its cell (inset by two pixels).
      const std::string caption(reinterpret_cast<const char*>(record + 3), record[0] - 2u);
      // Three pixels come off each dimension, so columns bounded at 100 and 180 leave 77 pixels,
      // enough for nine characters of eight pixels.
      const int width = frame.x[right] - frame.x[left] - 3, height = frame.y[bottom] - frame.y[top] - 3;
      int lines = 0;
      // A tilde separates the caption's lines. The last line has none after it, so to becomes npos
      // and the loop ends once that line is counted: "A~B" gives 2, and a caption without a tilde
      // gives 1.
      for (std::size_t from = 0, to = 0; to != std::string::npos; from = to + 1, ++lines) {
        to = caption.find('~', from);
        const std::size_t length = (to == std::string::npos ? caption.size() : to) - from;
        EXPECT_LE(length, 16u) << where;
        EXPECT_LE(8 * static_cast<int>(length), width) << where << ": line " << lines + 1 << " too wide";
      }
      EXPECT_LE(lines, 8) << where;
      // Lines are eight pixels high as well, so three of them need 24.
      EXPECT_LE(8 * lines, height) << where << ": too many lines";
    }
    for (std::size_t i = 0; i < covered.size(); ++i)
      EXPECT_EQ(covered[i], 1) << "layout " << layout << " header cell " << i << " covered " << covered[i] << " times";
  }
}

TEST_F(WorldDataTest, ASecondRunWritesTheSameBytes) {
  // The contents are held in memory because the second run writes over the same files.
  std::vector<std::pair<std::filesystem::path, Bytes>> first;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) first.emplace_back(entry.path(), ReadBytes(entry.path()));
  // Also fixes the set of files at 14, so a file added to the demo data or another player with a
  // directory has to be counted here.
  EXPECT_EQ(first.size(), 2u + 3 * 4);  // registry, headers, four files in each of three directories
  WriteGameData(dir);
  // The comparison is made inside EXPECT_TRUE so that a failure prints the path and not two long
  // lists of bytes.
  for (const auto& [path, bytes] : first) EXPECT_TRUE(ReadBytes(path) == bytes) << path;
}
