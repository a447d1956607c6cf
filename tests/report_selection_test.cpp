// The way into the reports: the decision history at once, the list of the
// national accounts with its frame and keys, and both from the main menu of
// the demo world.
#include "reports/report_selection.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "shell/program.h"
#include "tests/report_world.h"
#include "ui/hint_sets.h"
#include "world/world_writer.h"

namespace {
constexpr std::uint8_t kCurrentFill = 3;

// The row drawn in the current row's fill.
int HighlightedRow(const Screen& frame) {
  int found = 0;
  for (int r = 1; r <= 11; ++r)
    if (frame.pixels[(86 + 15 * (r - 1)) * kScreenWidth + 201] == kCurrentFill) found = found == 0 ? r : -1;
  return found;
}
}  // namespace

class ReportSelectionTest : public ReportWorldTest {
 protected:
  void SetUp() override {
    ReportWorldTest::SetUp();
    std::filesystem::create_directory(dir / "PRS1");
    WriteFile("PRS1/Reports.prz", ReportBytes(3 * kMonthValues, Marked));
  }

  // Runs the selection in the given mode on the scripted keys; the exit
  // code, -1 when it returned.
  int Select(std::uint8_t mode) {
    return Run([mode] { ReportSelection("", "PRS1\\", mode); });
  }

  static bool ShowsTitle(const Screen& frame, int k) {
    const std::string_view title = ReportTitles[static_cast<std::size_t>(k)];
    return ShowsText(frame, (kMaxX - 16 * static_cast<int>(title.size())) / 2, 2, title, 11, 2);
  }
};

