// The key-hint bar.
#include "platform/cp866.h"
#include "tests/headless_fixture.h"
#include "ui/hint_sets.h"

// Draws a hint set, copies the screen, then rebuilds the same bar by hand and compares all pixels;
// for the empty set it counts colours instead.
class KeyHintsTest : public HeadlessTest {};

TEST_F(KeyHintsTest, ActionsStartWhereTheirKeysEnd) {
  DrawKeyHints(hint_sets::kModeMenu);  // Enter at 100, Esc at 450
  // Copied now because ClearDevice wipes the screen for the hand-drawn version.
  const Screen actual = TheScreen();
  ClearDevice();
  SetFillSolid(8);
  Bar(0, 337, 639, 349);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  SetColor(10);
  OutTextXY(100, 340, "\x11\xD9");
  OutTextXY(450, 340, "Esc");
  SetColor(7);
  // Characters are 8 pixels wide: two symbols from 100 end at 116, three letters from 450 at 474.
  OutTextXY(116, 340, " Выбор"_cp);
  OutTextXY(474, 340, " Выход"_cp);
  EXPECT_EQ(actual.pixels, TheScreen().pixels);
}

TEST_F(KeyHintsTest, MainMenuChoiceFollowsTheEnterSymbol) {
  DrawKeyHints(hint_sets::kMainMenu);
  const Screen actual = TheScreen();
  ClearDevice();
  SetFillSolid(8);
  Bar(0, 337, 639, 349);
  SetColor(7);
  OutTextXY(311, 340, " Выбор"_cp);
  SetColor(10);
  OutTextXY(295, 340, "\x11\xD9");
  EXPECT_EQ(actual.pixels, TheScreen().pixels);
}

TEST_F(KeyHintsTest, AnEmptySetOnlyClearsTheBar) {
  SetFillSolid(14);
  Bar(0, 0, kMaxX, kMaxY);
  SetColor(5);
  // The low byte of 0x0100 is 0, hence no hints.
  DrawKeyHints(HintPositions{0x0100, {}}, HintPairs{}, 1, 14, 11);  // only the low byte counts
  EXPECT_EQ(Gfx().colour, 5);  // no hint, no colour set
  EXPECT_EQ(CountColour(0, 337, kMaxX, kMaxY, 1), 640 * 13);
  EXPECT_EQ(CountColour(0, 0, kMaxX, 336, 14), 640 * 337);
}
