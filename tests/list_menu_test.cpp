// The list menu: cursor moves with wrapping and skipped cells, what each
// move repaints, the keys that end it, and where the captions go.
#include "ui/list_menu.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/keys/keyboard.h"
#include "tests/headless_fixture.h"
#include "ui/panels.h"

namespace {
// One key as the keyboard delivers it.
struct Key {
  bool extended;
  std::uint8_t code;
};
constexpr Key Plain(std::uint8_t code) { return {false, code}; }
constexpr Key Extended(std::uint8_t scanCode) { return {true, scanCode}; }
constexpr Key kUp = Extended(scan::kUp), kDown = Extended(scan::kDown), kLeft = Extended(scan::kLeft),
              kRight = Extended(scan::kRight), kEnter = Plain(key::kEnter), kEsc = Plain(key::kEsc);

// Four columns and eleven rows, 8 pixels apart: room for any shadow the
// tests draw.
constexpr GridCoords kGrid = [] {
  GridCoords g{};
  for (int c = 0; c < kMaxGridColumns; ++c)
    g.columns[c] = {static_cast<std::int16_t>(20 + 150 * c), static_cast<std::int16_t>(150 + 150 * c)};
  for (int r = 0; r < kMaxGridRows; ++r)
    g.rows[r] = {static_cast<std::int16_t>(20 + 28 * r), static_cast<std::int16_t>(40 + 28 * r)};
  return g;
}();

// Distinct from the solid shadows, and from each other.
constexpr CellPatterns kPatterns = {HalftonePattern, FillPattern{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}};

constexpr std::uint8_t kStride = 9;
}  // namespace

class ListMenuTest : public HeadlessTest {
 protected:
  // A colour that no cell uses, so that whatever the menu paints, or leaves
  // unpainted, shows.
  void SetUp() override {
    HeadlessTest::SetUp();
    background = PaintScreen(2);
  }

  // Three rows of two columns, captions 5 pixels from the left and their
  // top 2 pixels below the cell's.
  MenuStyle style = {.redraw = 1,
                     .currentFill = 4,
                     .currentText = 14,
                     .otherFill = 7,
                     .otherText = 1,
                     .shadowWidth = 0,
                     .shadowColour = 8,
                     .font = 0,
                     .charSize = 1,
                     .textLeft = 5,
                     .textTop = 3,
                     .captionStride = kStride,
                     .columns = 2,
                     .rows = 3,
                     .markedText = 12};
  CellPatterns patterns = kPatterns;
  CellStateTable states = kAllCellsOrdinary;
  GridCoords grid = kGrid;
  std::uint8_t row = 1, col = 1;
  Pixels background;

  void SetState(int r, int c, std::uint8_t state) { states[static_cast<std::size_t>((r - 1) * 4 + (c - 1))] = state; }

  void Press(const std::vector<Key>& keys) {
    for (const Key& k : keys) k.extended ? backend.ScriptExtended(k.code) : backend.Script(k.code);
  }

  static std::string Caption(int r, int c) { return "R" + std::to_string(r) + "C" + std::to_string(c); }

  // The captions row by row, each kStride bytes after the previous one.
  std::vector<std::uint8_t> Captions() const {
    std::vector<std::uint8_t> buffer(std::size_t{kStride} * style.rows * style.columns);
    for (int r = 1; r <= style.rows; ++r)
      for (int c = 1; c <= style.columns; ++c) {
        const std::string text = Caption(r, c);
        auto* at = buffer.data() + std::size_t{kStride} * ((r - 1) * style.columns + (c - 1));
        at[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), at + 1);
      }
    return buffer;
  }

  std::uint8_t Run(const KeySet& endKeys = {key::kEnter, key::kEsc}) {
    const std::vector<std::uint8_t> captions = Captions();
    return RunListMenu(style, patterns, row, col, captions.data(), grid, endKeys, states);
  }

  // Cell (r, c) painted by hand: shadow, fill (none with kNoFill), then the
  // caption at textLeft, textTop - 1 from the cell's corner.
  void PaintCell(int r, int c, std::uint8_t fill, std::uint8_t text, const FillPattern& pattern) const {
    const Rect rect = {grid.columns[c - 1][0], grid.rows[r - 1][0], grid.columns[c - 1][1], grid.rows[r - 1][1]};
    const int w = style.shadowWidth;
    if (w > 0) {
      SetFillPattern(SolidPattern, style.shadowColour);
      Bar(rect.x2, rect.y1 + w, rect.x2 + w, rect.y2);
      Bar(rect.x1 + w, rect.y2, rect.x2 + w, rect.y2 + w);
    }
    if (fill != kNoFill) {
      SetFillPattern(pattern, fill);
      Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    }
    SetTextStyle(0, TextDirection::Horizontal, 1);
    SetColor(text);
    OutTextXY(rect.x1 + style.textLeft, rect.y1 + style.textTop - 1, Caption(r, c));
  }
  void PaintCurrent(int r, int c, std::uint8_t text) const { PaintCell(r, c, style.currentFill, text, patterns[0]); }
  void PaintOther(int r, int c, std::uint8_t text) const { PaintCell(r, c, style.otherFill, text, patterns[1]); }
};

