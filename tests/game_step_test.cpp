// The game's steps on the bytes of a player's files: a new player's first
// month, a cycle played to its end, a resignation and new cycles with the
// files they keep, the demo world's saved game continued without a state
// file, and damaged files of every kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <fstream>
#include <iterator>

#include "data/real48.h"
#include "model/game_step.h"
#include "model/model_state_file.h"
#include "platform/cp866.h"
#include "tests/headless_fixture.h"
#include "world/world_data.h"

namespace {
// Decodes as many whole six-byte elements as the file holds and leaves the rest zero, so an empty
// or cut file can be passed too without a read past its end.
PhaseBlock PhaseOf(const Bytes& phaseFile) {
  PhaseBlock phase{};
  for (int i = 0; i < kPhaseElements && 6 * (i + 1) <= static_cast<int>(phaseFile.size()); ++i)
    phase[static_cast<std::size_t>(i)] = DecodeReal48At(&phaseFile[6 * static_cast<std::size_t>(i)]);
  return phase;
}

// The month's end with the instruments left as the phase file proposes them.
GameStep Unedited(const PlayerFiles& files) { return EndMonth(files, PhaseOf(files.phase)); }

// The tail follows the phase block: element 0 is the month index, 1 the number of cycles, 2 the
// number of months. There is no length check here, so the caller must know that the file is whole.
double TailElement(const Bytes& phaseFile, int i) { return DecodeReal48At(&phaseFile[6 * (kPhaseElements + i)]); }

// The month count is the last byte of a cycle record; for record 0 that is the byte at
// kCycleRecordSize - 1. Records count from 0, so the current cycle is record cycles - 1.
int MonthCount(const Bytes& history, int record) { return history[(record + 1) * kCycleRecordSize - 1]; }

// The files of a step are whole, agree on the month and give a state file
// that continues from it.
void ExpectWhole(const GameStep& step, int cycles) {
  const PlayerFiles& f = step.files;
  // The index counts from 0 and the records from 1: a new cycle has month index 0 and one record
  // in each of the report and graph files.
  const int months = step.monthIndex + 1;
  // This has to be an ASSERT, as TailElement below reads at fixed offsets. It leaves this helper
  // but not the test that called it.
  ASSERT_EQ(f.phase.size(), static_cast<std::size_t>(kPhaseFileBytes));
  EXPECT_EQ(f.reports.size(), static_cast<std::size_t>(months * kReportRecordBytes));
  EXPECT_EQ(f.graphs.size(), static_cast<std::size_t>(months * kGraphRecordBytes));
  ASSERT_EQ(f.history.size(), static_cast<std::size_t>(cycles * kCycleRecordSize));
  EXPECT_EQ(MonthCount(f.history, cycles - 1), months);
  EXPECT_EQ(TailElement(f.phase, 0), step.monthIndex);
  EXPECT_EQ(TailElement(f.phase, 1), cycles);
  EXPECT_EQ(TailElement(f.phase, 2), months);
  const auto state = DecodeModelState(f.state);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->monthIndex, step.monthIndex);
  // The fingerprint ties the state to these very phase bytes; a state file beside a different
  // phase file is not used, as the rebuilding test below shows.
  EXPECT_EQ(state->phaseFingerprint, Fingerprint(f.phase));
}

// The values of two phase files to nine digits.
void ExpectSamePhase(const Bytes& a, const Bytes& b) {
  const PhaseBlock pa = PhaseOf(a), pb = PhaseOf(b);
  for (int i = 0; i < kPhaseElements; ++i)
    EXPECT_NEAR(pa[i], pb[i], 1e-9 * std::max(1.0, std::fabs(pa[i]))) << "element " << i;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// StartCycle already gives the first month, so the loop runs months - 1 times: PlayedMonths(5)
// plays four month ends and stops at month index 4. The instruments are never edited, which makes
// the result the same for each call.
PlayerFiles PlayedMonths(int months) {
  GameStep step = StartCycle({});
  for (int k = 1; k < months; ++k) step = Unedited(step.files);
  return step.files;
}
}  // namespace

