// Six-byte reals: every bit pattern decodes exactly; every value the files
// can hold gets a fixed-point text of the asked form that reads back as
// nearly the value; any typed text parses as the number it writes, or 0.
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/real48.h"
#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_target.h"
#include "model/real48_encoder.h"

namespace {
constexpr int kLongestText = 255;  // a string's capacity

void RequireDecoded(const Real48& bytes, double value) {
  if (bytes[0] == 0) {
    Require(value == 0 && !std::signbit(value), "a zero exponent decodes to a non-zero");
    return;
  }
  const double magnitude = std::fabs(value);
  Require(magnitude >= std::ldexp(1.0, -128) && magnitude <= std::ldexp(2.0 - std::ldexp(1.0, -39), 126),
          "a decoded magnitude outside the range of six-byte reals");
  Require(std::signbit(value) == ((bytes[5] & 0x80) != 0), "the sign bit lost");
  Require(EncodeReal48(value) == bytes, "decoding is not exact");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits from i on; i is left after them.
std::size_t Digits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

// "-"?, an integer part without leading zeros, and "." with exactly
// `decimals` digits when decimals is above 0.
bool IsFixedPoint(std::string_view text, int decimals) {
  std::size_t i = !text.empty() && text[0] == '-';
  const std::size_t first = i, integer = Digits(text, i);
  if (integer == 0 || (integer > 1 && text[first] == '0')) return false;
  if (decimals == 0) return i == text.size();
  if (i == text.size() || text[i++] != '.') return false;
  return Digits(text, i) == static_cast<std::size_t>(decimals) && i == text.size();
}

// Blanks, a sign, digits, a point, digits: a number when it has a digit
// before the point or the point itself, and nothing after.
bool IsNumberText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integer = Digits(text, i);
  const bool point = i < text.size() && text[i] == '.';
  if (point) {
    ++i;
    Digits(text, i);
  }
  return (integer > 0 || point) && i == text.size();
}

// A fixed-point text with at most 11 significant digits, as near the value
// as they allow.
void RequireFixedPoint(const std::string& text, double value, int decimals) {
  Require(IsFixedPoint(text, decimals), "not a fixed-point text: " + text);
  Require((text[0] == '-') == (value < 0), "the sign of " + text);
  const auto first = text.find_first_of("123456789"), last = text.find_last_of("123456789");
  if (first != std::string::npos) {
    const auto span = last - first + 1 - (text.substr(first, last - first).find('.') != std::string::npos);
    Require(span <= 11, "more than 11 significant digits: " + text);
  }
  // Half a unit of the last decimal, or the eleventh significant digit.
  const double error = std::fabs(ParseReal(text) - value);
  Require(error <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-12) + 1e-10 * std::fabs(value),
          text + " is too far from the value");
}

void RequireFormatted(double value, int width, int decimals, int capacity) {
  const std::string full = FormatReal(value, 0, decimals, kLongestText);
  RequireFixedPoint(full, value, decimals);
  // Blanks on the left up to the width, then cut to the capacity.
  std::string expected = full;
  const int w = std::min(width, capacity);
  if (static_cast<int>(expected.size()) < w) expected.insert(0, static_cast<std::size_t>(w) - expected.size(), ' ');
  expected.resize(std::min(expected.size(), static_cast<std::size_t>(capacity)));
  Require(FormatReal(value, width, decimals, capacity) == expected, "width or capacity not kept: " + expected);
}

void RequireParsed(const std::string& text) {
  const double parsed = ParseReal(text);
  if (!IsNumberText(text)) {
    Require(parsed == 0, "a text that is no number parses as non-zero: " + text);
    return;
  }
  const std::string number = text.substr(text.find_first_not_of(' '));
  Require(parsed == std::strtod(number.c_str(), nullptr), "a number parses wrong: " + text);
}
}  // namespace

void FuzzReals(FuzzBytes input) {
  FuzzInput in(input);
  Real48 bytes{};
  for (std::uint8_t& b : bytes) b = in.Byte();
  const double value = DecodeReal48(bytes);
  RequireDecoded(bytes, value);
  const int width = in.Byte() % 32, decimals = in.Byte() % 12, capacity = in.Byte() % 32 + 1;
  RequireFormatted(value, width, decimals, capacity);
  const FuzzBytes text = in.Rest();
  RequireParsed(std::string(text.begin(), text.begin() + std::min<std::ptrdiff_t>(std::ssize(text), kLongestText)));
}
