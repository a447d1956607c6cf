/*
 * Splits a double into a binary exponent and a rounded 40-bit fraction, then packs them with the
 * exponent first and the sign last.
 */
#include "model/real48_encoder.h"

#include <cmath>
#include <cstdint>

Real48 EncodeReal48(double value) {
  Real48 bytes{};
  if (!(std::fabs(value) >= std::ldexp(1.0, -128)) || std::isnan(value)) return bytes;
  int e2 = 0;
  const double fraction = std::frexp(std::fabs(value), &e2);  // in [0.5, 1)
  auto f = static_cast<std::uint64_t>(std::llround(std::ldexp(fraction, 40)));  // 1 + 39 bits
  // Rounding can carry a fraction just below 1 up to 2^40, which needs 41 bits.
  if (f >> 40) {
    f >>= 1;
    ++e2;
  }
  // For 1.0 frexp gives 0.5 and e2 = 1, so the exponent byte is 129.
  int exponent = e2 - 1 + 129;
  if (exponent > 255) {
    exponent = 255;
    f = (std::uint64_t{1} << 40) - 1;
  }
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(f >> (8 * i));
  // The top fraction bit is always 1 here, so the sign takes its place.
  bytes[5] = static_cast<std::uint8_t>(((f >> 32) & 0x7F) | (value < 0 ? 0x80 : 0));
  return bytes;
}
