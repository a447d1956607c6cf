// The world maker's picture encoder and demo world's files, and the key
// scripts of the screenshot tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/keys/keyboard.h"
#include "platform/process.h"
#include "tests/headless_fixture.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "ui/pictures.h"
#include "world/demo_pictures.h"
#include "world/picture_writer.h"
#include "world/world_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as an empty vector, not as an error, so the size and content
// checks of the callers are what notice a missing file.
Bytes ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the pixels directly and leaves the screen's changed flag alone; a caller that wants the
// fill seen as a new frame sets the flag itself.
void FillScreen(std::uint8_t colour) { TheScreen().pixels.fill(colour); }
}  // namespace

// The size is 350 rows of 4 planes of 80 bytes. Offset 80 gives 80 / 80 % 4 = 1, so plane 2: for
// colour 5 (binary 0101) bytes 0 to 79 are 00h and bytes 80 to 159 are FFh. A uniform fill says
// nothing about the order of pixels in a byte, which the next test checks.
TEST(PictureEncoder, PutsEachColourBitInItsOwnPlaneRow) {
  for (int colour = 0; colour < 16; ++colour) {
    Screen screen;
    screen.pixels.fill(static_cast<std::uint8_t>(colour));
    const Bytes file = EncodeScreenPicture(screen);
    ASSERT_EQ(file.size(), 112000u);
    for (std::size_t offset = 0; offset < file.size(); ++offset) {
      const int plane = 3 - static_cast<int>(offset / 80 % 4);  // 3, 2, 1, 0 within each row
      ASSERT_EQ(file[offset], (colour >> plane) & 1 ? 0xFF : 0x00) << "colour " << colour << " offset " << offset;
    }
  }
}

TEST(PictureEncoder, PutsTheLeftmostPixelInTheTopBit) {
  Screen screen;
  screen.pixels[1 * kScreenWidth + 9] = 5;  // row 1, second byte, second pixel: planes 2 and 0
  const Bytes file = EncodeScreenPicture(screen);
  // Row 1 starts at 4 * 80 = 320, plane 2 is its second group of 80 bytes and plane 0 its fourth.
  // Pixel 9 lies in byte 1 of a group at bit 80h >> 1 = 40h.
  EXPECT_EQ(file[320 + 80 + 1], 0x40);
  EXPECT_EQ(file[320 + 240 + 1], 0x40);
  // With all other bytes zero, the pixel reached no other plane, row or column.
  EXPECT_EQ(std::count(file.begin(), file.end(), 0), 112000 - 2);
}

class WorldTest : public HeadlessTest {
 protected:
  // Writes the world into the test's directory; the world maker draws on a
  // platform of its own, so the test's one is installed again afterwards.
  void MakeWorld() {
    WriteWorld(dir);
    UseBackend(backend);
    HeapReset();
    InitGraph();
  }

  static Screen Drawn(void (*draw)()) {
    draw();
    const Screen drawn = TheScreen();
    // Cleared after the copy is taken, so that a later match with the copy has to come from the
    // picture file and not from what draw left on the screen.
    ClearDevice();
    return drawn;
  }
};

TEST_F(WorldTest, PicturesShowExactlyWhatWasDrawn) {
  MakeWorld();
  const std::pair<const char*, void (*)()> pictures[] = {{"TITLESCR", DrawTitlePicture},
                                                         {"MainPic", DrawMainMenuPicture}};
  for (const auto& [name, draw] : pictures) {
    const Screen drawn = Drawn(draw);
    // Starts as true so that the check below proves ShowPicture cleared it.
    bool lowMemory = true;
    ShowPicture(name, lowMemory);
    ASSERT_FALSE(lowMemory);
    EXPECT_TRUE(TheScreen().pixels == drawn.pixels) << name;
    EXPECT_EQ(CountColour(0, kMaxY - 12, kMaxX, kMaxY, 0), 13 * kScreenWidth) << name << ": key-hint rows";
  }
}

