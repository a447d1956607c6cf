// The title screen: the picture and its pause, the player list, the mode
// menu for each kind of player, the quit question, and what each mode
// leaves in the game state and on disk.
#include "start/title_screen.h"

#include "data/history_file.h"
#include "platform/cp866.h"
#include "platform/keys/keyboard.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "tests/title_world.h"

namespace {
// Keeps the screen as the player saw it during each pause.
class PauseRecorder : public HeadlessBackend {
 public:
  std::vector<Screen> atPause;
  void Pause(int milliseconds, KeyQueue& keys) override {
    atPause.push_back(lastFrame);
    HeadlessBackend::Pause(milliseconds, keys);
  }
};

constexpr Rect kQuitArea = {330, 140, 609, 199};

int ListTop(int row) { return 130 + 15 * (row - 1); }
int ModeTop(int row) { return 155 + 15 * (row - 1); }

constexpr std::array<ShortString<26>, 3> kModes = {"Новый президентский цикл"_cp, "История Президента"_cp,
                                                   "Вызов сохраненной игры"_cp};
}  // namespace

class TitleScreenTest : public TitleWorldTest {
 protected:
  void SetUp() override {
    TitleWorldTest::SetUp();
    frames.clear();
    UseBackend(keys);
    InitGraph();
    WriteFile("TITLESCR", Bytes(112000, 0xFF));  // white all over
    keys.onWait = [this](const Screen& frame) { frames.push_back(frame); };
  }

  void Press(const std::vector<Key>& sequence) { ScriptKeys(keys, sequence); }

  // Runs the title screen on the script; the exit code, or -1 when it
  // returned (quit then holds its result).
  int RunTitle() {
    try {
      quit = RunTitleScreen();
    } catch (const ProgramExit& exit) {
      return exit.code;
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the title screen was still waiting when the script ran out";
    }
    return -1;
  }

  // The rows of a menu drawn in the current cell's fill.
  static std::vector<int> Current(const Screen& frame, int (*top)(int), int x) {
    std::vector<int> rows;
    for (int r = 1; r <= 9; ++r)
      if (FramePixel(frame, x, top(r)) == 7) rows.push_back(r);
    return rows;
  }
  static bool ListShows(const Screen& frame, int row, std::string_view name, bool current) {
    return ShowsText(frame, 55, ListTop(row) + 2, name, current ? 0 : 10, current ? 7 : 8);
  }
  // The mode in its row: available (current or not) or grey.
  static bool ModeShows(const Screen& frame, int row, bool available, bool current) {
    const std::uint8_t text = !available ? 7 : current ? 0 : 10;
    return ShowsText(frame, 375, ModeTop(row) + 2, kModes[static_cast<std::size_t>(row - 1)], text, current ? 7 : 8);
  }
  // The standard message box's text, centred in the box.
  static bool BoxShows(const Screen& frame, std::string_view text) {
    return ShowsText(frame, (190 + 450 - 8 * static_cast<int>(text.size())) / 2 + 1, 167, text, 15, 4);
  }

  PauseRecorder keys;
  std::vector<Screen> frames;  // at every wait for a key
  bool quit = false;
};

