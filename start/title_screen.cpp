#include "start/title_screen.h"

#include <string>

#include "data/game_state.h"
#include "data/registry.h"
#include "platform/keyboard.h"
#include "ui/pictures.h"

namespace {
// The player whose game is loaded: the first with a saved game, else the
// first with a directory; -1 when nobody has played yet.
int ChosenPlayer(int rows) {
  for (const bool savedOnly : {true, false})
    for (int i = 0; i < rows; ++i) {
      const std::uint8_t dirCode = registry.players[static_cast<std::size_t>(i)].dirCode;
      if (savedOnly ? (dirCode >> 4) != 0 : dirCode != 0) return i;
    }
  return -1;
}
}  // namespace

// For now the title picture is shown until a key and the game of the first
// player who has one is loaded as a saved game would be; the choice of
// player and mode follows. With nobody to play for, the game ends.
bool RunTitleScreen() {
  if (FileExists("TITLESCR")) {
    bool lowMemory = false;
    ShowPicture("TITLESCR", lowMemory);
    if (lowMemory) ShowPictureByRows("TITLESCR");
  }
  const int player = ChosenPlayer(LoadRegistry());
  CloseRegistry();
  ReadKey();
  if (player < 0) return true;
  const PlayerRecord& chosen = registry.players[static_cast<std::size_t>(player)];
  gameState.playerDir = std::string(PlayerDirName(chosen).view()) + "\\";
  OpenHistory(false);
  LoadPhase();
  gameState.baseYear = kBaseYear;
  ReadLastCycle();
  SetDate(chosen.monthIndex);
  CloseHistory();
  return false;
}
