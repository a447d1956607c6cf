// The graph screen of main-menu item 6: the player marks up to four of the
// 22 indicators and looks at their charts, drawn from the graph file.
#pragma once

#include <string_view>

// prefix: the player directory ("PRS1\"); the graph file is prefix +
// "Graphs.prz", read afresh for every look at the charts (a missing one ends
// the program with the standard message box). Returns on Esc.
void RunGraphScreen(std::string_view prefix);
