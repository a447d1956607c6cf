// The boxes of play mode: why a step wrote nothing, and how a cycle ended.
// Each waits for a key and puts back the screen under it when it can.
#pragma once

#include "model/game_step.h"
#include "play/game_steps.h"

void ShowStepFailure(StepStatus status);

// The cycle's months, final rating, and yearly inflation, unemployment and
// real growth.
void ShowCycleOutcome(const CycleOutcome& outcome);
