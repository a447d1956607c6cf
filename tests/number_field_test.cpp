// The number field: what each kind accepts, the length limit, Backspace and
// Esc, and exactly what it draws and erases.
#include "ui/number_field.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys/keyboard.h"
#include "tests/headless_fixture.h"
#include "ui/panels.h"

namespace {
constexpr int kX = 101, kY = 53;
constexpr FillPattern kPattern = HalftonePattern;
constexpr std::uint8_t kFillColour = 4, kTextColour = 14;
constexpr char kBackspace[] = "\b", kEsc[] = "\x1b";
}  // namespace

class NumberFieldTest : public HeadlessTest {
 protected:
  // A colour that the field never paints, so that what it paints, and with
  // which bits of its pattern, shows.
  void SetUp() override {
    HeadlessTest::SetUp();
    background = PaintScreen(2);
  }

  // Types the plain codes of keys, then Enter; the text the field returns.
  std::string Edit(std::uint8_t kind, std::uint8_t maxLen, std::string_view initial, std::string_view keys) {
    for (const char k : keys) backend.Script(static_cast<std::uint8_t>(k));
    backend.Script(key::kEnter);
    FieldText text = initial;
    EditNumber(kX, kY, kPattern, kFillColour, kTextColour, kind, maxLen, text);
    EXPECT_EQ(backend.ScriptLeft(), 0u) << "ended before Enter";
    return std::string(text.view());
  }

  static void DrawText(std::string_view text) {
    SetColor(kTextColour);
    OutTextXY(kX, kY, text);
  }
  static void Erase(const Rect& r) {
    SetFillPattern(kPattern, kFillColour);
    Bar(r.x1, r.y1, r.x2, r.y2);
  }

  Pixels background;
};

namespace {
struct TypingCase {
  const char* name;
  std::uint8_t kind;
  std::uint8_t maxLen;
  std::string initial;
  std::string keys;  // plain codes: "\b" Backspace, "\x1b" Esc; Enter follows
  std::string result;
};

const TypingCase kTypingCases[] = {
    {"DigitsIgnoreEverythingElse", 0, 10, "", "12a b3.-+4\x80", "1234"},
    {"DigitsIgnoreControlCodesAnd30And31", 0, 10, "", "1\x01\t\x1c\x1d\x1e\x1f" "2", "12"},
    {"LeadingMinus", 1, 10, "", "-12", "-12"},
    {"LeadingPlus", 1, 10, "", "+7", "+7"},
    {"SignAfterADigitIsIgnored", 1, 10, "", "5-+", "5"},
    {"OnlyOneSign", 1, 10, "", "-+-5", "-5"},
    {"SignedDigitsIgnoreThePoint", 1, 10, "", "1.5", "15"},
    {"SignAfterBackspaceEmptiedTheText", 1, 10, "5", "\b-3", "-3"},
    {"SignAfterEsc", 1, 10, "42", "\x1b+1", "+1"},
    {"SecondPointIsIgnored", 2, 10, "", "1.2.3", "1.23"},
    {"PointFirst", 2, 10, "", ".5", ".5"},
    {"DecimalIgnoresSigns", 2, 10, "", "-1+", "1"},
    {"PointAlreadyInTheText", 2, 10, "3.1", ".4", "3.14"},
    {"SignedDecimal", 3, 10, "", "-1.5", "-1.5"},
    {"MinusAfterADigitIsIgnored", 3, 10, "", "5-", "5"},
    {"SignThenOnePoint", 3, 10, "", "+.5.0", "+.50"},
    {"SignedDecimalIgnoresLettersAndBlanks", 3, 10, "", "a1 b\x9f", "1"},
    {"AnyTextTakesLettersBlanksSignsAndPoints", 4, 20, "", "A b-+..1", "A b-+..1"},
    {"AnyTextTakesCodes30To255", 4, 20, "", "\x1e\x1f\x80\xff", "\x1e\x1f\x80\xff"},
    {"AnyTextIgnoresControlCodes", 4, 20, "", "a\x01\t\x1c\x1dz", "az"},
    {"AnyTextTakesSignsAfterText", 4, 20, "1", "-+", "1-+"},
    {"KindsAbove4TakeAnyText", 7, 20, "", "x.-", "x.-"},
    {"DigitsStopAtMaxLen", 0, 3, "", "12345", "123"},
    {"PointStopsAtMaxLen", 2, 3, "12", ".5", "12."},
    {"AnyTextStopsAtMaxLen", 4, 2, "", "ab-.+", "ab"},
    {"FullFieldAcceptsNothing", 3, 5, " 5.00", "7.-", " 5.00"},
    {"BackspaceMakesRoom", 3, 5, " 5.00", "\b7", " 5.07"},
    {"EscMakesRoom", 3, 5, " 5.00", "\x1b-2.5", "-2.5"},
    {"EnterReturnsTheUnchangedText", 3, 5, "3.14", "", "3.14"},
    {"InitialTextIsCutToMaxLen", 0, 4, "123456", "", "1234"},
    {"CutTextIsFull", 0, 4, "123456", "7", "1234"},
    {"BackspaceAfterTheCut", 0, 4, "123456", "\b", "123"},
    {"BackspaceRemovesTheLastCharacter", 4, 10, "abc", "\b\bz", "az"},
    {"BackspaceOnAnEmptyText", 0, 5, "", "\b\b1", "1"},
    {"EscOnAnEmptyText", 0, 5, "", "\x1b", ""},
    {"EscThenEnterReturnsEmpty", 2, 5, "12.5", "\x1b", ""},
};
}  // namespace