TEST(GameStep, ANewPlayerGetsJanuary1993OfAFirstCycle) {
  const GameStep step = StartCycle({});
  ExpectWhole(step, 1);
  EXPECT_EQ(step.monthIndex, 0);
  EXPECT_TRUE(step.savedGame);
  EXPECT_TRUE(step.kept.empty());
  EXPECT_FALSE(step.ended.has_value());
  EXPECT_EQ(StartCycle({}).files.phase, step.files.phase) << "the same start every time";
}

TEST(GameStep, ACyclePlaysFortyEightMonthsAndEndsAtTheFortyEighthMonthsEnd) {
  GameStep step = StartCycle({});
  // The first month is there already, so 47 month ends lead to month index 47, December 1996, with
  // the cycle still open.
  for (int k = 1; k < kCycleMonths; ++k) {
    // A copy, because the next line replaces the step. The old reports must be a prefix of the new
    // ones: a month end appends and rewrites nothing.
    const Bytes reportsBefore = step.files.reports;
    step = Unedited(step.files);
    ASSERT_EQ(step.monthIndex, k);
    ASSERT_FALSE(step.ended.has_value()) << "month " << k;
    ASSERT_TRUE(std::equal(reportsBefore.begin(), reportsBefore.end(), step.files.reports.begin()))
        << "the months before stay as they were";
  }
  ExpectWhole(step, 1);

  // The month end after the last month closes the cycle instead of opening a month, so the index
  // stays at 47 and the phase and history files come back unchanged.
  const GameStep last = Unedited(step.files);
  ASSERT_TRUE(last.ended.has_value());
  EXPECT_EQ(last.ended->months, kCycleMonths);
  EXPECT_FALSE(last.savedGame);
  EXPECT_EQ(last.monthIndex, kCycleMonths - 1);
  EXPECT_EQ(last.files.phase, step.files.phase) << "no month after December 1996";
  EXPECT_EQ(last.files.history, step.files.history);
  ASSERT_EQ(last.kept.size(), 2u);
  EXPECT_EQ(last.kept[0].name, "Reports-01.prz");
  EXPECT_EQ(last.kept[0].bytes, step.files.reports);
  EXPECT_EQ(last.kept[1].name, "Graphs-01.prz");
  EXPECT_EQ(last.kept[1].bytes, step.files.graphs);

  // The reports and graphs of this cycle were handed out for keeping by the step before. A
  // repeated month end reports the end again but must not hand them out twice.
  const GameStep again = Unedited(last.files);
  EXPECT_TRUE(again.ended.has_value()) << "an ended cycle stays ended";
  EXPECT_TRUE(again.kept.empty());
  EXPECT_EQ(again.files.reports, last.files.reports);

  // Starting from an ended cycle appends a second history record and leaves the first one byte for
  // byte as it was; the reports begin anew.
  const GameStep next = StartCycle(last.files);
  ExpectWhole(next, 2);
  EXPECT_TRUE(next.kept.empty()) << "kept when it ended";
  EXPECT_EQ(MonthCount(next.files.history, 0), kCycleMonths);
  EXPECT_TRUE(std::equal(step.files.history.begin(), step.files.history.end(), next.files.history.begin()));
  EXPECT_EQ(next.files.reports, StartCycle({}).files.reports) << "a fresh cycle starts where every cycle starts";
}

TEST(GameStep, AResignationEndsTheCycleWithTheMonthsPlayed) {
  const PlayerFiles played = PlayedMonths(5);
  const GameStep resigned = Resign(played);
  ASSERT_TRUE(resigned.ended.has_value());
  EXPECT_EQ(resigned.ended->months, 5);
  EXPECT_FALSE(resigned.savedGame);
  EXPECT_EQ(resigned.monthIndex, 4);
  EXPECT_EQ(resigned.files.history, played.history);
  ASSERT_EQ(resigned.kept.size(), 2u);
  EXPECT_EQ(resigned.kept[0].bytes, played.reports);
  // The expected rating is worked out from the history record itself, so the resignation is
  // checked against what the history shows and not against its own result.
  const CycleOutcome outcome = OutcomeOf(DecodeCycleRecord(played.history.data()));
  EXPECT_EQ(resigned.ended->rating, outcome.rating);
  EXPECT_TRUE(Resign(resigned.files).kept.empty()) << "a second resignation keeps nothing again";
  EXPECT_TRUE(EndMonth(resigned.files, PhaseOf(resigned.files.phase)).ended.has_value());

  // A phase file the model cannot go on from, and no state file: the cycle
  // ends as the history records it.
  PlayerFiles unknown = played;
  unknown.state.clear();
  // Elements are six bytes each, so number 16 takes bytes 96 to 101. The history is left alone,
  // and the months, the rating and the month index must then come from it.
  std::fill_n(unknown.phase.begin() + 6 * 16, 6, 0);  // no price index
  const GameStep asRecorded = Resign(unknown);
  ASSERT_TRUE(asRecorded.ended.has_value());
  EXPECT_EQ(asRecorded.ended->months, 5);
  EXPECT_EQ(asRecorded.ended->rating, outcome.rating);
  EXPECT_EQ(asRecorded.monthIndex, 4);
  EXPECT_EQ(asRecorded.files.history, played.history);
  EXPECT_EQ(asRecorded.kept.size(), 2u);
}

