// What the window has to tell the player on the screen: notices kept for
// the game's next wait for a key, and play mode's box for them.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"
#include "platform/keys/keyboard.h"
#include "platform/notices.h"
#include "play/play_messages.h"
#include "tests/find_text.h"
#include "tests/headless_fixture.h"

namespace {
std::string shown;
void Remember(std::string_view text) { shown += std::string(text) + "|"; }
}  // namespace

class NoticesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    shown.clear();
  }
};

// Without a game that shows them, notices are dropped: the front end waits
// for keys exactly as before. With one, each is shown, oldest first, when
// the game next waits for a key, and the key is read after them.
TEST_F(NoticesTest, ANoticeIsShownAtTheNextWaitForAKeyOnlyWhereTheGameShowsThem) {
  PostNotice("dropped");
  EXPECT_FALSE(NoticeWaiting());

  SetNoticeShower(Remember);
  PostNotice("first");
  PostNotice("second");
  EXPECT_TRUE(NoticeWaiting());
  backend.Script('x');
  backend.onWait = [](const Screen&) { EXPECT_EQ(shown, "first|second|"); };
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(NoticeWaiting());

  SetNoticeShower(nullptr);
  PostNotice("dropped again");
  EXPECT_FALSE(NoticeWaiting());
}

// The box shows both lines for two seconds over any screen, a line too
// long for it by its end, and leaves the screen and the drawing state as
// it found them, whatever the heap holds.
TEST_F(NoticesTest, TheBoxShowsBothLinesThenPutsTheScreenBack) {
  TheScreen().pixels = StripedScreen();
  const Pixels before = TheScreen().pixels;
  SetColor(3);
  const std::string path = "/home/" + std::string(70, 'a') + "/macrogame";
  ShowNoticeBox(Utf8ToCp866("ВАШ МИР СДЕЛАН ИЗ ДЕМО-МИРА:\n") + path);
  EXPECT_TRUE(ShowsTextAnywhere(backend.lastFrame, "ВАШ МИР СДЕЛАН ИЗ ДЕМО-МИРА:"_cp.view(), 15));
  EXPECT_TRUE(ShowsTextAnywhere(backend.lastFrame, "..." + path.substr(path.size() - 55), 15));
  EXPECT_EQ(backend.pauses, std::vector<int>{2000});
  EXPECT_EQ(Differences(TheScreen().pixels, before), 0);
  EXPECT_EQ(Gfx().colour, 3);
}
