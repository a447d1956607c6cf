/*
 * Reads the player's files anew at each call and forecasts from them with the instruments passed
 * in.
 */
#include "play/forecast_line.h"

#include <cstdio>

#include "model/game_step.h"
#include "platform/cp866.h"
#include "play/player_files_io.h"

std::string ForecastText(const PhaseBlock& instruments) {
  const std::optional<PlayerFiles> files = ReadPlayerFiles(gameState.playerDir);
  if (!files) return {};
  const std::optional<EconomyMonth> next = ForecastMonth(*files, instruments);
  if (!next) return {};
  char text[64];
  // The rates are fractions: an inflation of 0.006 prints as 0.6.
  std::snprintf(text, sizeof text, "Прогноз: инфл. %.1f %%/мес, безраб. %.1f %%", 100 * next->inflation,
                100 * next->unemployment);
  return Utf8ToCp866(text);
}
