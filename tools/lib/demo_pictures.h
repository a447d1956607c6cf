// The pictures of the demo world, drawn with the program's own graphics on
// the current screen: the title screen and the main menu with its nine hot
// spots and their highlighted looks.
#pragma once

#include <array>

#include "platform/geometry.h"

// The main menu's hot spots, items 1 to 9 (index 0 is item 1): the
// rectangles the program highlights and the sprite files cover.
inline constexpr std::array<Rect, 9> kMainMenuHotSpots = {{
    {467, 43, 520, 60},
    {548, 43, 632, 59},
    {15, 186, 110, 221},
    {240, 261, 440, 276},
    {515, 191, 598, 226},
    {35, 309, 105, 335},
    {115, 309, 210, 335},
    {440, 309, 540, 335},
    {540, 309, 638, 335},
}};

// Leaves the bottom 13 rows black for the key hints and the middle calm for
// the player list and the mode menu drawn over it.
void DrawTitlePicture();

// The office with the nine hot spots in their plain look, and the empty
// boxes the status panel fills with the month, the year and the rating.
void DrawMainMenuPicture();
// Redraws one hot spot (item 1 to 9) as it looks highlighted, inside its
// rectangle only.
void DrawHighlightedHotSpot(int item);
