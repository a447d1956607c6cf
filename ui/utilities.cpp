/*
 * Text helpers that work on single-byte characters, and an outline drawn with the graphics
 * library's current-point calls.
 */
#include "ui/utilities.h"

#include "platform/graphics/graphics.h"

std::string UpperCase866(std::string_view source) {
  std::string dest(source);
  for (char& ch : dest) {
    const auto c = static_cast<unsigned char>(ch);
    // The capitals lie in one run, 128 to 159: 175 becomes 143 and 224 becomes 144.
    if (c >= 160 && c <= 175) ch = static_cast<char>(c - 32);       // а..п
    else if (c >= 224 && c <= 239) ch = static_cast<char>(c - 80);  // р..я
  }
  return dest;
}

std::string_view TrimSpaces(std::string_view text, std::uint8_t mode) {
  if (mode != 2) {
    const auto first = text.find_first_not_of(' ');
    // An all-blank text has no first non-blank, so its full length is removed.
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  }
  if (mode != 1) {
    const auto last = text.find_last_not_of(' ');
    text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  }
  // Still a view of the caller's characters, which must outlive it.
  return text;
}

void DrawFrame(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint8_t thickness) {
  SetColor(colour);
  SetLineStyle(thickness);
  MoveTo(x1, y1);
  LineTo(x1, y2);
  LineTo(x2, y2);
  LineTo(x2, y1);
  LineTo(x1, y1);
}