TEST_F(ReportSelectionTest, TheDecisionHistoryComesAtOnceAndEscLeaves) {
  backend.Script(key::kEsc);
  EXPECT_EQ(Select(report_mode::kDecisions), -1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(ShowsTitle(frames[0], 0));
}

TEST_F(ReportSelectionTest, TheListIsFramedShadowedAndHeaded) {
  backend.Script(key::kEsc);
  EXPECT_EQ(Select(2), -1);
  ASSERT_EQ(frames.size(), 1u);
  const Screen& f = frames[0];
  const struct {
    int x, y;
    std::uint8_t colour;
  } pixels[] = {
      {0, 0, 7},     {1, 0, 0},     {0, 1, 0},  // the halftone background in grey
      {180, 50, 0},  {460, 265, 0}, {181, 51, 7}, {459, 264, 7},  // the frame around the grey box
      {461, 60, 8},  {470, 273, 8}, {461, 59, Halftone(461, 59, 7)}, {471, 60, Halftone(471, 60, 7)},
      {190, 266, 8}, {189, 266, Halftone(189, 266, 7)}, {460, 274, Halftone(460, 274, 7)},
      {184, 63, 0},  {184, 53, 0},  {197, 53, 0}, {184, 64, 7}, {198, 53, 7},  // the corner marks
      {456, 252, 0}, {456, 262, 0}, {443, 262, 0}, {442, 262, 7}, {456, 251, 7},
      {443, 53, 0},  {456, 63, 0},  {184, 252, 0}, {197, 262, 0},
  };
  for (const auto& p : pixels) EXPECT_EQ(FramePixel(f, p.x, p.y), p.colour) << p.x << "," << p.y;
  constexpr auto kHeading = "НАЦИОНАЛЬНЫЕ СЧЕТА"_cp;
  EXPECT_TRUE(EveryTextPixel(f, (kMaxX - 8 * kHeading.len) / 2, 65, kHeading, 1,
                             [](std::uint8_t p, bool set, int, int) { return p == (set ? 1 : 7); }));
  EXPECT_EQ(HighlightedRow(f), 1);
  const Screen list = TheScreen();
  DrawKeyHints(hint_sets::kReportList);
  EXPECT_EQ(Differences(list.pixels, TheScreen().pixels), 0);
}

TEST_F(ReportSelectionTest, EnterShowsTheRowsReportAndEscBringsTheListBackOnIt) {
  for (int i = 0; i < 6; ++i) backend.ScriptExtended(scan::kDown);
  backend.Script(key::kEnter);
  backend.Script(key::kEsc);  // the page
  backend.ScriptExtended(scan::kDown);
  backend.Script(key::kEnter);
  backend.Script(key::kEsc);
  backend.Script(key::kEsc);  // the list
  EXPECT_EQ(Select(2), -1);
  ASSERT_EQ(frames.size(), 12u);
  EXPECT_EQ(HighlightedRow(frames[6]), 7);
  EXPECT_TRUE(ShowsTitle(frames[7], 7));
  EXPECT_EQ(ReportTitles[7].view(), "Государственный бюджет"_cp.view());
  EXPECT_EQ(HighlightedRow(frames[8]), 7);
  EXPECT_TRUE(ShowsTitle(frames[10], 8));
  EXPECT_EQ(HighlightedRow(frames[11]), 8);
}

TEST_F(ReportSelectionTest, OtherKeysDoNothingAndUpOnTheFirstGoesToTheLast) {
  backend.Script(key::kSpace);
  backend.Script('a');
  backend.ScriptExtended(59);  // F1
  backend.ScriptExtended(scan::kPgDn);
  backend.ScriptExtended(scan::kUp);
  backend.Script(key::kEnter);
  backend.Script(key::kEsc);
  backend.Script(key::kEsc);
  EXPECT_EQ(Select(2), -1);
  ASSERT_EQ(frames.size(), 8u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Differences(frames[i].pixels, frames[0].pixels), 0) << "key " << i;
  EXPECT_EQ(HighlightedRow(frames[5]), 11);
  EXPECT_TRUE(ShowsTitle(frames[6], 11));
}

TEST_F(ReportSelectionTest, AMissingFileEndsTheProgramThroughTheMessageBox) {
  const struct {
    const char* remove;
    std::uint8_t mode;
    std::string_view message;
  } cases[] = {
      {"PRS1/Reports.prz", 1, "Файл Reports.prz не найден"},
      {"PRS1/Reports.prz", 2, "Файл Reports.prz не найден"},
      {"Headers.Rep", 1, "Файл Headers.Rep не найден"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    std::filesystem::remove(dir / c.remove);
    backend.Script(key::kEnter);
    backend.Script(key::kEnter);
    EXPECT_EQ(Select(c.mode), kFatalExitCode);
    EXPECT_EQ(gameState.messageText.view(), Utf8ToCp866(c.message));
    EXPECT_EQ(backend.ScriptLeft(), 1u);  // the box took one key
  }
}

TEST_F(ReportSelectionTest, FromTheDemoWorldsMainMenu) {
  WriteWorld(dir);
  UseBackend(backend);
  HeapReset();
  frames.clear();
  // The first player's saved game: 30 months.
  backend.Script(key::kEnter);
  for (const std::uint8_t s : {scan::kDown, scan::kDown}) backend.ScriptExtended(s);
  backend.Script(key::kEnter);
  for (const std::uint8_t s : {scan::kUp, scan::kUp}) backend.ScriptExtended(s);  // item 2
  backend.Script(key::kEnter);
  for (int i = 0; i < 6; ++i) backend.ScriptExtended(scan::kDown);
  backend.Script(key::kEnter);
  backend.ScriptExtended(scan::kPgDn);
  backend.Script(key::kEsc);
  backend.Script(key::kEsc);  // back on the main menu
  backend.ScriptExtended(scan::kLeft);  // item 1
  backend.Script(key::kEnter);
  backend.Script(key::kEsc);
  EXPECT_THROW(RunProgram(), ScriptExhausted);
  // 0-3 the player list and the mode menu; 4-6 the main menu on items 7, 3
  // and 2; 7-13 the list on rows 1 to 7; 14-15 both pages of the budget; 16
  // the list; 17-18 the menu on items 2 and 1; 19 the decision history; 20
  // the menu.
  ASSERT_EQ(frames.size(), 21u);
  EXPECT_EQ(HighlightedRow(frames[7]), 1);
  EXPECT_TRUE(ShowsTitle(frames[14], 7));
  EXPECT_TRUE(ShowsText(frames[15], 4, 80, "1995", 11));
  EXPECT_EQ(HighlightedRow(frames[16]), 7);
  // The main menu repaints its whole picture, with item 2 highlighted.
  EXPECT_EQ(Differences(frames[17].pixels, frames[6].pixels), 0);
  EXPECT_TRUE(ShowsTitle(frames[19], 0));
  EXPECT_EQ(Differences(frames[20].pixels, frames[18].pixels), 0);
}
