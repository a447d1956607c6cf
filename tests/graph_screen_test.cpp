// The graph screen: the selection panel, marking and unmarking, the chart
// layouts with their titles, units, legends, time labels and years, the
// pauses of the lines, the way back, and graph files of every length and of
// damaged contents.
#include "graphs/graph_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/month_labels.h"
#include "graphs/chart_screen.h"
#include "graphs/graph_indicators.h"
#include "model/real48_encoder.h"
#include "platform/keys/keyboard.h"
#include "shell/program.h"
#include "tests/headless_fixture.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "ui/hint_sets.h"
#include "ui/utilities.h"
#include "world/world_writer.h"

namespace {
// Palette indexes the assertions look for: the background around the charts, the fill of a chart
// frame, the fill of the selection cell under the cursor, and the text of a marked indicator.
constexpr std::uint8_t kScreenColour = 5, kFrameFill = 7, kCellFill = 3, kMarkedText = 14;
// Chart frames in screen pixels, with both corners inclusive. The label positions in the tests
// follow from their widths: this one spans 540 pixels, a stacked one 520 and a narrow one 240, so
// moving a frame means working those numbers out again.
constexpr Rect kSingle = {80, 50, 620, 290};
constexpr Rect kStacked[2] = {{80, 30, 600, 125}, {80, 205, 600, 300}};
// The order is top left, top right, bottom left, bottom right. Charts fill the frames in the order
// of marking, and Titles reports them in this order.
constexpr Rect kNarrow[4] = {{60, 30, 300, 140}, {385, 30, 625, 140}, {60, 210, 300, 320}, {385, 210, 625, 320}};

// Keys as the screen reads them.
// The keys of the selection and the charts.
namespace K {
inline constexpr Key Up = kUp, Down = kDown, Left = kLeft, Right = kRight, Enter = kEnter, Esc = kEsc, Space = kSpace;
inline constexpr Key F9 = {true, scan::kF9}, C = {false, 'C'};
}  // namespace K

// Month m's value at position p: every series rises, each on its own level;
// the second series of a pair lies below the first.
double Value(int m, int p) {
  // Positions 2, 5 and 23 take three quarters of the position before them. None of 1, 4 and 22 is
  // itself a second series, so the recursion ends after one step. For month 29, position 22 gives
  // 100 + 220 + 29 * 2 = 378 and position 23 gives 283.5.
  const bool second = p == 2 || p == 5 || p == 23;
  return second ? 0.75 * Value(m, p - 1) : 100 + 10 * p + m * (1 + p % 3);
}

// Builds a graph file in memory, month by month: the six-byte reals of all series for month 0,
// then those for month 1, and so on. With 0 months it is empty, and it sets no upper limit, so
// tests can also ask for files longer than a cycle.
std::vector<std::uint8_t> GraphBytes(int months) {
  std::vector<std::uint8_t> bytes;
  for (int m = 0; m < months; ++m)
    for (int p = 0; p < kGraphSeries; ++p) {
      const Real48 r = EncodeReal48(Value(m, p));
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
  return bytes;
}

// The keys that move to each indicator in turn and press Enter there,
// starting with the cursor on indicator from.
std::vector<Key> Marking(const std::vector<int>& indicators, int from = 1) {
  std::vector<Key> keys;
  // Indicators run across two columns, odd numbers at the left and even ones at the right: 4 is
  // row 2, column 2, and 21 is row 11, column 1. Row and column carry over from one indicator to
  // the next, so from must name the cell where the cursor really stands when the keys are read.
  int row = (from + 1) / 2, col = 2 - from % 2;
  for (const int n : indicators) {
    const int r = (n + 1) / 2, c = 2 - n % 2;
    for (; row < r; ++row) keys.push_back(K::Down);
    for (; row > r; --row) keys.push_back(K::Up);
    // The comma keeps the update of col under the same condition as the key. The panel has two
    // columns, so one key is enough.
    if (c != col) keys.push_back(c > col ? K::Right : K::Left), col = c;
    // Enter toggles, so an indicator listed a second time is unmarked again.
    keys.push_back(K::Enter);
  }
  return keys;
}

// Runs the graph screen against a scripted keyboard and keeps a copy of the picture at each wait
// for a key. A test writes a graph file, queues its keys, runs the screen to its end and only then
// examines the saved frames.
class GraphScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The game state is global, so it is cleared before and after each test; a base year or
    // message text left by one test would otherwise reach the next.
    gameState = {};
    std::filesystem::create_directories(dir / "PRS1");
    backend.onWait = [this](const Screen& frame) { frames.push_back(frame.pixels); };
  }
  void TearDown() override {
    gameState = {};
    HeadlessTest::TearDown();
  }

