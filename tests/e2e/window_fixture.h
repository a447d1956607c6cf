// The real program in its window under Xvfb, and the same keys on the
// headless backend: the frames the window must show, the program started
// in a world of its own, keys typed through the X server, and the checks of
// what the window shows and of an idle wait.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <cstdio>

#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/graphics/screen.h"
#include "shell/program.h"
#include "tests/e2e/x_session.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "world/world_writer.h"

namespace fs = std::filesystem;

// The window as it must look: the screen at the largest whole scale that
// fits, centred between black bars.
inline WindowImage ExpectedWindow(const Screen& screen, int width, int height) {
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

// Generous bounds, which only a program that never shows the frame
// reaches: a sanitizer build draws many times slower, and a busy machine
// may not run the program or the X server for seconds.
inline constexpr milliseconds kStartTimeout(60000);
inline constexpr milliseconds kFrameTimeout(60000);
// A wait sleeps in the kernel: over 3 s it wakes at most five times a
// second, and it never spins (a tenth of a processor would take a spinning
// program however busy the machine is).
inline constexpr milliseconds kIdleSpan(3000);
inline constexpr std::uint64_t kMostIdleSleeps = 15;
inline constexpr std::uint64_t kMostIdleNs = 300'000'000;

// The X key name of each key-script word used here.
inline const std::map<std::string, std::string> kXKeys = {
    {"Enter", "Return"}, {"Esc", "Escape"}, {"Up", "Up"},       {"Down", "Down"}, {"Left", "Left"},
    {"Right", "Right"},  {"PgUp", "Prior"}, {"PgDn", "Next"},   {"F9", "F9"},     {"Home", "Home"},
    {"End", "End"},      {"Ins", "Insert"}, {"Del", "Delete"},  {"Tab", "Tab"},   {"Backspace", "BackSpace"},
    {"Space", "space"},
};

// In a sanitizer build: the X and GL libraries of the window keep memory
// to the end, some of it in modules unloaded before the report could name
// them. The program's own memory is checked by the headless suite.
inline std::pair<std::string, std::string> LeakCheckOff() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return {"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"};
}

// One key of a scenario: its key-script word, and the X key typed for it
// with the modifiers held down around it.
struct Step {
  std::string word;
  std::string xKey;
  std::vector<std::string> modifiers = {};
  std::string lowerCase = {}, upperCase = {};  // a Cyrillic letter's key symbols
};

// A Cyrillic letter is typed on a key of the Russian layout: its Unicode
// key symbol ("U0431" for б), Shift for a capital.
inline std::optional<Step> CyrillicStep(const std::string& word) {
  std::size_t at = 0;
  const char32_t c = NextCodePoint(word, at);
  if (at != word.size() || c < 0x400 || c > 0x45F) return std::nullopt;
  const bool capital = c < 0x430;
  const char32_t lower = c == 0x401 ? 0x451 : capital ? c + 0x20 : c;
  const char32_t upper = lower == 0x451 ? 0x401 : lower - 0x20;
  const auto name = [](char32_t k) {
    char text[8];
    std::snprintf(text, sizeof text, "U%04X", unsigned(k));
    return std::string(text);
  };
  Step step{word, name(capital ? upper : lower), {}, name(lower), name(upper)};
  if (capital) step.modifiers = {"Shift_L"};
  return step;
}

// Words of a key script; "Down=KP_Down" types the word's key through
// another X key (here the keypad's, with NumLock off).
inline std::vector<Step> ParseSteps(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (const std::optional<Step> letter = CyrillicStep(word)) {
      steps.push_back(*letter);
    } else if (equals != std::string::npos) {
      steps.push_back({word.substr(0, equals), word.substr(equals + 1)});
    } else {
      const auto named = kXKeys.find(word);
      steps.push_back({word, named != kXKeys.end() ? named->second : word});
    }
  }
  return steps;
}

// Every file of a directory tree with its bytes.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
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
    fs::create_directories(dir_ / "pictures");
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
  std::vector<Screen> HeadlessFrames(const std::vector<Step>& steps, const ProgramOptions& options = {}) {
    std::string script = "shot";
    for (const Step& step : steps) script += " " + step.word + " shot";
    SetCurrentDirectory((dir_ / "headless").string());
    const ScriptedRun run = RunScripted(ParseKeyScript(script), [&] { RunProgramWith(options); });
    SetCurrentDirectory(".");
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(run.shots.size(), steps.size() + 1) << "the headless run ended after " << run.keysTyped << " keys";
    return run.shots;
  }

  // Starts the program in the world under the X server and waits for its
  // window.
  bool StartProgram(const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {MACROGAME_BINARY};
    argv.insert(argv.end(), options.begin(), options.end());
    // Screenshots go to the test's own pictures directory.
    program_ = Child(argv, dir_ / "world",
                     {{"DISPLAY", session_->DisplayName()}, LeakCheckOff(),
                      {"XDG_PICTURES_DIR", (dir_ / "pictures").string()}},
                     dir_ / "program.log");
    const bool mapped = session_->WaitForWindow(program_.Pid(), kStartTimeout);
    EXPECT_TRUE(mapped) << "no window mapped; see " << (dir_ / "program.log");
    return mapped;
  }

  // Polls until the program's window has that size.
  bool WindowBecomes(int width, int height) {
    return PollUntil(kFrameTimeout, [&] {
      int w = 0, h = 0;
      session_->WindowSize(program_.Pid(), w, h);
      return w == width && h == height;
    });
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
      ASSERT_TRUE(session_->PressKey(program_.Pid(), steps[i].xKey, steps[i].modifiers))
          << "cannot type the X key " << steps[i].xKey;
      ExpectShown(frames[i + 1], "after key " + std::to_string(i + 1) + " (" + steps[i].word + ")");
    }
  }

  // Keys for the Cyrillic letters of the steps, before the program starts.
  bool MapLetters(const std::vector<Step>& steps) {
    return std::all_of(steps.begin(), steps.end(), [&](const Step& step) {
      return step.lowerCase.empty() || session_->MapLetter(step.lowerCase, step.upperCase);
    });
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
