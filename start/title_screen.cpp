#include "start/title_screen.h"

#include <string>

#include "data/game_state.h"
#include "data/registry.h"
#include "platform/keyboard.h"
#include "ui/pictures.h"

// For now the title picture is shown until a key and the game of the first
// player with a saved game is loaded; the choice of player and mode follows.
bool RunTitleScreen() {
  if (FileExists("TITLESCR")) {
    bool lowMemory = false;
    ShowPicture("TITLESCR", lowMemory);
    if (lowMemory) ShowPictureByRows("TITLESCR");
  }
  const int rows = LoadRegistry();
  CloseRegistry();
  ReadKey();
  for (int i = 0; i < rows; ++i) {
    const PlayerRecord& player = registry.players[static_cast<std::size_t>(i)];
    if ((player.dirCode >> 4) == 0) continue;
    gameState.playerDir = std::string(PlayerDirName(player).view()) + "\\";
    LoadPhase();
    gameState.baseYear = kBaseYear;
    SetDate(player.monthIndex);
    return false;
  }
  return false;
}
