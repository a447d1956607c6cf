// Play mode on the headless backend: the program from the title screen
// with keys, in the demo world, against what the model computes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "model/phase_rebuild.h"
#include "model/real48_encoder.h"
#include "platform/cp866.h"
#include "platform/files/file_commit.h"
#include "shell/program.h"
#include "tests/find_text.h"
#include "tests/play_world.h"
#include "tests/status_board.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"

namespace {
constexpr const char* kSavedGame = "Enter Down Down Enter";  // the first player's saved game
constexpr const char* kNewCycle = "Enter Enter Enter";       // the first player's new cycle, the calm economy
constexpr const char* kEndMonth = " Enter Enter";            // item 7, "Да"
constexpr const char* kResign = " Right Enter Enter";        // item 8, "Да"

std::string Repeated(const char* keys, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += keys;
  return s;
}
}  // namespace

class PlayModeTest : public PlayWorldTest {
 protected:
  // One run of the program; what it held goes when it ends, as a
  // process's locks go with it.
  ScriptedRun Play(const std::string& keys) {
    ScriptedRun run = RunScripted(ParseKeyScript(keys), [] { RunProgramWith({.play = true}); });
    playSession = PlaySession{};
    return run;
  }
};

TEST_F(PlayModeTest, TwoMonthEndsWriteTheModelsMonthsAndShowThem) {
  const ScriptedRun run = Play(std::string(kSavedGame) + kEndMonth + " shot" + kEndMonth + " shot");
  const ExpectedStep first = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth);
  const ExpectedStep second = ExpectStep(first.world, kSavedGamePlayer, ModelStep::kEndMonth);
  EXPECT_TRUE(run.scriptRanOut);
  EXPECT_TRUE(ReadTree(dir) == second.world);
  ASSERT_EQ(run.shots.size(), 2u);
  EXPECT_TRUE(ShowsStatus(run.shots[0], kSavedGameMonth + 1, RatingOf(first.step)));
  EXPECT_TRUE(ShowsStatus(run.shots[1], kSavedGameMonth + 2, RatingOf(second.step)));
  // The decision history shows the new month at once: its last row is the
  // month just computed, so the report differs from the one before.
  EXPECT_EQ(gameState.month, 8);
  EXPECT_EQ(gameState.year, 1995);
  EXPECT_EQ(gameState.currentCycle.monthCount, kSavedGameMonth + 3);
}

// The turnover tax set to 30 % in the fiscal editor is the month's policy.
TEST_F(PlayModeTest, TheMonthsEndTakesThePolicyAsTheEditorsLeftIt) {
  Play(std::string(kSavedGame) + " Up Enter Space Esc 3 0 Enter Esc Down" + kEndMonth);
  PhaseBlock edited = PhaseOf(FileOf(start, "PRS1/Faza.dat"));
  edited[0] = 0.3;
  const ExpectedStep step = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth, edited);
  EXPECT_EQ(TreeDifference(ReadTree(dir), step.world), "");
  EXPECT_NE(step.world, ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth).world);
}

TEST_F(PlayModeTest, AnsweringNoOrLeavingWritesNothing) {
  const ScriptedRun run = Play(std::string(kSavedGame) + " shot Enter Right Enter shot Esc Enter");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.scriptRanOut);
  ASSERT_EQ(run.shots.size(), 2u);
  EXPECT_EQ(run.shots[0].pixels, run.shots[1].pixels);
  EXPECT_TRUE(ReadTree(dir) == start);
}

