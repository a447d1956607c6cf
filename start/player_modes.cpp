#include "start/player_modes.h"

#include <string>

#include "data/game_state.h"
#include "data/history_file.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "start/game_files.h"
#include "ui/panels.h"
#include "ui/utilities.h"

// not-bug: the new number is not written to the registry, so until the
// model records it the player is new on every run, and the directory made
// on the first asks to be deleted on the next.
bool EnterPlayerDirectory(PlayerRecord& player) {
  const bool isNew = player.dirCode == 0;
  if (isNew) ChooseDirNumber(player);
  gameState.playerDir = PlayerDirName(player);
  if (isNew && MakeDirectory(gameState.playerDir) != dos_error::kNone) {
    gameState.messageText = std::string("Удалите каталог "_cp.view()).append(gameState.playerDir.view());
    ShowFatalMessage(gameState.messageText);
  }
  gameState.playerDir = std::string(gameState.playerDir.view()) + "\\";
  return isNew;
}

int AvailableModes(const PlayerRecord& player) {
  const int hasDirectory = player.dirCode != 0 ? 1 : 0;
  return MinInt(3, static_cast<std::int16_t>(hasDirectory + 1 + player.dirCode / 16));
}

void LoadGame(const PlayerRecord& player) {
  LoadPhase();
  gameState.baseYear = kBaseYear;
  ReadLastCycle();
  SetDate(player.monthIndex);
  CloseHistory();
}
