#include <gtest/gtest.h>

#include "platform/cp866.h"

TEST(Cp866, LiteralsBecomeCodePage866AtCompileTime) {
  constexpr auto text = "Выбор Ё я"_cp;
  static_assert(text.len == 9);
  EXPECT_EQ(std::string(text.view()), std::string("\x82\xEB\xA1\xAE\xE0 \xF0 \xEF"));
  // The Enter-key symbol: the left triangle and the lower-right corner.
  EXPECT_EQ(std::string("◄┘"_cp.view()), std::string("\x11\xD9"));
}

TEST(Cp866, RoundTripsThroughUtf8) {
  std::string all;
  for (int c = 0x20; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(all)), all);
  EXPECT_EQ(Utf8ToCp866("a€b"), "ab");  // no code for the euro sign: dropped
}
