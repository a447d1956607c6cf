// The model's exp, log and pow: within a few units in the last place of
// the C library's over the range the model uses, and the C library's
// answers at the edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/portable_math.h"

namespace {
// pow's error grows with its logarithm's size, as exp of a product of it.
void ExpectClose(double ours, double library, const char* what, double x, double logSize = 1) {
  if (std::isinf(library)) {
    EXPECT_EQ(ours, library) << what << "(" << x << ")";
    return;
  }
  EXPECT_LE(std::abs(ours - library), 1e-15 * std::max(1.0, logSize) * std::abs(library) + 1e-300)
      << what << "(" << x << ")";
}
}  // namespace

TEST(PortableMath, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
  for (double x = -700; x <= 700; x += 0.37) ExpectClose(PortableExp(x), std::exp(x), "exp", x);
  for (double x = -1e-3; x <= 1e-3; x += 1.7e-6) ExpectClose(PortableExp(x), std::exp(x), "exp", x);
  for (double x = 1e-300; x < 1e300; x *= 1.9) ExpectClose(PortableLog(x), std::log(x), "log", x);
  for (double x = 0.5; x <= 2; x += 1e-4) ExpectClose(PortableLog(x), std::log(x), "log", x);
  for (double base = 0.01; base <= 30; base *= 1.3)
    for (double exponent : {-360.0, -12.0, -1.5, -0.5, 0.25, 1.0, 2.0, 12.0, 360.0})
      ExpectClose(PortablePow(base, exponent), std::pow(base, exponent), "pow", base,
                  std::abs(exponent * std::log(base)));
}

TEST(PortableMath, EdgesAsTheLibraryGivesThem) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(PortableExp(0), 1);
  EXPECT_EQ(PortableExp(800), kInf);
  EXPECT_EQ(PortableExp(-800), 0);
  EXPECT_TRUE(std::isnan(PortableExp(std::nan(""))));
  EXPECT_EQ(PortableLog(1), 0);
  EXPECT_EQ(PortableLog(0), -kInf);
  EXPECT_EQ(PortableLog(kInf), kInf);
  EXPECT_TRUE(std::isnan(PortableLog(-1)));
  ExpectClose(PortableLog(std::numeric_limits<double>::denorm_min()), std::log(std::numeric_limits<double>::denorm_min()),
              "log", 0);
  EXPECT_EQ(PortablePow(0, 2), 0);
  EXPECT_EQ(PortablePow(0, -2), kInf);
  EXPECT_EQ(PortablePow(1, 1e300), 1);
  EXPECT_EQ(PortablePow(7, 0), 1);
  EXPECT_TRUE(std::isnan(PortablePow(-2, 0.5)));
}
