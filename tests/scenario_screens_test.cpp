// The scenarios in play mode on the headless backend: the scenario menu of
// a new cycle (its pixels, Esc, the level), the cycle set up as chosen, by
// the command line or by the world's Lesson.txt, the news box of a month
// with a shock, and the outcome box that names the scenario.
#include <algorithm>

#include "model/model_state_file.h"
#include "model/news_text.h"
#include "platform/cp866.h"
#include "shell/program.h"
#include "tests/find_text.h"
#include "tests/play_world.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"

namespace {
constexpr const char* kToMenu = "Enter Enter";  // the first player's new cycle: the scenario menu
// Palette indices, which tell the states apart: a menu entry in colour 0 is the lit one, in colour
// 10 one of the rest. Checking a name in one of the two colours therefore also checks where the
// cursor stands.
constexpr std::uint8_t kCurrentText = 0, kOtherText = 10, kDescriptionText = 11, kHeadingText = 7, kBoxText = 15;

// Byte for byte, with no change of encoding, so the file's bytes compare directly with the UTF-8
// literals of this source.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The literals here are UTF-8 but the screen's font is indexed by code page 866, so the text is
// converted before the search. The place is left open: only wording and colour are checked.
bool Shows(const Screen& frame, std::string_view utf8, std::uint8_t colour) {
  return ShowsTextAnywhere(frame, Utf8ToCp866(utf8), colour);
}

class ScenarioScreensTest : public PlayWorldTest {
 protected:
  // Returns a changed copy of the start world; nothing reaches the disk until the caller hands it
  // to WriteTree.
  FileTree WithLesson(std::string_view text) {
    FileTree world = start;
    world["Lesson.txt"] = Bytes(text.begin(), text.end());
    return world;
  }
  // Reads the disk anew at each call, so it tells what the latest run left there. The file must
  // decode, as value() is taken without a check.
  ModelState StateOfFirstPlayer() { return DecodeModelState(FileOf(ReadTree(dir), "PRS1/Model.dat")).value(); }
};

TEST_F(ScenarioScreensTest, TheMenuListsTheScenariosWithTheirDescriptionsAndEscGoesBack) {
  // The shots are, in order, the mode menu, the scenario menu as it opens, the same menu after
  // Down, and the mode menu again after Esc.
  const ScriptedRun run = Play(std::string("Enter shot Enter shot Down shot Esc shot"));
  ASSERT_EQ(run.shots.size(), 4u);
  const Screen& menu = run.shots[1];
  EXPECT_TRUE(Shows(menu, "ВЫБОР СЦЕНАРИЯ", kHeadingText));
  EXPECT_TRUE(Shows(menu, "Стабильная экономика", kCurrentText));
  for (const EconomyScenario s :
       {EconomyScenario::kTransition1993, EconomyScenario::kStagflation, EconomyScenario::kDebtCrisis})
    EXPECT_TRUE(Shows(menu, TextOf(s).name, kOtherText)) << TextOf(s).name;
  // Every description has to be on the screen at once, not just the one of the lit scenario.
  for (int s = 0; s < kScenarioCount; ++s)
    EXPECT_TRUE(Shows(menu, TextOf(static_cast<EconomyScenario>(s)).description, kDescriptionText)) << s;
  EXPECT_TRUE(Shows(menu, "Уровень: обычный", kHeadingText));
  // Down lights the transition; Esc puts the mode menu back, pixel for pixel.
  EXPECT_TRUE(Shows(run.shots[2], TextOf(EconomyScenario::kTransition1993).name, kCurrentText));
  EXPECT_TRUE(Shows(run.shots[2], TextOf(EconomyScenario::kStable).name, kOtherText));
  EXPECT_EQ(run.shots[3].pixels, run.shots[0].pixels);
  // Opening the scenario menu and leaving it must not write to the world.
  EXPECT_TRUE(ReadTree(dir) == start);
}

TEST_F(ScenarioScreensTest, TheTransitionChosenAnnouncesItsNewsAndKeepsItsSetup) {
  // Down and Right pick the transition and the hard level, and Enter starts the cycle under its
  // first news box. The next Enter closes the box, two more ask for the month's end and confirm
  // it, and the last closes February's box.
  const ScriptedRun run = Play(std::string(kToMenu) + " Down Right shot Enter shot Enter shot Enter Enter shot Enter shot");
  ASSERT_EQ(run.shots.size(), 5u);
  EXPECT_TRUE(Shows(run.shots[0], "Уровень: трудный", kHeadingText));
  // The size is a fraction that the line prints as a percentage: 0.015 becomes 1.5 %.
  const std::string news = NewsLine({.kind = ShockKind::kSupply, .size = 0.015});
  EXPECT_EQ(news, "НОВОСТИ: закрыты заводы, выпуск упал на 1.5 %.");
  EXPECT_TRUE(Shows(run.shots[1], news, kBoxText)) << "the news of January 1993 over the main menu";
  EXPECT_FALSE(Shows(run.shots[2], news, kBoxText)) << "a key takes the box away";
  EXPECT_TRUE(Shows(run.shots[3], news, kBoxText)) << "February's news";
  const ModelState state = StateOfFirstPlayer();
  // Months count from 0, so one month's end after January leaves 1, February.
  EXPECT_EQ(state.monthIndex, 1);
  EXPECT_EQ(state.setup.scenario, EconomyScenario::kTransition1993);
  EXPECT_EQ(state.setup.difficulty, Difficulty::kHard);
  EXPECT_EQ(state.setup.seed, kDefaultSeed);
  const std::string file = Text(FileOf(ReadTree(dir), "PRS1/News.txt"));
  // Position 0 means the file must begin with these lines; whatever follows them is not compared.
  EXPECT_EQ(file.find("Цикл 5: Переходная экономика 1993, уровень трудный, зерно 1993\n"
                      "  январь 1993: НОВОСТИ: закрыты заводы, выпуск упал на 1.5 %.\n"
                      "  февраль 1993: НОВОСТИ: закрыты заводы, выпуск упал на 1.5 %.\n"),
            0u)
      << file;
}

// The world as a headless run of the same keys in the same world leaves it:
// the same setup, the same news, byte for byte.
TEST_F(ScenarioScreensTest, TheCommandLineAndTheLessonFileSetTheCycleUpWithoutTheMenu) {
  // The level is left unset here; only the scenario and the seed are given and checked.
  const ProgramOptions debt = {.play = true, .cycle = {.scenario = EconomyScenario::kDebtCrisis, .seed = 77}};
  const ScriptedRun run = Play(std::string(kToMenu) + " shot", debt);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_FALSE(Shows(run.shots[0], "ВЫБОР СЦЕНАРИЯ", kHeadingText));
  EXPECT_EQ(StateOfFirstPlayer().setup.scenario, EconomyScenario::kDebtCrisis);
  EXPECT_EQ(StateOfFirstPlayer().setup.seed, 77u);

  // Starts again from the saved world, so the debt crisis cycle of the first run plays no part.
  // The text mixes line endings and holds a line without a setting; the three settings must be
  // read all the same.
  WriteTree(dir, WithLesson("scenario=stagflation\r\nlevel=easy\nnonsense\nseed=9\n"));
  const ScriptedRun lesson = Play(std::string(kToMenu) + " shot");
  ASSERT_EQ(lesson.shots.size(), 1u);
  EXPECT_TRUE(Shows(lesson.shots[0], "НОВОСТИ: мировые цены на сырьё выросли на 40 %.", kBoxText));
  const ModelState state = StateOfFirstPlayer();
  EXPECT_EQ(state.setup.scenario, EconomyScenario::kStagflation);
  EXPECT_EQ(state.setup.difficulty, Difficulty::kEasy);
  EXPECT_EQ(state.setup.seed, 9u);
  // The command line goes first.
  WriteTree(dir, WithLesson("seed=9\n"));
  // Both sources name a seed and 3 must win over 9. Neither names a scenario, so the cycle comes
  // out as the stable one, the entry lit when the menu opens.
  Play(std::string(kToMenu) + " Enter", {.play = true, .cycle = {.seed = 3}});
  EXPECT_EQ(StateOfFirstPlayer().setup.seed, 3u);
  EXPECT_EQ(StateOfFirstPlayer().setup.scenario, EconomyScenario::kStable);
}

TEST_F(ScenarioScreensTest, TheOutcomeBoxNamesTheScenario) {
  // Three Downs go from the stable economy to the debt crisis, the fourth entry. In the main menu
  // Right then moves to resigning, and two Enters choose and confirm it, which ends the cycle
  // early.
  const ScriptedRun run = Play(std::string(kToMenu) + " Down Down Down Enter Right Enter Enter shot");
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(Shows(run.shots[0], "ПРЕЗИДЕНТСКИЙ ЦИКЛ ОКОНЧЕН", kBoxText));
  EXPECT_TRUE(Shows(run.shots[0], "Долговой кризис", kBoxText));
}
}  // namespace

