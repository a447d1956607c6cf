// A length byte followed by up to N characters of code page 866: the way
// every file name and screen text is held, each with a fixed maximum length.
// Stored texts are cut at N characters, never overflow.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  std::uint8_t len = 0;
  char text[N]{};

  static constexpr std::size_t capacity = N;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view s) { assign(s); }
  ShortString(const std::string& s) { assign(s); }
  constexpr ShortString(const char* s) { assign(s); }
  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) {
    assign(other.view());
  }

  constexpr void assign(std::string_view s) {
    len = static_cast<std::uint8_t>(std::min(s.size(), N));
    for (std::size_t i = 0; i < len; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, len}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr bool empty() const { return len == 0; }
};

// The address of the length byte: how a run of fixed-size strings is handed
// to the drawing procedures together with its stride.
template <std::size_t N>
const std::uint8_t* LineAddress(const ShortString<N>& s) {
  return &s.len;
}

// Reads the length-prefixed string at p (the length byte first).
inline std::string_view StringAt(const std::uint8_t* p) {
  return {reinterpret_cast<const char*>(p + 1), p[0]};
}
