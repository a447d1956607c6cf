// Saved images: the block layout and save/put round trips.
#include "tests/headless_fixture.h"

// Checks GetImage and PutImage with blocks sized by ImageSize. One test compares a saved block
// byte by byte with a handwritten one; the others put blocks back and look at the pixels. Each
// test starts on a cleared screen, so undrawn pixels read as 0.
class ImageTest : public HeadlessTest {
 protected:
  // Every pixel a different mix of colours.
  static void Scribble() {
    for (int y = 0; y <= kMaxY; ++y)
      for (int x = 0; x <= kMaxX; ++x) PutPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) & 15));
  }
};

TEST_F(ImageTest, BlockLayoutIsPlanesThreeToZeroPerRow) {
  // w = 10, h = 2: two bytes a plane row.
  PutPixel(20, 30, 9);   // bits 3 and 0
  // Offset 9 in the row falls in the second byte of a plane, at 0x80 >> 1 = 0x40.
  PutPixel(29, 30, 6);   // bits 2 and 1, the tenth pixel
  PutPixel(21, 31, 15);
  // The 0xEE filler exposes any byte GetImage leaves unwritten, the two trailing zeros included.
  std::vector<std::uint8_t> block(ImageSize(20, 30, 29, 31), 0xEE);
  ASSERT_EQ(block.size(), 6u + 4 * 2 * 2);
  GetImage(20, 30, 29, 31, block);
  const std::vector<std::uint8_t> expected = {
      9, 0, 1, 0,                          // w - 1, h - 1
      0x80, 0x00, 0x00, 0x40, 0x00, 0x40, 0x80, 0x00,  // row 0: planes 3, 2, 1, 0
      0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00,  // row 1
      0, 0};
  EXPECT_EQ(block, expected);
}

TEST_F(ImageTest, RoundTripsAtUnalignedPositions) {
  // Left edges such as 13 and 633 are not multiples of 8; the third rectangle is one pixel wide.
  const int rects[][4] = {{13, 7, 50, 20}, {0, 0, 231, 195}, {5, 300, 5, 349}, {633, 1, 639, 9}};
  const int targets[][2] = {{101, 203}, {3, 0}, {0, 0}, {617, 340}};
  for (int i = 0; i < 4; ++i) {
    const auto [x1, y1, x2, y2] = rects[i];
    ClearDevice();
    Scribble();
    const auto before = TheScreen().pixels;
    std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block);
    const int tx = targets[i][0], ty = targets[i][1];
    SetFillSolid(5);
    Bar(0, 0, kMaxX, kMaxY);
    PutImage(tx, ty, block);
    for (int y = 0; y <= kMaxY; ++y)
      for (int x = 0; x <= kMaxX; ++x) {
        const bool inside = x >= tx && x <= tx + (x2 - x1) && y >= ty && y <= ty + (y2 - y1);
        const std::uint8_t want = inside ? before[(y - ty + y1) * kScreenWidth + (x - tx + x1)] : 5;
        ASSERT_EQ(Pixel(x, y), want) << "case " << i << " at " << x << "," << y;
      }
  }
}

TEST_F(ImageTest, PaddingBitsAreIgnoredAndShortBlocksStayInside) {
  std::vector<std::uint8_t> block(ImageSize(0, 0, 2, 3));
  GetImage(0, 0, 2, 3, block);
  // Skips the 4-byte header and the last 2 bytes. A row of 3 pixels uses only the top 3 bits of
  // each byte.
  for (std::size_t i = 4; i + 2 < block.size(); ++i) block[i] = 0xFF;  // padding bits set too
  SetFillSolid(1);
  Bar(0, 0, 20, 20);
  PutImage(10, 10, block);
  EXPECT_EQ(CountColour(10, 10, 12, 13, 15), 12);
  EXPECT_EQ(Pixel(13, 10), 1);
  // A block cut short puts back its complete rows and reads nothing more.
  std::vector<std::uint8_t> cut(block.begin(), block.begin() + 4 + 4 * 2);
  ClearDevice();
  PutImage(10, 10, cut);
  // The header still says four rows, but only two are whole: 2 * 3 = 6 pixels.
  EXPECT_EQ(CountColour(0, 0, 30, 30, 15), 6);
  PutImage(0, 0, std::vector<std::uint8_t>{1, 2});
  SUCCEED();
}

TEST_F(ImageTest, PixelsOffTheScreenAreSavedAsZero) {
  SetFillSolid(15);
  Bar(0, 0, kMaxX, kMaxY);
  std::vector<std::uint8_t> block(ImageSize(-4, -2, 3, 1));
  GetImage(-4, -2, 3, 1, block);
  ClearDevice();
  SetFillSolid(3);
  Bar(0, 0, 50, 50);
  PutImage(10, 10, block);
  // Of the 8 by 4 rectangle only x 0..3 and y 0..1 were on the screen, 8 pixels; the other 24
  // overwrite colour 3 with 0.
  EXPECT_EQ(CountColour(10, 10, 17, 13, 15), 8);
  EXPECT_EQ(CountColour(10, 10, 17, 13, 0), 24);
}
