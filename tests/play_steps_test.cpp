// The steps of play mode on the world: what they write, and that nothing is
// lost when they are cut off or another program holds the player.
#include "play/game_steps.h"

#include <fstream>

#include "platform/backend.h"
#include "shell/play_menu.h"
#include "start/game_files.h"
#include "start/player_modes.h"
#include "tests/crash_checks.h"
#include "tests/play_world.h"
#include "tests/scripted_keys.h"

namespace {
PlayerSlot SlotOf(int index) {
  return {.index = index, .record = registry.players[static_cast<std::size_t>(index)], .lock = {}, .pending = {}};
}
}  // namespace

class PlayStepsTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    LoadRegistry();
    CloseRegistry();
    gameState.phase = PhaseOf(FileOf(start, "PRS1/Faza.dat"));
  }

  StepStatus EndMonthOfFirstPlayer() {
    PlayerSlot slot = SlotOf(kSavedGamePlayer);
    return TakeStep(StepKind::kEndMonth, slot, gameState.phase).status;
  }
};

TEST_F(PlayStepsTest, EachStepWritesWhatTheModelComputes) {
  const struct {
    StepKind kind;
    ModelStep model;
  } cases[] = {{StepKind::kEndMonth, ModelStep::kEndMonth},
               {StepKind::kResign, ModelStep::kResign},
               {StepKind::kStartCycle, ModelStep::kStartCycle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    WriteTree(dir, start);
    LoadRegistry();
    CloseRegistry();
    PlayerSlot slot = SlotOf(kSavedGamePlayer);
    const StepResult result = TakeStep(c.kind, slot, gameState.phase);
    const ExpectedStep expected = ExpectStep(start, kSavedGamePlayer, c.model);
    EXPECT_EQ(result.status, StepStatus::kDone);
    EXPECT_TRUE(ReadTree(dir) == expected.world);
    EXPECT_EQ(result.ended.has_value(), expected.step.ended.has_value());
    EXPECT_EQ(slot.record.monthIndex, expected.step.monthIndex);
    EXPECT_EQ(registry.players[kSavedGamePlayer].monthIndex, expected.step.monthIndex);
    EXPECT_TRUE(slot.lock.held());
  }
}

// A registered player whose directory was deleted starts a new cycle in a
// new one of the same name; a file in its place is refused.
TEST_F(PlayStepsTest, ANewCycleMakesALostDirectoryAgain) {
  FileTree lost;
  for (const auto& [name, bytes] : start)
    if (name.rfind("PRS1/", 0) != 0) lost[name] = bytes;
  WriteTree(dir, lost);
  PlayerSlot slot = SlotOf(kSavedGamePlayer);
  EXPECT_EQ(TakeStep(StepKind::kStartCycle, slot, gameState.phase).status, StepStatus::kDone);
  EXPECT_EQ(TreeDifference(ReadTree(dir), ExpectStep(lost, kSavedGamePlayer, ModelStep::kStartCycle).world), "");

  lost["PRS1"] = {1, 2, 3};
  WriteTree(dir, lost);
  PlayerSlot again = SlotOf(kSavedGamePlayer);
  EXPECT_EQ(TakeStep(StepKind::kStartCycle, again, gameState.phase).status, StepStatus::kDirectoryBlocked);
  EXPECT_TRUE(ReadTree(dir) == lost);
}

TEST_F(PlayStepsTest, AMonthsEndCutOffAtAnyOperationLeavesTheWorldBeforeOrAfter) {
  const FileTree after = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth).world;
  ExpectEveryFailureLeavesBeforeOrAfter(dir, start, after, [&] { return EndMonthOfFirstPlayer() == StepStatus::kDone; });
}

TEST_F(PlayStepsTest, AMonthsEndKilledAtAnyInstantLeavesTheWorldBeforeOrAfter) {
  const FileTree after = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth).world;
  ExpectKillsLeaveBeforeOrAfter(dir, start, after, [&] { EndMonthOfFirstPlayer(); }, 200);
}

