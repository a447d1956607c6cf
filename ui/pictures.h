// Full-screen pictures: files holding a whole 640x350 screen in the EGA's
// bit-plane layout (for row r, at offset 320 r, the 80 bytes of plane 3,
// then planes 2, 1 and 0), copied byte for byte into display memory.
#pragma once

#include <string_view>

inline constexpr int kPictureChunk = 22400;  // 70 rows of four planes
inline constexpr int kPictureChunks = 5;

// True when a directory search with attributes 30h finds the name: normal
// files and directories do, hidden and system files do not.
bool FileExists(std::string_view name);

// Reads the picture in five chunks from the heap, then shows it in one
// sweep. With too little heap it draws nothing and sets lowMemory.
void ShowPicture(std::string_view name, bool& lowMemory);

// Shows the picture 80 bytes at a time, straight to display memory.
void ShowPictureByRows(std::string_view name);
