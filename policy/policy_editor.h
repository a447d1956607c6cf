// The screen on which the President sets the instruments of the month:
// mode 0 fiscal policy, mode 1 monetary policy.
#pragma once

#include <cstdint>
#include <string>

#include "data/game_state.h"

// Play mode's one line at the foot of the editor's window, for the
// instruments as the editor holds them (the phase block with the grid's
// values in it); without it, as without play mode, there is no line.
using ForecastLine = std::string (*)(const PhaseBlock& instruments);
void SetForecastLine(ForecastLine line);

// screenLost is set when the editor could not keep what its window covers,
// so that the caller repaints its whole screen.
void RunPolicyEditor(std::uint8_t mode, bool& screenLost);
