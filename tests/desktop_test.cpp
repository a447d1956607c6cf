// The desktop around the game: the screenshot key's files and where they
// go, and the icon drawn from the title picture.
#include <gtest/gtest.h>

#include "platform/backends/screen_capture.h"
#include "platform/files/user_dirs.h"
#include "tests/headless_fixture.h"
#include "tests/png_colours.h"
#include "tools/lib/icon_pixels.h"

namespace {
// Checks three separate things: reading the pictures directory out of user-dirs text, saving a
// screen as a PNG, and averaging a screen region into icon pixels. The capture tests share a
// fixture that makes one directory for pictures and one for the world, then look at both the
// returned message and what is on disk. The clock value is fixed, so the tests can spell out whole
// file names.
std::tm When() {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so month 11 is December and the file name reads
  // 2026-12-21.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 21;
  t.tm_hour = 5;
  t.tm_min = 7;
  t.tm_sec = 9;
  return t;
}
}  // namespace

TEST(PicturesEntry, ReadsTheUserDirsLineAsTheDesktopWritesIt) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // An absolute path is kept without its trailing slash. A relative path, a missing closing quote,
  // a commented-out line and empty text all give an empty result.
  const Case cases[] = {
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pictures/\"", "/srv/pictures"},
      // Switched off: the home directory itself, which the caller uses anyway.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/pictures\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesEntry(c.text, "/home/u"), c.expected) << c.text;
}

class ScreenCaptureTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    pictures = dir / "Pictures";
    world = dir / "world";
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(world);
  }
  std::filesystem::path pictures, world;
};

TEST_F(ScreenCaptureTest, SavesTheExactScreenUnderANewNameEachTime) {
  Screen screen;
  screen.pixels = StripedScreen();
  // Both captures get the same time, so the second finds its name taken and must add "-2" instead
  // of overwriting the first.
  const CaptureResult first = SaveScreenCapture(screen, pictures.string(), world.string(), When());
  const CaptureResult second = SaveScreenCapture(screen, pictures.string(), world.string(), When());
  ASSERT_TRUE(first.saved) << first.message;
  ASSERT_TRUE(second.saved) << second.message;
  const auto firstFile = pictures / "macrogame-2026-12-21-05-07-09.png";
  const auto secondFile = pictures / "macrogame-2026-12-21-05-07-09-2.png";
  EXPECT_EQ(first.message, "macrogame: screen saved as " + firstFile.string() + "\n");
  EXPECT_EQ(second.message, "macrogame: screen saved as " + secondFile.string() + "\n");
  // Widened to int so that the vector compares directly with what ReadPngColours returns.
  const std::vector<int> expected(screen.pixels.begin(), screen.pixels.end());
  EXPECT_EQ(ReadPngColours(firstFile), expected);
  EXPECT_EQ(ReadPngColours(secondFile), expected);
  EXPECT_TRUE(std::filesystem::is_empty(world));
}

TEST_F(ScreenCaptureTest, NeverWritesIntoTheWorldOrWithoutADirectory) {
  std::filesystem::create_directories(world / "shots");
  // The third path ends in "..", so it names the world directory without being spelled like it; a
  // plain comparison of strings would miss it.
  const std::string refused[] = {world.string(), (world / "shots").string(), (world / "shots" / "..").string(), ""};
  for (const std::string& directory : refused) {
    const CaptureResult result = SaveScreenCapture(Screen{}, directory, world.string(), When());
    EXPECT_FALSE(result.saved) << directory;
    EXPECT_TRUE(result.message.starts_with("macrogame: screen not saved: ")) << result.message;
  }
  EXPECT_TRUE(std::filesystem::is_empty(world / "shots"));
  // The shots directory made above is the one entry allowed here, so the count is 1 and is_empty
  // would not do.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world), {}), 1);
}

TEST_F(ScreenCaptureTest, ADirectoryThatCannotBeWrittenIsSaidAndLeftAlone) {
  // The missing directory must not be created on the way to the error.
  const CaptureResult result = SaveScreenCapture(Screen{}, (dir / "missing").string(), world.string(), When());
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message, "macrogame: screen not saved: cannot write into " + (dir / "missing").string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(ResampleIcon, EachPixelIsTheMeanOfTheAreaItCovers) {
  Screen screen;
  // Columns 10 and 11 white, 12 black, over rows 0 to 2.
  for (int y = 0; y < 3; ++y)
    for (int x = 10; x < 12; ++x) screen.pixels[y * kScreenWidth + x] = 15;
  struct Case {
    IconRegion region;
    int size;
    std::vector<std::uint32_t> expected;
  };
  // The second region has two white and two black pixels, a mean of 127.5 that rounds up to 0x80.
  // In the third, each icon pixel is two thirds of a column wide, so the middle one spans 0.67 to
  // 1.33 and takes equal parts of white and black.
  const Case cases[] = {
      {{.left = 10, .top = 0, .width = 2, .height = 2}, 1, {0xFFFFFFFF}},
      {{.left = 11, .top = 0, .width = 2, .height = 2}, 1, {0xFF808080}},
      // Three icon pixels over two screen columns: the middle one half of each.
      {{.left = 11, .top = 0, .width = 2, .height = 3}, 3,
       {0xFFFFFFFF, 0xFF808080, 0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF000000}},
  };
  for (const Case& c : cases) {
    const IconPixels icon = ResampleIcon(screen, c.region, c.size);
    EXPECT_EQ(icon.size, c.size);
    EXPECT_EQ(icon.argb, c.expected) << "left " << c.region.left << " size " << c.size;
  }
}
