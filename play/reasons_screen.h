// "Why it moved" in play mode: after a month's end, F9 on the main menu
// shows the month's change of inflation, unemployment, real growth and the
// rating, each split into its seven terms, in a table; Esc goes back.
#pragma once

// Whether the month's end left reasons to show.
bool HasMonthReasons();

// The F9 hint in the main menu's bar, beside the front end's own.
void DrawReasonsHint();

// The table over the screen until Esc, then the screen as it was.
void ShowMonthReasons();
