// Damaged registries and histories: the title screen and the history open
// and return, or end with the documented error, and the files stay as they
// were. The sanitizer build runs these too.
#include <random>

#include "data/history_file.h"
#include "platform/cp866.h"
#include "start/title_screen.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "tests/title_world.h"

namespace {
Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// A player with a saved game in PRS1.
const Bytes kPlayer = PlayerBytes("Ivanov", 0x11, 7);

// How a run may end: it returned, a fatal box (22), a run-time error (100),
// or it waits for a key after the script.
constexpr int kWaiting = -2;
}  // namespace

class TitleBadInputTest : public TitleWorldTest {
 protected:
  int RunTitle(const std::vector<Key>& keys) {
    ScriptKeys(backend, keys);
    try {
      return Run([] { RunTitleScreen(); });
    } catch (const ScriptExhausted&) {
      return kWaiting;
    }
  }
};

TEST_F(TitleBadInputTest, DamagedRegistriesAreListedOrEndAsDocumented) {
  struct Case {
    const char* what;
    Bytes registry;
  };
  Bytes controlName = PlayerBytes("", 0x11, 0, 255);
  for (int i = 1; i <= 20; ++i) controlName[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0xFF}},
      {"cut inside a record", Bytes(kPlayer.begin(), kPlayer.begin() + 12)},
      {"a whole and a cut record", Joined({kPlayer, Bytes(kPlayer.begin(), kPlayer.begin() + 22)})},
      {"random bytes", RandomBytes(23 * 9 + 5, 1)},
      {"more random bytes", RandomBytes(23 * 40, 2)},
      {"all FFh", Bytes(23 * 12, 0xFF)},
      {"control bytes and a length of 255", Joined({controlName, controlName})},
      {"directories that do not exist", Joined({PlayerBytes("A", 5), PlayerBytes("B", 0x3E), PlayerBytes("C", 0xF0)})},
  };
  for (const Case& c : cases) {
    // Each row: its mode menu, the history where there is one, back, on.
    for (int row = 0; row < 9; ++row) {
      SetUp();
      WritePlayerDirectory("PRS1", CycleBytes(12, Placed));
      WriteFile("Pl.dat", c.registry);
      ScriptKeys(backend, std::vector<Key>(static_cast<std::size_t>(row), kDown));
      const int result = RunTitle({kEnter, kDown, kEnter, kEsc, kEsc, kEsc, kEnter, kEnter});
      EXPECT_TRUE(result == -1 || result == 22 || result == 100 || result == kWaiting)
          << c.what << ", row " << row + 1 << ": " << result << " " << backend.errors;
      EXPECT_EQ(ReadFile("Pl.dat"), c.registry) << c.what;
      EXPECT_EQ(ReadFile("PRS1/PlHis.prz"), CycleBytes(12, Placed)) << c.what;
    }
  }
}

TEST_F(TitleBadInputTest, NamesShowAtMostTwentyCharactersAndMissingDirectoriesHaveNoHistory) {
  WriteFile("Pl.dat", Joined({PlayerBytes("ABCDEFGHIJKLMNOPQRST", 5, 0, 255), PlayerBytes("B", 2)}));
  std::vector<Screen> frames;
  backend.onWait = [&](const Screen& frame) { frames.push_back(frame); };
  // The history of PRS5, which does not exist.
  EXPECT_EQ(RunTitle({kEnter, kDown, kEnter, kEnter}), 22);
  ASSERT_GE(frames.size(), 1u);
  EXPECT_TRUE(ShowsText(frames[0], 55, 132, "ABCDEFGHIJKLMNOPQRST", 0, 7));
  EXPECT_TRUE(ShowsText(frames[0], 55, 147, "B", 10, 8)) << "the next record starts where it should";
  EXPECT_EQ(gameState.messageText.view(), "Файл PlHis.prz не найден"_cp.view());
}

TEST_F(TitleBadInputTest, DamagedHistoriesShowTheirWholeRecordsOrEndAsDocumented) {
  struct Case {
    const char* what;
    Bytes history;
    int savedGame;  // how loading the saved game ends
  };
  const Case cases[] = {
      {"empty", {}, 100},
      {"one byte", {0x30}, 100},
      {"cut inside a record", Joined({CycleBytes(7, Placed), Bytes(600, 0x81)}), 100},
      {"random bytes", RandomBytes(5000, 3), 100},
      {"random whole records", RandomBytes(1153 * 4, 5), -1},
      {"more random bytes", RandomBytes(1153 * 9, 4), -1},
      {"all FFh", Bytes(1153 * 3, 0xFF), -1},
      {"all 00h", Bytes(1153 * 2, 0x00), -1},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteFile("Pl.dat", kPlayer);
    WritePlayerDirectory("PRS1", c.history);
    EXPECT_EQ(RunTitle({kEnter, kDown, kEnter, kEsc, kEsc, kEsc, kEnter}), -1) << c.what << " " << backend.errors;
    EXPECT_EQ(historyFile.handle, -1) << c.what;
    EXPECT_EQ(RunTitle({kEnter, kDown, kDown, kEnter}), c.savedGame) << c.what;
    EXPECT_EQ(ReadFile("PRS1/PlHis.prz"), c.history) << c.what;
  }
}
