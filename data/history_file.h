// A player's history "PlHis.prz": one cycle record per presidential cycle,
// oldest first, no header. The model appends to it; this program only
// creates it empty for a new player and reads it.
#pragma once

#include <string>

#include "platform/files.h"

// The history of the player in playerDir, open from OpenHistory until the
// reader that needed it closes it.
extern DosFile historyFile;

// playerDir + "PlHis.prz".
std::string HistoryFileName();

// Creates the file empty (isNew) or opens it; a missing history ends the
// program through the fatal message box "Файл PlHis.prz не найден".
void OpenHistory(bool isNew);
// Opens it (again) from its first record, with the same failure.
void ReopenHistory();
// Reads the last record into the game's current cycle; an empty history,
// or one whose last record is cut short, ends the program with a run-time
// error.
void ReadLastCycle();
void CloseHistory();