  void WriteGraphs(const std::vector<std::uint8_t>& bytes) { WriteFile("PRS1/GRAPHS.PRZ", bytes); }

  void Press(std::initializer_list<Key> keys) { Press(std::vector<Key>(keys)); }
  // Calls made before a run add up to one script, so a test can queue the marking keys first and
  // the F9, Space and Esc after them.
  void Press(const std::vector<Key>& keys) { ScriptKeys(backend, keys); }

  // Runs the screen to its end; the exit code, or -1 when it returned.
  int RunScreen() { return Run([] { RunGraphScreen("PRS1\\"); }); }

  // The frame shown while the screen waited after the keys given so far: the
  // charts after F9, the selection after Enter.
  const Pixels& Shown(std::size_t wait) const { return frames.at(wait); }

  // The caption of indicator n written as a chart title over the screen's colour.
  static bool ShowsTitle(const Pixels& p, const Rect& f, int n, int charts) {
    // A chart alone has its caption as written, at double size, 35 pixels above the frame. With
    // several charts the caption is in capitals at normal size, 20 pixels above.
    const bool single = charts == 1;
    const std::string caption(Indicator(n).caption.view());
    const std::string title = single ? caption : UpperCase866(caption);
    const int w = 8 * (single ? 2 : 1) * static_cast<int>(title.size());
    // The unit label of a pair stands on the title's line at normal size, so title and label are
    // centred together as one width.
    const int pairWidth = IsPaired(n) ? 8 * static_cast<int>(LegendOf(n).unitLabel.len) : 0;
    // The minimum keeps a long heading from running off the right edge. In the upper right narrow
    // frame the six-character label of indicator 2 is expected at 591 and takes 48 pixels, up to
    // 639, although the frame itself ends at 625.
    const int x = std::min(kMaxX - w - pairWidth, (f.x1 + f.x2 - w - pairWidth) / 2);
    return ShowsText(p, x, f.y1 - (single ? 35 : 20), title, {0, kScreenColour, static_cast<std::uint8_t>(single ? 2 : 1)});
  }

  // Which indicator's title stands over each frame of the layout.
  static std::vector<int> Titles(const Pixels& p, const Rect* frames, int charts) {
    // Tries each indicator over each frame. A frame with no recognised title adds nothing and one
    // with two matches adds both, so comparing the result with the expected list also catches
    // missing and doubled titles.
    std::vector<int> found;
    for (int i = 0; i < charts; ++i)
      for (int n = 1; n <= kIndicatorCount; ++n)
        if (ShowsTitle(p, frames[i], n, charts)) found.push_back(n);
    return found;
  }

  // Both edges of the rectangle count, so {611, 40, 620, 298} covers 10 * 259 pixels. The
  // coordinates are not checked; the rectangle has to lie on the screen.
  static int CountIn(const Pixels& p, const Rect& r, std::uint8_t colour) {
    int count = 0;
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) count += p[static_cast<std::size_t>(y * kScreenWidth + x)] == colour;
    return count;
  }

  static std::uint8_t At(const Pixels& p, int x, int y) { return p[static_cast<std::size_t>(y * kScreenWidth + x)]; }

  // The highlighted cell of the selection, as (row, column), or (0, 0).
  static std::pair<int, int> Cursor(const Pixels& p) {
    // Probes one pixel near the left edge of each cell, clear of the caption, which starts at 45
    // or 345. Row 4, column 2 is read at (336, 126). The first cell with the highlight fill wins.
    for (int r = 1; r <= 11; ++r)
      for (int c = 1; c <= 2; ++c)
        if (At(p, c == 1 ? 36 : 336, 66 + 20 * (r - 1)) == kCellFill) return {r, c};
    return {0, 0};
  }

  // The index equals the number of keys read before that picture: frames[0] precedes the first
  // key. When a script ends with F9, Space, Esc, the last frame is the selection after Space, and
  // the charts are at frames.size() - 2.
  std::vector<Pixels> frames;  // at every wait for a key
};

