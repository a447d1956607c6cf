// Play mode in the real window: the game moved by the model with the X
// server's keys.
#include "model/model_state_file.h"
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
      {"Right Enter Enter Enter", Check::kResign}, {"Enter Enter Enter", Check::kNewCycle}, {"Enter Enter", Check::kEndMonth},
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

// The transition chosen in the scenario menu with real keys, three months
// of it, each with its news in a box (January's as the cycle starts), and
// item 9: the window showed each frame the headless run showed, and the
// world is byte for byte the one the headless run of the same keys left.
TEST_F(WindowEndToEnd, TheTransitionScenarioPlaysThreeMonthsWithTheirNewsAndLeaves) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const std::vector<Step> steps =
      ParseSteps("Enter Enter Down Enter Enter  Enter Enter Enter  Enter Enter Enter  Right Right Enter");
  const std::vector<Step> shown(steps.begin(), steps.end() - 1);  // the last key ends the program
  const std::vector<Screen> frames = HeadlessFrames(shown, {.play = true});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(StartProgram({"--play"}));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ExpectShown(frames[i], "before key " + std::to_string(i + 1) + " (" + steps[i].word + ")");
    ASSERT_TRUE(session_->PressKey(program_.Pid(), steps[i].xKey));
  }
  EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0) << "exit status after item 9";
  const FileTree world = ReadTree(dir_ / "world");
  EXPECT_EQ(TreeDifference(world, ReadTree(dir_ / "headless")), "");
  const std::optional<ModelState> state = DecodeModelState(FileOf(world, "PRS1/Model.dat"));
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->setup.scenario, EconomyScenario::kTransition1993);
  EXPECT_EQ(state->monthIndex, 2);
  const Bytes news = FileOf(world, "PRS1/News.txt");
  EXPECT_NE(std::string(news.begin(), news.end()).find("  март 1993: НОВОСТИ: "), std::string::npos);
}

}  // namespace

// A click in the window is a tap in play mode: on the second row of the
// player list it moves the highlight there, and again it chooses the
// player, as the headless taps do. The front end alone takes no click: the
// key after clicks does what it does without them.
TEST_F(WindowEndToEnd, AClickIsATapInPlayModeOnly) {
  if (!StartX()) GTEST_SKIP() << skipReason_;
  const Step tap = {.word = "tap:100,150", .xKey = ""};
  const std::vector<Screen> tapped = HeadlessFrames({tap, tap}, {.play = true});
  const std::vector<Screen> typed = HeadlessFrames(ParseSteps("Down"));
  ASSERT_FALSE(HasFailure());
  // The window opens at 1280 x 700, two of its pixels a screen pixel.
  const auto click = [&] { return session_->Click(program_.Pid(), 2 * 100 + 1, 2 * 150 + 1); };
  ASSERT_TRUE(StartProgram({"--play"}));
  ExpectShown(tapped[0], "the player list");
  for (std::size_t i = 1; i < tapped.size(); ++i) {
    ASSERT_TRUE(click());
    ExpectShown(tapped[i], "after click " + std::to_string(i));
  }
  EXPECT_TRUE(session_->Close(program_.Pid()));
  EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0);

  ASSERT_TRUE(StartProgram());
  ExpectShown(typed[0], "the front end's player list");
  ASSERT_TRUE(click());
  ASSERT_TRUE(click());
  ASSERT_TRUE(session_->PressKey(program_.Pid(), "Down"));
  ExpectShown(typed[1], "Down after two clicks in the front end");
  EXPECT_TRUE(session_->Close(program_.Pid()));
  EXPECT_EQ(program_.WaitForExit(kFrameTimeout), 0);
}