// Instruments that no month's end took are lost by leaving: item 9 asks
// first, "Нет" keeps the menu, "Да" leaves writing nothing; once a month's
// end took them, or when none changed (the editor only looked at), it
// leaves at once.
TEST_F(PlayModeTest, LeavingWithInstrumentsNoMonthsEndTookAsksFirst) {
  constexpr const char* kSetTax = " Up Enter Space Esc 3 0 Enter Esc Down";
  constexpr const char* kLookAtBoth = " Up Right Enter Esc Left Enter Esc Down";
  struct Case {
    std::string keys;
    bool asks;
  } cases[] = {
      {std::string(kSavedGame) + kSetTax + " Esc Enter shot Right Enter shot Esc Enter Enter", true},
      {std::string(kSavedGame) + kLookAtBoth + " Esc Enter", false},
      {std::string(kSavedGame) + kSetTax + kEndMonth + " Esc Enter", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteTree(dir, start);
    const ScriptedRun run = Play(c.keys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.scriptRanOut);
    ASSERT_EQ(run.shots.size(), c.asks ? 2u : 0u);
    if (!c.asks) continue;
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "ИЗМЕНЕНИЯ ПРОПАДУТ. ВЫЙТИ?"_cp.view(), 0));
    EXPECT_FALSE(ShowsTextAnywhere(run.shots[1], "ИЗМЕНЕНИЯ ПРОПАДУТ. ВЫЙТИ?"_cp.view(), 0));
    EXPECT_TRUE(ReadTree(dir) == start);
  }
}

TEST_F(PlayModeTest, AResignationShowsTheOutcomeThenTheTitleScreen) {
  const ScriptedRun run = Play(std::string(kSavedGame) + kResign + " shot Enter shot");
  const ExpectedStep resigned = ExpectStep(start, kSavedGamePlayer, ModelStep::kResign);
  EXPECT_TRUE(ReadTree(dir) == resigned.world);
  ASSERT_TRUE(resigned.step.ended);
  ASSERT_EQ(run.shots.size(), 2u);
  const CycleOutcome& o = *resigned.step.ended;
  EXPECT_EQ(o.months, kSavedGameMonth + 1);
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "ПРЕЗИДЕНТСКИЙ ЦИКЛ ОКОНЧЕН"_cp, 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], Utf8ToCp866("Месяцев: " + std::to_string(o.months)), 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], Utf8ToCp866("Рейтинг: " + std::to_string(std::lround(o.rating)) + " %"), 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], "ИМЯ ПРЕЗИДЕНТА"_cp, 7));
  // The saved game is gone from the player's modes: two are offered.
  EXPECT_EQ(resigned.world.at("Pl.dat")[21] & 0xF0, 0);
}

TEST_F(PlayModeTest, ANewCycleStartsInJanuary1993AndKeepsTheOldCyclesFiles) {
  const ScriptedRun run = Play(std::string(kNewCycle) + " shot" + kEndMonth + " shot");
  const ExpectedStep fresh = ExpectStep(start, kSavedGamePlayer, ModelStep::kStartCycle);
  const ExpectedStep next = ExpectStep(fresh.world, kSavedGamePlayer, ModelStep::kEndMonth);
  EXPECT_TRUE(ReadTree(dir) == next.world);
  ASSERT_EQ(fresh.step.kept.size(), 2u);
  EXPECT_TRUE(next.world.contains("PRS1/" + fresh.step.kept[0].name));
  ASSERT_EQ(run.shots.size(), 2u);
  EXPECT_TRUE(ShowsStatus(run.shots[0], 0, RatingOf(fresh.step)));
  EXPECT_TRUE(ShowsStatus(run.shots[1], 1, RatingOf(next.step)));
}

// A registered player who never played: the new cycle gives him a
// directory, and the next run finds his saved game there.
TEST_F(PlayModeTest, APlayerWithoutADirectoryGetsOneAndKeepsIt) {
  FileTree world = start;
  std::vector<std::uint8_t> record(kPlayerRecordSize, 0);
  const std::string name = Utf8ToCp866("Новичок");
  record[0] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  world["Pl.dat"].insert(world["Pl.dat"].end(), record.begin(), record.end());
  WriteTree(dir, world);
  const int row = static_cast<int>(world["Pl.dat"].size() / kPlayerRecordSize);
  const std::string toRow = Repeated(" Down", row - 1);
  const ScriptedRun first = Play(toRow + " Enter Enter Enter shot");
  const ExpectedStep fresh = ExpectStep(world, row - 1, ModelStep::kStartCycle);
  EXPECT_TRUE(ReadTree(dir) == fresh.world);
  ASSERT_EQ(first.shots.size(), 1u);
  EXPECT_TRUE(ShowsStatus(first.shots[0], 0, RatingOf(fresh.step)));
  // Next run: the saved game, in the same directory.
  const ScriptedRun second = Play(toRow + " Enter Down Down Enter shot");
  ASSERT_EQ(second.shots.size(), 1u);
  EXPECT_TRUE(ShowsStatus(second.shots[0], 0, RatingOf(fresh.step)));
  EXPECT_EQ(TreeDifference(ReadTree(dir), fresh.world), "");
}

