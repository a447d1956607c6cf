#include "play/game_steps.h"

#include <bitset>
#include <cstring>
#include <string>

#include "platform/files/files.h"
#include "play/player_files_io.h"

namespace {
StepStatus StatusOf(CommitResult r) {
  switch (r) {
    case CommitResult::kDone: return StepStatus::kDone;
    case CommitResult::kPending: return StepStatus::kPending;
    case CommitResult::kDiskFull: return StepStatus::kDiskFull;
    case CommitResult::kReadOnly: return StepStatus::kReadOnly;
    case CommitResult::kBusy: return StepStatus::kWorldBusy;
    case CommitResult::kJournalDamaged: return StepStatus::kJournalDamaged;
    case CommitResult::kBlocked: return StepStatus::kEntryInTheWay;
    case CommitResult::kFailed: return StepStatus::kFailed;
  }
  return StepStatus::kFailed;
}

std::size_t RecordCount(const Bytes& registryBytes) { return registryBytes.size() / kPlayerRecordSize; }

PlayerRecord RecordAt(const Bytes& registryBytes, std::size_t i) {
  return DecodePlayerRecord(&registryBytes[i * kPlayerRecordSize]);
}

// A player with a directory is the record of his directory, whatever
// another program renamed him to; one without is his name.
// mend: a player renamed by another program could no longer end his month.
bool SamePlayer(const PlayerRecord& a, const PlayerRecord& b) {
  return a.dirCode % 16 == b.dirCode % 16 && (b.dirCode % 16 != 0 || a.name.view() == b.name.view());
}

// The record of the slot's player in the registry as it is now: at its
// place, or wherever another program moved it. -1 when it is gone.
int FindRecord(const Bytes& registryBytes, const PlayerSlot& slot) {
  const auto at = static_cast<std::size_t>(slot.index);
  if (at < RecordCount(registryBytes) && SamePlayer(RecordAt(registryBytes, at), slot.record)) return slot.index;
  for (std::size_t i = 0; i < RecordCount(registryBytes); ++i)
    if (SamePlayer(RecordAt(registryBytes, i), slot.record)) return static_cast<int>(i);
  return -1;
}

// The lowest directory number that no record of the registry uses and
// that no entry of the world holds; none when all fifteen are taken.
// mend: with every number used a new player was given 16 ("PRS0" with a
// saved game) or 15 though taken; a directory no record names (left by a
// run without the model) was taken over, its files overwritten.
std::optional<std::uint8_t> FreeDirNumber(const Bytes& registryBytes) {
  std::bitset<16> used;
  for (std::size_t i = 0; i < RecordCount(registryBytes); ++i) used.set(RecordAt(registryBytes, i).dirCode % 16);
  PlayerRecord probe;
  for (probe.dirCode = 1; probe.dirCode < 16; ++probe.dirCode) {
    SearchRecord found;
    if (!used.test(probe.dirCode) &&
        FindFirst(PlayerDirName(probe).view(), attr::kDirectory | attr::kHidden, found) != dos_error::kNone)
      return probe.dirCode;
  }
  return std::nullopt;
}

enum class DirectoryState { kThere, kMissing, kBlocked };

// Whether the player's directory is there, or a file stands in its place.
DirectoryState StateOf(const std::string& name) {
  SearchRecord found;
  if (FindFirst(name, attr::kDirectory, found) != dos_error::kNone) return DirectoryState::kMissing;
  return (found.attributes & attr::kDirectory) != 0 ? DirectoryState::kThere : DirectoryState::kBlocked;
}

// mend: two programs on one world wrote the same player in turn; a player
// held by another is refused.
StepStatus LockSlot(PlayerSlot& slot, const std::string& dirName) {
  if (slot.lock.held()) return StepStatus::kDone;
  switch (LockPlayerDirectory(dirName, slot.lock)) {
    case LockResult::kHeld: return StepStatus::kDone;
    case LockResult::kBusy: return StepStatus::kPlayerBusy;
    case LockResult::kFailed: return StepStatus::kFailed;
  }
  return StepStatus::kFailed;
}

StepResult Failed(StepStatus status) { return {.status = status, .ended = std::nullopt, .news = {}, .reasons = {}}; }

// The slot and the registry in memory hold the player's record as the
// registry file holds it at `index`.
void Adopt(PlayerSlot& slot, int index, const PlayerRecord& record) {
  slot.index = index;
  slot.record = record;
  if (index < kMaxPlayers) {
    registry.players[static_cast<std::size_t>(index)] = record;
    registry.usedDirs.set(record.dirCode % 16);
  }
}

GameStep RunModel(StepKind kind, const PlayerFiles& before, const PhaseBlock& edited, const CycleSetup& setup) {
  switch (kind) {
    case StepKind::kEndMonth: return EndMonth(before, edited);
    case StepKind::kResign: return Resign(before);
    case StepKind::kStartCycle: return StartCycle(before, setup);
  }
  return Resign(before);
}
}  // namespace

