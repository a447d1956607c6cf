// The screen on which the President sets the instruments of the month:
// mode 0 fiscal policy, mode 1 monetary policy.
#pragma once

#include <cstdint>

// screenLost is set when the editor could not keep what its window covers,
// so that the caller repaints its whole screen.
void RunPolicyEditor(std::uint8_t mode, bool& screenLost);