// A resignation (which ends the cycle and copies its reports and graphs)
// and a new cycle of the saved game, cut off at every operation or killed.
TEST_F(PlayStepsTest, AResignationOrANewCycleCutOffOrKilledLeavesTheWorldBeforeOrAfter) {
  const struct {
    StepKind kind;
    ModelStep model;
  } cases[] = {{StepKind::kResign, ModelStep::kResign}, {StepKind::kStartCycle, ModelStep::kStartCycle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const FileTree after = ExpectStep(start, kSavedGamePlayer, c.model).world;
    const auto step = [&] {
      LoadRegistry();
      CloseRegistry();
      PlayerSlot slot = SlotOf(kSavedGamePlayer);
      gameState.phase = PhaseOf(FileOf(start, "PRS1/Faza.dat"));
      return TakeStep(c.kind, slot, gameState.phase).status == StepStatus::kDone;
    };
    ExpectEveryFailureLeavesBeforeOrAfter(dir, start, after, step);
    ExpectKillsLeaveBeforeOrAfter(dir, start, after, [&] { step(); }, 100);
  }
}

// A new player's directory is made by his first cycle's commit: cut off
// or killed, the step leaves no empty directory that uses up his number.
TEST_F(PlayStepsTest, ANewPlayersFirstCycleCutOffOrKilledLeavesTheWorldBeforeOrAfter) {
  constexpr int kNewPlayer = 2;  // without a directory
  const FileTree after = ExpectStep(start, kNewPlayer, ModelStep::kStartCycle).world;
  const auto firstCycle = [] {
    LoadRegistry();
    CloseRegistry();
    PlayerSlot slot = SlotOf(kNewPlayer);
    return TakeStep(StepKind::kStartCycle, slot, gameState.phase).status == StepStatus::kDone;
  };
  ExpectEveryFailureLeavesBeforeOrAfter(dir, start, after, firstCycle);
  ExpectKillsLeaveBeforeOrAfter(dir, start, after, [&] { firstCycle(); }, 200);
}

TEST_F(PlayStepsTest, AFullOrReadOnlyDiskWritesNothing) {
  const struct {
    int error;
    StepStatus status;
  } cases[] = {{ENOSPC, StepStatus::kDiskFull}, {EROFS, StepStatus::kReadOnly}};
  constexpr int kNewPlayer = 2;  // without a directory
  for (const auto& c : cases) {
    InjectFileFailure(FileOperation::kWrite, 2, c.error);
    EXPECT_EQ(EndMonthOfFirstPlayer(), c.status);
    EXPECT_TRUE(ReadTree(dir) == start);
    // The new player's directory is the first thing written.
    InjectFileFailure(FileOperation::kWrite, 1, c.error);
    PlayerSlot slot = SlotOf(kNewPlayer);
    EXPECT_EQ(TakeStep(StepKind::kStartCycle, slot, gameState.phase).status, c.status);
    EXPECT_TRUE(ReadTree(dir) == start);
    EXPECT_FALSE(std::filesystem::exists(dir / "PRS4"));
  }
}

// A file longer than a step reads (a mebibyte; no game's file is near it)
// is not read at all, so never rewritten from a part of it: the step is
// refused and the world stays as it was, even one of 64 GiB (sparse).
TEST_F(PlayStepsTest, AFileLongerThanAStepReadsIsNeverRewritten) {
  constexpr std::uintmax_t kMebibyte = std::uintmax_t{1} << 20;
  const struct {
    const char* name;
    std::uintmax_t size;
    StepStatus status;
  } cases[] = {
      {"Pl.dat", kMebibyte + kPlayerRecordSize, StepStatus::kRegistryTooLong},
      {"PRS1/Reports.prz", kMebibyte + 1, StepStatus::kFileTooLong},
      {"PRS1/Graphs.prz", kMebibyte + 1, StepStatus::kFileTooLong},
      {"PRS1/PlHis.prz", kMebibyte + 1, StepStatus::kFileTooLong},
      {"PRS1/Faza.dat", kMebibyte + 1, StepStatus::kFileTooLong},
      {"PRS1/Model.dat", kMebibyte + 1, StepStatus::kFileTooLong},
      {"PRS1/Reports.prz", kMebibyte, StepStatus::kDone},  // read whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.size));
    WriteTree(dir, start);
    std::ofstream(dir / c.name, std::ios::app).close();  // Model.dat: the demo world has none
    std::filesystem::resize_file(dir / c.name, c.size);
    const FileTree before = ReadTree(dir);
    EXPECT_EQ(EndMonthOfFirstPlayer(), c.status);
    if (c.status == StepStatus::kDone) continue;
    EXPECT_TRUE(ReadTree(dir) == before);
    PlayerSlot slot = SlotOf(kSavedGamePlayer);
    const StepStatus taken = TakePlayer(slot);
    EXPECT_EQ(taken, c.status == StepStatus::kRegistryTooLong ? c.status : StepStatus::kDone);
  }
  WriteTree(dir, start);
  for (const char* name : {"Pl.dat", "PRS1/Graphs.prz"}) {
    SCOPED_TRACE(name);
    std::filesystem::resize_file(dir / name, std::uintmax_t{1} << 36);
    EXPECT_NE(EndMonthOfFirstPlayer(), StepStatus::kDone);
    EXPECT_EQ(std::filesystem::file_size(dir / name), std::uintmax_t{1} << 36);
    std::filesystem::resize_file(dir / name, FileOf(start, name).size());
  }
}

// Another program removed the player since this one listed him: his saved
// game is refused with a box, not read from a directory no longer there.
TEST_F(PlayStepsTest, TheSavedGameOfAPlayerRemovedMeanwhileIsRefused) {
  std::filesystem::rename(dir / "PRS1", dir / "PRS1.1");
  Bytes registryBytes = FileOf(start, "Pl.dat");
  registryBytes.erase(registryBytes.begin(), registryBytes.begin() + kPlayerRecordSize);
  WriteFile("Pl.dat", registryBytes);
  UseBackend(backend);  // the world's pictures were drawn on another
  ScriptKeys(backend, {kEnter});  // for the box
  bool began = true;
  EXPECT_EQ(Run([&] { began = BeginPlaying(kSavedGamePlayer, std::nullopt); }), -1);
  EXPECT_FALSE(began);
  EXPECT_EQ(backend.ScriptLeft(), 0u);
}

// Another program (here: another lock on the directory) plays the player.
TEST_F(PlayStepsTest, APlayerHeldElsewhereIsNotWritten) {
  HeldLock elsewhere;
  ASSERT_EQ(LockPlayerDirectory("PRS1", elsewhere), LockResult::kHeld);
  EXPECT_EQ(EndMonthOfFirstPlayer(), StepStatus::kPlayerBusy);
  EXPECT_TRUE(ReadTree(dir) == start);
}

// Another program changed the registry meanwhile: the record is found where
// it went, and every other record stays as that program left it.
TEST_F(PlayStepsTest, TheRegistryIsReadAgainUnderTheLock) {
  FileTree moved = start;
  Bytes& registryBytes = moved["Pl.dat"];
  const Bytes first(registryBytes.begin(), registryBytes.begin() + kPlayerRecordSize);
  registryBytes.erase(registryBytes.begin(), registryBytes.begin() + kPlayerRecordSize);
  registryBytes.insert(registryBytes.end(), first.begin(), first.end());
  WriteTree(dir, moved);
  EXPECT_EQ(EndMonthOfFirstPlayer(), StepStatus::kDone);
  const int last = static_cast<int>(registryBytes.size() / kPlayerRecordSize) - 1;
  EXPECT_TRUE(ReadTree(dir) == ExpectStep(moved, last, ModelStep::kEndMonth).world);

  // Renamed by the other program while this one plays him: still his.
  registryBytes[registryBytes.size() - kPlayerRecordSize + 1] = 'X';
  WriteTree(dir, moved);
  EXPECT_EQ(EndMonthOfFirstPlayer(), StepStatus::kDone);
  EXPECT_TRUE(ReadTree(dir) == ExpectStep(moved, last, ModelStep::kEndMonth).world);

  registryBytes.resize(kPlayerRecordSize * 2);  // the player's record is gone
  WriteTree(dir, moved);
  EXPECT_EQ(EndMonthOfFirstPlayer(), StepStatus::kPlayerGone);
  EXPECT_TRUE(ReadTree(dir) == moved);
}

// A month's end whose renames failed twice after its commit: the next one,
// whether the step was finished meanwhile by another program or is finished
// by it, shows that month and computes no other; the one after goes on.
TEST_F(PlayStepsTest, TheMonthsEndAfterOneLeftPendingShowsItsMonthAndSkipsNone) {
  const ExpectedStep first = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth);
  const ExpectedStep second = ExpectStep(first.world, kSavedGamePlayer, ModelStep::kEndMonth);
  for (const bool finishedElsewhere : {false, true}) {
    SCOPED_TRACE(finishedElsewhere);
    WriteTree(dir, start);
    LoadRegistry();
    CloseRegistry();
    UseBackend(backend);  // the world's pictures were drawn on another
    ScriptKeys(backend, {kEnter, kEnter, kEnter, kEnter});  // "Да", the box, "Да", "Да"
    const int exit = Run([&] {
      ASSERT_TRUE(BeginPlaying(kSavedGamePlayer, std::nullopt));
      OpenHistory(false);
      LoadGame(playSession.slot.record);
      InjectFileFailure(FileOperation::kRename, 3, EIO);
      EXPECT_EQ(EndMonthAsked(), PlayChoice::kNothing);
      ASSERT_TRUE(ReadTree(dir).contains(kJournalName));
      if (finishedElsewhere) RecoveredTree(dir);
      ResetFileFailures();
      EXPECT_EQ(EndMonthAsked(), PlayChoice::kNewMonth);
      EXPECT_TRUE(ReadTree(dir) == first.world);
      EXPECT_EQ(gameState.currentCycle.monthCount, kSavedGameMonth + 2);
      EXPECT_EQ(EndMonthAsked(), PlayChoice::kNewMonth);
      EXPECT_TRUE(ReadTree(dir) == second.world);
      EXPECT_EQ(gameState.currentCycle.monthCount, kSavedGameMonth + 3);
    });
    EXPECT_EQ(exit, -1);
    EXPECT_EQ(backend.ScriptLeft(), 0u);
    playSession = PlaySession{};
  }
}

