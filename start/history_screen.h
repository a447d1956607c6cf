// The President's history: every cycle the player has played, as four
// charts with one line per cycle on a common scale, and as a table of the
// months played and the start and end of each indicator.
#pragma once

// Reads the history file of playerDir from its first record, draws the
// screen, closes the file and waits for Esc. The caller repaints.
void ShowHistory();

// All of it but the wait.
void DrawHistory();