TEST_F(PlayModeTest, TheFortyEighthMonthsEndEndsTheCycle) {
  const ScriptedRun run = Play(std::string(kNewCycle) + Repeated(kEndMonth, 48) + " shot Enter shot");
  ExpectedStep expected = ExpectStep(start, kSavedGamePlayer, ModelStep::kStartCycle);
  for (int i = 0; i < 48; ++i) expected = ExpectStep(expected.world, kSavedGamePlayer, ModelStep::kEndMonth);
  EXPECT_TRUE(ReadTree(dir) == expected.world);
  ASSERT_TRUE(expected.step.ended);
  EXPECT_EQ(expected.step.ended->months, 48);
  const Bytes& history = expected.world.at("PRS1/PlHis.prz");
  EXPECT_EQ(history.back(), 48);  // the last record's month count
  ASSERT_EQ(run.shots.size(), 2u);
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "Месяцев: 48"_cp, 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], "ИМЯ ПРЕЗИДЕНТА"_cp, 7));
}

// A month's end cut off after its commit (its renames failing, the journal
// left): the next start in play mode finishes it before anything is read,
// and a start without play mode leaves the world alone.
TEST_F(PlayModeTest, TheNextStartFinishesAStepCutOff) {
  InjectFileFailure(FileOperation::kRename, 3, EIO);
  const ScriptedRun cutOff = Play(std::string(kSavedGame) + kEndMonth + " shot Enter");
  ResetFileFailures();
  ASSERT_EQ(cutOff.shots.size(), 1u);
  EXPECT_TRUE(ShowsTextAnywhere(cutOff.shots[0], "ЗАКОНЧИТСЯ ПРИ ЗАПУСКЕ"_cp, 15));
  const FileTree cut = ReadTree(dir);
  ASSERT_TRUE(cut.contains(kJournalName));
  const ScriptedRun plain = RunScripted(ParseKeyScript("Esc Enter"), RunProgram);
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_TRUE(ReadTree(dir) == cut);
  const ScriptedRun run = Play(std::string(kSavedGame) + " shot");
  const ExpectedStep after = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth);
  EXPECT_EQ(TreeDifference(ReadTree(dir), after.world), "");
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(ShowsStatus(run.shots[0], kSavedGameMonth + 1, RatingOf(after.step)));
}

// The journal of a month's end cut off after its commit, then damaged: the
// saved game is refused with a box that names the journal, and nothing of
// the world is touched, so the step can be mended by hand.
TEST_F(PlayModeTest, ADamagedJournalIsNamedAndTheWorldStays) {
  InjectFileFailure(FileOperation::kRename, 3, EIO);
  Play(std::string(kSavedGame) + kEndMonth + " Enter");
  ResetFileFailures();
  FileTree cut = ReadTree(dir);
  ASSERT_TRUE(cut.contains(kJournalName));
  cut[kJournalName][8] ^= 1;
  WriteTree(dir, cut);
  const ScriptedRun run = Play(std::string(kSavedGame) + " shot Enter");
  EXPECT_TRUE(ReadTree(dir) == cut);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], ".macrogame-journal ПОВРЕЖДЕН:"_cp, 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "НИЧЕГО НЕ ЗАПИСАНО"_cp, 15));
}

TEST_F(PlayModeTest, AFullOrReadOnlyDiskSaysSoAndTheGameGoesOn) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{ENOSPC, "ДИСК ПОЛОН:"}, {EROFS, "ДИСК ТОЛЬКО ДЛЯ ЧТЕНИЯ:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteTree(dir, start);
    InjectFileFailure(FileOperation::kWrite, 1, c.error);
    const ScriptedRun run = Play(std::string(kSavedGame) + " shot" + kEndMonth + " shot Enter shot");
    EXPECT_TRUE(ReadTree(dir) == start);
    ASSERT_EQ(run.shots.size(), 3u);
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], Utf8ToCp866(c.text), 15));
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], "НИЧЕГО НЕ ЗАПИСАНО"_cp, 15));
    EXPECT_EQ(run.shots[2].pixels, run.shots[0].pixels);  // the menu as it was, the same month
  }
}