namespace {
struct MoveCase {
  const char* name;
  std::uint8_t rows, columns;
  std::vector<std::pair<int, int>> skipped;  // cells of state 0
  std::uint8_t row, col;                     // where the menu starts
  std::vector<Key> keys;                     // then Enter
  std::uint8_t endRow, endCol;
};

const MoveCase kMoveCases[] = {
    {"DownOnTheLastRowWrapsToTheFirst", 3, 2, {}, 3, 1, {kDown}, 1, 1},
    {"UpOnTheFirstRowWrapsToTheLast", 3, 2, {}, 1, 2, {kUp}, 3, 2},
    {"RightOnTheLastColumnWrapsToTheFirst", 3, 2, {}, 2, 2, {kRight}, 2, 1},
    {"LeftOnTheFirstColumnWrapsToTheLast", 3, 2, {}, 2, 1, {kLeft}, 2, 2},
    {"RightAcrossFourColumns", 2, 4, {}, 2, 1, {kRight, kRight, kRight}, 2, 4},
    {"LeftWrapsAcrossFourColumns", 2, 4, {}, 1, 1, {kLeft, kLeft}, 1, 3},
    {"UpWrapsOverElevenRows", 11, 1, {}, 1, 1, {kUp}, 11, 1},
    {"DownWrapsFromTheEleventhRow", 11, 1, {}, 11, 1, {kDown}, 1, 1},
    {"AWalkAroundTheGrid", 3, 2, {}, 1, 1, {kDown, kRight, kDown, kLeft, kUp}, 2, 1},
    {"DownPassesOverASkippedCell", 3, 2, {{2, 1}}, 1, 1, {kDown}, 3, 1},
    {"DownPassesOverASkippedCellAndWraps", 3, 2, {{3, 1}}, 2, 1, {kDown}, 1, 1},
    {"UpPassesOverASkippedCellAndWraps", 3, 2, {{1, 2}}, 2, 2, {kUp}, 3, 2},
    {"RightPassesOverTwoSkippedCells", 1, 4, {{1, 2}, {1, 3}}, 1, 1, {kRight}, 1, 4},
    {"LeftPassesOverSkippedCellsOnBothSidesOfTheWrap", 2, 4, {{2, 1}, {2, 4}}, 2, 2, {kLeft}, 2, 3},
    {"SkippedCellsOfOtherColumnsDoNotMatter", 3, 2, {{2, 2}, {3, 2}}, 1, 1, {kDown, kDown}, 3, 1},
    {"StaysWhenTheRestOfTheColumnIsSkipped", 3, 2, {{2, 1}, {3, 1}}, 1, 1, {kDown, kUp}, 1, 1},
    {"StaysWhenTheRestOfTheRowIsSkipped", 3, 2, {{2, 2}}, 2, 1, {kRight, kLeft}, 2, 1},
    {"SingleColumnIgnoresLeftAndRight", 3, 1, {}, 2, 1, {kLeft, kRight}, 2, 1},
};
}  // namespace

