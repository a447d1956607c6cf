/*
 * Converts whole texts between UTF-8 and code page 866, one character at a time, through the table
 * and decoder of the header.
 */
#include "platform/cp866.h"

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // NextCodePoint moves i on, so the loop has no step of its own; malformed bytes come back as
    // U+FFFD and are dropped below.
    const int b = UnicodeToCp866(NextCodePoint(utf8, i));
    if (b >= 0) out.push_back(static_cast<char>(b));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // U+2116 gives E2 84 96.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (const char ch : cp866) {
    const auto b = static_cast<unsigned char>(ch);
    // Text written to the console keeps its control codes (line breaks).
    AppendUtf8(out, b < 0x20 ? b : kCp866ToUnicode[b]);
  }
  return out;
}
