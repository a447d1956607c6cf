// The title screen: the title picture, the choice of player and mode, and
// the loading of that player's game.
#pragma once

// Whether Ins, Space and Del on the player list add, rename and remove
// players (play mode) or do nothing, as the front end alone does.
enum class PlayerEditing { kOff, kOn };

// True when the player chose to end the game; otherwise the game state has
// been loaded from the chosen player's directory and playerDir is set.
bool RunTitleScreen(PlayerEditing editing = PlayerEditing::kOff);
