// Players added, renamed and removed in play mode with the keys of the X
// server, Cyrillic letters typed on a Russian layout: after every key the
// window shows the frame the headless backend shows after the same keys,
// and both runs leave the same world; the next start lists what the first
// left.
#include "tests/e2e/window_fixture.h"

namespace {

// The demo world lists Иванов Сергей, Петрова Анна, Кузнецов Олег,
// Смирнова Елена and Волков Дмитрий.
// A new President below them, typed with a capital, renamed over the old
// name's last letters.
constexpr const char* kAddAndRename =
    "Ins Б о й к о Enter Space Backspace Backspace ч е н к о Enter";
// Петрова removed after "Да", then Бойченко, now fifth, is in the list.
constexpr const char* kRemove = "Down Del Enter Down Down Down";

class PlayersEndToEnd : public WindowEndToEnd {
 protected:
  // One run of the program in play mode on the keys, in the window and
  // headless, left with Esc and "Да"; both worlds alike afterwards.
  void PlayRun(const std::string& keys) {
    const std::vector<Step> steps = ParseSteps(keys + " Esc Enter");
    ASSERT_TRUE(MapLetters(steps)) << "no spare key code for the Cyrillic letters";
    std::vector<Step> shown(steps.begin(), steps.end() - 1);  // the last key ends the program
    const std::vector<Screen> frames = HeadlessFrames(shown, {.play = true});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(StartProgram({"--play"}));
    Play(shown, frames);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(session_->PressKey(program_.Pid(), steps.back().xKey));
    EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0) << "exit status after the quit question";
    EXPECT_TRUE(Snapshot(dir_ / "world") == Snapshot(dir_ / "headless")) << "the window's run left another world";
  }

  std::string Names() const {
    std::ifstream in(dir_ / "world" / "Pl.dat", std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    std::string names;
    for (std::size_t at = 0; at + 23 <= file.size(); at += 23) names += Cp866ToUtf8(file.substr(at + 1, std::uint8_t(file[at]))) + ";";
    return names;
  }
};

TEST_F(PlayersEndToEnd, APresidentIsAddedRenamedAndAnotherRemovedWithTheKeyboard) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  PlayRun(kAddAndRename);
  EXPECT_EQ(Names(), "Иванов Сергей;Петрова Анна;Кузнецов Олег;Смирнова Елена;Волков Дмитрий;Бойченко;");
  PlayRun(kRemove);
  EXPECT_EQ(Names(), "Иванов Сергей;Кузнецов Олег;Смирнова Елена;Волков Дмитрий;Бойченко;");
  EXPECT_FALSE(fs::exists(dir_ / "world" / "PRS2"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "world" / "REMOVED" / "PRS2.1" / "PlHis.prz")) << "moved aside, not gone";
  EXPECT_TRUE(fs::is_regular_file(dir_ / "world" / "REMOVED" / "PRS2.1" / "Player.dat"));
}

}  // namespace
