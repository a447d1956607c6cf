#include "datatool/real48_text.h"

#include <charconv>
#include <cmath>

namespace {
constexpr int kSignificandBits = 40;  // the hidden bit and 39 fraction bits
constexpr int kMaxDigits = 17;        // enough for any double
constexpr int kFixedBelow = 16, kFixedFrom = -6;  // decimal exponents written without one

std::string Scientific(double value, int digits) {
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
  return {text, written.ptr};
}

// The fewest significant digits whose decimal reads back to value's six-byte
// real (after the inverse of the scale), and that decimal.
int ShortestDigits(double value, double scale, double& decimal) {
  decimal = value;
  if (value == 0 || !std::isfinite(value)) return 1;
  const double real = NearestReal48(value / scale);
  for (int digits = 1; digits < kMaxDigits; ++digits) {
    const std::string text = Scientific(value, digits);
    double candidate = 0;
    std::from_chars(text.data(), text.data() + text.size(), candidate);
    if (NearestReal48(candidate / scale) == real) {
      decimal = candidate;
      return digits;
    }
  }
  return kMaxDigits;
}
}  // namespace

double NearestReal48(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // 0.5 <= |fraction| < 1
  return std::ldexp(std::nearbyint(std::ldexp(fraction, kSignificandBits)), exponent - kSignificandBits);
}

double ShortestReal48(double value, double scale) {
  double decimal = 0;
  ShortestDigits(value, scale, decimal);
  return decimal;
}

// Those digits and no more: without an exponent for magnitudes from 1e-6 to
// below 1e16, with one (1.7014118346e+38) otherwise.
std::string Real48Text(double value, double scale) {
  double decimal = 0;
  const int digits = ShortestDigits(value, scale, decimal);
  if (decimal == 0) return "0";
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(decimal))));
  if (exponent < kFixedFrom || exponent >= kFixedBelow) return Scientific(decimal, digits);
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, decimal, std::chars_format::fixed, std::max(0, digits - 1 - exponent));
  std::string fixed(text, written.ptr);
  if (fixed.find('.') != std::string::npos) {
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') fixed.pop_back();
  }
  return fixed;
}
