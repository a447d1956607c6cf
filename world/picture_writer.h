// Full-screen picture files as the program loads them, and writing the
// tools' output to the host file system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

inline constexpr std::size_t kPictureFileSize = 112000;

// The screen in the EGA's bit-plane layout: for row r, at offset 320 r, the
// 80 bytes of colour bit 3, then bits 2, 1 and 0; byte b covers pixels
// 8b..8b+7, most significant bit leftmost.
std::vector<std::uint8_t> EncodeScreenPicture(const Screen& screen);

// Replaces the host file at path with bytes; throws std::runtime_error
// naming the file when it cannot be written.
void WriteHostFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