// mend: a player another program removed since the list was drawn opened
// his saved game from a directory no longer there, and the program ended.
// mend: a saved game took its month from the record as the list read it,
// so a month another program ended meanwhile was shown as the one before.
StepStatus TakePlayer(PlayerSlot& slot) {
  HeldLock world;
  if (const CommitResult r = BeginWorldChange(world); r != CommitResult::kDone) return StatusOf(r);
  const std::optional<Bytes> registryBytes = ReadWholeFile(kRegistryName);
  if (!registryBytes) return StepStatus::kRegistryTooLong;
  const int index = FindRecord(*registryBytes, slot);
  if (index < 0) return StepStatus::kPlayerGone;
  const StepStatus locked = LockSlot(slot, std::string(PlayerDirName(slot.record).view()));
  if (locked == StepStatus::kPlayerBusy) return locked;
  Adopt(slot, index, RecordAt(*registryBytes, static_cast<std::size_t>(index)));
  return StepStatus::kDone;
}

StepResult TakeStep(StepKind kind, PlayerSlot& slot, const PhaseBlock& edited, const CycleSetup& setup) {
  HeldLock world;
  if (const CommitResult r = BeginWorldChange(world); r != CommitResult::kDone) return Failed(StatusOf(r));
  const std::optional<Bytes> registryRead = ReadWholeFile(kRegistryName);
  if (!registryRead) return Failed(StepStatus::kRegistryTooLong);
  Bytes registryBytes = *registryRead;
  const int index = FindRecord(registryBytes, slot);
  if (index < 0) return Failed(StepStatus::kPlayerGone);
  // mend: a step left pending was finished by the next one, which then
  // computed the month after it on files the player never saw.
  if (slot.pending) {
    slot.index = index;
    const StepResult finished = {.status = StepStatus::kPendingFinished, .ended = slot.pending->ended, .news = {}, .reasons = {}};
    slot.pending.reset();
    return finished;
  }
  PlayerRecord player = RecordAt(registryBytes, static_cast<std::size_t>(index));
  const bool isNew = player.dirCode % 16 == 0;
  if (isNew) {
    const std::optional<std::uint8_t> free = FreeDirNumber(registryBytes);
    if (!free) return Failed(StepStatus::kNoDirectoryFree);
    player.dirCode = *free;
  }
  const std::string dirName(PlayerDirName(player).view());
  // mend: a new player was new on every run ("Удалите каталог PRSn" on the
  // second); the step records the number.
  // mend: a new player's directory was made before the step's commit, so a
  // step cut off left an empty one that used up its number; the commit
  // makes it. A new cycle also makes the directory of a player whose
  // directory is gone.
  if (IsLink(dirName)) return Failed(StepStatus::kDirectoryLinked);
  const DirectoryState state = StateOf(dirName);
  const bool madeByCommit = (isNew || kind == StepKind::kStartCycle) && state != DirectoryState::kThere;
  if (madeByCommit && state == DirectoryState::kBlocked) return Failed(StepStatus::kDirectoryBlocked);
  // One made by the commit is locked once it is there, the world's lock
  // held until then.
  if (!madeByCommit)
    if (const StepStatus s = LockSlot(slot, dirName); s != StepStatus::kDone) return Failed(s);

  const std::string dir = dirName + "\\";
  const std::optional<PlayerFiles> read = isNew ? PlayerFiles{} : ReadPlayerFiles(dir);
  if (!read) return Failed(StepStatus::kFileTooLong);
  const PlayerFiles& before = *read;
  const GameStep step = RunModel(kind, before, edited, setup);
  if (step.refused != StepRefusal::kNone)
    return Failed(step.refused == StepRefusal::kNoMonth ? StepStatus::kNoMonth : StepStatus::kCannotGoOn);
  const PlayerRecord after = PlayerAfterStep(player, step);
  const Bytes record = PlayerRecordBytes(after);
  std::copy(record.begin(), record.end(), registryBytes.begin() + static_cast<std::ptrdiff_t>(index * kPlayerRecordSize));
  const StepStatus status = StatusOf(CommitStep(world, dir, before, step, registryBytes));
  if (status != StepStatus::kDone && status != StepStatus::kPending) return Failed(status);

  // Committed: the registry holds the new record, now or once finished.
  if (madeByCommit) LockSlot(slot, dirName);
  Adopt(slot, index, after);
  if (status == StepStatus::kPending) slot.pending = PendingStep{.ended = step.ended};
  return {.status = status, .ended = step.ended, .news = step.news, .reasons = step.reasons};
}