TEST(GameStep, ANewCycleKeepsTheUnfinishedOneFirst) {
  // Three months played and no end: StartCycle itself has to hand out the reports and graphs
  // before it replaces them with those of the new cycle.
  const PlayerFiles played = PlayedMonths(3);
  const GameStep second = StartCycle(played);
  ExpectWhole(second, 2);
  ASSERT_EQ(second.kept.size(), 2u);
  EXPECT_EQ(second.kept[0].name, "Reports-01.prz");
  EXPECT_EQ(second.kept[0].bytes, played.reports);
  EXPECT_EQ(second.kept[1].name, "Graphs-01.prz");
  EXPECT_EQ(MonthCount(second.files.history, 0), 3);
  // The second cycle is played one month further and left unfinished as well. Its files are kept
  // under its own number, 02, so they do not overwrite those of the first cycle.
  const GameStep third = StartCycle(Unedited(second.files).files);
  ExpectWhole(third, 3);
  EXPECT_EQ(third.kept[0].name, "Reports-02.prz");
}

TEST(GameStep, TheEditedInstrumentsMoveTheMonth) {
  const PlayerFiles played = PlayedMonths(2);
  // The edit starts from the proposed values, so the two instruments set below are the whole
  // difference from an unedited month end.
  PhaseBlock edited = PhaseOf(played.phase);
  edited[0] = 0.15;   // turnover tax
  edited[14] = 0.12;  // reserve requirement
  const GameStep step = EndMonth(played, edited);
  const PhaseBlock next = PhaseOf(step.files.phase);
  EXPECT_NEAR(next[0], 0.15, 1e-12);
  EXPECT_NEAR(next[14], 0.12, 1e-12);
  // The two edited elements could be copied through without effect on the file's other bytes being
  // noticed, but at least the whole file must differ from that of the unedited month.
  EXPECT_NE(step.files.phase, Unedited(played).files.phase);
}

// The state file holds what the phase file rounds; without it, or with one
// from another month, the month is rebuilt from the phase and graph files.
TEST(GameStep, WithoutAValidStateFileTheMonthIsRebuiltFromThePhaseFile) {
  const PlayerFiles played = PlayedMonths(7);
  const GameStep exact = Unedited(played);
  PlayerFiles flipped = played;
  // One changed bit is enough for the state file to be refused.
  flipped.state[20] ^= 1;
  PlayerFiles stale = played;
  // This state file is whole and decodes, but it belongs to the month before, so it does not match
  // the phase file beside it.
  stale.state = PlayedMonths(6).state;
  PlayerFiles missing = played;
  missing.state.clear();
  for (const PlayerFiles& files : {flipped, stale, missing}) {
    const GameStep rebuilt = Unedited(files);
    ExpectWhole(rebuilt, 1);
    // The phase file holds rounded values, so a month rebuilt from it agrees with the exact one to
    // about nine digits and not byte for byte.
    ExpectSamePhase(rebuilt.files.phase, exact.files.phase);
    // Byte equality with the missing case shows that a refused state file is dropped as a whole,
    // with nothing of it used in the rebuilt month.
    EXPECT_EQ(rebuilt.files.phase, Unedited(missing).files.phase);
  }
}

