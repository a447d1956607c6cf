// Six-byte reals and the fixed-point texts made from them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/real48.h"
#include "model/real48_encoder.h"

// Byte 0 is the exponent, with 0x81 standing for 2^0, and the top bit of byte 5 is the sign; the
// other 39 bits are the fraction after an implied 1. For 100, 0x87 gives 2^6 = 64 and 0x48 gives 1
// + 72/128, and 64 * 1.5625 = 100. An exponent byte of 0 means zero, whatever the rest holds.
TEST(Real48, DecodesTheFileForm) {
  struct Case {
    Real48 bytes;
    double value;
  };
  const Case cases[] = {
      {{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}, 0.0},
      {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x80, 0, 0, 0, 0, 0x40}, 0.75},
      {{0x81, 0, 0, 0, 0, 0}, 1.0},
      {{0x81, 0, 0, 0, 0, 0x80}, -1.0},
      {{0x82, 0, 0, 0, 0, 0}, 2.0},
      {{0x84, 0, 0, 0, 0, 0x40}, 12.0},
      {{0x87, 0, 0, 0, 0, 0x48}, 100.0},
      {{0x8A, 0, 0, 0, 0, 0x7A}, 1000.0},
      {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}, -(1.0 + 0x4CCCCCCCCDp0 / 0x8000000000p0) / 16},
      {{0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0, -128)},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::ldexp(2.0 - std::ldexp(1.0, -39), 126)},
  };
  // Exact equality is right here, as a double has more fraction bits than the 39 to be decoded.
  for (const Case& c : cases) EXPECT_EQ(DecodeReal48(c.bytes), c.value) << c.value;
  EXPECT_NEAR(DecodeReal48({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}), -0.1, 1e-12);
}

TEST(Real48, FormatsFixedPointTexts) {
  struct Case {
    double value;
    int width, decimals, capacity;
    const char* text;
  };
  // The width only pads on the left, while the capacity cuts on the right after rounding:
  // 12345.678 becomes "12345.67" in eight characters, and 1000 becomes "100" in three.
  const Case cases[] = {
      {0, 5, 2, 8, " 0.00"},
      {5, 5, 2, 8, " 5.00"},
      {0.125, 5, 2, 8, " 0.13"},  // halves away from zero
      {-0.125, 5, 2, 8, "-0.13"},
      {-0.001, 5, 2, 8, "-0.00"},
      {123.456, 5, 2, 8, "123.46"},  // the width does not cut
      {12345.678, 8, 3, 8, "12345.67"},
      {12345.678, 8, 3, 16, "12345.678"},
      {0.004, 5, 2, 8, " 0.00"},
      {0.005, 5, 2, 8, " 0.01"},
      {0.456 * 100, 3, 0, 3, " 46"},
      {100, 3, 0, 3, "100"},
      {1000, 3, 0, 3, "100"},  // cut to the capacity
      {0.5, 3, 0, 3, "  1"},
      {9.996, 5, 2, 8, "10.00"},  // carry out of the first digit
      {0.0004, 5, 2, 8, " 0.00"},
      {440, 8, 3, 8, " 440.000"},
      {-2.5, 1, 0, 8, "-3"},
      // At most 11 significant digits are shown.
      {123456789012.0, 1, 0, 20, "123456789010"},
      {1.5e38, 1, 0, 45, "150000000000000000000000000000000000000"},
      // The 12 digits are truncated before rounding: the 13th cannot carry.
      {1.23456789014999, 12, 10, 16, "1.2345678901"},
      {0.9999999999949, 1, 11, 16, "0.99999999999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals, c.capacity), c.text)
        << c.value << " " << c.width << ":" << c.decimals << " cap " << c.capacity;
}

namespace {
// The formatting rule applied to the exact decimal digits that the
// standard library writes (every Real48 has fewer than 400 significant
// digits, so they are exact): the reference the formatter must match.
std::string ReferenceText(double value, int decimals) {
  // One digit, the point, 400 decimals and the exponent fit in 512 characters, so the conversion
  // cannot run out of space.
  char buffer[512];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 400).ptr;
  const std::string sci(buffer, end);  // d.ddd...e+XX
  const std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
  int exponent = value == 0 ? 0 : std::stoi(sci.substr(e + 1));
  digits.resize(12);
  // The number of digits to keep, at most 11. For 1.23456789014999 with 10 decimals it is 11; the
  // twelfth digit is a 4, so nothing is rounded up, whatever follows it. A negative count means
  // that the value lies too far below the last decimal to round up.
  int kept = std::min(decimals + exponent + 1, 11);
  if (kept >= 0 && digits[kept] >= '5') {
    int i = kept - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    // When no digit is left to raise, the carry makes a new leading 1. For 0.005 with two decimals
    // the exponent is -3 and no digit is kept; the 5 rounds up to a single 1 with exponent -2,
    // which prints as 0.01.
    if (i >= 0) ++digits[i];
    else digits = "1", ++exponent, kept = 1;
  }
  // Positions before the first digit are the zeros after the point of a small number; those past
  // the kept digits are the zeros that fill up a large one.
  const auto digitAt = [&](int p) { return p >= 0 && p < kept ? digits[p] : '0'; };
  // The sign is that of the value before rounding, so -0.001 gives "-0.00", while a negative zero
  // gets no sign.
  std::string text = value < 0 ? "-" : "";
  if (exponent < 0) text += '0';
  for (int j = 0; j <= exponent; ++j) text += digitAt(j);
  if (decimals > 0) text += '.';
  for (int f = 1; f <= decimals; ++f) text += digitAt(exponent + f);
  return text;
}

// Values where the digits are hard to get: around powers of ten, halves at
// every position, runs of nines past the twelfth digit, and the ends of
// the Real48 range; then Real48 bit patterns of every exponent.
std::vector<double> HardValues() {
  std::vector<double> values = {0.0, 1e12, 999999999999.5, 999999999999.4, 1e11, 123456789012.5, 0.05, 0.95,
                                9.9999999999995, 1e-16, 1.1e-16, 9.9e-17, 1e-5, 1e15, 1e16, 1e38,
                                std::ldexp(1.0, 127), std::ldexp(1.0, -128)};
  for (int p = -39; p <= 38; ++p) {
    const double v = std::pow(10.0, p);
    values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), 5 * v, 9.5 * v});
  }
  // The fixed start makes every run test the same patterns. The top byte of the state is used
  // because the low bits of such a generator repeat after short periods.
  std::uint64_t state = 12345;
  for (int i = 0; i < 4000; ++i) {
    Real48 bytes;
    for (auto& b : bytes) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<std::uint8_t>(state >> 56);
    }
    // The range is 1 to 255; 0 would decode to zero.
    bytes[0] = static_cast<std::uint8_t>(1 + i % 255);  // every exponent
    values.push_back(DecodeReal48(bytes));
  }
  return values;
}
}  // namespace

