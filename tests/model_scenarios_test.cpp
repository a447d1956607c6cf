// The scenarios on the model alone: the 1993 transition doing nothing and
// under a stabilisation within the published course's ranges, the same
// setup giving the same files byte for byte and two seeds two courses, the
// news in News.txt, and the setup kept in Model.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/real48.h"
#include "model/game_step.h"
#include "model/model_state_file.h"
#include "model/news_text.h"
#include "model/president_rating.h"

namespace {
// Months in a year: the whole length of the first test's course, and the stretch of the
// stabilisation test in which output is compared month by month.
constexpr int kYear = 12;

// The transition's cycle under a policy, with the shocks the scenario
// brings whatever the seed.
std::vector<EconomyMonth> TransitionCourse(const Policy& policy, int months) {
  // The seed stays unset, so two calls differ by their policy alone and their months can be
  // compared index by index.
  const CycleSetup setup{.scenario = EconomyScenario::kTransition1993};
  std::vector<EconomyMonth> course;
  EconomyMonth month = ScenarioStart(setup.scenario);
  // The inner assignment makes the stored month the input of the next pass. The start state itself
  // is not stored: course[0] is already the first computed month, under the shocks of month 0.
  for (int k = 0; k < months; ++k) course.push_back(month = NextMonth(month, policy, ConditionsOf(setup, ShocksOfMonth(setup, k))));
  return course;
}

// Dividing by the price index takes inflation out: a gnp of 300 at index 1.5 counts as 200.
// Nominal gnp would let the faster price rise of the held policy hide the difference in output.
double RealOutput(const EconomyMonth& m) { return m.gnp / m.priceIndex; }

TEST(Scenarios, TheTransitionDoingNothingFollows1993) {
  const Policy held = ScenarioStart(EconomyScenario::kTransition1993).policy;
  const std::vector<EconomyMonth> course = TransitionCourse(held, kYear);
  const YearFigures year = YearFiguresOf(course.back());
  // Two scales meet here: the year's inflation is in percent, a month's is a share, so 0.15 below
  // means 15 % in one month. Compounded over twelve months that is 1.15^12 = 5.35, a rise of about
  // 435 %.
  EXPECT_TRUE(year.inflation >= 500 && year.inflation <= 1200) << year.inflation;
  EXPECT_TRUE(std::any_of(course.begin(), course.end(), [](const EconomyMonth& m) { return m.inflation > 0.15; }));
  EXPECT_TRUE(year.growth >= -15 && year.growth <= -5) << year.growth;
  // The central bank lends far below inflation; the deficit is paid by emission.
  EXPECT_LT(course.front().policy.discountRate - course.front().inflation, -0.1);
  // Both amounts are nominal and of the same month, so the price level cancels out: with a gnp of
  // 1000 the emission has to exceed 30.
  EXPECT_GT(course.front().emission, 0.03 * course.front().gnp);
}

TEST(Scenarios, AStabilisationBringsInflationDownAtARealCost) {
  const Policy held = ScenarioStart(EconomyScenario::kTransition1993).policy;
  // Copied from the held policy so that taxes and the other instruments stay equal in both
  // courses. The first two changes set absolute values, while the purchases are cut relative to
  // the start: a share of 0.20 would become 0.17.
  Policy tight = held;
  tight.emissionShare = 0;
  tight.discountRate = 0.08;
  tight.purchasesShare -= 0.03;
  const std::vector<EconomyMonth> nothing = TransitionCourse(held, 24), stabilised = TransitionCourse(tight, 24);
  EXPECT_LT(YearFiguresOf(stabilised.back()).inflation, 50);
  EXPECT_GT(YearFiguresOf(nothing.back()).inflation, 200);
  // The cost is required in each month of the first year. The second year's output is left open,
  // so a later recovery under the tight policy does not fail the test.
  for (int k = 0; k < kYear; ++k) EXPECT_LT(RealOutput(stabilised[k]), RealOutput(nothing[k])) << "month " << k;
}

TEST(Scenarios, EachScenarioStartsWhereItsNameSays) {
  // Steps one month without passing conditions, so no scenario shocks enter. Stagflation is
  // stepped by hand below because its first month is wanted with the shocks of month 0.
  const auto first = [](EconomyScenario s) { return NextMonth(ScenarioStart(s), ScenarioStart(s).policy); };
  const EconomyMonth stagflation = NextMonth(ScenarioStart(EconomyScenario::kStagflation),
                                             ScenarioStart(EconomyScenario::kStagflation).policy,
                                             ConditionsOf({.scenario = EconomyScenario::kStagflation},
                                                          ShocksOfMonth({.scenario = EconomyScenario::kStagflation}, 0)));
  EXPECT_GT(YearFiguresOf(stagflation).inflation, 10);
  EXPECT_GT(stagflation.unemployment, 0.08);
  const EconomyMonth debt = first(EconomyScenario::kDebtCrisis), calm = first(EconomyScenario::kStable);
  EXPECT_GT(YearFiguresOf(debt).debt, 100);
  EXPECT_GT(debt.riskPremium, calm.riskPremium + 0.002);
  // Comparing the encoded states checks everything the model file stores in one go, instead of
  // field by field.
  EXPECT_EQ(EncodeModelState({.month = calm}), EncodeModelState({.month = NextMonth(StartingEconomy(), StartingEconomy().policy)}));
}

// Unpacks the phase file, a row of 6-byte reals: element 12 starts at byte 72. The file must hold
// at least 6 * kPhaseElements bytes.
PhaseBlock PhaseOf(const Bytes& phaseFile) {
  PhaseBlock phase{};
  for (int i = 0; i < kPhaseElements; ++i) phase[static_cast<std::size_t>(i)] = DecodeReal48At(&phaseFile[6 * static_cast<std::size_t>(i)]);
  return phase;
}

// A whole cycle of months ended as the phase file proposes, the files of
// every month one after another.
Bytes PlayedBytes(const CycleSetup& setup, int months) {
  GameStep step = StartCycle({}, setup);
  Bytes all;
  for (int k = 0; k < months; ++k) {
    // Gathered before EndMonth replaces step, so the first round takes the files of the new cycle,
    // and what the last EndMonth returns is not included.
    for (const Bytes* file : {&step.files.phase, &step.files.reports, &step.files.state, &step.files.news})
      all.insert(all.end(), file->begin(), file->end());
    step = EndMonth(step.files, PhaseOf(step.files.phase));
  }
  return all;
}

TEST(Scenarios, TheSameSetupGivesTheSameBytesAndTwoSeedsTwoCourses) {
  const CycleSetup setup{.scenario = EconomyScenario::kTransition1993, .difficulty = Difficulty::kHard, .seed = 42};
  const Bytes once = PlayedBytes(setup, 48);
  EXPECT_EQ(once, PlayedBytes(setup, 48));
  CycleSetup other = setup;
  other.seed = 43;
  EXPECT_NE(once, PlayedBytes(other, 48));
  // Back to the original seed, so that this comparison changes nothing but the level.
  other = setup;
  other.difficulty = Difficulty::kEasy;
  EXPECT_NE(once, PlayedBytes(other, 48));
}

TEST(Scenarios, EveryShockKindComesFromSomeSeedAndTheLevelsSetHowOften) {
  // Totals the shocks of 50 seeds over months 1 to 47, which is 2350 months for a level. The seeds
  // are fixed, so the strict order expected below does not vary between runs.
  const auto count = [](Difficulty level) {
    int shocks = 0;
    for (std::uint64_t seed = 0; seed < 50; ++seed)
      for (int k = 1; k < 48; ++k)
        shocks += static_cast<int>(ShocksOfMonth({.scenario = EconomyScenario::kStable, .difficulty = level, .seed = seed}, k).size());
    return shocks;
  };
  EXPECT_LT(count(Difficulty::kEasy), count(Difficulty::kNormal));
  EXPECT_LT(count(Difficulty::kNormal), count(Difficulty::kHard));
  // One flag for each shock kind, indexed by the kind's own number, which must therefore lie
  // between 0 and 4. A new kind needs a larger array.
  std::array<bool, 5> seen{};
  for (std::uint64_t seed = 0; seed < 50; ++seed)
    for (int k = 1; k < 48; ++k)
      for (const ShockNews& n : ShocksOfMonth({.scenario = EconomyScenario::kDebtCrisis, .seed = seed}, k))
        seen[static_cast<std::size_t>(n.kind)] = true;
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
  EXPECT_TRUE(ShocksOfMonth({}, 5).empty()) << "no seed, no shock";
}

TEST(Scenarios, TheNewsOfAMonthAreKeptInNewsTxtAndTheCalmCycleHasNone) {
  EXPECT_TRUE(PlayedBytes({}, 48).size() > 0);
  GameStep calm = StartCycle({});
  for (int k = 0; k < 47; ++k) calm = EndMonth(calm.files, PhaseOf(calm.files.phase));
  EXPECT_TRUE(calm.files.news.empty());

  const CycleSetup setup{.scenario = EconomyScenario::kDebtCrisis, .difficulty = Difficulty::kHard, .seed = kDefaultSeed};
  GameStep step = StartCycle({}, setup);
  const std::string heading = "Цикл 1: Долговой кризис, уровень трудный, зерно 1993\n";
  EXPECT_EQ(std::string(step.files.news.begin(), step.files.news.end()), heading);
  int announced = 0;
  std::string expected = heading;
  for (int k = 1; k < 48; ++k) {
    step = EndMonth(step.files, PhaseOf(step.files.phase));
    // The step that ends the k-th month must carry the shocks of month k; a slip of one month
    // between the two would show here.
    EXPECT_EQ(step.news.size(), ShocksOfMonth(setup, k).size());
    // The news file grows by appending, so the expected text is built the same way, in the order
    // in which the step lists its news.
    for (const ShockNews& n : step.news) expected += NewsFileLine(k, n), ++announced;
  }
  EXPECT_GT(announced, 3);
  EXPECT_EQ(std::string(step.files.news.begin(), step.files.news.end()), expected);
  // The whole condition must be true: some news was written, and no line has this February 1993
  // beginning with its two leading blanks.
  EXPECT_NE(expected.find("  февраль 1993: НОВОСТИ: ") == std::string::npos && expected.find("НОВОСТИ: ") != std::string::npos, false);

  // The next cycle adds its own heading; the cycle's outcome names its scenario.
  const GameStep resigned = Resign(step.files);
  ASSERT_TRUE(resigned.ended.has_value());
  // Passing the resigned files instead of empty ones carries the old news over and makes this
  // cycle number 2. The level is left unset and appears in the heading as the ordinary one.
  const GameStep next = StartCycle(resigned.files, {.scenario = EconomyScenario::kStable, .seed = 5});
  EXPECT_EQ(std::string(next.files.news.begin(), next.files.news.end()),
            expected + "Цикл 2: Стабильная экономика, уровень обычный, зерно 5\n");
}

TEST(Scenarios, ModelDatKeepsTheSetupAndRefusesOneOutOfRange) {
  // All eight bytes of the seed differ and the top bit is set, so a seed cut to 32 bits, stored
  // with its bytes out of order or limited to signed values would not come back equal.
  const CycleSetup setup{.scenario = EconomyScenario::kStagflation, .difficulty = Difficulty::kEasy, .seed = 0xFEDCBA9876543210};
  const GameStep step = StartCycle({}, setup);
  const std::optional<ModelState> state = DecodeModelState(step.files.state);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->setup.scenario, setup.scenario);
  EXPECT_EQ(state->setup.difficulty, setup.difficulty);
  EXPECT_EQ(state->setup.seed, setup.seed);
  // An absent seed must come back as absent, not as seed 0, which is a valid seed of its own.
  EXPECT_FALSE(DecodeModelState(StartCycle({}).files.state)->setup.seed.has_value());
  // The scenario's, the level's and the seed flag's bytes after the header's first 24.
  for (const std::size_t at : {24u, 25u, 26u}) {
    // A fresh copy each time, so that one byte alone is out of range.
    ModelState bad = *state;
    Bytes bytes = EncodeModelState(bad);
    bytes[at] = 9;
    // The checksum made again, so only the range refuses it.
    const std::uint64_t sum = Fingerprint(std::span(bytes).first(bytes.size() - 8));
    // The checksum fills the last eight bytes, lowest byte first, and covers everything before
    // them: a sum of 0x0102 is stored as 02 01 and six zeros.
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
    EXPECT_FALSE(DecodeModelState(bytes).has_value()) << "byte " << at;
  }
}
}  // namespace
