// The month, year and rating boxes of the main menu.
#include "data/game_state.h"
#include "platform/cp866.h"
#include "shell/status_panel.h"
#include "tests/headless_fixture.h"

// Checks the drawn boxes pixel by pixel: each test sets the game state or rating, lets the panel
// draw, then has Expected build a reference screen from plain graphics calls. Expected puts the
// panel's screen back afterwards, so the two can be compared, but leaves the colour, fill and text
// style as draw set them.
class StatusPanelTest : public HeadlessTest {
 protected:
  // The screen with only the text drawn as expected, over the same boxes.
  static Screen Expected(const std::function<void()>& draw) {
    const Screen actual = TheScreen();
    // Draws over the panel's own output, so draw must repaint the whole background first or a
    // stray pixel would appear in both screens.
    draw();
    Screen expected = TheScreen();
    TheScreen() = actual;
    return expected;
  }
};

TEST_F(StatusPanelTest, RatingIsAPercentageCentredOnItsBox) {
  struct Case {
    double rating;
    const char* text;
  };
  // Ratings above 1 are capped, so 10 gives 100, and 0.004 rounds down to 0.
  const Case cases[] = {{0.456, "46"}, {0, "0"}, {1, "100"}, {10, "100"}, {0.5, "50"}, {0.004, "0"}};
  for (const Case& c : cases) {
    SetFillSolid(6);
    Bar(0, 0, kMaxX, kMaxY);
    DrawRating(c.rating);
    const Screen expected = Expected([&] {
      SetFillSolid(6);
      Bar(0, 0, kMaxX, kMaxY);
      SetFillSolid(0);
      Bar(86, 78, 134, 94);
      // The size must be set before TextWidth measures: at size 2 "46" is 32 pixels wide and
      // starts at 110 - 16 = 94.
      SetTextStyle(0, TextDirection::Horizontal, 2);
      SetColor(12);
      OutTextXY(110 - TextWidth(c.text) / 2, 78, c.text);
    });
    EXPECT_EQ(TheScreen().pixels, expected.pixels) << c.rating;
  }
}

TEST_F(StatusPanelTest, DateBoxesHoldTheMonthAndTheYearWithShadows) {
  gameState.month = 9;
  gameState.year = 1996;
  DrawDate(true);
  const Screen expected = Expected([] {
    ClearDevice();
    SetFillSolid(1);
    Bar(140, 10, 173, 19);
    Bar(45, 10, 110, 19);
    SetTextStyle(0, TextDirection::Horizontal, 1);
    for (const auto& [x, text] : {std::pair{140, std::string("1996")}, {45, std::string("СЕНТЯБРЬ"_cp.view())}}) {
      SetColor(7);
      OutTextXY(x + 1, 11, text);
      SetColor(14);
      OutTextXY(x, 10, text);
    }
  });
  EXPECT_EQ(TheScreen().pixels, expected.pixels);
  // The widest name and its shadow stay inside the month box.
  EXPECT_EQ(CountColour(111, 10, 111, 19, 0), 10);
}

TEST_F(StatusPanelTest, YearIsLeftAloneUnlessAlwaysOrJanuary) {
  for (const auto& [month, always, yearDrawn] :
       {std::tuple{5, false, false}, {1, false, true}, {5, true, true}, {0, true, true}}) {
    ClearDevice();
    gameState.month = static_cast<std::uint8_t>(month);
    gameState.year = 1994;
    DrawDate(always);
    // Row 19 lies below the glyphs and their shadow, which end at row 18, so this corner tells
    // only whether the box was filled.
    EXPECT_EQ(Pixel(173, 19) == 1, yearDrawn) << month;
    EXPECT_EQ(Pixel(110, 19), 1);
  }
  // A month of 0 shows as January.
  const Screen zero = TheScreen();
  // The last case above must stay month 0 with the year drawn, since its screen is the one
  // compared here.
  ClearDevice();
  gameState.month = 1;
  DrawDate(true);
  EXPECT_EQ(TheScreen().pixels, zero.pixels);
}
