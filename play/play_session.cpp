#include "play/play_session.h"

#include <string>

#include "platform/file_commit.h"
#include "play/play_messages.h"

PlaySession playSession;

void RecoverWorld() {
  HeldLock world;
  BeginWorldChange(world);  // a failure shows again at the first step
}

bool BeginPlaying(int index, bool newCycle) {
  PlayerSlot slot{.index = index, .record = registry.players[static_cast<std::size_t>(index)], .lock = {}};
  StepStatus status = StepStatus::kDone;
  if (newCycle) {
    status = TakeStep(StepKind::kStartCycle, slot, gameState.phase).status;
  } else if (LockPlayerDirectory(PlayerDirName(slot.record), slot.lock) == LockResult::kBusy) {
    // A directory that cannot be locked at all is left to the game's own
    // loading to report.
    status = StepStatus::kPlayerBusy;
  }
  if (status != StepStatus::kDone) {
    ShowStepFailure(status);
    return false;
  }
  gameState.playerDir = std::string(PlayerDirName(slot.record).view()) + "\\";
  playSession.slot = std::move(slot);
  return true;
}

StepResult PlayStep(StepKind kind) {
  const StepResult result = TakeStep(kind, playSession.slot, gameState.phase);
  if (result.status != StepStatus::kDone) ShowStepFailure(result.status);
  return result;
}

void StopPlaying() { playSession.slot = PlayerSlot{}; }
