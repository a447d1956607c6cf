// The program from start to end on the headless backend.
#include "data/game_state.h"
#include "shell/program.h"
#include "tests/menu_world.h"
#include "model/real48_encoder.h"

class ProgramTest : public MenuWorldTest {
 protected:
  // The files written here describe one consistent saved game, which the tests then load or damage
  // by removing a file.
  void SetUp() override {
    MenuWorldTest::SetUp();
    // The run has to start with the display closed, as a program started from the command line
    // does.
    CloseGraph();
    // One player, a saved game in PRS1, month index 17: June 1994; a rating
    // of one half.
    std::vector<std::uint8_t> player(23, 0);
    // The 23-byte record holds the name's length, the name, the directory code at 21 and the month
    // index at 22. Code 0x11 means directory 1 with a saved game.
    player[0] = 4;
    std::copy_n("Test", 4, player.begin() + 1);
    player[21] = 0x11;
    player[22] = 17;
    WriteFile("Pl.dat", player);
    std::filesystem::create_directory(dir / "PRS1");
    // Each phase element takes six bytes, so the rating starts at six times its index.
    std::vector<std::uint8_t> phase(1110, 0);
    const Real48 half = EncodeReal48(0.5);
    std::copy(half.begin(), half.end(), phase.begin() + 6 * kRatingElement);
    WriteFile("PRS1/Faza.dat", phase);
    std::vector<std::uint8_t> history(1153, 0);
    // The month count follows 4 * 48 values of six bytes, at offset 1152. It is one more than the
    // month index, which counts from 0.
    history[1152] = 18;
    WriteFile("PRS1/PlHis.prz", history);
  }
};

TEST_F(ProgramTest, WithoutTheDriverFileItSaysSoAndEnds) {
  std::filesystem::remove(dir / "egavga.bgi");
  EXPECT_EQ(Run(RunProgram), -1);
  // The message goes to the text output, since no display was opened.
  EXPECT_EQ(backend.output, "Файл  EGAVGA.BGI  не найден\n");
  EXPECT_FALSE(backend.displayOpen);
  EXPECT_EQ(backend.framesPresented, 0);
}

TEST_F(ProgramTest, LoadsTheSavedGameAndEndsThroughTheGoodbyeScreen) {
  backend.Script(key::kEnter);  // the player
  backend.ScriptExtended(scan::kDown);
  backend.ScriptExtended(scan::kDown);
  backend.Script(key::kEnter);  // "Вызов сохраненной игры"
  backend.Script(key::kEsc);    // to item 9
  backend.Script(key::kEnter);
  std::vector<Screen> frames;
  backend.onWait = [&](const Screen& frame) { frames.push_back(frame); };
  EXPECT_EQ(Run(RunProgram), -1);
  EXPECT_EQ(gameState.month, 6);
  EXPECT_EQ(gameState.year, 1994);
  EXPECT_EQ(gameState.phase[kRatingElement], 0.5);
  EXPECT_EQ(gameState.currentCycle.monthCount, 18);
  // One frame per key. Frame 4 follows the Enter that loads the game, so it shows the main menu
  // with the loaded rating.
  ASSERT_EQ(frames.size(), 6u);
  // The main menu's rating box shows 50 in light red.
  EXPECT_GT(std::count(frames[4].pixels.begin() + 78 * kScreenWidth, frames[4].pixels.begin() + 95 * kScreenWidth, 12), 0);
  EXPECT_FALSE(backend.displayOpen);
  // Searching backwards from position 0 makes this a test of how the output begins.
  EXPECT_EQ(backend.output.rfind("До свидания!\n", 0), 0u);
  EXPECT_EQ(std::count(backend.output.begin(), backend.output.end(), '\n'), 3);
}

TEST_F(ProgramTest, ConfirmingTheQuitQuestionEndsThroughTheGoodbyeScreen) {
  backend.Script(key::kEsc);
  backend.Script(key::kEnter);  // "Да" is highlighted first
  EXPECT_EQ(Run(RunProgram), -1);
  EXPECT_FALSE(backend.displayOpen);
  EXPECT_EQ(backend.output.rfind("До свидания!\n", 0), 0u) << backend.output << backend.errors;
}

TEST_F(ProgramTest, AMissingMainPictureIsARunTimeError) {
  std::filesystem::remove(dir / "MainPic");
  backend.Script(key::kEnter);
  backend.Script(key::kEnter);  // a new cycle
  EXPECT_EQ(Run(RunProgram), 2);
  EXPECT_EQ(backend.errors, "Runtime error 2: MainPic: file not found\n");
  // A run-time error must close the display too, not only an orderly end.
  EXPECT_FALSE(backend.displayOpen);
}

TEST_F(ProgramTest, AMissingHistoryEndsInTheMessageBox) {
  std::filesystem::remove(dir / "PRS1/PlHis.prz");
  backend.Script(key::kEnter);
  backend.Script(key::kEnter);
  backend.Script(key::kEnter);  // the key the message box waits for
  // The message box ends the program with exit code 22 rather than a run-time error.
  EXPECT_EQ(Run(RunProgram), 22);
}
