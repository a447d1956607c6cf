// The six-byte real of every data file, and the fixed-point texts that the
// screens show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Exponent byte (bias 129, 0 = zero), 39-bit fraction, sign in the top bit
// of the last byte.
using Real48 = std::array<std::uint8_t, 6>;

// Exact: every Real48 value is a double.
double DecodeReal48(const Real48& bytes);
double DecodeReal48At(const std::uint8_t* bytes);

// The value with `decimals` digits after the point, right-aligned in
// `width`, cut to `capacity` characters. The exact value's first 12
// significant digits are taken truncated, then rounded half away from zero
// at the last digit kept; at most 11 significant digits are shown.
std::string FormatReal(double value, int width, int decimals, int capacity);

// The number written in the text (blanks first, a sign, digits, a point,
// digits), or 0 when the text is not such a number.
double ParseReal(std::string_view text);
