// The modal boxes: the message box and the yes/no box.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/keys/keyboard.h"
#include "tests/headless_fixture.h"
#include "ui/panels.h"

namespace {
void DrawBackground() { TheScreen().pixels = StripedScreen(); }

// The one-pixel outline of a rectangle; a rectangle one pixel wide or high
// is a stroke.
void PaintOutline(const Rect& r, std::uint8_t colour) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2) PutPixel(x, y, colour);
}

constexpr Rect kBox = {100, 100, 300, 160};
constexpr PanelStyle kPlain = {1, 15, 0, 0, 0, 1, 0, kSpreadEvenly, kSpreadEvenly, 0, 0};
constexpr std::uint8_t kFrame = 14;
const auto kLine = "Сообщение"_cp;
}  // namespace

class ShowMessageTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    DrawBackground();
    background = TheScreen().pixels;
  }
  Pixels background;
};

// The frames and brackets, pixel by pixel: the outer frame inset 3 and 2,
// the inner one 6 and 4, brackets of min(width, height) div 6 pixels in the
// inner frame's corners.
TEST_F(ShowMessageTest, DrawsTheFramesAndBracketsTheFlagsAskFor) {
  constexpr Rect kTall = {200, 40, 277, 300};  // brackets of 77 div 6 = 12
  const struct {
    std::uint8_t flags;
    Rect rect;
    std::vector<Rect> outlines;
  } cases[] = {
      {0, kBox, {}},
      {2, kBox, {{103, 102, 297, 158}}},
      {4, kBox, {{106, 104, 294, 156}}},
      {6, kBox, {{103, 102, 297, 158}, {106, 104, 294, 156}}},
      {8, kBox,
       {{106, 104, 106, 114}, {106, 104, 116, 104}, {284, 104, 294, 104}, {294, 104, 294, 114},
        {294, 146, 294, 156}, {284, 156, 294, 156}, {106, 156, 116, 156}, {106, 146, 106, 156}}},
      {8, kTall,
       {{206, 44, 206, 56}, {206, 44, 218, 44}, {259, 44, 271, 44}, {271, 44, 271, 56},
        {271, 284, 271, 296}, {259, 296, 271, 296}, {206, 296, 218, 296}, {206, 284, 206, 296}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags) + " on a box " + std::to_string(c.rect.Width()) + " wide");
    TheScreen().pixels = background;
    SetColor(3);
    backend.Script('a');
    ShowMessage(c.flags | message_flag::kWaitForKey, kFrame, c.rect, kPlain, nullptr);
    EXPECT_EQ(Gfx().colour, kFrame);  // also with no frame drawn
    const Pixels drawn = TheScreen().pixels;

    TheScreen().pixels = background;
    SetFillSolid(kPlain.fill);
    Bar(c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
    for (const Rect& r : c.outlines) PaintOutline(r, kFrame);
    EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
  }
}

// One character is read: of an extended key only the leading zero.
TEST_F(ShowMessageTest, WaitsForOneKey) {
  backend.ScriptExtended(scan::kF9);
  ShowMessage(message_flag::kWaitForKey, kFrame, kBox, kPlain, nullptr);
  EXPECT_TRUE(backend.pauses.empty());
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), scan::kF9);
  EXPECT_FALSE(KeyPressed());
}

// Without a key wait the box stays two seconds, shown as drawn, and the
// keys typed meanwhile are left for the next reader.
TEST_F(ShowMessageTest, WithoutAKeyWaitPausesTwoSecondsAndLeavesTheKeys) {
  backend.TypeAhead('x');
  backend.TypeAhead(0);
  backend.TypeAhead(scan::kUp);
  ShowMessage(message_flag::kOuterFrame, kFrame, kBox, kPlain, nullptr);
  EXPECT_EQ(backend.pauses, std::vector<int>{2000});
  EXPECT_EQ(backend.clockMs, 2000u);
  EXPECT_EQ(Differences(backend.lastFrame.pixels, TheScreen().pixels), 0);
  EXPECT_EQ(backend.lastFrame.pixels[120 * kScreenWidth + 200], kPlain.fill);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), scan::kUp);
}

