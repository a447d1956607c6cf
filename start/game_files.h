// A player's phase and history files opened for the screens; a missing one
// ends the program through the fatal message box "Файл ... не найден".
#pragma once

// Reads playerDir + "Faza.dat" into the game state; a short file ends the
// program with a run-time error.
void LoadPhase();

// Creates the history file empty (isNew) or opens it (data/history_file.h).
void OpenHistory(bool isNew);

// Opens the history (again) from its first record.
void ReopenHistory();
