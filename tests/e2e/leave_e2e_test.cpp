// Leaving play mode by main-menu item 9 in the window while every processor
// is kept busy: each time the program says goodbye and ends with exit code
// 0. Under load the X server falls behind the program, so what the window
// system still has to do when the window goes (a wake-up message SDL sent to
// it) comes after the window is gone.
#include <thread>

#include "tests/e2e/key_scenarios.h"
#include "tests/e2e/window_fixture.h"

namespace {

constexpr int kLeavings = 50;

// A busy loop on each processor, ended with the test.
std::vector<Child> BusyLoops(const fs::path& dir) {
  std::vector<Child> loops;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    loops.emplace_back(std::vector<std::string>{"sh", "-c", "while :; do :; done"}, dir,
                       std::vector<std::pair<std::string, std::string>>{}, "/dev/null");
  return loops;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(WindowEndToEnd, LeavingPlayModeUnderLoadSaysGoodbyeAndEndsWithExitCodeZero) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Step> steps = ParseSteps(TO_MAIN_MENU " Right Right Enter");
  const std::vector<Step> shown(steps.begin(), steps.end() - 1);  // the last key, item 9, ends the program
  const std::vector<Screen> frames = HeadlessFrames(shown, {.play = true});
  ASSERT_FALSE(HasFailure());
  const std::vector<Child> loops = BusyLoops(dir_);
  int failed = 0;
  for (int leaving = 1; leaving <= kLeavings; ++leaving) {
    SCOPED_TRACE("leaving " + std::to_string(leaving));
    fs::remove(dir_ / "program.log");
    ASSERT_TRUE(StartProgram({"--play"}));
    // Each key once the program waits for it, the last one too.
    for (std::size_t i = 0; i < steps.size(); ++i) {
      ExpectShown(frames[i], "before key " + std::to_string(i + 1));
      ASSERT_TRUE(session_->PressKey(program_.Pid(), steps[i].xKey));
    }
    const std::optional<int> status = program_.WaitForExit(kStartTimeout);
    const std::string log = FileText(dir_ / "program.log");
    const bool goodbye = log.find("До свидания!") != std::string::npos;
    if (status != 0 || !goodbye) {
      ++failed;
      ADD_FAILURE() << "exit status " << (status ? std::to_string(*status) : "none: still running") << "; output:\n"
                    << log;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << kLeavings << " leavings";
}

}  // namespace