namespace {
// The forecast a month's end of the world's first player would bear out,
// as the line says it.
std::string ForecastOf(const FileTree& world, const std::optional<PhaseBlock>& edited = std::nullopt) {
  // Computes the month's end outside the program under test, with the edited policy block in place
  // of the saved one when it is given.
  const ExpectedStep step = ExpectStep(world, kSavedGamePlayer, ModelStep::kEndMonth, edited);
  const ModelState next = DecodeModelState(step.step.files.state).value();
  // Cyrillic letters take two bytes each, so the fixed words fill 53 of the 64 bytes and leave 10
  // for both numbers; snprintf cuts a longer line.
  char text[64];
  std::snprintf(text, sizeof text, "Прогноз: инфл. %.1f %%/мес, безраб. %.1f %%", 100 * next.month.inflation,
                100 * next.month.unemployment);
  return text;
}

TEST_F(ScenarioScreensTest, ThePolicyEditorsForecastTheMonthsEndWithoutAShockInPlayModeOnly) {
  constexpr std::uint8_t kForecastText = 1;
  // The first shot is the fiscal editor untouched, the second follows 30 typed into its first
  // rate, and the third is the monetary editor, reached without ending the month.
  const ScriptedRun run = Play("Enter Down Down Enter Up Enter shot Space Esc 3 0 Enter shot Esc Left Enter shot");
  ASSERT_EQ(run.shots.size(), 3u);
  PhaseBlock edited = PhaseOf(FileOf(start, "PRS1/Faza.dat"));
  // The 30 typed as a percentage is stored as the fraction 0.3.
  edited[0] = 0.3;
  const std::string before = ForecastOf(start), after = ForecastOf(start, edited);
  // If the edit did not move the rounded figures, the later shots could not tell a fresh forecast
  // from a stale one.
  EXPECT_NE(before, after);
  EXPECT_TRUE(Shows(run.shots[0], before, kForecastText)) << before;
  EXPECT_TRUE(Shows(run.shots[1], after, kForecastText)) << after;
  EXPECT_TRUE(Shows(run.shots[2], after, kForecastText)) << "the monetary editor: " << after;
  const ScriptedRun frontEnd = Play("Enter Down Down Enter Up Enter shot", {});
  ASSERT_EQ(frontEnd.shots.size(), 1u);
  EXPECT_FALSE(Shows(frontEnd.shots[0], before, kForecastText));
}
}  // namespace

