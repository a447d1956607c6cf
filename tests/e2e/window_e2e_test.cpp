// The real program in its window under Xvfb, on the demo world, driven by
// key events of the X server: after every key the window must show the
// frame the headless backend shows after the same keys, pixel for pixel;
// closing the window ends the program with exit code 0 and leaves every
// data file as it was. Also the window's size, Alt+Enter, and the processor
// time of a wait, in the window and with SDL's dummy video driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/screen.h"
#include "shell/program.h"
#include "tests/e2e/x_session.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "tools/lib/world_writer.h"

namespace {

namespace fs = std::filesystem;

// The window as it must look: the screen at the largest whole scale that
// fits, centred between black bars.
WindowImage ExpectedWindow(const Screen& screen, int width, int height) {
  WindowImage image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
  const int scale = std::min(width / kScreenWidth, height / kScreenHeight);
  if (scale < 1) return image;
  const int left = (width - scale * kScreenWidth) / 2, top = (height - scale * kScreenHeight) / 2;
  for (int y = 0; y < scale * kScreenHeight; ++y)
    for (int x = 0; x < scale * kScreenWidth; ++x)
      image.pixels[std::size_t(top + y) * width + left + x] =
          kEgaPalette[screen.pixels[std::size_t(y / scale) * kScreenWidth + x / scale]] & 0xFFFFFF;
  return image;
}

// Generous bounds: a sanitizer build draws many times slower.
constexpr milliseconds kStartTimeout(20000);
constexpr milliseconds kFrameTimeout(15000);
// A wait sleeps in the kernel: over 3 s it wakes at most five times a
// second, and it never spins (a tenth of a processor would take a spinning
// program however busy the machine is).
constexpr milliseconds kIdleSpan(3000);
constexpr std::uint64_t kMostIdleSleeps = 15;
constexpr std::uint64_t kMostIdleNs = 300'000'000;

// The X key name of each key-script word used here.
const std::map<std::string, std::string> kXKeys = {
    {"Enter", "Return"}, {"Esc", "Escape"}, {"Up", "Up"},       {"Down", "Down"}, {"Left", "Left"},
    {"Right", "Right"},  {"PgUp", "Prior"}, {"PgDn", "Next"},   {"F9", "F9"},     {"Home", "Home"},
    {"End", "End"},      {"Ins", "Insert"}, {"Del", "Delete"},  {"Tab", "Tab"},   {"Backspace", "BackSpace"},
};

// In a sanitizer build: the X and GL libraries of the window keep memory
// to the end, some of it in modules unloaded before the report could name
// them. The program's own memory is checked by the headless suite.
std::pair<std::string, std::string> LeakCheckOff() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return {"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"};
}

// One key of a scenario: its key-script word, and the X key typed for it.
struct Step {
  std::string word;
  std::string xKey;
};

// Words of a key script; "Down=KP_Down" types the word's key through
// another X key (here the keypad's, with NumLock off).
std::vector<Step> ParseSteps(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) {
      steps.push_back({word.substr(0, equals), word.substr(equals + 1)});
    } else {
      const auto named = kXKeys.find(word);
      steps.push_back({word, named != kXKeys.end() ? named->second : word});
    }
  }
  return steps;
}