TEST(Real48, FormatsFromTheExactDigitsAcrossTheRange) {
  for (const double v : HardValues())
    for (const double signed_ : {v, -v})
      for (const int decimals : {0, 1, 2, 6, 11})
        ASSERT_EQ(FormatReal(signed_, 0, decimals, 255), ReferenceText(signed_, decimals)) << signed_ << " " << decimals;
}

// The exact text for these values is left open. What counts is that it never exceeds the capacity,
// even where there are no digits to format.
TEST(Real48, FormatsInfinityAndNanWithinTheCapacity) {
  for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_LE(FormatReal(v, 8, 3, 8).size(), 8u);
    EXPECT_LE(FormatReal(v, 3, 0, 3).size(), 3u);
    EXPECT_FALSE(FormatReal(v, 3, 0, 3).empty());
  }
  EXPECT_EQ(FormatReal(1e300, 3, 0, 3), "100");
  EXPECT_EQ(FormatReal(5e-324, 5, 2, 8), " 0.00");
}

TEST(Real48, ParsesTypedNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  // Spaces are accepted in front but not behind, and a malformed text gives 0 as a whole, not the
  // number at its start: "12a" is 0, not 12.
  const Case cases[] = {
      {"", 0},     {"-", 0},      {".", 0},        {"5.", 5},     {".5", 0.5},   {" 12.50", 12.5},
      {"-0.5", -0.5}, {"+7", 7},  {"1.2.3", 0},    {"12a", 0},    {"1 ", 0},     {"   ", 0},
      {"-.25", -0.25}, {"--1", 0}, {"100.1", 100.1}, {"+", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(Real48, TheToolsEncoderRoundTrips) {
  // The tolerance is relative, because 39 fraction bits leave an error of about 2e-12 of the value
  // at any size.
  for (const double v : {0.5, 0.75, -1.0, 12.0, 1000.0, 0.456, -0.1, 1.7e38, 3e-39, 123.456})
    EXPECT_NEAR(DecodeReal48(EncodeReal48(v)), v, std::fabs(v) * 1e-11) << v;
  EXPECT_EQ(EncodeReal48(-0.1), (Real48{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}));
  EXPECT_EQ(EncodeReal48(1000.0), (Real48{0x8A, 0, 0, 0, 0, 0x7A}));
  // Only the exponent byte matters for zero.
  EXPECT_EQ(EncodeReal48(0.0)[0], 0);
}