namespace {
TEST_F(ScenarioScreensTest, TheHistoryNamesTheCurrentCyclesScenarioInPlayModeOnly) {
  constexpr std::uint8_t kInk = 0;
  constexpr const char* kToHistory = "Enter Down Enter shot";
  const std::string line = "Текущий цикл: Долговой кризис, уровень трудный, зерно 5";
  FileTree world = start;
  // Puts a fresh cycle with a known setup straight into the saved game, so the history can be
  // checked without playing through the scenario menu.
  world["PRS1/Model.dat"] =
      StartCycle({}, {.scenario = EconomyScenario::kDebtCrisis, .difficulty = Difficulty::kHard, .seed = 5}).files.state;
  WriteTree(dir, world);
  const ScriptedRun run = Play(kToHistory);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(Shows(run.shots[0], line, kInk));
  const ScriptedRun frontEnd = Play(kToHistory, {});
  ASSERT_EQ(frontEnd.shots.size(), 1u);
  // Looks for the opening words alone, so a line naming any other scenario would fail too.
  EXPECT_FALSE(Shows(frontEnd.shots[0], "Текущий цикл", kInk));
  // A model state that cannot be gone on from names nothing.
  world["PRS1/Model.dat"].back() ^= 1;
  // The state differs from the one shown above by a single bit of its last byte, so the missing
  // line can only come from the damage.
  WriteTree(dir, world);
  const ScriptedRun damaged = Play(kToHistory);
  ASSERT_EQ(damaged.shots.size(), 1u);
  EXPECT_FALSE(Shows(damaged.shots[0], "Текущий цикл", kInk));
}
}  // namespace
