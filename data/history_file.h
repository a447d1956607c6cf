// A player's history "PlHis.prz": one cycle record per presidential cycle,
// oldest first, no header. The model writes it (model/, in play mode);
// otherwise this program only creates it empty for a new player and reads
// it.
#pragma once

#include <string>

#include "platform/files/files.h"

// The history of the player in playerDir, open from OpenHistory
// (start/game_files.h) until the reader that needed it closes it.
extern DosFile historyFile;

// playerDir + "PlHis.prz".
std::string HistoryFileName();

// Reads the last record into the game's current cycle; an empty history,
// or one whose last record is cut short, ends the program with a run-time
// error.
void ReadLastCycle();
void CloseHistory();