// A new player's directory number is one that no record uses and whose
// directory is not there: a stray directory keeps its files, and with no
// number left the new cycle is refused and nothing is written.
TEST_F(PlayStepsTest, ANewPlayerNeverGetsADirectoryInUseOrOnDisk) {
  constexpr int kNewPlayer = 2;  // without a directory
  FileTree stray = start;
  stray["PRS4/"];
  stray["PRS4/Reports-01.prz"] = {9, 9, 9};
  WriteTree(dir, stray);
  PlayerSlot slot = SlotOf(kNewPlayer);
  EXPECT_EQ(TakeStep(StepKind::kStartCycle, slot, gameState.phase).status, StepStatus::kDone);
  EXPECT_EQ(slot.record.dirCode % 16, 5);
  EXPECT_EQ(TreeDifference(ReadTree(dir), ExpectStep(stray, kNewPlayer, ModelStep::kStartCycle).world), "");

  FileTree full = start;
  std::bitset<16> used;
  const Bytes& records = full["Pl.dat"];
  for (std::size_t i = 0; i + kPlayerRecordSize <= records.size(); i += kPlayerRecordSize) used.set(records[i + 21] % 16);
  for (std::uint8_t n = 1; n < 16; ++n) {
    if (used.test(n)) continue;
    Bytes record(kPlayerRecordSize, 0);
    record[0] = 2;
    record[1] = 'P';
    record[2] = static_cast<std::uint8_t>('a' + n);
    record[21] = n;
    full["Pl.dat"].insert(full["Pl.dat"].end(), record.begin(), record.end());
  }
  WriteTree(dir, full);
  LoadRegistry();
  CloseRegistry();
  PlayerSlot none = SlotOf(kNewPlayer);
  EXPECT_EQ(TakeStep(StepKind::kStartCycle, none, gameState.phase).status, StepStatus::kNoDirectoryFree);
  EXPECT_TRUE(ReadTree(dir) == full);
}
