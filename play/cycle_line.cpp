/*
 * Reads Model.dat anew at each call; a file that is missing or does not decode gives an empty
 * string. The line is joined in UTF-8, then converted.
 */
#include "play/cycle_line.h"

#include "data/game_state.h"
#include "model/model_state_file.h"
#include "model/news_text.h"
#include "platform/cp866.h"
#include "play/player_files_io.h"

std::string CurrentCycleText() {
  const std::optional<Bytes> file = ReadWholeFile(std::string(gameState.playerDir.view()) + "Model.dat");
  const std::optional<ModelState> state = file ? DecodeModelState(*file) : std::nullopt;
  return state ? Utf8ToCp866("Текущий цикл: " + SetupText(state->setup)) : std::string();
}
