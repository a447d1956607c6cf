// The policy editors' forecast in play mode: next month's inflation and
// unemployment under the instruments as the editor holds them, without a
// shock, from the player's files.
#pragma once

#include <string>

#include "data/game_state.h"

// "Прогноз: инфл. 0.6 %/мес, безраб. 6.1 %" in code page 866; empty when
// the files give no month to go on from.
std::string ForecastText(const PhaseBlock& instruments);