TEST_F(TitleScreenTest, TheTitleStaysTwoSecondsThenThePlayersAreListed) {
  WriteFile("Pl.dat", Joined({PlayerBytes("Ivanov", 0x11), PlayerBytes("Petrova", 2)}));
  Press({kEsc, kEnter});
  EXPECT_EQ(RunTitle(), -1);
  EXPECT_TRUE(quit);
  EXPECT_EQ(keys.pauses, std::vector<int>{2000});
  ASSERT_EQ(keys.atPause.size(), 1u);
  EXPECT_EQ(std::count(keys.atPause[0].pixels.begin(), keys.atPause[0].pixels.end(), 15), kScreenWidth * kScreenHeight);

  ASSERT_EQ(frames.size(), 2u);
  const Screen& list = frames[0];
  // Blue dots on black, the panel and its shadow, the heading.
  for (const auto& [x, y, colour] : std::vector<std::array<int, 3>>{
           {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {600, 50, 1}, {601, 50, 0}, {40, 90, 8}, {260, 275, 8},
           {261, 99, 1}, {261, 100, 0}, {271, 285, 0}, {50, 285, 0}, {49, 285, 1}, {272, 285, 0}, {273, 285, 1}})
    EXPECT_EQ(FramePixel(list, x, y), colour) << x << "," << y;
  EXPECT_TRUE(ShowsText(list, 94, 105, "ИМЯ ПРЕЗИДЕНТА"_cp.view(), 7, 8));
  EXPECT_EQ(Current(list, ListTop, 50), std::vector<int>{1});
  EXPECT_TRUE(ListShows(list, 1, "Ivanov", true));
  EXPECT_TRUE(ListShows(list, 2, "Petrova", false));
  for (int r = 3; r <= 9; ++r) EXPECT_EQ(FramePixel(list, 50, ListTop(r)), 8) << "no cell in row " << r;
  EXPECT_TRUE(ShowsHints(list, hint_sets::kPlayerList));
  // The quit question over the list.
  EXPECT_TRUE(ShowsText(frames[1], 366, 152, "ВЫ ХОТИТЕ ЗАКОНЧИТЬ ИГРУ?"_cp.view(), 0, 7));
  EXPECT_EQ(FramePixel(frames[1], 609, 199), 0);
}

TEST_F(TitleScreenTest, WithoutTheTitlePictureItsMessageStaysTwoSeconds) {
  WriteFile("Pl.dat", PlayerBytes("Ivanov", 1));
  std::filesystem::remove(dir / "TITLESCR");
  Press({kEsc, kEnter});
  EXPECT_EQ(RunTitle(), -1);
  EXPECT_EQ(keys.pauses, (std::vector<int>{2000, 2000}));
  ASSERT_EQ(keys.atPause.size(), 2u);
  EXPECT_TRUE(BoxShows(keys.atPause[0], "Файл TITLESCR не найден"_cp.view()));
  EXPECT_EQ(keys.atPause[1].pixels, keys.atPause[0].pixels);
  EXPECT_TRUE(ListShows(frames[0], 1, "Ivanov", true));
}

TEST_F(TitleScreenTest, WithoutARegistryTheOnlyRowCannotBeChosen) {
  Press({kEnter, kEnter, kEsc, kEnter});
  EXPECT_EQ(RunTitle(), -1);
  EXPECT_TRUE(quit);
  EXPECT_EQ(std::filesystem::file_size(dir / "Pl.dat"), 0u);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(std::count(frames[0].pixels.begin() + 130 * kScreenWidth, frames[0].pixels.begin() + 141 * kScreenWidth, 7),
            201 * 11);
  EXPECT_EQ(frames[1].pixels, frames[0].pixels);
  EXPECT_EQ(frames[2].pixels, frames[0].pixels);
}

TEST_F(TitleScreenTest, EachPlayerIsOfferedTheModesOfItsDirCode) {
  struct Case {
    std::uint8_t dirCode;
    int modes;
  };
  for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{18, 3}, Case{17, 3}}) {
    SetUp();
    WriteFile("Pl.dat", PlayerBytes("P", c.dirCode));
    // Down through the menu and once around, then back to the list.
    Press({kEnter, kDown, kDown, kDown, kEsc, kEsc, kEnter});
    EXPECT_EQ(RunTitle(), -1);
    ASSERT_EQ(frames.size(), 7u);
    for (int r = 1; r <= 3; ++r)
      EXPECT_TRUE(ModeShows(frames[1], r, r <= c.modes, r == 1)) << "dirCode " << int(c.dirCode) << " mode " << r;
    EXPECT_TRUE(ShowsHints(frames[1], hint_sets::kModeMenu));
    for (int step = 1; step <= 3; ++step)
      EXPECT_EQ(Current(frames[static_cast<std::size_t>(1 + step)], ModeTop, 370),
                std::vector<int>{step % c.modes + 1})
          << "dirCode " << int(c.dirCode) << " after " << step << " Down";
    // Esc takes the menu and its shadow away and draws the list's hints.
    EXPECT_TRUE(SameArea(frames[5], frames[0], {0, 0, kMaxX, kMaxY}));
  }
}

TEST_F(TitleScreenTest, TheListKeepsStillForSpaceInsDelAndTheQuitQuestionsNo) {
  WriteFile("Pl.dat", Joined({PlayerBytes("A", 1), PlayerBytes("B", 1)}));
  // "Нет" with Right and Enter, then Esc on the question: each time the
  // list is back as it was, and still answers the cursor keys.
  Press({kDown, kSpace, kIns, kDel, kEsc, kRight, kEnter, kEsc, kEsc, kUp, kEsc, kEnter});
  EXPECT_EQ(RunTitle(), -1);
  EXPECT_TRUE(quit);
  ASSERT_EQ(frames.size(), 12u);
  for (const std::size_t i : {2u, 3u, 4u, 7u, 9u}) EXPECT_EQ(frames[i].pixels, frames[1].pixels) << "frame " << i;
  EXPECT_EQ(Current(frames[1], ListTop, 50), std::vector<int>{2});
  EXPECT_EQ(Current(frames[10], ListTop, 50), std::vector<int>{1});
  EXPECT_TRUE(SameArea(frames[5], frames[1], {0, 0, kMaxX, kQuitArea.y1 - 1})) << "the question's buttons only";
}

