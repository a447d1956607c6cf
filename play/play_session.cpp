/*
 * Holds the one player being played in playSession, from a BeginPlaying that returned true until
 * StopPlaying; PlayStep works on that slot.
 */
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
  PlayerSlot slot{.index = index, .record = registry.players[static_cast<std::size_t>(index)], .lock = {}, .pending = {}};
  const StepStatus status = newCycle ? TakeStep(StepKind::kStartCycle, slot, gameState.phase).status : TakePlayer(slot);
  if (status != StepStatus::kDone) {
    ShowStepFailure(status);
    return false;
  }
  // File names are appended to playerDir directly, hence the closing backslash. Only a successful
  // start gets here, so a failure leaves playerDir and playSession as they were.
  gameState.playerDir = std::string(PlayerDirName(slot.record).view()) + "\\";
  playSession.slot = std::move(slot);
  return true;
}

StepResult PlayStep(StepKind kind) {
  const StepResult result = TakeStep(kind, playSession.slot, gameState.phase);
  if (!StepInPlace(result.status)) ShowStepFailure(result.status);
  return result;
}

void StopPlaying() { playSession.slot = PlayerSlot{}; }
