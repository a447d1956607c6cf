#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "platform/graphics/ega.h"
#include "tests/headless_fixture.h"
#include "world/picture_writer.h"

namespace {
constexpr std::size_t kPictureSize = 112000;

Pixels ScreenOf(const std::function<std::uint8_t(int, int)>& colour) {
  Pixels p{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) p[y * kScreenWidth + x] = colour(x, y);
  return p;
}

std::vector<std::uint8_t> PictureOf(const Pixels& pixels) {
  Screen screen;
  screen.pixels = pixels;
  return EncodeScreenPicture(screen);
}

// Every pixel's colour differs from its neighbours' in each plane somewhere,
// so a byte in the wrong row, plane or column shows.
const Pixels kPattern = ScreenOf([](int x, int y) { return static_cast<std::uint8_t>((x ^ y) & 15); });
const Pixels kBackground = ScreenOf([](int x, int y) { return static_cast<std::uint8_t>((x / 3 + y) % 16); });

// Shows the picture with the given loader; the buffered one must have had
// the memory it needs.
using Loader = void (*)(std::string_view);
void Buffered(std::string_view name) {
  bool lowMemory = true;
  ShowPicture(name, lowMemory);
  EXPECT_FALSE(lowMemory);
}
}  // namespace

class FileExistsTest : public HeadlessTest {};

TEST_F(FileExistsTest, FindsFilesAndDirectoriesButNotHiddenFiles) {
  WriteFile("egavga.bgi", {1});
  WriteFile(".hidden", {1});
  WriteFile("locked", {1});
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir / "PRS1");
  WriteFile("PRS1/Faza.dat", {1});
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"egavga.bgi", true},  {"EGAVGA.BGI", true},     {"PRS1", true},       {"prs1", true},
      {"locked", true},      {"PRS1\\FAZA.DAT", true}, {"*.BGI", true},      {"EGAVGA.B?I", true},
      {"E*.*", true},        {"E*", false} /* only names without an extension, as in DOS */, {".hidden", false},       {"?hidden", false},   {"TITLESCR", false},
      {"*.PIC", false},      {"PRS2\\Faza.dat", false}, {"egavga.bg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(c.name), c.found);
  }
}

class PictureLoaderTest : public HeadlessTest, public ::testing::WithParamInterface<Loader> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    TheScreen().pixels = kBackground;
  }
  void Load() { GetParam()("TITLESCR"); }
};

TEST_P(PictureLoaderTest, AllZeroBytesGiveABlackScreen) {
  WriteFile("TITLESCR", std::vector<std::uint8_t>(kPictureSize, 0));
  Load();
  EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, 0), kScreenWidth * kScreenHeight);
}

TEST_P(PictureLoaderTest, PlaneThreeAloneGivesDarkGrey) {
  std::vector<std::uint8_t> file(kPictureSize, 0);
  for (int y = 0; y < kScreenHeight; ++y) std::fill_n(file.begin() + 320 * y, 80, 0xFF);
  WriteFile("TITLESCR", file);
  Load();
  EXPECT_EQ(CountColour(0, 0, kMaxX, kMaxY, 8), kScreenWidth * kScreenHeight);
}

TEST_P(PictureLoaderTest, ShowsEveryPixelOfThePicture) {
  WriteFile("TITLESCR", PictureOf(kPattern));
  Load();
  EXPECT_EQ(Differences(TheScreen().pixels, kPattern), 0);
}

// The loaders put the display memory into replace mode themselves.
TEST_P(PictureLoaderTest, CopiesWhateverModeTheDisplayMemoryWasLeftIn) {
  WriteFile("TITLESCR", PictureOf(kPattern));
  EgaSetGraphicsRegister(3, 0x1B);  // XOR, rotated by 3
  EgaSetGraphicsRegister(8, 0x00);  // no bit written
  EgaSetMapMask(0);
  Load();
  EXPECT_EQ(Differences(TheScreen().pixels, kPattern), 0);
}

TEST_P(PictureLoaderTest, IgnoresBytesAfterThePicture) {
  std::vector<std::uint8_t> file = PictureOf(kPattern);
  file.resize(kPictureSize + 320 * 3, 0xFF);
  WriteFile("TITLESCR", file);
  Load();
  EXPECT_EQ(Differences(TheScreen().pixels, kPattern), 0);
}

TEST_P(PictureLoaderTest, AShortFileIsARunTimeError) {
  WriteFile("TITLESCR", std::vector<std::uint8_t>(kPictureSize - 1, 0));
  EXPECT_EQ(Run([&] { Load(); }), 100);
  EXPECT_EQ(backend.errors, "Runtime error 100: TITLESCR: read past the end of the file\n");
  EXPECT_FALSE(backend.displayOpen);
}

TEST_P(PictureLoaderTest, AMissingFileIsARunTimeError) {
  EXPECT_EQ(Run([&] { Load(); }), 2);
  EXPECT_EQ(backend.errors, "Runtime error 2: TITLESCR: file not found\n");
  EXPECT_FALSE(backend.displayOpen);
}

INSTANTIATE_TEST_SUITE_P(BothLoaders, PictureLoaderTest, ::testing::Values(&Buffered, &ShowPictureByRows),
                         [](const auto& info) { return info.index == 0 ? "Buffered" : "ByRows"; });

using ShowPictureTest = HeadlessTest;

// The five 70-row chunks are all read before anything is shown: with room
// for fewer, nothing is drawn and every block taken is given back.
TEST_F(ShowPictureTest, WithoutRoomForAllChunksDrawsNothingAndReleasesWhatItTook) {
  WriteFile("TITLESCR", PictureOf(kPattern));
  const struct {
    std::size_t heap;
    bool low;
  } cases[] = {
      {0, true}, {kPictureChunk - 1, true}, {2 * kPictureChunk + 100, true}, {5 * kPictureChunk - 1, true},
      {5 * kPictureChunk, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("heap " + std::to_string(c.heap));
    HeapReset(c.heap);
    TheScreen().pixels = kBackground;
    bool lowMemory = !c.low;
    ShowPicture("TITLESCR", lowMemory);
    EXPECT_EQ(lowMemory, c.low);
    EXPECT_EQ(Differences(TheScreen().pixels, c.low ? kBackground : kPattern), 0);
    EXPECT_EQ(MaxAvail(), c.heap);
  }
}

// What every caller does: the buffered loader first, the row loader when
// the heap is short.
TEST_F(ShowPictureTest, TheRowLoaderDrawsWhatTheBufferedOneHadNoRoomFor) {
  WriteFile("TITLESCR", PictureOf(kPattern));
  HeapReset(2 * kPictureChunk + 100);
  bool lowMemory = false;
  ShowPicture("TITLESCR", lowMemory);
  ASSERT_TRUE(lowMemory);
  HeapReset(0);
  ShowPictureByRows("TITLESCR");
  EXPECT_EQ(Differences(TheScreen().pixels, kPattern), 0);
}
