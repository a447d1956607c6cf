#include "model/portable_math.h"

#include <cmath>
#include <limits>

namespace {
// ln 2 split in two, its high part with zeros in its last bits so that a
// whole multiple of it is exact (Cody and Waite).
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

double PortableExp(double x) {
  if (x != x) return x;
  if (x > 709.79) return kInfinity;
  if (x < -745.2) return 0;
  // x = k ln 2 + r with |r| ≤ ln 2 / 2; e^r from its series, whose 14th
  // term is below the last bit there.
  const double k = std::floor(x * kInverseLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double sum = 1;
  for (int n = 14; n >= 1; --n) sum = 1 + sum * r / n;
  return std::ldexp(sum, static_cast<int>(k));
}

double PortableLog(double x) {
  if (x != x || x == kInfinity) return x;
  if (x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  // x = m 2^e with m in [√½, √2); ln m = 2 atanh f for f = (m − 1)/(m + 1),
  // |f| ≤ 0.172, whose series ends below the last bit after f^25.
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < 0.70710678118654752440) {
    m *= 2;
    --e;
  }
  const double f = (m - 1) / (m + 1), s = f * f;
  double series = 0;
  for (int n = 25; n >= 3; n -= 2) series = (series + 1.0 / n) * s;
  const double lnM = 2 * f * (1 + series);
  return e * kLn2High + (e * kLn2Low + lnM);
}

double PortablePow(double base, double exponent) {
  if (exponent == 0 || base == 1) return 1;
  if (base != base || exponent != exponent || base < 0) return kNaN;
  if (base == 0) return exponent > 0 ? 0 : kInfinity;
  return PortableExp(exponent * PortableLog(base));
}
