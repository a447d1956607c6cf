// "Why it moved" on the headless backend: after a month's end of the demo
// world's saved game, F9 on the main menu shows the month's change and its
// seven terms as the model splits them, Esc puts the menu back pixel for
// pixel; before a month's end and without play mode F9 does nothing.
#include <cmath>
#include <cstdio>

#include "platform/cp866.h"
#include "shell/program.h"
#include "tests/expected_step.h"
#include "tests/find_text.h"
#include "tests/play_world.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"

namespace {
constexpr std::uint8_t kHeadingText = 15, kTermText = 7, kTotalText = 14, kHintKey = 10, kHintAction = 7;
constexpr std::uint8_t kPanelColour = 8, kShadowColour = 0;
constexpr const char* kToSavedGame = "Enter Down Down Enter";
constexpr const char* kMonthsEnd = " Enter Enter";  // item 7, "Да"

bool Shows(const Screen& frame, std::string_view utf8, std::uint8_t colour) {
  return ShowsTextAnywhere(frame, Utf8ToCp866(utf8), colour);
}

// A row as the table writes it: the label, then the four values.
std::vector<std::string> Cells(const Indicators& i) {
  std::vector<std::string> cells;
  for (const double v : {100 * i.inflation, 100 * i.unemployment, 100 * i.realGrowth, i.rating}) {
    char text[24];
    std::snprintf(text, sizeof text, "%+.2f", std::fabs(v) < 0.005 ? 0.0 : v);
    cells.emplace_back(text);
  }
  return cells;
}

using ReasonsScreenTest = PlayWorldTest;

TEST_F(ReasonsScreenTest, F9AfterAMonthsEndShowsTheTermsAndEscGoesBack) {
  const ScriptedRun run = Play(std::string(kToSavedGame) + kMonthsEnd + " shot F9 shot Esc shot");
  ASSERT_EQ(run.shots.size(), 3u);
  EXPECT_TRUE(Shows(run.shots[0], "F9", kHintKey));
  EXPECT_TRUE(Shows(run.shots[0], " Почему", kHintAction));
  const Screen& table = run.shots[1];
  EXPECT_TRUE(Shows(table, "ПОЧЕМУ ИЗМЕНИЛОСЬ ЗА МЕСЯЦ", kHeadingText));
  const MonthReasons reasons = ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth).step.reasons.value();
  const char* names[] = {"Ожидания",     "Деньги",        "Разрыв выпуска", "Налоги и расходы",
                         "Мировые цены", "Валютный курс", "Шоки"};
  for (int r = 0; r < kReasonCount; ++r) {
    EXPECT_TRUE(Shows(table, names[r], kTermText)) << names[r];
    for (const std::string& cell : Cells(reasons.terms[static_cast<std::size_t>(r)]))
      EXPECT_TRUE(Shows(table, cell, kTermText)) << names[r] << " " << cell;
  }
  EXPECT_TRUE(Shows(table, "Итого", kTotalText));
  for (const std::string& cell : Cells(reasons.change)) EXPECT_TRUE(Shows(table, cell, kTotalText)) << cell;
  EXPECT_EQ(table.pixels[static_cast<std::size_t>(200 * kScreenWidth + 25)], kPanelColour);
  EXPECT_EQ(table.pixels[static_cast<std::size_t>(305 * kScreenWidth + 625)], kShadowColour);
  EXPECT_TRUE(Shows(table, "Esc", kHintKey));
  EXPECT_EQ(run.shots[2].pixels, run.shots[0].pixels);
}

TEST_F(ReasonsScreenTest, F9DoesNothingBeforeAMonthsEndOrWithoutPlayMode) {
  for (const ProgramOptions& options : {ProgramOptions{.play = true}, ProgramOptions{}}) {
    const ScriptedRun run = Play(std::string(kToSavedGame) + " shot F9 shot", options);
    ASSERT_EQ(run.shots.size(), 2u);
    EXPECT_FALSE(Shows(run.shots[0], " Почему", kHintAction));
    EXPECT_EQ(run.shots[1].pixels, run.shots[0].pixels);
  }
}
}  // namespace
