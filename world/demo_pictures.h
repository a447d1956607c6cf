// The pictures of the demo world, drawn with the program's own graphics on
// the current screen: the title screen and the main menu with its nine hot
// spots and their highlighted looks.
#pragma once

#include <array>

#include "platform/geometry.h"
#include "shell/main_menu.h"  // HotSpots: the rectangles the sprites cover

// Leaves the bottom 13 rows black for the key hints and the middle calm for
// the player list and the mode menu drawn over it.
void DrawTitlePicture();

// The office with the nine hot spots in their plain look, and the empty
// boxes the status panel fills with the month, the year and the rating.
void DrawMainMenuPicture();
// Redraws one hot spot (item 1 to 9) as it looks highlighted, inside its
// rectangle only.
void DrawHighlightedHotSpot(int item);
