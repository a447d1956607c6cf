// The President's history: every cycle the player has played, as four
// charts with one line per cycle on a common scale, and as a table of the
// months played and the start and end of each indicator.
#pragma once

#include <string>

// A line under the title, in code page 866, that play mode gives (the
// current cycle's scenario); none is drawn without one, nor when it is empty.
using HistoryNote = std::string (*)();
void SetHistoryNote(HistoryNote note);

// Reads the history file of playerDir from its first record, draws the
// screen, closes the file and waits for Esc. The caller repaints.
void ShowHistory();

// All of it but the wait.
void DrawHistory();
