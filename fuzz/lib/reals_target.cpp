// Six-byte reals: every bit pattern decodes exactly; every value the files
// can hold gets a fixed-point text of the asked form that reads back as
// nearly the value; any typed text parses as the number it writes, or 0.
#include <array>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

#include "data/real48.h"
#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_target.h"
#include "tools/lib/real48_encoder.h"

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

// "-"?, the integer part without leading zeros, "." and exactly `decimals`
// digits, at most 11 of the digits significant.
void RequireFixedPoint(const std::string& text, double value, int decimals) {
  static const std::array<std::regex, 12> kForms = [] {
    std::array<std::regex, 12> forms;
    for (int d = 0; d < 12; ++d)
      forms[d] = std::regex("-?(0|[1-9][0-9]*)" + (d > 0 ? "\\.[0-9]{" + std::to_string(d) + "}" : std::string()));
    return forms;
  }();
  Require(std::regex_match(text, kForms[static_cast<std::size_t>(decimals)]), "not a fixed-point text: " + text);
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
  static const std::regex kNumber(" *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]*)");
  if (!std::regex_match(text, kNumber)) {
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
