// The real program in its window under Xvfb, on the demo world, driven by
// key events of the X server: after every key the window must show the
// frame the headless backend shows after the same keys, pixel for pixel;
// closing the window ends the program with exit code 0 and leaves every
// data file as it was. Also the window's size, Alt+Enter, and the processor
// time of a wait, in the window and with SDL's dummy video driver.
#include "tests/e2e/key_scenarios.h"
#include "tests/e2e/window_fixture.h"
#include "tests/png_colours.h"

namespace {

// The test's name in the listing.
[[maybe_unused]] void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class WindowScenario : public WindowEndToEnd, public ::testing::WithParamInterface<Scenario> {};

TEST_P(WindowScenario, WindowShowsTheHeadlessFramesAndClosesLeavingTheWorldAsItWas) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Step> steps = ParseSteps(GetParam().keys);
  const std::vector<Screen> frames = HeadlessFrames(steps);
  ASSERT_FALSE(HasFailure());
  const auto before = Snapshot(dir_ / "world");
  ASSERT_TRUE(StartProgram());
  Play(steps, frames);
  int width = 0, height = 0;
  session_->WindowSize(program_.Pid(), width, height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 700);
  EXPECT_TRUE(session_->Close(program_.Pid()));
  EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0) << "exit status after closing the window";
  EXPECT_TRUE(Snapshot(dir_ / "world") == before) << "the world's files changed";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEndToEnd, WaitsUseNoProcessorInTheWindow) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Step> steps = ParseSteps(TO_MAIN_MENU);
  const std::vector<Screen> frames = HeadlessFrames(steps);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram());
  ExpectShown(frames[0], "the player list");
  ExpectIdle("the player list");
  Play(steps, frames);
  ExpectIdle("the main menu");
}

// Alt+Enter on the player list: full screen at 3x between bars and back,
// and the Enter never reaches the program (it would choose the player).
TEST_F(WindowEndToEnd, AltEnterTogglesFullScreenAndBack) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  if (!session_->HasWindowManager())
    GTEST_SKIP() << "evilwm is not installed (Debian package evilwm): full screen needs a window manager";
  const std::vector<Screen> frames = HeadlessFrames({});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram());
  ExpectShown(frames[0], "the player list");
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Return", {"Alt_L"}));
  EXPECT_TRUE(WindowBecomes(1920, 1080)) << "not full screen";
  ExpectShown(frames[0], "full screen");
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Return", {"Alt_L"}));
  EXPECT_TRUE(WindowBecomes(1280, 700)) << "not back in the window";
  ExpectShown(frames[0], "back in the window");
}

// --fullscreen: the whole screen from the start, and Alt+Enter back to
// the window.
TEST_F(WindowEndToEnd, FullscreenOptionOpensOnTheWholeScreen) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  if (!session_->HasWindowManager())
    GTEST_SKIP() << "evilwm is not installed (Debian package evilwm): full screen needs a window manager";
  const std::vector<Screen> frames = HeadlessFrames({});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram({"--fullscreen"}));
  EXPECT_TRUE(WindowBecomes(1920, 1080)) << "not full screen";
  ExpectShown(frames[0], "full screen");
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Return", {"Alt_L"}));
  EXPECT_TRUE(WindowBecomes(1280, 700)) << "not in the window";
  ExpectShown(frames[0], "in the window");
}

// PrintScreen on the main menu: the frame shown, exactly, in a new PNG file
// among the pictures; the program never sees the key (the next key does
// what it does without it) and the world stays as it was.
TEST_F(WindowEndToEnd, PrintScreenSavesTheShownScreenAmongThePictures) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Step> steps = ParseSteps(TO_MAIN_MENU " Right");
  const std::vector<Screen> frames = HeadlessFrames(steps);
  ASSERT_FALSE(HasFailure());
  const auto before = Snapshot(dir_ / "world");
  ASSERT_TRUE(StartProgram());
  const std::vector<Step> toMenu(steps.begin(), steps.end() - 1);
  Play(toMenu, frames);
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Print"));
  std::vector<int> saved;
  EXPECT_TRUE(PollUntil(kFrameTimeout, [&] {
    for (const auto& entry : fs::directory_iterator(dir_ / "pictures"))
      if (entry.path().extension() == ".png") saved = ReadPngColours(entry.path());
    return !saved.empty();
  })) << "no picture saved; see " << (dir_ / "program.log");
  const Screen& menu = frames[toMenu.size()];
  EXPECT_TRUE(saved == std::vector<int>(menu.pixels.begin(), menu.pixels.end())) << "the picture is not the screen";
  ExpectShown(menu, "after PrintScreen");
  ASSERT_TRUE(session_->PressKey(program_.Pid(), steps.back().xKey));
  ExpectShown(frames.back(), "after the key that follows PrintScreen");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "pictures"), {}), 1);
  EXPECT_TRUE(Snapshot(dir_ / "world") == before) << "the world's files changed";
}

// --scale 1: each screen pixel one window pixel; the window has its title
// and its icon, the one drawn from the title picture.
TEST_F(WindowEndToEnd, ScaleOneOpensTheWindowAtTheScreensOwnSizeWithItsTitleAndIcon) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Screen> frames = HeadlessFrames({});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram({"--scale", "1"}));
  int width = 0, height = 0;
  session_->WindowSize(program_.Pid(), width, height);
  EXPECT_EQ(width, kScreenWidth);
  EXPECT_EQ(height, kScreenHeight);
  ExpectShown(frames[0], "the player list at scale 1");
  EXPECT_EQ(session_->Title(program_.Pid()), "macrogame");
  int iconWidth = 0, iconHeight = 0;
  session_->IconSize(program_.Pid(), iconWidth, iconHeight);
  EXPECT_EQ(iconWidth, 64);
  EXPECT_EQ(iconHeight, 64);
}

// With SDL's dummy video driver there is no window and no key ever comes:
// the wait on the player list must still sleep. No X server is needed.
TEST_F(WindowEndToEnd, WaitsUseNoProcessorWithTheDummyVideoDriver) {
  program_ = Child({MACROGAME_BINARY}, dir_ / "world", {{"SDL_VIDEODRIVER", "dummy"}}, dir_ / "program.log");
  // Past the title picture's two seconds the program waits on the player
  // list: no more processor time from one look to the next.
  const auto started = std::chrono::steady_clock::now();
  std::uint64_t before = program_.Sleeps();
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] {
    usleep(500'000);
    const std::uint64_t now = program_.Sleeps();
    const bool settled = now - before <= kMostIdleSleeps / 6;  // half a second at most five a second
    before = now;
    return settled && std::chrono::steady_clock::now() - started > milliseconds(2500);
  })) << "the program never settled; see "
      << (dir_ / "program.log");
  ExpectIdle("the dummy video driver's player list");
}

}  // namespace
