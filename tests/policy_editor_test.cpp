// The policy editors on screen: what they leave behind, where the cursor
// may go, what an edit redraws and writes, and the rejected values.
#include "policy/policy_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "platform/cp866.h"
#include "platform/keys/keyboard.h"
#include "policy/budget.h"
#include "tests/headless_fixture.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "ui/hint_sets.h"

namespace {
using policy_mode::kFiscal;
using policy_mode::kMonetary;

// Where the editors put things, in screen pixels.
struct Geometry {
  Rect window;
  // Only the first `rows` entries of top and bottom count. The monetary table fills three, the
  // rest are zero, so loops must stop at `rows`. Cells are numbered from 1 and these arrays from
  // 0, hence the `- 1` wherever they are indexed.
  int rows;
  int left[2], right[2];
  int top[kFiscalRows], bottom[kFiscalRows];
};
// The gap between the fourth row, ending at y 134, and the fifth, starting at 190, holds the
// revenue total at y 143. Spending and deficit stand below the last row.
constexpr Geometry kFiscalGeometry = {{5, 3, 410, 333},
                                      7,
                                      {210, 290},
                                      {258, 363},
                                      {60, 81, 102, 123, 190, 211, 232},
                                      {71, 92, 113, 134, 201, 222, 243}};
// This window starts at x 251, so the screen left of it must keep its background while the
// monetary editor runs. Two tests rely on that strip to see the message box come and go, or never
// come.
constexpr Geometry kMonetaryGeometry = {
    {251, 26, 635, 333}, 3, {460, 535}, {508, 608}, {115, 166, 192}, {126, 177, 203}};
const Geometry& GeometryOf(std::uint8_t mode) { return mode == kFiscal ? kFiscalGeometry : kMonetaryGeometry; }

// The budget texts: the column and the y of each.
constexpr int kRevenueY = 143, kSpendingY = 252, kDeficitY = 282;

// The box lies inside the fiscal window but sticks out of the monetary one on the left, from x 15
// to 250.
constexpr Rect kBadValueBox = {15, 135, 400, 185};

using Cell = std::pair<int, int>;  // row, column

// The reference points into the global gameState. Assigning `gameState = {}` changes the block in
// place, so a reference taken before a second SetUp stays good and then shows the cleared values.
PhaseBlock& Phase() { return gameState.phase; }

// A month that looks like one: a GNP of 1200 billion growing by 5 %.
void SetPlausibleMonth() {
  // The amounts fit the shares: the grown GNP is 1.2 * 1.05 = 1.26, so p[9] is 0.18 * 1.26, p[11]
  // is 0.1 * 1.26 and p[13] is 0.01 * 1.26. A change to p[34] or p[105] also breaks the figures of
  // 1260 and 23.81 expected further down.
  PhaseBlock& p = Phase();
  p[34] = 5, p[105] = 1.2;
  p[63] = 0.9, p[71] = 0.25, p[119] = 0.05, p[142] = 0.5, p[143] = 0.1, p[118] = 0.05;
  p[0] = 0.2, p[2] = 0.3, p[4] = 0.35, p[6] = 0.13;
  p[8] = 0.18, p[9] = 0.18 * 1.26, p[10] = 0.1, p[11] = 0.126, p[155] = 0.024;
  p[12] = 0.01, p[13] = 0.0126, p[14] = 0.1, p[15] = 0.01, p[164] = 0.05;
}

// Every colour in stripes, so that whatever is painted or left shows.
void PaintStripes() {
  // The bars are three pixels wide and move on by one colour each line; pixel (6, 2), for
  // instance, gets 2 + 2 = 4. A fill in one colour or a copy put back a line too high therefore
  // differs from the original.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, static_cast<std::uint8_t>((x / 3 + y) % 16));
}
}  // namespace

// A test queues all its keys first, then Run plays them through the editor, and the pictures kept
// in `frames` are examined afterwards. One picture is taken before each key is read: frames[0] is
// the freshly opened editor, frames[n] the result of the first n keys, and frames.back() the state
// just before the last key, normally the Esc that closes the window.
class PolicyEditorTest : public HeadlessTest {
 protected:
  // Tests with several cases also call this by hand at the start of each case, so it must clear
  // everything a case leaves behind: the game state and the collected frames.
  void SetUp() override {
    HeadlessTest::SetUp();
    gameState = {};
    frames.clear();
    // The frame is copied, because the editor goes on drawing on the same screen after the wait.
    backend.onWait = [this](const Screen& frame) { frames.push_back(frame); };
  }
  void TearDown() override {
    gameState = {};
    HeadlessTest::TearDown();
  }

