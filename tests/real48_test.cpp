// Six-byte reals and the fixed-point texts made from them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/real48.h"
#include "tools/lib/real48_encoder.h"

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
  for (const Case& c : cases) EXPECT_EQ(DecodeReal48(c.bytes), c.value) << c.value;
  EXPECT_NEAR(DecodeReal48({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}), -0.1, 1e-12);
}

TEST(Real48, FormatsFixedPointTexts) {
  struct Case {
    double value;
    int width, decimals, capacity;
    const char* text;
  };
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
  const Case cases[] = {
      {"", 0},     {"-", 0},      {".", 0},        {"5.", 5},     {".5", 0.5},   {" 12.50", 12.5},
      {"-0.5", -0.5}, {"+7", 7},  {"1.2.3", 0},    {"12a", 0},    {"1 ", 0},     {"   ", 0},
      {"-.25", -0.25}, {"--1", 0}, {"100.1", 100.1}, {"+", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(Real48, TheToolsEncoderRoundTrips) {
  for (const double v : {0.5, 0.75, -1.0, 12.0, 1000.0, 0.456, -0.1, 1.7e38, 3e-39, 123.456})
    EXPECT_NEAR(DecodeReal48(EncodeReal48(v)), v, std::fabs(v) * 1e-11) << v;
  EXPECT_EQ(EncodeReal48(-0.1), (Real48{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}));
  EXPECT_EQ(EncodeReal48(1000.0), (Real48{0x8A, 0, 0, 0, 0, 0x7A}));
  EXPECT_EQ(EncodeReal48(0.0)[0], 0);
}
