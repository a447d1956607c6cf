// The game's steps on the world: the registry and a player's files read
// under the world's lock, the model's step, and its files committed all or
// nothing (platform/files/file_commit.h).
#pragma once

#include <optional>

#include "data/game_state.h"
#include "data/registry.h"
#include "model/game_step.h"
#include "platform/files/files.h"

enum class StepKind { kEndMonth, kResign, kStartCycle };

enum class StepStatus {
  kDone,
  kPlayerBusy,       // another program plays the player
  kPlayerGone,       // the registry no longer holds the player's record
  kDirectoryBlocked, // the new player's directory name is taken by a file
  kDirectoryLinked,  // the player's directory is a link, never written through
  kNoDirectoryFree,  // every directory number is used by a record or on disk
  kPending,          // written, but in place only at the next step or start
  kPendingFinished,  // the step left pending is in place now, and no other was taken
  kDiskFull,
  kReadOnly,
  kWorldBusy,        // another program kept the world's lock too long
  kRegistryTooLong,  // "Pl.dat" is longer than a step reads, so it is not rewritten
  kFileTooLong,      // so is one of the player's files
  kNoMonth,          // the player's files give no month the model can go on from
  kCannotGoOn,       // the model cannot compute the next month from it
  kJournalDamaged,   // a commit's journal is there that cannot be carried out
  kEntryInTheWay,    // an entry of the world that cannot be taken away (BlockingEntry())
  kFailed,
};

// A step committed whose files a later change of the world puts in place:
// the cycle it ended, if it did.
struct PendingStep {
  std::optional<CycleOutcome> ended;
};

// The player being played: the record's place in "Pl.dat", the record as
// this program knows it, the lock on the player's directory, and his step
// left pending.
struct PlayerSlot {
  int index = 0;
  PlayerRecord record;
  HeldLock lock;
  std::optional<PendingStep> pending;
};

struct StepResult {
  StepStatus status = StepStatus::kDone;
  std::optional<CycleOutcome> ended;  // the cycle ended with this step
  std::vector<ShockNews> news{};      // of the month the step went into
  std::optional<MonthReasons> reasons{};  // of a month's end
};

// Whether the step's files are in place, so the game is loaded again.
inline bool StepInPlace(StepStatus status) {
  return status == StepStatus::kDone || status == StepStatus::kPendingFinished;
}

// The saved game of the slot's player: his record still in "Pl.dat", read
// again under the world's lock, and his directory's lock taken; the slot
// and the registry in memory then hold his record as the file holds it (the
// month another program ended meanwhile). A directory that cannot be
// locked at all is left to the game's own loading to report.
StepStatus TakePlayer(PlayerSlot& slot);

// Takes the step for the slot's player; `edited` is the phase block as the
// policy editors left it (for a month's end). A player without a directory
// (a new cycle only) gets the lowest number that no record uses and whose
// directory is not there, made by the step's commit, and no files of an
// earlier game read (none such: kNoDirectoryFree); a new cycle makes the
// directory of any player who has lost his. The slot's lock is taken first
// when it is not held, or once the commit made the directory. On kDone and
// kPending the slot's record and the registry in memory hold the player's
// new record; on anything else nothing was written. The step after one left pending takes no step of its own: it
// gives kPendingFinished and what the pending step ended, once that step's
// files are in place, so the player sees the month he ended.
// A new cycle is set up with `setup`.
StepResult TakeStep(StepKind kind, PlayerSlot& slot, const PhaseBlock& edited, const CycleSetup& setup = {});