// A Model.dat whose checksum is right but which the model cannot go on
// from: the month's end goes on from Faza.dat as without one, and starts no
// cycle; when Faza.dat gives no month either, a box says why and nothing is
// written.
TEST_F(PlayModeTest, AModelStateThatCannotBeUsedIsRebuiltOrRefusedWithABox) {
  const Bytes phase = FileOf(start, "PRS1/Faza.dat");
  Bytes noMonthPhase = phase;  // a month index outside the cycle
  const Real48 outside = EncodeReal48(99);
  std::copy(outside.begin(), outside.end(), noMonthPhase.begin() + 6 * kPhaseElements);
  const auto stateFile = [&](const Bytes& phaseFile, double priceIndex, double gnp) {
    ModelState state = *RebuildFromPhase(phase, FileOf(start, "PRS1/Graphs.prz"));
    state.month.priceIndex = priceIndex;
    state.month.gnp = gnp;
    state.phaseFingerprint = Fingerprint(phaseFile);
    return EncodeModelState(state);
  };
  const double gnp = RebuildFromPhase(phase, FileOf(start, "PRS1/Graphs.prz"))->month.gnp;
  const ExpectedStep after = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth);
  const struct {
    const char* what;
    Bytes phase, state;
    const char* box;  // none: the month goes on
  } cases[] = {
      {"price index 0", phase, stateFile(phase, 0, gnp), nullptr},
      {"price index denormal", phase, stateFile(phase, std::numeric_limits<double>::denorm_min(), gnp), nullptr},
      {"price index largest", phase, stateFile(phase, std::numeric_limits<double>::max(), gnp), nullptr},
      {"price index 0, no month in Faza.dat", noMonthPhase, stateFile(noMonthPhase, 0, gnp),
       "Model.dat И Faza.dat ПОВРЕЖДЕНЫ:"},
      {"a month the model cannot go on from", noMonthPhase, stateFile(noMonthPhase, 1e-6, 1e12),
       "МОДЕЛЬ НЕ РАССЧИТАЛА МЕСЯЦ:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FileTree world = start;
    world["PRS1/Faza.dat"] = c.phase;
    world["PRS1/Model.dat"] = c.state;
    WriteTree(dir, world);
    const ScriptedRun run = Play(std::string(kSavedGame) + " shot" + kEndMonth + " shot Enter shot");
    ASSERT_EQ(run.shots.size(), 3u);
    if (!c.box) {
      EXPECT_EQ(TreeDifference(ReadTree(dir), after.world), "");
      EXPECT_TRUE(ShowsStatus(run.shots[1], kSavedGameMonth + 1, RatingOf(after.step)));
      continue;
    }
    EXPECT_TRUE(ReadTree(dir) == world);
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], Utf8ToCp866(c.box), 15));
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[1], "НИЧЕГО НЕ ЗАПИСАНО"_cp, 15));
    EXPECT_EQ(run.shots[2].pixels, run.shots[0].pixels);  // the menu as it was, the same month
  }
}

// A registry longer than a step reads would be cut by the step's rewriting
// it: the saved game is refused with a box, and nothing is written.
TEST_F(PlayModeTest, ARegistryLongerThanAStepReadsIsRefusedWithABox) {
  FileTree world = start;
  world["Pl.dat"].resize((std::size_t{1} << 20) + kPlayerRecordSize, 0);
  WriteTree(dir, world);
  const ScriptedRun run = Play(std::string(kSavedGame) + " shot");
  EXPECT_TRUE(ReadTree(dir) == world);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "Pl.dat ДЛИННЕЕ 1 МБ:"_cp, 15));
  EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "НИЧЕГО НЕ ЗАПИСАНО"_cp, 15));
}