// Every file of a directory tree with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_directory()) {
      files[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parametrised names hold slashes
    dir_ = fs::temp_directory_path() / ("macrogame-e2e-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteWorld(dir_ / "world");
    WriteWorld(dir_ / "headless");
  }
  void TearDown() override {
    program_ = Child();
    session_.reset();
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // The X server, or a skip with the reason when there is none.
  bool StartX() {
    if (!Installed("Xvfb")) {
      skipReason_ = "Xvfb is not installed (Debian package xvfb): the window is not tested";
      return false;
    }
    std::string why;
    session_ = XSession::Start(dir_, why);
    if (!session_) ADD_FAILURE() << why;
    return session_ != nullptr;
  }

  // The frame after each key of the steps (the first before any key), as
  // the headless backend shows them.
  std::vector<Screen> HeadlessFrames(const std::vector<Step>& steps) {
    std::string script = "shot";
    for (const Step& step : steps) script += " " + step.word + " shot";
    SetCurrentDirectory((dir_ / "headless").string());
    const ScriptedRun run = RunScripted(ParseKeyScript(script), RunProgram);
    SetCurrentDirectory(".");
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(run.shots.size(), steps.size() + 1) << "the headless run ended after " << run.keysTyped << " keys";
    return run.shots;
  }

  // Starts the program in the world under the X server and waits for its
  // window.
  bool StartProgram() {
    program_ = Child({MACROGAME_BINARY}, dir_ / "world", {{"DISPLAY", session_->DisplayName()}, LeakCheckOff()},
                     dir_ / "program.log");
    const bool mapped = session_->WaitForWindow(program_.Pid(), kStartTimeout);
    EXPECT_TRUE(mapped) << "no window mapped; see " << (dir_ / "program.log");
    return mapped;
  }

  // Polls until the window shows the frame and the program has stopped
  // using the processor (it waits for a key), then checks the pixels.
  void ExpectShown(const Screen& frame, const std::string& where) {
    Difference last;
    std::uint64_t before = program_.ProcessorTime();
    const bool shown = PollUntil(kFrameTimeout, [&] {
      const WindowImage shown = session_->Grab(program_.Pid());
      last = Compare(shown, ExpectedWindow(frame, shown.width, shown.height));
      const std::uint64_t now = program_.ProcessorTime();
      const bool idle = now == before;
      before = now;
      return last.count == 0 && idle;
    });
    EXPECT_TRUE(shown) << where << ": " << last.count << " pixels differ, the first at (" << last.x << ", " << last.y
                       << ")";
  }

  // Types each step's key and checks the frame after it.
  void Play(const std::vector<Step>& steps, const std::vector<Screen>& frames) {
    ExpectShown(frames[0], "before the first key");
    for (std::size_t i = 0; i < steps.size() && !HasFailure(); ++i) {
      ASSERT_TRUE(session_->PressKey(program_.Pid(), steps[i].xKey)) << "cannot type the X key " << steps[i].xKey;
      ExpectShown(frames[i + 1], "after key " + std::to_string(i + 1) + " (" + steps[i].word + ")");
    }
  }

  void ExpectIdle(const std::string& where) {
    const std::uint64_t start = program_.ProcessorTime(), sleeps = program_.Sleeps();
    usleep(unsigned(std::chrono::microseconds(kIdleSpan).count()));
    EXPECT_LE(program_.Sleeps() - sleeps, kMostIdleSleeps) << where << ": wake-ups in 3 s of waiting";
    EXPECT_LE(program_.ProcessorTime() - start, kMostIdleNs) << where << ": processor nanoseconds in 3 s of waiting";
  }

  fs::path dir_;
  std::unique_ptr<XSession> session_;
  Child program_;
  std::string skipReason_;
};

struct Scenario {
  const char* name;
  const char* keys;
};
// The test's name in the listing.
[[maybe_unused]] void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// From the player list: the first player's saved game opens the main menu.
#define TO_MAIN_MENU "Enter Down Down Enter"

// Each ends on another screen, where the window is closed.
const Scenario kScenarios[] = {
    {"PlayerList", ""},
    {"QuitQuestion", "Esc"},
    {"History", "Enter Down Enter"},
    {"NewCycle", "Down Enter Enter Right"},
    {"MainMenu", TO_MAIN_MENU " Right Left"},
    {"FiscalPolicy", TO_MAIN_MENU " Up Enter Down Down"},
    {"MonetaryPolicy", TO_MAIN_MENU " Up Enter Esc Left Enter Down"},
    {"NationalAccounts", TO_MAIN_MENU " Up=KP_Up Up Enter Down=KP_Down Enter PgDn=KP_Next"},
    {"DecisionHistory", TO_MAIN_MENU " Up Up Left=KP_Left Enter"},
    {"GraphChoice", TO_MAIN_MENU " Left Enter Down"},
    {"Charts", TO_MAIN_MENU " Left Enter Enter Down=KP_Down Enter F9"},
    {"ChartsOfFour", TO_MAIN_MENU " Left Enter Enter Down Enter Right Enter Down Enter F9"},
};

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
  const auto sizeIs = [&](int w, int h) {
    return PollUntil(kFrameTimeout, [&] {
      int width = 0, height = 0;
      session_->WindowSize(program_.Pid(), width, height);
      return width == w && height == h;
    });
  };
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Return", {"Alt_L"}));
  EXPECT_TRUE(sizeIs(1920, 1080)) << "not full screen";
  ExpectShown(frames[0], "full screen");
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Return", {"Alt_L"}));
  EXPECT_TRUE(sizeIs(1280, 700)) << "not back in the window";
  ExpectShown(frames[0], "back in the window");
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