// A saved game of the model before the open economy: its phase file holds
// nothing in elements 49 to 56 and its state file is of another version.
// The month goes on from what the phase file holds.
TEST(GameStep, ASavedGameOfTheEarlierModelContinues) {
  PlayerFiles earlier = PlayedMonths(7);
  earlier.state.clear();
  for (std::size_t i = 6 * 49; i < 6 * 57; ++i) earlier.phase[i] = 0;
  const GameStep next = Unedited(earlier);
  ExpectWhole(next, 1);
  EXPECT_EQ(next.monthIndex, 7);
  const PhaseBlock phase = PhaseOf(next.files.phase);
  for (const double v : phase) EXPECT_TRUE(std::isfinite(v));
  EXPECT_GT(phase[49], 0) << "the exchange rate";
}

// A state file whose checksum is right but whose month lies outside the
// model's ranges is not used: the month's end goes on from the phase file,
// as without a state file, and starts no cycle. Every value of the month
// has its range.
TEST(GameStep, AStateFileOutsideTheModelsRangesIsRebuiltFromThePhaseFile) {
  const PlayerFiles played = PlayedMonths(7);
  PlayerFiles missing = played;
  missing.state.clear();
  const GameStep rebuilt = Unedited(missing);
  const ModelState exact = *DecodeModelState(played.state);
  constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
  constexpr double kLargest = std::numeric_limits<double>::max();
  const struct {
    const char* what;
    double EconomyMonth::*value;
    double hostile;
  } cases[] = {{"price index 0", &EconomyMonth::priceIndex, 0},
               {"price index denormal", &EconomyMonth::priceIndex, kDenormal},
               {"price index largest", &EconomyMonth::priceIndex, kLargest},
               {"price index largest below 0", &EconomyMonth::priceIndex, -kLargest},
               {"GNP 0", &EconomyMonth::gnp, 0},
               {"debt largest", &EconomyMonth::debt, kLargest},
               {"rating 1000", &EconomyMonth::rating, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelState hostile = exact;
    hostile.month.*c.value = c.hostile;
    PlayerFiles files = played;
    files.state = EncodeModelState(hostile);
    EXPECT_FALSE(DecodeModelState(files.state).has_value());
    const GameStep step = Unedited(files);
    EXPECT_EQ(step.refused, StepRefusal::kNone);
    EXPECT_TRUE(step.kept.empty());
    EXPECT_EQ(step.monthIndex, 7);
    EXPECT_EQ(step.files.phase, rebuilt.files.phase);
    EXPECT_EQ(step.files.history, rebuilt.files.history);
  }

  using MonthValues = std::array<double, sizeof(EconomyMonth) / sizeof(double)>;
  for (std::size_t i = 0; i < MonthValues{}.size(); ++i) {
    MonthValues values = std::bit_cast<MonthValues>(exact.month);
    values[i] = kLargest;
    ModelState hostile = exact;
    hostile.month = std::bit_cast<EconomyMonth>(values);
    EXPECT_FALSE(DecodeModelState(EncodeModelState(hostile)).has_value()) << "value " << i << " has no range";
  }
}

// Neither the state file nor the phase file gives a month to go on from, or
// the model cannot compute the next month from it: the month's end is
// refused and its files are those before it, with nothing kept.
TEST(GameStep, AMonthsEndWithNoMonthToGoOnFromIsRefused) {
  const PlayerFiles played = PlayedMonths(7);
  ModelState edge = *DecodeModelState(played.state);
  edge.month.priceIndex = 1e-6;  // in range, but a thousandth of a cent for a GNP of billions
  edge.month.gnp = 1e12;
  PlayerFiles cut = played;
  cut.phase.resize(cut.phase.size() / 2);
  ModelState cutState = edge;
  cutState.phaseFingerprint = Fingerprint(cut.phase);
  const struct {
    const char* what;
    Bytes phase, state;
    StepRefusal refused;
  } cases[] = {
      {"no state file, the phase cut", cut.phase, {}, StepRefusal::kNoMonth},
      {"a damaged state file, the phase cut", cut.phase, Bytes(played.state.size(), 0xFF), StepRefusal::kNoMonth},
      {"a state the model cannot go on from, the phase cut", cut.phase, EncodeModelState(cutState),
       StepRefusal::kCannotGoOn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerFiles files = played;
    files.phase = c.phase;
    files.state = c.state;
    const GameStep step = Unedited(files);
    EXPECT_EQ(step.refused, c.refused);
    EXPECT_TRUE(step.files.phase == files.phase && step.files.reports == files.reports &&
                step.files.graphs == files.graphs && step.files.history == files.history &&
                step.files.state == files.state);
    EXPECT_TRUE(step.kept.empty());
    EXPECT_FALSE(step.savedGame);
    EXPECT_FALSE(step.ended.has_value());
  }
  // With the phase file whole the month goes on from what it keeps.
  PlayerFiles files = played;
  edge.phaseFingerprint = Fingerprint(files.phase);
  files.state = EncodeModelState(edge);
  PlayerFiles missing = played;
  missing.state.clear();
  const GameStep step = Unedited(files);
  EXPECT_EQ(step.refused, StepRefusal::kNone);
  EXPECT_EQ(step.files.phase, Unedited(missing).files.phase);
}

TEST(GameStep, TheDemoWorldsSavedGameContinues) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("macrogame-game-step-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteGameData(dir);
  PlayerFiles files;
  files.phase = ReadBytes(dir / "PRS1" / "Faza.dat");
  files.reports = ReadBytes(dir / "PRS1" / "Reports.prz");
  files.graphs = ReadBytes(dir / "PRS1" / "Graphs.prz");
  files.history = ReadBytes(dir / "PRS1" / "PlHis.prz");
  // The files are in memory by now. Removing the directory before the first assertion means that a
  // failed ASSERT leaves nothing behind.
  std::filesystem::remove_all(dir);
  // The history has one record for each cycle, so its length gives the number of the current one,
  // and the last record tells how many months of it are played.
  const int cycles = static_cast<int>(files.history.size() / kCycleRecordSize);
  const int months = MonthCount(files.history, cycles - 1);

  const GameStep step = Unedited(files);
  ExpectWhole(step, cycles);
  // The count of months played is the index of the month that follows: after 30 months, indices 0
  // to 29, the step gives index 30.
  EXPECT_EQ(step.monthIndex, months);
  EXPECT_TRUE(std::equal(files.reports.begin(), files.reports.end(), step.files.reports.begin()));
  EXPECT_TRUE(std::equal(files.graphs.begin(), files.graphs.end(), step.files.graphs.begin()));
  // The comparison stops before the current cycle's record, because the step adds the new month to
  // that one.
  const std::size_t pastCycles = static_cast<std::size_t>(cycles - 1) * kCycleRecordSize;
  EXPECT_TRUE(std::equal(files.history.begin(), files.history.begin() + pastCycles, step.files.history.begin()));
  const PhaseBlock before = PhaseOf(files.phase), after = PhaseOf(step.files.phase);
  // Element 16 is the price index and 17 the month's inflation as a fraction: with 0.02 in element
  // 17 the index grows by the factor 1.02.
  EXPECT_NEAR(after[16] / before[16], 1 + after[17], 1e-9) << "the price index moves by the month's inflation";

  const GameStep resigned = Resign(files);
  ASSERT_TRUE(resigned.ended.has_value());
  EXPECT_EQ(resigned.ended->months, months);
  EXPECT_EQ(resigned.kept[0].name, "Reports-0" + std::to_string(cycles) + ".prz");
}

TEST(GameStep, TheRegistryRecordFollowsTheStep) {
  PlayerRecord player;
  player.name = "Иванов"_cp;
  GameStep step;
  step.monthIndex = 7;
  step.savedGame = true;
  const struct {
    std::uint8_t dirCode;
    bool saved;
    std::uint8_t expected;
  } cases[] = {{0x03, true, 0x13}, {0x23, true, 0x23}, {0x23, false, 0x03}, {0x05, false, 0x05}};
  for (const auto& c : cases) {
    player.dirCode = c.dirCode;
    step.savedGame = c.saved;
    const PlayerRecord after = PlayerAfterStep(player, step);
    EXPECT_EQ(after.dirCode, c.expected) << int{c.dirCode};
    EXPECT_EQ(after.monthIndex, 7);
    EXPECT_EQ(after.name.view(), player.name.view());
    EXPECT_EQ(PlayerRecordBytes(after).size(), static_cast<std::size_t>(kPlayerRecordSize));
  }
}

TEST(GameStep, OutcomeCountsAsTheHistoryRowShowsIt) {
  CycleRecord cycle;
  cycle.monthCount = 14;
  // Months 0 to 13: the rating ends at 50 + 13 = 63 and inflation at 3 + 13 = 16, so the outcome
  // takes the last month. Growth compares months 1 and 13, twelve steps of one percent, about
  // 12.68 percent.
  for (int k = 0; k < 14; ++k) {
    cycle.series[0][k] = 50 + k;
    cycle.series[1][k] = 200 * std::pow(1.01, k);  // real GNP
    cycle.series[2][k] = 3 + k;
    cycle.series[3][k] = 6;
  }
  const CycleOutcome outcome = OutcomeOf(cycle);
  EXPECT_EQ(outcome.months, 14);
  EXPECT_EQ(outcome.rating, 63);
  EXPECT_EQ(outcome.inflation, 16);
  EXPECT_EQ(outcome.unemployment, 6);
  EXPECT_NEAR(outcome.growth, 100 * (std::pow(1.01, 12) - 1), 1e-9) << "from the second month to the last";
  // With one month there is no later month to compare with, so growth is 0, and the rating is that
  // of the first month.
  cycle.monthCount = 1;
  EXPECT_EQ(OutcomeOf(cycle).growth, 0);
  EXPECT_EQ(OutcomeOf(cycle).rating, 50);
}

// Real GNP from the smallest six-byte real to the largest, over spans of
// one month to the whole cycle: the annual growth would overflow a double.
TEST(GameStep, OutcomeOfExtremeHistoryIsFinite) {
  CycleRecord cycle;
  cycle.series[1].fill(1.7e38);
  cycle.series[1][1] = 2.9e-39;
  for (int months = 3; months <= kCycleMonths; ++months) {
    cycle.monthCount = static_cast<std::uint8_t>(months);
    const CycleOutcome outcome = OutcomeOf(cycle);
    EXPECT_TRUE(std::isfinite(outcome.growth)) << months << " months: " << outcome.growth;
  }
}

// Each file empty, cut inside a record, or all FFh bytes: every step still
// gives whole files or, a month's end with no month to go on from, is
// refused with the files as they were; none reads outside what it was
// given.
TEST(GameStep, DamagedFilesGiveWholeFiles) {
  const PlayerFiles played = PlayedMonths(4);
  Bytes PlayerFiles::*const fields[] = {&PlayerFiles::phase, &PlayerFiles::reports, &PlayerFiles::graphs,
                                        &PlayerFiles::history, &PlayerFiles::state};
  const struct {
    const char* name;
    Bytes (*damage)(const Bytes&);
  } damages[] = {
      {"empty", [](const Bytes&) { return Bytes{}; }},
      {"cut", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() * 2 / 3)); }},
      {"FFh", [](const Bytes& b) { return Bytes(b.size(), 0xFF); }},
  };
  for (const auto& damage : damages)
    for (int f = 0; f < 5; ++f) {
      SCOPED_TRACE(std::string(damage.name) + " file " + std::to_string(f));
      PlayerFiles files = played;
      files.*fields[f] = damage.damage(played.*fields[f]);
      // Every file at once too, after the state file alone.
      if (f == 4) files.phase = damage.damage(files.phase);
      for (const GameStep& step : {Unedited(files), StartCycle(files)}) {
        if (step.refused != StepRefusal::kNone) {  // nothing to go on from: nothing written
          EXPECT_TRUE(step.files.phase == files.phase && step.files.state == files.state && step.kept.empty());
          continue;
        }
        ASSERT_EQ(step.files.phase.size(), static_cast<std::size_t>(kPhaseFileBytes));
        EXPECT_EQ(step.files.reports.size(), static_cast<std::size_t>(step.monthIndex + 1) * kReportRecordBytes);
        EXPECT_EQ(step.files.graphs.size(), static_cast<std::size_t>(step.monthIndex + 1) * kGraphRecordBytes);
        EXPECT_EQ(step.files.history.size() % kCycleRecordSize, 0u);
        EXPECT_TRUE(DecodeModelState(step.files.state).has_value());
      }
      const GameStep resigned = Resign(files);
      EXPECT_EQ(resigned.files.history.size() % kCycleRecordSize, 0u);
    }
}