// Another program ends a month of the first player and leaves after this
// one drew its list: the saved game shows that month, from the registry as
// it is when the game is loaded, and the next month's end the one after it.
TEST_F(PlayModeTest, ASavedGameShowsTheMonthAnotherProgramEndedSinceTheListWasDrawn) {
  const ExpectedStep elsewhere = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth);
  const ExpectedStep next = ExpectStep(elsewhere.world, kSavedGamePlayer, ModelStep::kEndMonth);
  const KeyScript script = ParseKeyScript(std::string(kSavedGame) + kEndMonth);
  const std::size_t loaded = ParseKeyScript(kSavedGame).keys.size();
  LoadKeyScript(script, backend);
  std::vector<Screen> shots;
  bool changed = false;
  backend.onWait = [&](const Screen& frame) {
    const std::size_t typed = script.keys.size() - backend.ScriptLeft();
    if (typed == 1 && !changed) WriteTree(dir, elsewhere.world);  // the list drawn, the player chosen
    changed = changed || typed == 1;
    if (typed == loaded || typed == script.keys.size()) shots.push_back(frame);
  };
  EXPECT_THROW(RunHeadless(backend, [] { RunProgramWith({.play = true}); }), ScriptExhausted);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(ShowsStatus(shots[0], kSavedGameMonth + 1, RatingOf(elsewhere.step)));
  EXPECT_TRUE(ShowsStatus(shots[1], kSavedGameMonth + 2, RatingOf(next.step)));
  EXPECT_TRUE(ReadTree(dir) == next.world);
}

// An entry that cannot be taken away, in the way of a month's end: a
// directory that holds a file at the name of a temporary file, or a
// directory where one of the player's files goes (renamed over, it stopped
// the commit after it was made, half the month in place and a box that
// promised the next start would finish it). The box names it, and nothing
// is written.
TEST_F(PlayModeTest, AnEntryInTheWayOfTheMonthsEndIsNamed) {
  const std::string partial = std::string("PRS1/.Faza.dat") + kPartialSuffix;
  const struct {
    std::string directory;
    bool holdsAFile;
  } cases[] = {{partial, true}, {"PRS1/Graphs.prz", false}, {"PRS1/Model.dat", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    FileTree blocked = start;
    blocked.erase(c.directory);
    blocked[c.directory + "/"] = {};
    if (c.holdsAFile) blocked[c.directory + "/kept"] = {1, 2, 3};
    WriteTree(dir, blocked);
    const ScriptedRun run = Play(std::string(kSavedGame) + kEndMonth + " shot");
    EXPECT_EQ(TreeDifference(ReadTree(dir), blocked), "");
    ASSERT_EQ(run.shots.size(), 1u);
    std::string dosName = c.directory;
    std::replace(dosName.begin(), dosName.end(), '/', '\\');
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], "МЕШАЕТ, НИЧЕГО НЕ ЗАПИСАНО:"_cp, 15));
    EXPECT_TRUE(ShowsTextAnywhere(run.shots[0], dosName, 15));
  }
}

// Two programs on one world: the first plays the saved game and waits on
// the main menu; the second is refused that player and writes nothing, and
// plays another one.
TEST_F(PlayModeTest, APlayerPlayedByAnotherProgramIsRefused) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    LoadKeyScript(ParseKeyScript(kSavedGame), backend);
    backend.onWait = [&](const Screen&) {
      if (backend.ScriptLeft() > 0) return;
      [[maybe_unused]] const ssize_t n = write(ready[1], "r", 1);
      for (;;) pause();
    };
    RunHeadless(backend, [] { RunProgramWith({.play = true}); });
    _exit(1);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const ScriptedRun second = Play(std::string(kSavedGame) + " shot Enter Esc Down Enter Enter Enter shot");
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(second.shots.size(), 2u);
  EXPECT_TRUE(ShowsTextAnywhere(second.shots[0], "ИГРОКА ВЕДЕТ"_cp, 15));
  EXPECT_TRUE(ShowsTextAnywhere(second.shots[0], "ДРУГАЯ ПРОГРАММА"_cp, 15));
  // The second player's new cycle is the second program's only writing.
  const ExpectedStep other = ExpectStep(start, 1, ModelStep::kStartCycle);
  EXPECT_TRUE(ReadTree(dir) == other.world);
}
