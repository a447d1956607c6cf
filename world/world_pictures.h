// The picture files of the demo world: the title picture, the main-menu
// picture and the nine highlight sprites of its hot spots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The highlighted look of hot spot item (1 to 9) over the main-menu
// picture, saved as an image block of exactly its rectangle.
std::vector<std::uint8_t> HotSpotSprite(int item);

// Writes "TITLESCR", "MainPic" and "MainPic1" to "MainPic9" into dir.
void WritePictureFiles(const std::filesystem::path& dir);