  // Calls add up: keys from several Press, Type and Enter calls are played in the order in which
  // they were queued.
  void Press(const std::vector<Key>& keys) { ScriptKeys(backend, keys); }
  void Type(std::string_view text) {
    for (const char c : text) backend.Script(static_cast<std::uint8_t>(c));
  }
  // Opens the field of the current cell, replaces its text and confirms.
  void Enter(std::string_view text) {
    // Inside an open field Esc empties the text instead of ending the editor. Without it a full
    // cell would refuse the new digits. The whole entry costs the text's length plus three keys,
    // which the frame arithmetic below counts on.
    Press({kSpace, kEsc});
    Type(text);
    Press({kEnter});
  }

  // Runs the editor on the script, which must end it; returns screenLost.
  bool Run(std::uint8_t mode) {
    bool screenLost = false;
    try {
      // When the script runs out, the backend throws instead of waiting for ever. Catching it here
      // turns a hanging editor into an ordinary test failure.
      RunPolicyEditor(mode, screenLost);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the editor was still waiting when the script ran out";
    }
    // Keys left over mean that some earlier key closed the editor, which would make every frame
    // index in the test meaningless.
    EXPECT_EQ(backend.ScriptLeft(), 0u) << "the editor ended before its script";
    return screenLost;
  }

  // The cells drawn in the current cell's fill.
  static std::vector<Cell> Highlighted(const Screen& frame, std::uint8_t mode) {
    // The probe is one pixel inside the cell's corner, while text starts 5 pixels right and 2
    // down, so a glyph can't hide the fill. Returning a list rather than one cell also exposes two
    // highlighted cells at once, or none.
    const Geometry& g = GeometryOf(mode);
    std::vector<Cell> cells;
    for (int r = 1; r <= g.rows; ++r)
      for (int c = 1; c <= 2; ++c)
        if (FramePixel(frame, g.left[c - 1] + 1, g.top[r - 1] + 1) == 4) cells.push_back({r, c});
    return cells;
  }

  // The text's glyph pixels in the 8x8 font, row by row.
  static std::vector<std::vector<bool>> Glyphs(std::string_view text) {
    // The text is drawn on the real screen to get its pixels, so the picture is kept and put back.
    // Otherwise a later comparison with TheScreen() would see the sample text.
    const Screen kept = TheScreen();
    ClearDevice();
    SetColor(15);
    SetTextStyle(0, TextDirection::Horizontal, 1);
    OutTextXY(0, 0, text);
    std::vector<std::vector<bool>> glyphs(8, std::vector<bool>(8 * text.size()));
    for (int y = 0; y < 8; ++y)
      for (std::size_t x = 0; x < 8 * text.size(); ++x) glyphs[y][x] = GetPixel(static_cast<int>(x), y) != 0;
    TheScreen() = kept;
    return glyphs;
  }
  // Background pixels are compared as well as glyph pixels, so a longer stroke or remains of an
  // older text under the new one count as a mismatch.
  static bool ShowsGlyphs(const Screen& frame, int x, int y, const std::vector<std::vector<bool>>& glyphs,
                          std::uint8_t textColour, std::uint8_t background) {
    for (int dy = 0; dy < 8; ++dy)
      for (std::size_t dx = 0; dx < glyphs[dy].size(); ++dx)
        if (FramePixel(frame, x + static_cast<int>(dx), y + dy) != (glyphs[dy][dx] ? textColour : background))
          return false;
    return true;
  }
  // A cell that is not the current one, with its text.
  static bool CellShows(const Screen& frame, std::uint8_t mode, int r, int c, std::string_view text) {
    // Colour 1 on 7 is for cells without the cursor; the current cell is drawn 14 on 4. A test
    // must move the cursor away first or compare with those colours itself.
    const Geometry& g = GeometryOf(mode);
    return ShowsText(frame, g.left[c - 1] + 5, g.top[r - 1] + 2, text, 1, 7);
  }
  // Text in the message box's colours, anywhere within its frames.
  static bool BoxShows(const Screen& frame, std::string_view text) {
    // The glyphs are made once before the search, since making them redraws the screen. The limits
    // keep the whole text inside the frame: its lowest line reaches y 172 + 7 = 179 at most, and
    // 28 characters take 224 pixels, which leaves x 23 to 170.
    const auto glyphs = Glyphs(text);
    for (int y = kBadValueBox.y1 + 6; y <= kBadValueBox.y2 - 13; ++y)
      for (int x = kBadValueBox.x1 + 8; x + 8 * static_cast<int>(text.size()) <= kBadValueBox.x2 - 6; ++x)
        if (ShowsGlyphs(frame, x, y, glyphs, 15, 4)) return true;
    return false;
  }

