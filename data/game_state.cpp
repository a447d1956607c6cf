/*
 * Defines the shared game record and its date arithmetic.
 */
#include "data/game_state.h"

GameState gameState;

void SetDate(std::uint8_t monthIndex) {
  // Index 13 gives February 1994.
  gameState.year = static_cast<std::int16_t>(kBaseYear + monthIndex / 12);
  gameState.month = static_cast<std::uint8_t>(monthIndex % 12 + 1);
}