class ListMenuMoveTest : public ListMenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListMenuMoveTest, EndsOnTheExpectedCell) {
  const MoveCase& c = GetParam();
  style.rows = c.rows;
  style.columns = c.columns;
  for (const auto& [r, cc] : c.skipped) SetState(r, cc, 0);
  row = c.row;
  col = c.col;
  Press(c.keys);
  Press({kEnter});
  EXPECT_EQ(Run(), key::kEnter);
  EXPECT_EQ(row, c.endRow);
  EXPECT_EQ(col, c.endCol);
  EXPECT_EQ(backend.ScriptLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListMenuMoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cell row by row, the current one highlighted; states play no part,
// neither the marked nor the skipped cells. The shadows are solid.
TEST_F(ListMenuTest, FirstDrawingHighlightsOnlyTheCurrentCell) {
  style.shadowWidth = 2;
  SetState(1, 1, 2);
  SetState(2, 2, 2);
  SetState(3, 1, 0);
  row = 2;
  col = 2;
  Press({kEnter});
  Run();
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = background;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) {
      if (r == 2 && c == 2)
        PaintCurrent(r, c, style.currentText);
      else
        PaintOther(r, c, style.otherText);
    }
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

// Nothing on entry without redraw, nothing for a move that stays put.
TEST_F(ListMenuTest, DrawsNothingWithoutRedrawOrAMove) {
  const struct {
    const char* name;
    std::uint8_t columns;
    std::vector<std::pair<int, int>> skipped;
    std::vector<Key> keys;
  } cases[] = {
      {"no keys", 2, {}, {}},
      {"Left and Right in one column", 1, {}, {kLeft, kRight}},
      {"Right with the rest of the row skipped", 2, {{1, 2}}, {kRight, kLeft}},
  };
  style.redraw = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style.columns = c.columns;
    states = kAllCellsOrdinary;
    for (const auto& [r, cc] : c.skipped) SetState(r, cc, 0);
    row = col = 1;
    Press(c.keys);
    Press({kEnter});
    Run();
    EXPECT_EQ(Differences(TheScreen().pixels, background), 0);
  }
}

// The cell left becomes an ordinary cell, the cell entered the current one,
// each with its own pattern; nothing else is touched.
TEST_F(ListMenuTest, AMoveRepaintsTheCellLeftAndTheCellEntered) {
  style.redraw = 0;
  style.shadowWidth = 3;
  Press({kDown, kEnter});
  Run();
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = background;
  PaintOther(1, 1, style.otherText);
  PaintCurrent(2, 1, style.currentText);
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

// With one fill colour for both, a move paints only the two captions in
// their new colours: what was under them stays.
TEST_F(ListMenuTest, SameFillsRepaintOnlyTheCaptions) {
  style.redraw = 0;
  style.otherFill = style.currentFill;
  row = 2;
  Press({kRight, kEnter});
  Run();
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = background;
  PaintCell(2, 1, kNoFill, style.otherText, patterns[1]);
  PaintCell(2, 2, kNoFill, style.currentText, patterns[0]);
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

// A marked cell's caption takes markedText when the cursor leaves it and
// when it enters it again; the fills are those of an ordinary cell.
TEST_F(ListMenuTest, MarkedCellKeepsItsCaptionColourWhenLeftAndEntered) {
  style.redraw = 0;
  SetState(1, 1, 2);
  std::vector<Pixels> frames;
  backend.onWait = [&](const Screen& frame) { frames.push_back(frame.pixels); };
  Press({kDown, kUp, kEnter});
  Run();
  ASSERT_EQ(frames.size(), 3u);

  TheScreen().pixels = background;
  PaintOther(1, 1, style.markedText);
  PaintCurrent(2, 1, style.currentText);
  EXPECT_EQ(Differences(frames[1], TheScreen().pixels), 0) << "after leaving the marked cell";
  PaintOther(2, 1, style.otherText);
  PaintCurrent(1, 1, style.markedText);
  EXPECT_EQ(Differences(frames[2], TheScreen().pixels), 0) << "after entering it again";
}

// Keys typed before the menu starts, an extended one among them, are
// thrown away: only the scripted Down and Enter count.
TEST_F(ListMenuTest, DiscardsKeysTypedBeforeItStarts) {
  backend.TypeAhead(key::kEnter);
  backend.TypeAhead(0);
  backend.TypeAhead(scan::kDown);
  Press({kDown, kEnter});
  EXPECT_EQ(Run(), key::kEnter);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(backend.ScriptLeft(), 0u);
}

namespace {
struct EndCase {
  const char* name;
  KeySet endKeys;
  std::vector<Key> keys;  // the last one must end the menu
  std::uint8_t result;
  std::uint8_t endRow;
};

const EndCase kEndCases[] = {
    {"EnterAndEscIgnoreSpaceLettersAndTab",
     {key::kEnter, key::kEsc},
     {Plain(' '), Plain('a'), Plain(0x9F), Plain(key::kTab), kDown, kEsc},  // 9Fh is "Я"
     key::kEsc,
     2},
    {"EnterReturnsAfterTheMoves", {key::kEnter, key::kEsc}, {kDown, kDown, kEnter}, key::kEnter, 3},
    {"OtherExtendedKeysAreIgnored",
     {key::kEnter, key::kEsc},
     {Extended(59), Extended(scan::kHome), Extended(scan::kPgDn), Extended(scan::kDelete), kEnter},
     key::kEnter,
     1},
    {"PlainCodesOfArrowsDoNotMove", {key::kEnter}, {Plain('P'), Plain('M'), kEnter}, key::kEnter, 1},
    {"F9EndsByItsScanCode", {key::kEnter, key::kEsc, scan::kF9}, {kDown, Extended(scan::kF9)}, scan::kF9, 2},
    {"PlainCOfTheSameCodeEndsAsWell", {key::kEnter, key::kEsc, scan::kF9}, {Plain('C')}, 'C', 1},
    {"InsertEnds", {13, 27, 32, 82, 83}, {kDown, Extended(scan::kInsert)}, scan::kInsert, 2},
    {"DeleteEnds", {13, 27, 32, 82, 83}, {Extended(scan::kDelete)}, scan::kDelete, 1},
    {"SpaceEnds", {13, 27, 32, 82, 83}, {kUp, Plain(' ')}, ' ', 3},
    {"AnArrowInTheSetMovesFirst", {key::kEnter, scan::kDown}, {kDown}, scan::kDown, 2},
};
}  // namespace

class ListMenuEndTest : public ListMenuTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ListMenuEndTest, ReturnsTheKeyOnTheCurrentCell) {
  const EndCase& c = GetParam();
  Press(c.keys);
  EXPECT_EQ(Run(c.endKeys), c.result);
  EXPECT_EQ(row, c.endRow);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(backend.ScriptLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListMenuEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct PlacementCase {
  const char* name;
  Rect cell;
  std::uint8_t textLeft, textTop, charSize;
  Point caption;  // its top-left corner
};

// The caption "R1C1" is 32 pixels wide at size 1.
const PlacementCase kPlacementCases[] = {
    {"TextTop3IsTwoBelowTheTop", {100, 50, 199, 65}, 5, 3, 1, {105, 52}},
    {"TextTop1IsAtTheTop", {100, 50, 199, 65}, 10, 1, 1, {110, 50}},
    {"TextTop4IsThreeBelowTheTop", {100, 50, 199, 65}, 10, 4, 1, {110, 53}},
    {"TextLeft0Centres", {100, 50, 199, 65}, 0, 3, 1, {134, 52}},  // (299 - 32) div 2 + 1
    {"TextTop0Centres", {100, 50, 199, 65}, 5, 0, 1, {105, 54}},
    {"TextTop0RoundsAHalfUp", {100, 50, 199, 64}, 5, 0, 1, {105, 54}},  // 53.5 rounded up
    {"DoubleSizeCentred", {100, 50, 199, 69}, 0, 0, 2, {118, 52}},  // (299 - 64) div 2 + 1
};
}  // namespace

class ListMenuPlacementTest : public ListMenuTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ListMenuPlacementTest, PutsTheCaptionThere) {
  const PlacementCase& c = GetParam();
  style.rows = style.columns = 1;
  style.textLeft = c.textLeft;
  style.textTop = c.textTop;
  style.charSize = c.charSize;
  grid.columns[0] = {c.cell.x1, c.cell.x2};
  grid.rows[0] = {c.cell.y1, c.cell.y2};
  Press({kEnter});
  Run();
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = background;
  SetFillPattern(patterns[0], style.currentFill);
  Bar(c.cell.x1, c.cell.y1, c.cell.x2, c.cell.y2);
  SetTextStyle(0, TextDirection::Horizontal, c.charSize);
  SetColor(style.currentText);
  OutTextXY(c.caption.x, c.caption.y, Caption(1, 1));
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListMenuPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An irregular grid: two columns, and a gap between the fourth row and the
// fifth.
TEST(CellRectTest, TakesTheColumnAndRowFromTheGrid) {
  GridCoords grid{};
  grid.columns[0] = {210, 258};
  grid.columns[1] = {290, 363};
  const std::int16_t tops[] = {60, 81, 102, 123, 190, 211, 232};
  for (int r = 0; r < 7; ++r) grid.rows[r] = {tops[r], static_cast<std::int16_t>(tops[r] + 11)};
  const struct {
    std::uint8_t row, col;
    Rect rect;
  } cases[] = {
      {1, 1, {210, 60, 258, 71}}, {4, 2, {290, 123, 363, 134}}, {5, 1, {210, 190, 258, 201}}, {7, 2, {290, 232, 363, 243}}};
  for (const auto& c : cases) {
    const Rect r = CellRect(c.row, c.col, 2, grid);
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}), (std::array{c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2}))
        << "cell " << int{c.row} << "," << int{c.col};
  }
}
