// Players added, renamed and removed in play mode with the keys of the X
// server, Cyrillic letters typed on a Russian layout: after every key the
// window shows the frame the headless backend shows after the same keys,
// and both runs leave the same world; the next start lists what the first
// left.
#include "data/game_state.h"
#include "play/play_session.h"
#include "tests/e2e/key_scenarios.h"
#include "tests/e2e/window_fixture.h"

namespace {

class PlayersEndToEnd : public WindowEndToEnd {
 protected:
  // One run of the program in play mode on the keys, in the window and
  // headless, the last key ending it; both worlds alike afterwards.
  void PlayRun(const std::string& keys) {
    const std::vector<Step> steps = ParseSteps(keys);
    ASSERT_TRUE(MapLetters(steps)) << "no spare key code for the Cyrillic letters";
    std::vector<Step> shown(steps.begin(), steps.end() - 1);  // the last key ends the program
    const std::vector<Screen> frames = HeadlessFrames(shown, {.play = true});
    playSession = PlaySession{};  // the player's lock goes with the run, as with a process
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(StartProgram({"--play"}));
    Play(shown, frames);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(session_->PressKey(program_.Pid(), steps.back().xKey));
    EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0) << "exit status after the last key";
    EXPECT_TRUE(Snapshot(dir_ / "world") == Snapshot(dir_ / "headless")) << "the window's run left another world";
  }

  std::string Registry() const {
    std::ifstream in(dir_ / "world" / "Pl.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Record(std::size_t index) const { return Registry().substr(23 * index, 23); }
  std::string Names() const {
    const std::string file = Registry();
    std::string names;
    for (std::size_t at = 0; at + 23 <= file.size(); at += 23)
      names += Cp866ToUtf8(file.substr(at + 1, std::uint8_t(file[at]))) + ";";
    return names;
  }
};

TEST_F(PlayersEndToEnd, APresidentAddedAndRenamedPlaysOnAndAnotherIsRemovedWithTheKeyboard) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  PlayRun(kPlayersFirstRun);
  EXPECT_EQ(Names(), "Иванов Сергей;Петрова Анна;Кузнецов Олег;Смирнова Елена;Волков Дмитрий;Бойченко;");
  const std::string record = Record(5);
  ASSERT_EQ(record.size(), 23u);
  EXPECT_EQ(std::uint8_t(record[21]) % 16, 4) << "the first free directory, PRS4";
  EXPECT_NE(std::uint8_t(record[21]) / 16, 0) << "a saved game";
  EXPECT_EQ(record[22], 1) << "February 1993 next";
  ASSERT_FALSE(HasFailure());

  PlayRun(kPlayersSecondRun);
  EXPECT_EQ(Names(), "Иванов Сергей;Кузнецов Олег;Смирнова Елена;Волков Дмитрий;Бойченко;");
  EXPECT_EQ(gameState.month, 2) << "the saved game opened on the month after the one ended";
  EXPECT_EQ(gameState.year, 1993);
  EXPECT_FALSE(fs::exists(dir_ / "world" / "PRS2"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "world" / "REMOVED" / "PRS2.1" / "PlHis.prz")) << "moved aside, not gone";
  EXPECT_TRUE(fs::is_regular_file(dir_ / "world" / "REMOVED" / "PRS2.1" / "Player.dat"));
}

}  // namespace