  std::vector<Screen> frames;  // at every wait for a key
};

TEST_F(PolicyEditorTest, EscWithoutAnEditRestoresTheScreenAndThePhase) {
  for (const std::uint8_t mode : {kFiscal, kMonetary}) {
    SetUp();
    SetPlausibleMonth();
    Phase()[1] = 9.0;  // a stale revenue, rewritten only by an edit
    // This is a copy, not a reference, so it keeps the state from before the run.
    const PhaseBlock phase = Phase();
    PaintStripes();
    const Screen before = TheScreen();
    Press({kEsc});
    EXPECT_FALSE(Run(mode));
    EXPECT_EQ(Phase(), phase);
    // All but the key-hint line, which the caller draws again.
    EXPECT_TRUE(SameArea(TheScreen(), before, {0, 0, kMaxX, kHintTop - 1})) << "mode " << int(mode);
    EXPECT_TRUE(ShowsHints(TheScreen(), hint_sets::kPolicyGrid));
    ASSERT_EQ(frames.size(), 1u);
    const Geometry& g = GeometryOf(mode);
    EXPECT_EQ(FramePixel(frames[0], g.window.x1 + 1, g.window.y1 + 1), 7);
    EXPECT_EQ(Highlighted(frames[0], mode), (std::vector<Cell>{{1, 1}}));
    EXPECT_TRUE(ShowsHints(frames[0], hint_sets::kPolicyGrid));
    // The blocks that held the background under the window must be back on the heap once the
    // editor has closed.
    EXPECT_EQ(MaxAvail(), kDefaultHeapSize);
  }
}

// The sizes agree with four bit planes plus a 6-byte header. The monetary window is 385 pixels
// wide, so 49 bytes per plane, and each half has 154 lines: 154 * 49 * 4 + 6 = 30190. The cases
// sit exactly on the sum of both halves and one byte below it, and also where not even the first
// half fits.
TEST_F(PolicyEditorTest, WithoutRoomForBothHalvesTheWindowStays) {
  struct Case {
    std::uint8_t mode;
    std::size_t heap;
    bool lost;
  };
  // The halves take 33 870 and 33 666 bytes (fiscal), 30 190 each (monetary).
  const Case cases[] = {{kFiscal, 67536, false}, {kFiscal, 67535, true}, {kFiscal, 100, true},
                        {kMonetary, 60380, false}, {kMonetary, 60379, true}, {kMonetary, 30189, true}};
  for (const Case& c : cases) {
    SetUp();
    HeapReset(c.heap);
    SetPlausibleMonth();
    PaintStripes();
    const Screen before = TheScreen();
    // Down comes before Esc to show that the editor still works normally when the background could
    // not be kept.
    Press({kDown, kEsc});
    EXPECT_EQ(Run(c.mode), c.lost) << "heap " << c.heap;
    EXPECT_EQ(MaxAvail(), c.heap) << "every block released, heap " << c.heap;
    EXPECT_EQ(SameArea(TheScreen(), before, {0, 0, kMaxX, kHintTop - 1}), !c.lost) << "heap " << c.heap;
    if (c.lost) {
      // With the background lost, closing must leave the window exactly as last shown, neither
      // half restored nor cleared.
      EXPECT_TRUE(SameArea(TheScreen(), frames.back(), GeometryOf(c.mode).window)) << "heap " << c.heap;
    }
  }
}

TEST_F(PolicyEditorTest, EnterInTheGridDoesNothing) {
  SetPlausibleMonth();
  // A stale value that no calculation would yield: if Enter recomputed the budget, it would be
  // overwritten and the comparison below would fail.
  Phase()[1] = 9.0;
  const PhaseBlock phase = Phase();
  Press({kEnter, kEnter, kEsc});
  Run(kFiscal);
  EXPECT_EQ(Phase(), phase);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].pixels, frames[0].pixels);
}

