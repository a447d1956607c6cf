// The drawn screen: one colour index (0..15) per pixel, kept by the
// platform and shared by both backends. Every drawing operation writes here
// and nowhere else; a backend only reads it to present a frame.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kMaxX = kScreenWidth - 1;
inline constexpr int kMaxY = kScreenHeight - 1;

struct Screen {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  bool changed = true;  // drawn on since the last presented frame
};

// The one screen of the process.
extern Screen theScreen;
inline Screen& TheScreen() { return theScreen; }

inline std::uint8_t GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x > kMaxX || y > kMaxY) return 0;
  return TheScreen().pixels[y * kScreenWidth + x];
}

// The standard EGA palette as 0xAARRGGBB.
inline constexpr std::array<std::uint32_t, 16> kEgaPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
    0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
    0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
