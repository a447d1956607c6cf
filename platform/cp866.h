// Code page 866: the character set of every text on screen and in the data
// files. Source files are UTF-8; a literal written "Выбор"_cp is turned into
// code page 866 bytes while compiling, so the source stays readable and the
// program only ever handles single-byte texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/short_string.h"

// Unicode of each code page 866 byte. Codes 01h-1Fh and 7Fh are the picture
// characters of the PC character set, as the 8x8 font draws them; code 00h
// is blank. 10h and 11h are the solid triangles that the font does have.
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {
      0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
      0x25B6, 0x25C0, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  constexpr char32_t boxes[48] = {
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
  constexpr char32_t tail[16] = {
      0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 32; i < 127; ++i) t[i] = char32_t(i);
  t[127] = 0x2302;
  for (int i = 0; i < 48; ++i) t[0x80 + i] = 0x0410 + i;  // А..Я, а..п
  for (int i = 0; i < 48; ++i) t[0xB0 + i] = boxes[i];
  for (int i = 0; i < 16; ++i) t[0xE0 + i] = 0x0440 + i;  // р..я
  for (int i = 0; i < 16; ++i) t[0xF0 + i] = tail[i];
  return t;
}();

// The code page 866 byte of a Unicode character, or -1 when it has none.
// Plain ASCII (including control codes such as line feed) maps to itself.
constexpr int UnicodeToCp866(char32_t c) {
  if (c < 0x80) return int(c);
  if (c == 0x25C4) return 0x11;  // ◄, drawn with the font's ◀
  if (c == 0x25BA) return 0x10;  // ►, drawn with the font's ▶
  for (int i = 0x80; i < 256; ++i)
    if (kCp866ToUnicode[i] == c) return i;
  for (int i = 1; i < 32; ++i)
    if (kCp866ToUnicode[i] == c) return i;
  return kCp866ToUnicode[127] == c ? 127 : -1;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Malformed input
// yields U+FFFD so that it has no code page 866 byte.
constexpr char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

// Turns UTF-8 text into code page 866, dropping characters it lacks.
std::string Utf8ToCp866(std::string_view utf8);
// Turns code page 866 text into UTF-8 for the console and the tools.
std::string Cp866ToUtf8(std::string_view cp866);
// Appends a character of the Basic Multilingual Plane in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

namespace cp866_detail {
template <char... chars>
inline constexpr char kUtf8[] = {chars..., 0};

constexpr std::size_t CodePointCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
  return n;
}
}  // namespace cp866_detail

// "Текст"_cp: a ShortString holding the literal in code page 866. A
// character that code page 866 lacks stops the build.
//
// The literal's characters come as a pack (the GNU form of a string literal
// operator template): clang 14 crashes printing an expression that holds a
// literal whose operator takes a class-type template parameter.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename C, C... chars>
consteval auto operator""_cp() {
  static_assert(sizeof(C) == 1, "a narrow literal");
  constexpr std::string_view source(cp866_detail::kUtf8<static_cast<char>(chars)...>, sizeof...(chars));
  constexpr std::size_t n = cp866_detail::CodePointCount(source);
  static_assert(n <= 255, "a text holds at most 255 characters");
  ShortString<n == 0 ? 1 : n> out{};
  std::size_t i = 0, k = 0;
  while (i < source.size()) {
    const int b = UnicodeToCp866(NextCodePoint(source, i));
    if (b < 0) throw "character missing from code page 866";
    out.text[k++] = static_cast<char>(b);
  }
  out.len = static_cast<std::uint8_t>(k);
  return out;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
