/*
 * Settles how a new cycle starts. Asked combines the session's choice with the lesson file; if
 * that names a scenario, the setup is returned before anything is drawn. Otherwise the list runs
 * in a loop, where Left and Right end the menu call, change the level and start it again with the
 * row kept. Enter and Esc leave the loop, and the screen is put back for both.
 */
#include "play/scenario_menu.h"

#include <array>
#include <string>

#include "model/news_text.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "play/play_panel.h"
#include "play/play_session.h"
#include "play/player_files_io.h"
#include "ui/hint_sets.h"
#include "ui/list_menu.h"
#include "ui/panels.h"

namespace {
// The title screen's panel, the current row light.
constexpr Rect kPanel = {20, 95, 620, 300};
constexpr std::uint8_t kPanelColour = 8, kHeadingColour = 7, kDescriptionColour = 11;
constexpr int kTextLeft = 35, kHeadingTop = 103, kFirstRow = 122, kRowStride = 38, kLevelTop = 280;

using Caption = ShortString<30>;
constexpr GridCoords kGrid = {.columns = {{{30, 610}}},
                              .rows = {{{kFirstRow, kFirstRow + 10},
                                        {kFirstRow + kRowStride, kFirstRow + kRowStride + 10},
                                        {kFirstRow + 2 * kRowStride, kFirstRow + 2 * kRowStride + 10},
                                        {kFirstRow + 3 * kRowStride, kFirstRow + 3 * kRowStride + 10}}}};
// The captions lie one after another in an array, and sizeof(Caption) is the distance between
// them.
constexpr MenuStyle kStyle = TitleListStyle(sizeof(Caption), kScenarioCount);
constexpr KeySet kKeys = {key::kEnter, key::kEsc, scan::kLeft, scan::kRight};

void DrawText(int x, int y, std::uint8_t colour, std::string_view utf8) {
  SetColor(colour);
  OutTextXY(x, y, Utf8ToCp866(utf8));
}

void DrawPanel() {
  DrawPlayPanel(kPanel, kHeadingTop, kHeadingColour, "ВЫБОР СЦЕНАРИЯ");
  for (int i = 0; i < kScenarioCount; ++i)
    DrawText(kTextLeft, kFirstRow + i * kRowStride + 16, kDescriptionColour,
             TextOf(static_cast<EconomyScenario>(i)).description);
}

void DrawLevel(Difficulty level) {
  SetFillSolid(kPanelColour);
  // Wipes the line first, since a shorter level name would leave the end of a longer one.
  Bar(kPanel.x1 + 1, kLevelTop - 2, kPanel.x2 - 1, kLevelTop + 9);
  DrawText(kTextLeft, kLevelTop, kHeadingColour, "Уровень: " + std::string(NameOf(level)) + "   (стрелки \x1b \x1a)");
}

Difficulty Next(Difficulty level, int by) {
  // Adding the count keeps the remainder from going negative: with three levels, one step back
  // from 0 gives (0 - 1 + 3) % 3 = 2.
  return static_cast<Difficulty>((static_cast<int>(level) + by + kDifficultyCount) % kDifficultyCount);
}

CycleChoice Asked() {
  const std::optional<Bytes> lesson = ReadWholeFile(kLessonFile);
  // A missing file reads as empty bytes and is parsed as empty text; a file too long to read gives
  // the default choice.
  const CycleChoice fromLesson = lesson ? ParseLesson(std::string_view(reinterpret_cast<const char*>(lesson->data()), lesson->size()))
                                        : CycleChoice{};
  return Over(playSession.choice, fromLesson);
}
}  // namespace

std::optional<CycleSetup> ChooseCycleSetup() {
  const CycleChoice choice = Asked();
  if (choice.scenario) return SetupOf(choice, *choice.scenario);
  std::array<Caption, kScenarioCount> captions;
  for (int i = 0; i < kScenarioCount; ++i)
    captions[static_cast<std::size_t>(i)] = Caption(Utf8ToCp866(TextOf(static_cast<EconomyScenario>(i)).name));
  const Screen under = TheScreen();
  DrawPanel();
  DrawKeyHints(hint_sets::kModeMenu);
  // A level asked for without a scenario is where the menu starts, and the arrows can still change
  // it.
  Difficulty level = choice.difficulty.value_or(Difficulty::kNormal);
  std::uint8_t row = 1, column = 1;
  std::uint8_t code = 0;
  for (;;) {
    DrawLevel(level);
    code = RunListMenu(kStyle, SolidPatternPair, row, column, LineAddress(captions[0]), kGrid, kKeys, kAllCellsOrdinary);
    if (code != scan::kLeft && code != scan::kRight) break;
    level = Next(level, code == scan::kLeft ? -1 : 1);
  }
  TheScreen() = under;
  TheScreen().changed = true;
  if (code == key::kEsc) return std::nullopt;
  CycleChoice chosen = choice;
  chosen.difficulty = level;
  // Menu rows count from 1 and scenarios from 0.
  return SetupOf(chosen, static_cast<EconomyScenario>(row - 1));
}
