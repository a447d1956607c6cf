// The main menu: the picture "MainPic" with nine hot spots, one of them
// highlighted by putting its sprite (a saved image of its highlighted look)
// over the picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"

inline constexpr int kMenuItems = 9;
inline constexpr std::size_t kHotSpotBackgroundSize = 1800;  // the largest spot needs 1734

// Items 1 to 9 at index 0 to 8.
extern const std::array<Rect, kMenuItems> HotSpots;

// For each cursor key (rows Up, Left, Right, Down; the row of scan code s
// is (s - 71) / 3) the item each item moves to; 0 where the key does
// nothing.
extern const std::array<std::array<std::uint8_t, kMenuItems>, 4> NavTable;

// Takes the background block and the nine sprites from the heap and reads
// the sprites from "MainPic1".."MainPic9"; the blocks live until the end.
void LoadMenuSprites();

enum class MenuExit {
  kLeave,  // item 8 or 9: the program ends
  kTitle,  // play mode: the cycle ended, the title screen comes again
};

// Runs until item 8 or 9 is chosen, or in play mode a cycle ends.
MenuExit RunMainMenu();