TEST_F(WorldTest, SpritesAreImageBlocksOfTheirHotSpots) {
  MakeWorld();
  for (int item = 1; item <= 9; ++item) {
    // Items and file names count from 1, the array from 0: MainPic1 belongs to HotSpots[0].
    const Rect& spot = HotSpots[item - 1];
    const Bytes sprite = ReadHostFile(dir / ("MainPic" + std::to_string(item)));
    ASSERT_EQ(sprite.size(), ImageSize(spot.x1, spot.y1, spot.x2, spot.y2)) << "item " << item;
    // The block opens with two words, low byte first, holding width and height less one: 2Ch 01h
    // is 300, a sprite 301 pixels wide.
    EXPECT_EQ(sprite[0] | sprite[1] << 8, spot.Width() - 1) << "item " << item;
    EXPECT_EQ(sprite[2] | sprite[3] << 8, spot.Height() - 1) << "item " << item;
  }
  EXPECT_EQ(ReadHostFile(dir / "MainPic3").size(), 1734u);  // the largest one
}

TEST_F(WorldTest, EachSpriteHighlightsItsHotSpotAndNothingElse) {
  MakeWorld();
  bool lowMemory = true;
  ShowPicture("MainPic", lowMemory);
  const Screen picture = TheScreen();
  for (int item = 1; item <= 9; ++item) {
    const Rect& spot = HotSpots[item - 1];
    PutImage(spot.x1, spot.y1, ReadHostFile(dir / ("MainPic" + std::to_string(item))));
    int inside = 0, outside = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        // Compared with the copy taken before the sprite was put, so a sprite pixel equal to the
        // background counts as unchanged.
        const bool changed = Pixel(x, y) != picture.pixels[y * kScreenWidth + x];
        const bool in = x >= spot.x1 && x <= spot.x2 && y >= spot.y1 && y <= spot.y2;
        (in ? inside : outside) += changed;
      }
    EXPECT_EQ(outside, 0) << "item " << item;
    EXPECT_GT(inside, spot.Width() * spot.Height() / 2) << "item " << item << ": the highlight must show";
    // Puts the plain picture back; otherwise this item's highlight would count as a change outside
    // the next item's hot spot.
    TheScreen() = picture;
  }
}

TEST_F(WorldTest, ASecondRunWritesTheSameFiles) {
  MakeWorld();
  std::map<std::string, Bytes> first;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) first[std::filesystem::relative(entry.path(), dir).string()] = ReadHostFile(entry.path());
  // The driver, two pictures, nine sprites, the registry, the report layout
  // and four files in each of three player directories.
  EXPECT_EQ(first.size(), 26u);
  EXPECT_TRUE(FileExists("egavga.bgi"));
  // Runs over the files of the first run, in the same directory.
  MakeWorld();
  for (const auto& [name, bytes] : first) EXPECT_TRUE(ReadHostFile(dir / name) == bytes) << name;
}

TEST(KeyScript, ReadsKeysCharactersTextsAndShots) {
  struct Case {
    const char* script;
    // One entry for each key, with the codes it types: a single byte for a character, 0 and a scan
    // code for an extended key. Letters outside ASCII are in code page 866.
    std::vector<Bytes> keys;
    // For each shot, how many keys come before it.
    std::vector<std::size_t> shots;
  };
  const Case cases[] = {
      {"Enter Esc Space Backspace Tab", {{13}, {27}, {32}, {8}, {9}}, {}},
      {"Up Down Left Right", {{0, 72}, {0, 80}, {0, 75}, {0, 77}}, {}},
      {"PgUp PgDn Home End Ins Del", {{0, 73}, {0, 81}, {0, 71}, {0, 79}, {0, 82}, {0, 83}}, {}},
      {"F1 F9 F10 F11 F12", {{0, 59}, {0, 67}, {0, 68}, {0, 133}, {0, 134}}, {}},
      {"enter ESC pgdn", {{13}, {27}, {0, 81}}, {}},
      {"a Я 7 \"", {{'a'}, {0x9F}, {'7'}, {'"'}}, {}},
      {"'x' \"1.5\" 'Да'", {{'x'}, {'1'}, {'.'}, {'5'}, {0x84}, {0xA0}}, {}},
      // A quoted text holds blanks; a lone quote is the quote's key.
      {"'Я b' Enter \"a  b\"", {{0x9F}, {' '}, {'b'}, {13}, {'a'}, {' '}, {' '}, {'b'}}, {}},
      {"' Enter 'x'", {{'\''}, {13}, {'x'}}, {}},
      {"shot Down  shot Enter Enter Shot", {{0, 80}, {13}, {13}}, {0, 1, 3}},
      {"  ", {}, {}},
  };
  for (const Case& c : cases) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.keys, c.keys) << c.script;
    EXPECT_EQ(script.shots, c.shots) << c.script;
  }
}

