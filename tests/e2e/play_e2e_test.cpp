// Play mode in the real window: the game moved by the model with the X
// server's keys.
#include "tests/e2e/window_fixture.h"
#include "tests/expected_step.h"
#include "tests/status_board.h"

namespace {

// Play mode with real keys in a copy of the demo world: the saved game, two
// month ends, a resignation, a new cycle and a month's end. After each the
// window shows what the headless run shows, its status board the month and
// rating of the model's step, and the world holds exactly what the model
// computes for it (its files, the kept ones and the player's record).
TEST_F(WindowEndToEnd, PlayModeWritesTheModelsMonthsAndShowsThem) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  enum class Check { kSavedGame, kEndMonth, kResign, kNewCycle };
  const struct {
    const char* keys;
    Check check;
  } phases[] = {
      {"Enter Down Down Enter", Check::kSavedGame},  {"Enter Enter", Check::kEndMonth},  {"Enter Enter", Check::kEndMonth},
      {"Right Enter Enter Enter", Check::kResign}, {"Enter Enter", Check::kNewCycle}, {"Enter Enter", Check::kEndMonth},
  };
  std::vector<Step> steps;
  for (const auto& phase : phases)
    for (const Step& step : ParseSteps(phase.keys)) steps.push_back(step);
  const std::vector<Screen> frames = HeadlessFrames(steps, {.play = true});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram({"--play"}));
  ExpectShown(frames[0], "the player list");
  FileTree expected = ReadTree(dir_ / "world");
  int monthIndex = kSavedGameMonth;
  double rating = PhaseOf(FileOf(expected, "PRS1/Faza.dat"))[kRatingElement];
  std::size_t typed = 0;
  for (const auto& phase : phases) {
    SCOPED_TRACE(phase.keys);
    for (const Step& step : ParseSteps(phase.keys)) {
      ASSERT_TRUE(session_->PressKey(program_.Pid(), step.xKey));
      ++typed;
      ExpectShown(frames[typed], "after key " + std::to_string(typed) + " (" + step.word + ")");
    }
    ASSERT_FALSE(HasFailure());
    if (phase.check != Check::kSavedGame) {
      const ModelStep kind = phase.check == Check::kEndMonth ? ModelStep::kEndMonth
                             : phase.check == Check::kResign ? ModelStep::kResign
                                                             : ModelStep::kStartCycle;
      const ExpectedStep step = ExpectStep(expected, kSavedGamePlayer, kind);
      expected = step.world;
      monthIndex = step.step.monthIndex;
      rating = RatingOf(step.step);
    }
    EXPECT_EQ(TreeDifference(ReadTree(dir_ / "world"), expected), "") << "files that differ from the model's";
    // After the resignation the title screen shows, with no status board.
    EXPECT_TRUE(phase.check == Check::kResign || ShowsStatus(frames[typed], monthIndex, rating)) << "the status board";
  }
  EXPECT_TRUE(session_->Close(program_.Pid()));
  EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0) << "exit status after closing the window";
  EXPECT_EQ(TreeDifference(ReadTree(dir_ / "world"), expected), "");
}

}  // namespace