class NumberFieldTypingTest : public NumberFieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumberFieldTypingTest, ReturnsTheEditedText) {
  const TypingCase& c = GetParam();
  EXPECT_EQ(Edit(c.kind, c.maxLen, c.initial, c.keys), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Their scan codes are letters ("K", "M", "S"...) that any text would take.
TEST_F(NumberFieldTest, ExtendedKeysNeitherTypeNorEnd) {
  for (const std::uint8_t s : {scan::kLeft, scan::kRight, scan::kUp, scan::kDown, scan::kHome, scan::kEnd,
                               scan::kDelete, std::uint8_t{59}})
    backend.ScriptExtended(s);
  EXPECT_EQ(Edit(field_kind::kAnyText, 20, "ab", "c"), "abc");
}

// At every wait the screen shows the text as typed so far, drawn over the
// last one; Backspace and Esc erase with the pattern first.
TEST_F(NumberFieldTest, DrawsTheTextAfterEveryChange) {
  std::vector<Pixels> frames;
  backend.onWait = [&](const Screen& frame) { frames.push_back(frame.pixels); };
  Edit(field_kind::kDigits, 10, "", "12a3\b\x1b" "4");
  ASSERT_EQ(frames.size(), 8u);

  TheScreen().pixels = background;
  std::vector<Pixels> expected;
  const auto snap = [&] { expected.push_back(TheScreen().pixels); };
  snap();
  DrawText("1");
  snap();
  DrawText("12");
  snap();
  snap();  // "a" changes nothing
  DrawText("123");
  snap();
  Erase({kX + 16, kY, kX + 24, kY + 7});
  DrawText("12");
  snap();
  Erase({kX, kY, kX + 16, kY + 7});
  snap();
  DrawText("4");
  snap();
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(Differences(frames[i], expected[i]), 0) << "at wait " << i;
  EXPECT_EQ(Differences(TheScreen().pixels, expected.back()), 0);
}

namespace {
struct EraseCase {
  const char* name;
  std::uint8_t charSize;
  std::string initial;  // on the screen before the field starts
  const char* key;
  std::optional<Rect> erased;
  std::string result;
};

const EraseCase kEraseCases[] = {
    {"BackspaceOnAFullField", 1, " 5.00", kBackspace, Rect{kX + 32, kY, kX + 40, kY + 7}, " 5.0"},
    {"EscOnAFullField", 1, " 5.00", kEsc, Rect{kX, kY, kX + 40, kY + 7}, ""},
    {"EscOnAnEmptyTextErasesOneColumn", 1, "", kEsc, Rect{kX, kY, kX, kY + 7}, ""},
    {"BackspaceOnAnEmptyTextErasesNothing", 1, "", kBackspace, std::nullopt, ""},
    {"BackspaceAtDoubleSize", 2, "12", kBackspace, Rect{kX + 16, kY, kX + 32, kY + 15}, "1"},
    {"EscAtDoubleSize", 2, "12", kEsc, Rect{kX, kY, kX + 32, kY + 15}, ""},
};
}  // namespace

class NumberFieldEraseTest : public NumberFieldTest, public ::testing::WithParamInterface<EraseCase> {};

// The rectangle is measured with the current text style: from the width of
// the shortened text to that of the shortened text and "F", as high as "F".
TEST_P(NumberFieldEraseTest, ErasesExactlyTheRectangle) {
  const EraseCase& c = GetParam();
  SetTextStyle(0, TextDirection::Horizontal, c.charSize);
  DrawText(c.initial);
  const Pixels before = TheScreen().pixels;
  EXPECT_EQ(Edit(field_kind::kAnyText, 20, c.initial, c.key), c.result);
  const Pixels drawn = TheScreen().pixels;

  TheScreen().pixels = before;
  if (c.erased) Erase(*c.erased);
  DrawText(c.result);
  EXPECT_EQ(Differences(drawn, TheScreen().pixels), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldEraseTest, ::testing::ValuesIn(kEraseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The caller has drawn the text; a key that changes nothing draws nothing,
// here over a screen that does not show the text.
TEST_F(NumberFieldTest, DrawsNothingWhileTheTextIsUnchanged) {
  backend.ScriptExtended(scan::kLeft);
  EXPECT_EQ(Edit(field_kind::kDigits, 5, "12345", "a6\x01"), "12345");
  EXPECT_EQ(Differences(TheScreen().pixels, background), 0);
}

TEST_F(NumberFieldTest, LeavesThePatternAndColoursAsPassed) {
  for (const char* keys : {"", "1\b\x1b" "2"}) {
    SCOPED_TRACE(std::string("keys ") + keys);
    SetFillSolid(9);
    SetColor(3);
    Edit(field_kind::kDigits, 5, "", keys);
    EXPECT_EQ(Gfx().fillPattern, kPattern);
    EXPECT_EQ(Gfx().fillColour, kFillColour);
    EXPECT_EQ(Gfx().colour, kTextColour);
  }
}
