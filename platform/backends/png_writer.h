// Screenshots: the screen as a PNG file in the colours it is shown in.
#pragma once

#include <string>

#include "platform/graphics/screen.h"

// Writes the 640x350 screen as a palette PNG of the 16 EGA colours,
// replacing a file of that name; false when the file cannot be written.
bool WritePng(const Screen& screen, const std::string& path);
// The same into a new file: false, and nothing written, when the name is
// taken (by anything, a dangling link too).
bool WriteNewPng(const Screen& screen, const std::string& path);