// The program ends after the wait, with the box on the screen and the
// display still open.
TEST_F(ShowMessageTest, EndsTheProgramAfterTheWait) {
  const struct {
    std::uint8_t flags;
    bool key;
  } cases[] = {{32, false}, {48, true}, {kStandardMessageFlags, true}, {33 | 16, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    TheScreen().pixels = background;
    backend.pauses.clear();
    if (c.key) backend.Script(key::kEnter);
    EXPECT_EQ(Run([&] { ShowMessage(c.flags, kFrame, kBox, kPlain, nullptr); }), 22);
    EXPECT_EQ(backend.ScriptLeft(), 0u);
    EXPECT_EQ(backend.pauses.size(), c.key ? 0u : 1u);
    EXPECT_EQ(Pixel(200, 120), kPlain.fill);
    EXPECT_TRUE(backend.displayOpen);
    EXPECT_EQ(backend.errors, "");
  }
}

TEST_F(ShowMessageTest, FatalMessageIsTheStandardBoxEndingTheProgram) {
  const auto text = "Нехватка памяти!"_cp;
  backend.Script(key::kEsc);
  EXPECT_EQ(Run([&] { ShowFatalMessage(text.view()); }), 22);
  const Pixels fatal = TheScreen().pixels;
  TheScreen().pixels = background;
  backend.Script(key::kEsc);
  EXPECT_EQ(Run([&] {
              ShowMessage(kStandardMessageFlags, kStandardFrameColour, kStandardMessageRect, kStandardMessageStyle,
                          LineAddress(text));
            }),
            22);
  EXPECT_EQ(Differences(fatal, TheScreen().pixels), 0);
}

// The area under the box and its shadow is saved when its image is smaller
// than the largest free block, and put back exactly; otherwise the box stays
// and a notice is written at half the box's height from the top of the
// screen.
TEST_F(ShowMessageTest, SavesAndRestoresTheScreenWhenItFits) {
  constexpr PanelStyle kShadowed = {1, 15, 6, 8, 0, 1, 0, kSpreadEvenly, kSpreadEvenly, 1, 0};
  constexpr std::uint8_t kFlags = message_flag::kOuterFrame | message_flag::kInnerFrame | message_flag::kBrackets |
                                  message_flag::kWaitForKey;
  const std::size_t area = ImageSize(kBox.x1, kBox.y1, kBox.x2 + 6, kBox.y2 + 6);
  const struct {
    std::size_t heap;
    bool restored;
  } cases[] = {{kDefaultHeapSize, true}, {area + 1, true}, {area, false}, {100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("heap " + std::to_string(c.heap));
    HeapReset(c.heap);
    TheScreen().pixels = background;
    Screen shown{};
    backend.onWait = [&](const Screen& s) { shown = s; };
    backend.Script('a');
    ShowMessage(kFlags | message_flag::kSaveUnder, kFrame, kBox, kShadowed, LineAddress(kLine));
    backend.onWait = nullptr;
    const Pixels after = TheScreen().pixels;
    EXPECT_EQ(MaxAvail(), c.heap);
    EXPECT_EQ(shown.pixels[120 * kScreenWidth + 302], kShadowed.shadowColour);

    // The box as it was shown, then the notice when nothing was saved.
    TheScreen().pixels = background;
    backend.Script('a');
    ShowMessage(kFlags, kFrame, kBox, kShadowed, LineAddress(kLine));
    EXPECT_EQ(Differences(shown.pixels, TheScreen().pixels), 0);
    if (c.restored) {
      TheScreen().pixels = background;
    } else {
      SetColor(kFrame);
      OutTextXY(kBox.x1, (kBox.y2 - kBox.y1) / 2, "Недостаточно памяти!"_cp.view());
    }
    EXPECT_EQ(Differences(after, TheScreen().pixels), 0);
  }
}

namespace {
// The quit question of the title screen.
constexpr Rect kQuitBox = {330, 140, 600, 190};
constexpr PanelStyle kQuitStyle = {7, 0, 9, 0, 0, 1, 0, 10, 35, 1, 26};
constexpr std::uint8_t kButtonColours[4] = {12, 15, 8, 7};
const auto kQuestion = "ВЫ ХОТИТЕ ЗАКОНЧИТЬ ИГРУ?"_cp;

// The quit box by hand: shadow, fill, the question at y = 152 whatever the
// style's margins, the two buttons with button `lit` highlighted.
void DrawQuitBox(int lit) {
  SetFillSolid(0);
  Bar(600, 149, 609, 190);
  Bar(339, 190, 609, 199);
  SetFillSolid(7);
  Bar(330, 140, 600, 190);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  SetColor(0);
  OutTextXY(366, 152, kQuestion.view());
  const struct {
    Rect rect;
    Point text;
    std::string caption;
  } buttons[2] = {{{398, 170, 443, 181}, {413, 172}, Utf8ToCp866("Да")},
                  {{488, 170, 533, 181}, {499, 172}, Utf8ToCp866("Нет")}};
  for (int i = 0; i < 2; ++i) {
    const int c = i == lit ? 0 : 2;
    SetFillSolid(kButtonColours[c]);
    Bar(buttons[i].rect.x1, buttons[i].rect.y1, buttons[i].rect.x2, buttons[i].rect.y2);
    SetColor(kButtonColours[c + 1]);
    OutTextXY(buttons[i].text.x, buttons[i].text.y, buttons[i].caption);
  }
}

struct Key {
  std::uint8_t code;
  bool extended = false;
  std::optional<Point> tap = std::nullopt;  // a tap on this pixel in place of a key
};
constexpr Key kEnterKey{key::kEnter}, kEscKey{key::kEsc};
Key Tap(int x, int y) { return {.code = 0, .tap = Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}}; }
constexpr Key kLeftKey{scan::kLeft, true}, kRightKey{scan::kRight, true}, kUpKey{scan::kUp, true};

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  std::uint8_t result;
};

const KeyCase kKeyCases[] = {
    {"Enter", {kEnterKey}, 1},
    {"RightEnter", {kRightKey, kEnterKey}, 0},
    {"RightLeftEnter", {kRightKey, kLeftKey, kEnterKey}, 1},
    {"RightRightEnter", {kRightKey, kRightKey, kEnterKey}, 1},  // each arrow toggles
    {"LeftEnter", {kLeftKey, kEnterKey}, 0},
    {"Esc", {kEscKey}, 3},
    {"RightEsc", {kRightKey, kEscKey}, 3},
    {"PlainMEnter", {{'M'}, kEnterKey}, 0},
    {"PlainKEnter", {{'K'}, kEnterKey}, 0},
    {"PlainMKEnter", {{'M'}, {'K'}, kEnterKey}, 1},
    {"LowerCaseKeysIgnored", {{'m'}, {'k'}, kEnterKey}, 1},
    {"UpXEnter", {kUpKey, {'x'}, kEnterKey}, 1},
    {"RightOthersEnter", {kRightKey, {scan::kF9, true}, {key::kSpace}, {scan::kDown, true}, kEnterKey}, 0},
    // A tap answers with the button on its side of the box's lower half,
    // whichever is highlighted; on the question's half, on the shadow or
    // beside the box it does nothing.
    {"TapOnYes", {Tap(420, 175)}, 1},
    {"TapOnNo", {Tap(510, 175)}, 0},
    {"RightTapOnYes", {kRightKey, Tap(420, 175)}, 1},
    {"TapInTheLowerLeftCorner", {Tap(330, 190)}, 1},
    {"TapBesideNoAtMidHeight", {Tap(466, 165)}, 0},
    {"TapsAnsweringNothing", {Tap(420, 164), Tap(510, 152), Tap(605, 195), Tap(329, 175), Tap(510, 191), kEnterKey}, 1},
};
}  // namespace

class AskConfirmTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    DrawBackground();
    background = TheScreen().pixels;
    backend.onWait = [&](const Screen& s) { shown.push_back(s.pixels); };
  }
  void TearDown() override {
    TakeTaps(false);
    HeadlessTest::TearDown();
  }
  void Type(const std::vector<Key>& keys) {
    TakeTaps(true);  // as in play mode; keys alone answer the same either way
    for (const Key& k : keys) {
      if (k.tap) backend.ScriptTap(*k.tap);
      else if (k.extended) backend.ScriptExtended(k.code);
      else backend.Script(k.code);
    }
  }
  std::uint8_t Ask(const PanelStyle& style = kQuitStyle) {
    return AskConfirm(kQuitBox, style, kButtonColours, LineAddress(kQuestion));
  }
  Pixels QuitBox(int lit) {
    TheScreen().pixels = background;
    DrawQuitBox(lit);
    return TheScreen().pixels;
  }
  Pixels background;
  std::vector<Pixels> shown;  // the screen at each wait for a key
};

// "Да" highlighted first, the highlight moving to "Нет" on Right; the
// question a quarter of the height below the top, whatever the margins.
TEST_F(AskConfirmTest, DrawsTheBoxAndMovesTheHighlight) {
  const struct {
    std::uint8_t top, bottom;
  } margins[] = {{10, 35}, {kSpreadEvenly, kSpreadEvenly}, {0, 0}};
  for (const auto& m : margins) {
    SCOPED_TRACE("margins " + std::to_string(m.top) + ", " + std::to_string(m.bottom));
    TheScreen().pixels = background;
    shown.clear();
    PanelStyle style = kQuitStyle;
    style.marginTop = m.top;
    style.marginBottom = m.bottom;
    Type({kRightKey, kEnterKey});
    EXPECT_EQ(Ask(style), 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Differences(shown[0], QuitBox(0)), 0);
    EXPECT_EQ(Differences(shown[1], QuitBox(1)), 0);
  }
}

