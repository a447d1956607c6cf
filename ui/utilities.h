// Small text and geometry operations shared by the screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An upper-case copy of a code page 866 text: only the Russian letters а..я
// change; Latin letters, ё and every other code stay as they are.
std::string UpperCase866(std::string_view source);

// Removes blanks (code 32 only): mode 1 leading, mode 2 trailing, any other
// mode both.
std::string_view TrimSpaces(std::string_view text, std::uint8_t mode);

constexpr std::int16_t MaxInt(std::int16_t a, std::int16_t b) { return a >= b ? a : b; }
constexpr std::int16_t MinInt(std::int16_t a, std::int16_t b) { return a >= b ? b : a; }

// The closed outline (x1, y1) -> (x1, y2) -> (x2, y2) -> (x2, y1) -> (x1, y1);
// leaves the colour and the line thickness set.
void DrawFrame(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint8_t thickness);
