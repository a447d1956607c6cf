// The emulated EGA display memory under the picture loaders.
#include "platform/graphics/ega.h"
#include "tests/headless_fixture.h"

class DisplayMemoryTest : public HeadlessTest {};

TEST_F(DisplayMemoryTest, WritesReachOnlyTheMaskedPlanes) {
  EgaSetGraphicsRegister(3, 0);
  EgaSetGraphicsRegister(8, 0xFF);
  const std::uint8_t ones[] = {0xFF};
  EgaSetMapMask(0x0F);
  EgaWrite(0, ones);         // pixels 0..7 of row 0: colour 15
  EgaSetMapMask(0x04);
  const std::uint8_t zeros[] = {0x00};
  EgaWrite(0, zeros);        // clear bit 2 only: colour 11
  EXPECT_EQ(Pixel(0, 0), 11);
  EXPECT_EQ(Pixel(7, 0), 11);
  EXPECT_EQ(Pixel(8, 0), 0);
  EgaSetMapMask(0x08);
  const std::uint8_t left[] = {0xF0};
  EgaWrite(80 * 349 + 79, left);  // the last byte of the last row
  EXPECT_EQ(Pixel(632, 349), 8);
  EXPECT_EQ(Pixel(636, 349), 0);
  EgaWrite(80 * 350, left);  // past the end: dropped
  SUCCEED();
}

TEST_F(DisplayMemoryTest, BitMaskAndFunctionSelect) {
  EgaSetMapMask(0x01);
  const std::uint8_t all[] = {0xFF};
  EgaSetGraphicsRegister(3, 0);
  EgaSetGraphicsRegister(8, 0x0F);  // only the right four pixels change
  EgaWrite(0, all);
  EXPECT_EQ(Pixel(3, 0), 0);
  EXPECT_EQ(Pixel(4, 0), 1);
  EgaSetGraphicsRegister(8, 0xFF);
  EgaSetGraphicsRegister(3, 3 << 3);  // XOR with what is there
  EgaWrite(0, all);
  EXPECT_EQ(Pixel(3, 0), 1);
  EXPECT_EQ(Pixel(4, 0), 0);
}