TEST_F(TitleScreenTest, ANewCycleAndTheSavedGameLoadThePlayersGame) {
  for (const int mode : {1, 3}) {
    SetUp();
    // Month index 29: June 1995.
    WriteFile("Pl.dat", Joined({PlayerBytes("A", 2), PlayerBytes("B", 0x13, 29)}));
    WritePlayerDirectory("PRS3", Joined({CycleBytes(48, Placed), CycleBytes(30, [](int s, int k) { return -Placed(s, k); })}));
    Bytes phase(kPhaseFileBytes, 0);
    const Real48 rating = EncodeReal48(0.625);
    std::copy(rating.begin(), rating.end(), phase.begin() + 6 * kRatingElement);
    WriteFile("PRS3/Faza.dat", phase);
    Press({kDown, kEnter});
    for (int i = 1; i < mode; ++i) Press({kDown});
    Press({kEnter});
    EXPECT_EQ(RunTitle(), -1);
    EXPECT_FALSE(quit);
    EXPECT_EQ(keys.ScriptLeft(), 0u);
    EXPECT_EQ(gameState.playerDir.view(), "PRS3\\");
    EXPECT_EQ(gameState.month, 6);
    EXPECT_EQ(gameState.year, 1995);
    EXPECT_EQ(gameState.baseYear, 1993);
    EXPECT_EQ(gameState.phase[kRatingElement], 0.625);
    EXPECT_EQ(gameState.currentCycle.monthCount, 30);
    EXPECT_EQ(gameState.currentCycle.series[2][5], -Placed(2, 5));
    EXPECT_EQ(historyFile.handle, -1) << "the history is closed";
    // The screen left behind: the title background with both panels.
    EXPECT_EQ(FramePixel(TheScreen(), 365, 150), 8);
    EXPECT_EQ(FramePixel(TheScreen(), 45, 95), 8);
  }
}

TEST_F(TitleScreenTest, ANewPlayerGetsADirectoryAndAnEmptyHistoryThenMissesItsPhaseFile) {
  const Bytes registryFile = Joined({PlayerBytes("A", 1), PlayerBytes("B", 3), PlayerBytes("New", 0)});
  WriteFile("Pl.dat", registryFile);
  Press({kUp, kEnter, kEnter, kEnter});
  EXPECT_EQ(RunTitle(), 22);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS2"));
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "PRS2/PlHis.prz"));
  EXPECT_EQ(std::filesystem::file_size(dir / "PRS2/PlHis.prz"), 0u);
  EXPECT_TRUE(BoxShows(frames.back(), "Файл Faza.dat не найден"_cp.view()));
  EXPECT_EQ(ReadFile("Pl.dat"), registryFile);
}

TEST_F(TitleScreenTest, ALeftOverDirectoryStopsANewPlayer) {
  WriteFile("Pl.dat", PlayerBytes("New", 0));
  WritePlayerDirectory("PRS1", CycleBytes(5, Placed));
  Press({kEnter, kEnter, kEnter});
  EXPECT_EQ(RunTitle(), 22);
  EXPECT_TRUE(BoxShows(frames.back(), "Удалите каталог PRS1"_cp.view()));
  EXPECT_EQ(ReadFile("PRS1/PlHis.prz"), CycleBytes(5, Placed));
}

TEST_F(TitleScreenTest, TheHistoryComesBackToTheSameListAndModeMenu) {
  WriteFile("Pl.dat", Joined({PlayerBytes("A", 0x11), PlayerBytes("B", 2)}));
  WritePlayerDirectory("PRS1", CycleBytes(10, Placed));
  const std::size_t heap = MaxAvail();
  // The list, the mode menu, Down, the history; Esc back, Esc to the list.
  Press({kEnter, kDown, kEnter, kEsc, kEsc, kEsc, kEnter});
  EXPECT_EQ(RunTitle(), -1);
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(FramePixel(frames[3], 0, 0), 5) << "the history is up";
  EXPECT_EQ(frames[4].pixels, frames[2].pixels) << "the cursor back on the history";
  EXPECT_TRUE(SameArea(frames[5], frames[0], {0, 0, kMaxX, kMaxY}));
  EXPECT_EQ(MaxAvail(), heap);
  EXPECT_EQ(historyFile.handle, -1);
}

TEST_F(TitleScreenTest, TheHistoryNeedsRoomToKeepThePlayerPanel) {
  WriteFile("Pl.dat", PlayerBytes("A", 1));
  WritePlayerDirectory("PRS1", CycleBytes(10, Placed));
  // The panel and its shadow take 22 742 bytes, the history's one record 1153.
  for (const std::size_t heap : {std::size_t{22741}, std::size_t{22742 + 1153}}) {
    SetUp();
    WriteFile("Pl.dat", PlayerBytes("A", 1));
    WritePlayerDirectory("PRS1", CycleBytes(10, Placed));
    HeapReset(heap);
    Press({kEnter, kDown, kEnter, kEsc, kEsc, kEsc, kEnter});
    if (heap < 22742) {
      Press({kEnter});
      EXPECT_EQ(RunTitle(), 22);
      EXPECT_TRUE(BoxShows(frames.back(), "Нехватка памяти!"_cp.view()));
    } else {
      EXPECT_EQ(RunTitle(), -1);
      EXPECT_EQ(MaxAvail(), heap);
    }
  }
}