class AskConfirmKeysTest : public AskConfirmTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AskConfirmKeysTest, AnswersAndRestoresTheScreen) {
  Type(GetParam().keys);
  EXPECT_EQ(Ask(), GetParam().result);
  EXPECT_EQ(backend.ScriptLeft(), 0u);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(Differences(TheScreen().pixels, background), 0);
  EXPECT_EQ(MaxAvail(), kDefaultHeapSize);
}

INSTANTIATE_TEST_SUITE_P(Keys, AskConfirmKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain key whose code is a tap's answers nothing, though the last tap
// lay on a button.
TEST_F(AskConfirmTest, AKeyWithTheTapsCodeIsNoTap) {
  Type({Tap(510, 175)});
  EXPECT_EQ(Ask(), 0);
  Type({{scan::kTap}, kEnterKey});
  EXPECT_EQ(Ask(), 1);
}

// The area is saved when the largest free block holds its image; otherwise
// the box stays as it was last shown, and nothing is written over it.
TEST_F(AskConfirmTest, LeavesTheBoxWhenTheAreaCannotBeSaved) {
  const std::size_t area = ImageSize(330, 140, 609, 199);
  const struct {
    std::size_t heap;
    bool restored;
  } cases[] = {{area, true}, {area - 1, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("heap " + std::to_string(c.heap));
    HeapReset(c.heap);
    TheScreen().pixels = background;
    shown.clear();
    Type({kRightKey, kEnterKey});
    EXPECT_EQ(Ask(), 0);
    EXPECT_EQ(MaxAvail(), c.heap);
    const Pixels after = TheScreen().pixels;
    EXPECT_EQ(Differences(after, c.restored ? background : QuitBox(1)), 0);
  }
}