TEST(KeyScript, ReadsTapsAsTheTapKeyWithTheirPixels) {
  const KeyScript script = ParseKeyScript("Enter tap:0,0 tap:639,349 Esc");
  EXPECT_EQ(script.keys, (std::vector<Bytes>{{13}, {0, scan::kTap}, {0, scan::kTap}, {27}}));
  ASSERT_EQ(script.taps.size(), 2u);
  // Taps are looked up by the key's index in the script: Enter is key 0, so the two taps are 1 and
  // 2.
  EXPECT_EQ(script.taps.at(1).x, 0);
  EXPECT_EQ(script.taps.at(2).x, 639);
  EXPECT_EQ(script.taps.at(2).y, 349);
}

TEST(KeyScript, RejectsWhatItCannotType) {
  // The range cases are the first values past the last pixel, 639,349. An opening quote with text
  // after it must be closed, though a quote alone is a key.
  for (const char* bad : {"Entr", "Enter F13", "''", "€", "'a€'", "'ab", "shots", "tap:640,0", "tap:0,350", "tap:1",
                          "tap:1,2x", "tap:-1,2", "tap:,2", "tap:"})
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
}

namespace {
// Paints the screen in colour 1, 2, 3 ... before each key it reads; ends
// with exit code 7 after three keys.
std::vector<std::uint8_t> gKeysRead;
void PaintAndRead() {
  InitGraph();
  // Counts codes, not keys: an extended key takes two turns, its 0 read at one colour and its scan
  // code at the next.
  for (std::uint8_t colour = 1; gKeysRead.size() < 3; ++colour) {
    FillScreen(colour);
    TheScreen().changed = true;
    gKeysRead.push_back(ReadKey());
  }
  Halt(7);
}

ScriptedRun RunPainter(std::string_view keys) {
  // The codes outlast a run; with three left from the run before, the painter would halt without
  // reading anything.
  gKeysRead.clear();
  return RunScripted(ParseKeyScript(keys), PaintAndRead);
}

bool AllColour(const Screen& screen, std::uint8_t colour) {
  return std::all_of(screen.pixels.begin(), screen.pixels.end(), [&](std::uint8_t c) { return c == colour; });
}
}  // namespace

TEST(ScriptedRun, TakesEachShotOnTheScreenTheProgramWaitsOn) {
  const ScriptedRun run = RunPainter("shot Up shot shot Esc a");
  EXPECT_EQ(gKeysRead, (std::vector<std::uint8_t>{0, 72, 27}));  // the extended key is two codes
  ASSERT_EQ(run.shots.size(), 3u);
  EXPECT_TRUE(AllColour(run.shots[0], 1));
  // The 72 after the 0 was queued: the next wait came only at colour 3.
  EXPECT_TRUE(AllColour(run.shots[1], 3));
  EXPECT_TRUE(AllColour(run.shots[2], 3));
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.keysTyped, 2u);  // "a" was never asked for
}

TEST(ScriptedRun, ReportsAScriptThatRanOutAndKeepsTheLastFrame) {
  const ScriptedRun run = RunPainter("Enter shot");
  // Enter is read at colour 1. The second wait, at colour 2, takes the shot due after one key and
  // then finds no key left.
  EXPECT_TRUE(run.scriptRanOut);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(AllColour(run.shots[0], 2));
  EXPECT_TRUE(AllColour(run.lastFrame, 2));
}

TEST(ScriptedRun, LeavesOutShotsThatComeAfterTheEnd) {
  // The third Enter completes the three codes and the painter halts without another wait, so the
  // shot due after three keys has no screen to be taken on and colour 4 is never painted.
  const ScriptedRun run = RunPainter("Enter Enter Enter shot");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_TRUE(run.shots.empty());
  EXPECT_TRUE(AllColour(run.lastFrame, 3));
}