// Confirming stores the text, not the number behind it. 0.12346 is shown as 12.35 percent, so
// 0.1235 comes back, and the four stale revenues of 9.0 are all replaced by rate * base * growth.
TEST_F(PolicyEditorTest, ConfirmingAnUnchangedCellWritesTheShownValues) {
  SetPlausibleMonth();
  PhaseBlock& p = Phase();
  p[0] = 0.12346, p[1] = p[3] = p[5] = p[7] = 9.0;
  p[9] = 0.22681234;
  const PhaseBlock before = p;
  Press({kSpace, kEnter, kEsc});
  Run(kFiscal);
  const double g = 1.05;
  EXPECT_DOUBLE_EQ(p[0], 0.1235);  // as shown: "12.35"
  EXPECT_NEAR(p[1], 0.1235 * 0.9 * g, 1e-12);
  EXPECT_NEAR(p[3], 0.3 * 0.25 * g, 1e-12);
  EXPECT_NEAR(p[5], 0.35 * 0.05 * g, 1e-12);
  // The base 0.65 equals 0.5 + 0.1 + 0.05, the values set in p[142], p[143] and p[118].
  EXPECT_NEAR(p[7], 0.13 * 0.65 * g, 1e-12);
  // The value has more digits than its cell shows, so writing back an unedited row would round it
  // and be noticed.
  EXPECT_EQ(p[9], 0.22681234);  // rows not edited keep their values
  for (std::size_t i = 12; i < kPhaseElements; ++i) EXPECT_EQ(p[i], before[i]) << i;

  SetUp();
  SetPlausibleMonth();
  p[13] = 0.0126789;
  const PhaseBlock monetary = p;
  Press({kRight, kSpace, kEnter, kEsc});
  Run(kMonetary);
  EXPECT_DOUBLE_EQ(p[13], 0.012679);  // as shown: "  12.679"
  // The share follows from the confirmed amount: 0.012679 / 1.26 is about 0.01006.
  EXPECT_NEAR(p[12], 0.012679 / (1.2 * g), 1e-12);
  EXPECT_EQ(p[14], 0.1);
  // This rate is stored as a twelfth of the one shown, so the way through the text and back may
  // change its last bits. Exact equality would be too strict.
  EXPECT_NEAR(p[15], 0.01, 1e-15);
  for (int i = 0; i < kPhaseElements; ++i) {
    if (i >= 12 && i <= 15) continue;
    EXPECT_EQ(p[static_cast<std::size_t>(i)], monetary[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(PolicyEditorTest, AFullCellTakesNoDigitUntilRoomIsMade) {
  struct Case {
    std::vector<Key> edit;
    double rate;
  };
  // The text " 5.00" fills all five places, so the 7 is ignored. Backspace leaves " 5.0", which
  // becomes " 5.07" and 0.0507. Esc empties the field, and the 7 alone gives 0.07.
  const Case cases[] = {
      {{kSpace, {false, '7'}, kEnter}, 0.05},
      {{kSpace, kBackspace, {false, '7'}, kEnter}, 0.0507},
      {{kSpace, kEsc, {false, '7'}, kEnter}, 0.07},
  };
  for (const Case& c : cases) {
    SetUp();
    Phase()[0] = 0.05;  // " 5.00"
    Press(c.edit);
    Press({kEsc});
    Run(kFiscal);
    EXPECT_DOUBLE_EQ(Phase()[0], c.rate);
  }
}

TEST_F(PolicyEditorTest, TheCursorReachesOnlyTheEditableCells) {
  struct Step {
    Key key;
    Cell reached;
  };
  struct Walk {
    std::uint8_t mode;
    std::vector<Step> steps;
  };
  // In the fiscal grid rows 1 to 4 have only the first column, rows 5 and 6 have both, and row 7
  // is never reached. Up and Down wrap within the column: 6 to 1 in the first, between 5 and 6 in
  // the second. In the monetary grid only row 1 has a second column, where Up and Down stay put.
  const Walk walks[] = {
      {kFiscal, {{kLeft, {1, 1}}, {kRight, {1, 1}}, {kDown, {2, 1}}, {kRight, {2, 1}}, {kDown, {3, 1}},
                 {kLeft, {3, 1}}, {kDown, {4, 1}}, {kRight, {4, 1}}, {kDown, {5, 1}}, {kDown, {6, 1}},
                 {kDown, {1, 1}}, {kUp, {6, 1}}, {kRight, {6, 2}}, {kDown, {5, 2}}, {kDown, {6, 2}},
                 {kUp, {5, 2}}, {kUp, {6, 2}}, {kLeft, {6, 1}}, {kUp, {5, 1}}, {kUp, {4, 1}}}},
      {kMonetary, {{kUp, {3, 1}}, {kLeft, {3, 1}}, {kRight, {3, 1}}, {kUp, {2, 1}}, {kRight, {2, 1}},
                   {kLeft, {2, 1}}, {kUp, {1, 1}}, {kRight, {1, 2}}, {kUp, {1, 2}}, {kDown, {1, 2}},
                   {kLeft, {1, 1}}, {kDown, {2, 1}}}},
  };
  for (const Walk& w : walks) {
    SetUp();
    SetPlausibleMonth();
    for (const Step& s : w.steps) Press({s.key});
    Press({kEsc});
    Run(w.mode);
    ASSERT_EQ(frames.size(), w.steps.size() + 1);
    EXPECT_EQ(Highlighted(frames[0], w.mode), (std::vector<Cell>{{1, 1}}));
    for (std::size_t i = 0; i < w.steps.size(); ++i)
      EXPECT_EQ(Highlighted(frames[i + 1], w.mode), (std::vector<Cell>{w.steps[i].reached}))
          << "mode " << int(w.mode) << " step " << i + 1;
  }
}

TEST_F(PolicyEditorTest, ARejectedValueIsReportedAndTheFieldReopens) {
  struct Case {
    std::uint8_t mode;
    std::vector<Key> path;
    const char* rejected;
    const char* accepted;
    int element;
    double value;
  };
  const Case cases[] = {
      {kFiscal, {}, "100.1", "100", 0, 1.0},
      {kFiscal, {kDown, kDown, kDown, kDown, kRight}, "2000", "300", 9, 0.3},  // above the grown GNP 1260
      {kMonetary, {}, "-5.1", "-4.9", 12, -0.049},
  };
  // In CP866 each letter is one byte, so the message fills exactly 28 characters.
  const ShortString<28> message = "Вы ввели неправильную ставку"_cp;
  for (const Case& c : cases) {
    SetUp();
    SetPlausibleMonth();
    PaintStripes();
    Press(c.path);
    const std::size_t opened = c.path.size() + 1;  // the frame of the open field
    Enter(c.rejected);
    Press({{false, 'x'}, kEnter, {false, 'x'}, kEsc});  // the message; Enter once more; the message again
    Type(c.accepted);
    Press({kEnter, kEsc});
    Run(c.mode);

    // After the field opens come Esc, the typed characters and Enter. For "100.1" with no path
    // that is 1 + 1 + 5 + 1 = 8. The message is frame 8, the field 9, the message again 10, the
    // field 11, the emptied field 12, then three digits and the grid in frame 16, 17 frames in
    // all.
    const std::size_t firstMessage = opened + 1 + std::string_view(c.rejected).size() + 1;
    ASSERT_EQ(frames.size(), firstMessage + 6 + std::string_view(c.accepted).size());
    const Geometry& g = GeometryOf(c.mode);
    // at() throws if no cell is highlighted, where [0] would read past an empty vector.
    const Cell cell = Highlighted(frames[opened], c.mode).at(0);
    const int x = g.left[cell.second - 1] + 5, y = g.top[cell.first - 1] + 2;
    EXPECT_TRUE(ShowsHints(frames[opened], hint_sets::kNumberField));
    for (const std::size_t shown : {firstMessage, firstMessage + 2}) {
      EXPECT_EQ(FramePixel(frames[shown], kBadValueBox.x1 + 1, kBadValueBox.y1 + 1), 4) << c.rejected;
      EXPECT_EQ(FramePixel(frames[shown], kBadValueBox.x2 - 1, kBadValueBox.y2 - 1), 4) << c.rejected;
      EXPECT_TRUE(BoxShows(frames[shown], message.view())) << c.rejected;
      // Dismissed: the field again, with its hints and the rejected text.
      EXPECT_TRUE(ShowsHints(frames[shown + 1], hint_sets::kNumberField)) << c.rejected;
      EXPECT_TRUE(ShowsText(frames[shown + 1], x, y, c.rejected, 14, 4)) << c.rejected;
      // The frame before the message and the one after it must agree, so the box puts back what it
      // covered.
      EXPECT_TRUE(SameArea(frames[shown + 1], frames[shown - 1], kBadValueBox)) << c.rejected;
    }
    const Screen& back = frames.back();
    // Left of the grid nothing of the window changes: there the box is gone.
    EXPECT_TRUE(SameArea(back, frames[0], {kBadValueBox.x1, kBadValueBox.y1, 205, kBadValueBox.y2}))
        << "the box is gone after " << c.accepted;
    EXPECT_TRUE(ShowsHints(back, hint_sets::kPolicyGrid));
    EXPECT_TRUE(ShowsText(back, x, y, c.accepted, 14, 4));
    EXPECT_NEAR(Phase()[static_cast<std::size_t>(c.element)], c.value, 1e-12);
  }
}

TEST_F(PolicyEditorTest, ReserveAndDiscountRatesHaveNoLimit) {
  SetPlausibleMonth();
  PaintStripes();
  const Screen background = TheScreen();
  Press({kDown});
  Enter("500");
  Press({kDown});
  Enter("999");
  Press({kEsc});
  Run(kMonetary);
  EXPECT_DOUBLE_EQ(Phase()[14], 5.0);
  EXPECT_DOUBLE_EQ(Phase()[15], 9.99 / 12);
  // The message box would cover this strip left of the window, so an unchanged strip in all frames
  // proves that no value was rejected.
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_TRUE(SameArea(frames[i], background, {kBadValueBox.x1, kBadValueBox.y1, 250, kBadValueBox.y2})) << i;
  EXPECT_TRUE(CellShows(frames.back(), kMonetary, 2, 1, "500"));
}

// Each case edits one cell and checks the other column of its row. The edited cell itself still
// has the cursor and other colours, so CellShows would not fit it.
TEST_F(PolicyEditorTest, AnEditRedrawsItsRowAndTheBudget) {
  struct Case {
    std::vector<Key> path;
    const char* typed;
    Cell other;
  };
  const Case cases[] = {
      {{}, "30", {1, 2}},
      {{kDown, kDown, kDown}, "25", {4, 2}},
      {{kDown, kDown, kDown, kDown}, "20", {5, 2}},
      {{kDown, kDown, kDown, kDown, kDown, kRight}, "200", {6, 1}},
  };
  for (const Case& c : cases) {
    SetUp();
    SetPlausibleMonth();
    Press(c.path);
    Enter(c.typed);
    Press({kEsc});
    Run(kFiscal);

    // The figures as they must be after the edit, from the stored month.
    PolicyGrid grid = LoadPolicyGrid(kFiscal);
    const BudgetFigures figures = ComputeBudgetFigures(grid);
    const int r = c.other.first;
    const std::string other = c.other.second == 1 ? FormatRateCell(grid.rate[r]) : FormatAmountCell(grid.amount[r]);
    const Screen& after = frames.back();
    const std::string name = std::string("typed ") + c.typed;
    EXPECT_TRUE(CellShows(after, kFiscal, r, c.other.second, other)) << name << ": " << other;
    EXPECT_TRUE(ShowsText(after, 295, kRevenueY, FormatTotalAmount(figures.revenueAmount), 1, 7)) << name;
    EXPECT_TRUE(ShowsText(after, 295, kSpendingY, FormatTotalAmount(figures.spendingAmount), 1, 7)) << name;
    EXPECT_TRUE(ShowsText(after, 215, kSpendingY, FormatTotalShare(figures.spendingShare), 1, 7)) << name;
    EXPECT_TRUE(ShowsText(after, 295, kDeficitY, FormatTotalAmount(figures.deficitAmount), 1, 7)) << name;
    EXPECT_TRUE(ShowsText(after, 215, kDeficitY, FormatTotalShare(figures.deficitShare), 1, 7)) << name;
  }
}

TEST_F(PolicyEditorTest, TypedValuesShowAsTypedUntilTheNextOpening) {
  SetPlausibleMonth();
  Press({kDown, kDown, kDown, kDown, kRight});
  Enter("300.");
  // Up takes the cursor from row 5 to row 6, as the second column wraps, so the typed cell is
  // drawn in its ordinary colours.
  Press({kUp, kEsc});
  Run(kFiscal);
  EXPECT_TRUE(CellShows(frames.back(), kFiscal, 5, 2, "300."));
  EXPECT_DOUBLE_EQ(Phase()[9], 0.3);

  // The game state is deliberately not reset: the second opening must format the stored 0.3 anew.
  frames.clear();
  Press({kEsc});
  Run(kFiscal);
  EXPECT_TRUE(CellShows(frames.back(), kFiscal, 5, 2, " 300.000"));
  EXPECT_TRUE(CellShows(frames.back(), kFiscal, 5, 1, "23.81"));  // 300 of 1260
}

// With a GNP of 0 no share can be computed: it is made 0, and the field
// can be left.
TEST_F(PolicyEditorTest, AGnpOfZeroLetsAmountsBeTyped) {
  SetPlausibleMonth();
  Phase()[105] = 0;
  Press({kDown, kDown, kDown, kDown, kRight});
  Enter("300");
  Press({kEsc});
  Run(kFiscal);
  EXPECT_DOUBLE_EQ(Phase()[9], 0.3);
  EXPECT_EQ(Phase()[8], 0.0);
  EXPECT_TRUE(CellShows(frames.back(), kFiscal, 5, 1, " 0.00"));
  // The cursor can't reach row 7, yet its share is computed too and must also survive the zero
  // base.
  EXPECT_TRUE(CellShows(frames.back(), kFiscal, 7, 1, " 0.00"));
  EXPECT_TRUE(ShowsText(frames.back(), 215, kDeficitY, " 0.00", 1, 7));

  SetUp();
  SetPlausibleMonth();
  Phase()[105] = 0;
  Press({kRight});
  Enter("-50");
  Press({kEsc});
  Run(kMonetary);
  EXPECT_DOUBLE_EQ(Phase()[13], -0.05);
  EXPECT_EQ(Phase()[12], 0.0);
}

// Values at the ends of the file's range and bases that make no sense: the
// editors open, every text stays within its 8 characters, and Esc ends them.
TEST_F(PolicyEditorTest, ExtremeValuesKeepEveryTextInItsPlace) {
  const double extremes[] = {1.7e38, -1.7e38, 0.0, -1.0};
  for (const double value : extremes) {
    for (const std::uint8_t mode : {kFiscal, kMonetary}) {
      SetUp();
      // These are the same elements that SetPlausibleMonth fills, so each of them takes the
      // extreme value.
      for (const int i : {0, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 34, 63, 71, 119, 118, 142, 143, 105, 155, 164})
        Phase()[static_cast<std::size_t>(i)] = value;
      PaintStripes();
      // Down stays in the first column on purpose. Its highlighted cells end at x 258 or 508, left
      // of the first pixel checked, while a highlighted cell of the second column would reach into
      // the checked area.
      Press({kDown, kEsc});
      Run(mode);
      ASSERT_EQ(frames.size(), 2u);
      const Geometry& g = GeometryOf(mode);
      std::vector<std::pair<int, int>> lines;  // the tops of every text line in the grid's columns
      for (int r = 0; r < g.rows; ++r) lines.push_back({g.top[r], g.bottom[r]});
      if (mode == kFiscal)
        for (const int y : {kRevenueY, kSpendingY, kDeficitY}) lines.push_back({y, y + 7});
      // Past eight characters, up to the next column or the window's edge,
      // there is only the window.
      const int ends[2] = {g.left[1] - 1, g.window.x2 - 1};
      // Text starts 5 pixels into the cell and eight characters take 64, so checking begins at
      // left + 69. In the fiscal grid that is x 279 to 289 for the first column and 359 to 409 for
      // the second.
      for (const Screen& frame : frames)
        for (const auto& [top, bottom] : lines)
          for (int c = 0; c < 2; ++c)
            for (int x = g.left[c] + 5 + 64; x <= ends[c]; ++x)
              for (int y = top; y <= bottom; ++y)
                EXPECT_EQ(FramePixel(frame, x, y), 7) << "value " << value << " mode " << int(mode) << " at " << x
                                                      << "," << y;
    }
  }
}
