// What the title screen does with a chosen player: the modes it offers
// and the directory it plays in.
#pragma once

#include "data/registry.h"

// Sets playerDir to the player's directory and "\". A player without a
// directory is given a free number and the directory is created (only for
// this run: the registry keeps its record); when that fails the program
// ends with "Удалите каталог PRSn". True for such a new player.
bool EnterPlayerDirectory(PlayerRecord& player);

// The title screen's modes open to the player, 1 to 3: a new cycle; the
// history too with a directory; the saved game too when bits 4-7 say so.
int AvailableModes(const PlayerRecord& player);

// The game of a new cycle or of the saved game, with the history open: the
// phase file, the last cycle of the history and the date of the player's
// record; the history is closed after.
void LoadGame(const PlayerRecord& player);
