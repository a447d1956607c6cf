/*
 * Turns byte writes to planar display memory into changes of the screen's one-byte pixels. The
 * setters leave their values in file-level variables that hold for later writes, so they must be
 * called before the write they are meant for. For each byte and enabled plane, EgaWrite rebuilds
 * the old plane byte from eight pixels, merges the data into it and stores the result in that
 * plane's bit alone.
 */
#include "platform/graphics/ega.h"

#include "platform/graphics/screen.h"

namespace {
std::uint8_t gMapMask = 0x0F;
std::uint8_t gRotate = 0;    // data rotate count, 0..7
std::uint8_t gFunction = 0;  // 0 replace, 1 AND, 2 OR, 3 XOR
std::uint8_t gBitMask = 0xFF;

// The latch holds the display byte as last read; the loaders never read,
// so the byte in display memory stands for it.
std::uint8_t PlaneByte(const std::uint8_t* pixels, int plane) {
  std::uint8_t b = 0;
  for (int i = 0; i < 8; ++i) b = static_cast<std::uint8_t>((b << 1) | ((pixels[i] >> plane) & 1));
  return b;
}

std::uint8_t Combine(std::uint8_t data, std::uint8_t latch) {
  // Rotates right: a count of 3 turns 0x01 into 0x20. At count 0 the mask makes the left shift 0
  // too, leaving the byte unchanged.
  data = static_cast<std::uint8_t>((data >> gRotate) | (data << ((8 - gRotate) & 7)));
  switch (gFunction) {
    case 1: data &= latch; break;
    case 2: data |= latch; break;
    case 3: data ^= latch; break;
    default: break;
  }
  return static_cast<std::uint8_t>((data & gBitMask) | (latch & ~gBitMask));
}
}  // namespace

void EgaSetMapMask(std::uint8_t mask) { gMapMask = mask & 0x0F; }

void EgaSetGraphicsRegister(std::uint8_t index, std::uint8_t value) {
  if (index == 3) {
    gRotate = value & 7;
    gFunction = (value >> 3) & 3;
  } else if (index == 8) {
    gBitMask = value;
  }
}

void EgaWrite(std::size_t offset, std::span<const std::uint8_t> bytes) {
  Screen& screen = TheScreen();
  constexpr std::size_t kEnd = std::size_t{kEgaBytesPerRow} * kScreenHeight;
  for (std::size_t i = 0; i < bytes.size() && offset + i < kEnd; ++i) {
    std::uint8_t* pixels = screen.pixels.data() + (offset + i) * 8;
    for (int plane = 0; plane < 4; ++plane) {
      if (!(gMapMask & (1 << plane))) continue;
      const std::uint8_t value = Combine(bytes[i], PlaneByte(pixels, plane));
      const auto keep = static_cast<std::uint8_t>(~(1 << plane));
      for (int b = 0; b < 8; ++b)
        pixels[b] = static_cast<std::uint8_t>((pixels[b] & keep) | (((value >> (7 - b)) & 1) << plane));
    }
  }
  screen.changed = true;
}
