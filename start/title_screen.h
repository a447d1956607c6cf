// The title screen: the title picture, the choice of player and mode, and
// the loading of that player's game.
#pragma once

// True when the player chose to end the game; otherwise the game state has
// been loaded from the chosen player's directory and playerDir is set.
bool RunTitleScreen();
