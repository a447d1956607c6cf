// The boxes of play mode: why a step or a change of the player list wrote
// nothing, and how a cycle ended. Each waits for a key and puts back the
// screen under it when it can.
#pragma once

#include <string_view>
#include <vector>

#include "model/game_step.h"
#include "play/game_steps.h"

void ShowStepFailure(StepStatus status);

// The cycle's months, final rating, and yearly inflation, unemployment and
// real growth.
void ShowCycleOutcome(const CycleOutcome& outcome);

// A notice of the window's (platform/notices.h): up to two lines for two
// seconds over whatever screen is showing, which comes back as it was;
// the keys typed meanwhile stay queued.
void ShowNoticeBox(std::string_view text);

// The month's news, a line each (at most two), until a key.
void ShowNewsBox(const std::vector<ShockNews>& news);