TEST_F(GraphScreenTest, TheSelectionPanelWithItsTitleBracketsShadowAndHints) {
  WriteGraphs(GraphBytes(30));
  Press({K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  ASSERT_EQ(frames.size(), 1u);
  const Pixels& p = Shown(0);
  EXPECT_EQ(At(p, 0, 0), 7) << "halftone";
  EXPECT_EQ(At(p, 1, 0), 0);
  EXPECT_EQ(At(p, 20, 30), 0) << "outline";
  EXPECT_EQ(At(p, 610, 290), 0);
  EXPECT_EQ(At(p, 21, 31), 7);
  EXPECT_EQ(CountIn(p, {611, 40, 620, 298}, 8), 10 * 259) << "shadow at the right";
  EXPECT_EQ(CountIn(p, {30, 291, 610, 298}, 8), 581 * 8) << "shadow below";
  for (const auto& [x, y] : {std::pair{24, 33}, {24, 43}, {37, 33}, {606, 43}, {593, 33}, {24, 277}, {37, 287},
                             {606, 277}, {593, 287}})
    EXPECT_EQ(At(p, x, y), 0) << "bracket at " << x << "," << y;
  // The pixels just past the ends of the upper left bracket have the panel colour again, which
  // fixes the length of both arms.
  EXPECT_EQ(At(p, 24, 44), 7);
  EXPECT_EQ(At(p, 38, 33), 7);
  const auto title = "Г Р А Ф И К И"_cp;
  EXPECT_TRUE(ShowsText(p, (kMaxX - 8 * title.len) / 2, 45, title, {1, 7}));
  EXPECT_EQ(Cursor(p), std::pair(1, 1));
  EXPECT_TRUE(ShowsText(p, 45, 68, Indicator(1).caption, {0, kCellFill}));
  EXPECT_TRUE(ShowsText(p, 345, 268, Indicator(22).caption, {0, 7}));

  // The expected hint line is drawn by the real routine on the live screen, copied, and the screen
  // put back. Only the bottom 13 rows are compared, because the rest of that picture is not the
  // panel's.
  const Screen kept = TheScreen();
  DrawKeyHints(hint_sets::kGraphChoice);
  const Pixels hints = TheScreen().pixels;
  TheScreen() = kept;
  for (int y = kMaxY - 12; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x) ASSERT_EQ(At(p, x, y), At(hints, x, y)) << x << "," << y;
}

TEST_F(GraphScreenTest, F9AtOnceShowsTheIndicatorUnderTheCursorAloneInItsOwnCase) {
  WriteGraphs(GraphBytes(30));
  for (const Key show : {K::F9, K::C}) {
    // Frames pile up across runs within a test. Without this the second pass would find the first
    // pass's pictures at index 3 and count ten frames instead of five.
    frames.clear();
    Press({K::Down, K::Right, show, K::Space, K::Esc});  // indicator 4, a pair
    EXPECT_EQ(RunScreen(), -1);
    ASSERT_EQ(frames.size(), 5u);
    const Pixels& charts = Shown(3);
    EXPECT_TRUE(ShowsTitle(charts, kSingle, 4, 1));
    EXPECT_EQ(At(charts, 0, kMaxY), kScreenColour) << "the hint line is painted over";
    // Colour 9 draws the first series of a chart and 12 the second series of a pair, so both must
    // appear for indicator 4.
    EXPECT_GT(CountIn(charts, kSingle, 9), 0);
    EXPECT_GT(CountIn(charts, kSingle, 12), 0);
  }
}

TEST_F(GraphScreenTest, ASingleChartHasItsUnitLineAndVerticalMonthsOfAShortFile) {
  WriteGraphs(GraphBytes(12));
  gameState.baseYear = 1993;
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(1);
  EXPECT_TRUE(ShowsTitle(p, kSingle, 1, 1));
  const auto unit = "( условные единицы )"_cp;
  EXPECT_TRUE(ShowsText(p, (80 + 620 - 8 * unit.len) / 2, 35, unit, {0, kScreenColour}));
  // Eleven intervals over 540 pixels: 49 each, the first one 50.
  for (int i = 0; i < 12; ++i) {
    // 540 = 11 * 49 + 1, and the spare pixel goes to the first interval. Slot 0 is at 80, slot 1
    // at 130 and slot 11 at 620, exactly the right edge of the frame.
    const int x = 80 + 49 * i + std::min(i, 1);
    EXPECT_TRUE(ShowsText(p, x + 4, 300, MonthLabels[static_cast<std::size_t>(i)],
                          {0, kScreenColour, 1, TextDirection::Vertical}))
        << i;
  }
  EXPECT_TRUE(ShowsText(p, 80, 290 + 20 + 18, "1993", {0, kScreenColour}));
  EXPECT_EQ(backend.pauses, std::vector<int>(12, 10)) << "a pause after each segment";
}

TEST_F(GraphScreenTest, AFileOfFiveMonthsKeepsTwelvePositionsAndTheLineEndsAtMay) {
  WriteGraphs(GraphBytes(5));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(1);
  // May is slot 4: 80 + 196 + 1 = 277. Line pixels must appear within one column of it and none
  // from 279 to the right edge, while the December label still stands at slot 11.
  const int may = 80 + 49 * 4 + 1;
  EXPECT_GT(CountIn(p, {static_cast<std::int16_t>(may - 1), 50, static_cast<std::int16_t>(may + 1), 290}, 9), 0);
  EXPECT_EQ(CountIn(p, {static_cast<std::int16_t>(may + 2), 50, 620, 290}, 9), 0);
  EXPECT_TRUE(ShowsText(p, 80 + 49 * 11 + 1 + 4, 300, "Дек"_cp, {0, kScreenColour, 1, TextDirection::Vertical}));
  EXPECT_EQ(backend.pauses.size(), 5u);
}

TEST_F(GraphScreenTest, FortyEightMonthsAreLabelledJanuaryAndJulyWithFourYears) {
  WriteGraphs(GraphBytes(48));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(1);
  // 47 intervals over 540 pixels: 11 each, the first 23 one wider.
  const auto slotX = [](int m) { return 80 + 11 * m + std::min(m, 23); };
  // Quarter q begins at month 3 * q, so q % 4 of 0 is January and 2 is July. April and October
  // must have neither label nor tick. The names are three letters, 24 pixels wide, hence the shift
  // of 12 to centre them on the tick.
  for (int q = 0; q <= 15; ++q) {
    const std::string_view label = q % 4 == 0 ? MonthLabels[0].view() : q % 4 == 2 ? MonthLabels[6].view() : "";
    EXPECT_EQ(At(p, slotX(3 * q), 296), label.empty() ? kScreenColour : 0) << "tick " << q;
    if (!label.empty()) {
      EXPECT_TRUE(ShowsText(p, slotX(3 * q) - 12, 300, label, {0, kScreenColour})) << q;
    }
  }
  // Month 47 falls at 80 + 517 + 23 = 620. It is a December, not a quarter's first month.
  EXPECT_EQ(At(p, 620, 296), kScreenColour) << "the last tick, at the right edge, has no label";
  // The years step by twelve months of 11 pixels, 132, without the extra pixels that slotX spreads
  // over the first intervals. The second year is expected at 212, while its January tick is at
  // 224.
  for (int q = 0; q < 4; ++q)
    EXPECT_TRUE(ShowsText(p, 80 + 132 * q, 310, std::to_string(1993 + q), {0, kScreenColour})) << q;
}

// Thirteen months are the shortest file labelled every three months; its
// last tick, January, is the frame's right edge, and the second year is
// kept on the screen.
TEST_F(GraphScreenTest, ThirteenMonthsAreLabelledEveryThreeMonthsAndTheLastYearStaysOnTheScreen) {
  // Twelve intervals over 540 pixels are 45 each with nothing left over: January at 80, April at
  // 215, July at 350, October at 485 and the next January at 620.
  WriteGraphs(GraphBytes(13));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(1);
  const TextLook text = {0, kScreenColour};
  EXPECT_TRUE(ShowsText(p, 80 - 12, 300, MonthLabels[0], text));
  EXPECT_TRUE(ShowsText(p, 350 - 12, 300, MonthLabels[6], text));
  EXPECT_TRUE(ShowsText(p, 620 - 12, 300, MonthLabels[0], text));
  for (const int x : {80, 350, 620}) EXPECT_EQ(At(p, x, 296), 0) << x;
  for (const int x : {215, 485}) EXPECT_EQ(At(p, x, 296), kScreenColour) << x;
  EXPECT_EQ(CountIn(p, {81, 292, 214, 296}, 0), 0) << "no tick between the three-month ones";
  EXPECT_TRUE(ShowsText(p, 80, 310, "1993", text));
  // Four digits take 32 pixels; starting under the tick at 620 they would pass the right edge, so
  // the year is moved left to end there.
  EXPECT_TRUE(ShowsText(p, kMaxX - 32, 310, "1994", text));
}

TEST_F(GraphScreenTest, APairAndASingleStackedWithLegendAndUnitLine) {
  WriteGraphs(GraphBytes(30));
  Press(Marking({21, 3}));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(frames.size() - 2);
  EXPECT_EQ(Titles(p, kStacked, 2), (std::vector<int>{21, 3}));
  const TextLook text = {0, kScreenColour};
  EXPECT_TRUE(ShowsText(p, 416, 10, " (млрд $)"_cp, text));
  // The legend's line covers 110 to 180 and its text begins at 180 with a blank, so the first
  // letter is at 188.
  EXPECT_TRUE(ShowsText(p, 188, 20, "номинальный"_cp, text)) << "after its blank, where the line ends";
  EXPECT_TRUE(ShowsText(p, 399, 20, "реальный"_cp, text));
  for (int y = 23; y <= 25; ++y) {
    EXPECT_EQ(CountIn(p, {110, static_cast<std::int16_t>(y), 180, static_cast<std::int16_t>(y)}, 9), 71) << y;
    EXPECT_EQ(CountIn(p, {321, static_cast<std::int16_t>(y), 391, static_cast<std::int16_t>(y)}, 12), 71) << y;
  }
  EXPECT_TRUE(ShowsText(p, (680 - 96) / 2, 195, "( проценты )"_cp, text));
  // One scale for both lines, from 200 to 400: the nominal series ends at
  // 378 (row 40), the real one at 283.5 (row 85).
  EXPECT_GT(CountIn(p, {599, 38, 599, 42}, 9), 0);
  // The frame's 95 rows cover 200 units, counted up from row 125: 283.5 lies 83.5 / 200 * 95,
  // about 40 rows, above the bottom, near row 85. The window allows two rows either way.
  EXPECT_GT(CountIn(p, {599, 83, 599, 87}, 12), 0);
  EXPECT_EQ(CountIn(p, {599, 30, 599, 80}, 12), 0);
  EXPECT_EQ(CountIn(p, kStacked[1], 12), 0);
  // Three lines, two for the pair and one for the single, with a pause for each of the 30 months.
  EXPECT_EQ(backend.pauses.size(), 3u * 30u);
}

// The headings of pairs and of a single with a unit in the single frame and
// in narrow frames: where the unit label, the legend texts (after their
// blank, which the line's last pixel covers) and their lines stand.
struct HeadingCase {
  const char* name;
  std::vector<Key> keys;
  struct Text {
    // The constructor takes a view and stores a copy, so the table does not depend on the
    // temporary strings it is written with.
    Text(int x, int y, std::string_view text) : x(x), y(y), text(text) {}
    int x, y;
    std::string text;
  };
  std::vector<Text> texts;
  struct Stroke {
    int x1, x2, y;  // the middle row of a thick line
    std::uint8_t colour;
  };
  std::vector<Stroke> strokes;
};

const HeadingCase kHeadingCases[] = {
    {"PairAlone", {K::Down, K::Right, K::F9},
     {{498, 22, " (млрд $)"_cp}, {188, 40, "доходы"_cp}, {359, 40, "расходы"_cp}},
     {{110, 180, 44, 9}, {281, 351, 44, 12}}},
    {"ThreeNarrow", Marking({5, 2, 4}),
     {{132, 20, "( проценты )"_cp},
      {591, 10, " ( $ )"_cp}, {413, 20, "номинальная"_cp}, {544, 20, "реальная"_cp},
      {236, 190, " (млрд $)"_cp}, {88, 200, "доходы"_cp}, {179, 200, "расходы"_cp}},
     {{385, 405, 24, 9}, {516, 536, 24, 12}, {60, 80, 204, 9}, {151, 171, 204, 12}}},
};

class GraphHeadingTest : public GraphScreenTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(GraphHeadingTest, UnitLabelLegendsAndTheirLinesStandInPlace) {
  const HeadingCase& c = GetParam();
  WriteGraphs(GraphBytes(30));
  Press(c.keys);
  // A case made by Marking stops after its last Enter and still needs F9; PairAlone already
  // contains it, because it shows the indicator under the cursor without marking.
  if (c.keys.back() != K::F9) Press({K::F9});
  Press({K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(frames.size() - 2);
  for (const auto& t : c.texts) EXPECT_TRUE(ShowsText(p, t.x, t.y, t.text, {0, kScreenColour})) << t.x << "," << t.y;
  for (const auto& s : c.strokes)
    for (int y = s.y - 1; y <= s.y + 1; ++y) {
      const auto row = static_cast<std::int16_t>(y);
      EXPECT_EQ(CountIn(p, {static_cast<std::int16_t>(s.x1), row, static_cast<std::int16_t>(s.x2), row}, s.colour),
                s.x2 - s.x1 + 1)
          << s.x1 << "," << y;
      // The pixels beside both ends must differ in colour, so a line that is too long fails as
      // well as one that is too short.
      EXPECT_NE(At(p, s.x1 - 1, y), s.colour) << s.x1 << "," << y;
      EXPECT_NE(At(p, s.x2 + 1, y), s.colour) << s.x2 << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GraphHeadingTest, ::testing::ValuesIn(kHeadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphScreenTest, FromTheDemoWorldsMainMenu) {
  WriteWorld(dir);
  UseBackend(backend);
  HeapReset();
  // The first player's saved game (30 months), then item 6 of the main menu.
  Press({K::Enter, K::Down, K::Down, K::Enter, K::Left, K::Enter, K::F9, K::Space});
  Press(Marking({21, 3}));
  Press({K::F9, K::Space});
  // The cursor stayed on indicator 3 after the charts, so the moves are counted from there and not
  // from indicator 1.
  Press(Marking({1, 3, 5, 8}, 3));
  Press({K::F9, K::Space, K::Esc});
  // No key leaves the main menu at the end; the program waits for one more, and the empty script
  // ends the run by this exception.
  EXPECT_THROW(RunProgram(), ScriptExhausted);
  // 0-3 the player list and the mode menu; 4-5 the main menu on items 7 and
  // 6; 6 the selection; 7 one chart; 8-29 marking; 30 two charts; 31-40
  // marking; 41 four charts; 42 the selection; 43 the main menu.
  ASSERT_EQ(frames.size(), 44u);
  EXPECT_TRUE(ShowsTitle(Shown(7), kSingle, 1, 1));
  EXPECT_EQ(Titles(Shown(30), kStacked, 2), (std::vector<int>{21, 3}));
  EXPECT_TRUE(ShowsText(Shown(30), 188, 20, "номинальный"_cp, {0, kScreenColour}));
  EXPECT_TRUE(ShowsText(Shown(30), 399, 20, "реальный"_cp, {0, kScreenColour}));
  EXPECT_GT(CountIn(Shown(30), kStacked[0], 9), 500);
  EXPECT_GT(CountIn(Shown(30), kStacked[0], 12), 500);
  EXPECT_TRUE(ShowsText(Shown(30), (680 - 96) / 2, 195, "( проценты )"_cp, {0, kScreenColour}));
  EXPECT_EQ(Titles(Shown(41), kNarrow, 4), (std::vector<int>{1, 3, 5, 8}));
  EXPECT_EQ(Cursor(Shown(42)), std::pair(4, 2));
  EXPECT_EQ(CountIn(Shown(42), {35, 65, 595, 280}, kMarkedText), 0) << "the marks are cleared";
  EXPECT_EQ(Differences(Shown(43), Shown(5)), 0) << "the main menu repaints, item 6 highlighted";
}

// Every indicator of every demo player moves over at least 15 pixels of a
// narrow frame, and the two lines of a pair stand apart.
TEST_F(GraphScreenTest, TheDemoWorldsChartsAreReadable) {
  WriteWorld(dir);
  const Rect& f = kNarrow[0];
  // The screen row of a value. Rows grow downwards, so a larger value has a smaller row, and the
  // lowest value's row minus the highest's is the height the curve covers.
  const auto rowOf = [](const ValueScale& s, double v) {
    return kNarrow[0].y2 - std::lround((v / s.scale - s.lo) / s.unitsPerPixel);
  };
  for (const char* player : {"PRS1", "PRS2", "PRS3"}) {
    GraphFile graph;
    ASSERT_EQ(ReadGraphFile(std::string(player) + "\\Graphs.prz", graph), dos_error::kNone);
    // Besides asking for enough data, this stops the test before the minima and maxima of an empty
    // series would be read.
    ASSERT_GE(graph.months, 7);
    for (int n = 1; n <= kIndicatorCount; ++n) {
      const int p = Indicator(n).position;
      ValueRange range{};
      // Both lines of a pair share one scale, so the range has to span the two series together.
      // For a single indicator it stays zero.
      if (IsPaired(n)) {
        const auto [lo1, hi1] = std::minmax_element(graph.Series(p).begin(), graph.Series(p).end());
        const auto [lo2, hi2] = std::minmax_element(graph.Series(p + 1).begin(), graph.Series(p + 1).end());
        range = {std::min(*lo1, *lo2), std::max(*hi1, *hi2)};
      }
      const ValueScale s = ChooseValueScale(f, range, graph.Series(p));
      const auto [lo, hi] = std::minmax_element(graph.Series(p).begin(), graph.Series(p).end());
      EXPECT_GE(rowOf(s, *lo) - rowOf(s, *hi), 15) << player << " indicator " << n;
      if (!IsPaired(n)) continue;
      // The widest gap over the months counts; the lines may meet or cross elsewhere.
      long apart = 0;
      for (int m = 0; m < graph.months; ++m)
        apart = std::max(apart, std::labs(rowOf(s, graph.Series(p)[static_cast<std::size_t>(m)]) -
                                          rowOf(s, graph.Series(p + 1)[static_cast<std::size_t>(m)])));
      EXPECT_GE(apart, 6) << player << " pair " << n;
    }
  }
}

// The charts that the marks give, in frame order.
struct MarkingCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<int> charts;
};

const MarkingCase kMarkingCases[] = {
    {"UnmarkingTheSecondOfThreeKeepsTheOrder", Marking({5, 2, 9, 2}), {5, 9}},
    {"ALaterMarkIsAppended", Marking({5, 2, 9, 2, 4}), {5, 9, 4}},
    {"AFifthMarkIsIgnored", Marking({1, 6, 7, 12, 13}), {1, 6, 7, 12}},
    {"ThreeNarrowCharts", Marking({22, 1, 14}), {22, 1, 14}},
    {"TwoStacked", Marking({9, 10}), {9, 10}},
};

class GraphMarkingTest : public GraphScreenTest, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(GraphMarkingTest, ShowsTheMarkedIndicatorsInTheirOrder) {
  const MarkingCase& c = GetParam();
  WriteGraphs(GraphBytes(30));
  Press(c.keys);
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const int n = static_cast<int>(c.charts.size());
  // Cases must give two to four charts: two are looked for in the stacked frames, three or four in
  // the narrow ones. A single chart has its own frame, which this choice does not cover.
  EXPECT_EQ(Titles(Shown(frames.size() - 2), n <= 2 ? kStacked : kNarrow, n), c.charts);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphMarkingTest, ::testing::ValuesIn(kMarkingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphScreenTest, AMarkShowsInYellowAtOnceAndAnUnmarkInBlack) {
  WriteGraphs(GraphBytes(30));
  Press({K::Down, K::Enter, K::Enter, K::Esc});  // indicator 3
  EXPECT_EQ(RunScreen(), -1);
  ASSERT_EQ(frames.size(), 4u);
  const ShortString<34>& caption = Indicator(3).caption;
  // Frame 2 follows the first Enter and frame 3 the second. The cursor stays on the cell, so only
  // the text colour changes over the same fill.
  EXPECT_TRUE(ShowsText(Shown(2), 45, 88, caption, {kMarkedText, kCellFill}));
  EXPECT_TRUE(ShowsText(Shown(3), 45, 88, caption, {0, kCellFill}));
}

TEST_F(GraphScreenTest, AKeyBringsBackTheSelectionWithTheMarksClearedAndTheCursorKept) {
  WriteGraphs(GraphBytes(30));
  Press(Marking({1, 2, 4}));  // the cursor ends on indicator 4, row 2, column 2
  // Here Enter only closes the charts. If it also acted on the selection, indicator 4 under the
  // cursor would come back marked, and the last check below would fail.
  Press({K::F9, K::Enter, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& back = Shown(frames.size() - 1);
  EXPECT_EQ(Cursor(back), std::pair(2, 2));
  EXPECT_TRUE(ShowsText(back, 45, 68, Indicator(1).caption, {0, 7}));
  EXPECT_TRUE(ShowsText(back, 345, 68, Indicator(2).caption, {0, 7}));
  EXPECT_TRUE(ShowsText(back, 345, 88, Indicator(4).caption, {0, kCellFill}));
}

TEST_F(GraphScreenTest, TheMonthInitialsInNarrowFramesOfAShortFile) {
  WriteGraphs(GraphBytes(7));
  Press(Marking({1, 3, 5}));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(frames.size() - 2);
  // 240 pixels in 11 intervals: 22 each, the last two one narrower.
  EXPECT_TRUE(ShowsText(p, 60 - 4, 150, "Я"_cp, {0, kScreenColour}));
  EXPECT_TRUE(ShowsText(p, 385 + 22 * 5 - 2 - 4, 150, "И"_cp, {0, kScreenColour}));
  EXPECT_TRUE(ShowsText(p, 60, 160, "1993", {0, kScreenColour}));
}

TEST_F(GraphScreenTest, AllThreePairsWithAFourthDrawEveryLine) {
  WriteGraphs(GraphBytes(48));
  Press(Marking({2, 4, 21, 1}));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(frames.size() - 2);
  EXPECT_EQ(Titles(p, kNarrow, 4), (std::vector<int>{2, 4, 21, 1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(CountIn(p, kNarrow[i], 9), 100) << i;
    EXPECT_GT(CountIn(p, kNarrow[i], 12), 100) << i;
  }
  EXPECT_EQ(CountIn(p, kNarrow[3], 12), 0);
  // Three pairs and a single make seven lines.
  EXPECT_EQ(backend.pauses.size(), 7u * 48u);
}

TEST_F(GraphScreenTest, AFileWithoutRecordsShowsTitlesLegendsAndEmptyFrames) {
  WriteGraphs({});
  Press(Marking({21, 3}));
  Press({K::F9, K::Space, K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  const Pixels& p = Shown(frames.size() - 2);
  EXPECT_EQ(Titles(p, kStacked, 2), (std::vector<int>{21, 3}));
  EXPECT_TRUE(ShowsText(p, 188, 20, "номинальный"_cp, {0, kScreenColour}));
  for (const Rect& f : kStacked) {
    EXPECT_EQ(CountIn(p, f, kFrameFill), (f.x2 - f.x1 + 1) * (f.y2 - f.y1 + 1)) << "an empty frame";
    // Forty rows below the upper frame end at 165, short of the second chart's title at 185, so
    // black text of the other chart cannot disturb the count.
    EXPECT_EQ(CountIn(p, {f.x1, static_cast<std::int16_t>(f.y2 + 1), f.x2, static_cast<std::int16_t>(f.y2 + 40)}, 0), 0)
        << "no time axis, no years";
  }
  EXPECT_TRUE(backend.pauses.empty());
  EXPECT_EQ(Cursor(Shown(frames.size() - 1)), std::pair(2, 1)) << "a key returns to the selection";
}

// A file's first 48 records are its charts; what follows them, and a
// trailing partial record, changes nothing.
TEST_F(GraphScreenTest, RecordsAfterTheFortyEighthAndAPartialOneAreLeftOut) {
  const auto chartsOf = [this](const std::vector<std::uint8_t>& bytes) {
    WriteGraphs(bytes);
    frames.clear();
    Press(Marking({21, 3}));
    Press({K::F9, K::Space, K::Esc});
    EXPECT_EQ(RunScreen(), -1);
    // The lambda returns a copy, since its return type is deduced without the reference. The
    // pictures must outlive the next call, which clears frames.
    return Shown(frames.size() - 2);
  };
  const Pixels full = chartsOf(GraphBytes(48));
  std::vector<std::uint8_t> longer = GraphBytes(60);
  // The extra records are altered, not just appended: if any of them were read, the curves or
  // their scale would be likely to change.
  for (std::size_t i = 48 * kGraphRecordSize; i < longer.size(); ++i) longer[i] ^= 0x5A;
  EXPECT_EQ(Differences(chartsOf(longer), full), 0);
  std::vector<std::uint8_t> partial = GraphBytes(30);
  const Pixels thirty = chartsOf(partial);
  partial.resize(partial.size() + 100, 0xFF);
  EXPECT_EQ(Differences(chartsOf(partial), thirty), 0);
}

TEST_F(GraphScreenTest, AMissingGraphFileEndsTheProgramWithTheMessage) {
  // SetUp made the directory PRS1 but no graph file is written, so only the file is missing, not
  // its path.
  Press({K::F9, K::Space});
  EXPECT_EQ(RunScreen(), 22);
  EXPECT_EQ(gameState.messageText.view(), "Файл Graphs.prz не найден"_cp.view());
  EXPECT_EQ(At(frames.back(), 200, 160), 4) << "the standard message box";
}

// Damaged graph files: every layout opens and the selection comes back.
struct BadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
  // The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
  // run and platform, and a failing case can be repeated.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

const BadFile kBadFiles[] = {
    {"Empty", {}},
    {"OneByte", {0x81}},
    {"CutInsideARecord", [] {
       const auto b = GraphBytes(3);
       // Two whole records and 80 bytes of the third.
       return std::vector<std::uint8_t>(b.begin(), b.begin() + 2 * kGraphRecordSize + 80);
     }()},
    {"FortyNineRecords", GraphBytes(49)},
    {"HundredRecords", GraphBytes(100)},
    {"RandomBytes", RandomBytes(48 * kGraphRecordSize, 8)},
    {"RandomShort", RandomBytes(5 * kGraphRecordSize + 17, 9)},
    {"AllFF", std::vector<std::uint8_t>(48 * kGraphRecordSize, 0xFF)},
    {"All00", std::vector<std::uint8_t>(48 * kGraphRecordSize, 0x00)},
};

class GraphBadFileTest : public GraphScreenTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(GraphBadFileTest, EveryLayoutOpensAndReturns) {
  WriteGraphs(GetParam().bytes);
  // The empty list presses F9 with nothing marked and so shows the indicator under the cursor
  // alone. The others go from one mark to four and mix pairs with singles.
  const std::vector<int> layouts[] = {{}, {21}, {2, 3}, {4, 21, 5}, {2, 4, 21, 22}, {6, 7, 8, 10}};
  int cursor = 1;
  for (const auto& marks : layouts) {
    Press(Marking(marks, cursor));
    Press({K::F9, K::Space});
    // The selection keeps its cursor between layouts but drops the marks, so the next moves start
    // from the last marked indicator and nothing has to be unmarked.
    if (!marks.empty()) cursor = marks.back();
  }
  Press({K::Esc});
  EXPECT_EQ(RunScreen(), -1);
  // An unread key would mean that the screen ended before all layouts were shown.
  EXPECT_EQ(backend.ScriptLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, GraphBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
