/*
 * Holds the one session of play mode and changes it around the model's steps. BeginPlaying fills
 * it with a locked slot, PlayStep replaces the news and reasons after a step, ShowNewsDue empties
 * the news, and StopPlaying drops the slot.
 */
#include "play/play_session.h"

#include <string>

#include "platform/files/files.h"
#include "play/play_messages.h"

PlaySession playSession;

void RecoverWorld() {
  HeldLock world;
  BeginWorldChange(world);  // a failure shows again at the first step
}

bool BeginPlaying(int index, const std::optional<CycleSetup>& newCycle) {
  PlayerSlot slot{.index = index, .record = registry.players[static_cast<std::size_t>(index)], .lock = {}, .pending = {}};
  StepResult result;
  if (newCycle) result = TakeStep(StepKind::kStartCycle, slot, gameState.phase, *newCycle);
  else result.status = TakePlayer(slot);
  const StepStatus status = result.status;
  // The slot is still a local here, so a failure leaves playSession and playerDir as they were.
  if (status != StepStatus::kDone) {
    ShowStepFailure(status);
    return false;
  }
  gameState.playerDir = std::string(PlayerDirName(slot.record).view()) + "\\";
  playSession.slot = std::move(slot);
  playSession.news = std::move(result.news);
  playSession.reasons.reset();
  return true;
}

StepResult PlayStep(StepKind kind) {
  const StepResult result = TakeStep(kind, playSession.slot, gameState.phase);
  if (!StepInPlace(result.status)) ShowStepFailure(result.status);
  playSession.news = result.news;
  // A step that is not in place keeps the earlier reasons, though its news has already replaced
  // the old.
  if (StepInPlace(result.status)) playSession.reasons = result.reasons;
  return result;
}

void ShowNewsDue() {
  if (!playSession.news.empty()) ShowNewsBox(playSession.news);
  playSession.news.clear();
}

void StopPlaying() { playSession.slot = PlayerSlot{}; }
